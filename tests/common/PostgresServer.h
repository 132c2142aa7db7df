#pragma once
// A PostgreSQL 15 server of the tests' own: `initdb` in a scratch folder,
// started with `pg_ctl` on a Unix socket in that folder and on a free
// loopback port, and stopped and removed again when it goes.  A server runs
// as an unprivileged user: as root the commands run as the system user
// `kwtest` (made when missing) through runuser, since PostgreSQL refuses to
// run as root; as anyone else, as that user.
//
// Authentication is the server's, as on a clinic's server: every role,
// the superuser `kwsuper` included, logs in with a password (SCRAM) that
// stands in the server's password file (`passfile`), and PGPASSFILE points
// libpq there, so that connection addresses carry no password and the
// programs a test starts find it as a therapist's libpq would in ~/.pgpass.
//
// Two ways to get one:
// - Shared(): the server the test run started (pg_test_server, a CTest
//   fixture set up before the first test that needs it and cleaned up after
//   the last, failed or not), found through its file in the build tree; a
//   test program run on its own starts a private one instead.  Each test
//   takes a database of its own from it (Database).
// - Start(): a private server, for a test that stops it or needs it
//   configured otherwise (TLS).
//
// It needs Qt Core and Qt SQL (its own connections as the superuser), not
// GoogleTest, so that the benchmarks start their server the same way.
// Failures throw std::runtime_error with the server's log appended.

#include <QString>
#include <QStringList>
#include <memory>

namespace pgtest {

struct ServerOptions {
    // Off for the tests (nothing here outlives a power cut); on for measuring.
    bool durable = false;
    // TLS with a self-signed certificate made by openssl for localhost and
    // 127.0.0.1 (`CertificateFile`); `tlsOnly` refuses loopback connections
    // without it.
    bool tls = false;
    bool tlsOnly = false;
    int maxConnections = 100;
    // A watchdog process stops the server and removes its folder when this
    // program ends in any way (a crash included); off for the run's shared
    // server, which outlives the program that starts it.
    bool watchdog = true;
};

class PostgresServer {
public:
    // Initialises and starts a server of its own; throws when it cannot.
    static std::unique_ptr<PostgresServer> Start(const ServerOptions& options = {});
    // The test run's server (or, with none running, a private one for this
    // program, kept until it ends).
    static PostgresServer& Shared();

    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    QString Folder() const { return folder_; }  // scratch folder; the socket is in it
    int Port() const { return port_; }
    static QString SuperUser() { return "kwsuper"; }
    // The password every role of this server is given, and the password file
    // that holds it (PGPASSFILE points there).
    QString Password() const { return password_; }
    QString PasswordFile() const { return folder_ + "/passfile"; }
    QString CertificateFile() const { return folder_ + "/server.crt"; }

    // Connection addresses (libpq URIs, no password): through the Unix
    // socket, and through the loopback port.
    QString SocketUri(const QString& database, const QString& role = SuperUser()) const;
    QString LoopbackUri(const QString& database, const QString& role = SuperUser(), const QString& host = "127.0.0.1") const;

    // Runs statements as the superuser in `database` (no bound values: the
    // tests' own fixed text); throws on an error.
    void Execute(const QString& database, const QStringList& statements) const;
    // The first column of the first row of `query`, as text.
    QString Value(const QString& database, const QString& query) const;

    // Makes a login role with the server's password; `name` as given.
    void CreateRole(const QString& name) const;

    // Stops the server (fast: connections are cut, as a server shutting down
    // does) and starts it again on the same port and folder.
    void Stop();
    void Restart();
    bool Running() const;

    // For pg_test_server: a server started elsewhere, described by `infoFile`.
    static std::unique_ptr<PostgresServer> Attach(const QString& infoFile);
    void WriteInfo(const QString& infoFile) const;
    // Stops the server and removes its folder.
    void Discard();
    // Leaves the server running when this object goes (pg_test_server start).
    void Detach() { owned_ = false; }

private:
    PostgresServer() = default;
    void Initialise(const ServerOptions& options);
    void StartServer();
    void StartWatchdog();
    QString Log() const;
    [[noreturn]] void Fail(const QString& what) const;

    QString folder_;
    QString password_;
    int port_ = 0;
    bool owned_ = true;
    int watchdogPipe_ = -1;
};

// A database of the test's own on a server, dropped when it goes.  Its name
// is made from `tag` and the process, so that tests running at once on the
// shared server never meet.
class Database {
public:
    explicit Database(const QString& tag, PostgresServer& server = PostgresServer::Shared());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& Name() const { return name_; }
    PostgresServer& Server() const { return server_; }
    QString Uri(const QString& role = PostgresServer::SuperUser()) const { return server_.SocketUri(name_, role); }
    // Makes a login role of this database's own (roles are the whole
    // server's, so its name starts with the database's) and returns its name;
    // it is dropped with the database.
    QString MakeRole(const QString& tag) const;

private:
    PostgresServer& server_;
    QString name_;
};

}  // namespace pgtest
