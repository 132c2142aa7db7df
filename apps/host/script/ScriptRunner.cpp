/*
 * Plays a parsed script into the module. ApplySettings puts the set steps into the settings panel
 * before the session; Queue then makes the input driver and hands it the other steps as actions
 * that run later, while the session goes on. An EScriptError from such an action reaches the
 * failure handler, which notes message and line and ends the session with Esc. Screenshots and
 * dumps that cannot be written become warnings and do not stop the script. The queued actions hold
 * this runner's address, so it has to outlive the session.
 */
#include "script/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "HostText.h"
#include "module/ModuleHost.h"
#include "module/PanelSettings.h"
#include "session/SessionEnd.h"
#include "qt/QtScreenshot.h"
#include "vcl/ControlDump.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"

namespace {

// Two minutes for the module to show a task that awaits an answer.
constexpr double kAnswerWaitMs = 120000;
// Longer than any session runs by itself once its script is done.
constexpr double kSessionEndWaitMs = 48.0 * 3600000.0;

// The parser's text (UTF-8) as the host holds it.
QString StepText(const std::string& utf8) { return QString::fromStdString(utf8); }

TShiftState ShiftOf(const hostscript::KeyChord& chord) {
    TShiftState shift;
    if (chord.shift) shift << ssShift;
    if (chord.ctrl) shift << ssCtrl;
    if (chord.alt) shift << ssAlt;
    return shift;
}

// A letter the answer cannot mean: the cells compare without letter case.
char WrongLetterFor(char expected) {
    // 'A' gives 'x', and 'X' gives 'z', since x would then be right.
    const char lower = static_cast<char>(AnsiString(1, expected).LowerCase()[0]);
    return lower == 'x' ? 'z' : 'x';
}

// A control by its name in any letter case, as the library's names compare.
TControl* FindNamed(const TWinControl& container, const AnsiString& name) {
    return FindControl(container, [&name](const TControl& control) { return cp1250::SameText(control.Name(), name); });
}

// Throws instead of returning null, so a step that finds no form fails with its line number and
// callers can use the reference directly.
TCustomForm& ActiveForm() {
    TCustomForm* form = kwinput::ActiveForm();
    if (!form) throw EScriptError("no form is active");
    return *form;
}

}  // namespace

ScriptRunner::ScriptRunner(ModuleHost& module, QString outputDir)
    : module_(module), outputDir_(std::move(outputDir)) {}

ScriptRunner::~ScriptRunner() = default;

// Returns an empty string on success, or the first problem with its line. Set steps before the
// faulty one stay applied to the panel. A module without a panel is a problem only if the script
// has a set step.
QString ScriptRunner::ApplySettings(const hostscript::Script& script) {
    TPanel* panel = module_.Panel();
    for (const hostscript::Step& step : script.steps) {
        if (step.kind != hostscript::StepKind::Set) continue;
        const QString where = QString("line %1: ").arg(step.line);
        if (!panel) return where + "the module has no settings panel";
        const QString name = StepText(step.text);
        const QString value = StepText(step.value);
        switch (SetPanelValue(*panel, name, value, module_.ModuleCode())) {
        case SetOutcome::Applied: break;
        case SetOutcome::UnknownControl: return where + QString("the settings panel has no control '%1'").arg(name);
        case SetOutcome::Refused:
            return where + QString("the control '%1' does not take the value '%2'").arg(name, value);
        }
    }
    return {};
}

void ScriptRunner::Queue(const hostscript::Script& script) {
    // The driver counts its first step's time from its making: made now, as the session opens.
    input_ = std::make_unique<TInputScript>();
    // currentLine_ was set by the failing step's own first action, so it names the right line.
    // EndAsEscape then queues its key presses on the same driver.
    input_->SetFailureHandler([this](const EScriptError& error) {
        failure_ = FromModuleText(error.Message);
        failureLine_ = currentLine_;
        EndAsEscape();
    });
    for (const hostscript::Step& step : script.steps)
        if (step.kind != hostscript::StepKind::Set) Add(step);
    // Nobody is left to end a pause once the script is done: a session the
    // script leaves paused is ended as a therapist would end it.
    input_->WaitUntil(
        [this] {
            // The wait also ends when the module offers no exercise view, as there would be
            // nothing to watch.
            const std::optional<ExerciseView> window = module_.Exercise();
            return !window || !window->Shown || window->Paused;
        },
        kSessionEndWaitMs);
    input_->Do([this] {
        // Looks again, because the wait ends just as well when the window has closed by itself;
        // then no key is sent and no warning given.
        const std::optional<ExerciseView> window = module_.Exercise();
        if (!window || !window->Shown) return;
        warnings_ << "the script ended with the session paused; it was ended with ESCAPE";
        TCustomForm& form = ActiveForm();
        kwinput::KeyDown(form, VK_ESCAPE);
        kwinput::KeyUp(form, VK_ESCAPE);
    });
}

void ScriptRunner::EndAsEscape() {
    // Esc until the exercise window is gone: a dialog above it closes first.
    input_->Do([this] {
        // Each round queues the next one behind a 100 ms wait instead of calling it directly,
        // which leaves the session time to react to the key. The rounds stop once
        // PressEscapeInSession returns false.
        if (!PressEscapeInSession(module_)) return;
        input_->Wait(100);
        EndAsEscape();
    });
}

// With lines_ 3, 5, 8 and begun_ at 2 this gives 8; with begun_ at 3 it gives 0, meaning that no
// step is left.
int ScriptRunner::FirstPendingLine() const { return begun_ < lines_.size() ? lines_[begun_] : 0; }

void ScriptRunner::Add(const hostscript::Step& step) {
    using hostscript::StepKind;
    // Every step begins by naming its line, so that an error can say where it was.
    lines_.push_back(step.line);
    // Captures the line by value: the action runs later, when the step reference may no longer be
    // valid.
    input_->Do([this, line = step.line] {
        currentLine_ = line;
        ++begun_;
    });
    // Nothing is carried out here. The texts are converted now and kept inside the queued actions.
    switch (step.kind) {
    case StepKind::Wait: input_->Wait(step.ms); break;
    case StepKind::Key: input_->Key(step.chord.key, ShiftOf(step.chord)); break;
    case StepKind::Type: input_->Type(ToModuleText(StepText(step.text))); break;
    case StepKind::Click: input_->Do([this, name = StepText(step.text)] { Click(name); }); break;
    case StepKind::Screenshot: input_->Do([this, name = StepText(step.text)] { Screenshot(name); }); break;
    case StepKind::Dump: input_->Do([this, name = StepText(step.text)] { Dump(name); }); break;
    case StepKind::Answer:
    case StepKind::AnswerWrong: {
        const bool right = step.kind == StepKind::Answer;
        input_->WaitUntil(
            [this] {
                const std::optional<ExerciseView> window = module_.Exercise();
                return window && window->Shown && window->AwaitsAnswer;
            },
            kAnswerWaitMs);
        input_->Do([this, right] { Answer(right); });
        break;
    }
    // Queue leaves the set steps out, so this case is there to complete the switch.
    case StepKind::Set: break;
    }
}

// Types one letter for each cell that is not given. With five cells of which 0, 1 and 3 are given,
// first is 2 and the letters for cells 2 and 4 are typed; the cursor skips cell 3.
void ScriptRunner::Answer(bool right) {
    const std::optional<ExerciseView> window = module_.Exercise();
    if (!window) throw EScriptError("the module does not show what its exercise window expects (GetExerciseView)");
    const int cells = window->CellCount;
    int first = 0;
    while (first < cells && window->Given[first]) ++first;
    // With every cell given, or no cells at all, there is nothing to type.
    if (first >= cells) return;
    // Back to the first cell to write; the cursor passes over given cells by itself.
    const auto cursor = [this] {
        const std::optional<ExerciseView> now = module_.Exercise();
        return now ? now->Cursor : 0;
    };
    // The cursor is read afresh before each key, and the number of presses is capped at the number
    // of cells, so a cursor that does not move cannot hold the loop.
    for (int moves = 0; cursor() > first && moves < cells; ++moves) TInputScript::KeyNow(VK_LEFT);
    AnsiString letters;
    for (int c = first; c < cells; ++c)
        if (!window->Given[c]) letters += right ? window->Expected[c] : WrongLetterFor(window->Expected[c]);
    TInputScript::TypeNow(letters);
}

void ScriptRunner::Click(const QString& name) {
    TCustomForm& form = ActiveForm();
    const AnsiString wanted = ToModuleText(name);
    TControl* control = FindNamed(form, wanted);
    // The second try puts the module code in front, so a script may leave that prefix out.
    if (!control) control = FindNamed(form, ToModuleText(module_.ModuleCode() + name));
    if (!control) throw EScriptError("the active form " + form.Name() + " has no control " + wanted);
    if (!control->Showing()) throw EScriptError("the control " + wanted + " is not shown");
    // Goes through screen coordinates because the control may sit inside other containers, where
    // its own position is not relative to the form.
    const TPoint centre =
        form.ScreenToClient(control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
    if (!kwinput::Click(form, centre)) throw EScriptError("the click on " + wanted + " was refused");
}

void ScriptRunner::Screenshot(const QString& name) {
    const QString path = QDir(outputDir_).filePath(name + ".png");
    // Worded now, since the write may fail in the background when currentLine_ already belongs to
    // a later step.
    const QString failure = QString("line %1: the screenshot %2 could not be written").arg(currentLine_).arg(path);
    QImage screen = RenderScreen();
    if (screen.isNull() || !QDir().mkpath(outputDir_)) {
        warnings_ << failure;
        return;
    }
    // The session goes on while the picture is written.
    screenshots_.Write(std::move(screen), path, failure);
}

// More than a getter: it finishes the background screenshots and adds their failures, so it
// belongs after the session.
const QStringList& ScriptRunner::Warnings() {
    warnings_ << screenshots_.Finish();
    return warnings_;
}

void ScriptRunner::Dump(const QString& name) {
    const QString path = QDir(outputDir_).filePath(name + ".txt");
    // Asks the input layer directly instead of using the throwing ActiveForm above, so a missing
    // form gives a warning and the script goes on.
    TCustomForm* form = kwinput::ActiveForm();
    QSaveFile file(path);
    // The chain stops at the first failure. The folder has to exist before the file is opened, and
    // QSaveFile puts the new file in place only at commit, so a failed dump leaves an earlier one
    // of that name as it was.
    const bool written = form && QDir().mkpath(outputDir_) && file.open(QIODevice::WriteOnly) &&
                         file.write(FromModuleText(DumpControlTree(*form)).toUtf8()) >= 0 && file.commit();
    if (!written) warnings_ << QString("line %1: the dump %2 could not be written").arg(currentLine_).arg(path);
}
