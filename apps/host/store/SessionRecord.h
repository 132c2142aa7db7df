#pragma once
// One training session as the host keeps it: the results record the
// module's callback handed over, copied whole with its two texts converted
// from the module's (the module frees its own when the callback returns),
// and what the host knows around it: the patient, the session number, start and end, the
// value ShowExerForm returned and, for a failed session, why; its state
// (the row exists from the start: running, then done or failed, or
// interrupted when the program ended inside it), the settings it started
// with and a token of its own that every copy of the record carries.
//
// CheckSessionRecord holds the rules every record keeps, so that a record
// from outside (a file beside the database) is refused before it is stored.
//
// ForEachResultField is the one list of the record's fields: the database
// columns, the JSON object and the CSV columns all follow it.

#include <QString>
#include <cstdint>
#include <optional>

#include "abi/TrnResults.h"
#include "store/AnswerRecord.h"

struct ResultsCopy {
    double DateTime = 0;
    double CzasPracy = 0;
    double PauseTime = 0;
    std::int32_t HostValue1 = 0;
    std::int32_t HostValue2 = 0;
    std::int32_t LevelStart = 0;
    std::int32_t LevelStop = 0;
    std::int32_t Correct = 0;
    std::int32_t Incorrect = 0;
    std::int32_t Total = 0;
    std::int32_t TimeExp = 0;
    std::int32_t PausesAvg = 0;
    std::int32_t Replays = 0;
    std::int32_t CorrectionsAvg = 0;
    float Score = 0;
    float ReactionMin = 0;
    float ReactionMax = 0;
    float ReactionMean = 0;
    QString Script;
    QString Props;
    double Completion = 0;
    std::uint8_t UserClosed = 0;

    // The record as the callback receives it; texts from Windows-1250.
    static ResultsCopy From(const TRN_RESULTS& results);
};

// Calls visit(name, field of each record...) for every field in the record's
// order; a ResultsCopy's field is a double, std::int32_t, float, QString
// or std::uint8_t reference, a TRN_RESULTS's the module's own types.
template <class Visit, class... Records>
void ForEachResultField(Visit&& visit, Records&... r) {
    visit("DateTime", r.DateTime...);
    visit("CzasPracy", r.CzasPracy...);
    visit("PauseTime", r.PauseTime...);
    visit("HostValue1", r.HostValue1...);
    visit("HostValue2", r.HostValue2...);
    visit("LevelStart", r.LevelStart...);
    visit("LevelStop", r.LevelStop...);
    visit("Correct", r.Correct...);
    visit("Incorrect", r.Incorrect...);
    visit("Total", r.Total...);
    visit("TimeExp", r.TimeExp...);
    visit("PausesAvg", r.PausesAvg...);
    visit("Replays", r.Replays...);
    visit("CorrectionsAvg", r.CorrectionsAvg...);
    visit("Score", r.Score...);
    visit("ReactionMin", r.ReactionMin...);
    visit("ReactionMax", r.ReactionMax...);
    visit("ReactionMean", r.ReactionMean...);
    visit("Script", r.Script...);
    visit("Props", r.Props...);
    visit("Completion", r.Completion...);
    visit("UserClosed", r.UserClosed...);
}

enum class SessionState { Running, Interrupted, Done, Failed };

// The state's word in the database and in a record's JSON ("running",
// "interrupted", "done", "failed"), and back (nullopt for another word).
const char* StateCode(SessionState state);
std::optional<SessionState> StateFromCode(const QString& code);
// What the therapist reads, in the window and in the documents alike (Polish
// whatever the terminal speaks): "w toku", "przerwana", "zakończona", "nieudana".
QString StateText(SessionState state);

// Who ran a session: a patient at the window, a script (--script) or the
// demonstration (--demo).  Codes in the database and JSON: "", "script",
// "demo"; what the therapist reads: "", "skrypt", "pokaz".
enum class SessionOrigin { Window, Script, Demo };
const char* OriginCode(SessionOrigin origin);
SessionOrigin OriginFromCode(const QString& code);  // Window for an unknown code
QString OriginText(SessionOrigin origin);

struct SessionRecord {
    std::int64_t id = 0;      // the row's id; 0 while the session has no row
    QString uid;              // the session's own token, the same in every copy of it
    SessionState state = SessionState::Done;
    QString settings;         // the panel's values at the start, "name=value; " each (as Props)
    std::int64_t patientId = 0;
    QString patientName;
    int number = 0;           // the patient's session number, from 1
    QString started;          // local time, "yyyy-MM-ddTHH:mm:ss"
    QString ended;
    int returnValue = 0;      // of ShowExerForm
    std::optional<ResultsCopy> results;  // none when the callback never ran
    QString failure;          // empty for a session that ended normally
    SessionOrigin origin = SessionOrigin::Window;
    QString note;             // the therapist's note on the session, written in the history
    // Every attempt the module reported, in order (the store keeps them in
    // rows of their own as they come; a record kept beside the database
    // carries them).  Sessions() leaves them out; Answers() reads them.
    std::vector<AnswerRecord> answers;

    bool Failed() const { return !failure.isEmpty(); }
};

// The results record as one JSON object: every field by its name and
// "ShowExerForm": the return value.  Without a record the fields are null.
// Written out, the text is UTF-8.
QString ResultsJson(const std::optional<ResultsCopy>& results, int returnValue);

// The whole session as one JSON object: patient, number, times, status,
// state, token, settings, failure, origin, note, the results object of
// ResultsJson under "results" and the attempts of AnswersJson under "answers".
QString SessionJson(const SessionRecord& record);

// What breaks the rules of a record, in words ("Correct is -5, below 0"),
// or "" for a record that keeps them all: counts that are whole, not
// negative and add up to Total, a score between -100 and 100, times and
// levels within what a session can take, Completion 0 or 100, UserClosed 0
// or 1, texts without NUL, start and end as dates, and attempts that keep
// the rules of CheckAnswerRecord, numbered 1, 2, 3 ... in order.
QString CheckSessionRecord(const SessionRecord& record);

// The bounds the record's rules use.
inline constexpr int kMaxLevel = 100;          // levels of every module of the suite lie in 0..kMaxLevel
inline constexpr int kMaxCount = 100000;       // tasks, pauses, replays, corrections of one session
inline constexpr double kMaxAnswerSeconds = 86400;
inline constexpr int kMaxTextLength = 65536;      // characters of one text of the record

// JSON string literal of the text.
QString JsonString(const QString& text);
