#pragma once
// What the store's two engines do differently, and nothing else: SQLite (a
// file on one computer, the default) and a PostgreSQL server (a clinic's
// shared database).  The store (store/PatientStore.h) is one body of SQL with
// bound values only and its schema (store/Schema.h) is written once; each
// difference is one member here, given its way by store/SqliteEngine.h and
// store/PostgresEngine.h:
//
// - types: the schema's portable spelling of what the engines name apart
//   (Dialect): `{key}` a whole-number key the database numbers (SQLite's
//   INTEGER PRIMARY KEY, an identity column on the server), `{real}` a
//   double (REAL, DOUBLE PRECISION), `{user}` the connected user as a
//   column's default ('' on SQLite, which has none; CURRENT_USER);
// - faults: each engine's error codes sorted into the faults the store tells
//   apart (FaultOf);
// - the schema's version (SQLite's user_version; a one-row table);
// - transactions and locking: a write transaction that reads before it
//   writes never sees another copy's write come between (SQLite takes the
//   file's write lock as it begins; on the server, each patient whose number
//   or settings it reads is locked for the transaction, an advisory lock),
//   the exclusive one the migrations run in, and whether a write refused for
//   a duplicate key or a conflict is worth trying again (on the server a
//   concurrent writer may be why, on SQLite it never is);
// - running copies: which copy of the program holds which running session,
//   known even when a copy ended by kill -9 (SQLite: locks on the bytes of a
//   file beside it, store/CopyLocks.h; the server: advisory locks of the
//   copy's connection, which the server drops with it);
// - change notices: a stamp that changes when another copy writes (SQLite's
//   data_version; LISTEN/NOTIFY on the server, through triggers the
//   migrations put on every table for any program's writes, and for this
//   program's own a notice of its own after each commit: AfterWrite);
// - health: SQLite's quick check and write-lock probe (nothing on a server).
//
// An upsert needs no member: INSERT ... ON CONFLICT (...) DO UPDATE and
// INSERT ... RETURNING are spelt alike by both.  File permissions are
// SQLite's alone (store/SqliteEngine.h); a server keeps its own.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

enum class StoreFault {
    None,
    Locked,        // another connection holds the lock (after the wait)
    Damaged,       // the file's pages do not hold together
    NotADatabase,  // the file is not SQLite's
    DiskFull,
    ReadOnly,      // the file, its file system or the server takes no writes
    Duplicate,     // a unique constraint refused the row
    Conflict,      // another transaction's write (serialisation, deadlock): the same write may go through now
    Unreachable,   // the connection to the server is lost or cannot be made
    Refused,       // the server's rights: this role may not do that
    Other,
};

class StoreEngine {
public:
    enum class Kind { File, Server };

    virtual ~StoreEngine() = default;
    virtual Kind EngineKind() const = 0;
    virtual const char* Driver() const = 0;

    // A statement of the schema in this engine's spelling.
    virtual QString Dialect(const char* portable) const = 0;
    virtual StoreFault FaultOf(const QSqlError& error) const = 0;

    // The connection's settings once it is open (lock wait, notices).
    virtual void AfterOpen(QSqlDatabase& db, int lockWaitMs) = 0;
    // Changes how long statements wait for another connection's lock.
    virtual void SetLockWait(QSqlDatabase& db, int lockWaitMs) = 0;

    // -1 when it cannot be read (`error` says why).
    virtual int SchemaVersion(const QSqlDatabase& db, QSqlError* error) const = 0;
    virtual bool SetSchemaVersion(QSqlDatabase& db, int version, QSqlError* error) const = 0;
    // What the engine adds around the migrations, in their transaction: what
    // the schema's statements rely on before them, change notices after.
    virtual QString BeforeMigrations(QSqlDatabase&) const { return {}; }
    virtual QString AfterMigrations(QSqlDatabase&) const { return {}; }

    virtual bool BeginWrite(QSqlDatabase& db, QSqlError* error) = 0;
    virtual bool BeginExclusive(QSqlDatabase& db, QSqlError* error) = 0;
    bool Commit(QSqlDatabase& db, QSqlError* error);
    void Rollback(QSqlDatabase& db);
    // Holds the patient's session numbers and settings for the rest of the
    // write transaction.
    virtual bool LockPatient(QSqlDatabase& db, std::int64_t patientId, QSqlError* error) = 0;
    virtual bool RetriesConflicts() const = 0;

    // How many tables the database holds (a foreign one at version 0 has some).
    virtual int TableCount(const QSqlDatabase& db) const = 0;
    // What a check of the whole database found, "" when intact; `locked`:
    // another program kept it from looking.
    virtual QString QuickCheck(const QSqlDatabase& db, bool* locked) const = 0;
    // Another program holds the write lock right now.
    virtual bool WriteLockHeldElsewhere(QSqlDatabase& db) = 0;

    // Running copies and sessions, from a connection's opening (`location`:
    // the file, or the server's address) to Close.
    virtual void OpenCopies(QSqlDatabase& db, const QString& location) = 0;
    virtual void CloseCopies(QSqlDatabase& db) = 0;
    // Another copy of the program has the database open (meaningful for a
    // file only: a clinic's server always has).
    virtual bool OtherCopyOpen() const = 0;
    // Marks the session as running in this copy until ReleaseSession or CloseCopies.
    virtual bool HoldSession(QSqlDatabase& db, std::int64_t sessionId) = 0;
    virtual void ReleaseSession(QSqlDatabase& db, std::int64_t sessionId) = 0;
    // A copy (this one included) holds the session.
    virtual bool SessionRunning(QSqlDatabase& db, std::int64_t sessionId) const = 0;

    // A value that changes whenever another copy commits a change; `changed`
    // is called as soon as the engine learns of one (the server's notices
    // come through the event loop), with nothing to do for SQLite.
    virtual void Watch(QSqlDatabase& db, std::function<void()> changed) = 0;
    // After a write of this program committed: tells the other copies (the
    // server's notice; nothing for a file, whose stamp moves by itself).
    virtual void AfterWrite(QSqlDatabase&) {}
    virtual qint64 ChangeStamp(const QSqlDatabase& db) const = 0;
};

// The engine of a location: a server's address (postgresql://...,
// store/ServerAddress.h) or a file.
std::unique_ptr<StoreEngine> EngineFor(const QString& location);
