/*
 * Keeps one text, the database's location, in the user's INI settings and turns it into the
 * location to open. Reading and writing both go through Checked, so a kept value that no longer
 * passes, such as a path that is a folder by now, reads back as empty and DatabaseToOpen falls to
 * the default file.
 */
#include "store/DatabaseChoice.h"

#include <QFileInfo>
#include <QSettings>

#include "HostText.h"
#include "store/PatientStore.h"
#include "store/ServerAddress.h"

namespace {

constexpr const char* kKey = "database/location";

QSettings UserSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "tbz-host", "tbz-host"); }

// The location as it is kept, or why it cannot be.
QString Checked(const QString& location, QString* error) {
    const QString given = location.trimmed();
    if (given.isEmpty()) return {};
    if (IsServerLocation(given)) {
        const ServerAddress server = ParseServerAddress(given);
        *error = server.error;
        return server.error.isEmpty() ? given : QString();
    }
    // A path where nothing exists yet passes; only an existing folder is refused.
    if (QFileInfo(given).isDir()) {
        *error = Say("%1 to folder, nie plik bazy.", "%1 is a folder, not a database file.").arg(given);
        return {};
    }
    return QFileInfo(given).absoluteFilePath();
}

}  // namespace

QString RememberedDatabase() {
    QString error;
    return Checked(UserSettings().value(kKey).toString(), &error);
}

QString RememberDatabase(const QString& location) {
    QString error;
    const QString kept = Checked(location, &error);
    if (!error.isEmpty()) return error;
    QSettings settings = UserSettings();
    if (kept.isEmpty()) settings.remove(kKey);
    else settings.setValue(kKey, kept);
    // Written out now, so that status() below can tell of a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Say("Nie można zapisać ustawień w %1.", "Cannot write the settings to %1.").arg(settings.fileName());
    return {};
}

QString DatabaseToOpen(const QString& commandLine) {
    // Passed on unchecked: the store's own Open reports what is wrong with it.
    if (!commandLine.isEmpty()) return commandLine;
    const QString remembered = RememberedDatabase();
    return remembered.isEmpty() ? DefaultDatabasePath() : remembered;
}
