/*
 * Keeps patients, their module settings, their sessions and each session's attempts in one SQL
 * database, a SQLite file or a PostgreSQL server, through the StoreEngine that fits the location.
 * Open comes first: it connects, checks, migrates a schema that is behind and settles whether the
 * store is read-only. Reads run straight on the connection and answer a failed query with an empty
 * result, while changes to records pass through InTransaction, which decides on another try by the
 * fault Describe leaves in fault_. A session goes from BeginSession through AddAnswer to
 * StoreSession; MarkInterrupted finds the ones whose copy is gone.
 */
#include "store/PatientStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <atomic>

#include "HostText.h"
#include "store/PatientNames.h"
#include "store/ResultFieldReader.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "store/SqliteEngine.h"
#include "store/StoreErrors.h"

namespace {

constexpr int kMaxNameLength = 100;

// Local time to the second, without an offset, as in "2024-05-01T12:30:00".
QString NowText() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// How often a write is tried when the engine says another writer, or a
// connection lost a moment ago, may explain its failure.
constexpr int kWriteAttempts = 3;
// How often reading tries to make a server's lost connection anew.
constexpr qint64 kReconnectIntervalMs = 5000;

// On 64-bit Linux std::int64_t is a long, for which QVariant has no constructor of its own, so ids
// are turned into qlonglong before they are bound.
QVariant Id(std::int64_t id) { return QVariant::fromValue<qlonglong>(id); }

// A text as a column value: a null QString would bind as SQL NULL, and the
// text columns hold "" for no text.
QString TextValue(const QString& text) { return text.isNull() ? QString("") : text; }

// Binds the record's fields under their own names.
struct FieldBinder {
    // The caller's query, borrowed: the binder must not outlive it, and the statement must be
    // prepared before the first field is bound.
    QSqlQuery& query;
    void operator()(const char* name, double v) { query.bindValue(QString(":") + name, v); }
    void operator()(const char* name, float v) { query.bindValue(QString(":") + name, static_cast<double>(v)); }
    void operator()(const char* name, std::int32_t v) { query.bindValue(QString(":") + name, v); }
    // Widened to int, so that the byte is bound as a number and not as a character.
    void operator()(const char* name, std::uint8_t v) { query.bindValue(QString(":") + name, static_cast<int>(v)); }
    void operator()(const char* name, const QString& v) { query.bindValue(QString(":") + name, TextValue(v)); }
};

// The record's field names, each as `pattern` makes it (%1: the name).
QString FieldList(const char* pattern) {
    // Walks the fields of an empty ResultsCopy for their names alone. For fields a and b the
    // pattern "%1 = :%1" gives "a = :a, b = :b". StoreSession makes its column list and its
    // placeholder list with two calls, and they stay in step because both walk the fields in the
    // same order.
    QStringList names;
    ResultsCopy none;
    ForEachResultField([&](const char* name, auto&) { names << QString(pattern).arg(name); }, none);
    return names.join(", ");
}

// The columns PatientOf reads, in its order.
constexpr const char* kPatientColumns = "id, name, archived, created, birth_year, diagnosis, therapist, owner";

// Reads by position, so a column added to kPatientColumns anywhere but at the end shifts the
// numbers here. The caller has to have stepped the query onto a row.
Patient PatientOf(const QSqlQuery& query) {
    Patient p;
    p.id = query.value(0).toLongLong();
    p.name = query.value(1).toString();
    p.archived = query.value(2).toBool();
    p.created = query.value(3).toString();
    p.birthYear = query.value(4).toInt();
    p.diagnosis = query.value(5).toString();
    p.therapist = query.value(6).toString();
    p.owner = query.value(7).toString();
    return p;
}

// The columns SessionOf reads, in its order.
QString SessionColumns() {
    // SessionOf reads the first fourteen by position, 0 to 13, and the result fields follow from
    // 14. The statement that uses this list has to name sessions s and patients p.
    return "s.id, s.uid, s.state, s.settings, s.patient_id, p.name, s.number, s.started, s.ended, s.return_value,"
           " s.failure, s.has_results, s.origin, s.note, " +
           FieldList("s.%1");
}

SessionRecord SessionOf(const QSqlQuery& query) {
    SessionRecord record;
    record.id = query.value(0).toLongLong();
    record.uid = query.value(1).toString();
    // A state word this program does not know reads as Done, so the session is shown as a finished
    // one and is not taken for one still running.
    record.state = StateFromCode(query.value(2).toString()).value_or(SessionState::Done);
    record.settings = query.value(3).toString();
    record.patientId = query.value(4).toLongLong();
    record.patientName = query.value(5).toString();
    record.number = query.value(6).toInt();
    record.started = query.value(7).toString();
    record.ended = query.value(8).toString();
    record.returnValue = query.value(9).toInt();
    record.failure = query.value(10).toString();
    record.origin = OriginFromCode(query.value(12).toString());
    record.note = query.value(13).toString();
    // The result columns hold values even for a session without results, because StoreSession
    // fills them with defaults. Only has_results tells such a row from one whose results really
    // are zeros, so record.results stays empty when it is 0.
    if (query.value(11).toBool()) {
        ResultsCopy results;
        ForEachResultField(ResultFieldReader<QSqlQuery>{query}, results);
        record.results = results;
    }
    return record;
}

// Every migration the database lacks, in one exclusive transaction: the
// version is read again under the lock, so a copy that waited for another's
// migration finds nothing left to do.  `refused`: the engine said the role
// may not (a server's therapist, where the clinic's administrator migrates).
QString Migrate(StoreEngine& engine, QSqlDatabase& db, bool* refused = nullptr) {
    // The steps below run in a fixed order, and the first failure text makes the later ones pass
    // by until Rollback. A migration is therefore either there as a whole, together with its
    // version number, or not at all.
    QSqlError error;
    auto describe = [&](const QSqlError& e) {
        if (refused && engine.FaultOf(e) == StoreFault::Refused) *refused = true;
        return DescribeSqlError(engine.FaultOf(e), e);
    };
    if (!engine.BeginExclusive(db, &error)) return describe(error);
    int version = engine.SchemaVersion(db, &error);
    QString failure = version < 0 ? describe(error) : QString();
    // Settled before the loop, which raises version as it goes; afterwards the comparison could no
    // longer tell whether anything had been migrated, and AfterMigrations would be left out.
    const bool behind = version >= 0 && version < schema::kCurrentVersion;
    if (failure.isEmpty() && behind) failure = engine.BeforeMigrations(db);
    for (const schema::Migration& migration : schema::Migrations()) {
        if (!failure.isEmpty()) break;
        // A database at version 3 passes over migrations 1 to 3 and runs those from 4 on, in the
        // order Migrations() lists them.
        if (version >= migration.version) continue;
        for (const schema::MigrationStep& step : migration.steps) {
            QSqlQuery query(db);
            if (step.sql && !query.exec(engine.Dialect(step.sql))) failure = describe(query.lastError());
            if (step.code) failure = step.code(db);
            if (!failure.isEmpty()) {
                // The failing migration's number is put before the message, since one run may go
                // through several of them.
                failure = Say("schemat %1: %2", "schema %1: %2").arg(migration.version).arg(failure);
                break;
            }
        }
        // Reached after a failed step too, but the failure set by then keeps this number from
        // being written.
        version = migration.version;
    }
    if (failure.isEmpty() && behind) failure = engine.AfterMigrations(db);
    // Done also when nothing was behind, for instance after another copy migrated first: the
    // number just read is then written back unchanged.
    if (failure.isEmpty() && !engine.SetSchemaVersion(db, version, &error)) failure = describe(error);
    if (failure.isEmpty() && !engine.Commit(db, &error)) failure = describe(error);
    if (!failure.isEmpty()) engine.Rollback(db);
    return failure;
}

// Fills a database file made anew with the whole schema.
QString MigrateNewFile(const QString& path, const QString& connection) {
    QString error;
    SqliteEngine engine;
    {
        // A connection of its own, in a block of its own: the handle has to be gone before
        // removeDatabase below, or Qt warns that the connection is still in use and its queries
        // stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(engine.Driver(), connection);
        sqlite_engine::Configure(db, path, false);
        if (!db.open()) error = db.lastError().text();
        else error = Migrate(engine, db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

QString DefaultDataFolder() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString base = env.value("XDG_DATA_HOME");
    // The XDG rules ignore a relative folder.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/share";
    // The cleaned form has no doubled or trailing slashes, which lets OpenFile compare a
    // database's folder with this one as plain text.
    return QDir::cleanPath(base + "/tbz-host");
}

QString DefaultDatabasePath() { return DefaultDataFolder() + "/tbz-host.sqlite"; }

QString PatientNameProblem(const QString& name) {
    // Outer spaces are not counted, but inner ones are, as they were typed: the length is measured
    // before KeptName makes them single. A line break at either end is trimmed away, while one
    // inside the name is refused below as a control character.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return Say("Podaj imię i nazwisko pacjenta.", "A patient needs a name.");
    if (trimmed.size() > kMaxNameLength)
        return Say("Imię i nazwisko jest za długie (najwyżej %1 znaków).", "The name is too long (at most %1 characters).")
            .arg(kMaxNameLength);
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return Say("Imię i nazwisko zawiera znak sterujący (U+%1).", "The name holds a control character (U+%1).")
                .arg(c.unicode(), 4, 16, QChar('0'));
    return {};
}

namespace {

// A character a kept text may not hold: controls other than line breaks and tabs where `lines` allows them.
std::optional<QChar> RefusedCharacter(const QString& text, bool lines) {
    for (const QChar c : text) {
        if (lines && (c == '\n' || c == '\t')) continue;
        // The Unicode line and paragraph separators are not in the control category, so they are
        // named on their own. A carriage return is refused even where lines are allowed, because
        // only the line feed and the tab are let through above.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return c;
    }
    return std::nullopt;
}

QString TextProblem(const QString& what, const QString& text, int maxLength, bool lines) {
    // Measured on the text as given; the callers that trim do so only when they bind it, so outer
    // spaces count towards the limit.
    if (text.size() > maxLength)
        return Say("%1: za długi tekst (najwyżej %2 znaków).", "%1: the text is too long (at most %2 characters).")
            .arg(what)
            .arg(maxLength);
    if (const std::optional<QChar> c = RefusedCharacter(text, lines))
        return Say("%1: tekst zawiera znak sterujący (U+%2).", "%1: the text holds a control character (U+%2).")
            .arg(what)
            .arg(c->unicode(), 4, 16, QChar('0'));
    return {};
}

}  // namespace

QString PatientDetailsProblem(const Patient& patient) {
    // A birth year of 0 stands for none given and skips the range. The upper end is the current
    // year by the local clock, so a patient born this year is accepted.
    const int thisYear = QDate::currentDate().year();
    if (patient.birthYear != 0 && (patient.birthYear < kEarliestBirthYear || patient.birthYear > thisYear))
        return Say("Rok urodzenia: od %1 do %2 (albo puste).", "Birth year: %1 to %2 (or none).")
            .arg(kEarliestBirthYear)
            .arg(thisYear);
    if (QString problem = TextProblem(Say("Rozpoznanie i uwagi", "Diagnosis and notes"), patient.diagnosis,
                                      kMaxNoteLength, true);
        !problem.isEmpty())
        return problem;
    return TextProblem(Say("Terapeuta", "Therapist"), patient.therapist, kMaxNameLength, false);
}

PatientStore::PatientStore(int lockWaitMs) : lockWaitMs_(lockWaitMs) {
    // Qt keeps connections in one list for the whole process and replaces an earlier one when its
    // name is used again. The counter gives each store its own name, tbz-host-0, tbz-host-1 and so
    // on, and is atomic so that stores made in different threads differ too.
    static std::atomic<int> counter{0};
    connection_ = QString("tbz-host-%1").arg(counter++);
}

PatientStore::~PatientStore() { Close(); }

void PatientStore::Close() {
    // Comes before the connection is closed, because the engine is handed that connection to do
    // it.
    if (engine_) engine_->CloseCopies(db_);
    opened_ = false;
    // Nothing to close when no connection was ever added or Close has run already, so the
    // destructor and Open can call this in any state.
    if (!db_.isValid()) return;
    db_.close();
    // Drops the store's own handle first: removeDatabase expects that nothing refers to the
    // connection any more.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

QString PatientStore::Open(const QString& location) {
    // Whatever was open is let go before engine_ is replaced, since the old engine has to close
    // what it opened.
    Close();
    engine_ = EngineFor(location);
    readOnlyReason_.clear();
    damage_.clear();
    lockWarning_.clear();
    connections_ = 0;
    // Asked before anything is touched on disk, so that a missing driver is named by its package
    // instead of showing up as a failure to open, and no folder or file is made for nothing.
    if (!QSqlDatabase::isDriverAvailable(engine_->Driver()))
        return OnServer() ? Say("Brak sterownika PostgreSQL dla Qt (pakiet libqt6sql6-psql).",
                                "Qt's PostgreSQL driver is missing (package libqt6sql6-psql).")
                          : Say("Brak sterownika SQLite dla Qt (pakiet libqt6sql6-sqlite).",
                                "Qt's SQLite driver is missing (package libqt6sql6-sqlite).");
    QString error;
    if (OnServer()) {
        error = OpenServer(location);
    } else {
        // Made absolute once, so that the path still means the same file, in messages as in the
        // engine's calls, if the working directory changes later.
        path_ = QFileInfo(location).absoluteFilePath();
        error = OpenFile();
    }
    // A database that cannot be used is closed again, so that nothing reads from it.
    if (!error.isEmpty()) {
        Close();
        return error;
    }
    // Set only after every check has passed. WriteRefused and KeepConnected go by it, and it stays
    // true while a server's connection is lost, which is what lets a later write connect anew.
    opened_ = true;
    ++connections_;
    lastConnectTry_ = NowMs();
    // After connecting, because a file that was missing exists only by now. Reconnect repeats this
    // call and the next one for a new connection.
    engine_->OpenCopies(db_, path_);
    engine_->Watch(db_, changeListener_);
    return {};
}

QString PatientStore::OpenFile() {
    using sqlite_engine::FileState;
    // Looked at before SQLite opens it, because opening would already change things: SQLite takes
    // an empty file for a new database and makes a missing one, and both cases are handled on
    // their own here.
    const FileState file = sqlite_engine::InspectFile(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    switch (file.kind) {
    case FileState::Folder: return FolderNotFileText(path_);
    case FileState::Empty: return EmptyFileText(path_);
    case FileState::NotSqlite: return NotADatabaseText(path_);
    case FileState::Missing: {
        if (!sqlite_engine::MakeFolder(folder))
            return Say("Nie można utworzyć folderu %1.", "Cannot create the folder %1.").arg(folder);
        // The callback fills the file it is given over a second connection, named after this
        // store's with "-new" added. The store's own connection is made only afterwards, in
        // Connect below, and so opens a file that already has its schema.
        const QString error = sqlite_engine::CreateDatabase(
            path_, [this](const QString& temporary) { return MigrateNewFile(temporary, connection_ + "-new"); });
        if (!error.isEmpty())
            return Say("Nie można utworzyć bazy %1: %2", "Cannot create the database %1: %2").arg(path_, error);
        break;
    }
    case FileState::CutOff:
        // Set before Connect, which then opens the file read-only, leaves migrations and table
        // checks out and keeps this text, more exact than what the engine's check would say.
        damage_ = CutOffText(path_, file.size, file.expectedSize);
        readOnlyReason_ = damage_;
        break;
    case FileState::Present: break;
    }
    // Health data: the owner's only.
    sqlite_engine::TightenPermissions(path_);
    // Only the program's own default folder is tightened; a folder picked by the user keeps the
    // permissions it has, as other files may live there.
    if (folder == DefaultDataFolder()) sqlite_engine::TightenPermissions(folder);
    // A reason found above stands: damage says more than a refused write.
    if (readOnlyReason_.isEmpty()) readOnlyReason_ = sqlite_engine::WriteRefusal(path_);
    return Connect(!readOnlyReason_.isEmpty());
}

QString PatientStore::OpenServer(const QString& address) {
    const ServerAddress server = ParseServerAddress(address);
    if (!server.error.isEmpty()) return server.error;
    // From here on messages name the server by its display text. The connect options are kept
    // apart, because Reconnect comes through Connect again without the address.
    path_ = server.display;
    connectOptions_ = server.connectOptions;
    return Connect(false);
}

QString PatientStore::Locked() const { return LockedText(path_); }

QString PatientStore::Describe(const QSqlError& error) const {
    // Remembers the kind of fault besides wording it. InTransaction decides by it whether to try
    // again, and AddPatient and UpdatePatient whether a name was taken, so an SQL error worded
    // without this method would not be tried again.
    fault_ = engine_->FaultOf(error);
    return DescribeSqlError(fault_, error);
}

QString PatientStore::Exec(QSqlQuery& query) const {
    if (query.exec()) return {};
    return Describe(query.lastError());
}

QString PatientStore::ExecReturningId(QSqlQuery& query, std::int64_t* id) const {
    // The statement has to end in RETURNING with the id as its first column; both engines then
    // give the new row's id the same way, in a result row that is read like any other. A null id
    // pointer means the caller has no use for it.
    if (QString error = Exec(query); !error.isEmpty()) return error;
    if (!query.next()) return Describe(query.lastError());
    if (id) *id = query.value(0).toLongLong();
    // Done with before the commit: SQLite commits no transaction with a statement still open.
    query.finish();
    return {};
}

QString PatientStore::Connect(bool readOnly) {
    // Added once per Open and used again by Reconnect, which closes the connection but leaves it
    // registered under its name.
    if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(engine_->Driver(), connection_);
    if (OnServer()) db_.setConnectOptions(connectOptions_);
    else sqlite_engine::Configure(db_, path_, readOnly);
    if (!db_.open()) {
        if (!OnServer())
            return Say("Nie można otworzyć bazy %1: %2", "Cannot open the database %1: %2").arg(path_, db_.lastError().text());
        // The server's own words, without what Qt adds around them; they are also searched for
        // "password" below, to add where the program looks for one.
        const QString why = db_.lastError().databaseText().trimmed();
        QString text = Say("Nie można połączyć się z bazą %1: %2", "Cannot connect to the database %1: %2").arg(path_, why);
        if (why.contains("password", Qt::CaseInsensitive))
            text += Say(" (hasło roli program bierze z pliku ~/.pgpass albo wskazanego przez PGPASSFILE)",
                        " (the program takes the role's password from ~/.pgpass, or the file PGPASSFILE names)");
        return text;
    }
    // A lock held for longer than a write takes is named soon.
    engine_->AfterOpen(db_, std::min(kOpenLockWaitMs, lockWaitMs_));
    QSqlError error;
    // Reading the schema version also proves the file is a database.
    const int version = engine_->SchemaVersion(db_, &error);
    // A negative version means that the read itself failed. The kind of fault picks the message,
    // and for damage the text about a cut-off file, when OpenFile has set one, goes before the
    // engine's general one.
    if (version < 0) {
        switch (engine_->FaultOf(error)) {
        case StoreFault::Locked: return Locked();
        case StoreFault::NotADatabase: return NotADatabaseText(path_);
        case StoreFault::Damaged:
            return damage_.isEmpty() ? Say("Bazy %1 nie można odczytać: %2.", "The database %1 cannot be read: %2.")
                                           .arg(path_, DamagedText(error.databaseText()))
                                     : Say("Bazy nie można odczytać: %1.", "The database cannot be read: %1.").arg(damage_);
        default: return Say("Nie można odczytać bazy %1: %2", "Cannot read the database %1: %2").arg(path_, error.text());
        }
    }
    // A check that could not run because of a lock says nothing about the file, so it ends the
    // opening instead of being taken for damage.
    bool locked = false;
    const QString faults = engine_->QuickCheck(db_, &locked);
    if (locked) return Locked();
    // A damaged database keeps what it holds: read what can be read, write
    // nothing (no migration either), and sessions go beside it.
    if (!faults.isEmpty() && damage_.isEmpty()) damage_ = DamagedText(faults);
    // Replaces any other reason, so that a damaged file on a read-only mount is reported as
    // damaged.
    if (!damage_.isEmpty()) readOnlyReason_ = damage_;
    if (damage_.isEmpty()) {
        // A newer schema is read as far as this program knows it, but not written, and its tables
        // are not checked against this program's list.
        if (version > schema::kCurrentVersion) {
            readOnlyReason_ = Say("baza pochodzi z nowszej wersji programu (schemat %1)",
                                  "the database comes from a newer version of the program (schema %1)")
                                  .arg(version);
        } else {
            // Version 0 with no tables is a new database and is migrated below. Version 0 with
            // tables was filled by something else, and migrating it would mix this program's
            // tables into another's.
            if (version == 0 && engine_->TableCount(db_) > 0)
                return ForeignDatabaseText(path_, Say("ma tabele innego programu", "it holds another program's tables"));
            // Has to come before the migration: an old schema would need writing, and reading it
            // as it stands would fail on the columns added since.
            if (version < schema::kCurrentVersion && !readOnlyReason_.isEmpty())
                return Say("Baza %1 jest tylko do odczytu (%2) i ma stary schemat %3.",
                           "The database %1 is read-only (%2) and has the old schema %3.")
                    .arg(path_, readOnlyReason_)
                    .arg(version);
            if (version < schema::kCurrentVersion) {
                bool refused = false;
                if (const QString migrated = Migrate(*engine_, db_, &refused); !migrated.isEmpty()) {
                    QString text = Say("Nie można przenieść bazy %1 do schematu %2: %3",
                                       "Cannot migrate the database %1 to schema %2: %3")
                                       .arg(path_)
                                       .arg(schema::kCurrentVersion)
                                       .arg(migrated);
                    if (refused)
                        text += Say(". Schemat bazy przychodni zmienia jej administrator: tbz-host --init-clinic ADRES "
                                    "--admin ROLA.",
                                    ". The clinic's administrator changes its schema: tbz-host --init-clinic ADDRESS "
                                    "--admin ROLE.");
                    return text;
                }
            }
            // Also after a migration, so that the statements of this class can count on the tables
            // and columns they name. A matching version number alone does not prove that they are
            // there.
            if (const QString missing = CheckTables(); !missing.isEmpty()) return missing;
        }
    }
    // Only leaves a warning behind: the database opens even while another program holds its write
    // lock.
    if (readOnlyReason_.isEmpty()) ProbeWriteLock();
    // The short wait was for opening alone; from here on writes wait as long as the store was told
    // to.
    engine_->SetLockWait(db_, lockWaitMs_);
    return {};
}

// Makes the connection anew under the same name, through the same checks as Open. A failure leaves
// it closed, and that is the state in which the next write or KeepConnected tries again.
bool PatientStore::Reconnect(QString* error) {
    lastConnectTry_ = NowMs();
    db_.close();
    const QString failure = Connect(false);
    if (!failure.isEmpty()) {
        db_.close();
        if (error) *error = failure;
        return false;
    }
    // Counts the connections made since Open, the first one included, so the number grows when one
    // was lost in between.
    ++connections_;
    // The engine's marks and its watch were tied to the connection that is gone, so both are set
    // up again on the new one.
    engine_->OpenCopies(db_, path_);
    engine_->Watch(db_, changeListener_);
    return true;
}

bool PatientStore::KeepConnected() {
    // True comes back only when a connection was made just now. The interval runs from the last
    // try, failed or not: after a try at 20 000 ms, calls before 25 000 ms return at once, so a
    // server that is down does not hold up the caller again and again.
    if (!opened_ || !OnServer() || db_.isOpen() || NowMs() - lastConnectTry_ < kReconnectIntervalMs) return false;
    return Reconnect(nullptr);
}

void PatientStore::SetChangeListener(std::function<void()> listener) {
    // Kept in the store as well, so it may be set before Open; Open and Reconnect hand it to the
    // engine.
    changeListener_ = std::move(listener);
    if (engine_ && db_.isOpen()) engine_->Watch(db_, changeListener_);
}

QString PatientStore::CheckTables() const {
    // WHERE 1 = 0 reads no rows, yet the engine still has to resolve every name. The first query
    // fails for a missing table, the second for a missing column, which gives each its own
    // message; columns beyond the listed ones are accepted.
    for (const schema::Table& table : schema::Tables()) {
        QSqlQuery query(db_);
        if (!query.exec(QString("SELECT * FROM %1 WHERE 1 = 0").arg(table.name)))
            return ForeignDatabaseText(path_, Say("brak tabeli %1", "it has no table %1").arg(table.name));
        QStringList columns;
        for (const char* column : table.columns) columns << column;
        if (!query.exec(QString("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns.join(", "), table.name)))
            return ForeignDatabaseText(path_, Say("tabela %1: %2", "table %1: %2").arg(table.name, query.lastError().databaseText()));
    }
    return {};
}

void PatientStore::ProbeWriteLock() {
    if (engine_->WriteLockHeldElsewhere(db_)) lockWarning_ = LockedForWritesText(path_);
}

int PatientStore::SchemaVersion() const { return engine_ ? engine_->SchemaVersion(db_, nullptr) : -1; }

qint64 PatientStore::ChangeStamp() const { return engine_ ? engine_->ChangeStamp(db_) : -1; }

QString PatientStore::WriteRefused() const {
    if (!opened_) return Say("baza danych nie jest otwarta", "the database is not open");
    if (!readOnlyReason_.isEmpty())
        return Say("Baza nie przyjmuje zapisu: %1.", "The database takes no writes: %1.").arg(readOnlyReason_);
    return {};
}

QString PatientStore::InTransaction(const std::function<QString()>& work) {
    // Checked before any transaction begins, so that a read-only or closed store gives its reason
    // and not an SQL error.
    if (QString refused = WriteRefused(); !refused.isEmpty()) return refused;
    QString failure;
    // Up to three runs, each from BeginWrite on. Rollback undoes what a failed run did in the
    // database, but not what work left in the caller's variables, which the next run finds as they
    // are.
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // A server's connection lost since the last write is made anew first.
        if (!db_.isOpen() && !Reconnect(&failure)) return failure;
        // Cleared for each run: a text that work returns on its own account, such as "No such
        // patient.", then leaves no fault behind and is not tried again.
        fault_ = StoreFault::None;
        QSqlError error;
        if (!engine_->BeginWrite(db_, &error)) {
            failure = Describe(error);
        } else {
            // A non-empty text means failure and rolls everything back, whether it came from the
            // engine or is a refusal by work itself. An empty one commits, even when work wrote
            // nothing.
            failure = work();
            if (failure.isEmpty() && !engine_->Commit(db_, &error)) failure = Describe(error);
            if (!failure.isEmpty()) engine_->Rollback(db_);
        }
        if (failure.isEmpty()) {
            // After the commit only, so a write that was rolled back is not announced.
            engine_->AfterWrite(db_);
            return {};
        }
        // Tried again: a connection lost (made anew at once, for a server
        // that restarted), or a write another copy made at the same moment.
        const bool again = fault_ == StoreFault::Unreachable ||
                           (engine_->RetriesConflicts() && (fault_ == StoreFault::Duplicate || fault_ == StoreFault::Conflict));
        // For a duplicate the next run can end differently: FindOrAddPatient, for example, looks
        // the name up again and finds the row the other copy has just added. A file that cannot be
        // reached is not tried again, as there is no server to come back.
        if (!again || (fault_ == StoreFault::Unreachable && !OnServer())) return failure;
    }
    // Three runs failed; the text is that of the last one.
    return failure;
}

// ---- patients ------------------------------------------------------------------

std::vector<Patient> PatientStore::Patients(bool withArchived) const {
    std::vector<Patient> patients;
    QSqlQuery query(db_);
    query.prepare(QString("SELECT %1 FROM patients %2").arg(kPatientColumns, withArchived ? "" : "WHERE archived = 0"));
    // A failed query gives an empty list, the same as a database without patients.
    if (!query.exec()) return patients;
    while (query.next()) patients.push_back(PatientOf(query));
    // Sorted here and not by ORDER BY, because the order goes by the last word of the name and by
    // Polish rules, which would otherwise depend on the engine and its collation.
    SortBySurname(patients);
    return patients;
}

std::optional<Patient> PatientStore::FindPatient(const QString& name) const {
    QSqlQuery query(db_);
    query.prepare(QString("SELECT %1 FROM patients WHERE name_key = :key").arg(kPatientColumns));
    // Looked up by key, so case and spacing do not matter, and archived patients are found too. On
    // a clinic's server the row rules hide other therapists' patients, so nothing found does not
    // prove that the name is free.
    query.bindValue(":key", NameKey(name));
    if (!query.exec() || !query.next()) return std::nullopt;
    return PatientOf(query);
}

std::optional<Patient> PatientStore::PatientById(std::int64_t id) const {
    QSqlQuery query(db_);
    query.prepare(QString("SELECT %1 FROM patients WHERE id = :id").arg(kPatientColumns));
    query.bindValue(":id", Id(id));
    if (!query.exec() || !query.next()) return std::nullopt;
    return PatientOf(query);
}

QString PatientStore::ValidName(const QString& name, std::int64_t exceptId) const {
    // The cheap checks come first, and the lookup is only an early answer: another copy may take
    // the name before the write, which is why AddPatient and UpdatePatient look again after a
    // failure.
    if (QString problem = PatientNameProblem(name); !problem.isEmpty()) return problem;
    if (QString refused = WriteRefused(); !refused.isEmpty()) return refused;
    // A patient may keep their own name: changing "anna nowak" to "Anna Nowak" finds the same row
    // by its key, and its id equals exceptId. AddPatient passes -1, so whoever is found counts as
    // another.
    if (const auto other = FindPatient(name); other && other->id != exceptId)
        return Say("Pacjent o imieniu i nazwisku „%1” już istnieje.", "A patient named \"%1\" exists already.").arg(other->name);
    return {};
}

QString PatientStore::AddPatient(const QString& name, std::int64_t* id) {
    Patient patient;
    patient.name = name;
    return AddPatient(patient, id);
}

QString PatientStore::AddPatient(const Patient& patient, std::int64_t* id) {
    if (QString invalid = ValidName(patient.name, -1); !invalid.isEmpty()) return invalid;
    if (QString problem = PatientDetailsProblem(patient); !problem.isEmpty()) return problem;
    const QString error = InTransaction([&]() -> QString { return InsertPatient(patient, id); });
    // Another copy added the name since it was checked: said as it would have been.
    if (!error.isEmpty() && FindPatient(patient.name)) return ValidName(patient.name, -1);
    // The name's key clashed, yet FindPatient saw no such row: it belongs to a patient whom the
    // server hides from this role. The plain "exists already" text would send the therapist
    // looking for a patient they cannot see.
    if (!error.isEmpty() && fault_ == StoreFault::Duplicate) return NameTakenUnseen(patient.name);
    return error;
}

QString PatientStore::FindOrAddPatient(const QString& name, std::int64_t* id) {
    // Checked here because neither the lookup nor InsertPatient checks the name.
    if (QString problem = PatientNameProblem(name); !problem.isEmpty()) return problem;
    // Looked up again inside the write lock: another copy may have added it a moment ago.
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("SELECT id FROM patients WHERE name_key = :key");
        query.bindValue(":key", NameKey(name));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        // The patient is used as the row stands: an archived one stays archived, and the name
        // keeps its stored spelling even if the caller wrote it differently.
        if (query.next()) {
            if (id) *id = query.value(0).toLongLong();
            return {};
        }
        Patient patient;
        patient.name = name;
        return InsertPatient(patient, id);
    });
}

QString PatientStore::InsertPatient(const Patient& patient, std::int64_t* id) {
    // Runs inside the caller's transaction and relies on the caller having checked the name. The
    // owner is not among the columns, so the database fills it in.
    QSqlQuery query(db_);
    query.prepare("INSERT INTO patients (name, name_key, archived, created, birth_year, diagnosis, therapist)"
                  " VALUES (:name, :key, 0, :created, :birthYear, :diagnosis, :therapist) RETURNING id");
    query.bindValue(":name", KeptName(patient.name));
    // Has to be written together with the name and made from the same text: lookups go by the key
    // alone, so a stale one would hide the patient from FindPatient.
    query.bindValue(":key", NameKey(patient.name));
    query.bindValue(":created", NowText());
    query.bindValue(":birthYear", patient.birthYear);
    query.bindValue(":diagnosis", TextValue(patient.diagnosis.trimmed()));
    query.bindValue(":therapist", TextValue(KeptName(patient.therapist)));
    return ExecReturningId(query, id);
}

QString PatientStore::RenamePatient(std::int64_t id, const QString& name) {
    // Read in full first, because UpdatePatient writes the birth year, diagnosis and therapist
    // along with the name; a Patient holding just the new name would wipe them.
    std::optional<Patient> patient = PatientById(id);
    if (!patient) return Say("Nie ma takiego pacjenta.", "No such patient.");
    patient->name = name;
    return UpdatePatient(*patient);
}

QString PatientStore::UpdatePatient(const Patient& patient) {
    // The patient's own id is passed as the exception. The update below leaves archived, created
    // and owner alone, so changes to those fields of the argument are not stored.
    if (QString invalid = ValidName(patient.name, patient.id); !invalid.isEmpty()) return invalid;
    if (QString problem = PatientDetailsProblem(patient); !problem.isEmpty()) return problem;
    const QString error = InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("UPDATE patients SET name = :name, name_key = :key, birth_year = :birthYear,"
                      " diagnosis = :diagnosis, therapist = :therapist WHERE id = :id");
        query.bindValue(":name", KeptName(patient.name));
        query.bindValue(":key", NameKey(patient.name));
        query.bindValue(":birthYear", patient.birthYear);
        query.bindValue(":diagnosis", TextValue(patient.diagnosis.trimmed()));
        query.bindValue(":therapist", TextValue(KeptName(patient.therapist)));
        query.bindValue(":id", Id(patient.id));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        // An UPDATE that matches no row is no SQL error. The count tells of a patient deleted
        // since the window read them, or one the server does not let this role change.
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiego pacjenta.", "No such patient.");
    });
    // Another copy took the name since it was checked: said as it would have been.
    if (!error.isEmpty())
        if (const auto other = FindPatient(patient.name); other && other->id != patient.id)
            return ValidName(patient.name, patient.id);
    // As in AddPatient: the clash is with a patient this role cannot see.
    if (!error.isEmpty() && fault_ == StoreFault::Duplicate) return NameTakenUnseen(patient.name);
    return error;
}

QString PatientStore::DeletePatient(std::int64_t id) {
    if (QString refused = WriteRefused(); !refused.isEmpty()) return refused;
    // A session running in a copy of the program would be stored again under nobody.
    for (const SessionRecord& s : Sessions(id))
        if (s.state == SessionState::Running && engine_->SessionRunning(db_, s.id))
            return Say("Pacjent ma sesję w toku (w tej lub innej kopii programu); usunąć go można po jej końcu.",
                       "The patient has a session running (in this or another copy of the program); delete them "
                       "once it ends.");
    // The rows that name the patient go first and the patient last, so that the count read after
    // the loop is the one of the patients table.
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        for (const char* statement : {"DELETE FROM sessions WHERE patient_id = :id",
                                      "DELETE FROM patient_module_settings WHERE patient_id = :id",
                                      "DELETE FROM patient_packages WHERE patient_id = :id",
                                      "DELETE FROM patient_shares WHERE patient_id = :id",
                                      "DELETE FROM patients WHERE id = :id"}) {
            query.prepare(statement);
            query.bindValue(":id", Id(id));
            if (QString error = Exec(query); !error.isEmpty()) return error;
        }
        // Returning a text here also brings back what the loop deleted. On a clinic's server a
        // therapist with whom the patient is shared may delete the sessions, but not the patient:
        // the last statement then matches 0 rows, and the rollback restores the sessions.
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiego pacjenta.", "No such patient.");
    });
}

QString PatientStore::SetArchived(std::int64_t id, bool archived) {
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("UPDATE patients SET archived = :archived WHERE id = :id");
        // Bound as 1 or 0, since the column is a number that Patients compares with 0.
        query.bindValue(":archived", archived ? 1 : 0);
        query.bindValue(":id", Id(id));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiego pacjenta.", "No such patient.");
    });
}

QString PatientStore::NameTakenUnseen(const QString& name) const {
    return Say("Pacjent o nazwie „%1” jest już w bazie przychodni, u innego terapeuty: poproś go o udostępnienie "
               "pacjenta albo nadaj inną nazwę.",
               "A patient named \"%1\" is in the clinic's database already, with another therapist: ask them to "
               "share the patient, or give another name.")
        .arg(KeptName(name));
}

QStringList PatientStore::PatientShares(std::int64_t patientId) const {
    QStringList roles;
    QSqlQuery query(db_);
    query.prepare("SELECT role FROM patient_shares WHERE patient_id = :id ORDER BY role");
    query.bindValue(":id", Id(patientId));
    // A failed query looks the same as a patient shared with nobody.
    if (!query.exec()) return roles;
    while (query.next()) roles << query.value(0).toString();
    return roles;
}

QString PatientStore::SharePatient(std::int64_t patientId, const QString& role) {
    if (!OnServer())
        return Say("Pacjentów udostępnia się w bazie przychodni na serwerze.",
                   "Patients are shared in a clinic's database on a server.");
    // Trimmed and checked only for its form; whether the server has such a role is not looked up
    // here.
    const QString kept = role.trimmed();
    if (kept.isEmpty() || kept.size() > 63 || RefusedCharacter(kept, false))
        return Say("Nieprawidłowa nazwa roli terapeuty.", "Not a therapist's role name.");
    // Asked beforehand because the INSERT below takes its row from a SELECT: for an unknown
    // patient it would insert nothing and still count as done.
    if (!PatientById(patientId)) return Say("Nie ma takiego pacjenta.", "No such patient.");
    return InTransaction([&]() -> QString {
        // The owner as the row stands: the server's rules let only them (and the administrator) share.
        QSqlQuery query(db_);
        // The values come from the patient's own row, so the owner stored with the share is the
        // real one. Two cases insert nothing and still succeed: the role is the owner already, or
        // the patient is shared with it already.
        query.prepare("INSERT INTO patient_shares (patient_id, owner, role) SELECT id, owner, :role FROM patients"
                      " WHERE id = :id AND owner <> :role ON CONFLICT (patient_id, role) DO NOTHING");
        query.bindValue(":role", kept);
        query.bindValue(":id", Id(patientId));
        return Exec(query);
    });
}

QString PatientStore::UnsharePatient(std::int64_t patientId, const QString& role) {
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        // Taking back a share that does not exist matches no row and counts as done, since the
        // wanted state is there.
        query.prepare("DELETE FROM patient_shares WHERE patient_id = :id AND role = :role");
        query.bindValue(":id", Id(patientId));
        query.bindValue(":role", role.trimmed());
        return Exec(query);
    });
}

// ---- settings --------------------------------------------------------------------

ControlValues PatientStore::Settings(std::int64_t patientId, const QString& module) const {
    ControlValues values;
    QSqlQuery query(db_);
    query.prepare("SELECT name, value FROM patient_module_settings WHERE patient_id = :id AND module = :module");
    query.bindValue(":id", Id(patientId));
    query.bindValue(":module", module);
    // A failed query gives no values, the same as a patient for whom nothing was saved.
    if (!query.exec()) return values;
    while (query.next()) values[query.value(0).toString()] = query.value(1).toString();
    return values;
}

std::int64_t PatientStore::SettingsRevision(std::int64_t patientId, const QString& module) const {
    QSqlQuery query(db_);
    // A save gives all rows of one patient and module the same revision, so the maximum is simply
    // that number. With no rows COALESCE makes it 0, the value SaveSettingsIfUnchanged also
    // reports after saving an empty set.
    query.prepare("SELECT COALESCE(MAX(revision), 0) FROM patient_module_settings"
                  " WHERE patient_id = :id AND module = :module");
    query.bindValue(":id", Id(patientId));
    query.bindValue(":module", module);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

QString PatientStore::SaveSettings(std::int64_t patientId, const QString& module, const ControlValues& values) {
    // A negative revision means that none is known, which turns the comparison off: the values are
    // written over whatever is there.
    return SaveSettingsIfUnchanged(patientId, module, values, -1).error;
}

SettingsWrite PatientStore::SaveSettingsIfUnchanged(std::int64_t patientId, const QString& module,
                                                    const ControlValues& values, std::int64_t knownRevision) {
    SettingsWrite write;
    write.error = InTransaction([&]() -> QString {
        // Read under the patient's lock: no other copy writes between this and the commit.
        QSqlError lockError;
        if (!engine_->LockPatient(db_, patientId, &lockError)) return Describe(lockError);
        // What the caller last saw is compared with this number. If it were read before the lock,
        // two copies could both find 4, both pass the comparison, and the later one would
        // overwrite the earlier.
        write.revision = SettingsRevision(patientId, module);
        // With 4 known and 5 found, nothing is written: changedElsewhere is set, revision tells 5,
        // and error stays empty, so the caller has to look at the flag and not at the error alone.
        // With 4 known and 4 found, the rows are replaced and carry 5.
        if (knownRevision >= 0 && write.revision != knownRevision) {
            write.changedElsewhere = true;
            return {};
        }
        QSqlQuery query(db_);
        // All old rows go, not just those about to be written, so a control missing from values
        // loses its saved value.
        query.prepare("DELETE FROM patient_module_settings WHERE patient_id = :id AND module = :module");
        query.bindValue(":id", Id(patientId));
        query.bindValue(":module", module);
        if (QString error = Exec(query); !error.isEmpty()) return error;
        const std::int64_t revision = write.revision + 1;
        query.prepare("INSERT INTO patient_module_settings (patient_id, module, name, value, revision)"
                      " VALUES (:id, :module, :name, :value, :revision)");
        for (const auto& [name, value] : values) {
            query.bindValue(":id", Id(patientId));
            query.bindValue(":module", module);
            query.bindValue(":name", TextValue(name));
            query.bindValue(":value", TextValue(value));
            query.bindValue(":revision", Id(revision));
            if (QString error = Exec(query); !error.isEmpty()) return error;
        }
        // An empty set leaves no rows to carry a revision, so the next read will find 0; the
        // caller gets that number and not one that would look like a change made elsewhere.
        write.revision = values.empty() ? 0 : revision;
        return {};
    });
    return write;
}

// ---- sessions --------------------------------------------------------------------

int PatientStore::NextSessionNumber(std::int64_t patientId) const {
    QSqlQuery query(db_);
    // One above the highest, so gaps are not filled: after 1, 2 and 5 comes 6. The number is not
    // reserved; it holds only while the caller has the patient's lock, from here to the commit.
    query.prepare("SELECT COALESCE(MAX(number), 0) + 1 FROM sessions WHERE patient_id = :id");
    query.bindValue(":id", Id(patientId));
    return query.exec() && query.next() ? query.value(0).toInt() : 1;
}

QString PatientStore::BeginSession(SessionRecord& record, const QString& module) {
    // Made before the transaction, so that a repeated run looks for the same token and finds the
    // row an earlier run may have committed. It stays in the record for StoreSession, which finds
    // the row by it.
    if (record.uid.isEmpty()) record.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::int64_t id = 0;
    int number = 0;
    const QString error = InTransaction([&]() -> QString {
        // A write tried again after a connection lost at its commit may find its row there.
        if (const std::optional<SessionRecord> row = SessionByUid(record.uid)) {
            // The session was begun already: its number is taken over, and no second row is made.
            id = row->id;
            number = row->number;
            engine_->HoldSession(db_, id);
            return {};
        }
        // The number is taken under the patient's lock, so no other copy takes it too.
        QSqlError error;
        if (!engine_->LockPatient(db_, record.patientId, &error)) return Describe(error);
        number = NextSessionNumber(record.patientId);
        QSqlQuery query(db_);
        query.prepare("INSERT INTO sessions (uid, state, settings, patient_id, module, number, started, ended,"
                      " return_value, failure, has_results, origin) VALUES (:uid, :state, :settings, :patient,"
                      " :module, :number, :started, '', 0, '', 0, :origin) RETURNING id");
        query.bindValue(":origin", OriginCode(record.origin));
        query.bindValue(":uid", TextValue(record.uid));
        query.bindValue(":state", StateCode(SessionState::Running));
        query.bindValue(":settings", TextValue(record.settings));
        query.bindValue(":patient", Id(record.patientId));
        query.bindValue(":module", module);
        query.bindValue(":number", number);
        query.bindValue(":started", TextValue(record.started));
        if (QString error = ExecReturningId(query, &id); !error.isEmpty()) return error;
        // Held before the row can be seen, so no other copy takes it for interrupted.
        engine_->HoldSession(db_, id);
        return {};
    });
    if (!error.isEmpty()) {
        // A non-zero id means that a row was held before the failure. Without the release the
        // session would count as running in this copy although the caller was told that it did not
        // begin.
        if (id) engine_->ReleaseSession(db_, id);
        return error;
    }
    // The id, number and state are filled in only now, so after a failure the caller's record has
    // at most gained its token.
    record.id = id;
    record.number = number;
    record.state = SessionState::Running;
    return {};
}

std::optional<SessionRecord> PatientStore::SessionByUid(const QString& uid) const {
    // Sessions from before tokens have an empty one; matching on it would take one such session
    // for another.
    if (uid.isEmpty()) return std::nullopt;
    // Only what a write needs to know of the row: a look that every session's two writes make.
    QSqlQuery query(db_);
    query.prepare("SELECT id, number, state FROM sessions WHERE uid = :uid");
    query.bindValue(":uid", TextValue(uid));
    if (!query.exec() || !query.next()) return std::nullopt;
    // Only the id, number, state and token are filled; the other fields keep their defaults, so
    // this record is not one to show or to store.
    SessionRecord row;
    row.id = query.value(0).toLongLong();
    row.number = query.value(1).toInt();
    row.state = StateFromCode(query.value(2).toString()).value_or(SessionState::Done);
    row.uid = uid;
    return row;
}

QString PatientStore::StoreSession(const SessionRecord& record, const QString& module, bool* alreadyStored) {
    if (alreadyStored) *alreadyStored = false;
    // Covers three cases by the row found under the token: none, which inserts; one running or
    // interrupted, which is completed; one done or failed, which is left as it is.
    const QString error = InTransaction([&]() -> QString {
        // The patient's numbers are read below, under the patient's lock.
        QSqlError lockError;
        if (!engine_->LockPatient(db_, record.patientId, &lockError)) return Describe(lockError);
        const std::optional<SessionRecord> row = SessionByUid(record.uid);
        // Storing the same session twice is no error: a run repeated after a lost commit, or a
        // second copy storing the same kept session, ends here without writing, and alreadyStored
        // tells the caller.
        if (row && (row->state == SessionState::Done || row->state == SessionState::Failed)) {
            if (alreadyStored) *alreadyStored = true;
            return {};
        }
        const SessionState state = record.Failed() ? SessionState::Failed : SessionState::Done;
        QSqlQuery query(db_);
        if (row) {
            // The number, the start, the settings and the note are not among the columns, so they
            // keep what BeginSession wrote and what a therapist may have noted since.
            query.prepare(QString("UPDATE sessions SET state = :state, ended = :ended, return_value = :returnValue,"
                                  " failure = :failure, has_results = :hasResults, %1 WHERE id = :id")
                              .arg(FieldList("%1 = :%1")));
            query.bindValue(":id", Id(row->id));
        } else {
            // The number stays unless the patient has a session of that number by now.
            int number = record.number;
            QSqlQuery taken(db_);
            taken.prepare("SELECT COUNT(*) FROM sessions WHERE patient_id = :patient AND number = :number");
            taken.bindValue(":patient", Id(record.patientId));
            taken.bindValue(":number", number);
            if (QString error = Exec(taken); !error.isEmpty()) return error;
            // A record with number 4 whose patient has another session 4, the highest being 6,
            // becomes 7. One without a number, that is below 1, gets the next one as well. The
            // record is const, so the caller does not see the number that was chosen.
            if (number < 1 || (taken.next() && taken.value(0).toInt() > 0)) number = NextSessionNumber(record.patientId);
            query.prepare(QString("INSERT INTO sessions (uid, state, settings, patient_id, module, number, started,"
                                  " ended, return_value, failure, has_results, origin, note, %1) VALUES (:uid,"
                                  " :state, :settings, :patient, :module, :number, :started, :ended, :returnValue,"
                                  " :failure, :hasResults, :origin, :note, %2) RETURNING id")
                              .arg(FieldList("%1"), FieldList(":%1")));
            query.bindValue(":origin", OriginCode(record.origin));
            query.bindValue(":note", TextValue(record.note));
            // A session from before tokens existed gets one now.
            query.bindValue(":uid", record.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : record.uid);
            query.bindValue(":settings", TextValue(record.settings));
            query.bindValue(":patient", Id(record.patientId));
            query.bindValue(":module", module);
            query.bindValue(":number", number);
            query.bindValue(":started", TextValue(record.started));
        }
        // From here on both statements name the same placeholders, so the bindings are shared.
        query.bindValue(":state", StateCode(state));
        query.bindValue(":ended", TextValue(record.ended));
        query.bindValue(":returnValue", record.returnValue);
        query.bindValue(":failure", TextValue(record.failure));
        query.bindValue(":hasResults", record.results ? 1 : 0);
        // The statement names a placeholder for each result field, so all of them need a value
        // even when there are no results; the defaults go in, and has_results 0 tells SessionOf
        // not to read them.
        ResultsCopy none;
        ForEachResultField(FieldBinder{query}, record.results ? *record.results : none);
        // An UPDATE returns no id, so the found row's is used; an INSERT puts the new one here.
        // The attempts below need it either way.
        std::int64_t sessionId = row ? row->id : 0;
        if (QString error = row ? Exec(query) : ExecReturningId(query, &sessionId); !error.isEmpty()) return error;
        // The attempts the session's run could not store as they came.
        for (const AnswerRecord& answer : record.answers)
            if (QString error = InsertAnswer(sessionId, answer); !error.isEmpty()) return error;
        return {};
    });
    // Let go only once the row is stored. After a failure the session stays held, so another copy
    // does not declare it interrupted while this one still has its results.
    if (error.isEmpty() && record.id) engine_->ReleaseSession(db_, record.id);
    return error;
}

std::vector<SessionRecord> PatientStore::MarkInterrupted() {
    std::vector<SessionRecord> interrupted;
    if (!readOnlyReason_.isEmpty() || !IsOpen()) return interrupted;
    const QString error = InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare(QString("SELECT %1 FROM sessions s JOIN patients p ON p.id = s.patient_id"
                              " WHERE s.state = :running ORDER BY s.id")
                          .arg(SessionColumns()));
        query.bindValue(":running", StateCode(SessionState::Running));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        while (query.next()) {
            SessionRecord record = SessionOf(query);
            // The state alone cannot tell a session left behind from one under way. Asking the
            // engine covers this copy's own sessions as well as those of other copies.
            if (engine_->SessionRunning(db_, record.id)) continue;
            // Changes only the record that is handed back; the row itself is changed by the
            // updates below.
            record.state = SessionState::Interrupted;
            interrupted.push_back(std::move(record));
        }
        // The reading is finished before the same table is written, so no open statement stands in
        // the way of the updates or the commit.
        query.finish();
        QSqlQuery update(db_);
        // The state is tested again in the condition, so a row that is no longer running keeps its
        // state.
        update.prepare("UPDATE sessions SET state = :interrupted WHERE id = :id AND state = :running");
        for (const SessionRecord& record : interrupted) {
            update.bindValue(":interrupted", StateCode(SessionState::Interrupted));
            update.bindValue(":id", Id(record.id));
            update.bindValue(":running", StateCode(SessionState::Running));
            if (QString error = Exec(update); !error.isEmpty()) return error;
        }
        return {};
    });
    // The rollback left the rows as running, so none may be reported as marked.
    if (!error.isEmpty()) interrupted.clear();
    return interrupted;
}

std::vector<SessionRecord> PatientStore::Sessions(std::int64_t patientId) const {
    std::vector<SessionRecord> sessions;
    QSqlQuery query(db_);
    // The join brings the patient's name into each record; the id settles the order should two
    // sessions share a number. The attempts are not read here: record.answers stays empty, and
    // Answers or PatientAnswers gives them.
    query.prepare(QString("SELECT %1 FROM sessions s JOIN patients p ON p.id = s.patient_id"
                          " WHERE s.patient_id = :id ORDER BY s.number, s.id")
                      .arg(SessionColumns()));
    query.bindValue(":id", Id(patientId));
    if (!query.exec()) return sessions;
    while (query.next()) sessions.push_back(SessionOf(query));
    return sessions;
}

QString PatientStore::SetSessionNote(std::int64_t sessionId, const QString& note) {
    if (QString problem = TextProblem(Say("Notatka", "Note"), note, kMaxNoteLength, true); !problem.isEmpty())
        return problem;
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        query.prepare("UPDATE sessions SET note = :note WHERE id = :id");
        // Trimmed only after the check, so outer spaces count towards the limit. An empty note
        // clears the old one.
        query.bindValue(":note", TextValue(note.trimmed()));
        query.bindValue(":id", Id(sessionId));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        return query.numRowsAffected() == 1 ? QString() : Say("Nie ma takiej sesji.", "No such session.");
    });
}

// ---- the host's own settings ------------------------------------------------------

QString PatientStore::PatientPackage(std::int64_t patientId, const QString& module) const {
    QSqlQuery query(db_);
    query.prepare("SELECT package FROM patient_packages WHERE patient_id = :id AND module = :module");
    query.bindValue(":id", Id(patientId));
    query.bindValue(":module", module);
    // Empty both when no package was chosen and when the query failed.
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

QString PatientStore::SetPatientPackage(std::int64_t patientId, const QString& module, const QString& package) {
    if (QString problem = TextProblem(Say("Pakiet", "Package"), package, kMaxNameLength, false); !problem.isEmpty())
        return problem;
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        // Asked explicitly because the statements below cannot tell: the DELETE matching no row is
        // normal for a patient who had no package yet.
        query.prepare("SELECT COUNT(*) FROM patients WHERE id = :id");
        query.bindValue(":id", Id(patientId));
        if (QString error = Exec(query); !error.isEmpty()) return error;
        if (!query.next() || query.value(0).toInt() != 1) return Say("Nie ma takiego pacjenta.", "No such patient.");
        query.prepare("DELETE FROM patient_packages WHERE patient_id = :id AND module = :module");
        query.bindValue(":id", Id(patientId));
        query.bindValue(":module", module);
        // For an empty package error is empty here, so the method ends with success and the choice
        // is simply gone; otherwise the INSERT puts in the new one.
        if (QString error = Exec(query); !error.isEmpty() || package.isEmpty()) return error;
        query.prepare("INSERT INTO patient_packages (patient_id, module, package) VALUES (:id, :module, :package)");
        query.bindValue(":id", Id(patientId));
        query.bindValue(":module", module);
        query.bindValue(":package", TextValue(package));
        return Exec(query);
    });
}

QString PatientStore::Clinic() const {
    QSqlQuery query(db_);
    query.prepare("SELECT value FROM host_settings WHERE name = 'clinic'");
    // No row, an empty name and a failed query all read as no clinic.
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

QString PatientStore::SetClinic(const QString& clinic) {
    // Made single-spaced before the check, so a line break pasted in becomes a space instead of
    // being refused. The limit is twice that of a person's name, 200 characters.
    const QString kept = KeptName(clinic);
    if (QString problem = TextProblem(Say("Placówka", "Clinic"), kept, kMaxNameLength * 2, false); !problem.isEmpty())
        return problem;
    return InTransaction([&]() -> QString {
        QSqlQuery query(db_);
        // Deleting and inserting in one transaction leaves exactly one row, whether or not there
        // was one before.
        query.prepare("DELETE FROM host_settings WHERE name = 'clinic'");
        if (QString error = Exec(query); !error.isEmpty()) return error;
        query.prepare("INSERT INTO host_settings (name, value) VALUES ('clinic', :value)");
        query.bindValue(":value", TextValue(kept));
        return Exec(query);
    });
}

// ---- every attempt of a session ---------------------------------------------------

namespace {

// The columns of an attempt, in the order AnswerOf reads them after the
// session id; the words follow.
constexpr const char* kAnswerColumns =
    "a.ordinal, a.session_ms, a.category, a.level, a.task, a.phrase, a.attempt, a.corrections_left, a.outcome,"
    " a.last_attempt, a.answer_ms, a.replays, a.first_letter, a.first_syllable, a.vowels_only, a.letter_share,"
    " a.letter_share_percent, a.scramble, a.letters_on_screen";

AnswerRecord AnswerOf(const QSqlQuery& query, int first) {
    AnswerRecord a;
    int column = first;
    // Each call moves one column on, so the assignments below have to stand in the order of
    // kAnswerColumns; a column added to one has to be added at the same place in the other.
    const auto next = [&] { return query.value(column++); };
    a.sequence = next().toInt();
    a.sessionMs = next().toLongLong();
    a.category = next().toString();
    a.level = next().toInt();
    a.task = next().toInt();
    a.phrase = next().toString();
    a.attempt = next().toInt();
    a.correctionsLeft = next().toInt();
    // An unknown outcome word counts as wrong, the same choice AnswerRecord::From makes.
    a.outcome = OutcomeFromCode(next().toString()).value_or(AnswerOutcome::Wrong);
    a.lastAttempt = next().toBool();
    a.answerMs = next().toInt();
    a.replays = next().toInt();
    a.firstLetter = next().toBool();
    a.firstSyllable = next().toBool();
    a.vowelsOnly = next().toBool();
    a.letterShare = next().toBool();
    a.letterSharePercent = next().toInt();
    a.scramble = next().toBool();
    a.lettersOnScreen = next().toBool();
    return a;
}

}  // namespace

QString PatientStore::InsertAnswer(std::int64_t sessionId, const AnswerRecord& a) {
    // An attempt is known by its session and its ordinal. One already there is passed over as
    // done, so StoreSession can hand over attempts that AddAnswer has stored before, and a
    // repeated transaction adds nothing twice. It runs in the caller's transaction, which keeps an
    // attempt and its words together.
    QSqlQuery stored(db_);
    stored.prepare("SELECT COUNT(*) FROM answers WHERE session_id = :session AND ordinal = :ordinal");
    stored.bindValue(":session", Id(sessionId));
    stored.bindValue(":ordinal", a.sequence);
    if (QString error = Exec(stored); !error.isEmpty()) return error;
    if (stored.next() && stored.value(0).toInt() > 0) return {};

    QSqlQuery query(db_);
    query.prepare(
        "INSERT INTO answers (session_id, ordinal, session_ms, category, level, task, phrase, attempt,"
        " corrections_left, outcome, last_attempt, answer_ms, replays, first_letter, first_syllable, vowels_only,"
        " letter_share, letter_share_percent, scramble, letters_on_screen) VALUES (:session, :ordinal, :sessionMs,"
        " :category, :level, :task, :phrase, :attempt, :correctionsLeft, :outcome, :lastAttempt, :answerMs,"
        " :replays, :firstLetter, :firstSyllable, :vowelsOnly, :letterShare, :letterSharePercent, :scramble,"
        " :lettersOnScreen) RETURNING id");
    query.bindValue(":session", Id(sessionId));
    query.bindValue(":ordinal", a.sequence);
    query.bindValue(":sessionMs", QVariant::fromValue<qlonglong>(a.sessionMs));
    query.bindValue(":category", TextValue(a.category));
    query.bindValue(":level", a.level);
    query.bindValue(":task", a.task);
    query.bindValue(":phrase", TextValue(a.phrase));
    query.bindValue(":attempt", a.attempt);
    query.bindValue(":correctionsLeft", a.correctionsLeft);
    query.bindValue(":outcome", OutcomeCode(a.outcome));
    query.bindValue(":lastAttempt", a.lastAttempt ? 1 : 0);
    query.bindValue(":answerMs", a.answerMs);
    query.bindValue(":replays", a.replays);
    query.bindValue(":firstLetter", a.firstLetter ? 1 : 0);
    query.bindValue(":firstSyllable", a.firstSyllable ? 1 : 0);
    query.bindValue(":vowelsOnly", a.vowelsOnly ? 1 : 0);
    query.bindValue(":letterShare", a.letterShare ? 1 : 0);
    query.bindValue(":letterSharePercent", a.letterSharePercent);
    query.bindValue(":scramble", a.scramble ? 1 : 0);
    query.bindValue(":lettersOnScreen", a.lettersOnScreen ? 1 : 0);
    // The new row's id, which the word rows below refer to.
    std::int64_t answerId = 0;
    if (QString error = ExecReturningId(query, &answerId); !error.isEmpty()) return error;

    QSqlQuery word(db_);
    // Prepared once and bound anew for each word; an attempt without words leaves it unused.
    word.prepare("INSERT INTO answer_words (answer_id, word_index, number, expected, typed, given)"
                 " VALUES (:answer, :index, :number, :expected, :typed, :given)");
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        const AnswerWord& w = a.words[i];
        word.bindValue(":answer", Id(answerId));
        // The place in the vector, from 0, which ReadAnswers sorts by. It is kept apart from
        // number, the word's place in the phrase, so the order comes back as it was whatever the
        // numbers are.
        word.bindValue(":index", static_cast<int>(i));
        word.bindValue(":number", w.number);
        word.bindValue(":expected", TextValue(w.expected));
        word.bindValue(":typed", TextValue(w.typed));
        word.bindValue(":given", TextValue(w.given));
        if (QString error = Exec(word); !error.isEmpty()) return error;
    }
    return {};
}

QString PatientStore::AddAnswer(std::int64_t sessionId, const AnswerRecord& answer) {
    // Refused before the transaction, so an attempt that breaks the rules is neither written nor
    // tried again.
    if (QString problem = CheckAnswerRecord(answer); !problem.isEmpty()) return problem;
    return InTransaction([&] { return InsertAnswer(sessionId, answer); });
}

std::map<std::int64_t, std::vector<AnswerRecord>> PatientStore::ReadAnswers(const char* where, std::int64_t id) const {
    // The condition is put into the statement as text and both callers pass a literal of their
    // own; the id alone is a bound value. The condition has to name :id.
    std::map<std::int64_t, std::vector<AnswerRecord>> answers;
    QSqlQuery query(db_);
    // The rows are read once, from first to last, so Qt need not keep those already passed.
    query.setForwardOnly(true);
    // One row per word (or one for an attempt without words), in order.
    query.prepare(QString("SELECT a.id, a.session_id, %1, w.number, w.expected, w.typed, w.given"
                          " FROM answers a LEFT JOIN answer_words w ON w.answer_id = a.id WHERE %2"
                          " ORDER BY a.session_id, a.ordinal, w.word_index")
                      .arg(kAnswerColumns, where));
    query.bindValue(":id", Id(id));
    if (!query.exec()) return answers;
    // Two ids at 0 and 1, then the nineteen columns of kAnswerColumns at 2 to 20, so the word's
    // number stands at 21. A column added to that list moves this number too.
    constexpr int kWordColumn = 21;
    std::int64_t lastAnswer = -1;
    std::vector<AnswerRecord>* session = nullptr;
    std::int64_t lastSession = -1;
    while (query.next()) {
        const std::int64_t answerId = query.value(0).toLongLong();
        const std::int64_t sessionId = query.value(1).toLongLong();
        // The rows come sorted by session, so a change of id means a new one. The pointer stays
        // good while other sessions are added, because a std::map does not move its elements.
        if (sessionId != lastSession) {
            session = &answers[sessionId];
            lastSession = sessionId;
        }
        // An attempt with three words comes as three rows that repeat its columns: the first makes
        // the record, and all three add a word to it. This needs the rows of one attempt side by
        // side, which the ORDER BY sees to.
        if (answerId != lastAnswer) {
            session->push_back(AnswerOf(query, 2));
            lastAnswer = answerId;
        }
        // The LEFT JOIN gives an attempt without words one row whose word columns are NULL; it
        // keeps its record, with no words.
        if (query.isNull(kWordColumn)) continue;
        session->back().words.push_back({query.value(kWordColumn).toInt(), query.value(kWordColumn + 1).toString(),
                                         query.value(kWordColumn + 2).toString(),
                                         query.value(kWordColumn + 3).toString()});
    }
    return answers;
}

std::vector<AnswerRecord> PatientStore::Answers(std::int64_t sessionId) const {
    auto answers = ReadAnswers("a.session_id = :id", sessionId);
    // The condition names one session, so the map has at most one entry; none means a session
    // without attempts or a failed query.
    return answers.empty() ? std::vector<AnswerRecord>{} : std::move(answers.begin()->second);
}

std::map<std::int64_t, std::vector<AnswerRecord>> PatientStore::PatientAnswers(std::int64_t patientId) const {
    // Read with one query for all of the patient's sessions. A session without attempts has no
    // entry in the map, so a caller has to look ids up and not expect each of them there.
    return ReadAnswers("a.session_id IN (SELECT id FROM sessions WHERE patient_id = :id)", patientId);
}
