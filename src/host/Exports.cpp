// The module boundary: the eight functions a host finds by name, the four
// optional ones (two queries, the package folder and the answer callback),
// the three exported object references, and what loading and unloading the
// library do.
// Built into tbz_Kwelmor.so only; everything else of the library stays hidden.
//
// Every export returns integer codes and never lets a session's exception
// reach the host; exceptions while initialising do reach it.  The three
// module-wide references clear themselves when their object is destroyed by
// its owner (the host's application), so they never point at a freed object.

#include <algorithm>
#include <cstring>

#include "abi/ScriptModule.h"
#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/ModuleObjects.h"
#include "data/ResDatFile.h"
#include "exercise/ShowExerUnit.h"
#include "log/Log.h"
#include "settings/PanelCont.h"
#include "sys/SysUtils.h"
#include "vcl/ComponentRef.h"
#include "vcl/Forms.h"
#include "win/WinApi.h"

#define KW_EXPORT __attribute__((visibility("default")))

// ---- the module-wide references, exported a second time under the names the
// host looks for: each data symbol is the very variable, not a copy.
TKwelmorData* KwelmorData = nullptr;
TKwelmorShowExer* KwelmorShowExer = nullptr;
TKwelmorPanelForm* KwelmorPanelForm = nullptr;

KW_EXPORT extern TKwelmorData* ExportedKwelmorData asm("_KwelmorData") __attribute__((alias("KwelmorData")));
KW_EXPORT extern TKwelmorShowExer* ExportedKwelmorShowExer asm("_KwelmorShowExer")
    __attribute__((alias("KwelmorShowExer")));
KW_EXPORT extern TKwelmorPanelForm* ExportedKwelmorPanelForm asm("_KwelmorPanelForm")
    __attribute__((alias("KwelmorPanelForm")));

namespace {

// Clears a module-wide reference when its object goes, whoever destroys it.
class TObjectWatch : public TComponent {
public:
    TObjectWatch() : TComponent(nullptr) {}
    void Watch(TComponent* object) {
        if (object) FreeNotification(object);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != opRemove) return;
        if (component == KwelmorData) KwelmorData = nullptr;
        if (component == KwelmorShowExer) KwelmorShowExer = nullptr;
        if (component == KwelmorPanelForm) KwelmorPanelForm = nullptr;
    }
};

// What the library remembers between the exports.  Its destructor is the
// library's unload: it puts back the application and screen objects that were
// installed before the host's, while they are alive and the host's are still
// the installed ones (a host that replaced them since keeps its own choice).
struct ModuleState {
    TObjectWatch watch;
    TComponentRef ownApplication;
    TComponentRef ownScreen;
    bool ownSaved = false;
    TApplication* hostApplication = nullptr;
    TScreen* hostScreen = nullptr;
    // From InitializeScriptForms until FinalizeScriptForms has emptied all three references.
    bool initialised = false;
    // SetPackageFolder's folder, with a trailing separator; empty: the host program's.
    AnsiString packageFolder;
    // The host's callbacks, handed to every data module made.
    TrnResultsCallback callback = nullptr;
    TrnAnswerCallback answerCallback = nullptr;
    void* answerContext = nullptr;

    ~ModuleState() {
        if (!ownSaved) return;
        if (auto* screen = ownScreen.As<TScreen>(); screen && ::Screen == hostScreen) InstallScreen(screen);
        if (auto* app = ownApplication.As<TApplication>(); app && ::Application == hostApplication)
            InstallApplication(app);
    }
};

ModuleState gState;

void ReportError(const AnsiString& text) {
    if (::Application)
        ::Application->MessageBox(text, kw::kDisplayName, MB_OK | MB_ICONERROR);
    else
        MessageBoxA(nullptr, text.c_str(), kw::kDisplayName, MB_OK | MB_ICONERROR);
}

void CopyField(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

static_assert(kExerciseViewCells == TKwelmorShowExer::kMaxCells);

// Destroys one object and clears its reference; false when the destruction raised.
template <class T>
bool DestroyObject(T*& reference) {
    if (!reference) return true;
    try {
        delete reference;
    } catch (...) {
        return false;
    }
    reference = nullptr;
    return true;
}

// The folder the data module opens its package in.
AnsiString PackageFolder() { return gState.packageFolder.IsEmpty() ? HostFolder() : gState.packageFolder; }

// Makes the data module on the package folder (the callback it is to call
// handed over) and, when it is ready, the two windows unless they exist.
// 0 when the module can run sessions, -1 otherwise.
int CreateObjects(TApplication* app) {
    KwelmorData = Create<TKwelmorData>(app, PackageFolder());
    gState.watch.Watch(KwelmorData);
    if (KwelmorData) {
        KwelmorData->SetCallback(gState.callback);
        KwelmorData->SetAnswerCallback(gState.answerCallback, gState.answerContext);
    }
    if (!KwelmorData || KwelmorData->Failed() != 0) return scriptmodule::kNotReady;
    if (!KwelmorShowExer) {
        KwelmorShowExer = Create<TKwelmorShowExer>(app);
        gState.watch.Watch(KwelmorShowExer);
    }
    if (!KwelmorPanelForm) {
        KwelmorPanelForm = Create<TKwelmorPanelForm>(app);
        gState.watch.Watch(KwelmorPanelForm);
    }
    KwelmorData->SetSettingsPanel(KwelmorPanelForm->Panel_Kwelmor);
    return 0;
}

bool SessionRuns() { return KwelmorShowExer && (KwelmorShowExer->Visible() || KwelmorShowExer->Modal()); }

}  // namespace

extern "C" {

KW_EXPORT int InitializeScriptForms(TApplication* app, TScreen* screen) {
    // Once only until the module is finalised: a second set of objects would
    // orphan the first, and the host's objects would be remembered as the
    // module's own.  Without both objects nothing can be shown.
    if (gState.initialised || !app || !screen) return scriptmodule::kNotReady;
    gState.initialised = true;

    TScreen* previousScreen = InstallScreen(screen);
    TApplication* previousApplication = InstallApplication(app);
    if (!gState.ownSaved) {
        gState.ownSaved = true;
        gState.ownScreen.Reset(previousScreen);
        gState.ownApplication.Reset(previousApplication);
    }
    gState.hostScreen = screen;
    gState.hostApplication = app;

    KwelmorData = nullptr;
    KwelmorShowExer = nullptr;
    KwelmorPanelForm = nullptr;
    // The package in the program's folder (not this library's), unless the
    // host chose another.
    return CreateObjects(app);
}

KW_EXPORT int ShowExerForm(long value1, long value2) {
    if (!KwelmorData || !KwelmorShowExer || KwelmorData->Failed() != 0) return scriptmodule::kNotReady;
    // A call from inside a running session (a callback or a handler of the
    // host) would end that session; it is refused instead.
    if (SessionRuns()) return scriptmodule::kNotReady;
    KwelmorData->SetHostValues(static_cast<std::int32_t>(value1), static_cast<std::int32_t>(value2));
    try {
        return KwelmorShowExer->ShowModal();
    } catch (const Exception& e) {
        ReportError(e.Message);
    } catch (...) {
        ReportError("");
    }
    // The window closes as it would have: the host's callback receives what
    // was done so far.
    try {
        if (KwelmorShowExer) KwelmorShowExer->AbortSession();
    } catch (...) {
    }
    return scriptmodule::kSessionException;
}

KW_EXPORT TKwelmorShowExer* GetExerFormAddress() { return KwelmorShowExer; }

KW_EXPORT TKwelmorPanelForm* GetPropFormAddress() { return KwelmorPanelForm; }

KW_EXPORT TPanel* GetPanelAddress() { return KwelmorPanelForm ? KwelmorPanelForm->Panel_Kwelmor : nullptr; }

KW_EXPORT int FinalizeScriptForms() {
    if (!DestroyObject(KwelmorData) || !DestroyObject(KwelmorPanelForm) || !DestroyObject(KwelmorShowExer)) {
        ReportError("a");
        return 0;
    }
    gState.initialised = false;
    // A host registers its callbacks anew after a new InitializeScriptForms;
    // the package folder it chose stays chosen.
    gState.callback = nullptr;
    gState.answerCallback = nullptr;
    gState.answerContext = nullptr;
    return 0;
}

KW_EXPORT int GetScriptInfo(SCRIPT_INIT* info) {
    if (!info) return 0;
    CopyField(info->ShortName, sizeof info->ShortName, kw::kShortName);
    CopyField(info->LongName, sizeof info->LongName, kw::kDisplayName);
    CopyField(info->ModuleCode, sizeof info->ModuleCode, kw::kModuleCode);
    return 0;
}

KW_EXPORT int SetCallbackFunction(TrnResultsCallback callback) {
    if (!KwelmorData) return scriptmodule::kNotReady;
    gState.callback = callback;
    KwelmorData->SetCallback(callback);
    return 0;
}

KW_EXPORT int SetAnswerCallbackFunction(TrnAnswerCallback callback, void* context) {
    // Kept for every data module made from now on, the one of a session
    // under way included: its next attempt goes to the new callback.
    gState.answerCallback = callback;
    gState.answerContext = callback ? context : nullptr;
    if (KwelmorData) KwelmorData->SetAnswerCallback(gState.answerCallback, gState.answerContext);
    return 0;
}

KW_EXPORT int SetPackageFolder(const char* folder) {
    // The running session works on the package it has.
    if (SessionRuns()) return scriptmodule::kNotReady;
    gState.packageFolder = folder && *folder ? IncludeTrailingPathDelimiter(AnsiString(folder)) : AnsiString();
    if (!gState.initialised) return 0;
    // The old data module goes first: the new one takes its name.
    if (!DestroyObject(KwelmorData)) return scriptmodule::kNotReady;
    return CreateObjects(gState.hostApplication);
}

KW_EXPORT int GetExerciseView(ExerciseView* view) {
    if (!view || !KwelmorShowExer) return scriptmodule::kNotReady;
    const TKwelmorShowExer& window = *KwelmorShowExer;
    ExerciseView filled;
    filled.Shown = window.Visible() ? 1 : 0;
    filled.AwaitsAnswer = window.State() == session::Input ? 1 : 0;
    filled.Paused = window.State() == session::Paused ? 1 : 0;
    filled.CellCount = std::clamp(window.CellCount(), 0, kExerciseViewCells);
    filled.Cursor = window.Cursor();
    for (int cell = 0; cell < filled.CellCount; ++cell) {
        const AnsiString& letter = window.ExpectedLetter(cell);
        filled.Expected[cell] = letter.empty() ? ' ' : letter[0];
        filled.Given[cell] = window.Given(cell) ? 1 : 0;
    }
    *view = filled;
    return 0;
}

KW_EXPORT int GetPackageState(PackageState* state) {
    if (!state || !KwelmorData) return scriptmodule::kNotReady;
    TKwelmorData& data = *KwelmorData;
    const RESDATFILE& package = data.Package();
    PackageState filled;
    filled.DataFailed = data.Failed();
    filled.Opened = package.Status() == 0 ? 1 : 0;
    filled.FileSize = package.FileSize();
    filled.EntryCount = static_cast<std::int32_t>(package.Directory().size());
    CopyField(filled.DirectoryProblem, sizeof filled.DirectoryProblem, package.DirectoryProblem().c_str());
    // The directory holds its names lower-cased; a damaged one need not be in order.
    const AnsiString phraseList = AnsiString(kw::kMaterialEntry).LowerCase();
    for (const FILEENTRY& entry : package.Directory()) {
        if (entry.name == phraseList) filled.HasPhraseList = 1;
        if (EntryInsideFile(entry, package.FileSize())) continue;
        if (filled.EntriesPastEnd++ == 0) CopyField(filled.FirstPastEnd, sizeof filled.FirstPastEnd, entry.name.c_str());
    }
    for (const QuestTopic& topic : data.Material()) filled.PhraseCount += static_cast<std::int32_t>(topic.size());
    filled.UsablePhraseCount = data.UsablePhraseCount();
    *state = filled;
    return 0;
}

}  // extern "C"
