#include "store/UnsavedSessions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "HostText.h"
#include "store/ResultFieldReader.h"

namespace {

QString FilePattern(const QString& databasePath) { return QFileInfo(databasePath).completeBaseName() + ".unsaved-"; }

bool RecordFromJson(const QByteArray& bytes, SessionRecord& record, QString& module) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject object = document.object();
    if (!object.value("patient").isString() || !object.value("number").isDouble()) return false;
    record.patientId = object.value("patientId").toInteger();
    record.patientName = object.value("patient").toString();
    record.number = object.value("number").toInt();
    record.started = object.value("started").toString();
    record.ended = object.value("ended").toString();
    record.failure = object.value("failure").toString();
    module = object.value("module").toString();
    const QJsonObject results = object.value("results").toObject();
    record.returnValue = results.value("ShowExerForm").toInt();
    if (results.value("Total").isDouble()) {
        ResultsCopy copy;
        ForEachResultField(ResultFieldReader<QJsonObject>{results}, copy);  // as ResultsJson wrote it
        record.results = copy;
    }
    return true;
}

}  // namespace

QString SaveBeside(const PatientStore& store, const SessionRecord& record, const QString& module, QString* error) {
    const QString databasePath = store.Path();
    QString json = SessionJson(record);
    // The module the session belongs to goes in front of the record's own keys.
    json.insert(1, QString("\"module\": %1, ").arg(JsonString(module)));
    const QString name = FilePattern(databasePath.isEmpty() ? "tbz-host.sqlite" : databasePath) +
                         QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz") +
                         QString("-%1-%2.json").arg(record.patientId).arg(record.number);
    QStringList folders;
    if (!databasePath.isEmpty()) folders << QFileInfo(databasePath).absolutePath();
    folders << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) << QDir::tempPath();
    QStringList failures;
    for (const QString& folder : folders) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
        QSaveFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly) && file.write(json.toUtf8() + "\n") >= 0 && file.commit())
            return file.fileName();
        failures << QString("%1: %2").arg(file.fileName(), file.errorString());
    }
    if (error) *error = failures.join("; ");
    return {};
}

int ImportUnsaved(PatientStore& store, QStringList* problems) {
    if (!store.IsOpen() || !store.ReadOnlyReason().isEmpty()) return 0;
    const QDir folder = QFileInfo(store.Path()).absoluteDir();
    const QStringList files = folder.entryList({FilePattern(store.Path()) + "*.json"}, QDir::Files, QDir::Name);
    int stored = 0;
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        QFile file(path);
        SessionRecord record;
        QString module;
        if (!file.open(QIODevice::ReadOnly) || !RecordFromJson(file.readAll(), record, module)) {
            if (problems) *problems << Say("%1: nieczytelny zapis sesji", "%1: not a readable session record").arg(path);
            continue;
        }
        file.close();
        // The patient the record names: by number when the name still
        // matches, else by name, else made anew.
        const QString& patientName = record.patientName;
        std::optional<Patient> patient = store.PatientById(record.patientId);
        if (!patient || patient->name.compare(patientName, Qt::CaseInsensitive) != 0) patient = store.FindPatient(patientName);
        std::int64_t id = patient ? patient->id : 0;
        QString error;
        if (!patient) error = store.AddPatient(patientName, &id);
        if (error.isEmpty()) {
            // The number stays unless the patient has a session of that number by now.
            const bool samePatient = record.patientId == id;
            record.patientId = id;
            const std::vector<SessionRecord> kept = store.Sessions(id);
            const bool taken = std::any_of(kept.begin(), kept.end(),
                                           [&record](const SessionRecord& s) { return s.number == record.number; });
            if (!samePatient || taken || record.number < 1) record.number = store.NextSessionNumber(id);
            error = store.AddSession(record, module.isEmpty() ? QString("Kwelmor") : module);
        }
        if (!error.isEmpty()) {
            if (problems) *problems << QString("%1: %2").arg(path, error);
            continue;
        }
        QFile::remove(path);
        ++stored;
    }
    return stored;
}

StoreOpening OpenAndTakeIn(PatientStore& store, const QString& path) {
    StoreOpening opening;
    opening.error = store.Open(path);
    if (opening.error.isEmpty()) opening.imported = ImportUnsaved(store, &opening.problems);
    return opening;
}
