#pragma once
// How a patient's sessions are shown to a therapist: the columns of the
// history table (the window's and the PDF report's), one name for each
// quantity wherever it appears, and the values the progress charts draw.
// Texts are Polish: the window and the documents are.
//
// A session the module could not grade (it ended before the fewest tasks a
// level needs, so the results hold no level record) shows its real length
// and says it was too short to grade; it never shows a level or a score of 0.

#include <QString>
#include <optional>
#include <vector>

#include "report/SessionSettings.h"
#include "store/SessionRecord.h"

// The names of the quantities, as headers, chart axes and export columns say them.
namespace quantity {
inline const char* const kCorrectShare = "Dobre odpowiedzi (%)";
inline const char* const kScore = "Wynik";
inline const char* const kLevel = "Poziom";
inline const char* const kMeanAnswerTime = "Średni czas odpowiedzi (s)";
inline const char* const kDuration = "Czas trwania";
inline const char* const kWorkTime = "Czas pracy";
}  // namespace quantity

// What "Wynik" means, for the report and the table's header.
QString ScoreExplanation();

struct SessionColumn {
    QString header;
    QString (*text)(const SessionRecord& session);
    bool numeric;   // right-aligned
    bool inReport;  // the PDF's table has it too (the window's has every column)
    bool wraps;     // a long text may go on over lines (numbers and dates never do)
};

// The table's columns, in order.
const std::vector<SessionColumn>& SessionColumns();

// The session holds a graded level record: counts, level and score mean something.
bool Graded(const SessionRecord& session);
// Share of correct answers in percent, for a graded session.
std::optional<double> CorrectShare(const SessionRecord& session);
// The level the session ended at, for a graded session.
std::optional<int> LevelReached(const SessionRecord& session);
// The levels as the table shows them: "3", "2 → 3"; empty for a session not graded.
QString LevelText(const SessionRecord& session);
// Seconds from the session's start to its end, when both are known.
std::optional<qint64> SessionSeconds(const SessionRecord& session);
// Mean seconds of an answer given in time, when any was.
std::optional<double> MeanAnswerSeconds(const SessionRecord& session);
// The settings the session ran with: those it started with, else the snapshot of its end.
QString SessionSettingsText(const SessionRecord& session);
// The same in words.
SettingsInWords SessionSetup(const SessionRecord& session);
// "zakończona", "przerwana", "w toku", "nieudana: ...", and for a finished
// session that could not be graded the reason in words; a session a script
// or the demonstration ran says so (" · skrypt", " · pokaz").
QString SessionStateText(const SessionRecord& session);
