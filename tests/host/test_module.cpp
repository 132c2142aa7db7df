// The module boundary through dlopen, with the package in the folder of the
// running program: the description bytes, the exports visible, the return
// value of every export, the lifecycle and the sessions.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ModuleFixture.h"
#include "exercise/ShowExerUnit.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// What the callback received, the texts copied before it returns.
struct Received {
    int calls = 0;
    TRN_RESULTS record;
    std::string props;
};
// Global because the results callback is a plain function without a context argument. It is reset
// in SetUp and again at the start of AnsweredSession, so counts do not carry over.
Received gReceived;

// Copies the record and then takes the Props text into a string of its own. Both text pointers are
// cleared afterwards, so no test can follow them once the callback has returned. A null Props
// becomes an empty string, as a std::string must not be built from null.
void Keep(TRN_RESULTS& results) {
    ++gReceived.calls;
    gReceived.record = results;
    gReceived.props = results.Props ? results.Props : "";
    gReceived.record.Props = nullptr;
    gReceived.record.Script = nullptr;
}

TControl* FindNamed(TWinControl& container, const char* name) {
    return FindControl(container, [name](const TControl& control) { return control.Name() == name; });
}

class Module : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        gReceived = {};
    }
    // The order matters: registering the callback before initialisation is refused with -1. An
    // ASSERT that fails here leaves just this helper, not the test that called it.
    void InitializeReady() {
        ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
        ASSERT_EQ(SetCallbackFunction(&Keep), 0);
    }
    // A session the patient ends at once with Esc.
    int EndedSession(long value1, long value2) {
        // ShowExerForm returns when the session is over, so the keys have to be queued before the
        // call, and the script must live until it returns.
        TInputScript script;
        script.Wait(500).Key(VK_ESCAPE);
        return ShowExerForm(value1, value2);
    }
};

TEST_F(Module, DescriptionRecordHasTheThreeNamesAndZerosElsewhere) {
    std::array<unsigned char, 160> bytes;
    // Filled with a value other than zero, so a byte the module leaves unwritten shows up in the
    // comparison with the zeroed expectation.
    bytes.fill(0xAA);
    EXPECT_EQ(GetScriptInfo(reinterpret_cast<SCRIPT_INIT*>(bytes.data())), 0);
    std::array<unsigned char, 160> expected{};
    std::memcpy(expected.data() + 0, "Trelvan", 7);
    // The lengths leave out the closing zero, here 7 + 1 + 7 = 15; the terminators come from the
    // zeroed array, as does everything between the names.
    std::memcpy(expected.data() + 50, "Kwelmor Trelvan", 15);
    std::memcpy(expected.data() + 130, "Kwelmor", 7);
    EXPECT_EQ(bytes, expected);
    // A null record is accepted with 0 here, while GetExerciseView and GetPackageState answer null
    // with -1.
    EXPECT_EQ(GetScriptInfo(nullptr), 0);
}

// Compares the whole dynamic symbol table as a set, so a name too many fails as surely as a
// missing one. A helper that becomes visible by accident has to be hidden, or added to the list on
// purpose.
TEST_F(Module, ExportsTheEightFunctionsTheFourOptionalOnesAndTheThreeReferencesOnly) {
    const std::string command = std::string("nm -D --defined-only ") + KW_MODULE_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[256];
        // The widths are one less than the arrays, leaving room for the terminator. Lines that do
        // not give an address, a type and a name are passed over.
        if (std::sscanf(line, "%63s %7s %255s", address, type, name) == 3) names.insert(name);
    }
    // Fails when nm is not installed or ends with an error, before an incomplete list is compared.
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {
        "InitializeScriptForms", "ShowExerForm",  "GetExerFormAddress",  "GetPropFormAddress",
        "GetPanelAddress",       "FinalizeScriptForms", "GetScriptInfo", "SetCallbackFunction",
        "GetExerciseView",       "GetPackageState",     "SetPackageFolder",    "SetAnswerCallbackFunction",
        "_KwelmorData",          "_KwelmorShowExer",    "_KwelmorPanelForm"};
    EXPECT_EQ(names, expected);
}

TEST_F(Module, BeforeInitialisationNothingWorks) {
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    EXPECT_EQ(SetCallbackFunction(&Keep), -1);
    // The symbol itself must exist even now, which DataSymbol checks; it is the reference it holds
    // that is null.
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    ExerciseView view;
    view.CellCount = 7;
    EXPECT_EQ(GetExerciseView(&view), -1);
    EXPECT_EQ(view.CellCount, 7) << "a refused query leaves the record as it was";
    PackageState package;
    EXPECT_EQ(GetPackageState(&package), -1);
    // Finalising with nothing initialised still counts as success, which lets TearDown call it
    // whatever state a test ends in.
    EXPECT_EQ(Finalize(), 0);
}

TEST_F(Module, InitialisationInstallsTheHostObjectsAndCreatesTheThreeObjects) {
    // This screen dies at the end of the test, and finalising does not take it out of ::Screen.
    // The last line therefore installs the application's own screen again, so that TearDown does
    // not run with a dangling pointer.
    TScreen hostScreen;
    ASSERT_EQ(Initialize(app.get(), &hostScreen), 0);
    EXPECT_EQ(::Screen, &hostScreen);
    EXPECT_EQ(::Application, app.get());
    TKwelmorShowExer* window = GetExerFormAddress();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(GetPropFormAddress(), nullptr);
    TPanel* panel = GetPanelAddress();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel_Kwelmor");
    // The data symbols are the references themselves.
    EXPECT_EQ(DataSymbol("_KwelmorShowExer"), static_cast<void*>(window));
    EXPECT_EQ(DataSymbol("_KwelmorPanelForm"), static_cast<void*>(GetPropFormAddress()));
    EXPECT_NE(DataSymbol("_KwelmorData"), nullptr);
    // The windows belong to the host's application.
    EXPECT_EQ(window->Owner(), app.get());
    EXPECT_EQ(Finalize(), 0);
    ::InstallScreen(app->OwnScreen());
}

// The addresses are noted after the first call and compared after the refused one. The second call
// brings a different screen, so a module that installed it before refusing would be caught by the
// check on ::Screen.
TEST_F(Module, ASecondInitialisationIsRefusedAndChangesNothing) {
    ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
    TKwelmorShowExer* window = GetExerFormAddress();
    TPanel* panel = GetPanelAddress();
    void* data = DataSymbol("_KwelmorData");
    TScreen otherScreen;
    EXPECT_EQ(Initialize(app.get(), &otherScreen), -1);
    EXPECT_EQ(::Screen, app->OwnScreen());
    EXPECT_EQ(GetExerFormAddress(), window);
    EXPECT_EQ(GetPanelAddress(), panel);
    EXPECT_EQ(DataSymbol("_KwelmorData"), data);
    // After finalising, it may be initialised again.
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(Initialize(app.get(), ::Screen), 0);
    EXPECT_NE(GetExerFormAddress(), nullptr);
}

TEST_F(Module, MissingApplicationOrScreenIsRefused) {
    EXPECT_EQ(Initialize(nullptr, ::Screen), -1);
    EXPECT_EQ(Initialize(app.get(), nullptr), -1);
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    // The same arguments without the nulls work straight away, so the refused calls left nothing
    // half made behind.
    EXPECT_EQ(Initialize(app.get(), ::Screen), 0);
}

TEST_F(Module, ASessionReturnsTwoAndHandsBackTheHostValues) {
    InitializeReady();
    // One of the values is negative, to show that the sign survives the way through the module.
    EXPECT_EQ(EndedSession(1234, -5), 2);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 1234);
    EXPECT_EQ(gReceived.record.HostValue2, -5);
    // Props is a run of "name=value; " items; the separator is part of the search, so 1 is not
    // mistaken for the start of a longer number.
    EXPECT_NE(gReceived.props.find("KwelmorCkPoziom=1; "), std::string::npos);
    EXPECT_FALSE(GetExerFormAddress()->Visible());
}

// The control pointers are fetched once and used across both sessions, so this also relies on the
// panel's controls staying the same objects. The second session must report the values without
// their being set again.
TEST_F(Module, TwoSessionsInARowKeepThePanelsValues) {
    InitializeReady();
    auto* firstLetter = dynamic_cast<TCheckBox*>(FindNamed(*GetPanelAddress(), "KwelmorCkPierwszaLitera"));
    auto* trainingTime = dynamic_cast<TEdit*>(FindNamed(*GetPanelAddress(), "KwelmorECzasTreningu"));
    ASSERT_NE(firstLetter, nullptr);
    ASSERT_NE(trainingTime, nullptr);
    firstLetter->SetChecked(true);
    trainingTime->SetText("12");

    EXPECT_EQ(EndedSession(1, 1), 2);
    EXPECT_NE(gReceived.props.find("KwelmorCkPierwszaLitera=1; "), std::string::npos) << gReceived.props;
    EXPECT_TRUE(firstLetter->Checked());
    EXPECT_EQ(trainingTime->Text(), "12");

    EXPECT_EQ(EndedSession(1, 2), 2);
    EXPECT_EQ(gReceived.calls, 2);
    EXPECT_EQ(gReceived.record.HostValue2, 2);
    EXPECT_NE(gReceived.props.find("KwelmorCkPierwszaLitera=1; "), std::string::npos);
    EXPECT_NE(gReceived.props.find("KwelmorECzasTreningu=12; "), std::string::npos);
}

TEST_F(Module, AnExceptionInASessionGivesMinusTwoAndTheResultsSoFar) {
    InitializeReady();
    {
        TInputScript script;
        script.Wait(2000).Do([] { throw Exception("przerwane"); });
        EXPECT_EQ(ShowExerForm(7, 8), -2);
    }
    // Checked first, as back() on an empty list is undefined.
    ASSERT_FALSE(winapi::RecordedMessageBoxes().empty());
    EXPECT_EQ(winapi::RecordedMessageBoxes().back().text, "przerwane");
    // The results callback is called even though the session broke off, and with the host values
    // of that session.
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 7);
    EXPECT_FALSE(GetExerFormAddress()->Visible());
    // The module goes on: the next session is a normal one.
    EXPECT_EQ(EndedSession(7, 9), 2);
    EXPECT_EQ(gReceived.calls, 2);
}

// An exception after four answers: the level closes as Esc would close it,
// so the results the host receives count the four.
TEST_F(Module, AnExceptionAfterFourAnswersKeepsThemInTheResults) {
    InitializeReady();
    {
        TInputScript script;
        const auto awaitsAnswer = [this] {
            ExerciseView view;
            return GetExerciseView(&view) == 0 && view.AwaitsAnswer;
        };
        // The steps are queued now but run during the session, so each one asks the view for the
        // letters of the task then on screen. They cannot be read in advance.
        for (int answer = 0; answer < 4; ++answer)
            script.WaitUntil(awaitsAnswer, 60000)
                .Do([this] {
                    ExerciseView view;
                    ASSERT_EQ(GetExerciseView(&view), 0);
                    AnsiString letters;
                    // Typing starts at the cursor and leaves out the given cells, which take no
                    // letter from the patient.
                    for (int c = view.Cursor; c < view.CellCount; ++c)
                        if (!view.Given[c]) letters += view.Expected[c];
                    TInputScript::TypeNow(letters);
                })
                .Key(VK_RETURN);
        script.Wait(500).Do([] { throw Exception("przerwane"); });
        EXPECT_EQ(ShowExerForm(7, 8), -2);
    }
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.Correct, 4);
    // The task on screen when the exception is thrown has no answer yet and adds nothing to the
    // total.
    EXPECT_EQ(gReceived.record.Total, 4);
    EXPECT_EQ(gReceived.record.Completion, 100.0);
}

TEST_F(Module, AForeignExceptionShowsAnEmptyMessage) {
    InitializeReady();
    TInputScript script;
    // A standard exception is not of the library's Exception type. The call still returns -2 and a
    // message box is still shown, but what() does not reach its text.
    script.Wait(500).Do([] { throw std::runtime_error("not of the class library"); });
    EXPECT_EQ(ShowExerForm(1, 1), -2);
    ASSERT_FALSE(winapi::RecordedMessageBoxes().empty());
    EXPECT_EQ(winapi::RecordedMessageBoxes().back().text, "");
}

TEST_F(Module, ASessionStartedFromInsideASessionIsRefused) {
    InitializeReady();
    // Starts at 0, so the -1 found later proves that the inner call was really made and refused.
    int inner = 0;
    TInputScript script;
    script.Wait(500).Do([&] { inner = ShowExerForm(5, 5); }).Key(VK_ESCAPE);
    EXPECT_EQ(ShowExerForm(1, 1), 2);
    EXPECT_EQ(inner, -1);
    // The refused call delivers no record: the single one received carries the outer session's 1,
    // not 5.
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 1);
}

// The sample package as the data module read it: opened whole, the phrase
// list found and loaded.
TEST_F(Module, PackageStateReportsTheSamplePackageAsSound) {
    InitializeReady();
    EXPECT_EQ(GetPackageState(nullptr), -1);
    PackageState package;
    ASSERT_EQ(GetPackageState(&package), 0);
    EXPECT_EQ(package.DataFailed, 0);
    EXPECT_EQ(package.Opened, 1);
    // The module reads the package beside the program.
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(package.FileSize, static_cast<std::int64_t>(std::filesystem::file_size(beside / "tbz_Kwelmor.dat")));
    EXPECT_GT(package.EntryCount, 100);
    EXPECT_EQ(package.EntriesPastEnd, 0);
    EXPECT_STREQ(package.FirstPastEnd, "");
    EXPECT_STREQ(package.DirectoryProblem, "");
    EXPECT_EQ(package.HasPhraseList, 1);
    EXPECT_GE(package.PhraseCount, 40) << "ten or more phrases for every category";
    EXPECT_GT(package.UsablePhraseCount, 0);
    // The usable phrases are a subset of those read, so equality is allowed here.
    EXPECT_LE(package.UsablePhraseCount, package.PhraseCount);
}

// The letters a scripted answer needs, read while the task waits for them:
// one per cell, the missing words' letters in order without their closing
// marks, and the given cells marked as the window shows them.
TEST_F(Module, ExerciseViewShowsWhatTheTaskOnScreenExpects) {
    InitializeReady();
    ExerciseView before;
    // Once the module is initialised the query succeeds even with no task on screen, and Shown
    // tells the difference; -1 is kept for refusals.
    ASSERT_EQ(GetExerciseView(&before), 0);
    EXPECT_EQ(before.Shown, 0);
    EXPECT_EQ(GetExerciseView(nullptr), -1);

    // Filled by the script while the session runs and compared after it has ended, since the
    // window's task is gone from the screen by then.
    ExerciseView during;
    std::string missingLetters;
    std::vector<bool> given;
    int cursor = -1;
    TInputScript script;
    script.WaitUntil([this] { return GetExerFormAddress()->State() == session::Input; }, 60000)
        .Do([&] {
            ASSERT_EQ(GetExerciseView(&during), 0);
            const TKwelmorShowExer& window = *GetExerFormAddress();
            for (std::int32_t index : window.Task().Missing) {
                // A copy, because closing marks are cut from its end: a word such as "dom." would
                // leave "dom", matching cells that hold letters alone.
                std::string word = window.Task().Words.at(static_cast<std::size_t>(index));
                while (!word.empty() && std::string(".!,?").find(word.back()) != std::string::npos) word.pop_back();
                missingLetters += word;
            }
            for (int c = 0; c < window.CellCount(); ++c) given.push_back(window.Given(c));
            cursor = window.Cursor();
        })
        .Key(VK_PAUSE)
        .Do([&] {
            ExerciseView paused;
            ASSERT_EQ(GetExerciseView(&paused), 0);
            EXPECT_EQ(paused.Paused, 1);
            // A pause makes AwaitsAnswer 0 although the task is still there, so a script that
            // waits for it does not type into a paused exercise.
            EXPECT_EQ(paused.AwaitsAnswer, 0);
        })
        .Key(VK_ESCAPE);
    EXPECT_EQ(ShowExerForm(1, 1), 2);

    EXPECT_EQ(during.Shown, 1);
    EXPECT_EQ(during.AwaitsAnswer, 1);
    EXPECT_EQ(during.Paused, 0);
    ASSERT_GT(during.CellCount, 0);
    EXPECT_EQ(std::string(during.Expected), missingLetters);
    // The sizes must agree before the loop below indexes both by the same cell number.
    ASSERT_EQ(given.size(), static_cast<std::size_t>(during.CellCount));
    for (int c = 0; c < during.CellCount; ++c) EXPECT_EQ(during.Given[c] != 0, given[c]) << "cell " << c;
    EXPECT_EQ(during.Cursor, cursor);

    ExerciseView after;
    ASSERT_EQ(GetExerciseView(&after), 0);
    EXPECT_EQ(after.Shown, 0);
}

// Three tasks answered from the view, each right, then Esc; the host's
// results record with its texts copied.
Received AnsweredSession(scriptmodule::GetExerciseViewFn view, scriptmodule::ShowExerFormFn show) {
    // Cleared here rather than in the test, so that two runs in one test each report their own
    // number of calls.
    gReceived = {};
    TInputScript script;
    for (int task = 0; task < 3; ++task)
        script.WaitUntil([&] { ExerciseView v; return view(&v) == 0 && v.AwaitsAnswer; }, 120000).Do([&] {
            ExerciseView v;
            view(&v);
            AnsiString letters;
            for (int c = 0; c < v.CellCount; ++c)
                if (!v.Given[c]) letters += v.Expected[c];
            TInputScript::TypeNow(letters);
            // Sent in the same step as the letters, so the commit follows the last letter
            // directly.
            TInputScript::KeyNow(VK_RETURN);
        });
    // Esc waits until a fourth task asks for its answer. By then the third has been judged, so
    // exactly three answers are counted.
    script.WaitUntil([&] { ExerciseView v; return view(&v) == 0 && v.AwaitsAnswer; }, 120000).Key(VK_ESCAPE);
    EXPECT_EQ(show(3, 4), 2);
    // Returned by value, as the next run overwrites the global.
    return gReceived;
}

std::vector<TRN_ANSWER> gAnswers;
void KeepAnswer(const TRN_ANSWER& answer, void* context) {
    // The context must come back as the very pointer that was registered with the callback.
    EXPECT_EQ(context, &gAnswers);
    gAnswers.push_back(answer);
}

TEST_F(Module, AHostWithTheAnswerCallbackGetsEveryAnswerAndTheSameRecordAsOneWithout) {
    // The fixture does not look up this export or the next one, so the test finds them itself.
    auto setFolder = reinterpret_cast<scriptmodule::SetPackageFolderFn>(dlsym(handle, "SetPackageFolder"));
    auto setAnswers =
        reinterpret_cast<scriptmodule::SetAnswerCallbackFunctionFn>(dlsym(handle, "SetAnswerCallbackFunction"));
    ASSERT_NE(setFolder, nullptr);
    ASSERT_NE(setAnswers, nullptr);
    // Registered before initialisation: kept for the data module made then.
    gAnswers.clear();
    // Accepted before initialisation, unlike SetCallbackFunction, which returns -1 at that stage.
    // The null registration that follows replaces it, so the first session runs without an answer
    // callback.
    EXPECT_EQ(setAnswers(&KeepAnswer, &gAnswers), 0);
    EXPECT_EQ(setAnswers(nullptr, nullptr), 0);
    InitializeReady();
    const Received without = AnsweredSession(GetExerciseView, ShowExerForm);
    EXPECT_TRUE(gAnswers.empty()) << "a null callback stops the calls";

    // The same session again: the data module made anew on the same clock
    // draws the same tasks.
    kwclock::SetVirtual(46000.5);
    // The results callback is not registered again after this call, yet the second run must still
    // receive its record.
    ASSERT_EQ(setFolder(nullptr), 0);
    EXPECT_EQ(setAnswers(&KeepAnswer, &gAnswers), 0);
    const Received with = AnsweredSession(GetExerciseView, ShowExerForm);

    ASSERT_EQ(without.calls, 1);
    ASSERT_EQ(with.calls, 1);
    const TRN_RESULTS& a = without.record;
    const TRN_RESULTS& b = with.record;
    EXPECT_EQ(b.Correct, 3);
    // Exact equality, even for times and averages, is fair because both runs start from the same
    // clock and receive the same scripted input. The text pointers are left out, since Keep has
    // cleared them; the Props text is compared through its copy.
    EXPECT_EQ(std::tuple(a.DateTime.Val, a.CzasPracy.Val, a.PauseTime.Val, a.HostValue1, a.HostValue2, a.LevelStart,
                         a.LevelStop, a.Correct, a.Incorrect, a.Total, a.TimeExp, a.PausesAvg, a.Replays),
              std::tuple(b.DateTime.Val, b.CzasPracy.Val, b.PauseTime.Val, b.HostValue1, b.HostValue2, b.LevelStart,
                         b.LevelStop, b.Correct, b.Incorrect, b.Total, b.TimeExp, b.PausesAvg, b.Replays));
    EXPECT_EQ(std::tuple(a.CorrectionsAvg, a.Score, a.ReactionMin, a.ReactionMax, a.ReactionMean, a.Completion,
                         a.UserClosed),
              std::tuple(b.CorrectionsAvg, b.Score, b.ReactionMin, b.ReactionMax, b.ReactionMean, b.Completion,
                         b.UserClosed));
    EXPECT_EQ(without.props, with.props);

    // The fourth task, left with Esc, gives no answer record.
    ASSERT_EQ(gAnswers.size(), 3u);
    for (const TRN_ANSWER& answer : gAnswers) {
        EXPECT_EQ(answer.Outcome, aoRight);
        EXPECT_EQ(answer.Attempt, 1);
        EXPECT_EQ(answer.LastAttempt, 1);
        EXPECT_EQ(std::string(answer.Category), "PDST");
    }
    // Finalising forgets the callback as it forgets the results callback.
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(Initialize(app.get(), ::Screen), 0);
    // Initialising again starts without callbacks. The results callback is registered anew because
    // AnsweredSession returns what it records; the answer callback is not, so the list must stay
    // empty.
    EXPECT_EQ(SetCallbackFunction(&Keep), 0);
    gAnswers.clear();
    AnsweredSession(GetExerciseView, ShowExerForm);
    EXPECT_TRUE(gAnswers.empty());
}

TEST_F(Module, ThePackageFolderCannotChangeDuringASession) {
    InitializeReady();
    auto setFolder = reinterpret_cast<scriptmodule::SetPackageFolderFn>(dlsym(handle, "SetPackageFolder"));
    ASSERT_NE(setFolder, nullptr);
    int during = 0;
    TInputScript script;
    // The folder does not matter to the refusal: the session is running, so the call must return
    // -1 and leave the package in use alone.
    script.Wait(500).Do([&] { during = setFolder("/nonexistent"); }).Key(VK_ESCAPE);
    EXPECT_EQ(ShowExerForm(1, 2), 2);
    EXPECT_EQ(during, -1);
    // The session ran on the package beside the program, and the next one does too.
    EXPECT_EQ(EndedSession(3, 4), 2);
    EXPECT_EQ(gReceived.calls, 2);
}

TEST_F(Module, FinalisingTwiceFindsEmptyReferences) {
    InitializeReady();
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(GetPropFormAddress(), nullptr);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    // The second call finds nothing to destroy and still reports success; afterwards the exports
    // answer as they did before initialisation.
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    EXPECT_EQ(SetCallbackFunction(&Keep), -1);
}

TEST_F(Module, ReferencesClearWhenTheHostsApplicationDestroysTheObjects) {
    InitializeReady();
    // The windows are owned by the application and go with it. The module's references must be
    // cleared by that destruction, or finalising would touch objects that no longer exist.
    app.reset();
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    EXPECT_EQ(Finalize(), 0);
    app = std::make_unique<TApplication>();
}

TEST_F(Module, UnloadingPutsBackTheObjectsInstalledBefore) {
    TScreen* own = ::Screen;
    TScreen hostScreen;
    ASSERT_EQ(Initialize(app.get(), &hostScreen), 0);
    ASSERT_EQ(::Screen, &hostScreen);
    EXPECT_EQ(Finalize(), 0);
    // Finalising leaves the host's screen installed; it is unloading the library that puts the
    // former one back.
    EXPECT_EQ(::Screen, &hostScreen);
    dlclose(handle);
    // Keeps TearDown from calling Finalize, whose code is no longer loaded, and from closing the
    // library twice.
    handle = nullptr;
    EXPECT_EQ(::Screen, own);
    EXPECT_EQ(::Application, app.get());
}

}  // namespace
