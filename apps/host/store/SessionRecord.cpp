/*
 * Copies a module's results record, writes records as JSON, translates states and origins into
 * stored codes and display words, and checks a record against its rules. ForEachResultField drives
 * both the copy and the JSON, so the two follow one field order. SessionJson nests what
 * ResultsJson and AnswersJson build. CheckSessionRecord takes one RecordRules through its checks;
 * the first broken rule fills the problem text, and later checks leave it alone.
 */
#include "store/SessionRecord.h"

#include <QDateTime>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "HostText.h"
#include "text/AnsiString.h"

namespace {

// A null text becomes an empty QString, so FromModuleText is not handed a null pointer.
QString TextOf(const char* moduleText) { return moduleText ? FromModuleText(moduleText) : QString(); }

// Shortest text that reads back as the same value; JSON has no NaN or infinity.
template <class T>
QString Number(T value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    // to_chars ignores the locale and writes no terminating NUL, so the length is end - buffer.
    // The template keeps float apart from double: 0.1f gives 0.1, not the longer digits of its
    // double value.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString("null");
}

// A visitor for ForEachResultField: the field's type picks the overload, and first persists
// between calls to place the commas. With withValues false the keys are still written, each with
// null.
struct JsonFieldWriter {
    QString& out;
    bool withValues;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ", ";
        first = false;
        out += JsonString(name) + ": ";
    }
    void Put(const char* name, const QString& value) {
        Key(name);
        out += withValues ? value : "null";
    }
    void operator()(const char* name, double v) { Put(name, Number(v)); }
    void operator()(const char* name, float v) { Put(name, Number(v)); }
    void operator()(const char* name, std::int32_t v) { Put(name, QString::number(v)); }
    void operator()(const char* name, std::uint8_t v) { Put(name, QString::number(v)); }
    void operator()(const char* name, const QString& v) { Put(name, JsonString(v)); }
};

}  // namespace

ResultsCopy ResultsCopy::From(const TRN_RESULTS& r) {
    ResultsCopy c;
    ForEachResultField(
        [](const char*, auto& to, const auto& from) {
            // The choice is made at compile time for each field. With a plain if both branches
            // would have to compile, and TextOf does not take a number.
            if constexpr (std::is_same_v<std::decay_t<decltype(to)>, QString>)
                to = TextOf(from);
            else
                to = from;
        },
        c, r);
    return c;
}

// Quotes, backslashes and control characters are escaped, as JSON requires; other UTF-16 units
// pass unchanged, so Polish letters stay readable.
QString JsonString(const QString& text) {
    QString out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20)
                out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out + "\"";
}

// Without results the default-built none still supplies the fields to walk, so the object has the
// same keys either way.
QString ResultsJson(const std::optional<ResultsCopy>& results, int returnValue) {
    QString out = "{";
    JsonFieldWriter writer{out, results.has_value()};
    const ResultsCopy none;
    ForEachResultField(writer, results ? *results : none);
    // Key is called directly, because the return value is written even when there are no results
    // and must not turn into null. The writer was passed by reference, so it still knows that a
    // comma comes first.
    writer.Key("ShowExerForm");
    out += QString::number(returnValue) + "}";
    return out;
}

// These words are stored, so a record written with a word that is later changed here is no longer
// understood by StateFromCode.
const char* StateCode(SessionState state) {
    switch (state) {
    case SessionState::Running: return "running";
    case SessionState::Interrupted: return "interrupted";
    case SessionState::Done: return "done";
    case SessionState::Failed: return "failed";
    }
    return "done";
}

// Compares with StateCode's own output, so the two directions cannot drift apart; a new state has
// to be added to this list as well.
std::optional<SessionState> StateFromCode(const QString& code) {
    for (SessionState state : {SessionState::Running, SessionState::Interrupted, SessionState::Done, SessionState::Failed})
        if (code == StateCode(state)) return state;
    return std::nullopt;
}

QString StateText(SessionState state) {
    switch (state) {
    case SessionState::Running: return QString::fromUtf8("w toku");
    case SessionState::Interrupted: return QString::fromUtf8("przerwana");
    case SessionState::Done: return QString::fromUtf8("zakończona");
    case SessionState::Failed: return QString::fromUtf8("nieudana");
    }
    return {};
}

const char* OriginCode(SessionOrigin origin) {
    switch (origin) {
    case SessionOrigin::Window: return "";
    case SessionOrigin::Script: return "script";
    case SessionOrigin::Demo: return "demo";
    }
    return "";
}

// Window is not in the list: a code that matches neither Script nor Demo ends there.
SessionOrigin OriginFromCode(const QString& code) {
    for (SessionOrigin origin : {SessionOrigin::Script, SessionOrigin::Demo})
        if (code == OriginCode(origin)) return origin;
    return SessionOrigin::Window;
}

QString OriginText(SessionOrigin origin) {
    switch (origin) {
    case SessionOrigin::Window: return {};
    case SessionOrigin::Script: return QString::fromUtf8("skrypt");
    case SessionOrigin::Demo: return QString::fromUtf8("pokaz");
    }
    return {};
}

// The row's id is left out; uid names the session across copies. The status key follows from the
// failure text alone, separately from state.
QString SessionJson(const SessionRecord& record) {
    QString out = "{";
    out += "\"uid\": " + JsonString(record.uid);
    out += ", \"state\": " + JsonString(StateCode(record.state));
    out += ", \"patientId\": " + QString::number(record.patientId);
    out += ", \"patient\": " + JsonString(record.patientName);
    out += ", \"number\": " + QString::number(record.number);
    out += ", \"started\": " + JsonString(record.started);
    out += ", \"ended\": " + JsonString(record.ended);
    out += ", \"status\": " + JsonString(record.Failed() ? "failed" : "done");
    out += ", \"failure\": " + JsonString(record.failure);
    out += ", \"settings\": " + JsonString(record.settings);
    out += ", \"origin\": " + JsonString(OriginCode(record.origin));
    out += ", \"note\": " + JsonString(record.note);
    // The results and answers go in without JsonString, which would turn the nested JSON into
    // quoted strings.
    out += ", \"results\": " + ResultsJson(record.results, record.returnValue);
    out += ", \"answers\": " + AnswersJson(record.answers);
    return out + "}";
}

namespace {

// The first rule a record breaks, in words; empty while it keeps them.
class RecordRules {
    template <class T>
    static QString Shown(T value) {
        if constexpr (std::is_integral_v<T>) return QString::number(static_cast<qlonglong>(value));
        else return QString::number(static_cast<double>(value));
    }

public:
    // Both the result and the stop sign: each check returns at once when this is not empty, so the
    // first problem survives.
    QString problem;

    // Both bounds are inclusive. The three arguments share one T, so a caller's bounds must have
    // the field's type, as 0.0f for a float.
    template <class T>
    void Within(const char* name, T value, T low, T high) {
        if (!problem.isEmpty()) return;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                problem = Say("%1 nie jest liczbą", "%1 is not a number").arg(name);
                return;
            }
        }
        if (value >= low && value <= high) return;
        problem = Say("%1 = %2 leży poza zakresem od %3 do %4", "%1 is %2, outside %3 to %4")
                      .arg(name, Shown(value), Shown(low), Shown(high))
                      ;
    }
    // Comparing exactly works here because 0, 1 and 100 have exact doubles; NaN equals neither
    // choice and is refused.
    void OneOf(const char* name, double value, double first, double second) {
        if (!problem.isEmpty() || value == first || value == second) return;
        problem = Say("%1 = %2, a może być tylko %3 albo %4", "%1 is %2, where only %3 or %4 can be")
                      .arg(name)
                      .arg(value)
                      .arg(first)
                      .arg(second)
                      ;
    }
    // The length counts UTF-16 units, and a text of exactly kMaxTextLength passes.
    void Text(const char* name, const QString& text) {
        if (!problem.isEmpty()) return;
        if (text.contains(QChar(0)))
            problem = Say("%1 zawiera bajt zerowy", "%1 holds a NUL byte").arg(name);
        else if (text.size() > kMaxTextLength)
            problem = Say("%1 jest za długi (%2 znaków)", "%1 is too long (%2 characters)").arg(name).arg(text.size());
    }
    void Date(const char* name, const QString& text, bool mayBeEmpty) {
        if (!problem.isEmpty() || (mayBeEmpty && text.isEmpty())) return;
        if (!QDateTime::fromString(text, Qt::ISODate).isValid())
            problem = Say("%1 „%2” nie jest datą i godziną", "%1 \"%2\" is not a date and time")
                          .arg(name, text)
                          ;
    }
};

}  // namespace

QString CheckSessionRecord(const SessionRecord& record) {
    RecordRules rules;
    rules.Date("started", record.started, false);
    // A running or interrupted session may lack an end, but an end that is present must still be a
    // date.
    const bool ended = record.state == SessionState::Done || record.state == SessionState::Failed;
    rules.Date("ended", record.ended, !ended);
    rules.Text("failure", record.failure);
    rules.Text("settings", record.settings);
    // The loop condition also protects the plain assignment below, which would otherwise wipe an
    // earlier problem.
    for (std::size_t i = 0; i < record.answers.size() && rules.problem.isEmpty(); ++i) {
        const AnswerRecord& answer = record.answers[i];
        rules.problem = CheckAnswerRecord(answer);
        // Index 0 must hold answer 1. In the sequence 1, 2, 4 the third entry breaks the rule:
        // answer 4 stands at place 3.
        if (rules.problem.isEmpty() && answer.sequence != static_cast<int>(i) + 1)
            rules.problem = Say("odpowiedź nr %1 stoi na miejscu %2", "answer %1 stands at place %2")
                                .arg(answer.sequence)
                                .arg(i + 1);
    }
    // The rules below concern the results alone, so a session whose callback never ran is finished
    // here.
    if (!record.results) return rules.problem;
    const ResultsCopy& r = *record.results;
    // Days since 1899-12-30: from 2000 to 2100.
    rules.Within("DateTime", r.DateTime, 36526.0, 73051.0);
    rules.Within("CzasPracy", r.CzasPracy, 0.0, 1.0);
    rules.Within("PauseTime", r.PauseTime, 0.0, 7.0);
    rules.Within("LevelStart", r.LevelStart, 0, kMaxLevel);
    rules.Within("LevelStop", r.LevelStop, 0, kMaxLevel);
    for (const auto& [name, count] : {std::pair{"Correct", r.Correct}, std::pair{"Incorrect", r.Incorrect},
                                      std::pair{"TimeExp", r.TimeExp}, std::pair{"Total", r.Total},
                                      std::pair{"PausesAvg", r.PausesAvg}, std::pair{"Replays", r.Replays},
                                      std::pair{"CorrectionsAvg", r.CorrectionsAvg}})
        rules.Within(name, count, 0, kMaxCount);
    // Runs only when the counts have passed their range check, so the sum is at most 300000 and
    // cannot overflow an int. Correct 7, Incorrect 2 and TimeExp 1 need a Total of 10.
    if (rules.problem.isEmpty() && r.Total != r.Correct + r.Incorrect + r.TimeExp)
        rules.problem = Say("Total = %1, a Correct + Incorrect + TimeExp = %2", "Total is %1, but Correct + Incorrect + TimeExp is %2")
                            .arg(r.Total)
                            .arg(r.Correct + r.Incorrect + r.TimeExp)
                            ;
    rules.Within("Score", r.Score, -100.0f, 100.0f);
    // 86400 is exact as a float, so the cast does not move the bound.
    rules.Within("ReactionMin", r.ReactionMin, 0.0f, static_cast<float>(kMaxAnswerSeconds));
    rules.Within("ReactionMax", r.ReactionMax, 0.0f, static_cast<float>(kMaxAnswerSeconds));
    rules.Within("ReactionMean", r.ReactionMean, 0.0f, static_cast<float>(kMaxAnswerSeconds));
    rules.OneOf("Completion", r.Completion, 0.0, 100.0);
    rules.OneOf("UserClosed", r.UserClosed, 0.0, 1.0);
    rules.Text("Script", r.Script);
    rules.Text("Props", r.Props);
    return rules.problem;
}
