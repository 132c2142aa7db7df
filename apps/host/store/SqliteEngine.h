#pragma once
// Everything the host's store does that belongs to SQLite rather than to SQL,
// in one place, so that the store itself is portable SQL with bound values
// only; a server engine would give the same calls its own way:
//
// - the file: what lies at the path (missing, a folder, empty, not SQLite,
//   cut off), a new database made under a temporary name and linked into
//   place whole, owner-only permissions (folder 0700, file 0600) and an
//   existing file's tightened, whether the file system takes writes;
// - the connection: its PRAGMAs, the lock wait, the schema version (SQLite's
//   user_version), the quick check, the change stamp (data_version);
// - transactions that take the write lock as they begin (BEGIN IMMEDIATE), so
//   that a transaction that reads before it writes never fails half-way for
//   a lock, and the exclusive one the migrations run in;
// - SQLite's result codes sorted into the faults the store tells apart.
//
// The locks that tell running copies of the program and their sessions
// apart are in store/CopyLocks.h.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

enum class StoreFault {
    None,
    Locked,        // another connection holds the lock (after the wait)
    Damaged,       // the file's pages do not hold together
    NotADatabase,  // the file is not SQLite's
    DiskFull,
    ReadOnly,      // the file or its file system takes no writes
    Duplicate,     // a unique constraint refused the row
    Other,
};

namespace sqlite_engine {

inline constexpr const char* kDriver = "QSQLITE";

StoreFault FaultOf(const QSqlError& error);

// What lies at a database path before it is opened.
struct FileState {
    enum Kind { Missing, Folder, Empty, NotSqlite, CutOff, Present };
    Kind kind = Missing;
    qint64 size = 0;
    qint64 expectedSize = 0;  // CutOff: the size the file's header gives
};
FileState InspectFile(const QString& path);

// Why the file or its folder takes no writes (the file system is mounted
// read-only, the file has no write permission, the folder takes no new
// file, which the journal needs); empty when it takes them.
QString WriteRefusal(const QString& path);

// Makes the folders leading to `folder` that are missing, each 0700.
bool MakeFolder(const QString& folder);
// Takes group and other permissions away from a file or folder of ours.
void TightenPermissions(const QString& path);

// Makes the database at `path`: a file of nobody's but the owner's (0600),
// filled by `fill` (the migrations) on a connection of its own under a
// temporary name, flushed to disk and then linked into place, so that a
// copy starting at the same moment sees either no file or a whole database.
// When another copy was first, its file stays and this one goes.  Returns
// an error text, empty on success.
template <class Fill>
QString CreateDatabase(const QString& path, Fill&& fill);

// The connection's settings before it opens (read-only when asked).
void Configure(QSqlDatabase& db, const QString& path, bool readOnly);
// The connection's PRAGMAs once it is open: foreign keys, the lock wait.
void AfterOpen(QSqlDatabase& db, int lockWaitMs);

// -1 when it cannot be read (`error` says why).
int SchemaVersion(const QSqlDatabase& db, QSqlError* error = nullptr);
bool SetSchemaVersion(QSqlDatabase& db, int version, QSqlError* error);

// Transactions, each statement's error in `error`.
bool BeginWrite(QSqlDatabase& db, QSqlError* error);      // takes the write lock now
bool BeginExclusive(QSqlDatabase& db, QSqlError* error);  // no other reader or writer meanwhile
bool Commit(QSqlDatabase& db, QSqlError* error);
void Rollback(QSqlDatabase& db);

// What SQLite's quick check found, "" for an intact file; `locked`: another
// program kept it from looking.
QString QuickCheck(const QSqlDatabase& db, bool* locked);

// How many tables the database holds (a foreign file at version 0 has some).
int TableCount(const QSqlDatabase& db);
// Changes how long statements wait for another connection's lock.
void SetLockWait(QSqlDatabase& db, int lockWaitMs);

// A value that changes whenever another connection (another copy of the
// program) commits a change.
qint64 ChangeStamp(const QSqlDatabase& db);

// CreateDatabase's steps: the temporary file beside `path` (0600, empty),
// then either flushed and linked into place or removed.
QString TemporaryDatabaseFile(const QString& path, QString* error);
QString LinkIntoPlace(const QString& temporary, const QString& path);
void RemoveTemporary(const QString& temporary);

template <class Fill>
QString CreateDatabase(const QString& path, Fill&& fill) {
    QString error;
    const QString temporary = TemporaryDatabaseFile(path, &error);
    if (temporary.isEmpty()) return error;
    error = fill(temporary);
    if (!error.isEmpty()) {
        RemoveTemporary(temporary);
        return error;
    }
    return LinkIntoPlace(temporary, path);
}

}  // namespace sqlite_engine
