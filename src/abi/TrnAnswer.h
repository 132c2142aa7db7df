#pragma once
// The record of one attempt at a task, for a host that wants every answer in
// detail (what the patient wrote, word by word), not only the session's
// summary of TrnResults.h.
//
// The optional export SetAnswerCallbackFunction(callback, context) registers
// a function the module calls once for every attempt it judges or passes
// over: an answer committed (right or wrong, also a wrong one that a
// correction follows), an answer time that ran out, a task the patient
// skipped, and a task passed over before it was shown (one the window cannot
// show, or one its hints leave nothing to write in).  Ending the session with
// Esc, or the training time running out between tasks, is no attempt.
//
// The call is synchronous: the module makes it on the user-interface thread,
// from the exercise window, at the moment the attempt is judged and before
// its feedback is shown, and goes on only when the callback returns.  So a
// host that stores the record in the callback has it stored before the
// patient sees the next thing; a slow callback holds the window up (its timer
// does not catch up on lost ticks: answer and training time count the ticks
// that ran), but cannot break the session.  An exception the callback throws
// is caught at the module's side of the call and logged; the session goes on.
// The record is the module's and valid only during the call: a host copies
// what it keeps.  `context` is handed back unchanged on every call.
//
// SetAnswerCallbackFunction may be called any time after the library is
// loaded, also before InitializeScriptForms and between sessions; a null
// callback stops the calls.  FinalizeScriptForms forgets the callback, as it
// forgets the results callback.  Returns 0.  A host that never calls it sees
// the module exactly as before: the description record, the eight exports,
// TRN_RESULTS and its callback are unchanged.
//
// The record is plain and of a fixed layout (tests/abi checks it); its texts
// are zero-terminated Windows-1250, as every text of the module, cut to
// their field.

#include <cstdint>

// The most missing words a task has, and the most letter cells of one task.
inline constexpr int kAnswerWords = 3;
inline constexpr int kAnswerWordCells = 30;
// Room for a phrase: sixteen words of 99 characters and the spaces between
// them, the longest a phrase-list line holds.
inline constexpr int kAnswerPhraseChars = 1600;

// What became of an attempt.
enum TrnAnswerOutcome : std::int32_t {
    aoRight = 0,       // the answer was right
    aoWrong = 1,       // the answer was wrong (a correction may follow: LastAttempt 0)
    aoTimeOut = 2,     // the answer time ran out (a correction may follow)
    aoSkipped = 3,     // the patient skipped the task (numpad plus): counted nowhere
    aoPassedOver = 4,  // passed over before it was shown: Attempt 0, nothing typed
};

// One missing word of the task, in the order the patient writes them.
struct TRN_ANSWER_WORD {
    std::int32_t Number = 0;   // the word's place in the phrase, from 1
    std::int32_t Letters = 0;  // its letter cells (the word without its closing marks)
    // The letters the cells expect, as the phrase writes them (case kept).
    char Expected[kAnswerWordCells + 1] = {};
    // What stood in the cells, one character per cell, a space for an empty
    // cell, in the case the cells show; empty for a task passed over.
    char Typed[kAnswerWordCells + 1] = {};
    // 1 for a cell whose letter the patient did not write: shown from the
    // start (a hint, a character that is no letter), or locked right after an
    // earlier attempt (error analysis letter by letter).
    std::uint8_t Given[kAnswerWordCells] = {};
};

struct TRN_ANSWER {
    std::int64_t SessionMs = 0;  // when: milliseconds since the session's start (pauses included)
    char Category[5] = {};       // the material set's tag: "PDST", "DPOR", "DPOW" or "DPRZ"
    std::int32_t Level = 0;      // the phrase's level
    std::int32_t Task = 0;       // the task's number in the session, from 1
    // The phrase: its words as written (punctuation attached, the missing
    // words whole), joined by single spaces.
    char Phrase[kAnswerPhraseChars + 1] = {};
    std::int32_t WordCount = 0;  // entries of Words in use
    TRN_ANSWER_WORD Words[kAnswerWords] = {};
    std::int32_t Attempt = 0;          // 1 for the first attempt at the task, 2 after one correction ...; 0 passed over
    std::int32_t CorrectionsLeft = 0;  // corrections the task still allowed when the attempt was made
    TrnAnswerOutcome Outcome = aoRight;
    std::uint8_t LastAttempt = 0;  // 1 when the task ends with this attempt (no correction follows)
    // The answer time, as the module measures it for the results: from the
    // start of input (or of the last replay) to the answer; the whole limit
    // for a time-out; 0 for a task passed over.
    std::int32_t AnswerMs = 0;
    std::int32_t Replays = 0;  // replays of the spoken phrase used on this task so far
    // The hints in force, 1 when on.
    std::uint8_t FirstLetter = 0;
    std::uint8_t FirstSyllable = 0;
    std::uint8_t VowelsOnly = 0;
    std::uint8_t LetterShare = 0;          // only a share of the letters left to write ...
    std::int32_t LetterSharePercent = 0;   // ... this percentage of them (meaningful with LetterShare)
    std::uint8_t Scramble = 0;             // the word's letters offered scrambled on screen
    std::uint8_t LettersOnScreen = 0;      // the on-screen letters offered for answering
};

// The callback a host registers; see the opening comment for when it runs.
using TrnAnswerCallback = void (*)(const TRN_ANSWER& answer, void* context);
