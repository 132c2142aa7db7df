#pragma once
// The record of one attempt at a task (TRN_ANSWER of abi/TrnAnswer.h) made
// from what the exercise window knows at that moment: the task, its missing
// words cell by cell, the attempt's outcome and times, and the hints of the
// settings.  Pure: no window, no clock; the window gathers the facts and the
// data module hands the record to the host (TKwelmorData::ReportAnswer).

#include <cstdint>
#include <vector>

#include "abi/TrnAnswer.h"
#include "text/AnsiString.h"

class SngQuest;
struct KwelmorSettings;

// One missing word as its cells stand.
struct AttemptWord {
    int number = 0;            // the word's place in the phrase, from 1
    AnsiString expected;       // one character per cell
    AnsiString typed;          // one character per cell; empty when nothing was shown
    std::vector<bool> given;   // per cell: the patient did not write it
};

struct AttemptFacts {
    int task = 0;  // the task's number in the session, from 1
    int attempt = 0;
    int correctionsLeft = 0;
    TrnAnswerOutcome outcome = aoRight;
    bool last = false;
    std::int64_t sessionMs = 0;
    int answerMs = 0;
    int replays = 0;
    std::vector<AttemptWord> words;  // in the order the patient writes them
};

// The missing words of `task` from its phrase alone, nothing typed: for a
// task passed over before its cells were made.
std::vector<AttemptWord> WordsOfPhrase(const SngQuest& task);

// The record: texts cut to their fields, at most kAnswerWords words (the
// rest of a phrase no window could show are left out), the hints from
// `settings`.
TRN_ANSWER MakeAnswerRecord(const SngQuest& task, const AttemptFacts& facts, const KwelmorSettings& settings);
