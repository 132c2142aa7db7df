// Task selection and level progress driven through GetTask and SubmitResult,
// and the results the session hands to the host and writes to the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DataFixtures.h"

namespace {

using datatest::A;
using datatest::BasicRun;
using datatest::DataTest;
using datatest::PhraseList;

// What the host's callback received, copied before it returned.
struct Received {
    int calls = 0;
    TRN_RESULTS record;
    std::string props;
    std::string script;
};
// Callback is a plain function with no access to the fixture, so what it receives is kept at
// namespace scope. Start resets it, which keeps calls from an earlier test out of the count.
Received received;

void Callback(TRN_RESULTS& r) {
    ++received.calls;
    received.record = r;
    received.props = r.Props ? r.Props : "(null)";
    received.script = r.Script ? r.Script : "(null)";
    // The texts were copied above. Clearing both pointers keeps a test from reading them after the
    // callback has returned.
    received.record.Props = received.record.Script = nullptr;
}

// Tests call Start, then change controls, then call Begin. The order matters because StartLevel
// reads the panel, so an edit made after Begin would miss the first level.
class Training : public DataTest {
protected:
    void Start(const std::string& phrases) {
        received = Received{};
        WritePackageItems({PhraseList(phrases)});
        MakeData();
        ASSERT_EQ(data->Failed(), 0);
        data->SetCallback(Callback);
        data->SeedRandom(12345);
        // The upper threshold equals its default; the lower one drops from 60 to 50. The marks
        // expected throughout these tests depend on this pair.
        Edit("EPoziomWyzszy")->SetText("80");
        Edit("EPoziomNizszy")->SetText("50");
    }
    // The history is cleared so that tests calling Begin once per seed start from an empty session
    // each time.
    void Begin() {
        data->ClearHistory();
        data->StartLevel();
    }

    // Answers the current task after `seconds`, right or wrong; counts 60 s of work.
    int Answer(bool correct, float seconds = 4.0f, float sessionLeft = 1000.0f) {
        SngQuest task;
        EXPECT_EQ(data->GetTask(task), 1);
        // The copy is taken before the answer is filled in, so last shows the task as it was
        // handed out.
        last = task;
        task.Given = correct ? task.Expected : AnsiString("zzz");
        // The answer time is not passed directly but follows from the limit minus the time left.
        // With a limit of 10000 and 4 seconds, AnswerLeft is 9996.
        task.AnswerLeft = static_cast<float>(task.AnswerLimit) - seconds;
        task.SessionLeft = sessionLeft;
        // A tick is a tenth of a second, so 600 make 60 s. They are added before SubmitResult,
        // because the submission may close this level and make another one current.
        data->CurrentLevel().ActiveTicks += 600;
        return data->SubmitResult(task);
    }
    // Hands the current task back as the window does when the training time is up.
    int TimeUp() {
        SngQuest task;
        // The result is not checked, as tests also call this after the level has closed, when
        // GetTask gives 0.
        data->GetTask(task);
        task.TimeUp = true;
        task.SessionLeft = 0.0f;
        return data->SubmitResult(task);
    }
    // Ends the level at the user's wish, without an answer. SubmitResult returns 0 for this,
    // whereas the hand-back in TimeUp returns 1.
    int FinishRequest() {
        SngQuest task;
        data->GetTask(task);
        task.FinishRequest = true;
        return data->SubmitResult(task);
    }
    // The task goes into a local variable, so last keeps the task of the latest Answer.
    int GetTaskResult() {
        SngQuest task;
        return data->GetTask(task);
    }

    SngQuest last;
};

// ---- a session across several levels ----------------------------------------

struct LevelRun {
    int level;    // level trained
    int tasks;    // phrases of the run
    int correct;  // answered correctly, the rest wrong
    char mark;    // grading with thresholds 80 and 50
    const char* next;  // EPoziom afterwards
};

// Each run uses up the phrases of its level, which closes and grades it, and the grading decides
// the level of the next run. The totals kept alongside are compared at the end with what the
// callback receives.
TEST_F(Training, RaisesKeepsAndLowersTheLevelRunAfterRun) {
    Start(BasicRun(1, 5) + BasicRun(2, 5) + BasicRun(3, 2));
    data->SetHostValues(7, -3);
    Begin();
    const std::vector<LevelRun> runs = {
        {1, 5, 5, 'N', "2"},  // 100 %
        {2, 5, 3, 'C', "2"},  // 60 %: the same level, its phrases drawn afresh
        {2, 5, 2, 'P', "1"},  // 40 %
        {1, 5, 4, 'N', "2"},  // 80 % is enough
        {2, 5, 5, 'N', "3"},
        {3, 2, 1, 'P', "2"},  // the last stretch of the list: graded like any other
    };
    int tasks = 0;
    int correct = 0;
    float minTime = 100, maxTime = 0, timeSum = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const LevelRun& run = runs[r];
        ASSERT_EQ(data->CurrentLevel().Level, run.level) << "run " << r;
        std::set<std::string> seen;
        for (int i = 0; i < run.tasks; ++i) {
            // The times cycle through 1.0, 2.5 and 4.0 s, so that minimum, mean and maximum all
            // differ.
            const float seconds = 1.0f + static_cast<float>(tasks % 3) * 1.5f;
            // The right answers come first in a run and the wrong ones fill the rest, so a run of
            // 5 with 3 correct is graded at 60 %.
            EXPECT_EQ(Answer(i < run.correct, seconds), 1);
            EXPECT_EQ(last.Level, run.level);
            seen.insert(last.Words[0]);
            ++tasks;
            correct += i < run.correct;
            minTime = std::min(minTime, seconds);
            maxTime = std::max(maxTime, seconds);
            timeSum += seconds;
            // Until its last answer, a run still shows the mark of the grading before it, or 0 in
            // the first run. The last answer replaces that mark, so it is checked after the loop.
            if (i + 1 < run.tasks) {
                EXPECT_EQ(data->LevelChangeMark(), r == 0 ? 0 : runs[r - 1].mark);
            }
        }
        // As many different first words as tasks means that no phrase came twice within the run,
        // also when a level is repeated.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(run.tasks)) << "run " << r;
        EXPECT_EQ(data->LevelChangeMark(), run.mark) << "run " << r;
        EXPECT_EQ(Edit("EPoziom")->Text(), run.next) << "run " << r;
    }
    EXPECT_EQ(GetTaskResult(), 1) << "the level its grading set follows the last run too";
    // last still holds the final answer's task of level 3, while the current level is already the
    // 2 that this grading set.
    EXPECT_EQ(last.Level, 3);
    EXPECT_EQ(data->CurrentLevel().Level, 2);
    EXPECT_EQ(data->History().size(), runs.size());

    // One properties line at the start, two per grading (written back, then the next level's start).
    EXPECT_EQ(LogLinesStartingWith(A("Właściwości: ")).size(), 1 + 2 * runs.size());

    // The expected snapshot is collected before the session ends, from the panel as the last
    // grading left it.
    LPAR list;
    CollectControlValues(panel.get(), list);
    AnsiString snapshot;
    FormatParams(list, snapshot);
    data->FinishSession();

    ASSERT_EQ(received.calls, 1);
    const TRN_RESULTS& r = received.record;
    EXPECT_EQ(r.HostValue1, 7);
    EXPECT_EQ(r.HostValue2, -3);
    EXPECT_EQ(r.LevelStart, 1);
    // The session has already moved on to level 2, but that level has no counted answer. LevelStop
    // names the last level that was worked on.
    EXPECT_EQ(r.LevelStop, 3);
    EXPECT_EQ(r.Correct, correct);
    EXPECT_EQ(r.Incorrect, tasks - correct);
    EXPECT_EQ(r.TimeExp, 0);
    EXPECT_EQ(r.Total, tasks);
    // 50 % right scores 0 and 100 % scores 100. Here 20 of 27 are right, which gives (0.7407 -
    // 0.5) x 200, about 48.15.
    EXPECT_NEAR(r.Score, (static_cast<double>(correct) / tasks - 0.5) * 200.0, 1e-3);
    EXPECT_FLOAT_EQ(r.ReactionMin, minTime);
    EXPECT_FLOAT_EQ(r.ReactionMax, maxTime);
    EXPECT_NEAR(r.ReactionMean, timeSum / tasks, 1e-4);
    // A day has 864000 ticks. 27 tasks of 600 ticks make 16200, or 0.01875 of a day, which the log
    // shows as 00:27:00.
    EXPECT_NEAR(static_cast<double>(r.CzasPracy), tasks * 600 / 864000.0, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.DateTime), static_cast<double>(Now()));
    EXPECT_EQ(r.Completion, 100.0);
    EXPECT_EQ(r.UserClosed, 0);
    EXPECT_EQ(received.props, snapshot);
    EXPECT_NE(received.props.find("KwelmorEPoziom=2; "), std::string::npos);
    EXPECT_EQ(received.script, "");

    EXPECT_THAT(LogLinesStartingWith("Ustawienia: "),
                ::testing::ElementsAre("Ustawienia: LevelStart=1;LevelStop=3;Correct=" + std::to_string(correct) +
                                       ";Incorrect=" + std::to_string(tasks - correct) + ";Total=" +
                                       std::to_string(tasks) + ";TimeExp=0;"));
    // 27 tasks of 60 s each.
    EXPECT_THAT(LogLinesStartingWith(A("Zamknięcie: ")),
                ::testing::ElementsAre(A("Zamknięcie: Ekranow=27;CzasPracy=00:27:00;Props=") +
                                       CleanLogText(kw::kLogSource, snapshot) + "Script=;"));
}

// The training time runs out: an answer the patient was giving still counts,
// the window's own hand-back counts nothing; either closes and grades the level.
struct TimeUpCase {
    std::string name;
    bool answered;  // the third task answered (right) after the time ran out
    int total;
    char mark;  // thresholds 80 and 50
};

void PrintTo(const TimeUpCase& c, std::ostream* os) { *os << c.name; }

class TrainingTimeUp : public Training, public ::testing::WithParamInterface<TimeUpCase> {};

// The first two answers are one right and one wrong. A third right answer makes 2 of 3, about 67
// %, which lies between the thresholds and keeps the level. Without it the share is exactly 50 %,
// and reaching the lower threshold is enough to lower the level.
TEST_P(TrainingTimeUp, ClosesTheLevel) {
    const TimeUpCase& c = GetParam();
    Start(BasicRun(1, 5) + BasicRun(2, 5));
    Edit("EPoziom")->SetText("2");
    Begin();
    EXPECT_EQ(Answer(true), 1);
    EXPECT_EQ(Answer(false), 1);
    // Answer passes a SessionLeft of 0 with a complete answer, which is counted before the level
    // closes. TimeUp passes the same 0 with its flag set and no answer.
    EXPECT_EQ(c.answered ? Answer(true, 4.0f, 0.0f) : TimeUp(), 1);
    EXPECT_EQ(data->CurrentLevel().Total, c.total);
    EXPECT_TRUE(data->CurrentLevel().Finished);
    EXPECT_EQ(data->LevelChangeMark(), c.mark);
    // No new level follows once the training time is used up, so the closed level stays current
    // and there is no further task.
    EXPECT_EQ(GetTaskResult(), 0);
    ASSERT_EQ(data->History().size(), 1u);
    EXPECT_EQ(TimeUp(), 1) << "a second hand-back changes nothing";
    EXPECT_EQ(data->History().size(), 1u);

    data->FinishSession();
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Total, c.total);
    EXPECT_EQ(received.record.Correct, c.total - 1);
    EXPECT_EQ(received.record.LevelStart, 2);
    // The report names the level trained, 2, even where the grading has lowered the control to 1
    // for the next session.
    EXPECT_EQ(received.record.LevelStop, 2);
    EXPECT_EQ(Edit("EPoziom")->Text(), c.mark == 'P' ? "1" : "2");
    EXPECT_EQ(LogLinesStartingWith("Ustawienia: ").size(), 1u);
    EXPECT_EQ(LogLinesStartingWith(A("Zamknięcie: ")).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrainingTimeUp,
                         ::testing::Values(TimeUpCase{"AnAnswerGivenAfterItCounts", true, 3, 'C'},
                                           TimeUpCase{"TheWindowsHandBackCountsNothing", false, 2, 'P'}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Training, TimeUpBeforeAnyTaskKeepsTheLevelAndReportsNothing) {
    Start(BasicRun(1, 3) + BasicRun(2, 3));
    Begin();
    EXPECT_EQ(TimeUp(), 1);
    EXPECT_EQ(data->LevelChangeMark(), 0) << "a level with no counted answer is not graded";
    EXPECT_EQ(Edit("EPoziom")->Text(), "1");
    EXPECT_EQ(LogLinesStartingWith(A("Właściwości: ")).size(), 1u) << "nothing written back";
    data->FinishSession();
    // The callback still comes once, with zero counts and UserClosed set. Only the two closing log
    // lines are left out.
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Total, 0);
    EXPECT_EQ(received.record.Completion, 0.0);
    EXPECT_EQ(received.record.UserClosed, 1);
    EXPECT_THAT(LogLinesStartingWith("Ustawienia: "), ::testing::IsEmpty());
    EXPECT_THAT(LogLinesStartingWith(A("Zamknięcie: ")), ::testing::IsEmpty());
}

TEST_F(Training, FinishRequestKeepsTheLevelOnlyAfterTheMinimumTasks) {
    // MinTasks has its default of 3, so 2 and 3 lie on either side of the limit. With 2 tasks the
    // unfinished level is not kept in the history.
    for (int done : {2, 3}) {
        SCOPED_TRACE(done);
        Start(BasicRun(1, 5));
        Begin();
        for (int i = 0; i < done; ++i) Answer(true);
        EXPECT_EQ(FinishRequest(), 0);
        EXPECT_EQ(GetTaskResult(), 0);
        EXPECT_EQ(data->History().size(), done >= 3 ? 1u : 0u);
        if (done >= 3) {
            EXPECT_EQ(data->History().back().UserClosed, 1);
            EXPECT_EQ(data->History().back().Total, 3);
        }
        data->FinishSession();
        // UserClosed is 1 in both passes, but for different reasons: with 3 tasks the kept level
        // carries it, with 2 the summary of an empty history sets it.
        EXPECT_EQ(received.record.UserClosed, 1);
        EXPECT_EQ(received.record.Completion, done >= 3 ? 100.0 : 0.0);
        // Start creates a new data module on the next pass, so this one is deleted first. The null
        // keeps the fixture from deleting it again after the last pass.
        delete data;
        data = nullptr;
    }
}

// A grading that cannot move the level (the control's range, or no phrase
// of the next level in the set) keeps it: the same level runs again, drawn
// afresh, and the mark says so.
struct Bound {
    std::string name;
    const char* setBox;  // nullptr for the basic set
    const char* edit;
    std::string phrases;
    bool correct;
    const char* expected;
};

void PrintTo(const Bound& c, std::ostream* os) { *os << c.name; }

class TrainingBounds : public Training, public ::testing::WithParamInterface<Bound> {};

// The tested level has a single phrase, so one answer closes and grades it, at 100 % or 0 %. That
// would raise or lower the level, but the mark must be 'C' and the next task must come from the
// same level.
TEST_P(TrainingBounds, KeepTheLevelAndRunItAgain) {
    const Bound& b = GetParam();
    Start(b.phrases);
    if (b.setBox) {
        Check("CkPoziom")->SetChecked(false);
        Check(b.setBox)->SetChecked(true);
    }
    // The expected text is also the starting text, since the level must not move.
    Edit(b.edit)->SetText(b.expected);
    Begin();
    EXPECT_EQ(Answer(b.correct), 1);
    EXPECT_EQ(data->LevelChangeMark(), 'C');
    EXPECT_EQ(Edit(b.edit)->Text(), b.expected);
    EXPECT_EQ(Answer(b.correct), 1) << "the same level again";
    EXPECT_EQ(IntToStr(last.Level), b.expected);
}

// The last two cases have room in the control's range but no phrase next door. From level 3, level
// 4 or level 2 is missing, and the grading does not jump on to another level such as 1 that does
// have phrases.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingBounds,
    ::testing::Values(Bound{"BasicAt16", nullptr, "EPoziom", BasicRun(16, 1) + BasicRun(1, 1), true, "16"},
                      Bound{"ProverbsAt3", "CkPrzyslowia", "EPoziomPrz", "DPRZ 3 1 1 kto rano wstaje\n", true, "3"},
                      Bound{"ComparisonsAt1", "CkPorownania", "EPoziomPor", "DPOR 1 1 1 biały jak śnieg\n", false, "1"},
                      Bound{"BasicAt1", nullptr, "EPoziom", BasicRun(1, 1), false, "1"},
                      Bound{"NoPhraseOfTheNextLevel", nullptr, "EPoziom", BasicRun(3, 1) + BasicRun(1, 1), true, "3"},
                      Bound{"NoPhraseOfTheLevelBelow", nullptr, "EPoziom", BasicRun(3, 1) + BasicRun(5, 1), false, "3"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Training, FirstTaskOfARunIsUniform) {
    Start(BasicRun(1, 5) + BasicRun(2, 2));
    std::vector<int> counts(5, 0);
    // The seeds are fixed, so the counts are the same on every execution with the same generator.
    // 1000 draws over 5 phrases give about 200 each, with a standard deviation near 13, so 150
    // leaves ample room.
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        TKwelmorData::SeedRandom(seed);
        Begin();
        SngQuest task;
        ASSERT_EQ(data->GetTask(task), 1);
        ++counts[static_cast<std::size_t>(data->CurrentLevel().TaskIndex)];
    }
    for (int c : counts) EXPECT_GT(c, 150);  // 200 expected each
}

TEST_F(Training, LaterTasksAreUniformOverThoseNotDone) {
    Start(BasicRun(1, 4) + BasicRun(2, 2));
    // Second task after the first: each of the three others about equally often.
    std::vector<std::vector<int>> counts(4, std::vector<int>(4, 0));
    for (unsigned seed = 1; seed <= 1200; ++seed) {
        TKwelmorData::SeedRandom(seed);
        Begin();
        SngQuest task;
        ASSERT_EQ(data->GetTask(task), 1);
        const int first = data->CurrentLevel().TaskIndex;
        // Answer calls GetTask again and receives the task already drawn, so it answers the one
        // whose index is in first.
        Answer(true);
        ASSERT_EQ(data->GetTask(task), 1);
        ++counts[static_cast<std::size_t>(first)][static_cast<std::size_t>(data->CurrentLevel().TaskIndex)];
    }
    for (int f = 0; f < 4; ++f) {
        int row = 0;
        for (int s = 0; s < 4; ++s) row += counts[f][s];
        EXPECT_EQ(counts[f][f], 0);
        for (int s = 0; s < 4; ++s)
            if (s != f) {
                // A row holds about 300 draws over three successors, so about 100 each. The bound
                // in integer division is 300 / 3 - 300 / 8 = 100 - 37 = 63.
                EXPECT_GT(counts[f][s], row / 3 - row / 8) << f << "->" << s;
            }
    }
}

TEST_F(Training, RepeatedGetTaskHandsOutTheSameTask) {
    // In the first phrase words 1 and 3 are missing, in the second word 2 alone. The draw may pick
    // either, so the expected answer below depends on the first word, which is handed out with a
    // capital.
    Start("PDST 1 2 1 3 ala ma kota\nPDST 1 1 2 ola ma psa!\n");
    Begin();
    SngQuest a, b;
    ASSERT_EQ(data->GetTask(a), 1);
    ASSERT_EQ(data->GetTask(b), 1);
    EXPECT_EQ(a.Words, b.Words);
    // The missing words in order, each without its trailing marks.
    EXPECT_EQ(a.Expected, a.Words[0] == "Ala" ? "Alakota" : "ma");
    // The task points at the live level record, not at a copy.
    EXPECT_EQ(a.LevelStats, &data->CurrentLevel());
    EXPECT_EQ(a.CorrectionsLeft, 2);
    EXPECT_EQ(a.RepeatsLeft, 2);
    EXPECT_EQ(a.AnswerLimit, 10000);  // no limit switched on: max(2 x 1800 s, 10000)
    // The default training time of 30 minutes, in seconds.
    EXPECT_FLOAT_EQ(a.SessionLeft, 1800.0f);
    EXPECT_TRUE(a.SpokenPrompt);
}

// ---- no task where the material has none ---------------------------------------

TEST_F(Training, LevelBeyondTheMaterialHandsOutNoTask) {
    Start(BasicRun(1, 2) + BasicRun(2, 2));
    Edit("EPoziom")->SetText("9");
    Begin();
    EXPECT_EQ(GetTaskResult(), 0);
    EXPECT_EQ(GetTaskResult(), 0);
    SngQuest task;
    // Both times are positive, so the refusal comes from there being no task and not from a limit
    // that ran out.
    task.SessionLeft = 100;
    task.AnswerLeft = 10;
    EXPECT_EQ(data->SubmitResult(task), -1);
    EXPECT_EQ(data->CurrentLevel().Total, 0);
}

TEST_F(Training, EmptyCategoryHandsOutNoTask) {
    Start(BasicRun(1, 2));
    Check("CkPoziom")->SetChecked(false);
    Check("CkPowiedzenia")->SetChecked(true);
    Begin();
    EXPECT_EQ(GetTaskResult(), 0);
    EXPECT_EQ(GetTaskResult(), 0);  // the run is located: must not read the empty list
}

TEST_F(Training, SetNumberOutOfRangeIsRefused) {
    Start(BasicRun(1, 2));
    Check("CkPoziom")->SetChecked(false);
    Check("CkPorownania")->SetChecked(true);
    Check("CkPrzyslowia")->SetChecked(true);  // 1 + 3
    Begin();
    EXPECT_EQ(data->Settings().Zestaw, 4);
    // An invalid set number gives -1, unlike a valid set without phrases, which gives 0.
    EXPECT_EQ(GetTaskResult(), -1);
    SngQuest task;
    task.SessionLeft = 100;
    EXPECT_EQ(data->SubmitResult(task), -1);
    EXPECT_EQ(data->CurrentLevel().Total, 0);
}

// ---- summaries during the session -------------------------------------------------

TEST_F(Training, SummaryCountsTheCurrentLevelProgressLeavesOutScoreAndTexts) {
    Start(BasicRun(1, 5));
    Begin();
    TRN_RESULTS progress;
    data->BuildProgress(progress);
    EXPECT_EQ(progress.Total, 0);
    EXPECT_EQ(progress.ReactionMin, 0.0f);
    EXPECT_EQ(progress.LevelStart, 1);
    EXPECT_EQ(progress.LevelStop, 1);

    // One right and one wrong answer make 50 %, hence a score of 0. The summary divides the answer
    // times, (2 + 4) / 2 = 3, while the progress record carries their undivided sum, 6.
    Answer(true, 2.0f);
    Answer(false, 4.0f);
    TRN_RESULTS summary;
    data->BuildSummary(summary);
    EXPECT_EQ(summary.Total, 2);
    EXPECT_FLOAT_EQ(summary.Score, 0.0f);
    EXPECT_FLOAT_EQ(summary.ReactionMean, 3.0f);
    ASSERT_NE(summary.Props, nullptr);
    EXPECT_NE(std::string(summary.Props).find("KwelmorEPoziom=1; "), std::string::npos);
    data->BuildProgress(progress);
    EXPECT_EQ(progress.Total, 2);
    EXPECT_FLOAT_EQ(progress.ReactionMean, 6.0f);
    EXPECT_EQ(progress.Props, nullptr);
    // Neither call closes the level: it is still the current one and has not entered the history.
    EXPECT_TRUE(data->History().empty());
}

TEST_F(Training, SummaryAfterTheLastLevelClosedCountsItOnce) {
    Start(BasicRun(1, 2));
    Begin();
    Answer(true);
    Answer(true);  // the run is used up: the level is kept in the history
    ASSERT_EQ(data->History().size(), 1u);
    // The closed level is in the history and an empty one has followed it. The total must be 2 and
    // not 4, also when the same record is filled a second time.
    TRN_RESULTS summary;
    data->BuildSummary(summary);
    EXPECT_EQ(summary.Total, 2);
    data->BuildProgress(summary);
    EXPECT_EQ(summary.Total, 2);
}

TEST_F(Training, EndingAfterALevelClosedKeepsItOnce) {
    Start(BasicRun(1, 3));
    Begin();
    for (int i = 0; i < 3; ++i) Answer(true);  // the run is used up: the level closes
    ASSERT_EQ(data->History().size(), 1u);
    EXPECT_EQ(FinishRequest(), 0);  // Esc during the feedback of the last task
    EXPECT_EQ(data->History().size(), 1u);
    data->FinishSession();
    EXPECT_EQ(received.record.Total, 3);
    EXPECT_EQ(received.record.Correct, 3);
    // The request arrived after the level had closed by itself, so it neither adds a record nor
    // marks the existing one.
    EXPECT_EQ(received.record.UserClosed, 0) << "the patient did not end this level";
}

TEST_F(Training, TheShortestAnswerTimeIsTheShortestMeasured) {
    struct Case {
        std::vector<float> seconds;  // per answer; negative: the answer time ran out
        float shortest;
    };
    // A level's shortest time starts at 100. The first case has only longer times, so its 120
    // shows that the starting value does not win over a measured one.
    const std::vector<Case> cases = {
        {{140.0f, 120.0f, 180.0f}, 120.0f},
        {{4.0f, 130.0f}, 4.0f},
        {{-1.0f, -1.0f}, 100.0f},  // nothing measured: the starting value stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        Start(BasicRun(1, 5));
        // A limit of 5 minutes is 300 s. A negative entry becomes an answer after 300 s, which
        // leaves AnswerLeft at 0, so the answer time has run out and nothing is measured.
        Edit("ECzasReakcji")->SetText("5");
        Check("CkCzasReakcji")->SetChecked(true);
        Begin();
        for (float t : c.seconds) Answer(true, t < 0 ? 300.0f : t);
        data->BuildSummary(received.record);
        EXPECT_FLOAT_EQ(received.record.ReactionMin, c.shortest);
        delete data;
        data = nullptr;
    }
}

TEST_F(Training, PassingATaskCountsNothingAndMovesOn) {
    Start(BasicRun(1, 2) + BasicRun(2, 2));
    Begin();
    SngQuest first;
    ASSERT_EQ(data->GetTask(first), 1);
    first.SessionLeft = 1500.0f;
    first.RepeatsUsed = 2;
    EXPECT_EQ(data->PassTask(first), 1);
    EXPECT_EQ(data->CurrentLevel().SessionLeft, 1500) << "the training time left is taken over";
    EXPECT_EQ(data->CurrentLevel().Replays, 2);
    SngQuest second;
    ASSERT_EQ(data->GetTask(second), 1);
    EXPECT_NE(second.Words, first.Words);
    // Passing the second of two phrases uses up the run. The level goes into the history with a
    // total of 0, and the same level starts anew.
    EXPECT_EQ(data->PassTask(second), 1) << "the run is used up: a level follows";
    EXPECT_EQ(data->CurrentLevel().Total, 0);
    EXPECT_EQ(data->CurrentLevel().Level, 1) << "nothing counted: not graded";
    ASSERT_EQ(data->History().size(), 1u);
    EXPECT_EQ(data->History().front().Total, 0);
}

// A passed (skipped) task counts nowhere, wherever it falls in the run: the
// grading, the total and the answer times are those of the answers alone.
class TrainingPass : public Training, public ::testing::WithParamInterface<int> {};

TEST_P(TrainingPass, CountsNowhereWhereverItFalls) {
    const int passed = GetParam();
    Start(BasicRun(1, 3) + BasicRun(2, 3) + BasicRun(3, 3));
    Edit("EPoziom")->SetText("2");
    Begin();
    for (int i = 0; i < 3; ++i) {
        if (i == passed) {
            SngQuest task;
            ASSERT_EQ(data->GetTask(task), 1);
            // The passed task took 50 s against 4 s for the answers, so it would show up in the
            // maximum if it were counted.
            task.AnswerLeft = static_cast<float>(task.AnswerLimit) - 50.0f;
            task.SessionLeft = 1000.0f;
            EXPECT_EQ(data->PassTask(task), 1);
        } else {
            // With the first task passed, both answers are right: 100 % and 'N'. Otherwise the
            // first answer is right and the other wrong: 50 %, which reaches the lower threshold
            // and gives 'P'.
            Answer(i == 0 || passed == 0, 4.0f);
        }
    }
    ASSERT_EQ(data->History().size(), 1u);
    const TrainingLevel& level = data->History().front();
    EXPECT_EQ(level.Total, 2);
    EXPECT_EQ(level.Correct, passed == 0 ? 2 : 1);
    EXPECT_FLOAT_EQ(level.ReactionMax, 4.0f) << "the passed task's time is no answer time";
    // A level record holds the sum of its answer times, 4 + 4, and the division is left to the
    // final summary.
    EXPECT_FLOAT_EQ(level.ReactionMean, 8.0f);
    EXPECT_EQ(data->LevelChangeMark(), passed == 0 ? 'N' : 'P');
}

INSTANTIATE_TEST_SUITE_P(Positions, TrainingPass, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Task" + std::to_string(info.param + 1); });

// ---- the summary arithmetic --------------------------------------------------------

TrainingLevel Level(int level, int correct, int incorrect, int timeExp, int pauses = 0, int corrections = 0) {
    TrainingLevel r;
    r.Level = level;
    r.Correct = correct;
    r.Incorrect = incorrect;
    r.TimeExp = timeExp;
    // The total is derived from the three counts, so a record built with zeros for all of them is
    // an empty one.
    r.Total = correct + incorrect + timeExp;
    r.PausesAvg = pauses;
    r.CorrectionsAvg = corrections;
    r.ReactionMin = 100;
    return r;
}

TEST(Summary, ScoreOfTheWork) {
    struct Case {
        int correct, incorrect, timeExp, corrections;
        float score;
    };
    // The share of right answers less one half is doubled to a scale of 100 and then reduced by a
    // divisor: 1.8 when all ten tasks timed out, 1.1 for five corrections in ten tasks. So 8 of 10
    // without either gives 0.3 x 200 = 60.
    const std::vector<Case> cases = {
        {8, 2, 0, 0, 60.0f},
        {10, 0, 0, 0, 100.0f},
        {5, 5, 0, 0, 0.0f},
        {0, 0, 10, 0, -0.5f / 1.8f * 200.0f},
        {10, 0, 0, 5, 0.5f / 1.1f * 200.0f},  // c = 5 / 10 x 0.2
    };
    for (const Case& c : cases) {
        std::vector<TrainingLevel> levels = {Level(1, c.correct, c.incorrect, c.timeExp, 0, c.corrections)};
        TRN_RESULTS r;
        SummarizeLevels(levels, SummaryKind::Final, TDateTime(1.0), r);
        EXPECT_NEAR(r.Score, c.score, 1e-3) << c.correct << "/" << c.incorrect << "/" << c.timeExp;
    }
}

// With timeouts alone there is no answer to divide the time by, so the mean must stay 0. The total
// and the score still count the ten tasks.
TEST(Summary, OnlyTimeoutsLeaveTheAnswerTimeUndivided) {
    std::vector<TrainingLevel> levels = {Level(1, 0, 0, 10)};
    TRN_RESULTS r;
    SummarizeLevels(levels, SummaryKind::Final, TDateTime(1.0), r);
    EXPECT_EQ(r.Total, 10);
    EXPECT_EQ(r.ReactionMean, 0.0f);
    EXPECT_NEAR(r.Score, -55.556f, 1e-2);
}

TEST(Summary, TrailingEmptyRecordsAreDroppedMiddleOnesCount) {
    std::vector<TrainingLevel> history = {Level(2, 3, 0, 0, 3, 4), Level(3, 0, 0, 0, 0, 1), Level(4, 2, 1, 0, 0, 1),
                                          Level(5, 0, 0, 0), Level(6, 0, 0, 0)};
    history[1].ActiveTicks = 7;
    // Ticks do not make a record count as filled. The last two have time but no task and are
    // dropped, giving 40 + 2 = 42 active ticks. The empty record in the middle stays with its 7,
    // which are not handed back.
    history[3].ActiveTicks = 40;
    history[4].ActiveTicks = 2;
    history[4].PauseTicks = 300;
    const LevelTicks dropped = DropTrailingEmptyLevels(history);
    ASSERT_EQ(history.size(), 3u);
    // The dropped records' time is handed back, not lost.
    EXPECT_EQ(dropped.active, 42);
    EXPECT_EQ(dropped.paused, 300);
    TRN_RESULTS r;
    SummarizeLevels(history, SummaryKind::Final, TDateTime(1.0), r);
    EXPECT_EQ(r.LevelStart, 2);
    EXPECT_EQ(r.LevelStop, 4);
    EXPECT_EQ(r.Total, 6);
    EXPECT_EQ(r.PausesAvg, 1);       // 3 / 3 records
    EXPECT_EQ(r.CorrectionsAvg, 2);  // 6 / 3 records
}

TEST(Summary, PausesAverageIsAnIntegerDivision) {
    std::vector<TrainingLevel> history = {Level(1, 1, 0, 0, 3), Level(1, 1, 0, 0, 0)};
    TRN_RESULTS r;
    SummarizeLevels(history, SummaryKind::Final, TDateTime(1.0), r);
    // 3 pauses over 2 records give 1, not 1.5 or 2.
    EXPECT_EQ(r.PausesAvg, 1);
}

TEST(Summary, NoRecordGivesZeroCountsAndUserClosed) {
    std::vector<TrainingLevel> none;
    TRN_RESULTS r;
    // A value left from earlier use must be overwritten with 0 even when there is no record to add
    // up.
    r.Correct = 9;
    SummarizeLevels(none, SummaryKind::Final, TDateTime(2.5), r);
    EXPECT_EQ(r.Correct, 0);
    EXPECT_EQ(r.Total, 0);
    EXPECT_EQ(r.Score, 0.0f);
    EXPECT_EQ(r.Completion, 0.0);
    EXPECT_EQ(r.UserClosed, 1);
    EXPECT_EQ(static_cast<double>(r.DateTime), 2.5);
}

}  // namespace
