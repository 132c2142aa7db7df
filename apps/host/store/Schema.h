#pragma once
// The database schema of the host, one migration per version, written once
// for both engines (store/StoreEngine.h): portable SQL, with the engine's
// spelling of the few types they name apart (`{key}` a key the database
// numbers, `{real}` a double, `{user}` the connected user as a default:
// StoreEngine::Dialect), and where SQL alone cannot say it (sessions
// renumbered before a unique index), a step of code with bound values.
// Case-blind text is `COLLATE NOCASE` on both (the server's engine makes the
// collation).  Neither INSERT OR REPLACE nor lastInsertId: INSERT ... ON
// CONFLICT and RETURNING id are both engines' own.  The engine keeps the
// version (SQLite: user_version); the store applies every migration a
// database lacks, in order, in one exclusive transaction that reads the
// version again once it holds the lock, so two copies of the program opening
// a new or an old database at the same moment migrate it once between them.
//
// Tables() lists what the current version must have, table by table, so
// that a database of another program is told apart from one of ours.

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace schema {

// One statement, or a step of code that returns an error text ("" when done).
struct MigrationStep {
    MigrationStep(const char* statement) : sql(statement) {}
    MigrationStep(QString (*step)(QSqlDatabase& db)) : code(step) {}
    const char* sql = nullptr;
    QString (*code)(QSqlDatabase& db) = nullptr;
};

struct Migration {
    int version;  // the version this migration reaches
    std::vector<MigrationStep> steps;
};

// Every migration, oldest first; the last one's version is kCurrentVersion.
const std::vector<Migration>& Migrations();

inline constexpr int kCurrentVersion = 7;

struct Table {
    const char* name;
    std::vector<const char*> columns;
};
// The tables of the current version with the columns the program reads and writes.
const std::vector<Table>& Tables();

}  // namespace schema
