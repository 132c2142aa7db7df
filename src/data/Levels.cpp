// Task selection and level progress: random tasks without repetition from the
// run of the current level, counting the answers, grading a closed level.
// A used-up run is always followed by the run of the level its grading set
// (the same level drawn afresh when it was kept or cannot move), so the
// session ends only by its training time, the patient or a level without
// phrases; a level with no counted answer is not graded.

#include <algorithm>
#include <cstdlib>

#include "data/DataModule.h"

namespace {

bool InUsed(const TrainingLevel& level, std::int32_t index) {
    return std::find(level.Used.begin(), level.Used.end(), index) != level.Used.end();
}

// The next index from `index` on that is not used yet, at most `end`.
std::int32_t SkipUsed(const TrainingLevel& level, std::int32_t index, std::int32_t end) {
    while (index < end && InUsed(level, index)) ++index;
    return index;
}

std::int32_t Draw() { return std::rand(); }

}  // namespace

void TKwelmorData::StartLevel() {
    ClampEdits(panel_);
    ReadSettings();
    const KwelmorSettings& s = settings_;
    TrainingLevel& r = current_;

    r.RunReady = 0;
    r.Finished = false;
    currentKept_ = false;
    r.SessionLeft = s.CzasTreningu * 60;
    r.ReactionLimitOn = s.ReactionLimitOn != 0;
    r.AnswerLimit = r.ReactionLimitOn ? s.ReactionMinutes * 60 : std::max(r.SessionLeft * 2, 10000);
    r.CorrectionsMax = s.MaxCorrections;
    r.PrezDzwiek = s.PrezDzwiek != 0;
    r.RepeatsMax = r.PrezDzwiek ? s.LPowtorzen : 0;
    r.Replays = 0;
    r.CorrectionsAvg = 0;
    // Pauses count per level, like every other count of the record.
    r.PausesAvg = 0;
    r.Correct = r.Incorrect = r.Total = r.TimeExp = 0;
    r.MinTasks = s.MinTasks;
    r.SetIndex = s.Zestaw;
    r.BrakujLitery = s.BrakujLitery != 0;
    r.Samogloski = s.Samogloski != 0;
    r.PierwszaLit = s.PierwszaLit != 0;
    r.PierwszaSyl = s.PierwszaSyl != 0;
    r.Rozsypanka = s.Rozsypanka != 0;
    if (const std::int32_t* level = settings_.LevelOfSet(s.Zestaw)) r.Level = *level;
    r.LevelStart = r.LevelStop = r.Level;
    r.Used.clear();
    r.ActiveTicks = r.PauseTicks = 0;
    r.ReactionMin = 100.0f;
    r.ReactionMeasured = false;
    r.ReactionMax = 0.0f;
    r.ReactionMean = 0.0f;
}

int TKwelmorData::GetTask(SngQuest& task) {
    TrainingLevel& r = current_;
    if (r.SetIndex < 0 || r.SetIndex >= kCategoryCount) return -1;
    if (r.Finished) return 0;
    const QuestTopic& topic = material_[static_cast<std::size_t>(r.SetIndex)];
    const auto size = static_cast<std::int32_t>(topic.size());

    if (r.RunReady == 0) {
        r.RunReady = 1;
        std::int32_t start = 0;
        while (start < size && topic[static_cast<std::size_t>(start)].Level != r.Level) ++start;
        if (start >= size) {
            // No phrase of this level (or no phrase at all): an empty run past
            // the list, so no task is handed out and none is read outside it.
            r.RunStart = r.RunEnd = r.TaskIndex = size;
            return 0;
        }
        std::int32_t end = start + 1;
        while (end < size && topic[static_cast<std::size_t>(end)].Level == topic[static_cast<std::size_t>(start)].Level)
            ++end;
        r.RunStart = start;
        r.RunEnd = end;
        r.TaskIndex = start + Draw() % (end - start);
    }
    if (r.TaskIndex < 0 || r.TaskIndex >= size) return 0;

    task = topic[static_cast<std::size_t>(r.TaskIndex)];
    task.Expected.clear();
    for (std::int32_t index : task.Missing) task.Expected += StripTrailingMarks(task.Words[static_cast<std::size_t>(index)]);
    task.Given.clear();
    task.LevelStats = &current_;
    task.AnswerLimit = r.AnswerLimit;
    task.AnswerLeft = static_cast<float>(r.AnswerLimit);
    task.CorrectionsLeft = r.CorrectionsMax;
    task.CorrectionsUsed = r.CorrectionsAvg;
    task.RepeatsLeft = r.RepeatsMax;
    task.RepeatsUsed = r.Replays;
    task.SessionLeft = static_cast<float>(r.SessionLeft);
    task.SpokenPrompt = r.PrezDzwiek;
    task.FinishRequest = false;
    task.TimeUp = false;
    return 1;
}

void TKwelmorData::KeepLevel() {
    history_.push_back(current_);
    currentKept_ = true;
}

void TKwelmorData::CloseLevel() {
    current_.Finished = true;
    KeepLevel();
    UpdateLevel();
}

int TKwelmorData::SubmitResult(SngQuest& task) {
    TrainingLevel& r = current_;
    if (task.FinishRequest) {
        r.Finished = true;
        // A level closed already (its run or the material used up) is in the
        // history once; ending the session does not add it again.
        if (r.Total >= r.MinTasks && !currentKept_) {
            r.UserClosed = 1;
            KeepLevel();
        }
        return 0;
    }
    if (!TaskInRange()) return -1;
    TakeOver(task);
    // An answer counts also when the training time ran out while the patient
    // was working on it; only the window's own hand-back at the end of the
    // time counts nothing.
    if (!task.TimeUp) CountAnswer(task);
    return MoveOn(task.SessionLeft > 0 && !task.TimeUp);
}

bool TKwelmorData::TaskInRange() const {
    const TrainingLevel& r = current_;
    if (r.SetIndex < 0 || r.SetIndex >= kCategoryCount) return false;
    const auto size = static_cast<std::int32_t>(material_[static_cast<std::size_t>(r.SetIndex)].size());
    return r.TaskIndex >= 0 && r.TaskIndex < size;
}

void TKwelmorData::TakeOver(const SngQuest& task) {
    TrainingLevel& r = current_;
    r.SessionLeft = static_cast<std::int32_t>(task.SessionLeft);
    r.CorrectionsAvg = task.CorrectionsUsed;
    r.Replays = task.RepeatsUsed;
}

void TKwelmorData::CountAnswer(const SngQuest& task) {
    TrainingLevel& r = current_;
    const bool correct = task.IsCorrect();
    if (correct) ++r.Correct;
    if (!correct && task.AnswerLeft > 0) ++r.Incorrect;
    if (!(task.AnswerLeft > 0)) ++r.TimeExp;
    ++r.Total;
    if (task.AnswerLeft > 0) {
        const float t = static_cast<float>(task.AnswerLimit) - task.AnswerLeft;
        // The first measured time is the shortest so far, however long it took.
        if (!r.ReactionMeasured || t < r.ReactionMin) r.ReactionMin = t;
        if (t > r.ReactionMax) r.ReactionMax = t;
        r.ReactionMeasured = true;
        r.ReactionMean += t;
    }
}

int TKwelmorData::MoveOn(bool timeLeft) {
    TrainingLevel& r = current_;
    if (!timeLeft) {
        if (!r.Finished) CloseLevel();  // training time is up
        return 1;
    }
    ChooseNextTask();
    if (r.TaskIndex < r.RunEnd) return 1;  // the run goes on
    CloseLevel();
    StartLevel();
    return 1;
}

void TKwelmorData::ChooseNextTask() {
    // Every index of the run not used yet is equally likely: walk the free
    // ones, stopping at each with chance 1/n of those left.
    TrainingLevel& r = current_;
    r.Used.push_back(r.TaskIndex);
    std::int32_t n = (r.RunEnd - r.RunStart) - static_cast<std::int32_t>(r.Used.size());
    r.TaskIndex = SkipUsed(r, r.RunStart, r.RunEnd);
    if (n <= 0) {
        r.TaskIndex = r.RunEnd;
        return;
    }
    while (r.TaskIndex < r.RunEnd) {
        if (Draw() % n == 0) break;
        r.TaskIndex = SkipUsed(r, r.TaskIndex + 1, r.RunEnd);
        --n;
    }
}

int TKwelmorData::PassTask(const SngQuest& task) {
    if (!TaskInRange()) return -1;
    if (current_.Finished) return 0;
    TakeOver(task);
    MoveOn(task.SessionLeft > 0);
    return current_.Finished ? 0 : 1;
}

bool TKwelmorData::HasPhrasesAt(std::int32_t level) const {
    const std::int32_t set = current_.SetIndex;
    if (set < 0 || set >= kCategoryCount) return false;
    const QuestTopic& topic = material_[static_cast<std::size_t>(set)];
    return std::any_of(topic.begin(), topic.end(), [level](const SngQuest& q) { return q.Level == level; });
}

int TKwelmorData::UpdateLevel() {
    const TrainingLevel& r = current_;
    // A level with no counted answer says nothing about the patient.
    if (r.Total == 0) return 1;
    const double total = r.Total;
    const double correct = r.Correct;
    const bool up = settings_.UpperThreshold * total <= correct * 100.0;
    const bool down = settings_.LowerThreshold * total >= correct * 100.0;
    std::int32_t* level = settings_.LevelOfSet(settings_.Zestaw);
    // The level moves only to a level the chosen set has phrases of.
    std::int32_t next = up ? r.Level + 1 : down ? r.Level - 1 : r.Level;
    if (!HasPhrasesAt(next)) next = r.Level;
    if (level) *level = next;
    WriteSettings();
    ClampEdits(panel_);
    ReadSettings();
    // The mark tells the level actually set, after the control's range.
    level = settings_.LevelOfSet(settings_.Zestaw);
    const std::int32_t set = level ? *level : r.Level;
    levelChange_ = set > r.Level ? 'N' : set < r.Level ? 'P' : 'C';
    return 1;
}
