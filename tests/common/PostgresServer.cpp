/*
 * Runs scratch PostgreSQL servers by driving initdb and pg_ctl as child processes, and makes
 * databases and roles on them. Start prepares a folder, spawns the watchdog, starts the server and
 * records its password for libpq, in that order. The folder, port and password set up there, or
 * read back by Attach, are what the later calls build on: Execute and Value each open a
 * short-lived superuser connection through the socket in the folder. Database creates and drops
 * its database through Execute. Errors travel as std::runtime_error, which the clean-up paths
 * catch because they run in destructors.
 */
#include "common/PostgresServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

// posix_spawn takes the environment explicitly; the watchdog's shell gets this program's, PATH
// included.
extern char** environ;

namespace pgtest {

namespace {

constexpr char kServerUser[] = "kwtest";
// Debian's PostgreSQL 15; KW_PG_BINDIR names another.
QString BinFolder() {
    const QByteArray own = qgetenv("KW_PG_BINDIR");
    return own.isEmpty() ? QString("/usr/lib/postgresql/15/bin") : QString::fromLocal8Bit(own);
}

bool IsRoot() { return ::geteuid() == 0; }

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

std::runtime_error Error(const QString& text) { return std::runtime_error(text.toStdString()); }

// The unprivileged user the server runs as when the tests run as root.
uid_t ServerUid() {
    // getpwnam returns static storage that the next call may overwrite, so only the number is
    // taken out.
    if (const passwd* user = ::getpwnam(kServerUser)) return user->pw_uid;
    QProcess add;
    add.start("useradd", {"--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
                          kServerUser});
    add.waitForFinished(60000);
    // Another test program may have made it a moment ago.
    if (const passwd* user = ::getpwnam(kServerUser)) return user->pw_uid;
    throw Error(QString("cannot make the system user %1 for the test server: %2")
                    .arg(kServerUser, QString::fromLocal8Bit(add.readAllStandardError())));
}

void GiveToServerUser(const QString& path) {
    // Without root the server runs as the current user, who already owns what the tests create.
    if (!IsRoot()) return;
    const uid_t uid = ServerUid();
    // A group of -1 leaves the group as it is.
    if (::chown(Native(path).constData(), uid, static_cast<gid_t>(-1)) != 0)
        throw Error("cannot give " + path + " to " + kServerUser);
}

// A program of the server's, as the server's user; its output, or an exception.
QString RunAsServerUser(const QString& folder, const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
    QProcess process;
    // The server's user may have no right to enter the folder the tests were started in, so the
    // program starts in the scratch folder.
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = BinFolder() + "/" + program;
    // The "--" ends runuser's own options; what follows belongs to the program.
    if (IsRoot()) process.start("runuser", QStringList{"-u", kServerUser, "--", path} + arguments);
    else process.start(path, arguments);
    if (!process.waitForStarted(10000)) throw Error("cannot start " + path + ": " + process.errorString());
    process.waitForFinished(timeoutMs);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(QString("%1 %2 failed (%3): %4").arg(program, arguments.join(' ')).arg(process.exitCode()).arg(output));
    return output;
}

// Binding to port 0 lets the kernel choose a port, and getsockname reads which one it was. The
// socket must be closed before the server starts, or it would hold the port itself. A failure at
// any step leaves 0, which the single check at the end turns into an exception.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    if (port == 0) throw Error("no free loopback port");
    return port;
}

// Two digits per byte, zero-padded: 7 becomes "07", and 16 bytes give 32 characters. Having only
// hex digits, the password needs no escaping in the password files, the connection options or the
// SQL text it is pasted into.
QString RandomHex(int bytes) {
    QString text;
    for (int i = 0; i < bytes; ++i) text += QString("%1").arg(QRandomGenerator::system()->bounded(256), 2, 16, QChar('0'));
    return text;
}

void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Error("cannot write " + path);
    file.close();
    file.setPermissions(permissions);
}

// Keeps what the file already holds, unlike WriteFile, which replaces it.
void AppendFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size()) throw Error("cannot write " + path);
}

// libpq's password file of this process: a line per server it talks to, so
// that the programs a test starts find every password as a therapist's
// libpq finds them in ~/.pgpass.
class ProcessPasswordFile {
public:
    // The process number keeps test programs running at once apart, and lets StartWatchdog name
    // the file before anything is written to it.
    static QString Path() { return QDir::tempPath() + QString("/kw-pgpass-%1").arg(::getpid()); }
    static void Add(int port, const QString& password) {
        // Made by the first Add and destroyed at normal exit, which removes the file.
        static ProcessPasswordFile file;
        const std::lock_guard lock(file.mutex_);
        // The fields are host, port, database, user and password. Only the port is fixed, since it
        // tells the servers apart and the roles made by CreateRole share one password: port 5433
        // gives "*:5433:*:*:" and the password.
        const QByteArray line = QString("*:%1:*:*:%2\n").arg(port).arg(password).toUtf8();
        // Mode 0600 is required: libpq ignores a password file that the group or others can
        // access.
        const int fd = ::open(Native(file.path_).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, line.constData(), static_cast<size_t>(line.size())) != line.size())
            throw Error("cannot write " + file.path_);
        ::close(fd);
        ::setenv("PGPASSFILE", Native(file.path_).constData(), 1);
    }

private:
    // A file left by an earlier process with the same number would hold passwords of servers long
    // gone.
    ProcessPasswordFile() : path_(Path()) { QFile::remove(path_); }
    ~ProcessPasswordFile() { QFile::remove(path_); }
    std::mutex mutex_;
    QString path_;
};

// A connection of the harness's own, as the superuser, closed as it goes.
class Connection {
public:
    Connection(const PostgresServer& server, const QString& database) {
        // Qt keeps connections in a registry by name, and adding a name twice replaces the first
        // connection, so each gets a number of its own.
        static std::atomic<int> counter{0};
        name_ = QString("pgtest-%1").arg(counter++);
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name_);
        // A host that begins with a slash makes libpq use the Unix socket in that folder.
        db.setConnectOptions(QString("host='%1' port=%2 dbname='%3' user=%4 password=%5 connect_timeout=10")
                                 .arg(server.Folder())
                                 .arg(server.Port())
                                 .arg(database, PostgresServer::SuperUser(), server.Password()));
        if (!db.open()) {
            const QString error = db.lastError().text();
            // The handle has to let go before removeDatabase, which warns about a connection still
            // in use. The error text is read first because it goes with the handle.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw Error("cannot connect to the test server: " + error);
        }
    }
    // Queries on the connection must be gone by now; callers declare them after the Connection, so
    // they are destroyed first.
    ~Connection() { QSqlDatabase::removeDatabase(name_); }
    QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

// The first line that starts with the key and "=" counts: "port=5433" gives "5433". A key that is
// absent gives an empty string, which Attach reads as port 0 and refuses.
QString InfoValue(const QStringList& lines, const QString& key) {
    for (const QString& line : lines)
        if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
    return {};
}

}  // namespace

std::unique_ptr<PostgresServer> PostgresServer::Start(const ServerOptions& options) {
    // The constructor is private, so make_unique cannot call it. If a later step throws, the
    // destructor removes the folder again.
    std::unique_ptr<PostgresServer> server(new PostgresServer);
    server->Initialise(options);
    // Before the server starts, so that a program dying during start-up leaves nothing behind.
    if (options.watchdog) server->StartWatchdog();
    server->StartServer();
    ProcessPasswordFile::Add(server->port_, server->password_);
    return server;
}

PostgresServer& PostgresServer::Shared() {
    // Runs once per program, on the first call; if it throws, the next call tries again.
    static std::unique_ptr<PostgresServer> shared = [] {
        const QString info = QString(KW_BUILD_DIR) + "/tests/pg-server/server.info";
        if (QFileInfo::exists(info)) {
            std::unique_ptr<PostgresServer> attached = Attach(info);
            // The info file can outlast its server. A server that does not answer is dropped here
            // without touching its folder, and a private one is started.
            if (attached && attached->Running()) {
                ProcessPasswordFile::Add(attached->port_, attached->password_);
                return attached;
            }
        }
        return Start();
    }();
    return *shared;
}

std::unique_ptr<PostgresServer> PostgresServer::Attach(const QString& infoFile) {
    QFile file(infoFile);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    std::unique_ptr<PostgresServer> server(new PostgresServer);
    server->folder_ = InfoValue(lines, "folder");
    server->port_ = InfoValue(lines, "port").toInt();
    server->password_ = InfoValue(lines, "password");
    // Set before the check below, because a refused object is destroyed at once and would
    // otherwise discard a folder it does not own.
    server->owned_ = false;
    if (server->folder_.isEmpty() || server->port_ <= 0) return nullptr;
    return server;
}

void PostgresServer::WriteInfo(const QString& infoFile) const {
    QDir().mkpath(QFileInfo(infoFile).absolutePath());
    WriteFile(infoFile, QString("folder=%1\nport=%2\npassword=%3\n").arg(folder_).arg(port_).arg(password_).toUtf8(),
              QFile::ReadOwner | QFile::WriteOwner);
}

PostgresServer::~PostgresServer() {
    // The watchdog is told "done" only after this, so it still cleans up if the program dies in
    // the middle of discarding.
    if (owned_) Discard();
    if (watchdogPipe_ >= 0) {
        // Done here: the watchdog leaves the program's password file to the others.
        [[maybe_unused]] const ssize_t said = ::write(watchdogPipe_, "done\n", 5);
        ::close(watchdogPipe_);
    }
}

void PostgresServer::Initialise(const ServerOptions& options) {
    // mkdtemp replaces the six X in place, so the buffer holds the real name afterwards.
    QByteArray pattern = Native(QDir::tempPath() + "/kw-pg-XXXXXX");
    if (!::mkdtemp(pattern.data())) throw Error("cannot make a folder for the test server");
    folder_ = QFile::decodeName(pattern);
    // The folder is open to its owner alone, so initdb could not create the data folder in it as
    // another user.
    GiveToServerUser(folder_);
    password_ = RandomHex(16);
    const QString passwordFile = folder_ + "/initdb-password";
    // initdb takes the password from a file, which keeps it off the command line; the file is
    // removed once initdb is done.
    WriteFile(passwordFile, password_.toUtf8() + "\n", QFile::ReadOwner | QFile::WriteOwner);
    GiveToServerUser(passwordFile);
    RunAsServerUser(folder_, "initdb",
                    {"-D", folder_ + "/data", "-U", SuperUser(), "--pwfile", passwordFile, "--auth", "scram-sha-256",
                     "-E", "UTF8", "--locale", "C.UTF-8", "--no-sync"});
    QFile::remove(passwordFile);

    port_ = FreeLoopbackPort();
    // The leading line break makes sure that the first setting does not join the last line of the
    // file.
    QString settings = QString("\n# the tests' own\nlisten_addresses = '127.0.0.1'\nport = %1\n"
                               "unix_socket_directories = '%2'\nmax_connections = %3\n")
                           .arg(port_)
                           .arg(folder_)
                           .arg(options.maxConnections);
    if (!options.durable) settings += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
    QString loopback = "host all all 127.0.0.1/32 scram-sha-256\n";
    if (options.tls) {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-days", "2", "-subj", "/CN=localhost", "-addext",
                                  "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", folder_ + "/server.key", "-out",
                                  CertificateFile()});
        openssl.waitForFinished(60000);
        if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            throw Error("openssl could not make the test server's certificate: " + QString::fromLocal8Bit(openssl.readAll()));
        // PostgreSQL refuses a private key of its own user's that the group or others can access.
        QFile::setPermissions(folder_ + "/server.key", QFile::ReadOwner | QFile::WriteOwner);
        GiveToServerUser(folder_ + "/server.key");
        // The certificate is not handed to the server's user, who therefore has to read it as
        // "other".
        QFile::setPermissions(CertificateFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        settings += QString("ssl = on\nssl_cert_file = '%1'\nssl_key_file = '%2/server.key'\n").arg(CertificateFile(), folder_);
        // The first matching line of pg_hba.conf decides: a TLS connection meets the hostssl line,
        // a plain one the reject.
        if (options.tlsOnly)
            loopback = "hostssl all all 127.0.0.1/32 scram-sha-256\nhostnossl all all 127.0.0.1/32 reject\n";
    }
    // When a setting occurs twice in postgresql.conf the last one wins, so these override what
    // initdb wrote.
    AppendFile(folder_ + "/data/postgresql.conf", settings.toUtf8());
    WriteFile(folder_ + "/data/pg_hba.conf", ("local all all scram-sha-256\n" + loopback).toUtf8(),
              QFile::ReadOwner | QFile::WriteOwner);
    GiveToServerUser(folder_ + "/data/pg_hba.conf");
    // Stays with the user running the tests, whose libpq has to read it.
    WriteFile(PasswordFile(), QString("*:%1:*:*:%2\n").arg(port_).arg(password_).toUtf8(), QFile::ReadOwner | QFile::WriteOwner);
}

void PostgresServer::StartWatchdog() {
    // Its own session, so that whatever ends the test program (a signal to
    // its process group included) leaves the watchdog to clean up after it.
    int fds[2];
    // Close-on-exec keeps other children from inheriting the write end. One that outlived this
    // program would hold the pipe open, and the watchdog would never see it end.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw Error("no pipe for the test server's watchdog");
    // pg_ctl refuses to run as root, in the shell script as elsewhere.
    const QString stop = IsRoot() ? QString("runuser -u %1 -- ").arg(kServerUser) : QString();
    // The read blocks until a line or the end of the pipe. "done" exits and leaves everything
    // alone; the end of the pipe leaves "said" empty, and the script stops the server and removes
    // the folder and the password file, trying up to five times a second apart. $1 is the program
    // folder, $2 the scratch folder, $3 the password file.
    const QByteArray script = QString("read said; [ \"$said\" = done ] && exit 0; %1\"$1/pg_ctl\" -D \"$2/data\" -m immediate -w stop >/dev/null 2>&1; "
                                          "for try in 1 2 3 4 5; do rm -rf -- \"$2\" \"$3\" 2>/dev/null && break; sleep 1; done")
                                  .arg(stop)
                                  .toLocal8Bit();
    const QByteArray bin = Native(BinFolder());
    const QByteArray folder = Native(folder_);
    // The program's password file goes with it too.
    const QByteArray passwords = Native(ProcessPasswordFile::Path());
    // The word after the script becomes $0, so the paths count from $1. The array only points into
    // the byte arrays above, which must live until the spawn.
    char* const argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.constData()),
                          const_cast<char*>("pg-watchdog"), const_cast<char*>(bin.constData()),
                          const_cast<char*>(folder.constData()), const_cast<char*>(passwords.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 loses close-on-exec, so the read end survives as the shell's standard
    // input.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // Otherwise the watchdog would keep the test's output open, and whoever reads it to the end
    // would wait for the watchdog too.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, so 0 means success.
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        throw Error("cannot start the test server's watchdog");
    }
    // Held open for as long as the object lives; the kernel closes it when the process ends in
    // whatever way, and that is the watchdog's signal.
    watchdogPipe_ = fds[1];
}

void PostgresServer::StartServer() {
    try {
        // With -w pg_ctl returns once the server is ready, or fails after 60 seconds; -l names the
        // file that Log reads.
        RunAsServerUser(folder_, "pg_ctl", {"-D", folder_ + "/data", "-l", folder_ + "/log", "-w", "-t", "60", "start"});
    } catch (const std::runtime_error& error) {
        Fail(QString::fromStdString(error.what()));
    }
}

QString PostgresServer::Log() const {
    QFile log(folder_ + "/log");
    // The last 4000 bytes, or nothing when the file cannot be opened, as before a first start.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

void PostgresServer::Fail(const QString& what) const { throw Error(what + "\nserver log:\n" + Log()); }

// pg_ctl status exits with an error when no server runs in the folder, which arrives here as an
// exception. A folder that has gone or a program that cannot start counts as not running too.
bool PostgresServer::Running() const {
    try {
        RunAsServerUser(folder_, "pg_ctl", {"-D", folder_ + "/data", "status"}, 30000);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void PostgresServer::Stop() {
    try {
        // Waits until the server is down, so that Restart can take the same port straight away.
        RunAsServerUser(folder_, "pg_ctl", {"-D", folder_ + "/data", "-w", "-t", "60", "-m", "fast", "stop"});
    } catch (const std::runtime_error& error) {
        Fail(QString::fromStdString(error.what()));
    }
}

// Only starts, so Stop has to come first. The port stands in postgresql.conf, and addresses handed
// out earlier work again.
void PostgresServer::Restart() { StartServer(); }

void PostgresServer::Discard() {
    // The folder is still empty when Initialise failed to make one.
    if (folder_.isEmpty()) return;
    try {
        // Immediate mode skips the orderly shutdown, which would only save data that is about to
        // be deleted.
        if (Running()) RunAsServerUser(folder_, "pg_ctl", {"-D", folder_ + "/data", "-w", "-t", "60", "-m", "immediate", "stop"});
    } catch (const std::runtime_error&) {
        // The watchdog tries again as the program ends.
    }
    QDir(folder_).removeRecursively();
}

QString PostgresServer::SocketUri(const QString& database, const QString& role) const {
    // Put together, not with arg(): the encoded folder holds %2F.
    return "postgresql://" + role + "@/" + database + "?host=" + QString::fromLatin1(QUrl::toPercentEncoding(folder_)) +
           "&port=" + QString::number(port_);
}

QString PostgresServer::LoopbackUri(const QString& database, const QString& role, const QString& host) const {
    return QString("postgresql://%1@%2:%3/%4").arg(role, host).arg(port_).arg(database);
}

// The statements share one connection and run in order. Each takes effect by itself, so after an
// exception the earlier ones remain. No transaction is opened, which CREATE DATABASE and DROP
// DATABASE would refuse.
void PostgresServer::Execute(const QString& database, const QStringList& statements) const {
    const Connection connection(*this, database);
    for (const QString& statement : statements) {
        QSqlQuery query(connection.Db());
        if (!query.exec(statement)) throw Error(statement + ": " + query.lastError().text());
    }
}

QString PostgresServer::Value(const QString& database, const QString& text) const {
    const Connection connection(*this, database);
    QSqlQuery query(connection.Db());
    if (!query.exec(text)) throw Error(text + ": " + query.lastError().text());
    // No row and an SQL NULL both come back as an empty string.
    return query.next() ? query.value(0).toString() : QString();
}

void PostgresServer::CreateRole(const QString& name) const {
    // Roles belong to the whole server, so any database would do; "postgres" exists from initdb
    // on. The quotes keep the case of the name.
    Execute("postgres", {QString("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'").arg(name, password_)});
}

// ---- Database --------------------------------------------------------------------

Database::Database(const QString& tag, PostgresServer& server) : server_(server) {
    static std::atomic<int> counter{0};
    QString clean;
    for (const QChar c : tag.toLower())
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) clean += c;
    // The name goes into SQL unquoted, hence only lower-case letters, digits and underscores.
    // Cutting the tag to 24 characters leaves room below PostgreSQL's 63 bytes for a role's
    // suffix. The tag "Log-In 2" in process 4711 gives "kw_login2_4711_0".
    name_ = QString("kw_%1_%2_%3").arg(clean.left(24)).arg(::getpid()).arg(counter++);
    server_.Execute("postgres", {QString("CREATE DATABASE %1").arg(name_)});
}

QString Database::MakeRole(const QString& tag) const {
    const QString name = name_ + "_" + tag;
    server_.CreateRole(name);
    return name;
}

// The server is held by reference and must outlive this object. Exceptions are caught because one
// leaving a destructor would end the program.
Database::~Database() {
    try {
        if (!server_.Running()) return;
        // FORCE cuts sessions still open, which would otherwise block the drop. The database goes
        // before its roles, since PostgreSQL will not drop a role that still owns something in it.
        server_.Execute("postgres", {QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_)});
        // The roles made for this database (their names start with its own).
        const Connection connection(server_, "postgres");
        QSqlQuery roles(connection.Db());
        // The escaped underscore matches only itself, so the roles of "kw_a_4711_10" are not taken
        // for those of "kw_a_4711_1".
        roles.exec(QString("SELECT rolname FROM pg_roles WHERE rolname LIKE '%1\\_%%'").arg(name_));
        QStringList names;
        while (roles.next()) names << roles.value(0).toString();
        for (const QString& role : names) QSqlQuery(connection.Db()).exec(QString("DROP ROLE IF EXISTS \"%1\"").arg(role));
    } catch (const std::runtime_error&) {
        // The server went with the test: nothing is left to drop.
    }
}

}  // namespace pgtest
