/*
 * Loads an exercise module as a shared library, looks up its exports by name and forwards the
 * host's calls to them. The order is Load, Initialize, use, Unload; Load begins with Unload, so
 * one object holds at most one module. Load and Initialize return an empty string for success and
 * otherwise a message for the user. `handle_` tells whether a module is loaded and `initialised_`
 * whether its forms may be used.
 */
#include "ModuleHost.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <iterator>

#include "HostText.h"

namespace {

// dlsym knows nothing of types: the cast trusts that the name at `index` belongs to a function of
// type Fn.
template <class Fn>
bool Find(void* handle, std::size_t index, Fn& out) {
    out = reinterpret_cast<Fn>(dlsym(handle, scriptmodule::kExportNames[index]));
    return out != nullptr;
}

QString TextOf(const char* field, std::size_t size) {
    return QString::fromUtf8(AnsiString(field, strnlen(field, size)).ToUtf8());
}

}  // namespace

ModuleHost::~ModuleHost() { Unload(); }

QString ModuleHost::DefaultModulePath() { return QDir(QCoreApplication::applicationDirPath()).filePath("tbz_Kwelmor.so"); }

QString ModuleHost::Load(const QString& path) {
    Unload();
    // The path is made absolute because dlopen searches the library folders for a name without a
    // slash.
    path_ = QFileInfo(path).absoluteFilePath();
    const QFileInfo file(path_);
    if (!file.exists())
        return Say("Nie można załadować modułu %1: nie ma takiego pliku.",
                   "Cannot load the module %1: there is no such file.")
            .arg(path_);
    if (!file.isFile())
        return Say("Nie można załadować modułu %1: to nie jest plik.", "Cannot load the module %1: it is not a file.")
            .arg(path_);
    // RTLD_NOW makes an unresolved symbol fail here, with a message, and not at a later call;
    // RTLD_LOCAL keeps the module's symbols from libraries loaded after it.
    void* handle = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Say("Nie można załadować modułu %1: %2", "Cannot load the module %1: %2")
            .arg(path_, QString::fromLocal8Bit(dlerror()));
    // In the order of scriptmodule::kExportNames.
    Exports fn;
    const bool found[] = {
        Find(handle, 0, fn.initialize), Find(handle, 1, fn.showExerForm), Find(handle, 2, fn.exerForm),
        Find(handle, 3, fn.propForm),   Find(handle, 4, fn.panel),        Find(handle, 5, fn.finalize),
        Find(handle, 6, fn.scriptInfo), Find(handle, 7, fn.setCallback),
    };
    // Catches a changed number of exports, not a changed order; the indexes above must be matched
    // by hand.
    static_assert(std::size(found) == std::size(scriptmodule::kExportNames));
    for (std::size_t i = 0; i < std::size(found); ++i) {
        if (found[i]) continue;
        // `handle_` is not set yet, so Unload would not close this handle.
        dlclose(handle);
        return Say("Moduł %1 nie udostępnia funkcji %2: to nie jest moduł ćwiczenia.",
                   "The module %1 lacks the export %2: it is not an exercise module.")
            .arg(path_, scriptmodule::kExportNames[i]);
    }
    handle_ = handle;
    fn_ = fn;
    // The module describes itself before it is initialised. ModuleCode, and through it
    // PackagePath, read this record, so a failed Initialize can still name the package.
    std::memset(&info_, 0, sizeof info_);
    fn_.scriptInfo(&info_);
    return {};
}

QString ModuleHost::Initialize(TApplication* app, TScreen* screen) {
    if (!handle_) return Say("Moduł nie jest załadowany.", "The module is not loaded.");
    // A second call succeeds without entering the module again.
    if (initialised_) return {};
    // Whatever InitializeScriptForms returns, the module holds objects now
    // that FinalizeScriptForms must take down.
    initialised_ = true;
    if (fn_.initialize(app, screen) == 0) return {};
    QString why = DiagnoseInitialization();
    // After a failure the forms are taken down but the library stays loaded, so Initialize may be
    // tried again.
    fn_.finalize();
    initialised_ = false;
    return why;
}

// Works out a likely reason from the package file, from the plainest cause on: missing, not a
// file, unreadable. What is left is blamed on the content, and the log's path is only named, not
// checked.
QString ModuleHost::DiagnoseInitialization() const {
    const QString package = PackagePath();
    const QFileInfo file(package);
    const QString head = Say("Nie można uruchomić modułu %1: ", "Cannot initialise the module %1: ").arg(path_);
    if (!file.exists())
        return head + Say("brak pakietu zasobów %1.", "its resource package %1 is missing.").arg(package);
    if (!file.isFile()) return head + Say("%1 nie jest plikiem.", "%1 is not a file.").arg(package);
    QFile reader(package);
    if (!reader.open(QIODevice::ReadOnly))
        return head + Say("nie można czytać pakietu %1: %2", "its resource package %1 cannot be read: %2")
                          .arg(package, reader.errorString());
    const QString log = QDir(QFileInfo(package).absolutePath()).filePath("Log/tbz_" + ModuleCode());
    return head + Say("pakiet %1 jest uszkodzony albo nie ma materiału ćwiczenia (szczegóły w dzienniku %2).",
                      "its resource package %1 is damaged or holds no exercise material (the log in %2 says more).")
                      .arg(package, log);
}

// finalize runs code of the module, so it must come before dlclose. The pointers are cleared
// afterwards because they lead into the closed library. Repeated calls do nothing, which lets the
// destructor and Load call this freely.
void ModuleHost::Unload() {
    if (!handle_) return;
    if (initialised_) fn_.finalize();
    initialised_ = false;
    dlclose(handle_);
    handle_ = nullptr;
    fn_ = {};
}

QString ModuleHost::LongName() const {
    const QString name = TextOf(info_.LongName, sizeof info_.LongName);
    return name.isEmpty() ? QFileInfo(path_).fileName() : name;
}

QString ModuleHost::ModuleCode() const { return TextOf(info_.ModuleCode, sizeof info_.ModuleCode); }

// The package is looked for beside the running program, even when the module was loaded from
// another folder.
QString ModuleHost::PackagePath() const {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(scriptmodule::kPackagePrefix + ModuleCode() + scriptmodule::kPackageSuffix);
}

// Before Initialize the module is not entered, and the caller gets kNotReady in place of the
// module's own result.
int ModuleHost::ShowExerForm(long value1, long value2) const {
    return initialised_ ? fn_.showExerForm(value1, value2) : scriptmodule::kNotReady;
}

int ModuleHost::SetCallback(TrnResultsCallback callback) const {
    return initialised_ ? fn_.setCallback(callback) : scriptmodule::kNotReady;
}

// These three give null until Initialize has succeeded. Do not keep the pointers past Unload,
// which has the module take its objects down.
TPanel* ModuleHost::Panel() const { return initialised_ ? fn_.panel() : nullptr; }
TKwelmorPanelForm* ModuleHost::SettingsWindow() const { return initialised_ ? fn_.propForm() : nullptr; }
TKwelmorShowExer* ModuleHost::ExerciseWindow() const { return initialised_ ? fn_.exerForm() : nullptr; }
