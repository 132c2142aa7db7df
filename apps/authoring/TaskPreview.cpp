/*
 * Shows a phrase as a task by running the module on it and taking a picture of the screen.
 * WritePreviewPackage first saves a package made for that line and its media; RenderPreview then
 * loads the module, points it at that folder, sets its panel and runs a scripted session, which
 * ends once the picture is taken. OffscreenScreenArguments belongs before both, since Qt reads its
 * arguments when the application object is constructed.
 */
#include "TaskPreview.h"

#include <dlfcn.h>

#include <fstream>

#include "AuthoringError.h"
#include "abi/ScriptModule.h"
#include "data/ModuleCode.h"
#include "qt/QtScreenshot.h"
#include "sys/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace fs = std::filesystem;

namespace authoring {

namespace {

// Longer than any instruction and presentation take before the letters.
constexpr double kTaskWaitMs = 10.0 * 60000.0;

[[noreturn]] void Fail(const std::string& english, const std::string& polish) { throw AuthoringError(english, polish); }

// The controls a preview sets: the set of the phrase and its level.
const char* const kSetBoxes[kCategoryCount] = {"CkPoziom", "CkPorownania", "CkPowiedzenia", "CkPrzyslowia"};
// Indexed by Category like kSetBoxes, so both must keep the order of the category numbers.
const char* const kLevelEdits[kCategoryCount] = {"EPoziom", "EPoziomPor", "EPoziomPow", "EPoziomPrz"};

TControl* Named(TWinControl& panel, const AnsiString& name) {
    return FindControl(panel, [&](const TControl& control) {
        return cp1250::SameText(control.Name(), name) || cp1250::SameText(control.Name(), "Kwelmor" + name);
    });
}

void Check(TWinControl& panel, const char* name, bool on) {
    // When no check box of that name turns up, nothing is reported and the module keeps its own
    // setting.
    if (auto* box = dynamic_cast<TCheckBox*>(Named(panel, name))) box->SetChecked(on);
}

void ApplySettings(TWinControl& panel, const SngQuest& phrase, const PreviewOptions& options) {
    for (int set = 1; set < kCategoryCount; ++set) Check(panel, kSetBoxes[set], set == phrase.Category);
    // Set after the loop, so for a phrase of another category this box is cleared only once the
    // phrase's own is on.
    Check(panel, kSetBoxes[0], phrase.Category == kCategoryBasic);
    if (auto* edit = dynamic_cast<TEdit*>(Named(panel, kLevelEdits[phrase.Category])))
        edit->SetText(AnsiString(std::to_string(phrase.Level)));
    Check(panel, "CkPierwszaLitera", options.firstLetter);
    Check(panel, "CkPierwszaSylaba", options.firstSyllable);
    Check(panel, "CkLiteryNaEkranie", options.onScreenKeyboard);
}

// The module loaded for one preview, finalised and closed however it ends.
class LoadedModule {
public:
    explicit LoadedModule(const fs::path& path) {
        // RTLD_NOW makes an unresolved function fail here with a message rather than in the middle
        // of a session; RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const std::string why = dlerror();
            Fail("cannot load the module " + path.string() + ": " + why,
                 "nie można załadować modułu " + path.string() + ": " + why);
        }
        if (const char* missing = scriptmodule::FindExports([this](const char* name) { return dlsym(handle_, name); },
                                                            fn_))
            Fail(path.string() + " lacks the export " + missing, path.string() + " nie ma funkcji " + missing);
        if (!fn_.setPackageFolder || !fn_.exerciseView)
            Fail(path.string() + " cannot preview (no SetPackageFolder or GetExerciseView)",
                 path.string() + " nie umie pokazać podglądu (brak SetPackageFolder albo GetExerciseView)");
    }
    ~LoadedModule() {
        // Must come before dlclose, since finalize is code of the library being closed.
        if (initialised_) fn_.finalize();
        dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const scriptmodule::Exports& Fn() const { return fn_; }
    bool Initialise(TApplication& app) {
        // Set before the call, so a start that fails is finalised too.
        initialised_ = true;
        return fn_.initialize(&app, ::Screen) == 0;
    }

private:
    void* handle_ = nullptr;
    scriptmodule::Exports fn_;
    bool initialised_ = false;
};

}  // namespace

void WritePreviewPackage(const MaterialPackage& package, int line, const fs::path& folder) {
    const std::optional<PhraseRow> row = package.Phrase(line);
    if (!row || !row->record)
        Fail("line " + std::to_string(line) + " is no phrase the module reads",
             "wiersz " + std::to_string(line) + " nie jest frazą, którą moduł czyta");
    MaterialPackage alone = MaterialPackage::NewFrom(package);
    alone.AddLine(row->text);
    const PhraseMedia media = MediaOf(*row->record);
    // Entries the package lacks are skipped, and the preview package goes without them.
    for (const std::vector<AnsiString>* names : {&media.pictures, &media.sounds})
        for (const AnsiString& name : *names)
            if (const std::vector<std::uint8_t>* bytes = package.Entry(name)) alone.PutEntry(name, *bytes);
    alone.Save(folder / kw::kPackageFileName);
}

QImage RenderPreview(TApplication& app, const fs::path& folder, const SngQuest& phrase, const PreviewOptions& options) {
    const fs::path modulePath = options.module.empty() ? DefaultModulePath() : options.module;
    LoadedModule module(modulePath);
    const scriptmodule::Exports& fn = module.Fn();
    // The session runs in virtual time: moments, and the same every time.
    const bool wasVirtual = kwclock::IsVirtual();
    if (!wasVirtual) kwclock::SetVirtual(Now());
    // Declared after `module` and so destroyed before it: the clock is real again by the time the
    // module is finalised, also when Fail throws. A clock that was virtual already is left as it
    // was.
    struct RealAgain {
        bool wasVirtual;
        ~RealAgain() {
            if (!wasVirtual) kwclock::SetReal();
        }
    } realAgain{wasVirtual};

    const AnsiString folderText = AnsiString::FromUtf8(folder.string());
    // The folder is set before the module starts. If it is refused, Initialise is not called, and
    // the destructor then skips finalize.
    if (fn.setPackageFolder(folderText.c_str()) != 0 || !module.Initialise(app))
        Fail("the module cannot start on the phrase's package in " + folder.string(),
             "moduł nie może ruszyć z pakietem frazy w " + folder.string());
    TPanel* panel = fn.panel();
    if (!panel) Fail("the module has no settings panel", "moduł nie ma panelu ustawień");
    ApplySettings(*panel, phrase, options);

    QImage screen;
    auto waiting = [&fn] {
        ExerciseView view;
        return fn.exerciseView(&view) == 0 && view.Shown && view.AwaitsAnswer;
    };
    // The script must be ready before showExerForm, which returns the result of the finished
    // session. It waits for the task, draws the screen into `screen`, then presses Escape to
    // leave.
    TInputScript script;
    script.WaitUntil(waiting, kTaskWaitMs).Do([&] { screen = RenderScreen(); }).Key(VK_ESCAPE);
    const int result = fn.showExerForm(0, 0);
    // The result alone is not enough: a null picture means the drawing step did not run or gave
    // nothing.
    if (result != scriptmodule::kSessionDone || screen.isNull())
        Fail("the session on the phrase's package did not show its task (" + std::to_string(result) + ")",
             "sesja z pakietem frazy nie pokazała zadania (" + std::to_string(result) + ")");
    return screen;
}

fs::path DefaultModulePath() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path();
    // The program's own folder comes first. For a program in /usr/bin the second place is
    // /usr/lib/tbz-host/tbz_Kwelmor.so.
    for (const fs::path& candidate : {program / "tbz_Kwelmor.so", program / ".." / "lib" / "tbz-host" / "tbz_Kwelmor.so"})
        if (fs::exists(candidate, error)) return candidate.lexically_normal();
    // Returned although nothing was found there, so that the load error names a path.
    return program / "tbz_Kwelmor.so";
}

std::vector<std::string> OffscreenScreenArguments(QSize size, const fs::path& scratch) {
    const fs::path config = scratch / "screen.json";
    // `scratch` must exist, as ofstream makes no folders. The file is closed when the function
    // returns and must stay until Qt has read it.
    std::ofstream out(config);
    out << "{ \"screens\": [ { \"name\": \"patient\", \"x\": 0, \"y\": 0, \"width\": " << size.width()
        << ", \"height\": " << size.height() << ", \"logicalDpi\": 96, \"dpr\": 1 } ] }\n";
    return {"-platform", "offscreen:configfile=" + config.string()};
}

}  // namespace authoring
