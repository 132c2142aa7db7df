#pragma once
// The records of the module's two optional queries.  A host that wants more
// than the eight required exports give asks the module through these instead
// of reaching into the module's own classes, so a host needs the module's
// public headers only.  Both are plain records of fixed size; texts are
// zero-terminated Windows-1250, cut to their field.
//
// GetExerciseView(ExerciseView*): what the exercise window shows now, for a
// host that answers tasks from a script (demonstrations, tests; the tasks are
// drawn at random, so a script cannot know the letters).
//
// GetPackageState(PackageState*): what the data module made of its resource
// package, for a host that tells a therapist why a package cannot serve a
// session.  The module itself counts some packages as ready that no session
// can use (a directory cut short, entries past the end of the file, a phrase
// list with no usable phrase); these are the facts to say so.
//
// Each returns 0 when it filled the record, -1 (and leaves it as it was)
// when the module has no such object now (not initialised, finalised) or the
// pointer is null.  A module without them is still a complete module: a host
// looks them up as optional and does without.

#include <cstdint>

// The most letter cells a task has.
inline constexpr int kExerciseViewCells = 30;

struct ExerciseView {
    std::uint8_t Shown = 0;         // 1 while the window is on screen: a session runs
    std::uint8_t AwaitsAnswer = 0;  // 1 while the task waits for the patient's letters
    std::uint8_t Paused = 0;        // 1 while the session is paused
    std::int32_t CellCount = 0;     // letter cells of the task on screen
    std::int32_t Cursor = 0;        // the cell the next letter goes into
    char Expected[kExerciseViewCells + 1] = {};   // the letter each cell expects, in cell order
    std::uint8_t Given[kExerciseViewCells] = {};  // 1 for a cell whose letter was shown from the start
};

struct PackageState {
    std::int32_t DataFailed = 0;      // the data module's failure flag: 0 when it is ready
    std::int32_t Opened = 0;          // 1 when the package file was opened
    std::int64_t FileSize = 0;        // its length in bytes
    std::int32_t EntryCount = 0;      // entries of its directory that could be read
    std::int32_t EntriesPastEnd = 0;  // of those, entries whose bytes lie past the end of the file
    char FirstPastEnd[256] = {};      // the name of the first of them
    char DirectoryProblem[256] = {};  // why the directory could not be read whole; empty when it could
    std::int32_t HasPhraseList = 0;   // 1 when the directory names the module's phrase list
    std::int32_t PhraseCount = 0;     // phrases loaded from it, over every category and level
    std::int32_t UsablePhraseCount = 0;  // of those, phrases a patient can do (the module's own check)
};
