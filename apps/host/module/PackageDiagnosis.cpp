#include "module/PackageDiagnosis.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>

#include "HostText.h"
#include "data/DataModule.h"

namespace {

QString Utf8(const AnsiString& text) { return QString::fromStdString(text.ToUtf8()); }

// The file as the file system shows it: missing, a folder, unreadable.
QString FileFault(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return Say("brak pakietu zasobów %1.", "its resource package %1 is missing.").arg(path);
    if (!file.isFile()) return Say("%1 nie jest plikiem.", "%1 is not a file.").arg(path);
    QFile reader(path);
    if (!reader.open(QIODevice::ReadOnly))
        return Say("nie można czytać pakietu %1: %2", "its resource package %1 cannot be read: %2")
            .arg(path, reader.errorString());
    return {};
}

bool LiesPastEnd(const FILEENTRY& entry, long fileSize) {
    return entry.offset < 0 || entry.size < 0 ||
           static_cast<std::int64_t>(entry.offset) + entry.size > static_cast<std::int64_t>(fileSize);
}

// The package's own bytes: empty, a directory cut short, entries past the end.
QString FormatFault(const QString& path, const RESDATFILE& reader) {
    if (reader.FileSize() == 0)
        return Say("pakiet zasobów %1 jest pusty (0 bajtów).", "its resource package %1 is empty (0 bytes).").arg(path);
    if (!reader.DirectoryProblem().empty())
        return Say("pakiet zasobów %1 jest uszkodzony: jego spisu nie da się przeczytać w całości (%2); plik jest "
                   "ucięty albo nie jest pakietem.",
                   "its resource package %1 is damaged: its directory cannot be read whole (%2); the file is cut "
                   "off or is not a package.")
            .arg(path, Utf8(reader.DirectoryProblem()));
    int pastEnd = 0;
    const FILEENTRY* first = nullptr;
    for (const FILEENTRY& entry : reader.Directory()) {
        if (!LiesPastEnd(entry, reader.FileSize())) continue;
        if (!first) first = &entry;
        ++pastEnd;
    }
    if (first)
        return Say("pakiet zasobów %1 jest uszkodzony: %2 z %3 pozycji leży poza końcem pliku (pierwsza: %4); plik "
                   "jest ucięty.",
                   "its resource package %1 is damaged: %2 of %3 entries lie past the end of the file (the first: "
                   "%4); the file is cut off.")
            .arg(path)
            .arg(pastEnd)
            .arg(reader.Directory().size())
            .arg(Utf8(first->name));
    return {};
}

bool HasEntry(const RESDATFILE& reader, const QString& name) {
    // The directory holds its names lower-cased.
    const AnsiString wanted = AnsiString::FromUtf8(name.toStdString()).LowerCase();
    for (const FILEENTRY& entry : reader.Directory())
        if (entry.name == wanted) return true;
    return false;
}

// The phrase list: missing, unreadable, or without one phrase a session can use.
QString MaterialFault(const PackageSubject& package, TKwelmorData& data) {
    if (data.Failed() != 0) {
        if (!HasEntry(data.Package(), package.phraseList))
            return Say("pakiet zasobów %1 nie zawiera listy fraz %2.",
                       "its resource package %1 holds no phrase list %2.")
                .arg(package.path, package.phraseList);
        return Say("nie można przeczytać listy fraz %2 z pakietu %1 (szczegóły w dzienniku %3).",
                   "the phrase list %2 of its resource package %1 cannot be read (the log in %3 says more).")
            .arg(package.path, package.phraseList, package.logFolder);
    }
    for (const QuestTopic& topic : data.Material())
        if (!topic.empty()) return {};
    return Say("lista fraz %2 pakietu zasobów %1 nie zawiera żadnej frazy, której można użyć: każda sesja "
               "skończyłaby się od razu.",
               "the phrase list %2 of its resource package %1 holds no usable phrase: every session would end "
               "at once.")
        .arg(package.path, package.phraseList);
}

}  // namespace

QString PackageFault(const PackageSubject& package, TKwelmorData* data) {
    if (QString fault = FileFault(package.path); !fault.isEmpty()) return fault;
    // A reader that did not open the file leaves nothing more to read.
    if (!data || data->Package().Status() != 0) return {};
    if (QString fault = FormatFault(package.path, data->Package()); !fault.isEmpty()) return fault;
    return MaterialFault(package, *data);
}
