// A clinic server's address: libpq's URI forms read as libpq reads them, a
// password in any of its places refused without the address (or the
// password) in the message, and the TLS mode: as given, else `require` for a
// server over the network and libpq's own `prefer` on the computer itself.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "HostText.h"
#include "common/QtPrinters.h"
#include "common/ScopedVariable.h"
#include "store/ServerAddress.h"

namespace {

struct AddressCase {
    const char* name;
    const char* uri;
    const char* sslMode;  // the mode in effect; nullptr: refused
    const char* display;
    bool local;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

const AddressCase kAddresses[] = {
    {"RemoteServerIsAskedForTls", "postgresql://anna@db.clinic.example/kw", "require",
     "postgresql://anna@db.clinic.example/kw", false},
    {"RemoteServerWithPort", "postgresql://anna@10.1.2.3:5433/kw", "require", "postgresql://anna@10.1.2.3:5433/kw", false},
    {"GivenModeIsHonoured", "postgresql://anna@db.clinic.example/kw?sslmode=verify-full&sslrootcert=/etc/ca.pem",
     "verify-full", "postgresql://anna@db.clinic.example/kw", false},
    {"GivenDisableIsHonoured", "postgresql://anna@db.clinic.example/kw?sslmode=disable", "disable",
     "postgresql://anna@db.clinic.example/kw", false},
    {"LocalhostKeepsLibpqsDefault", "postgresql://anna@localhost/kw", "prefer", "postgresql://anna@localhost/kw", true},
    {"LoopbackKeepsLibpqsDefault", "postgresql://anna@127.0.0.1:5432/kw", "prefer", "postgresql://anna@127.0.0.1:5432/kw", true},
    {"IPv6LoopbackKeepsLibpqsDefault", "postgresql://anna@[::1]/kw", "prefer", "postgresql://anna@[::1]/kw", true},
    {"SocketFolderInTheQuery", "postgresql://anna@/kw?host=/run/postgresql", "prefer",
     "postgresql://anna@/kw?host=/run/postgresql", true},
    {"PercentEncodedSocketFolder", "postgresql://anna@%2Frun%2Fpostgresql/kw", "prefer",
     "postgresql://anna@/kw?host=/run/postgresql", true},
    {"DefaultSocket", "postgresql:///kw", "prefer", "postgresql:///kw", true},
    {"ANameForTheCertificateWithTheLoopbackAsItsAddress", "postgresql://anna@db.clinic.example/kw?hostaddr=127.0.0.1",
     "require", "postgresql://anna@db.clinic.example/kw", false},
    {"OneRemoteHostOfSeveral", "postgresql://anna@localhost,db.clinic.example/kw", "require",
     "postgresql://anna@localhost,db.clinic.example/kw", false},
    {"ShortPrefix", "postgres://anna@db.clinic.example/kw", "require", "postgresql://anna@db.clinic.example/kw", false},
    {"PasswordAfterTheRole", "postgresql://anna:tajne@db.clinic.example/kw", nullptr, "", false},
    {"EmptyPasswordAfterTheRole", "postgresql://anna:@db.clinic.example/kw", nullptr, "", false},
    {"PasswordInTheQuery", "postgresql://anna@db.clinic.example/kw?password=tajne", nullptr, "", false},
    {"PercentEncodedPasswordKeyword", "postgresql://anna@db.clinic.example/kw?pass%77ord=tajne", nullptr, "", false},
    {"KeyPassphrase", "postgresql://anna@db.clinic.example/kw?sslpassword=tajne", nullptr, "", false},
    {"SemicolonTheDriverWouldSplit", "postgresql://anna@db.clinic.example/kw?application_name=a%3Bb", nullptr, "", false},
    {"UnknownParameter", "postgresql://anna@db.clinic.example/kw?colour=blue", nullptr, "", false},
    {"NotAPort", "postgresql://anna@db.clinic.example:port/kw", nullptr, "", false},
};

struct ServerAddressCase : ::testing::TestWithParam<AddressCase> {
    ServerAddressCase() { SetHostLanguage(HostLanguage::English); }
    // The environment must not choose for the cases.
    ScopedVariable mode{"PGSSLMODE", nullptr};
    ScopedVariable host{"PGHOST", nullptr};
    ScopedVariable hostAddress{"PGHOSTADDR", nullptr};
    ScopedVariable service{"PGSERVICE", nullptr};
};

TEST_P(ServerAddressCase, IsReadAsLibpqReadsIt) {
    const AddressCase& c = GetParam();
    const ServerAddress address = ParseServerAddress(c.uri);
    if (!c.sslMode) {
        EXPECT_NE(address.error, "");
        EXPECT_FALSE(address.error.contains("tajne")) << "the password is never repeated";
        EXPECT_FALSE(address.error.contains("clinic.example")) << "nor the address";
        return;
    }
    ASSERT_EQ(address.error, "");
    EXPECT_EQ(address.sslMode, c.sslMode);
    EXPECT_EQ(address.display, c.display);
    EXPECT_EQ(address.local, c.local);
    const bool requireAdded = QString(c.sslMode) == "require" && !QString(c.uri).contains("sslmode");
    EXPECT_EQ(address.connectOptions.contains("sslmode='require'"), requireAdded);
    EXPECT_TRUE(address.connectOptions.contains("connect_timeout="));
    EXPECT_TRUE(address.connectOptions.contains("application_name='tbz-host'"));
}

INSTANTIATE_TEST_SUITE_P(, ServerAddressCase, ::testing::ValuesIn(kAddresses),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(ServerAddress, APasswordIsRefusedWithThePasswordFileNamed) {
    SetHostLanguage(HostLanguage::English);
    const ServerAddress address = ParseServerAddress("postgresql://anna:tajne@db.clinic.example/kw");
    EXPECT_TRUE(address.error.contains("~/.pgpass")) << address.error.toStdString();
    EXPECT_EQ(address.display, "");
}

TEST(ServerAddress, TheEnvironmentsModeStandsWhenTheAddressGivesNone) {
    const ScopedVariable mode("PGSSLMODE", "verify-full");
    const ServerAddress address = ParseServerAddress("postgresql://anna@db.clinic.example/kw");
    EXPECT_EQ(address.sslMode, "verify-full");
    EXPECT_FALSE(address.connectOptions.contains("sslmode")) << "libpq takes it from the environment";
}

TEST(ServerAddress, OneDatabaseIsKnownByOneKeyHoweverItsAddressIsWritten) {
    const ScopedVariable host("PGHOST", nullptr);
    EXPECT_EQ(ParseServerAddress("postgresql://anna@db.clinic.example:5432/kw").key,
              ParseServerAddress("postgresql://anna@db.clinic.example/kw?port=5432&sslmode=verify-full").key);
    EXPECT_NE(ParseServerAddress("postgresql://anna@db.clinic.example/kw").key,
              ParseServerAddress("postgresql://basia@db.clinic.example/kw").key);
    EXPECT_TRUE(IsServerLocation("postgresql://x/y"));
    EXPECT_FALSE(IsServerLocation("/home/anna/postgresql.sqlite"));
}

}  // namespace
