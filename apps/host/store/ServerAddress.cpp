/*
 * Turns a PostgreSQL connection URI into a ServerAddress that holds either an error or what is
 * needed to connect: the driver's option string, a form to show and a key to compare.
 * ParseServerAddress works in a fixed order: it looks for a password in the raw text, lets libpq
 * parse the address, checks the parsed options, adds defaults and at last composes the three
 * strings. The options travel in a sorted map of keyword to value, and libpq's functions are
 * looked up once per process.
 */
#include "store/ServerAddress.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <map>

#include "HostText.h"

namespace {

using Options = std::map<QString, QString>;

// libpq's address parser, loaded when the first server address is read: a
// start on a database file, the usual one, then maps neither libpq nor the
// twenty libraries it brings (TLS, Kerberos, LDAP).  Qt's PostgreSQL driver
// links libpq on its own when it connects.
struct AddressParser {
    decltype(&PQconninfoParse) parse = nullptr;
    decltype(&PQconninfoFree) freeOptions = nullptr;
    decltype(&PQfreemem) freeMemory = nullptr;
    QString whyNot;  // empty once loaded
};

// The static is filled on the first call, and a failed load is kept as well, so a libpq installed
// later is found only after a restart. The library stays open because the pointers into it stay in
// use.
const AddressParser& Libpq() {
    static const AddressParser parser = [] {
        AddressParser p;
        // Local: libpq's own dependencies stay out of the program's symbol lookups.
        if (void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL)) {
            p.parse = reinterpret_cast<decltype(p.parse)>(dlsym(library, "PQconninfoParse"));
            p.freeOptions = reinterpret_cast<decltype(p.freeOptions)>(dlsym(library, "PQconninfoFree"));
            p.freeMemory = reinterpret_cast<decltype(p.freeMemory)>(dlsym(library, "PQfreemem"));
        }
        // One missing function counts as no library. dlerror can return null; the library's name
        // then stands in, since an empty whyNot means success to the caller.
        if (!p.parse || !p.freeOptions || !p.freeMemory) {
            const char* error = dlerror();
            p.whyNot = error ? QString::fromLocal8Bit(error) : QString("libpq.so.5");
        }
        return p;
    }();
    return parser;
}

QString Env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// An option present in the address wins even when its value is empty; the environment is read only
// when the keyword is absent.
QString Value(const Options& options, const char* keyword, const char* environment = nullptr) {
    const auto found = options.find(QString::fromLatin1(keyword));
    if (found != options.end()) return found->second;
    return environment ? Env(environment) : QString();
}

// A password written into the address itself, looked for in the text as the
// user gave it, so that no message, not even libpq's, can repeat it.
bool CarriesPassword(const QString& uri) {
    const int start = uri.indexOf("://") + 3;
    int end = uri.size();
    for (const QChar stop : {QChar('/'), QChar('?')})
        if (const int at = uri.indexOf(stop, start); at >= 0) end = std::min(end, at);
    const QString authority = uri.mid(start, end - start);
    // In the authority ann:pw@db the part before the last @ holds a colon, so the address is
    // refused. In db:5433 there is no @, so the port's colon is not taken for a password.
    const int at = authority.lastIndexOf('@');
    if (at >= 0 && authority.left(at).contains(':')) return true;
    const int query = uri.indexOf('?');
    if (query < 0) return false;
    for (const QString& pair : uri.mid(query + 1).split('&')) {
        // Keywords may be percent-encoded, so pass%77ord has to be decoded before the comparison.
        const QString keyword = QUrl::fromPercentEncoding(pair.section('=', 0, 0).toUtf8()).trimmed();
        if (keyword == "password" || keyword == "sslpassword") return true;
    }
    return false;
}

QString PasswordRefusal() {
    return Say("Adres bazy zawiera hasło, a tbz-host nie przyjmuje haseł w adresie: adres widać na ekranie, "
               "program go zapamiętuje i zapisuje przy sesjach zachowanych obok. Usuń hasło z adresu i zapisz je w "
               "pliku haseł ~/.pgpass (wiersz HOST:PORT:BAZA:ROLA:HASŁO, plik z uprawnieniami 0600) albo skorzystaj "
               "z uwierzytelniania serwera (peer, certyfikat klienta).",
               "The database address holds a password, and tbz-host takes no password in an address: the address "
               "is shown on screen, remembered and written with sessions kept beside the data. Take the password "
               "out of the address and put it in the password file ~/.pgpass (a line HOST:PORT:DATABASE:ROLE:"
               "PASSWORD, the file's mode 0600), or use the server's own authentication (peer, a client "
               "certificate).");
}

// Nothing sent to this host leaves the computer.
bool IsLocalHost(const QString& host) {
    if (host.isEmpty() || host.startsWith('/') || host.startsWith('@')) return true;
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (::inet_pton(AF_INET, text.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// One remote host makes the whole list remote. An empty list splits into one empty host, which is
// local.
bool AllLocal(const QString& hosts) {
    for (const QString& host : hosts.split(','))
        if (!IsLocalHost(host.trimmed())) return false;
    return true;
}

// libpq's keyword='value' with the value's backslashes and quotes escaped.
QString Pair(const QString& keyword, const QString& value) {
    // Backslashes go first; the other way round, those added before quotes would be doubled. The
    // value d'or ends up as 'd\'or'.
    QString escaped = value;
    escaped.replace('\\', "\\\\").replace('\'', "\\'");
    return QString("%1='%2'").arg(keyword, escaped);
}

QString DefaultRole() {
    if (const QString role = Env("PGUSER"); !role.isEmpty()) return role;
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

}  // namespace

bool IsServerLocation(const QString& location) {
    return location.startsWith("postgresql://") || location.startsWith("postgres://");
}

// Each failure returns before any field but error is set, so a caller has to look at error first.
ServerAddress ParseServerAddress(const QString& uri) {
    ServerAddress address;
    if (!IsServerLocation(uri)) {
        address.error = Say("To nie jest adres serwera PostgreSQL (postgresql://...).",
                            "This is not a PostgreSQL server address (postgresql://...).");
        return address;
    }
    if (CarriesPassword(uri)) {
        address.error = PasswordRefusal();
        return address;
    }
    const AddressParser& libpq = Libpq();
    if (!libpq.whyNot.isEmpty()) {
        address.error = Say("Nie można czytać adresów serwerów PostgreSQL: brak biblioteki libpq (%1).",
                            "PostgreSQL server addresses cannot be read: libpq is missing (%1).")
                            .arg(libpq.whyNot);
        return address;
    }
    char* parseError = nullptr;
    // libpq allocates both the option array and the error text, and each has to go back through
    // its own libpq function.
    PQconninfoOption* parsed = libpq.parse(uri.toUtf8().constData(), &parseError);
    if (!parsed) {
        address.error = Say("Adres serwera bazy jest błędny: %1", "The database server address is not valid: %1")
                            .arg(parseError ? QString::fromUtf8(parseError).trimmed() : QString("?"));
        if (parseError) libpq.freeMemory(parseError);
        return address;
    }
    Options options;
    // The array ends with a null keyword. Options the address does not name have a null val and
    // are left out, which lets Value tell absent from given.
    for (const PQconninfoOption* option = parsed; option->keyword; ++option)
        if (option->val) options[QString::fromUtf8(option->keyword)] = QString::fromUtf8(option->val);
    libpq.freeOptions(parsed);

    // This second look uses the keywords as libpq decoded them, apart from the scan of the raw
    // text.
    if (options.count("password") || options.count("sslpassword")) {
        address.error = PasswordRefusal();
        return address;
    }
    for (const auto& [keyword, value] : options)
        if (value.contains(';')) {
            address.error = Say("Adres serwera bazy: wartość %1 zawiera średnik, którego sterownik nie przekazuje.",
                                "The database server address: the value of %1 holds a semicolon, which the driver "
                                "does not pass on.")
                                .arg(keyword);
            return address;
        }

    // libpq looks at a port only as it connects; said here, before the address is kept.
    for (const QString& port : Value(options, "port").split(',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int value = port.toInt(&number);
        if (!number || value < 1 || value > 65535) {
            address.error = Say("Adres serwera bazy: „%1” nie jest numerem portu (1–65535).",
                                "The database server address: \"%1\" is not a port number (1-65535).")
                                .arg(port);
            return address;
        }
    }
    QString hosts = Value(options, "host", "PGHOST");
    if (hosts.isEmpty()) hosts = Value(options, "hostaddr", "PGHOSTADDR");
    address.local = AllLocal(hosts);
    // A service file or the environment may say the sslmode; a default here
    // would stand over theirs.
    const QString given = Value(options, "sslmode", "PGSSLMODE");
    const bool service = !Value(options, "service", "PGSERVICE").isEmpty();
    // Of the two defaults only "require" is written into the options. For a remote host with no
    // sslmode and no service, sslmode='require' is passed on; for localhost "prefer" is just noted
    // in sslMode.
    if (!given.isEmpty()) address.sslMode = given;
    else if (address.local || service) address.sslMode = "prefer";
    else {
        address.sslMode = "require";
        options["sslmode"] = address.sslMode;
    }
    // A value from the environment is not copied, since libpq reads it itself when it connects.
    if (Value(options, "connect_timeout", "PGCONNECT_TIMEOUT").isEmpty())
        options["connect_timeout"] = QString::number(kConnectTimeoutSeconds);
    if (Value(options, "application_name", "PGAPPNAME").isEmpty()) options["application_name"] = "tbz-host";

    // The map is sorted, so equal options give an equal string. With the environment unset,
    // ann@db:5433/clinic gives application_name='tbz-host' connect_timeout='5' dbname='clinic'
    // host='db' port='5433' sslmode='require' user='ann'.
    QStringList pairs;
    for (const auto& [keyword, value] : options) pairs << Pair(keyword, value);
    address.connectOptions = pairs.join(' ');

    const QString role = Value(options, "user");
    const QString database = Value(options, "dbname");
    const QString port = Value(options, "port");
    QString hostPart;
    QString query;
    const QString firstHost = Value(options, "host");
    // A socket folder's slashes would end the authority, so it is shown in the query, as in
    // ann@/clinic?host=/run/postgresql&port=5433.
    if (firstHost.startsWith('/')) {
        query = "?host=" + firstHost + (port.isEmpty() ? QString() : "&port=" + port);
    } else {
        const QStringList hostList = firstHost.split(',');
        const QStringList portList = port.split(',');
        QStringList parts;
        for (int i = 0; i < hostList.size(); ++i) {
            QString host = hostList[i];
            // An IPv6 address has colons of its own; the brackets keep them apart from the port's.
            if (host.contains(':')) host = "[" + host + "]";
            // Ports pair with hosts by position when the counts match; otherwise the first port
            // goes with each host. Hosts a,b with port 5433 give a:5433,b:5433, and with ports
            // 5433,5434 they give a:5433,b:5434.
            const QString hostPort = portList.size() == hostList.size() ? portList[i] : portList.value(0);
            parts << (hostPort.isEmpty() ? host : host + ":" + hostPort);
        }
        hostPart = parts.join(',');
    }
    address.display = QString("postgresql://%1%2/%3%4").arg(role.isEmpty() ? QString() : role + "@", hostPart, database, query);
    // Unlike display, the key fills gaps from the environment and the system user, so an address
    // that names the default role and one that leaves it out compare equal. ann@DB:5433/clinic
    // gives db|5433|clinic|ann.
    address.key = QString("%1|%2|%3|%4")
                      .arg(hosts.toLower(), port.isEmpty() ? Env("PGPORT") : port, database.isEmpty() ? Env("PGDATABASE") : database,
                           role.isEmpty() ? DefaultRole() : role);
    return address;
}
