#pragma once
// How a session's single attempts and a patient's spelling contrasts read
// for a therapist, in Polish: the columns of the history's task list (also
// the spreadsheet's table of answers), the differing letters marked in HTML
// for the window and in brackets for plain text, and the words of the
// contrasts' figures.

#include <QString>
#include <optional>
#include <vector>

#include "analysis/SpellingTally.h"
#include "store/AnswerRecord.h"

struct AnswerColumn {
    QString header;
    QString (*text)(const AnswerRecord& answer);  // plain text
    QString (*html)(const AnswerRecord& answer);  // rich text for the window; nullptr: the plain text
    bool numeric;                                 // right-aligned
};
// The task list's columns, in order: task, attempt, phrase, expected,
// typed, outcome, answer time, replays, hints.
const std::vector<AnswerColumn>& AnswerColumns();

// An attempt the "only wrong answers" filter keeps: a wrong answer or a
// time-out (also one a correction followed).
bool MissedAttempt(const AnswerRecord& answer);

// The material set of a category tag: "zestaw podstawowy", "porównania",
// "powiedzenia", "przysłowia"; the tag itself for another.
QString CategoryText(const QString& tag);
// The hints in force, as the history names them elsewhere ("pierwsza
// litera, brakujące litery (50 %)", "bez podpowiedzi").
QString AnswerHintsText(const AnswerRecord& answer);
// The phrase with its missing words in bold (HTML), or in [brackets].
QString PhraseHtml(const AnswerRecord& answer);
// The expected and the typed words, one after another (" · " between
// them), the letters that differ marked (AnswerAnalysis.h).
QString ExpectedHtml(const AnswerRecord& answer);
QString TypedHtml(const AnswerRecord& answer);
QString ExpectedPlain(const AnswerRecord& answer);
QString TypedPlain(const AnswerRecord& answer);
// The answer time in seconds with a decimal comma: "2,3".
QString AnswerSecondsText(const AnswerRecord& answer);

// ---- the contrasts -----------------------------------------------------------

// The contrasts in the order a therapist reads them (that of Contrast).
std::vector<spelling::Contrast> AllContrasts();

struct ContrastColumn {
    QString header;
    QString (*text)(spelling::Contrast contrast, const spelling::ContrastFigures& figures);
    bool numeric;  // right-aligned
};
// The columns of a table of contrasts' figures, in order: contrast,
// occurrences, written right, written wrong, right in percent, what was
// written instead.
const std::vector<ContrastColumn>& ContrastColumns();
// The contrasts any of `tally`'s words held, in the order of AllContrasts.
std::vector<spelling::Contrast> ContrastsHeld(const spelling::SpellingTally& tally);
// A share as the tables print it: "62,5"; empty for none.
QString ShareText(std::optional<double> share);
// Of the occurrences, the share written right, in percent; none without occurrences.
std::optional<double> RightShare(const spelling::ContrastFigures& figures);
// What was written instead, most often first: "u zamiast ó (3×), o zamiast ó
// (1×)"; at most `most` of them, "…" when there are more; "nic" stands for a
// unit left out.
QString SubstitutionsText(const spelling::ContrastFigures& figures, int most = 3);
