#pragma once
// The sample package's phrases laid out as the exercise window lays them
// out: the text measured as its word labels and measuring label show it
// (bold Arial, with the installed font engine), and a real on-screen
// keyboard on its host panel answering for the sizes the layout gives the
// panel.  Shared by the layout's real-font test and its benchmark.

#include <map>
#include <string>
#include <utility>

#include "data/Material.h"
#include "exercise/LayoutInputs.h"
#include "exercise/TaskLayout.h"
#include "input/Kbdpanel.h"

namespace layouttest {

// Extent of `text` in bold Arial at `size` points, an empty text as one space.
TSize MeasureBoldArial(int size, const AnsiString& text);

// The phrase list of the package at `path` as the module loads it; throws
// std::runtime_error when the package or its list cannot be read.
QuestSet LoadSampleMaterial(const std::string& path);

// The task's words as the window builds its cells.
Phrase PhraseOf(const SngQuest& task);
// The task's words joined by spaces, in UTF-8.
std::string PhraseText(const SngQuest& task);

// The key set of the vowels-only hint.
extern const char* const kVowelKeys;
// The letter tally of the scramble for a word whose cells are all empty.
AnsiString ScrambleKeys(const AnsiString& letters);

// Which keys the on-screen keyboard shows for the task.
enum class Keys { None, Letters, Vowels, Scramble };

// The window's keyboard panel with a real keyboard on it.
class KeyboardOnPanel {
public:
    // As the window sizes the panel when it is first shown.
    explicit KeyboardOnPanel(int clientWidth);

    tasklayout::Rect Bounds() const;
    void SetBounds(const tasklayout::Rect& r);
    // As a task's start gives the keys: the full set without changing the
    // height, then the vowels with their height or the letters of the first
    // missing word (all of its cells empty).
    void SetKeysFor(Keys keys, const AnsiString& firstWordLetters);
    // Answers for any size by taking it and arranging itself.
    tasklayout::KeyboardModel Model();

private:
    std::pair<double, double> Answer(int w, int h);

    TComponent root_{nullptr};
    TPanel* panel_;
    TKbdPanel keyboard_;
    // Arranging is slow, so each size is arranged once per key set.
    std::map<std::pair<int, int>, std::pair<double, double>> answers_;
};

// The window's inputs for `task` on a screen of w x h with the keyboard used
// as `keys`, the panel as `keyboard` holds it.
tasklayout::Input SampleInput(const SngQuest& task, int w, int h, Keys keys, KeyboardOnPanel& keyboard);

}  // namespace layouttest
