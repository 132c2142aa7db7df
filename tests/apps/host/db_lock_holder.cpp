// Another program's hold on an SQLite database, for the host's tests:
//   db_lock_holder FILE exclusive   nobody else reads or writes
//   db_lock_holder FILE write       a write transaction under way: others read but cannot write
// It takes the lock, says "held" on standard output and keeps the lock until
// its standard input ends; then it rolls back, so the file is as it was.
//
// The lock lives in a process of its own because SQLite's locks are the
// system's record locks, which a process drops for every connection to a
// file whenever it closes any descriptor of that file (a test reading the
// file's bytes would release its own lock).
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::map<std::string, std::vector<const char*>> modes = {
        {"exclusive", {"BEGIN EXCLUSIVE"}},
        {"write",
         {"BEGIN IMMEDIATE",
          "INSERT INTO patients (name, archived, created) VALUES ('Zapis w toku', 0, '2026-03-01T10:00:00')"}},
    };
    const auto mode = argc == 3 ? modes.find(argv[2]) : modes.end();
    if (mode == modes.end()) {
        std::fprintf(stderr, "usage: db_lock_holder FILE exclusive|write\n");
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open()) {
        std::printf("failed: %s\n", db.lastError().text().toLocal8Bit().constData());
        return 1;
    }
    {
        QSqlQuery query(db);
        for (const char* statement : mode->second)
            if (!query.exec(statement)) {
                std::printf("failed: %s: %s\n", statement, query.lastError().text().toLocal8Bit().constData());
                return 1;
            }
    }
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    QSqlQuery(db).exec("ROLLBACK");
    return 0;
}
