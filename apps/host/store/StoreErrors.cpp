#include "store/StoreErrors.h"

#include "HostText.h"

namespace {

// SQLite's primary result codes, as Qt's driver reports them (nativeErrorCode).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;

int SqliteCode(const QSqlError& error) { return error.nativeErrorCode().toInt() & 0xff; }

}  // namespace

bool IsLockedError(const QSqlError& error) {
    const int code = SqliteCode(error);
    return code == kSqliteBusy || code == kSqliteLocked;
}

QString DamagedText(const QString& what) { return Say("baza jest uszkodzona (%1)", "the database is damaged (%1)").arg(what); }

QString DescribeSqlError(const QSqlError& error) {
    if (IsLockedError(error)) return Say("baza jest zablokowana przez inny program", "the database is locked by another program");
    if (SqliteCode(error) == kSqliteCorrupt) return DamagedText(error.databaseText());
    return error.text();
}
