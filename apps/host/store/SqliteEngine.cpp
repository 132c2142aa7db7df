#include "store/SqliteEngine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "HostText.h"

namespace sqlite_engine {

namespace {

// SQLite's primary result codes, as Qt's driver reports them (nativeErrorCode).
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteNotADatabase = 26;

// The file's header (the first 100 bytes of every SQLite file).
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr int kHeaderSize = 100;

// The returned array owns the bytes: constData() on the temporary lasts only to the end of the
// full expression, which suffices for one system call.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Reads `count` bytes, highest first, as SQLite's header stores its numbers: 0x10 0x00 gives 4096.
// More than four bytes would push the first ones out of the 32-bit result.
std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

bool Exec(QSqlDatabase& db, const char* statement, QSqlError* error) {
    QSqlQuery query(db);
    if (query.exec(QString::fromLatin1(statement))) return true;
    if (error) *error = query.lastError();
    return false;
}

// Takes the reason from errno as it stands at the call, so the text has to be built before any
// cleanup that could overwrite it.
QString SystemError(const QString& path) {
    return QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Flushing a file does not make its name durable; the folder entry needs an fsync of its own, or a
// power cut could lose the new name.
bool SyncFolderOf(const QString& path) {
    const int fd = ::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

}  // namespace sqlite_engine

StoreFault SqliteEngine::FaultOf(const QSqlError& error) const {
    using namespace sqlite_engine;
    if (!error.isValid() || error.type() == QSqlError::NoError) return StoreFault::None;
    // The low byte of an extended result code is its primary code: 517 (busy, with a stale
    // snapshot) & 0xff is 5, hence Locked. Without the mask extended codes would fall through to
    // Other.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked: return StoreFault::Locked;
    case kSqliteCorrupt: return StoreFault::Damaged;
    case kSqliteNotADatabase: return StoreFault::NotADatabase;
    case kSqliteFull: return StoreFault::DiskFull;
    case kSqliteReadOnly:
    case kSqliteCantOpen: return StoreFault::ReadOnly;
    case kSqliteConstraint:
        // Code 19 covers every kind of constraint, so SQLite's message tells them apart: "UNIQUE
        // constraint failed: ..." is a Duplicate, while a NOT NULL or foreign key failure is
        // Other.
        return error.databaseText().startsWith("UNIQUE") ? StoreFault::Duplicate : StoreFault::Other;
    default: return StoreFault::Other;
    }
}

namespace sqlite_engine {

// Goes from the cheapest test to the most detailed and returns at the first that settles the kind.
// Links are followed, and when stat fails the defaults stand: Missing, size 0.
FileState InspectFile(const QString& path) {
    FileState state;
    struct stat info {};
    if (::stat(Native(path).constData(), &info) != 0) return state;
    if (S_ISDIR(info.st_mode)) {
        state.kind = FileState::Folder;
        return state;
    }
    state.size = info.st_size;
    // SQLite itself would accept a file of zero bytes as a new database, so it gets a kind of its
    // own before anything is opened.
    if (state.size == 0) {
        state.kind = FileState::Empty;
        return state;
    }
    QFile file(path);
    // A file that cannot be read is SQLite's to refuse, with its own words.
    state.kind = FileState::Present;
    if (!file.open(QIODevice::ReadOnly)) return state;
    const QByteArray header = file.read(kHeaderSize);
    // The comparison includes the terminating zero. A file shorter than these 16 bytes cannot be
    // recognised and counts as NotSqlite, not as CutOff.
    if (header.size() < static_cast<qsizetype>(sizeof kMagic) || std::memcmp(header.constData(), kMagic, sizeof kMagic) != 0) {
        state.kind = FileState::NotSqlite;
        return state;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    if (header.size() < kHeaderSize) {
        state.kind = FileState::CutOff;
        state.expectedSize = kHeaderSize;
        return state;
    }
    const std::uint32_t rawPageSize = BigEndian(bytes + 16, 2);
    // Two bytes cannot hold 65536, so the format writes that page size as 1.
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    // The page count is valid while the change counter matches its "valid for" copy.
    const std::uint32_t pages = BigEndian(bytes + 28, 4);
    const bool countValid = pages > 0 && BigEndian(bytes + 24, 4) == BigEndian(bytes + 92, 4);
    // A journal left by a crash: SQLite puts the file back as it opens.
    const bool hotJournal = QFileInfo(path + "-journal").size() > 0;
    // With 4096-byte pages and a count of 10 the file should hold 40960 bytes; at 30000 it is
    // CutOff. A larger file passes. pageSize is 64-bit, so the product does not wrap at 4 GiB.
    if (countValid && !hotJournal && pageSize >= 512 && state.size < pages * pageSize) {
        state.kind = FileState::CutOff;
        state.expectedSize = pages * pageSize;
    }
    return state;
}

// Returns the first reason found, from the widest cause to the narrowest. A file that does not
// exist yet fails stat, skips the second test and is judged by its folder alone.
QString WriteRefusal(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    struct statvfs volume {};
    if (::statvfs(Native(folder).constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
        return Say("jej system plików jest zamontowany tylko do odczytu", "its file system is mounted read-only");
    struct stat info {};
    // Mode bits first: root could write a file that has none, and is not meant to.
    if (::stat(Native(path).constData(), &info) == 0 &&
        ((info.st_mode & 0222) == 0 || ::access(Native(path).constData(), W_OK) != 0))
        return Say("plik jest tylko do odczytu", "the file is read-only");
    // Creating an entry in a folder takes both write and search permission.
    if (::access(Native(folder).constData(), W_OK | X_OK) != 0)
        return Say("folder %1 nie przyjmuje nowych plików (baza potrzebuje ich przy każdym zapisie)",
                   "the folder %1 takes no new files (the database needs one for every write)")
            .arg(folder);
    return {};
}

// Works down from the root, one mkdir per level; EEXIST just means that level is there already.
// Folders made before a failure stay.
bool MakeFolder(const QString& folder) {
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const QStringList parts = absolute.split('/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += "/" + part;
        if (::mkdir(Native(path).constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the last level is checked to be
    // a folder.
    return QFileInfo(absolute).isDir();
}

// lstat looks at the link itself, so a symbolic link is left alone instead of its target being
// changed. Only files of the effective user are touched: 0644 becomes 0600, 0755 becomes 0700.
void TightenPermissions(const QString& path) {
    struct stat info {};
    const QByteArray native = Native(path);
    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) == 0) return;
    ::chmod(native.constData(), info.st_mode & 07700);
}

// The name is hidden and carries the process id and eight hex digits, such as
// .a.db.new-4242-00ab12cd. It lies beside the target because neither a hard link nor a rename can
// cross file systems.
QString TemporaryDatabaseFile(const QString& path, QString* error) {
    const QFileInfo file(path);
    const QString temporary = QString("%1/.%2.new-%3-%4")
                                  .arg(file.absolutePath(), file.fileName())
                                  .arg(::getpid())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    // O_EXCL fails on a name already taken, so an existing file is never reused, and the 0600 mode
    // applies from the moment of creation.
    const int fd = ::open(Native(temporary).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = SystemError(temporary);
        return {};
    }
    ::close(fd);
    return temporary;
}

void RemoveTemporary(const QString& temporary) {
    ::unlink(Native(temporary).constData());
    ::unlink(Native(temporary + "-journal").constData());
}

// Flushes the contents before the final name appears, so that a crash cannot leave that name on a
// half-written database. The temporary name is removed on every path out, success or not.
QString LinkIntoPlace(const QString& temporary, const QString& path) {
    const QByteArray from = Native(temporary);
    const QByteArray to = Native(path);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        const QString error = SystemError(temporary);
        RemoveTemporary(temporary);
        return error;
    }
    // A link never replaces a file another copy put there first.
    int result = ::link(from.constData(), to.constData());
    if (result != 0 && errno != EEXIST) {
        // File systems without hard links: a rename that refuses to replace.
        result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL && !QFileInfo::exists(path))
            result = ::rename(from.constData(), to.constData());
    }
    // EEXIST counts as success: another copy's database is already at the path, and the caller can
    // open that one.
    const bool placed = result == 0 || errno == EEXIST;
    // Built before RemoveTemporary, whose unlink calls may change errno.
    const QString error = placed ? QString() : SystemError(path);
    RemoveTemporary(temporary);
    SyncFolderOf(path);
    return error;
}

// Qt reads the connect options when the connection opens; setting them later has no effect on an
// open one.
void Configure(QSqlDatabase& db, const QString& path, bool readOnly) {
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? "QSQLITE_OPEN_READONLY" : "");
}

}  // namespace sqlite_engine

QString SqliteEngine::Dialect(const char* portable) const {
    return QString::fromUtf8(portable)
        .replace("{key}", "INTEGER PRIMARY KEY")
        .replace("{real}", "REAL")
        .replace("{user}", "''");
}

// SQLite keeps both settings per connection, not in the file, so each newly opened connection
// needs this call.
void SqliteEngine::AfterOpen(QSqlDatabase& db, int lockWaitMs) {
    QSqlQuery(db).exec("PRAGMA foreign_keys = ON");
    SetLockWait(db, lockWaitMs);
}

void SqliteEngine::SetLockWait(QSqlDatabase& db, int lockWaitMs) {
    QSqlQuery(db).exec(QString("PRAGMA busy_timeout = %1").arg(lockWaitMs));
}

int SqliteEngine::TableCount(const QSqlDatabase& db) const {
    QSqlQuery query(db);
    return query.exec("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'") && query.next() ? query.value(0).toInt()
                                                                                                 : -1;
}

// A database whose version was never set reads 0, so -1 is free to mean failure.
int SqliteEngine::SchemaVersion(const QSqlDatabase& db, QSqlError* error) const {
    QSqlQuery query(db);
    if (query.exec("PRAGMA user_version") && query.next()) return query.value(0).toInt();
    if (error) *error = query.lastError();
    return -1;
}

// user_version is stored in the database header, so a value set inside a transaction is rolled
// back with it.
bool SqliteEngine::SetSchemaVersion(QSqlDatabase& db, int version, QSqlError* error) const {
    QSqlQuery query(db);
    // A PRAGMA takes no bound value; the version is the program's own number.
    if (query.exec(QString("PRAGMA user_version = %1").arg(version))) return true;
    if (error) *error = query.lastError();
    return false;
}

bool SqliteEngine::BeginWrite(QSqlDatabase& db, QSqlError* error) { return sqlite_engine::Exec(db, "BEGIN IMMEDIATE", error); }
bool SqliteEngine::BeginExclusive(QSqlDatabase& db, QSqlError* error) {
    return sqlite_engine::Exec(db, "BEGIN EXCLUSIVE", error);
}

// Probes by taking the lock and letting it go, which can last as long as the lock wait. Call it
// outside a transaction: a nested BEGIN fails with an error that is not Locked, and the answer
// would be false.
bool SqliteEngine::WriteLockHeldElsewhere(QSqlDatabase& db) {
    QSqlError error;
    if (BeginWrite(db, &error)) {
        Rollback(db);
        return false;
    }
    return FaultOf(error) == StoreFault::Locked;
}

// An intact database yields the single row "ok", which becomes an empty string. An SQL error joins
// the findings, so a check that could not run never passes as intact. `locked` is written only on
// such an error; the caller sets its starting value.
QString SqliteEngine::QuickCheck(const QSqlDatabase& db, bool* locked) const {
    QSqlQuery check(db);
    QStringList faults;
    // SQLite's quick check reads every page; a few of its findings say enough.
    if (check.exec("PRAGMA quick_check(3)"))
        while (check.next())
            for (const QString& line : check.value(0).toString().split('\n', Qt::SkipEmptyParts))
                if (!line.startsWith("*** in database")) faults << line;
    if (check.lastError().isValid()) {
        if (locked) *locked = FaultOf(check.lastError()) == StoreFault::Locked;
        faults << check.lastError().databaseText();
    }
    return faults == QStringList{"ok"} ? QString() : faults.join("; ");
}

// data_version only has meaning against an earlier value from the same connection, and this
// connection's own commits do not move it. -1 means it could not be read.
qint64 SqliteEngine::ChangeStamp(const QSqlDatabase& db) const {
    QSqlQuery query(db);
    return query.exec("PRAGMA data_version") && query.next() ? query.value(0).toLongLong() : -1;
}
