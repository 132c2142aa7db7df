#pragma once
// A whole module in one test: a scratch host folder with a small package of
// phrases, sounds of known lengths and pictures, the data module, the settings
// window and the exercise window as the host would create them, a virtual
// clock, recorded message boxes, and the traces a test compares: the states
// with their times in ticks, the sounds asked for and the results record the
// host's callback receives.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Sandbox.h"
#include "data/DataModule.h"
#include "data/ModuleObjects.h"
#include "data/PackageWriter.h"
#include "exercise/ShowExerUnit.h"
#include "settings/PanelCont.h"
#include "vcl/Forms.h"
#include "vcl/Script.h"

namespace sessiontest {
// The table name of a state ("Input", "AnswerShown"), for the names of test cases.
inline std::string StateName(session::State state) {
    const session::StateRow* row = session::FindState(state);
    return row ? row->name : "NoState" + std::to_string(static_cast<int>(state));
}
}  // namespace sessiontest

namespace session {
// A state prints by its table name, in failed expectations and as a test
// case's parameter.
inline void PrintTo(State state, std::ostream* os) { *os << sessiontest::StateName(state); }
}  // namespace session

namespace sessiontest {

inline AnsiString A(const std::string& utf8) { return AnsiString::FromUtf8(utf8); }

// A wave entry whose size gives `seconds` as the module computes a sound's length.
PackageItem Sound(const std::string& nameUtf8, double seconds);
// A small JPEG picture of one colour.
PackageItem Picture(const std::string& nameUtf8, std::uint32_t rgb = 0x3060C0);
// The loudspeaker and the clock faces, drawn.
std::vector<PackageItem> StatusPictures();
// The window's own sounds, each `seconds` long.
std::vector<PackageItem> WindowSounds(double seconds = 1.0);
// A phrase list (UTF-8) of three basic-set phrases at each level from `from`
// to `to`: "Ten kot biegnie.", "Ten pies biegnie." and "Ten koń biegnie.",
// each missing its second word.
std::string ThreeAtEachLevel(int from, int to);

// One state change and when it happened, in ticks since the session began.
struct Transition {
    int tick;
    session::State from;
    session::State to;
    bool operator==(const Transition&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Transition& t);

// The record the host's callback received, texts copied.
struct Received {
    int calls = 0;
    TRN_RESULTS record;
    std::string props;
};

class SessionTest : public ::testing::Test {
public:
    static Received received;
    // Input delivered at once through the input path (see below).
    static void PressNow(WORD key, TShiftState shift = {});
    static void TypeNow(const AnsiString& text);
    // A press and release at the middle of a control of the exercise window.
    static void ClickOn(const TControl& control);

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the package: the phrase list (UTF-8 here) and further entries.
    void WritePackage(const std::string& phrases, std::vector<PackageItem> items = {});
    // Creates the three module objects over the package, as the host's
    // initialisation does; false when the data module failed.
    bool CreateModule();
    // A settings control of the panel by its own name.
    template <class T>
    T* Control(const char* name) const {
        return dynamic_cast<T*>(FindSettingsControl(KwelmorData->SettingsPanel(), name));
    }
    void Check(const char* box, bool checked) const;
    void SetEdit(const char* edit, int value) const;
    void SetPace(int pace) const;

    // Runs one session with `script` delivering the input; returns the modal result.
    int RunSession(TInputScript& script);

    TKwelmorShowExer& Window() const { return *KwelmorShowExer; }
    // Ticks since the session began.
    int Tick() const;
    // The states entered, in order.
    std::vector<session::State> States() const;
    // The tick at which `state` was entered for the `n`-th time (from 0), -1 if never.
    int EnteredAt(session::State state, int n = 0) const;
    // Sounds asked for, in order.
    std::vector<std::string> Sounds() const;
    // Texts of the message boxes shown, in UTF-8.
    static std::vector<std::string> Messages();
    // What the patient reads now: the main message, the result word and the
    // control bar's feedback word (empty when hidden).
    std::string MainInfo() const;
    std::string ResultWord() const;
    std::string BarFeedback() const;
    // The cells' letters, one character per cell, in UTF-8.
    std::string CellTexts() const;
    std::string CellLooks() const;  // "0123..." one digit per cell
    // Everything of the task the patient sees now, in one line: the words
    // shown, each missing word's visible cells in brackets (followed by the
    // punctuation its label shows), then "| pictures n", "| keyboard", the
    // result word and the main message when they are shown; "" for a window
    // that shows nothing of them.
    std::string Screen() const;

    // Input delivered at once through the input path, for steps that depend on
    // what the session drew: a key (down, press with its character, up), text
    // typed key by key (Polish letters with Alt), and the task's answer.
    // Types the expected letters of the cells still to fill, in order, or
    // (right false) an "x" for each of them.
    void AnswerNow(bool right) const;

    // What the session has counted so far, every level of it (the summary a
    // pause shows).
    static TRN_RESULTS Counted();

    // Scripted helpers.
    // Waits until the window is in `state` (at most `seconds` of virtual time).
    static TInputScript& Until(TInputScript& script, session::State state, double seconds = 120);
    // Ends the session with Esc the moment the next task is laid out, first
    // keeping in `counted` what the session has counted (a level ended before
    // its third task is not reported to the host).
    TInputScript& EndAtTheNextTask(TInputScript& script);
    TRN_RESULTS counted;

    std::optional<Sandbox> sandbox;
    std::unique_ptr<TApplication> app;
    std::vector<Transition> transitions;
    std::vector<std::pair<int, std::string>> sounds;
    double sessionStartMs = 0;
};

}  // namespace sessiontest
