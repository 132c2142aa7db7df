#include "store/ClinicSetup.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "HostText.h"
#include "store/PatientStore.h"
#include "store/PostgresEngine.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"

namespace {

// The roles and the rights, in the server's own language, so that the
// administrator's name is a bound value and the server quotes every name it
// puts into a statement (format's %I).  A function of the session's own
// temporary schema: nothing of it stays in the database.  Returns the
// therapists' group role.
constexpr const char* kRolesFunction = R"sql(
CREATE OR REPLACE FUNCTION pg_temp.tbz_clinic_roles(admin text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    therapists text := current_database() || '_therapists';
    admins text := current_database() || '_admins';
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = admin) THEN
        RAISE EXCEPTION 'there is no role %', admin USING ERRCODE = '42704';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = therapists) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', therapists);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = admins) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', admins);
    END IF;
    IF NOT pg_has_role(admins, therapists, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', therapists, admins);
    END IF;
    IF NOT pg_has_role(admin, admins, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', admins, admin);
    END IF;
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), therapists);
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', current_schema(), therapists);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', current_schema(), therapists);
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE ON tbz_schema FROM %I', therapists);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', current_schema(), therapists);
    EXECUTE format('CREATE OR REPLACE FUNCTION tbz_clinic_admin() RETURNS boolean LANGUAGE sql STABLE AS %L',
                   format('SELECT pg_has_role(current_user, %L, ''MEMBER'')', admins));
    RETURN therapists;
END $$
)sql";

// Whom a patient's row is visible to: the owner, a role it is shared with, an administrator.
constexpr const char* kPatientVisible =
    "owner = current_user OR tbz_clinic_admin() OR EXISTS (SELECT 1 FROM patient_shares s"
    " WHERE s.patient_id = patients.id AND s.role = current_user)";
constexpr const char* kOwnerOrAdmin = "owner = current_user OR tbz_clinic_admin()";

bool HasColumn(const schema::Table& table, const QString& column) {
    for (const char* name : table.columns)
        if (column == name) return true;
    return false;
}

// The rule of a table whose rows belong to a row of another table (X_id
// names a row of the table Xs: patient_id, session_id, answer_id): visible
// while that row is, which the server decides by that table's own rule.
QString BelongsRule(const schema::Table& table) {
    for (const char* column : table.columns) {
        const QString name = column;
        if (!name.endsWith("_id")) continue;
        const QString parent = name.chopped(3) + "s";
        for (const schema::Table& other : schema::Tables())
            if (parent == other.name && HasColumn(other, "id"))
                return QString("EXISTS (SELECT 1 FROM %1 r WHERE r.id = %2.%3)").arg(parent, table.name, name);
    }
    return {};
}

// The row-level security statements, made from the schema's own table names.
QStringList PolicyStatements() {
    QStringList statements;
    auto policy = [&](const QString& table, const char* name, const char* command, const QString& see,
                      const QString& check) {
        statements << QString("DROP POLICY IF EXISTS %1 ON %2").arg(name, table);
        QString statement = QString("CREATE POLICY %1 ON %2 FOR %3").arg(name, table, command);
        if (!see.isEmpty()) statement += QString(" USING (%1)").arg(see);
        if (!check.isEmpty()) statement += QString(" WITH CHECK (%1)").arg(check);
        statements << statement;
    };
    for (const schema::Table& table : schema::Tables()) {
        const QString name = table.name;
        if (name == "patients") {
            policy(name, "tbz_see", "SELECT", kPatientVisible, {});
            policy(name, "tbz_add", "INSERT", {}, kOwnerOrAdmin);
            policy(name, "tbz_change", "UPDATE", kPatientVisible, kPatientVisible);
            policy(name, "tbz_erase", "DELETE", kOwnerOrAdmin, {});
        } else if (name == "patient_shares") {
            policy(name, "tbz_rows", "ALL", QString(kOwnerOrAdmin) + " OR role = current_user", kOwnerOrAdmin);
        } else if (QString rule = BelongsRule(table); !rule.isEmpty()) {
            policy(name, "tbz_rows", "ALL", rule, rule);
        } else {
            continue;  // the clinic's own settings: every therapist's
        }
        statements << QString("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(name);
    }
    return statements;
}

QString Failed(const QString& what, const QSqlError& error) {
    return QString("%1: %2").arg(what, error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText().trimmed());
}

QString SetUp(QSqlDatabase& db, const QString& admin, QString* therapists) {
    PostgresEngine engine;
    engine.AfterOpen(db, PatientStore::kLockWaitMs);
    QSqlError error;
    // The migrations' lock: another program migrating waits, and so do two runs of this.
    if (!engine.BeginExclusive(db, &error)) return Failed(Say("blokada", "the lock"), error);
    QSqlQuery query(db);
    QString failure;
    if (!query.exec(kRolesFunction)) {
        failure = Failed(Say("role", "the roles"), query.lastError());
    } else {
        query.prepare("SELECT pg_temp.tbz_clinic_roles(:admin)");
        query.bindValue(":admin", admin);
        if (!query.exec() || !query.next()) failure = Failed(Say("role", "the roles"), query.lastError());
        else *therapists = query.value(0).toString();
    }
    // The change notices as this program makes them (a database migrated by an older one has older triggers).
    if (failure.isEmpty()) failure = engine.AfterMigrations(db);
    for (const QString& statement : PolicyStatements()) {
        if (!failure.isEmpty()) break;
        if (!query.exec(statement)) failure = Failed(Say("zasady dostępu", "the access rules"), query.lastError());
    }
    if (failure.isEmpty() && !engine.Commit(db, &error)) failure = Failed("COMMIT", error);
    if (!failure.isEmpty()) engine.Rollback(db);
    return failure;
}

}  // namespace

QString InitClinic(const QString& address, const QString& admin, QString* summary) {
    if (!IsServerLocation(address))
        return Say("--init-clinic potrzebuje adresu serwera (postgresql://...), nie pliku",
                   "--init-clinic needs a server's address (postgresql://...), not a file");
    if (admin.trimmed().isEmpty()) return Say("--init-clinic potrzebuje --admin ROLA", "--init-clinic needs --admin ROLE");
    const ServerAddress server = ParseServerAddress(address);
    if (!server.error.isEmpty()) return server.error;
    {
        // The schema, as any copy of the program would make it.
        PatientStore store;
        if (QString error = store.Open(address); !error.isEmpty()) return error;
    }
    const QString connection = "tbz-init-clinic";
    QString failure, therapists;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
        db.setConnectOptions(server.connectOptions);
        if (!db.open()) failure = Failed(server.display, db.lastError());
        else failure = SetUp(db, admin.trimmed(), &therapists);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty())
        return Say("Nie można przygotować bazy przychodni %1: %2", "Cannot set up the clinic's database %1: %2")
            .arg(server.display, failure);
    if (summary)
        *summary = Say("baza przychodni %1: schemat %2, zasady dostępu do wierszy; administrator: %3; dostęp terapeuty: "
                       "GRANT %4 TO rola_terapeuty;",
                       "the clinic's database %1: schema %2, row-level security; administrator: %3; a therapist's "
                       "access: GRANT %4 TO therapist_role;")
                       .arg(server.display)
                       .arg(schema::kCurrentVersion)
                       .arg(admin.trimmed(), therapists);
    return {};
}
