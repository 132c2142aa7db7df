/*
 * Loads the exercise module from a shared library and runs sessions back to back on a virtual
 * clock until the requested hours have passed or a check fails. For each session, Run sets the
 * module's panel at random, creates a Session and opens the exercise form. The Session is a source
 * of the message loop, so it fires random input and checks the window while the form's call is
 * still running. It also keeps its own count of answers, which Run afterwards compares with the
 * record passed to the callback, along with the log and the memory in use. One random generator
 * feeds settings, pauses and input, so the seed in a report identifies the run.
 */
#include "SoakRun.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "abi/ScriptModule.h"
#include "data/DataModule.h"
#include "exercise/SessionTables.h"
#include "exercise/ShowExerUnit.h"
#include "log/Log.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/ModalLoop.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"
#include "win/WinApi.h"

namespace soak {

namespace {

using namespace scriptmodule;

// ---- the module ---------------------------------------------------------------------

struct Module : Exports {
    void* handle = nullptr;
    // Address of the module's exported pointer variable, hence two dereferences to reach the data
    // object.
    TKwelmorData** data = nullptr;

    // On failure error says why and the result is false; a handle already opened stays set, and
    // the destructor closes it.
    bool Load(const std::string& path, std::string& error) {
        // RTLD_NOW makes an unresolved function fail here instead of in the middle of a session;
        // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = dlerror();
            return false;
        }
        const auto lookup = [this](const char* name) { return dlsym(handle, name); };
        // FindExports works on the Exports base of this object and returns the name of an export
        // it could not find, or null.
        if (const char* missing = FindExports(lookup, *this)) {
            error = std::string("missing export ") + missing;
            return false;
        }
        data = static_cast<TKwelmorData**>(lookup(kDataSymbolNames[0]));
        if (!data) error = std::string("missing export ") + kDataSymbolNames[0];
        return data != nullptr;
    }
    // Unloading removes the module's code, so whatever may still call into it has to be gone
    // first. Run declares its Module before the application for that reason: locals are destroyed
    // in reverse order.
    ~Module() {
        if (handle) dlclose(handle);
    }
};

// ---- the results the callback receives ------------------------------------------------

struct Counts {
    int correct = 0;
    int incorrect = 0;
    int timeExp = 0;
    void Add(const Counts& other) {
        correct += other.correct;
        incorrect += other.incorrect;
        timeExp += other.timeExp;
    }
};

struct Received {
    // Counted, not just flagged, so that a callback run twice in a session is noticed as well as
    // one that never ran.
    int calls = 0;
    TRN_RESULTS record;
};
// Global because the callback is a plain function with no context argument; Run resets it before
// each session.
Received gReceived;

void OnResults(TRN_RESULTS& results) {
    ++gReceived.calls;
    gReceived.record = results;
    // The copy is read after the callback has returned, so it drops the pointers and keeps only
    // the plain values.
    gReceived.record.Props = gReceived.record.Script = nullptr;
}

// AddressSanitizer holds freed blocks back in its quarantine (256 MiB) to catch
// late uses, so the resident memory of a sanitizer build grows by design; there
// LeakSanitizer's report at exit answers for leaks instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansLeaks = false;
#elif defined(__has_feature)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature, so both ways
// are asked.
constexpr bool kResidentMemoryMeansLeaks = !__has_feature(address_sanitizer);
#else
constexpr bool kResidentMemoryMeansLeaks = true;
#endif

// The second field of statm is the resident size in pages; with 4096-byte pages, 2560 pages give
// 10240 KiB. If the file cannot be read the result is 0, which cannot trip the growth check.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts occurrences anywhere in today's log, not only at line starts. A log that does not exist
// yet counts as 0, so Run can compare the number before and after a session.
int CountLines(const AnsiString& prefix) {
    std::ifstream in(TodayLogFile("tbz_Kwelmor").ToUtf8(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) ++count;
    return count;
}

// ---- one session's driver ----------------------------------------------------------------

class Session : private kwloop::TLoopSource {
public:
    // The window comes from the module, so the module must be initialised first. From here on the
    // loop can call Fire, and the window reports its state changes to this object.
    Session(Module& module, std::mt19937& rng, Figures& figures)
        : module_(module), window_(*module.exerForm()), rng_(rng), figures_(figures) {
        kwloop::AddSource(this);
        started_ = kwloop::NowMs();
        next_ = kwloop::NowMs() + Pause();
        window_.OnStateChange = [this](session::State from, session::State to) { StateChanged(from, to); };
    }
    ~Session() override {
        // The window outlives the session and is used again by the next one, so the hook must not
        // keep pointing at a destroyed object.
        window_.OnStateChange = nullptr;
        kwloop::RemoveSource(this);
    }

    // The first broken invariant, empty while all hold.
    const std::string& Failure() const { return failure_; }
    const std::deque<std::string>& Steps() const { return steps_; }
    // What the callback must have received.
    const Counts& Expected() const { return expected_; }
    int Tasks() const { return tasks_; }

    // The last level may enter the history with no state change after it, so its answers are
    // committed here. Expected() is complete only after this call; answers of a level that never
    // reached the history stay out of it.
    void CheckAtEnd(int result) {
        Fail(result != kSessionDone, "ShowExerForm returned " + std::to_string(result));
        TKwelmorData& data = **module_.data;
        CommitClosedLevels(data);
    }

private:
    // Exponential with a mean of 1500 ms, plus 20 ms: bursts and long waits both occur, averaging
    // 1520 ms, and no two events are due less than 20 ms apart.
    double Pause() { return std::exponential_distribution<double>(1.0 / 1500.0)(rng_) + 20.0; }

    std::optional<double> NextDue() override { return next_; }

    void Fire() override {
        // Set before anything is sent, because an event may open a dialog whose own loop calls
        // Fire again before this call returns; an old due time would fire there at once.
        next_ = kwloop::NowMs() + Pause();
        // After a failure no more input is sent, so the logged steps end near the one that broke
        // the rule.
        if (!failure_.empty()) return;
        TCustomForm* active = kwinput::ActiveForm();
        if (active && active != &window_) {
            // A dialog of the window (the pace): answer it.
            Log("Enter in a dialog");
            kwinput::KeyDown(VK_RETURN);
            kwinput::KeyPress('\r');
            kwinput::KeyUp(VK_RETURN);
            return;
        }
        if (!window_.Visible()) return;
        ++figures_.events;
        // A session nobody can answer in (every input device off but one the
        // soak does not drive) is ended the way a therapist would end it.
        if (kwloop::NowMs() - started_ > 2 * 3600000.0) {
            Key(VK_ESCAPE, {}, "Esc after two hours");
            return;
        }
        Deliver();
        Check("after the event");
    }

    // Called before the input is sent, so the state shown is the one the step met, not the one it
    // led to. The time counts from the session's start.
    void Log(const std::string& step) {
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(1);
        line << ((kwloop::NowMs() - started_) / 1000.0) << " s, state " << static_cast<int>(window_.State()) << ": " << step;
        steps_.push_back(line.str());
        // Only the last 60 steps are kept, which bounds memory in long sessions and keeps a report
        // readable.
        if (steps_.size() > 60) steps_.pop_front();
    }

    // Sends the messages in the order of a real key stroke. Keys that give no character, such as
    // the arrows, get no KeyPress. The name serves the log only and replaces the key code there.
    void Key(WORD key, TShiftState shift = {}, const char* name = nullptr) {
        Log(std::string("key ") + (name ? name : std::to_string(key)));
        const char ch = TInputScript::KeyChar(key, shift);
        kwinput::KeyDown(key, shift);
        if (ch) kwinput::KeyPress(ch);
        kwinput::KeyUp(key, shift);
    }

    // A control that is null or not showing is skipped without a log entry, so callers can pass
    // whatever the window has at that moment.
    void ClickOn(TControl* control, const std::string& name) {
        if (!control || !control->Showing()) return;
        Log("click " + name);
        // A control may sit inside the bar or the keyboard panel, where its coordinates are
        // relative to that parent; going through the screen gives the point in the window, which
        // receives the click.
        const TPoint centre =
            window_.ScreenToClient(control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
        kwinput::Click(window_, centre);
    }

    TControl* BarButton(ControlClickKind kind) const {
        const ControlPanel* bar = window_.Bar();
        return bar ? bar->Button(kind) : nullptr;
    }
    TControl* Speaker() const {
        const ControlPanel* bar = window_.Bar();
        return bar ? bar->Speaker() : nullptr;
    }

    void Deliver() {
        std::uniform_int_distribution<int> any(0, 999);
        // Each branch's share is the distance between its limit and the one before, out of 1000:
        // letters get 220, Enter 100, Esc 4 (680 to 683), and function keys the last 20. Esc is
        // kept rare so that sessions last. A branch whose target is absent sends nothing.
        const int pick = any(rng_);
        if (pick < 220) {
            const auto key = static_cast<WORD>('A' + rng_() % 26);
            Key(key, rng_() % 5 == 0 ? TShiftState{ssShift} : TShiftState{}, "letter");
        } else if (pick < 270) {
            // With Alt, the Polish keyboard layout turns A, C, E, O, N, S, Z, X and L into Polish
            // letters; Q has none.
            static const char alt[] = "ACEONSZXLQ";
            Key(static_cast<WORD>(alt[rng_() % 10]), {ssAlt}, "Alt letter");
        } else if (pick < 330) {
            Answer();
        } else if (pick < 400) {
            Key(rng_() % 2 ? VK_LEFT : VK_RIGHT, {}, "arrow");
        } else if (pick < 420) {
            Key(VK_UP, {}, "Up");
        } else if (pick < 470) {
            Key(VK_BACK, {}, "Backspace");
        } else if (pick < 490) {
            Key(VK_DELETE, {}, "Delete");
        } else if (pick < 515) {
            Key(VK_TAB, {}, "Tab");
        } else if (pick < 530) {
            // Sent by hand because Key handles a single key: here Ctrl goes down first and up
            // last, and the character is a control code.
            Log("Ctrl+Q");
            kwinput::KeyDown(VK_CONTROL, {ssCtrl});
            kwinput::KeyDown('Q', {ssCtrl});
            kwinput::KeyPress(kCtrlQ);
            kwinput::KeyUp('Q', {ssCtrl});
            kwinput::KeyUp(VK_CONTROL);
        } else if (pick < 560) {
            Key(VK_SPACE, {}, "Space");
        } else if (pick < 660) {
            Key(VK_RETURN, {}, "Enter");
        } else if (pick < 680) {
            Key(VK_PAUSE, {}, "Pause");
        } else if (pick < 684) {
            Key(VK_ESCAPE, {}, "Esc");
        } else if (pick < 694) {
            Key(VK_ADD, {}, "numpad plus");
        } else if (pick < 698) {
            Key(VK_MULTIPLY, {}, "numpad star");
        } else if (pick < 760) {
            // A window without cells would make the remainder below divide by zero.
            if (window_.CellCount() > 0)
                ClickOn(window_.Cell(static_cast<int>(rng_() % window_.CellCount())).Face(), "cell");
        } else if (pick < 800) {
            ClickOn(BarButton(ckTak), "TAK");
        } else if (pick < 840) {
            ClickOn(BarButton(ckNie), "NIE");
        } else if (pick < 890) {
            ClickOn(BarButton(ckGotowe), "GOTOWE");
        } else if (pick < 910) {
            ClickOn(Speaker(), "loudspeaker");
        } else if (pick < 940) {
            Log("click window");
            kwinput::Click(window_, {window_.ClientWidth() / 2, 4});
        } else if (pick < 960) {
            ClickOn(window_.LResultWord, "result word");
        } else if (pick < 975) {
            // A key of the on-screen keyboard.
            if (window_.KbdPanel->Showing() && window_.KbdPanel->ControlCount() > 0)
                ClickOn(window_.KbdPanel->Controls(static_cast<int>(rng_() % window_.KbdPanel->ControlCount())),
                        "keyboard key");
        } else if (pick < 980) {
            // Widths run from 800 to 1920 and heights from 600 to 1080, both ends included.
            const int w = 800 + static_cast<int>(rng_() % 1121);
            const int h = 600 + static_cast<int>(rng_() % 481);
            Log("resize to " + std::to_string(w) + "x" + std::to_string(h));
            window_.SetBounds(0, 0, w, h);
            // The task on screen was laid out for the old size, so CheckInside is held back until
            // the next task is loaded.
            resized_ = true;
        } else {
            Key(static_cast<WORD>(VK_F1 + rng_() % 12), {}, "function key");
        }
    }

    // Types the task's expected letters into the cells still to fill.
    void Answer() {
        if (window_.State() != session::Input) return;
        Log("answer");
        for (int c = 0; c < window_.CellCount(); ++c) {
            if (window_.Given(c)) continue;
            // Expected is indexed by cell, given cells included, so the same index serves both.
            const char letter = window_.Task().Expected[static_cast<std::size_t>(c)];
            const unsigned char u = static_cast<unsigned char>(letter);
            if (u >= 'a' && u <= 'z') {
                // A letter's virtual key is its capital's code: 'a' is 97, and 97 - 32 = 65, the
                // key A. Letters outside a to z and A to Z match neither branch, so a word holding
                // them is not typed in full.
                kwinput::KeyDown(static_cast<WORD>(u - 32));
                kwinput::KeyUp(static_cast<WORD>(u - 32));
            } else if (u >= 'A' && u <= 'Z') {
                kwinput::KeyDown(u, {ssShift});
                kwinput::KeyUp(u, {ssShift});
            }
        }
    }

    // ---- counting what the data module must have counted --------------------------------

    void StateChanged(session::State from, session::State to) {
        // Each new task starts a fresh layout: its window size is remembered and an earlier resize
        // no longer matters.
        if (to == session::TaskLoaded) {
            ++tasks_;
            layoutSize_ = {window_.ClientWidth(), window_.ClientHeight()};
            resized_ = false;
        }
        const SngQuest& task = window_.Task();
        const bool timeLeft = task.SessionLeft > 0;
        const bool correct = task.IsCorrect();
        // An answer is final when it is right or when no correction remains, which is below zero,
        // not at zero: a wrong answer with CorrectionsLeft at 0 is not counted yet, with -1 it is.
        // Nothing counts once the session's time has run out.
        if (to == session::Judging && (correct || task.CorrectionsLeft < 0) && timeLeft)
            (correct ? tally_.correct : tally_.incorrect) += 1;
        if (to == session::AnswerTimeUp && task.CorrectionsLeft < 0 && timeLeft) ++tally_.timeExp;
        // A skipped task counts in its level's total, not as an answer.
        (void)from;
        // Comes after the counting, so an answer that closes its level is committed together with
        // that level.
        CommitClosedLevels(**module_.data);
        // The state itself at once; the rest when the handler that changed it
        // has finished (it may lay out and place the keyboard after the change).
        ++figures_.checks;
        Fail(session::FindState(to) == nullptr, "no such state " + std::to_string(to));
    }

    // A longer history means that a level has closed, and its answers move from the running tally
    // to the expected total. With the history growing from 1 to 2 and a tally of 3/1/0, the total
    // gains 3/1/0 and the tally restarts at zero.
    void CommitClosedLevels(TKwelmorData& data) {
        const std::size_t kept = data.History().size();
        if (kept > historySeen_) {
            expected_.Add(tally_);
            tally_ = Counts{};
        }
        // Taken over even when the history got shorter, so that a history that was emptied is
        // followed from its new length.
        historySeen_ = kept;
    }

    // ---- the invariants ----------------------------------------------------------------

    void Fail(bool broken, const std::string& what) {
        // Only the first failure is kept, since later ones may just follow from it.
        if (broken && failure_.empty()) failure_ = what;
    }

    void Check(const char* when) {
        ++figures_.checks;
        const session::State state = window_.State();
        Fail(session::FindState(state) == nullptr, std::string("no such state ") + std::to_string(state) + " " + when);
        const int cells = window_.CellCount();
        Fail(cells < 0 || cells > TKwelmorShowExer::kMaxCells, "cell count " + std::to_string(cells));
        // The cursor may equal the cell count, which puts it just past the last cell.
        Fail(window_.Cursor() < 0 || window_.Cursor() > cells, "cursor " + std::to_string(window_.Cursor()) +
                                                                   " outside " + std::to_string(cells) + " cells");
        for (int c = 0; c < cells; ++c)
            Fail(window_.Cell(c).Text().size() > 1, "cell " + std::to_string(c) + " holds \"" +
                                                        window_.Cell(c).Text().ToUtf8() + "\"");
        const bool taskShown = state == session::Input || state == session::OnScreenKeyboard ||
                               state == session::Judging || state == session::WrongAnswer ||
                               state == session::AnswerShown || state == session::PleaseCorrect;
        // Positions are checked only in states that show a task, and only at the width it was laid
        // out for.
        if (taskShown && !resized_ && layoutSize_.cx == window_.ClientWidth()) CheckInside();
    }

    std::string Phrase() const {
        std::string text;
        for (const AnsiString& word : window_.Task().Words) text += (text.empty() ? "" : " ") + word.ToUtf8();
        return text;
    }

    void CheckInside() {
        const int w = window_.ClientWidth();
        const int h = window_.ClientHeight();
        auto inside = [&](const TControl& c, const std::string& what) {
            if (!c.Visible()) return;
            // Touching an edge is allowed: in a window 1024 wide, a control at 924 with width 100
            // still passes.
            Fail(c.Left() < 0 || c.Top() < 0 || c.Left() + c.Width() > w || c.Top() + c.Height() > h,
                 what + " outside the " + std::to_string(w) + "x" + std::to_string(h) + " window at " +
                     std::to_string(c.Left()) + "," + std::to_string(c.Top()) + " " + std::to_string(c.Width()) +
                     "x" + std::to_string(c.Height()) + " in \"" + Phrase() + "\" (keyboard panel " +
                     std::to_string(window_.KbdPanel->Width()) + "x" + std::to_string(window_.KbdPanel->Height()) +
                     ", layout: " + tasklayout::LayoutResultName(window_.LastLayout().layoutResult) + ")");
        };
        for (TLabel* label : window_.LWord) inside(*label, "word " + label->Name());
        for (TImage* image : window_.Image) inside(*image, "picture " + image->Name());
        for (int c = 0; c < window_.CellCount(); ++c) inside(*window_.Cell(c).Face(), "cell " + std::to_string(c));
        if (window_.KbdPanel->Visible()) {
            TPanel& panel = *window_.KbdPanel;
            for (int i = 0; i < panel.ControlCount(); ++i) {
                const TControl& key = *panel.Controls(i);
                // Only the panel's shapes are checked as keys; its other controls are passed over.
                if (!key.Visible() || !dynamic_cast<const TShape*>(&key)) continue;
                // A key's position is relative to the panel, so the panel's offset is added: a key
                // at 20 on a panel at 100 stands at 120 in the window.
                const int left = panel.Left() + key.Left();
                const int top = panel.Top() + key.Top();
                Fail(left < 0 || top < 0 || left + key.Width() > w || top + key.Height() > h,
                     "a key of the on-screen keyboard outside the " + std::to_string(w) + "x" + std::to_string(h) +
                         " window (letters " + std::to_string((**module_.data).Settings().Litery) + ", scramble " +
                         std::to_string((**module_.data).Settings().Rozsypanka) + ", vowels " +
                         std::to_string((**module_.data).Settings().Samogloski) + ") at " + std::to_string(left) + "," +
                         std::to_string(top) + " " +
                         std::to_string(key.Width()) + "x" + std::to_string(key.Height()) + " on the panel at " +
                         std::to_string(panel.Left()) + "," + std::to_string(panel.Top()) + " " +
                         std::to_string(panel.Width()) + "x" + std::to_string(panel.Height()) + " in \"" + Phrase() +
                         "\"");
            }
        }
    }

    Module& module_;
    TKwelmorShowExer& window_;
    std::mt19937& rng_;
    Figures& figures_;
    double next_ = 0;
    double started_ = 0;
    std::string failure_;
    std::deque<std::string> steps_;
    // Answers in levels not yet in the history; they join expected_ when the history grows.
    Counts tally_;
    Counts expected_;
    std::size_t historySeen_ = 0;
    bool resized_ = false;
    TSize layoutSize_;
    int tasks_ = 0;
};

// Every check box, radio button, up-down and combo box of the panel set at
// random within its range.
void RandomSettings(TWinControl& container, std::mt19937& rng) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* control = container.Controls(i);
        if (auto* box = dynamic_cast<TCheckBox*>(control)) {
            box->SetChecked(rng() % 2 == 0);
        } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
            // Radio buttons are only ever checked, never cleared, so a group does not lose its
            // choice; the last one picked in a group wins.
            if (rng() % 2 == 0) radio->SetChecked(true);
        } else if (auto* upDown = dynamic_cast<TUpDown*>(control)) {
            // Both ends can occur: with Min 1 and Max 5 the remainder is 0 to 4 and the position 1
            // to 5.
            upDown->SetPosition(upDown->Min() + static_cast<int>(rng() % (upDown->Max() - upDown->Min() + 1)));
        } else if (auto* combo = dynamic_cast<TComboBox*>(control)) {
            if (combo->Items()->Count() > 0) combo->SetItemIndex(static_cast<int>(rng() % combo->Items()->Count()));
        } else if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            RandomSettings(*inner, rng);
        }
    }
}

void Report(const RunOptions& options, long session, const std::string& what, const std::deque<std::string>& steps) {
    std::cerr << "soak: " << options.label << ": session " << session << ": " << what << "\n"
              << "soak: seed " << options.seed << "; the steps that led to it:\n";
    for (const std::string& step : steps) std::cerr << "  " << step << "\n";
}

}  // namespace

// Returns true only if the module loads, initialises and passes every session. The first failing
// session is reported and ends the run.
bool Run(const RunOptions& options, Figures& figures) {
    Module module;
    std::string error;
    if (!module.Load(options.module, error)) {
        std::cerr << "soak: cannot load the module " << options.module << ": " << error << "\n";
        return false;
    }
    winapi::SetMessageBoxEcho(false);
    // Switched before the application and the module start, so that neither takes a time from the
    // real clock.
    kwclock::SetVirtual(EncodeDate(2027, 1, 4) + EncodeTime(8, 0, 0, 0));
    TApplication application;
    if (module.initialize(Application, Screen) != 0) {
        std::cerr << "soak: " << options.label << ": the module did not initialise\n";
        return false;
    }
    module.setCallback(OnResults);
    std::mt19937 rng(options.seed);
    const double start = kwloop::NowMs();
    // Hours become milliseconds of loop time. The limit is tested between sessions only, so a
    // session begun just before it still runs to its end.
    const double end = start + options.hours * 3600000.0;
    long baselineKiB = 0;
    bool ok = true;
    while (ok && kwloop::NowMs() < end) {
        RandomSettings(*module.panel(), rng);
        gReceived = Received{};
        const int reportsBefore = CountLines("Ustawienia: ");
        // Must exist before the form opens: the next call returns only when the session is over,
        // and this object supplies the input that gets it there.
        Session session(module, rng, figures);
        const int result = module.showExerForm(figures.sessions, static_cast<long>(options.seed));
        ++figures.sessions;
        figures.tasks += session.Tasks();
        session.CheckAtEnd(result);
        std::string failure = session.Failure();
        const TRN_RESULTS& r = gReceived.record;
        const Counts& expected = session.Expected();
        // Each check runs only if the earlier ones passed, so the report names the first problem;
        // the record is worth comparing only after exactly one callback.
        if (failure.empty() && gReceived.calls != 1)
            failure = "the callback ran " + std::to_string(gReceived.calls) + " times";
        if (failure.empty() && r.Correct + r.Incorrect + r.TimeExp != r.Total)
            failure = "Correct + Incorrect + TimeExp is not Total";
        if (failure.empty() && (r.Correct != expected.correct || r.Incorrect != expected.incorrect ||
                                r.TimeExp != expected.timeExp))
            failure = "the record counts " + std::to_string(r.Correct) + "/" + std::to_string(r.Incorrect) + "/" +
                      std::to_string(r.TimeExp) + ", the answers given " + std::to_string(expected.correct) + "/" +
                      std::to_string(expected.incorrect) + "/" + std::to_string(expected.timeExp);
        const int reportsAfter = CountLines("Ustawienia: ");
        // A session with Completion above 0 must add exactly one settings line to the log, any
        // other session none.
        if (failure.empty() && reportsAfter - reportsBefore != (r.Completion > 0 ? 1 : 0))
            failure = "the report lines are not in the log";
        // Cleared before memory is measured, so recorded boxes do not pile up from session to
        // session and look like a leak.
        winapi::ClearRecordedMessageBoxes();
        const long resident = ResidentKiB();
        figures.peakKiB = std::max(figures.peakKiB, resident);
        // The baseline waits for the fifth session, so that memory taken once and kept by the
        // first ones does not count as growth. While it is 0 the check below is off.
        if (figures.sessions == 5) baselineKiB = resident;
        // Growth of up to 16 MiB is tolerated: from a baseline of 50000 KiB, the check fails above
        // 66384 KiB.
        if (failure.empty() && kResidentMemoryMeansLeaks && baselineKiB > 0 && resident > baselineKiB + 16 * 1024)
            failure = "resident memory grew from " + std::to_string(baselineKiB) + " KiB to " +
                      std::to_string(resident) + " KiB";
        if (!failure.empty()) {
            Report(options, figures.sessions, failure, session.Steps());
            ok = false;
        }
    }
    figures.virtualHours = (kwloop::NowMs() - start) / 3600000.0;
    // Runs while the application still exists and the library is still loaded; both go away when
    // this function returns.
    module.finalize();
    kwclock::SetReal();
    return ok;
}

}  // namespace soak
