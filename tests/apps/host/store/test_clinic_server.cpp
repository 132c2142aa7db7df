// A clinic's database on a real PostgreSQL server: what each therapist's
// role sees once the clinic is set up (its own patients and those shared
// with it, with their sessions, settings and answers; the administrator everything),
// the set-up run again changing nothing, a practice's file moved onto the
// server once however often the import runs, a session kept when the server
// stops in its middle and stored once the server is back, and the
// address's sslmode honoured by a server that speaks TLS only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "apps/host/store/EngineFixture.h"
#include "store/AnswerRecord.h"
#include "store/ClinicSetup.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "store/UnsavedSessions.h"

namespace {

using namespace storetest;

// Runs patient stores against a live PostgreSQL server and checks what the server lets each role
// see and do. The clinic tests set up a database with InitClinic, then open several stores on it
// under different roles, so differences between them come from the role in the address. The others
// import a practice's file, stop a server in mid-session, and try sslmode values on a server that
// speaks TLS only. Store calls return an error text that is empty on success, which is why most
// checks compare with "". SetUpClinic has to run before Therapist, which grants membership of the
// clinic's group.
std::vector<QString> Names(const PatientStore& store) {
    std::vector<QString> names;
    for (const Patient& p : store.Patients(true)) names.push_back(p.name);
    return names;
}

struct ClinicTest : StoreTest {
    ClinicTest() : database("clinic") {}
    // A therapist's login role, given the clinic's therapists' group.
    QString Therapist(const char* tag) {
        const QString role = database.MakeRole(tag);
        // The group's name is built from the database's, so it follows whatever name the test
        // database was given. PostgreSQL refuses to grant a role that does not exist, so the
        // clinic must be set up by now.
        database.Server().Execute(database.Name(), {QString("GRANT %1_therapists TO %2").arg(database.Name(), role)});
        return role;
    }
    QString SetUpClinic() {
        admin = database.MakeRole("admin");
        QString summary;
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_EQ(InitClinic(database.Uri(), admin, &summary), "");
        return summary;
    }
    pgtest::Database database;
    // Empty until SetUpClinic fills it in.
    QString admin;
};

TEST_F(ClinicTest, EachTherapistSeesTheirOwnAndSharedPatientsAndTheAdministratorAll) {
    SetUpClinic();
    const QString anna = Therapist("anna"), bob = Therapist("bob");
    PatientStore annas, bobs, admins;
    ASSERT_EQ(annas.Open(database.Uri(anna)), "");
    ASSERT_EQ(bobs.Open(database.Uri(bob)), "");
    ASSERT_EQ(admins.Open(database.Uri(admin)), "");

    std::int64_t ola = 0, piotr = 0;
    ASSERT_EQ(annas.AddPatient("Ola Lis", &ola), "");
    ASSERT_EQ(annas.StoreSession(SampleSession(ola, 1), "Kwelmor"), "");
    ASSERT_EQ(annas.SaveSettings(ola, "Kwelmor", {{"KwelmorEPoziom", "4"}}), "");
    ASSERT_EQ(bobs.AddPatient("Piotr Wrona", &piotr), "");
    // The owner is recorded as the login role's name, the same form SharePatient takes and
    // PatientShares returns.
    EXPECT_EQ(annas.PatientById(ola)->owner, anna);

    EXPECT_EQ(Names(annas), std::vector<QString>{"Ola Lis"});
    EXPECT_EQ(Names(bobs), std::vector<QString>{"Piotr Wrona"});
    EXPECT_EQ(Names(admins), (std::vector<QString>{"Ola Lis", "Piotr Wrona"}));
    // Reading a patient hidden from the role gives an empty result, not an error. The refused
    // changes further down do return an error text.
    EXPECT_TRUE(bobs.Sessions(ola).empty());
    // The id is fetched through Anna's store, as Bob's lists no session. Passing it to Bob's store
    // then shows that knowing an id does not open the answers behind it.
    const std::int64_t olasFirst = annas.Sessions(ola).at(0).id;
    AnswerRecord answer;
    answer.sequence = 1;
    answer.category = "PDST";
    answer.level = 3;
    answer.task = 1;
    answer.phrase = "Kot pije mleko.";
    answer.words = {{3, "mleko", "mlyko", "00000"}};
    answer.attempt = 1;
    answer.outcome = AnswerOutcome::Wrong;
    ASSERT_EQ(annas.AddAnswer(olasFirst, answer), "");
    EXPECT_EQ(annas.Answers(olasFirst).size(), 1u);
    EXPECT_TRUE(bobs.Answers(olasFirst).empty()) << "a session's answers are its patient's";
    EXPECT_TRUE(bobs.Settings(ola, "Kwelmor").empty());
    EXPECT_NE(bobs.DeletePatient(ola), "");
    EXPECT_NE(bobs.SharePatient(ola, bob), "") << "only the owner shares";
    // Names are the clinic's: one Bob does not see is still taken, and said so.
    const QString taken = bobs.AddPatient("ola lis", nullptr);
    // The name differs from Anna's patient only in case, so the clash is found without regard to
    // case.
    EXPECT_NE(taken.indexOf("another therapist"), -1) << taken.toStdString();

    ASSERT_EQ(annas.SharePatient(ola, bob), "");
    EXPECT_EQ(annas.PatientShares(ola), QStringList{bob});
    EXPECT_EQ(Names(bobs), (std::vector<QString>{"Ola Lis", "Piotr Wrona"}));
    ASSERT_EQ(bobs.Sessions(ola).size(), 1u);
    EXPECT_EQ(bobs.Settings(ola, "Kwelmor").at("KwelmorEPoziom"), "4");
    EXPECT_EQ(bobs.Answers(olasFirst).size(), 1u);
    // A shared patient is trained by both: numbers go on from either side.
    ASSERT_EQ(bobs.StoreSession(SampleSession(ola, 2), "Kwelmor"), "");
    EXPECT_EQ(annas.Sessions(ola).size(), 2u);
    // Sharing lets Bob read Ola's records and add a session, but erasing her stays refused.
    EXPECT_NE(bobs.DeletePatient(ola), "");
    EXPECT_EQ(annas.Sessions(ola).size(), 2u) << "a refused erasure takes nothing";

    ASSERT_EQ(annas.UnsharePatient(ola, bob), "");
    // Bob loses sight of Ola even though he stored her second session himself.
    EXPECT_EQ(Names(bobs), std::vector<QString>{"Piotr Wrona"});
    EXPECT_EQ(admins.DeletePatient(piotr), "") << "the administrator erases any";
    // Both of Bob's patients are gone by different ways: Ola is no longer shared and Piotr was
    // erased.
    EXPECT_TRUE(bobs.Patients(true).empty());
}

TEST_F(ClinicTest, SettingUpAgainChangesNothingAndTherapistsCannotChangeTheSchema) {
    SetUpClinic();
    const QString anna = Therapist("anna");
    {
        // The block ends this store before the second set-up, which then runs over existing rows.
        PatientStore store;
        ASSERT_EQ(store.Open(database.Uri(anna)), "");
        ASSERT_EQ(store.AddPatient("Ola Lis", nullptr), "");
    }
    QString summary;
    ASSERT_EQ(InitClinic(database.Uri(), admin, &summary), "");
    EXPECT_NE(summary.indexOf(database.Name() + "_therapists"), -1) << summary.toStdString();
    PatientStore store;
    ASSERT_EQ(store.Open(database.Uri(anna)), "");
    EXPECT_EQ(Names(store), std::vector<QString>{"Ola Lis"});
    // Counted in the server's own catalogue: a second run that added policies beside the first
    // ones would give more than 4.
    EXPECT_EQ(database.Server().Value(database.Name(), "SELECT COUNT(*) FROM pg_policies WHERE tablename = 'patients'"),
              "4");
    {
        // A plain connection under Anna's role goes around PatientStore, so a refusal here comes
        // from the server's permissions and not from the store's code.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "therapist");
        db.setConnectOptions(ParseServerAddress(database.Uri(anna)).connectOptions);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        EXPECT_FALSE(query.exec("UPDATE tbz_schema SET version = 1"));
        EXPECT_FALSE(query.exec("DROP TABLE sessions"));
        db.close();
    }
    // Qt wants a connection removed after the objects using it are gone, hence the block that ends
    // db and query first.
    QSqlDatabase::removeDatabase("therapist");
    // Two refusals: an administrator role the server does not have, and a file where a server's
    // address is needed.
    EXPECT_NE(InitClinic(database.Uri(), "no_such_role_x", nullptr), "");
    EXPECT_NE(InitClinic(Path("file.sqlite"), admin, nullptr), "");
}

// One written attempt of one missing word.
AnswerRecord Attempt(int sequence, const QString& expected, const QString& typed) {
    AnswerRecord attempt;
    attempt.sequence = sequence;
    attempt.category = "PDST";
    attempt.level = 3;
    attempt.task = 1;
    attempt.phrase = "Fraza.";
    // The last field has one '0' for each character typed, trailing spaces included: "żeka " gives
    // five.
    attempt.words = {{1, expected, typed, QString(typed.size(), '0')}};
    attempt.attempt = 1;
    attempt.outcome = AnswerOutcome::Wrong;
    attempt.lastAttempt = true;
    return attempt;
}

TEST_F(ClinicTest, APracticeIsImportedOnceHoweverOftenTheImportRuns) {
    const QString file = Path("practice.sqlite");
    {
        // Fills the file with what the counts below rest on: two patients, one setting, and
        // sessions numbered 1 to 3 for Ola and 1 for Jan, four in all.
        PatientStore practice;
        ASSERT_EQ(practice.Open(file), "");
        std::int64_t ola = 0, jan = 0;
        ASSERT_EQ(practice.AddPatient("Ola Lis", &ola), "");
        ASSERT_EQ(practice.AddPatient("Jan Kos", &jan), "");
        ASSERT_EQ(practice.SaveSettings(ola, "Kwelmor", {{"KwelmorEPoziom", "5"}}), "");
        for (int number = 1; number <= 3; ++number) ASSERT_EQ(practice.StoreSession(SampleSession(ola, number), "Kwelmor"), "");
        ASSERT_EQ(practice.StoreSession(SampleSession(jan, 1), "Kwelmor"), "");
        ASSERT_EQ(practice.AddAnswer(practice.Sessions(ola)[0].id, Attempt(1, "rzeka", "żeka ")), "");
        ASSERT_EQ(practice.AddAnswer(practice.Sessions(ola)[0].id, Attempt(2, "kura", "kóra")), "");
        ASSERT_EQ(practice.SetClinic("Gabinet"), "");
    }
    PatientStore target;
    // InitClinic is not run on this database, so Open alone must provide the tables used below.
    ASSERT_EQ(target.Open(database.Uri()), "");
    std::int64_t jan = 0;
    ASSERT_EQ(target.AddPatient("Jan Kos", &jan), "") << "one patient already on the server";
    // Takes number 1 for Jan, the number his session in the file has too, so the import has to
    // renumber that one.
    ASSERT_EQ(target.StoreSession(SampleSession(jan, 1), "Kwelmor"), "");
    // The server's first attempt takes the id the practice's first has: the
    // practice's words must follow their attempts to the ids they get here.
    ASSERT_EQ(target.AddAnswer(target.Sessions(jan)[0].id, Attempt(1, "ząb", "zop")), "");

    ImportSummary first, second;
    {
        PatientStore source;
        ASSERT_EQ(source.Open(file), "");
        ASSERT_EQ(target.ImportFrom(source, &first), "");
        ASSERT_EQ(target.ImportFrom(source, &second), "");
    }
    // Ola is new and Jan is matched with the patient already there, so each count is 1.
    EXPECT_EQ(first.patients, 1);
    EXPECT_EQ(first.patientsFound, 1);
    EXPECT_EQ(first.sessions, 4);
    EXPECT_EQ(first.settings, 1);
    EXPECT_EQ(first.other, 1);
    // One sum covers the four counts: it is zero when the second run added nothing.
    EXPECT_EQ(second.patients + second.sessions + second.settings + second.other, 0) << second.Text().toStdString();
    // Jan's imported session is found again although it now has another number, so sessions are
    // not recognised by patient and number alone.
    EXPECT_EQ(second.sessionsFound, 4);

    const std::optional<Patient> ola = target.FindPatient("Ola Lis");
    ASSERT_TRUE(ola);
    const std::vector<SessionRecord> olas = target.Sessions(ola->id);
    ASSERT_EQ(olas.size(), 3u);
    // The sample's Props does not depend on patient or number, so a fresh sample serves for
    // comparison. Its Polish letters must survive the move.
    EXPECT_EQ(olas[2].results->Props, SampleSession(ola->id, 1).results->Props);
    EXPECT_EQ(target.Settings(ola->id, "Kwelmor").at("KwelmorEPoziom"), "5");
    std::vector<QString> olasWords;
    // Gathers the words of all Ola's sessions, so the exact list also rules out words doubled by
    // the second import or mixed in from Jan's.
    for (const SessionRecord& session : olas)
        for (const AnswerRecord& answer : target.Answers(session.id))
            for (const AnswerWord& word : answer.words) olasWords.push_back(word.expected + ">" + word.typed);
    EXPECT_EQ(olasWords, (std::vector<QString>{"rzeka>żeka ", "kura>kóra"}));
    const std::vector<AnswerRecord> jansAnswers = target.Answers(target.Sessions(jan)[0].id);
    // Jan's own attempt must still have its single word, with none of the practice's attached to
    // it.
    ASSERT_EQ(jansAnswers.size(), 1u);
    ASSERT_EQ(jansAnswers[0].words.size(), 1u);
    EXPECT_EQ(jansAnswers[0].words[0].expected, "ząb");
    const std::vector<SessionRecord> jans = target.Sessions(jan);
    ASSERT_EQ(jans.size(), 2u);
    EXPECT_EQ(jans[1].number, 2) << "a number the patient had on the server goes to the next";
    EXPECT_EQ(target.Clinic(), "Gabinet");
}

// The server stops while a session runs: its end goes to a record in the
// user's data folder, which the next connection stores, once.
TEST_F(ClinicTest, ASessionWhoseServerStoppedIsKeptAndStoredWhenItIsBack) {
    const QString xdg = Path("xdg");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    // Points the user's data folder into the scratch folder, so the kept record stays out of the
    // real one. The old value is put back at the end.
    qputenv("XDG_DATA_HOME", QFile::encodeName(xdg));
    // A server of its own, since stopping a shared one would cut off other tests. The database is
    // declared after it and so is destroyed first, while its server still exists.
    const std::unique_ptr<pgtest::PostgresServer> server = pgtest::PostgresServer::Start();
    pgtest::Database own("stopped", *server);
    PatientStore store;
    ASSERT_EQ(store.Open(own.Uri()), "");
    std::int64_t ola = 0;
    ASSERT_EQ(store.AddPatient("Ola Lis", &ola), "");
    SessionRecord session = SampleSession(ola, 0);
    ASSERT_EQ(store.BeginSession(session, "Kwelmor"), "");

    server->Stop();
    const SessionKeeping kept = KeepSession(store, session, "Kwelmor");
    // Both must hold: the failure to store is reported, and the session is kept in a file all the
    // same.
    EXPECT_NE(kept.storeError, "");
    ASSERT_TRUE(kept.Kept()) << kept.saveError.toStdString();
    EXPECT_TRUE(kept.savedTo.startsWith(xdg)) << kept.savedTo.toStdString();
    // The server's password must not turn up in the record's path; indexOf gives -1 when it is
    // absent.
    EXPECT_EQ(kept.savedTo.indexOf(server->Password()), -1);

    server->Restart();
    PatientStore next;
    // The same address and patient id are used again after the restart, so the stopped server must
    // come back with its data.
    const StoreOpening opening = OpenAndTakeIn(next, own.Uri());
    ASSERT_EQ(opening.error, "");
    EXPECT_EQ(opening.imported, 1) << opening.problems.join("; ").toStdString();
    const std::vector<SessionRecord> sessions = next.Sessions(ola);
    // One session, not two: the kept record must end the session begun before the stop rather than
    // add another beside it.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].state, SessionState::Done);
    EXPECT_EQ(sessions[0].results->Correct, 8);
    // The record goes once it is stored, so a later opening has nothing to store again.
    EXPECT_FALSE(QFile::exists(kept.savedTo));
    qputenv("XDG_DATA_HOME", savedXdg);
}

// What connecting over the loopback to a server that takes TLS connections
// only comes to, for each sslmode an address may give.
TEST(ClinicServerTls, TheAddressSslModeIsHonoured) {
    pgtest::ServerOptions options;
    options.tls = true;
    options.tlsOnly = true;
    const std::unique_ptr<pgtest::PostgresServer> server = pgtest::PostgresServer::Start(options);
    pgtest::Database own("tls", *server);
    // PostgreSQL uses no TLS over Unix sockets, where sslmode would have no effect, so these cases
    // go over the loopback.
    const QString base = server->LoopbackUri(own.Name());
    const QString root = QUrl::toPercentEncoding(server->CertificateFile());
    struct Case {
        QString query;
        bool connects;
    };
    // With require, the connection is encrypted without a root certificate being named. With
    // verify-full, the server's certificate is checked against the given root file, so the same
    // mode connects with the server's own file and fails with one that is absent.
    const Case cases[] = {
        {"", true},  // the loopback's default, prefer: TLS since the server offers it
        {"sslmode=disable", false},
        {"sslmode=require", true},
        {"sslmode=verify-full&sslrootcert=" + root, true},
        {"sslmode=verify-full&sslrootcert=" + QUrl::toPercentEncoding(QDir::tempPath() + "/none.crt"), false},
    };
    for (const Case& c : cases) {
        // The base address may already have a query, so the case's part is joined with "&" then
        // and with "?" otherwise. An empty case leaves the address as it is.
        const QString uri = base + (c.query.isEmpty() ? "" : (base.contains('?') ? "&" : "?") + c.query);
        PatientStore store;
        const QString error = store.Open(uri);
        EXPECT_EQ(error.isEmpty(), c.connects) << uri.toStdString() << ": " << error.toStdString();
        if (error.isEmpty()) {
            // A successful opening must also leave the database at the current schema, whether
            // this case or an earlier one opened it first.
            EXPECT_EQ(store.SchemaVersion(), schema::kCurrentVersion);
        }
    }
    // A remote host's address asks for TLS unless it says otherwise.
    EXPECT_EQ(ParseServerAddress("postgresql://anna@db.clinic.example/tbz").sslMode, "require");
}

}  // namespace
