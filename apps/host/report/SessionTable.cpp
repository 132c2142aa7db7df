#include "report/SessionTable.h"

#include <QDateTime>
#include <QTime>
#include <cmath>

#include "HostText.h"

namespace {

QString Count(const SessionRecord& s, std::int32_t ResultsCopy::*field) {
    return s.results ? QString::number((*s.results).*field) : QString();
}

QString WhenText(const SessionRecord& s) {
    const QDateTime started = QDateTime::fromString(s.started, Qt::ISODate);
    return started.isValid() ? started.toString("yyyy-MM-dd HH:mm") : s.started;
}

QString WorkTime(const SessionRecord& s) {
    if (!s.results) return {};
    const int seconds = static_cast<int>(std::lround(s.results->CzasPracy * 86400.0));
    return QTime(0, 0).addSecs(seconds).toString("HH:mm:ss");
}

QString LevelText(const SessionRecord& s) {
    if (!LevelReached(s)) return {};
    if (s.results->LevelStart == s.results->LevelStop) return QString::number(s.results->LevelStop);
    return QString("%1 → %2").arg(s.results->LevelStart).arg(s.results->LevelStop);
}

QString ShareText(const SessionRecord& s) {
    const std::optional<double> share = CorrectShare(s);
    return share ? QString::number(*share, 'f', 0) + " %" : QString();
}

QString ScoreText(const SessionRecord& s) { return s.results ? QString::number(s.results->Score, 'f', 1) : QString(); }

QString StatusText(const SessionRecord& s) {
    const QString state = StateText(s.state);
    return s.Failed() ? QString("%1: %2").arg(state, s.failure) : state;
}

}  // namespace

const std::vector<SessionColumn>& SessionColumns() {
    static const std::vector<SessionColumn> columns = {
        {Say("Nr", "No."), [](const SessionRecord& s) { return QString::number(s.number); }, true},
        {Say("Data", "Date"), WhenText, false},
        {Say("Czas pracy", "Work time"), WorkTime, true},
        {Say("Poziom", "Level"), LevelText, true},
        {Say("Dobrze", "Correct"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Correct); }, true},
        {Say("Źle", "Wrong"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Incorrect); }, true},
        {Say("Czas minął", "Timed out"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::TimeExp); }, true},
        {Say("Razem", "Total"), [](const SessionRecord& s) { return Count(s, &ResultsCopy::Total); }, true},
        {Say("Dobrze %", "Correct %"), ShareText, true},
        {Say("Wynik", "Score"), ScoreText, true},
        {Say("Stan", "Status"), StatusText, false},
    };
    return columns;
}

std::optional<double> CorrectShare(const SessionRecord& s) {
    if (!s.results || s.results->Total <= 0) return std::nullopt;
    return 100.0 * s.results->Correct / s.results->Total;
}

std::optional<int> LevelReached(const SessionRecord& s) {
    // A session ended before its first task has no level record to tell of.
    if (!s.results || s.results->Completion <= 0.0) return std::nullopt;
    return s.results->LevelStop;
}
