#include "store/UnsavedSessions.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "HostText.h"
#include "store/ServerAddress.h"
#include "store/SqliteEngine.h"

namespace {

constexpr char kClaimMark[] = ".claimed-";
constexpr char kRefusedMark[] = ".refused";

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A file's records are named after it; a server's after its address, which
// makes no file name.
QString FilePattern(const QString& databasePath) {
    if (IsServerLocation(databasePath))
        return "clinic-" + QCryptographicHash::hash(databasePath.toUtf8(), QCryptographicHash::Sha1).toHex().left(12) +
               ".unsaved-";
    return QFileInfo(databasePath).completeBaseName() + ".unsaved-";
}

// The folder of the database file; a server has none of the user's.
QString OwnFolder(const QString& databasePath) {
    return IsServerLocation(databasePath) ? QString() : QFileInfo(databasePath).absolutePath();
}

QString DatabaseOf(const PatientStore& store) { return store.Path().isEmpty() ? DefaultDatabasePath() : store.Path(); }

// Reads the results object's fields by name, each checked to fit its type
// (a count a whole number of 32 bits, a float within a float's range).
struct JsonResultReader {
    const QJsonObject& object;
    QString problem;

    QJsonValue Value(const char* name) {
        const QJsonValue value = object.value(QString::fromLatin1(name));
        if (problem.isEmpty() && !value.isDouble() && !value.isString())
            problem = Say("brak pola %1", "the field %1 is missing").arg(name);
        return value;
    }
    template <class Int>
    void Whole(const char* name, Int& v, double low, double high) {
        const double number = Value(name).toDouble();
        if (problem.isEmpty() && (number != std::trunc(number) || number < low || number > high))
            problem = Say("%1 = %2 nie jest liczbą całkowitą z zakresu typu", "%1 is %2, not a whole number of its type")
                          .arg(name)
                          .arg(number);
        v = problem.isEmpty() ? static_cast<Int>(number) : Int{};
    }
    void operator()(const char* name, double& v) { v = Value(name).toDouble(); }
    void operator()(const char* name, float& v) {
        const double number = Value(name).toDouble();
        if (problem.isEmpty() && std::fabs(number) > FLT_MAX)
            problem = Say("%1 = %2 leży poza zakresem", "%1 is %2, out of range").arg(name).arg(number);
        v = problem.isEmpty() ? static_cast<float>(number) : 0.0f;
    }
    void operator()(const char* name, std::int32_t& v) {
        Whole(name, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    }
    void operator()(const char* name, std::uint8_t& v) { Whole(name, v, 0, 255); }
    void operator()(const char* name, QString& v) { v = Value(name).toString(); }
};

// A record file's session, its module and the database it was kept for;
// what is wrong with it, empty when nothing is.
struct ReadRecord {
    SessionRecord record;
    QString module;
    QString database;
    QString problem;
};

ReadRecord RecordFromJson(const QByteArray& bytes) {
    ReadRecord read;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        read.problem = Say("nieczytelny zapis sesji (%1)", "not a readable session record (%1)")
                           .arg(bytes.isEmpty() ? Say("plik jest pusty", "the file is empty") : error.errorString());
        return read;
    }
    const QJsonObject object = document.object();
    if (!object.value("patient").isString() || !object.value("number").isDouble()) {
        read.problem = Say("nieczytelny zapis sesji (brak pacjenta lub numeru)",
                           "not a readable session record (no patient or number)");
        return read;
    }
    SessionRecord& record = read.record;
    read.module = object.value("module").toString();
    read.database = object.value("database").toString();
    record.uid = object.value("uid").toString();
    record.patientId = object.value("patientId").toInteger();
    record.patientName = object.value("patient").toString();
    const double number = object.value("number").toDouble();
    record.number = number >= 1 && number <= std::numeric_limits<int>::max() && number == std::trunc(number)
                        ? static_cast<int>(number)
                        : 0;
    record.started = object.value("started").toString();
    record.ended = object.value("ended").toString();
    record.failure = object.value("failure").toString();
    record.settings = object.value("settings").toString();
    record.origin = OriginFromCode(object.value("origin").toString());
    record.note = object.value("note").toString();
    const QJsonObject results = object.value("results").toObject();
    record.returnValue = results.value("ShowExerForm").toInt();
    if (results.value("Total").isDouble()) {
        ResultsCopy copy;
        JsonResultReader reader{results, {}};
        ForEachResultField(reader, copy);  // as ResultsJson wrote it
        read.problem = reader.problem;
        record.results = copy;
    }
    // Attempts: absent in records of programs before them.
    for (const QJsonValue& item : object.value("answers").toArray()) {
        QString problem;
        std::optional<AnswerRecord> answer = AnswerFromJson(item, &problem);
        if (!answer) {
            if (read.problem.isEmpty()) read.problem = problem;
            break;
        }
        record.answers.push_back(std::move(*answer));
    }
    // What is kept is a session that ended, whatever state the copy was in when it was written.
    record.state = record.Failed() ? SessionState::Failed : SessionState::Done;
    if (read.problem.isEmpty()) read.problem = CheckSessionRecord(record);
    if (read.problem.isEmpty()) read.problem = PatientNameProblem(record.patientName);
    return read;
}

// The record's JSON: the module and the database it belongs to in front of the session's own keys.
QByteArray RecordJson(const SessionRecord& record, const QString& module, const QString& database) {
    QString json = SessionJson(record);
    json.insert(1, "\"module\": " + JsonString(module) + ", \"database\": " + JsonString(database) + ", ");
    return (json + "\n").toUtf8();
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

bool SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes `bytes` to folder/name the way nothing half-written is ever left:
// a temporary file, flushed, renamed into place, the folder flushed, and the
// file read back.  Returns an error text, empty when the file reads back whole.
QString WriteRecordFile(const QString& folder, const QString& name, const QByteArray& bytes, const QString& uid) {
    if (!sqlite_engine::MakeFolder(folder)) return Say("nie można utworzyć folderu", "the folder cannot be made");
    const QString final = QDir(folder).filePath(name);
    const QString temporary = QDir(folder).filePath(QString(".%1.tmp-%2-%3")
                                                        .arg(name)
                                                        .arg(::getpid())
                                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
    const int fd = ::open(Native(temporary).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return SystemError();
    QString error;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = SystemError();
    if (::close(fd) != 0 && error.isEmpty()) error = SystemError();
    if (error.isEmpty() && ::rename(Native(temporary).constData(), Native(final).constData()) != 0) error = SystemError();
    if (!error.isEmpty()) {
        ::unlink(Native(temporary).constData());
        return error;
    }
    SyncFolder(folder);
    QFile file(final);
    const ReadRecord back = file.open(QIODevice::ReadOnly) ? RecordFromJson(file.readAll()) : ReadRecord{};
    if (back.record.uid != uid || file.size() != bytes.size()) {
        ::unlink(Native(final).constData());
        return Say("zapisanego pliku nie da się odczytać w całości", "the file written does not read back whole");
    }
    return {};
}

// A file of this user's own, not a link: only those are read.
bool OwnFile(const QString& path) {
    struct stat info {};
    return ::lstat(Native(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// The claimed file's claimant is gone (it ended before it stored the record).
bool ClaimantGone(const QString& name) {
    const int at = name.lastIndexOf(kClaimMark);
    bool number = false;
    const int pid = name.mid(at + static_cast<int>(std::strlen(kClaimMark))).toInt(&number);
    return at >= 0 && number && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

QString Claimed(const QString& path) { return path + kClaimMark + QString::number(::getpid()); }

// This database's records in `folder` ("NAME.unsaved-*.json"), then those a
// copy claimed ("NAME.unsaved-*.json.claimed-*"), each by name, letter case
// aside as a folder's name filter has it: read in one pass and matched by
// their beginning and ending, for a shared folder such as the temporary one
// holds thousands of files, and two wildcard listings of it cost a start as
// much as the rest of the window.
std::pair<QStringList, QStringList> RecordNames(const QString& folder, const QString& pattern) {
    const QString json = ".json";
    const QString claimedJson = json + kClaimMark;
    QStringList records, claims;
    DIR* listing = ::opendir(Native(folder).constData());
    if (!listing) return {};
    // Most names differ in their first letter: an ASCII one is told apart
    // before the name is decoded (a letter beyond ASCII may fold to one).
    const QChar first = pattern.isEmpty() ? QChar() : pattern.front();
    const bool firstIsAscii = first.unicode() > 0 && first.unicode() < 0x80;
    while (const dirent* entry = ::readdir(listing)) {
        // Files only, not hidden ones, as the name filter took them; a link is
        // never read (OwnFile), so it need not be listed.
        const auto initial = static_cast<unsigned char>(entry->d_name[0]);
        if (initial == '.') continue;
        if (firstIsAscii && initial < 0x80 &&
            std::tolower(initial) != std::tolower(static_cast<unsigned char>(first.toLatin1())))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(pattern, Qt::CaseInsensitive)) continue;
        if (entry->d_type == DT_UNKNOWN) {
            if (!OwnFile(QDir(folder).filePath(name))) continue;
        } else if (entry->d_type != DT_REG) {
            continue;
        }
        if (name.endsWith(json, Qt::CaseInsensitive) && name.size() >= pattern.size() + json.size()) records << name;
        if (name.indexOf(claimedJson, pattern.size(), Qt::CaseInsensitive) >= 0) claims << name;
    }
    ::closedir(listing);
    records.sort();
    claims.sort();
    return {records, claims};
}

// The record's own name, without a claim.
QString Unclaimed(const QString& path) {
    const int at = path.lastIndexOf(kClaimMark);
    return at >= 0 ? path.left(at) : path;
}

}  // namespace

QStringList UnsavedFolders(const QString& databasePath) {
    QStringList folders;
    for (const QString& folder : {OwnFolder(databasePath), DefaultDataFolder(), QDir::tempPath()}) {
        const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!folder.isEmpty() && !folders.contains(clean)) folders << clean;
    }
    return folders;
}

QString SaveBeside(const PatientStore& store, const SessionRecord& record, const QString& module, QString* error) {
    const QString database = DatabaseOf(store);
    SessionRecord kept = record;
    if (kept.uid.isEmpty()) kept.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray json = RecordJson(kept, module, database);
    // The token makes the name the session's own: a file of the same name is the same session.
    const QString name = FilePattern(database) + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") +
                         QString("-%1-%2-%3.json")
                             .arg(kept.patientId)
                             .arg(kept.number)
                             .arg(kept.uid);
    QStringList failures;
    for (const QString& folder : UnsavedFolders(database)) {
        const QString written = WriteRecordFile(folder, name, json, kept.uid);
        if (written.isEmpty()) return QDir(folder).filePath(name);
        failures << QString("%1: %2").arg(QDir(folder).filePath(name), written);
    }
    if (error) *error = failures.join("; ");
    return {};
}

SessionKeeping KeepSession(PatientStore& store, const SessionRecord& record, const QString& module) {
    SessionKeeping keeping;
    keeping.storeError = store.IsOpen() ? store.StoreSession(record, module)
                                        : Say("baza danych nie jest otwarta", "the database is not open");
    if (!keeping.storeError.isEmpty()) keeping.savedTo = SaveBeside(store, record, module, &keeping.saveError);
    return keeping;
}

int ImportUnsaved(PatientStore& store, QStringList* problems) {
    if (!store.IsOpen() || !store.ReadOnlyReason().isEmpty()) return 0;
    const QString ownFolder = OwnFolder(store.Path());
    const QString pattern = FilePattern(store.Path());
    auto tell = [problems](const QString& line) {
        if (problems) *problems << line;
    };
    int stored = 0;
    for (const QString& folderPath : UnsavedFolders(store.Path())) {
        const QDir folder(folderPath);
        auto [names, claims] = RecordNames(folderPath, pattern);
        for (const QString& claim : claims)
            if (ClaimantGone(claim)) names << claim;
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            if (!OwnFile(path)) continue;
            // Claimed first: of two copies starting at once, one renames it and the other finds it gone.
            const QString claimed = Claimed(Unclaimed(path));
            if (::rename(Native(path).constData(), Native(claimed).constData()) != 0) continue;
            const QString original = Unclaimed(path);
            auto giveBack = [&] { ::rename(Native(claimed).constData(), Native(original).constData()); };
            QFile file(claimed);
            const ReadRecord read = file.open(QIODevice::ReadOnly) ? RecordFromJson(file.readAll())
                                                                   : ReadRecord{{}, {}, {}, file.errorString()};
            file.close();
            // A record in a shared place may belong to another database of the same name.
            if (folderPath != ownFolder && read.database != store.Path()) {
                giveBack();
                continue;
            }
            if (!read.problem.isEmpty()) {
                const QString refused = original + kRefusedMark;
                ::rename(Native(claimed).constData(), Native(refused).constData());
                tell(Say("%1: odłożony jako %2, bo %3", "%1: set aside as %2, because %3").arg(original, refused, read.problem));
                continue;
            }
            SessionRecord record = read.record;
            // The patient the record names: by number when the name still
            // matches, else by name, else made anew.
            const QString& patientName = record.patientName;
            std::optional<Patient> patient = store.PatientById(record.patientId);
            if (!patient || patient->name.compare(patientName, Qt::CaseInsensitive) != 0) patient = store.FindPatient(patientName);
            std::int64_t id = patient ? patient->id : 0;
            QString error = patient ? QString() : store.FindOrAddPatient(patientName, &id);
            bool storedBefore = false;
            if (error.isEmpty()) {
                // Another patient's number means nothing here: the store gives the next.
                if (record.patientId != id) record.number = 0;
                record.patientId = id;
                error = store.StoreSession(record, read.module.isEmpty() ? QString("Kwelmor") : read.module,
                                           &storedBefore);
            }
            if (!error.isEmpty()) {
                giveBack();
                tell(QString("%1: %2").arg(original, error));
                continue;
            }
            ::unlink(Native(claimed).constData());
            if (!storedBefore) ++stored;
        }
    }
    return stored;
}

StoreOpening OpenAndTakeIn(PatientStore& store, const QString& path) {
    StoreOpening opening;
    opening.error = store.Open(path);
    if (!opening.error.isEmpty()) return opening;
    opening.warning = store.LockWarning();
    // Another program holds the write lock: each write would wait for it in
    // vain; the records stay for a later start.
    if (!opening.warning.isEmpty()) return opening;
    // Kept records first: a session whose row was left running may be among them, done.
    opening.imported = ImportUnsaved(store, &opening.problems);
    opening.interrupted = store.MarkInterrupted();
    return opening;
}
