/*
 * Picks the engine from the form of the location and ends transactions for both engines, as COMMIT
 * and ROLLBACK are spelt alike. Rollback drops any error: it may run when no transaction is left
 * open.
 */
#include "store/StoreEngine.h"

#include <QSqlQuery>

#include "store/PostgresEngine.h"
#include "store/ServerAddress.h"
#include "store/SqliteEngine.h"

namespace {

bool Exec(QSqlDatabase& db, const char* statement, QSqlError* error) {
    QSqlQuery query(db);
    if (query.exec(QString::fromLatin1(statement))) return true;
    if (error) *error = query.lastError();
    return false;
}

}  // namespace

bool StoreEngine::Commit(QSqlDatabase& db, QSqlError* error) { return Exec(db, "COMMIT", error); }
void StoreEngine::Rollback(QSqlDatabase& db) { Exec(db, "ROLLBACK", nullptr); }

std::unique_ptr<StoreEngine> EngineFor(const QString& location) {
    if (IsServerLocation(location)) return std::make_unique<PostgresEngine>();
    return std::make_unique<SqliteEngine>();
}
