/*
 * Finds the first thing wrong with a resource package and words it through Say, in Polish and
 * English. PackageFault checks from the outside in: the file on disk, then the structure the
 * module reported in PackageState, then the phrase list inside. The first non-empty text is
 * returned, so one fault is named even when several hold, and an empty text means that the next
 * check may run.
 */
#include "module/PackageDiagnosis.h"

#include <QFile>
#include <QFileInfo>

#include "HostText.h"

namespace {

// The file as the file system shows it: missing, a folder, unreadable.
QString FileFault(const QString& path) {
    const QFileInfo file(path);
    // A missing path fails isFile() too, so existence is asked first; the other way round a
    // missing package would be described as not being a file.
    if (!file.exists()) return Say("brak pakietu zasobów %1.", "its resource package %1 is missing.").arg(path);
    if (!file.isFile()) return Say("%1 nie jest plikiem.", "%1 is not a file.").arg(path);
    QFile reader(path);
    // Opening is itself the test: nothing is read, and reader closes the file again when it goes
    // out of scope.
    if (!reader.open(QIODevice::ReadOnly))
        return Say("nie można czytać pakietu %1: %2", "its resource package %1 cannot be read: %2")
            .arg(path, reader.errorString());
    return {};
}

// The package's own bytes: empty, a directory cut short, entries past the end.
QString FormatFault(const QString& path, const PackageState& state) {
    // Asked before the directory, so a file of 0 bytes is called empty, not damaged, whatever else
    // the state holds.
    if (state.FileSize == 0)
        return Say("pakiet zasobów %1 jest pusty (0 bajtów).", "its resource package %1 is empty (0 bytes).").arg(path);
    // A zero first character means that the module reported no directory problem.
    if (state.DirectoryProblem[0] != '\0')
        return Say("pakiet zasobów %1 jest uszkodzony: jego spisu nie da się przeczytać w całości (%2); plik jest "
                   "ucięty albo nie jest pakietem.",
                   "its resource package %1 is damaged: its directory cannot be read whole (%2); the file is cut "
                   "off or is not a package.")
            .arg(path, ModuleText(state.DirectoryProblem, sizeof state.DirectoryProblem));
    // A single entry past the end is enough to refuse the package.
    if (state.EntriesPastEnd > 0)
        return Say("pakiet zasobów %1 jest uszkodzony: %2 z %3 pozycji leży poza końcem pliku (pierwsza: %4); plik "
                   "jest ucięty.",
                   "its resource package %1 is damaged: %2 of %3 entries lie past the end of the file (the first: "
                   "%4); the file is cut off.")
            .arg(path)
            .arg(state.EntriesPastEnd)
            .arg(state.EntryCount)
            .arg(ModuleText(state.FirstPastEnd, sizeof state.FirstPastEnd));
    return {};
}

// The phrase list: missing, unreadable, or without one phrase a session can use.
QString MaterialFault(const PackageSubject& package, const PackageState& state) {
    // A failed load is split in two: either the entry is absent from the package, or it is there
    // but could not be read, and then the log is pointed to.
    if (state.DataFailed != 0) {
        if (!state.HasPhraseList)
            return Say("pakiet zasobów %1 nie zawiera listy fraz %2.",
                       "its resource package %1 holds no phrase list %2.")
                .arg(package.path, package.phraseList);
        return Say("nie można przeczytać listy fraz %2 z pakietu %1 (szczegóły w dzienniku %3).",
                   "the phrase list %2 of its resource package %1 cannot be read (the log in %3 says more).")
            .arg(package.path, package.phraseList, package.logFolder);
    }
    // Reached only when loading did not fail, so zero here means a list that was read but has
    // nothing to offer; one usable phrase is enough.
    if (state.UsablePhraseCount > 0) return {};
    return Say("lista fraz %2 pakietu zasobów %1 nie zawiera żadnej frazy, której można użyć: każda sesja "
               "skończyłaby się od razu.",
               "the phrase list %2 of its resource package %1 holds no usable phrase: every session would end "
               "at once.")
        .arg(package.path, package.phraseList);
}

}  // namespace

// An empty result does not prove the module ready: it is also returned when the file can be opened
// here but `state` is null or not Opened.
QString PackageFault(const PackageSubject& package, const PackageState* state) {
    if (QString fault = FileFault(package.path); !fault.isEmpty()) return fault;
    // A reader that did not open the file leaves nothing more to read.
    if (!state || !state->Opened) return {};
    if (QString fault = FormatFault(package.path, *state); !fault.isEmpty()) return fault;
    return MaterialFault(package, *state);
}
