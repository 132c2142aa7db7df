/*
 * Takes an exercise module through loading, initialising, use and closing, and turns each failure
 * on the way into a text for the user. Load fills the handle, the export table and the script
 * info; Initialize opens the calls a session needs; Unload undoes both in reverse order. The
 * package's file name is built from the module code in the script info, so package paths mean
 * something only after Load. The package stamp is kept only for a package that opened without a
 * problem, which lets UsePackageFolder skip one that has not changed.
 */
#include "module/ModuleHost.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <cstring>

#include "HostText.h"
#include "module/PackageDiagnosis.h"
#include "sys/LogRoot.h"

namespace {

// Why the file cannot be a shared library at all, before dlopen says it in
// its own terms ("file too short", "invalid ELF header"); empty when it may be one.
QString NotALibrary(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};  // dlopen names the reason
    const QByteArray head = file.read(4);
    if (head.isEmpty()) return Say("plik jest pusty.", "the file is empty.");
    // The literal is in two parts because E is a hex digit and would be read into the \x7f escape.
    // A file of one to three bytes fails here too.
    if (head != QByteArray("\x7f" "ELF", 4))
        return Say("to nie jest biblioteka współdzielona (plik nie zaczyna się nagłówkiem ELF).",
                   "it is not a shared library (the file does not begin with an ELF header).");
    return {};
}

}  // namespace

ModuleHost::~ModuleHost() { Unload(); }

QString ModuleHost::DefaultModulePath() { return QDir(QCoreApplication::applicationDirPath()).filePath("tbz_Kwelmor.so"); }

QString ModuleHost::Load(const QString& path) {
    // The module held before goes first, so it is gone even when the new one then fails to load.
    Unload();
    path_ = QFileInfo(path).absoluteFilePath();
    const QFileInfo file(path_);
    if (!file.exists())
        return Say("Nie można załadować modułu %1: nie ma takiego pliku.",
                   "Cannot load the module %1: there is no such file.")
            .arg(path_);
    if (!file.isFile())
        return Say("Nie można załadować modułu %1: to nie jest plik.", "Cannot load the module %1: it is not a file.")
            .arg(path_);
    if (QString fault = NotALibrary(path_); !fault.isEmpty())
        return Say("Nie można załadować modułu %1: %2", "Cannot load the module %1: %2").arg(path_, fault);
    void* handle = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Say("Nie można załadować modułu %1: %2", "Cannot load the module %1: %2")
            .arg(path_, QString::fromLocal8Bit(dlerror()));
    scriptmodule::Exports fn;
    // The table is filled in a local copy, and the members are set only once nothing is missing,
    // so a refused library leaves the object unloaded.
    if (const char* missing = scriptmodule::FindExports([handle](const char* name) { return dlsym(handle, name); }, fn)) {
        dlclose(handle);
        return Say("Moduł %1 nie udostępnia funkcji %2: to nie jest moduł ćwiczenia.",
                   "The module %1 lacks the export %2: it is not an exercise module.")
            .arg(path_, missing);
    }
    handle_ = handle;
    fn_ = fn;
    // Zeroed first, so that a field the module does not fill reads as empty and not as the text of
    // a module loaded earlier.
    std::memset(&info_, 0, sizeof info_);
    fn_.scriptInfo(&info_);
    return {};
}

QString ModuleHost::Initialize(TApplication* app, TScreen* screen) {
    if (!handle_) return Say("Moduł nie jest załadowany.", "The module is not loaded.");
    if (initialised_) return {};
    // Whatever InitializeScriptForms returns, the module holds objects now
    // that FinalizeScriptForms must take down.
    initialised_ = true;
    // A failed start is not returned at once: PackageProblem may find a more exact reason in the
    // package.
    const bool started = fn_.initialize(app, screen) == 0;
    // A module that started may still have a package no session can use.
    const QString why = PackageProblem(started);
    if (why.isEmpty()) {
        packageStamp_ = PackageStamp();
        return {};
    }
    // The reason was taken before this call, while the module could still report its package's
    // state. The library stays loaded, so Initialize can be tried again.
    fn_.finalize();
    initialised_ = false;
    return Say("Nie można uruchomić modułu %1: ", "Cannot initialise the module %1: ").arg(path_) + why;
}

QString ModuleHost::UsePackageFolder(const QString& folder) {
    if (!handle_) return Say("Moduł nie jest załadowany.", "The module is not loaded.");
    // An empty folder stays empty, since QDir would take an empty path as the current directory.
    const QString wanted = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    // An empty stamp never counts as unchanged, so a package that was missing or failed to open is
    // tried again even in the same folder.
    if (wanted == packageFolder_ && !packageStamp_.isEmpty() && packageStamp_ == PackageStamp()) return {};
    if (!fn_.setPackageFolder) {
        if (wanted.isEmpty()) return {};
        return Say("Moduł %1 otwiera tylko pakiet obok programu, nie pakiet z folderu %2.",
                   "The module %1 opens only the package beside the program, not the one in %2.")
            .arg(path_, wanted);
    }
    // Set before the module is asked, because PackagePath, and with it the diagnosis and the
    // stamp, reads this folder. After a failure the new folder stays set with no stamp, so the
    // next call tries again.
    packageFolder_ = wanted;
    packageStamp_.clear();
    const int result = fn_.setPackageFolder(ToModuleText(wanted).c_str());
    if (!initialised_) return {};  // Initialize opens it and says what it finds
    const QString why = PackageProblem(result == 0);
    if (why.isEmpty()) {
        packageStamp_ = PackageStamp();
        return {};
    }
    return Say("Nie można otworzyć pakietu: %1", "Cannot open the package: %1").arg(why);
}

// The diagnosis of PackageFault comes first, even for a package that opened; the general text is
// used only when the module refused the package and no fault was found.
QString ModuleHost::PackageProblem(bool opened) const {
    const std::optional<PackageState> package = Package();
    const QString why = PackageFault({PackagePath(), PhraseListName(), LogFolder()}, package ? &*package : nullptr);
    if (opened || !why.isEmpty()) return why;
    return Say("pakiet %1 jest uszkodzony albo nie ma materiału ćwiczenia (szczegóły w dzienniku %2).",
               "its resource package %1 is damaged or holds no exercise material (the log in %2 says more).")
        .arg(PackagePath(), LogFolder());
}

// Size and time in milliseconds, so 2048 bytes give a text like "2048 1700000000000". A missing
// file gives an empty stamp.
QString ModuleHost::PackageStamp() const {
    const QFileInfo file(PackagePath());
    if (!file.exists()) return {};
    return QString("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

// Needs only a loaded module, not an initialised one. The export is optional, so its pointer is
// tested before the call.
std::optional<PackageState> ModuleHost::Package() const {
    PackageState state;
    if (!handle_ || !fn_.packageState || fn_.packageState(&state) != 0) return std::nullopt;
    return state;
}

std::optional<ExerciseView> ModuleHost::Exercise() const {
    ExerciseView view;
    if (!initialised_ || !fn_.exerciseView || fn_.exerciseView(&view) != 0) return std::nullopt;
    return view;
}

QString ModuleHost::PhraseListName() const { return ModuleCode() + scriptmodule::kPhraseListSuffix; }

QString ModuleHost::LogFolder() const {
    // Where the module decides to write, by the same rule: the module and the
    // host are one program.
    const AnsiString root = LogRoot(ToModuleText(QCoreApplication::applicationDirPath()),
                                    ToModuleText(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    return FromModuleText(root) + "tbz_" + ModuleCode();
}

// finalize runs code inside the library and so must come before dlclose, after which the pointers
// in fn_ lead nowhere and are cleared. With no module loaded this does nothing, so Load and the
// destructor can call it at any time.
void ModuleHost::Unload() {
    if (!handle_) return;
    if (initialised_) fn_.finalize();
    initialised_ = false;
    dlclose(handle_);
    handle_ = nullptr;
    fn_ = {};
    packageFolder_.clear();
    packageStamp_.clear();
}

// The file name stands in when the module gave no name.
QString ModuleHost::LongName() const {
    const QString name = ModuleText(info_.LongName, sizeof info_.LongName);
    return name.isEmpty() ? QFileInfo(path_).fileName() : name;
}

QString ModuleHost::ModuleCode() const { return ModuleText(info_.ModuleCode, sizeof info_.ModuleCode); }

QString ModuleHost::PackagePath() const {
    return QDir(packageFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : packageFolder_)
        .filePath(scriptmodule::kPackagePrefix + ModuleCode() + scriptmodule::kPackageSuffix);
}

// Package would already answer for a module that is only loaded, so the count is held at 0 here
// until Initialize has succeeded.
int ModuleHost::PhraseCount() const {
    const std::optional<PackageState> package = initialised_ ? Package() : std::nullopt;
    return package ? package->PhraseCount : 0;
}

int ModuleHost::ShowExerForm(long value1, long value2) const {
    return initialised_ ? fn_.showExerForm(value1, value2) : scriptmodule::kNotReady;
}

int ModuleHost::SetCallback(TrnResultsCallback callback) const {
    return initialised_ ? fn_.setCallback(callback) : scriptmodule::kNotReady;
}

// Unlike SetCallback, this works from Load on, before Initialize; the export is optional, so it is
// tested as well as the handle.
int ModuleHost::SetAnswerCallback(TrnAnswerCallback callback, void* context) const {
    return handle_ && fn_.setAnswerCallback ? fn_.setAnswerCallback(callback, context) : scriptmodule::kNotReady;
}

TPanel* ModuleHost::Panel() const { return initialised_ ? fn_.panel() : nullptr; }
