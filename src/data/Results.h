#pragma once
// The record of one stretch of training at one level, and the summary the
// host and the displays get from a history of such records.

#include <cstdint>
#include <vector>

#include "abi/TrnResults.h"

// Ticks of the exercise window's timer (100 ms) per day.
constexpr double kTicksPerDay = 864000.0;

// One level record.  The inherited part counts for this level only:
// PausesAvg, Replays and CorrectionsAvg hold plain counts (pauses, replays,
// corrections), ReactionMean the sum of answer times, LevelStart and
// LevelStop the level the record was started at.  DateTime, the host values,
// Score, Script, Props and Completion are not used here.
struct TrainingLevel : TRN_RESULTS {
    std::int32_t SetIndex = 0;   // material set (category) 0..3
    std::int32_t TaskIndex = 0;  // index in the category's list of the task handed out now
    std::int32_t RunStart = 0;   // first index of the run of the current level
    std::int32_t RunEnd = 0;     // index after the run's last task
    std::int32_t Level = 0;      // the level trained; reported as LevelStart / LevelStop
    std::int32_t RunReady = 0;   // 1 once the run is located and the first task drawn
    std::int32_t AnswerLimit = 0;     // seconds per answer
    std::int32_t SessionLeft = 0;     // seconds of training left, as last reported
    std::int32_t CorrectionsMax = 0;  // corrections allowed per task
    std::int32_t RepeatsMax = 0;      // replays allowed per task (0 without spoken phrase)
    std::int32_t MinTasks = 0;        // tasks needed for a record closed by a finish request
    std::vector<std::int32_t> Used;   // indices of the run already done
    std::int32_t ActiveTicks = 0;     // 100 ms ticks working
    std::int32_t PauseTicks = 0;      // 100 ms ticks paused
    bool ReactionLimitOn = false;
    bool ReactionMeasured = false;  // ReactionMin holds a measured answer time
    bool Finished = false;  // no more tasks at this level
    bool PierwszaLit = false;
    bool PierwszaSyl = false;
    bool BrakujLitery = false;
    bool Samogloski = false;
    bool Rozsypanka = false;
    bool PrezDzwiek = false;
};

// Which parts of the summary are computed.
enum class SummaryKind {
    Progress,  // counts only: no score, answer-time sum left undivided, no texts
    Summary,   // everything, the current level counted as if closed
    Final,     // everything, from the closed records only (the module adds the times of the rest)
};

// Timer ticks of some levels: working and paused.
struct LevelTicks {
    std::int64_t active = 0;
    std::int64_t paused = 0;
    void Add(const TrainingLevel& level) {
        active += level.ActiveTicks;
        paused += level.PauseTicks;
    }
    void Add(const LevelTicks& more) {
        active += more.active;
        paused += more.paused;
    }
};

// Drops the trailing records with Total 0 from `history`; returns their
// ticks, which are the patient's time all the same.
LevelTicks DropTrailingEmptyLevels(std::vector<TrainingLevel>& history);

// The counting steps of a summary over `levels` (already without trailing
// empty records): level range, counts, times, averages, completion, and for
// every kind but Progress the score and the mean answer time; each record
// gets its CzasPracy and PauseTime from its ticks.  `now` becomes
// DateTime; texts and host values are left to the caller.  An empty `levels`
// gives zero counts, Completion 0 and UserClosed 1.
void SummarizeLevels(std::vector<TrainingLevel>& levels, SummaryKind kind, TDateTime now,
                     TRN_RESULTS& results);

// (p - 0.5) / (1 + c + e) * 200 with p, c, e the shares of correct answers,
// corrections (times 0.2) and timeouts (times 0.8) held as floats; 0 for no task.
float ComputeScore(std::int32_t correct, std::int32_t correctionsAvg, std::int32_t timeExp, std::int32_t total);
