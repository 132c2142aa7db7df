#pragma once
// One attempt at a task as the host keeps it: the record the module's answer
// callback hands over (abi/TrnAnswer.h), copied with its texts converted from
// the module's, numbered in the order the session's attempts came.  The
// database keeps one row per attempt (and one per missing word of it), tied
// to the session's row; a session kept in a file beside the database carries
// its attempts along, in the JSON of AnswersJson.

#include <QJsonArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "abi/TrnAnswer.h"

enum class AnswerOutcome { Right, Wrong, TimeOut, Skipped, PassedOver };

// The outcome's word in the database and the JSON ("right", "wrong",
// "timeout", "skipped", "passed_over"), and back (nullopt for another word).
const char* OutcomeCode(AnswerOutcome outcome);
std::optional<AnswerOutcome> OutcomeFromCode(const QString& code);
// What the therapist reads: "dobrze", "źle", "minął czas", "pominięte", "nie do pokazania".
QString OutcomeText(AnswerOutcome outcome);

struct AnswerWord {
    int number = 0;    // the word's place in the phrase, from 1
    QString expected;  // the letters its cells expect
    QString typed;     // one character per cell, a space for an empty one; empty when nothing was shown
    QString given;     // one character per cell: '1' when the patient did not write it, else '0'
};

struct AnswerRecord {
    int sequence = 0;        // the attempt's place among the session's attempts, from 1
    std::int64_t sessionMs = 0;
    QString category;        // "PDST", "DPOR", "DPOW", "DPRZ"
    int level = 0;
    int task = 0;            // the task's number in the session, from 1
    QString phrase;
    std::vector<AnswerWord> words;
    int attempt = 0;         // from 1; 0 for a task passed over
    int correctionsLeft = 0;
    AnswerOutcome outcome = AnswerOutcome::Right;
    bool lastAttempt = false;
    int answerMs = 0;
    int replays = 0;
    bool firstLetter = false;
    bool firstSyllable = false;
    bool vowelsOnly = false;
    bool letterShare = false;
    int letterSharePercent = 0;
    bool scramble = false;
    bool lettersOnScreen = false;

    // The record as the callback hands it over; texts from Windows-1250.
    // An outcome the host does not know counts as wrong.
    static AnswerRecord From(const TRN_ANSWER& answer, int sequence);

    // An attempt the patient committed (right or wrong): what the spelling
    // analysis reads.  Time-outs, skips and tasks passed over say nothing
    // of how the patient spells.
    bool Written() const { return outcome == AnswerOutcome::Right || outcome == AnswerOutcome::Wrong; }
};

// One JSON object per attempt, every field by name, the words as an array
// ({"number", "expected", "typed", "given"}), and the array of them.
QString AnswerJson(const AnswerRecord& answer);
QString AnswersJson(const std::vector<AnswerRecord>& answers);
// Back from the JSON AnswerJson wrote; the first problem in words when a
// value is missing or of the wrong kind.
std::optional<AnswerRecord> AnswerFromJson(const QJsonValue& value, QString* problem);

// What breaks the rules of an attempt, in words, or "" when it keeps them:
// a known category, numbers within what a session can hold, at most
// kAnswerWords words whose typed and given texts are as long as their
// expected ones, texts without NUL.
QString CheckAnswerRecord(const AnswerRecord& answer);
