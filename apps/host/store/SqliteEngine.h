#pragma once
// The store's SQLite engine (store/StoreEngine.h), and everything the store
// does with an SQLite file that a server has no part in:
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
// - SQLite's result codes sorted into the faults the store tells apart;
// - the copies of the program on one file (store/CopyLocks.h).

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "store/CopyLocks.h"
#include "store/StoreEngine.h"

class SqliteEngine final : public StoreEngine {
public:
    Kind EngineKind() const override { return Kind::File; }
    const char* Driver() const override { return "QSQLITE"; }
    QString Dialect(const char* portable) const override;
    StoreFault FaultOf(const QSqlError& error) const override;
    void AfterOpen(QSqlDatabase& db, int lockWaitMs) override;
    void SetLockWait(QSqlDatabase& db, int lockWaitMs) override;
    int SchemaVersion(const QSqlDatabase& db, QSqlError* error) const override;
    bool SetSchemaVersion(QSqlDatabase& db, int version, QSqlError* error) const override;
    bool BeginWrite(QSqlDatabase& db, QSqlError* error) override;
    bool BeginExclusive(QSqlDatabase& db, QSqlError* error) override;
    // The write lock taken as the transaction began holds every patient.
    bool LockPatient(QSqlDatabase&, std::int64_t, QSqlError*) override { return true; }
    bool RetriesConflicts() const override { return false; }
    int TableCount(const QSqlDatabase& db) const override;
    QString QuickCheck(const QSqlDatabase& db, bool* locked) const override;
    bool WriteLockHeldElsewhere(QSqlDatabase& db) override;
    void OpenCopies(QSqlDatabase&, const QString& location) override { copies_.Open(location); }
    void CloseCopies(QSqlDatabase&) override { copies_.Close(); }
    bool OtherCopyOpen() const override { return copies_.OtherCopyOpen(); }
    bool HoldSession(QSqlDatabase&, std::int64_t sessionId) override { return copies_.Hold(sessionId); }
    void ReleaseSession(QSqlDatabase&, std::int64_t sessionId) override { copies_.Release(sessionId); }
    bool SessionRunning(QSqlDatabase&, std::int64_t sessionId) const override { return copies_.SessionRunning(sessionId); }
    // Another connection's commit changes data_version; nothing comes by itself.
    void Watch(QSqlDatabase&, std::function<void()>) override {}
    qint64 ChangeStamp(const QSqlDatabase& db) const override;

private:
    CopyLocks copies_;
};

namespace sqlite_engine {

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
