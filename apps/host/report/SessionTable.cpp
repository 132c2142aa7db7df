/*
 * Turns a session record into the values and texts a therapist sees. Graded is the gate: counts,
 * score, level, correct share, work time and mean answer time pass it before the results are read,
 * and give nothing for a session that fails it, so an empty cell is told from a real zero. Values
 * come as optionals, which small text functions format for the column table. Material and hints
 * take another path, from the settings text through ParseSettingsText and DescribeSettings.
 */
#include "report/SessionTable.h"

#include <cmath>

#include "report/Formats.h"

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

// The member pointer picks the counter, so one function serves the four count columns.
QString Count(const SessionRecord& s, std::int32_t ResultsCopy::*field) {
    return Graded(s) ? QString::number((*s.results).*field) : QString();
}

QString WhenText(const SessionRecord& s) { return DateTimeText(s.started); }

QString LengthText(const SessionRecord& s) {
    const std::optional<qint64> seconds = SessionSeconds(s);
    return seconds ? DurationText(*seconds) : QString();
}

QString WorkTimeText(const SessionRecord& s) {
    if (!Graded(s)) return {};
    // The stored time is a fraction of a day: 0.0125 * 86400 is 1080 seconds. Rounding keeps a
    // product just under a whole second from losing one.
    return DurationText(std::llround(s.results->CzasPracy * 86400.0));
}


QString ShareText(const SessionRecord& s) {
    const std::optional<double> share = CorrectShare(s);
    return share ? DecimalText(*share, 0) : QString();
}

QString MeanText(const SessionRecord& s) {
    const std::optional<double> mean = MeanAnswerSeconds(s);
    return mean ? DecimalText(*mean, 1) : QString();
}

QString ScoreText(const SessionRecord& s) { return Graded(s) ? DecimalText(s.results->Score, 1) : QString(); }

QString MaterialText(const SessionRecord& s) { return SessionSetup(s).material; }

QString HintsOf(const SessionRecord& s) { return HintsText(SessionSetup(s)); }

// The note on one line of the table: its lines joined.
QString NoteLine(const SessionRecord& s) { return s.note.split('\n', Qt::SkipEmptyParts).join(" / "); }

}  // namespace

QString LevelText(const SessionRecord& s) {
    // A level here means Graded held, so the results read below are present.
    if (!LevelReached(s)) return {};
    if (s.results->LevelStart == s.results->LevelStop) return QString::number(s.results->LevelStop);
    return QString("%1 → %2").arg(s.results->LevelStart).arg(s.results->LevelStop);
}

QString ScoreExplanation() {
    return Pl("Wynik: od −100 do 100. 100 – wszystkie odpowiedzi dobre, bez poprawek i bez przekroczenia czasu; "
              "0 – połowa odpowiedzi dobra; poniżej 0 – mniej niż połowa. Poprawki i przekroczenia czasu "
              "obniżają wynik.");
}

const std::vector<SessionColumn>& SessionColumns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing, as they must to become plain function pointers.
    static const std::vector<SessionColumn> columns = {
        // header, text, numeric, in the report, wraps
        {Pl("Nr"), [](const SessionRecord& s) { return QString::number(s.number); }, true, true, false},
        {Pl("Data"), WhenText, false, true, false},
        {Pl(quantity::kDuration), LengthText, true, true, false},
        {Pl(quantity::kWorkTime), WorkTimeText, true, false, false},
        {Pl("Materiał"), MaterialText, false, true, true},
        {Pl("Podpowiedzi"), HintsOf, false, true, true},
        {Pl(quantity::kLevel), LevelText, true, true, false},
        {Pl("Dobre"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Correct); }, true, true, false},
        {Pl("Błędne"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Incorrect); }, true, true, false},
        {Pl("Czas minął"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::TimeExp); }, true, true, false},
        {Pl("Razem"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Total); }, true, false, false},
        {Pl(quantity::kCorrectShare), ShareText, true, true, false},
        {Pl(quantity::kMeanAnswerTime), MeanText, true, true, false},
        {Pl(quantity::kScore), ScoreText, true, true, false},
        {Pl("Stan"), SessionStateText, false, true, true},
        {Pl("Notatka"), NoteLine, false, false, true},
    };
    return columns;
}

// Tests that results exist before reading them; callers rely on this to dereference them, and on a
// Total above 0 to divide by it.
bool Graded(const SessionRecord& s) {
    // A session ended before its first level record was closed has none to tell of.
    return s.results && s.results->Completion > 0.0 && s.results->Total > 0;
}

std::optional<double> CorrectShare(const SessionRecord& s) {
    if (!Graded(s)) return std::nullopt;
    // 100.0 comes first so the division is not done in integers: 7 of 8 gives 87.5, where 7 / 8
    // would give 0.
    return 100.0 * s.results->Correct / s.results->Total;
}

std::optional<int> LevelReached(const SessionRecord& s) {
    if (!Graded(s)) return std::nullopt;
    return s.results->LevelStop;
}

std::optional<qint64> SessionSeconds(const SessionRecord& s) {
    const QDateTime started = StoredTime(s.started);
    const QDateTime ended = StoredTime(s.ended);
    // An end before the start gives no length, but an equal one gives 0.
    if (!started.isValid() || !ended.isValid() || ended < started) return std::nullopt;
    return started.secsTo(ended);
}

std::optional<double> MeanAnswerSeconds(const SessionRecord& s) {
    // Total less TimeExp is what was answered in time: 10 tasks with 10 timed out leave no answer
    // to average.
    if (!Graded(s) || s.results->Total - s.results->TimeExp <= 0) return std::nullopt;
    return s.results->ReactionMean;
}

QString SessionSettingsText(const SessionRecord& s) {
    // What the session started with; a row older than that keeps only the snapshot of its end.
    if (!s.settings.isEmpty()) return s.settings;
    return s.results ? s.results->Props : QString();
}

SettingsInWords SessionSetup(const SessionRecord& s) { return DescribeSettings(ParseSettingsText(SessionSettingsText(s))); }

QString SessionStateText(const SessionRecord& s) {
    QString state = StateText(s.state);
    // A failure takes precedence over the too-short remark; the origin is added after either.
    if (s.Failed()) state = QString("%1: %2").arg(state, s.failure);
    else if (s.state == SessionState::Done && !Graded(s)) state = Pl("%1 – za krótka, by ją ocenić").arg(state);
    // Not a patient's work: the therapist reads whose it was.
    if (const QString origin = OriginText(s.origin); !origin.isEmpty()) state += Pl(" · %1").arg(origin);
    return state;
}
