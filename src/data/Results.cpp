// Results and reports: the summary of the level history for the host, the
// pause display and the control bar, the two report lines of the log, and
// every attempt handed to the host's answer callback.

#include "data/Results.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "log/Log.h"
#include "sys/SysUtils.h"

// Only the tail is trimmed: an empty record with a later non-empty one behind it stays. Totals 5,
// 0, 3, 0, 0 leave 5, 0, 3 and return the ticks of the last two.
LevelTicks DropTrailingEmptyLevels(std::vector<TrainingLevel>& history) {
    LevelTicks dropped;
    while (!history.empty() && history.back().Total == 0) {
        // The ticks are taken before pop_back, which destroys the record that back() refers to.
        dropped.Add(history.back());
        history.pop_back();
    }
    return dropped;
}

// With 8 correct, 1 correction and 1 timeout in 10 tasks, p is 0.8, c 0.02 and e 0.08, so the
// score is 0.3 / 1.1 * 200, about 54.5. All correct without corrections or timeouts gives 100; all
// incorrect without them gives -100.
float ComputeScore(std::int32_t correct, std::int32_t correctionsAvg, std::int32_t timeExp, std::int32_t total) {
    if (total <= 0) return 0.0f;
    const float t = static_cast<float>(total);
    const float p = static_cast<float>(correct) / t;
    const float c = static_cast<float>(correctionsAvg) / t * 0.2f;
    const float e = static_cast<float>(timeExp) / t * 0.8f;
    return (p - 0.5f) / (1.0f + c + e) * 200.0f;
}

void SummarizeLevels(std::vector<TrainingLevel>& levels, SummaryKind kind, TDateTime now, TRN_RESULTS& r) {
    r = TRN_RESULTS{};
    r.DateTime = now;
    // Stays at 100 when no record holds a measured time; BuildRecord replaces it with 0 when there
    // is no level to report.
    r.ReactionMin = 100.0f;
    r.ReactionMax = 0.0f;
    float answerTimes = 0.0f;
    if (levels.empty()) {
        r.UserClosed = 1;
    } else {
        r.LevelStart = levels.front().Level;
        r.LevelStop = levels.back().Level;
        r.UserClosed = levels.back().UserClosed;
        r.Completion = 100.0;
        bool measured = false;
        std::uint32_t pauses = 0;
        std::uint32_t corrections = 0;
        double work = 0.0;
        double paused = 0.0;
        for (TrainingLevel& level : levels) {
            r.Correct += level.Correct;
            r.Incorrect += level.Incorrect;
            r.TimeExp += level.TimeExp;
            level.CzasPracy = level.ActiveTicks / kTicksPerDay;
            level.PauseTime = level.PauseTicks / kTicksPerDay;
            work += level.CzasPracy;
            paused += level.PauseTime;
            r.Replays += level.Replays;
            answerTimes += level.ReactionMean;
            // A record without a measured answer time has no shortest one.
            if (level.ReactionMeasured) {
                // The first measured time replaces the starting value outright, so a shortest time
                // above 100 is kept instead of being cut to 100.
                r.ReactionMin = measured ? std::min(r.ReactionMin, level.ReactionMin) : level.ReactionMin;
                measured = true;
            }
            r.ReactionMax = std::max(r.ReactionMax, level.ReactionMax);
            pauses += static_cast<std::uint32_t>(level.PausesAvg);
            corrections += static_cast<std::uint32_t>(level.CorrectionsAvg);
        }
        r.CzasPracy = work;
        r.PauseTime = paused;
        const auto count = static_cast<std::uint32_t>(levels.size());
        // Whole-number division drops the fraction: 3 and 4 pauses over two levels average 3. The
        // empty case is handled above, so count is at least 1.
        r.PausesAvg = static_cast<std::int32_t>(pauses / count);
        r.CorrectionsAvg = static_cast<std::int32_t>(corrections / count);
    }
    r.Total = r.Correct + r.Incorrect + r.TimeExp;
    r.ReactionMean = answerTimes;
    if (kind != SummaryKind::Progress) {
        r.Score = ComputeScore(r.Correct, r.CorrectionsAvg, r.TimeExp, r.Total);
        // A timeout has no answer time, so it is left out of the divisor: a sum of 24 over 10
        // tasks with 2 timeouts gives 3. When every task timed out the divisor would be 0 and the
        // sum stays undivided.
        if (r.Total - r.TimeExp != 0) r.ReactionMean = answerTimes / static_cast<float>(r.Total - r.TimeExp);
    }
}

void TKwelmorData::BuildRecord(TRN_RESULTS& results, SummaryKind kind) {
    // The records leave history_ for good, so their ticks are accumulated in a member; otherwise
    // the next progress or summary call would lose that time.
    droppedTicks_.Add(DropTrailingEmptyLevels(history_));
    // currentKept_ guards against counting the current level twice, once from history_ and once
    // from current_.
    const bool appendCurrent = kind != SummaryKind::Final && current_.Total > 0 && !currentKept_;
    const bool noLevel = kind != SummaryKind::Final && !appendCurrent && history_.empty();
    if (appendCurrent) history_.push_back(current_);
    SummarizeLevels(history_, kind, Date() + Time(), results);
    // The level is still running, so its temporary copy must go before the tick loop below, which
    // adds current_ itself.
    if (appendCurrent) history_.pop_back();
    // Every level of the session counts its working and pause time from its
    // first tick, answered, graded or not: the level under way, and at the
    // end a last level without an answer or left before its third task.  A
    // pause is never work.
    LevelTicks ticks = droppedTicks_;
    for (const TrainingLevel& level : history_) ticks.Add(level);
    if (!currentKept_) ticks.Add(current_);
    // Replaces the times set by SummarizeLevels, which saw neither the dropped records nor a
    // current level that was not appended. 18000 ticks are 30 minutes, or about 0.0208 of a day.
    results.CzasPracy = static_cast<double>(ticks.active) / kTicksPerDay;
    results.PauseTime = static_cast<double>(ticks.paused) / kTicksPerDay;
    if (noLevel) {
        results.ReactionMin = 0.0f;
        results.LevelStart = results.LevelStop = current_.Level;
    }
    if (kind != SummaryKind::Progress) {
        LPAR list;
        CollectControlValues(panel_, list);
        FormatParams(list, propsText_);
        scriptText_.clear();
        // Props and Script point into member strings, so they stay valid only until those strings
        // change, as on the next Summary or Final record.
        results.Props = propsText_.c_str();
        results.Script = scriptText_.c_str();
    }
    results.HostValue1 = hostValue1_;
    results.HostValue2 = hostValue2_;
}

// droppedTicks_ has to go together with history_, or the time of old records would be added to the
// next session's totals.
void TKwelmorData::ClearHistory() {
    history_.clear();
    droppedTicks_ = {};
    levelChange_ = 0;
    answerCallbackRaised_ = false;
}

// A throwing callback is logged once; later failures stay silent until ClearHistory resets the
// flag. A successful call in between does not reset it.
void TKwelmorData::ReportAnswer(const TRN_ANSWER& answer) {
    if (!answerCallback_) return;
    // The host's fault must not end the patient's session.
    try {
        answerCallback_(answer, answerContext_);
        return;
    } catch (const std::exception& e) {
        if (!answerCallbackRaised_) WriteLog(kw::kLogSource, "Błąd hosta przy zapisie odpowiedzi: "_a + e.what());
    } catch (...) {
        if (!answerCallbackRaised_) WriteLog(kw::kLogSource, "Błąd hosta przy zapisie odpowiedzi."_a);
    }
    answerCallbackRaised_ = true;
}

void TKwelmorData::BuildSummary(TRN_RESULTS& results) { BuildRecord(results, SummaryKind::Summary); }

void TKwelmorData::BuildProgress(TRN_RESULTS& results) { BuildRecord(results, SummaryKind::Progress); }

void TKwelmorData::FinishSession() {
    TRN_RESULTS results;
    BuildRecord(results, SummaryKind::Final);
    // Read after BuildRecord, which removes trailing empty records: a history of nothing but empty
    // levels counts as none and writes no report lines.
    const bool any = !history_.empty();
    if (any) {
        WriteLog(kw::kLogSource, "Ustawienia: LevelStart=" + IntToStr(results.LevelStart) +
                                     ";LevelStop=" + IntToStr(results.LevelStop) + ";Correct=" +
                                     IntToStr(results.Correct) + ";Incorrect=" + IntToStr(results.Incorrect) +
                                     ";Total=" + IntToStr(results.Total) + ";TimeExp=" + IntToStr(results.TimeExp) +
                                     ";");
        // CzasPracy is a fraction of a day, which is what FormatDateTime expects. propsText_ and
        // scriptText_ were filled by the BuildRecord call above.
        WriteLog(kw::kLogSource, "Zamknięcie: Ekranow="_a + IntToStr(results.Total) + ";CzasPracy=" +
                                     FormatDateTime(LongTimeFormat, results.CzasPracy) + ";Props=" + propsText_ +
                                     "Script=" + scriptText_ + ";");
    }
    // The log lines are written even without a callback, and the callback runs even when the
    // history is empty.
    if (!callback_) return;
    if (!any && results.UserClosed == 1) results.Completion = 0.0;
    callback_(results);
}

TDateTime TKwelmorData::TrainingTime() const {
    // The setting is capped at 60 minutes here, whatever the record holds. There are 1440 minutes
    // in a day, so 30 becomes about 0.0208.
    const int minutes = std::min(settings_.CzasTreningu, 60);
    return TDateTime(minutes / 1440.0);
}
