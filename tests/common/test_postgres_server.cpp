// The tests' PostgreSQL server itself: it runs as an unprivileged user, takes
// connections on its socket and its loopback port with the password from
// libpq's password file, and is gone when the program that started it is
// killed.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "common/PostgresServer.h"
#include "common/ScratchFolder.h"

namespace {

using pgtest::Database;
using pgtest::PostgresServer;

// Connects as `role` with libpq's own defaults for the rest: the password
// comes from PGPASSFILE, as a therapist's does.  Empty on success.
QString ConnectWithoutPassword(const QString& options) {
    QString error;
    {
        // The host, port, database and user travel as libpq keywords in the option string. The
        // connection name is fixed, so probes must follow one another and not overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "pgtest-probe");
        db.setConnectOptions(options);
        if (!db.open()) error = db.lastError().text();
        else if (QSqlQuery query(db); !query.exec("SELECT 1")) error = query.lastError().text();
    }
    // Qt wants no handle or query left on a connection when its name is removed, which is why both
    // live in the inner block and only the error text outlives it.
    QSqlDatabase::removeDatabase("pgtest-probe");
    return error;
}

TEST(PostgresServer, RunsAsAnUnprivilegedUserOnItsSocketAndALoopbackPort) {
    PostgresServer& server = PostgresServer::Shared();
    struct stat data {};
    // An assertion, because after a failed stat the zeroed structure would read as user 0, which
    // is root.
    ASSERT_EQ(::stat(QFile::encodeName(server.Folder() + "/data").constData(), &data), 0);
    EXPECT_NE(data.st_uid, 0u) << "the server's files belong to root";
    const Database db("harness");
    const QString role = db.MakeRole("anna");
    // A folder as the host makes libpq use the Unix socket in it; the next probe takes TCP.
    EXPECT_EQ(ConnectWithoutPassword(QString("host='%1' port=%2 dbname=%3 user=%4").arg(server.Folder()).arg(server.Port()).arg(db.Name(), role)), "");
    EXPECT_EQ(ConnectWithoutPassword(QString("host=127.0.0.1 port=%1 dbname=%2 user=%3").arg(server.Port()).arg(db.Name(), role)), "");
    // Not from the password file: the server asks, and nobody answers.
    const QByteArray saved = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", "/nonexistent");
    // An expectation rather than an assertion, so that PGPASSFILE is put back even when this
    // fails; later probes in the process read it.
    EXPECT_NE(ConnectWithoutPassword(QString("host=127.0.0.1 port=%1 dbname=%2 user=%3").arg(server.Port()).arg(db.Name(), role)), "");
    qputenv("PGPASSFILE", saved);
}

TEST(PostgresServer, DropsATestsDatabaseAndItsRolesWhenTheTestEnds) {
    PostgresServer& server = PostgresServer::Shared();
    QString name, role;
    {
        const Database db("dropped");
        name = db.Name();
        role = db.MakeRole("basia");
        // Seeing the database once while it lives gives the zero counts below their meaning. The
        // query goes through the postgres database, which is still there to ask after the drop.
        EXPECT_EQ(server.Value("postgres", "SELECT COUNT(*) FROM pg_database WHERE datname = '" + name + "'"), "1");
    }
    EXPECT_EQ(server.Value("postgres", "SELECT COUNT(*) FROM pg_database WHERE datname = '" + name + "'"), "0");
    EXPECT_EQ(server.Value("postgres", "SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + role + "'"), "0");
}

TEST(PostgresServer, IsStoppedAndRemovedWhenItsProgramIsKilled) {
    const ScratchFolder scratch("pg_hold");
    const QString info = QString::fromStdString((scratch.Dir() / "server.info").string());
    QProcess holder;
    holder.start(QString(KW_BUILD_DIR) + "/tests/pg_test_server", {"hold", info});
    ASSERT_TRUE(holder.waitForStarted(10000));
    // One deadline serves both waits, the start of the server and its removal after the kill: 60
    // seconds together.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!QFileInfo::exists(info) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QFileInfo::exists(info)) << holder.readAllStandardError().toStdString();
    auto held = PostgresServer::Attach(info);
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->Running());

    const QString passwords = QDir::tempPath() + QString("/kw-pgpass-%1").arg(holder.processId());
    // The file must be seen now, or its absence at the end would prove nothing.
    EXPECT_TRUE(QFileInfo::exists(passwords));
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    // SIGKILL leaves the holder no chance to clean up, so its end does not mean the folder is
    // gone; the loop below polls for that.
    holder.waitForFinished(10000);
    while ((QFileInfo::exists(held->Folder()) || QFileInfo::exists(passwords)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(QFileInfo::exists(held->Folder())) << "the server's folder outlived its program";
    EXPECT_FALSE(QFileInfo::exists(passwords));
    // The timeout bounds the probe if nothing answers on the port.
    EXPECT_NE(ConnectWithoutPassword(QString("host=127.0.0.1 port=%1 dbname=postgres user=kwsuper connect_timeout=2").arg(held->Port())), "");
}

}  // namespace
