#pragma once
// What a patient's attempts say, for the history, the PDF report and the
// exports: each missing word of an attempt read by the spelling-contrast
// classifier (analysis/SpellingAnalysis.h), the tally of a session's
// attempts per contrast, and the letters that differ between the expected
// and the typed word, marked.
//
// Which letters count.  Only what the patient wrote says how they spell:
// the attempts committed (right or wrong; not a time-out, a skip or a task
// passed over), and of their words only the letters written, not those
// shown by a hint or locked right after an earlier attempt (a unit all of
// whose cells were given is left out).

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "analysis/SpellingTally.h"
#include "store/AnswerRecord.h"
#include "store/SessionRecord.h"

using AnswersBySession = std::map<std::int64_t, std::vector<AnswerRecord>>;

// The classifier's reading of one word, the units the patient did not write left out.
spelling::WordAnalysis AnalyseAnswerWord(const AnswerWord& word);

// The tally of the words of every written attempt in `answers`.
spelling::SpellingTally TallyOfAnswers(const std::vector<AnswerRecord>& answers);

// One session's figures per contrast.
struct SessionContrasts {
    std::int64_t sessionId = 0;
    int number = 0;
    QString started;  // the session's start, as stored ("yyyy-MM-ddTHH:mm:ss")
    spelling::SpellingTally tally;
};
// For each of `sessions`, in their order, the tally of its attempts.
std::vector<SessionContrasts> ContrastsBySession(const std::vector<SessionRecord>& sessions,
                                                 const AnswersBySession& answers);

// A stretch of a word as the history shows it: its text, and whether it is
// one of the letters that differ.
struct MarkedPiece {
    QString text;
    bool differs = false;
};
// The expected word with the units written otherwise (or not at all) marked.
std::vector<MarkedPiece> MarkedExpected(const AnswerWord& word);
// The typed word with the letters that differ marked: letters written
// otherwise or added, and "_" where a unit was left out; an empty cell is
// shown as "·".
std::vector<MarkedPiece> MarkedTyped(const AnswerWord& word);
// The pieces as HTML: the differing ones in `colour`, bold and underlined
// (so they stand out without colour too).
QString MarkedHtml(const std::vector<MarkedPiece>& pieces, const QString& colour = "#c00000");
// The pieces as plain text, the differing ones in [brackets] (for exports).
QString MarkedPlain(const std::vector<MarkedPiece>& pieces);
