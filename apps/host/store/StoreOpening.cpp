// Opening the host's database: the file made or found, a read-only file
// opened read-only, another program's lock waited for and then named, and
// the file checked by SQLite's quick check before anything is migrated or
// written.  A database that cannot be used is closed again.  Part of
// PatientStore.

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include "HostText.h"
#include "store/PatientStore.h"
#include "store/Schema.h"
#include "store/StoreErrors.h"

namespace {

bool NoWritePermission(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace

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

StoreOpening OpenAndTakeIn(PatientStore& store, const QString& path) {
    StoreOpening opening;
    opening.error = store.Open(path);
    if (opening.error.isEmpty()) opening.imported = store.ImportUnsaved(&opening.problems);
    return opening;
}
