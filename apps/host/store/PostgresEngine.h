#pragma once
// The store's PostgreSQL engine (store/StoreEngine.h): a clinic's database on
// a server, through Qt's PostgreSQL driver (QPSQL, libpq underneath).
//
// - types: an identity column for a key, DOUBLE PRECISION for a double
//   (PostgreSQL's REAL is a float), CURRENT_USER as a default; case-blind
//   names through a collation `nocase` made before the first migration (ICU,
//   case-insensitive at level 2: Ł and ł alike, unlike SQLite's ASCII-only
//   NOCASE, which it stands in for);
// - faults: by SQLSTATE (23505 a duplicate key, 40001 and 40P01 a conflict,
//   class 08 and 57P0x a lost or refused connection, 42501 the role's
//   rights, 55P03 a lock wait run out, 53100 a full disk, 25006 a read-only
//   server);
// - the schema's version in a one-row table `tbz_schema`;
// - transactions at READ COMMITTED; what a write reads before it writes
//   (a patient's next session number, the settings' revision) is guarded
//   by an advisory lock on the patient for the transaction, and a write
//   refused for a duplicate key or a conflict is tried again (a unique
//   constraint is the last word, the lock only spares the retry); the
//   migrations hold an advisory lock of their own, so two copies opening an
//   old database migrate it once;
// - running sessions: an advisory lock of the copy's connection per running
//   session, which the server lets go when the connection ends in any way;
//   it is taken again when a lost connection is made anew;
// - change notices: the migrations put a trigger on every table that
//   notifies the channel `tbz_changes` (with the table's name only: a notice
//   reaches every connection, also those whose role sees none of the rows);
//   the driver's notification, for another connection's notice, moves the
//   change stamp on and calls the store's listener.  A notifying commit
//   holds the server's one notice lock while it waits for its commit record
//   to reach the disk, so notifying commits of all connections go one by
//   one (no group commit): the host's own connections mark themselves
//   (tbz.quiet), their triggers stay silent, and AfterWrite sends the notice
//   in a transaction of its own that does not wait for the disk (a notice
//   lost in a crash costs nothing: the data is durable, only a window's
//   look at it comes later).

#include <QMetaObject>
#include <set>

#include "store/StoreEngine.h"

class PostgresEngine final : public StoreEngine {
public:
    PostgresEngine() = default;
    ~PostgresEngine() override;
    Kind EngineKind() const override { return Kind::Server; }
    const char* Driver() const override { return "QPSQL"; }
    QString Dialect(const char* portable) const override;
    StoreFault FaultOf(const QSqlError& error) const override;
    void AfterOpen(QSqlDatabase& db, int lockWaitMs) override;
    void SetLockWait(QSqlDatabase& db, int lockWaitMs) override;
    int SchemaVersion(const QSqlDatabase& db, QSqlError* error) const override;
    bool SetSchemaVersion(QSqlDatabase& db, int version, QSqlError* error) const override;
    QString BeforeMigrations(QSqlDatabase& db) const override;
    QString AfterMigrations(QSqlDatabase& db) const override;
    bool BeginWrite(QSqlDatabase& db, QSqlError* error) override;
    bool BeginExclusive(QSqlDatabase& db, QSqlError* error) override;
    bool LockPatient(QSqlDatabase& db, std::int64_t patientId, QSqlError* error) override;
    bool RetriesConflicts() const override { return true; }
    int TableCount(const QSqlDatabase& db) const override;
    QString QuickCheck(const QSqlDatabase&, bool*) const override { return {}; }
    bool WriteLockHeldElsewhere(QSqlDatabase&) override { return false; }
    void OpenCopies(QSqlDatabase& db, const QString& location) override;
    void CloseCopies(QSqlDatabase& db) override;
    bool OtherCopyOpen() const override { return false; }
    bool HoldSession(QSqlDatabase& db, std::int64_t sessionId) override;
    void ReleaseSession(QSqlDatabase& db, std::int64_t sessionId) override;
    bool SessionRunning(QSqlDatabase& db, std::int64_t sessionId) const override;
    void Watch(QSqlDatabase& db, std::function<void()> changed) override;
    void AfterWrite(QSqlDatabase& db) override;
    qint64 ChangeStamp(const QSqlDatabase&) const override { return changes_; }

    // The notices' channel.
    static constexpr const char* kChannel = "tbz_changes";

private:
    std::set<std::int64_t> held_;
    qint64 changes_ = 0;
    std::function<void()> changed_;
    QMetaObject::Connection notices_;
};
