#include "store/PatientStore.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "HostText.h"
#include "store/ResultFieldReader.h"
#include "store/Schema.h"
#include "store/StoreErrors.h"

namespace {

QString NowText() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

QString SqlError(const QSqlQuery& query) { return DescribeSqlError(query.lastError()); }

// Runs one statement with its bound values; error text, empty on success.
QString Exec(QSqlQuery& query) {
    if (query.exec()) return {};
    return SqlError(query);
}

// A text as a column value: a null QString would bind as SQL NULL, and the
// text columns hold "" for no text.
QString TextValue(const QString& text) { return text.isNull() ? QString("") : text; }

// Binds the record's fields under their own names.
struct FieldBinder {
    QSqlQuery& query;
    void operator()(const char* name, double v) { query.bindValue(QString(":") + name, v); }
    void operator()(const char* name, float v) { query.bindValue(QString(":") + name, static_cast<double>(v)); }
    void operator()(const char* name, std::int32_t v) { query.bindValue(QString(":") + name, v); }
    void operator()(const char* name, std::uint8_t v) { query.bindValue(QString(":") + name, static_cast<int>(v)); }
    void operator()(const char* name, const QString& v) { query.bindValue(QString(":") + name, TextValue(v)); }
};

QString FieldList(const char* prefix) {
    QStringList names;
    ResultsCopy none;
    ForEachResultField([&](const char* name, auto&) { names << QString(prefix) + name; }, none);
    return names.join(", ");
}

Patient PatientOf(const QSqlQuery& query) {
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toBool(),
            query.value(3).toString()};
}

bool NoWritePermission(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace

QString DefaultDatabasePath() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString base = env.value("XDG_DATA_HOME");
    // The XDG rules ignore a relative folder.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/share";
    return base + "/tbz-host/tbz-host.sqlite";
}

PatientStore::PatientStore(int lockWaitMs) : lockWaitMs_(lockWaitMs) {
    static std::atomic<int> counter{0};
    connection_ = QString("tbz-host-%1").arg(counter++);
}

PatientStore::~PatientStore() { Close(); }

void PatientStore::Close() {
    if (!db_.isValid()) return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

QString PatientStore::Open(const QString& path) {
    Close();
    path_ = QFileInfo(path).absoluteFilePath();
    readOnlyReason_.clear();
    damage_.clear();
    if (!QSqlDatabase::isDriverAvailable("QSQLITE"))
        return Say("Brak sterownika SQLite dla Qt (pakiet libqt6sql6-sqlite).",
                   "Qt's SQLite driver is missing (package libqt6sql6-sqlite).");
    const QFileInfo file(path_);
    if (file.exists() && !file.isFile())
        return Say("%1 nie jest plikiem bazy danych.", "%1 is not a database file.").arg(path_);
    if (!file.exists() && !QDir().mkpath(file.absolutePath()))
        return Say("Nie można utworzyć folderu %1.", "Cannot create the folder %1.").arg(file.absolutePath());
    db_ = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db_.setDatabaseName(path_);
    if (file.exists() && NoWritePermission(path_)) {
        db_.setConnectOptions("QSQLITE_OPEN_READONLY");
        readOnlyReason_ = Say("plik jest tylko do odczytu", "the file is read-only");
    }
    // A database that cannot be used is closed again, so that nothing reads from it.
    const QString error = Connect();
    if (!error.isEmpty()) Close();
    return error;
}

QString PatientStore::Locked() const {
    return Say("Baza %1 jest zablokowana przez inny program (może zapisuje do niej inny tbz-host).",
               "The database %1 is locked by another program (another tbz-host may be writing to it).")
        .arg(path_);
}

QString PatientStore::Connect() {
    if (!db_.open())
        return Say("Nie można otworzyć bazy %1: %2", "Cannot open the database %1: %2")
            .arg(path_, db_.lastError().text());
    QSqlQuery pragma(db_);
    pragma.exec("PRAGMA foreign_keys = ON");
    pragma.exec(QString("PRAGMA busy_timeout = %1").arg(lockWaitMs_));
    // Reading the schema version also proves the file is a database.
    if (!pragma.exec("PRAGMA user_version") || !pragma.next()) {
        if (IsLockedError(pragma.lastError())) return Locked();
        return Say("%1 nie jest bazą danych SQLite: %2", "%1 is not an SQLite database: %2")
            .arg(path_, DescribeSqlError(pragma.lastError()));
    }
    const int version = pragma.value(0).toInt();
    // A statement left open would lock the tables the migrations change.
    pragma.finish();
    const IntegrityCheck check = CheckIntegrity();
    if (check.locked) return Locked();
    // A damaged database keeps what it holds: read what can be read, write
    // nothing (no migration either), and sessions go beside it.
    if (!check.faults.isEmpty()) {
        damage_ = DamagedText(check.faults);
        readOnlyReason_ = damage_;
        return {};
    }
    if (version > schema::kCurrentVersion) {
        readOnlyReason_ = Say("baza pochodzi z nowszej wersji programu (schemat %1)",
                              "the database comes from a newer version of the program (schema %1)")
                              .arg(version);
        return {};
    }
    if (readOnlyReason_.isEmpty()) return Migrate();
    if (version < schema::kCurrentVersion)
        return Say("Baza %1 jest tylko do odczytu i ma stary schemat %2.",
                   "The database %1 is read-only and has the old schema %2.")
            .arg(path_)
            .arg(version);
    return {};
}

PatientStore::IntegrityCheck PatientStore::CheckIntegrity() const {
    IntegrityCheck result;
    QSqlQuery check(db_);
    QStringList faults;
    // SQLite's quick check reads every page; a few of its findings say enough.
    if (check.exec("PRAGMA quick_check(3)"))
        while (check.next())
            for (const QString& line : check.value(0).toString().split('\n', Qt::SkipEmptyParts))
                if (!line.startsWith("*** in database")) faults << line;
    if (check.lastError().isValid()) {
        result.locked = IsLockedError(check.lastError());
        faults << check.lastError().databaseText();
    }
    if (faults != QStringList{"ok"}) result.faults = faults.join("; ");
    return result;
}

int PatientStore::SchemaVersion() const {
    QSqlQuery query(db_);
    return query.exec("PRAGMA user_version") && query.next() ? query.value(0).toInt() : -1;
}

QString PatientStore::Migrate() {
    for (const schema::Migration& migration : schema::Migrations()) {
        if (SchemaVersion() >= migration.version) continue;
        const QString error = InTransaction([&]() -> QString {
            QSqlQuery query(db_);
            for (const char* statement : migration.statements)
                if (!query.exec(QString::fromUtf8(statement))) return SqlError(query);
            if (!query.exec(QString("PRAGMA user_version = %1").arg(migration.version))) return SqlError(query);
            return {};
        });
        if (!error.isEmpty())
            return Say("Nie można przenieść bazy %1 do schematu %2: %3",
                       "Cannot migrate the database %1 to schema %2: %3")
                .arg(path_)
                .arg(migration.version)
                .arg(error);
    }
    return {};
}

template <class Work>
QString PatientStore::InTransaction(Work&& work) {
    if (!readOnlyReason_.isEmpty())
        return Say("Baza nie przyjmuje zapisu: %1.", "The database takes no writes: %1.").arg(readOnlyReason_);
    if (!db_.transaction()) return DescribeSqlError(db_.lastError());
    const QString error = work();
    if (!error.isEmpty()) {
        db_.rollback();
        return error;
    }
    if (!db_.commit()) {
        const QString commitError = DescribeSqlError(db_.lastError());
        db_.rollback();
        return commitError;
    }
    return {};
}

// ---- patients ------------------------------------------------------------------

std::vector<Patient> PatientStore::Patients(bool withArchived) const {
    std::vector<Patient> patients;
    QSqlQuery query(db_);
    query.exec(QString("SELECT id, name, archived, created FROM patients %1 ORDER BY name")
                   .arg(withArchived ? "" : "WHERE archived = 0"));
    while (query.next()) patients.push_back(PatientOf(query));
    return patients;
}

std::optional<Patient> PatientStore::FindPatient(const QString& name) const {
    QSqlQuery query(db_);
    query.prepare("SELECT id, name, archived, created FROM patients WHERE name = :name");
    query.bindValue(":name", name.trimmed());
    if (!query.exec() || !query.next()) return std::nullopt;
    return PatientOf(query);
}

std::optional<Patient> PatientStore::PatientById(std::int64_t id) const {
    QSqlQuery query(db_);
    query.prepare("SELECT id, name, archived, created FROM patients WHERE id = :id");
    query.bindValue(":id", static_cast<qlonglong>(id));
    if (!query.exec() || !query.next()) return std::nullopt;
    return PatientOf(query);
}

QString PatientStore::ValidName(const QString& name, std::int64_t exceptId) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return Say("Podaj imię i nazwisko pacjenta.", "A patient needs a name.");
    if (trimmed.size() > 100) return Say("Nazwa jest za długa (najwyżej 100 znaków).", "The name is too long (at most 100 characters).");
    if (const auto other = FindPatient(trimmed); other && other->id != exceptId)
        return Say("Pacjent o nazwie „%1” już istnieje.", "A patient named \"%1\" exists already.").arg(other->name);
    return {};
}

QString PatientStore::AddPatient(const QString& name, std::int64_t* id) {
    if (QString invalid = ValidName(name, -1); !invalid.isEmpty()) return invalid;
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("INSERT INTO patients (name, archived, created) VALUES (:name, 0, :created)");
        query.bindValue(":name", name.trimmed());
        query.bindValue(":created", NowText());
        if (QString error = Exec(query); !error.isEmpty()) return error;
        if (id) *id = query.lastInsertId().toLongLong();
        return {};
    });
}

QString PatientStore::RenamePatient(std::int64_t id, const QString& name) {
    if (QString invalid = ValidName(name, id); !invalid.isEmpty()) return invalid;
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("UPDATE patients SET name = :name WHERE id = :id");
        query.bindValue(":name", name.trimmed());
        query.bindValue(":id", static_cast<qlonglong>(id));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiego pacjenta.", "No such patient.");
    });
}

QString PatientStore::SetArchived(std::int64_t id, bool archived) {
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("UPDATE patients SET archived = :archived WHERE id = :id");
        query.bindValue(":archived", archived ? 1 : 0);
        query.bindValue(":id", static_cast<qlonglong>(id));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiego pacjenta.", "No such patient.");
    });
}

// ---- settings --------------------------------------------------------------------

ControlValues PatientStore::Settings(std::int64_t patientId, const QString& module) const {
    ControlValues values;
    QSqlQuery query(db_);
    query.prepare("SELECT name, value FROM patient_module_settings WHERE patient_id = :id AND module = :module");
    query.bindValue(":id", static_cast<qlonglong>(patientId));
    query.bindValue(":module", module);
    if (!query.exec()) return values;
    while (query.next()) values[query.value(0).toString()] = query.value(1).toString();
    return values;
}

QString PatientStore::SaveSettings(std::int64_t patientId, const QString& module, const ControlValues& values) {
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("DELETE FROM patient_module_settings WHERE patient_id = :id AND module = :module");
        query.bindValue(":id", static_cast<qlonglong>(patientId));
        query.bindValue(":module", module);
        if (QString error = Exec(query); !error.isEmpty()) return error;
        query.prepare("INSERT INTO patient_module_settings (patient_id, module, name, value)"
                      " VALUES (:id, :module, :name, :value)");
        for (const auto& [name, value] : values) {
            query.bindValue(":id", static_cast<qlonglong>(patientId));
            query.bindValue(":module", module);
            query.bindValue(":name", TextValue(name));
            query.bindValue(":value", TextValue(value));
            if (QString error = Exec(query); !error.isEmpty()) return error;
        }
        return {};
    });
}

// ---- sessions --------------------------------------------------------------------

int PatientStore::NextSessionNumber(std::int64_t patientId) const {
    QSqlQuery query(db_);
    query.prepare("SELECT COALESCE(MAX(number), 0) + 1 FROM sessions WHERE patient_id = :id");
    query.bindValue(":id", static_cast<qlonglong>(patientId));
    return query.exec() && query.next() ? query.value(0).toInt() : 1;
}

QString PatientStore::AddSession(const SessionRecord& record, const QString& module) {
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare(QString("INSERT INTO sessions (patient_id, module, number, started, ended, return_value,"
                              " failure, has_results, %1) VALUES (:patient, :module, :number, :started, :ended,"
                              " :returnValue, :failure, :hasResults, %2)")
                          .arg(FieldList(""), FieldList(":")));
        query.bindValue(":patient", static_cast<qlonglong>(record.patientId));
        query.bindValue(":module", module);
        query.bindValue(":number", record.number);
        query.bindValue(":started", TextValue(record.started));
        query.bindValue(":ended", TextValue(record.ended));
        query.bindValue(":returnValue", record.returnValue);
        query.bindValue(":failure", TextValue(record.failure));
        query.bindValue(":hasResults", record.results ? 1 : 0);
        ResultsCopy none;
        ForEachResultField(FieldBinder{query}, record.results ? *record.results : none);
        return Exec(query);
    });
}

std::vector<SessionRecord> PatientStore::Sessions(std::int64_t patientId) const {
    std::vector<SessionRecord> sessions;
    QSqlQuery query(db_);
    query.prepare(QString("SELECT s.patient_id, p.name, s.number, s.started, s.ended, s.return_value, s.failure,"
                          " s.has_results, %1 FROM sessions s JOIN patients p ON p.id = s.patient_id"
                          " WHERE s.patient_id = :id ORDER BY s.number, s.id")
                      .arg(FieldList("s.")));
    query.bindValue(":id", static_cast<qlonglong>(patientId));
    if (!query.exec()) return sessions;
    while (query.next()) {
        SessionRecord record;
        record.patientId = query.value(0).toLongLong();
        record.patientName = query.value(1).toString();
        record.number = query.value(2).toInt();
        record.started = query.value(3).toString();
        record.ended = query.value(4).toString();
        record.returnValue = query.value(5).toInt();
        record.failure = query.value(6).toString();
        if (query.value(7).toBool()) {
            ResultsCopy results;
            ForEachResultField(ResultFieldReader<QSqlQuery>{query}, results);
            record.results = results;
        }
        sessions.push_back(std::move(record));
    }
    return sessions;
}
