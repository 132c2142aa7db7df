#pragma once
// One exercise module loaded with dlopen and driven through its exports only.
// Load finds the library and every export; Initialize lends the module the
// host's application and screen objects.  Each returns a message saying
// which file failed and why (empty on success); a module that failed leaves
// the host as it was, and Unload (or the destructor) finalises what was
// initialised and closes the library.  A module whose resource package no
// session can use (PackageDiagnosis.h) counts as one that failed to start.
//
// The package: the one beside the program unless UsePackageFolder points
// the module at another folder (a therapist's own material, the optional
// export SetPackageFolder).  The module opens the package there at once and
// keeps its panel; the host asks before every session, and a package that
// has not changed since is not opened again.

#include <QString>
#include <optional>

#include "abi/ScriptModule.h"

class ModuleHost {
public:
    ModuleHost() = default;
    ~ModuleHost();
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    // tbz_Kwelmor.so in the program's own folder.
    static QString DefaultModulePath();

    [[nodiscard]] QString Load(const QString& path);
    [[nodiscard]] QString Initialize(TApplication* app, TScreen* screen);
    void Unload();

    bool Loaded() const { return handle_ != nullptr; }
    bool Ready() const { return initialised_; }
    // From GetScriptInfo (UTF-8); the file name until the module is loaded.
    QString LongName() const;
    QString ModuleCode() const;
    // The package the module reads: in the folder of UsePackageFolder, else
    // in the host program's folder.
    QString PackagePath() const;
    // Between sessions: the module works on the package in `folder` (empty:
    // the one beside the program) from now on.  Returns why it cannot (no
    // such export, the package there is missing or damaged: the module then
    // runs no session until a usable one is given); empty when it does.
    [[nodiscard]] QString UsePackageFolder(const QString& folder);
    QString PackageFolder() const { return packageFolder_; }
    // The phrases the module loaded from its package, every category and
    // level (0 until Initialize succeeds).
    int PhraseCount() const;

    int ShowExerForm(long value1, long value2) const;
    int SetCallback(TrnResultsCallback callback) const;
    // Every attempt of the sessions to come (SetAnswerCallbackFunction);
    // -1 when the module is not loaded or does not report attempts.
    int SetAnswerCallback(TrnAnswerCallback callback, void* context) const;
    TPanel* Panel() const;
    // What the exercise window shows now (GetExerciseView); empty when the
    // module is not initialised or does not report it.
    std::optional<ExerciseView> Exercise() const;

private:
    // What the module's data module made of its package (GetPackageState);
    // empty when there is no data module or the module does not report it.
    std::optional<PackageState> Package() const;
    QString PhraseListName() const;
    QString LogFolder() const;

    void* handle_ = nullptr;
    scriptmodule::Exports fn_;
    SCRIPT_INIT info_{};
    // What is wrong with the package the module opened (PackageDiagnosis.h);
    // when nothing more can be said of one the module did not take
    // (`opened` false), that it is damaged or holds no material.  Empty
    // for a package sessions can use.
    QString PackageProblem(bool opened) const;
    // The package file's size and time of change, to see that it changed.
    QString PackageStamp() const;

    bool initialised_ = false;  // InitializeScriptForms was called (Finalize pending)
    QString path_;
    QString packageFolder_;     // absolute; empty: the host program's folder
    QString packageStamp_;      // of the package the module opened last; empty when it failed
};
