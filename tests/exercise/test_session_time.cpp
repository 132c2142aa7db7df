// The session's clocks as a patient meets them, in virtual time: the training
// time that runs out while a task is being answered, the training time
// carried from task to task, the working time the control bar shows across a
// pause, and the delays of the pace setting for a patient who never touches
// the keyboard.

#include "SessionFixture.h"

#include <gmock/gmock.h>

#include "status/UntControlPanel.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace sessiontest;
using namespace session;

namespace {

const char* const kTwoPhrases = "PDST 1 1 3 Kot pije mleko.\nPDST 1 1 3 Pies pije wodę.\n";

// The answer given once the training time has run out.
enum class Late { Right, Wrong, AnswerTimeOut };

struct LateCase {
    const char* name;
    Late answer;
    int correct, incorrect, timeExp;
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class TimeRunsOutDuringATask : public SessionTest, public ::testing::WithParamInterface<LateCase> {};

}  // namespace

TEST_P(TimeRunsOutDuringATask, TheAnswerCountsThenTheTrainingEnds) {
    const LateCase c = GetParam();
    WritePackage(kTwoPhrases);
    ASSERT_TRUE(CreateModule());
    SetEdit("ECzasTreningu", 5);
    SetEdit("ELiczbaPoprawek", 0);
    // Five minutes to answer run out two ticks after the training time.
    Check("CkCzasReakcji", c.answer == Late::AnswerTimeOut);
    SetEdit("ECzasReakcji", 5);
    TInputScript script;
    int answeredAt = -1;
    float sessionLeftThen = 1;
    std::string shown, end;
    Until(script, Input).Wait(c.answer == Late::AnswerTimeOut ? 299900 : 310000).Do([&] {
        sessionLeftThen = Window().Task().SessionLeft;
    });
    if (c.answer != Late::AnswerTimeOut)
        script.Do([&] {
            answeredAt = Tick();
            AnswerNow(c.answer == Late::Right);
        }).Key(VK_RETURN);
    Until(script, AnswerShown, 400).Do([&] { shown = ResultWord() + MainInfo(); });
    Until(script, Ending).Do([&] { end = MainInfo(); });
    RunSession(script);

    EXPECT_LE(sessionLeftThen, 0.0f) << "the training time ran out while the task was open";
    EXPECT_EQ(shown, c.answer == Late::Right ? "DOBRZE" : "PRAWIDŁOWE WYKONANIE");
    EXPECT_EQ(end, "MINĄŁ CZAS TRENINGU");
    EXPECT_EQ(EnteredAt(Ending), EnteredAt(BetweenTasks)) << "no further task";
    if (answeredAt >= 0) {
        EXPECT_GT(EnteredAt(Ending), answeredAt);
    }
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Correct, c.correct);
    EXPECT_EQ(received.record.Incorrect, c.incorrect);
    EXPECT_EQ(received.record.TimeExp, c.timeExp);
    EXPECT_EQ(received.record.Total, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, TimeRunsOutDuringATask,
                         ::testing::Values(LateCase{"Right", Late::Right, 1, 0, 0},
                                           LateCase{"Wrong", Late::Wrong, 0, 1, 0},
                                           LateCase{"AnswerTimeOut", Late::AnswerTimeOut, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TheTrainingTimeIsNotOverrunTaskByTask) {
    WritePackage(kTwoPhrases);
    ASSERT_TRUE(CreateModule());
    SetEdit("ECzasTreningu", 5);
    TInputScript script;
    int tasks = 0;
    script.WaitUntil(
        [&] {
            if (Window().State() == Input) {
                ++tasks;
                AnswerNow(true);
                PressNow(VK_RETURN);
            }
            return Window().State() == Ending;
        },
        400000);
    int leftAtTheEnd = -1;
    script.Do([&] { leftAtTheEnd = static_cast<int>(std::lround(Window().Task().SessionLeft * 10)); });
    RunSession(script);

    ASSERT_GT(tasks, 5);
    // Every tick from the first task on is training time.
    const int trained = EnteredAt(Ending) - EnteredAt(TaskLoaded);
    EXPECT_EQ(trained + leftAtTheEnd, 3000) << "the ticks counted and the time left make the five minutes";
    EXPECT_GE(leftAtTheEnd, 0);
    EXPECT_LE(leftAtTheEnd, 29) << "ended within the 2.9 s margin";
}

TEST_F(SessionTest, APauseIsNeverWorkOnTheControlBar) {
    WritePackage(kTwoPhrases, StatusPictures());
    ASSERT_TRUE(CreateModule());
    Control<TComboBox>("CBInfoPanel")->SetItemIndex(2);  // "wszystko"
    TInputScript script;
    std::string before, after, afterAnswer;
    auto workingTime = [this] { return Window().Bar()->InfoValue(2)->Caption().ToUtf8(); };
    Until(script, Input).Wait(2000).Do([&] { before = workingTime(); });
    script.Key(VK_PAUSE).Wait(100000).Key(VK_PAUSE).Wait(200).Do([&] { after = workingTime(); });
    script.Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, Input).Do([&] { afterAnswer = workingTime(); });
    script.Key(VK_ESCAPE);
    RunSession(script);

    EXPECT_EQ(before, "00:00:07");
    EXPECT_EQ(after, "00:00:07") << "100 s of pause before the level's first answer";
    EXPECT_EQ(afterAnswer, "00:00:11");
}

// A session that ends on a level with no counted answer yet, after a graded
// level: that level is not graded and not reported as counted, and its
// working and pause time are the patient's time all the same.
enum class LastLevelEnd { EscDuringItsFirstTask, EscDuringAPause, TrainingTimeUpBeforeItsFirstTask };

struct LastLevelCase {
    const char* name;
    LastLevelEnd end;
};

void PrintTo(const LastLevelCase& c, std::ostream* os) { *os << c.name; }

class SessionEndsOnAnUnansweredLevel : public SessionTest, public ::testing::WithParamInterface<LastLevelCase> {
protected:
    // Ticks spent in `state`, every stay summed.
    int TicksIn(State state) const {
        int ticks = 0;
        int since = -1;
        for (const Transition& t : transitions) {
            if (t.to == state && t.from != state) since = t.tick;
            if (t.from == state && t.to != state && since >= 0) {
                ticks += t.tick - since;
                since = -1;
            }
        }
        return ticks;
    }
};

TEST_P(SessionEndsOnAnUnansweredLevel, ItsTimeCountsInTheRecord) {
    const LastLevelCase c = GetParam();
    WritePackage(kTwoPhrases);
    ASSERT_TRUE(CreateModule());
    const bool timeUp = c.end == LastLevelEnd::TrainingTimeUpBeforeItsFirstTask;
    SetEdit("ECzasTreningu", timeUp ? 5 : 30);
    TInputScript script;
    // The level's run of two, answered right: the level is graded and kept
    // (no phrase a level higher), and the same level starts afresh.
    Until(script, Input).Do([this] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, Input);
    // With five minutes of training, the second answer comes in their last second:
    // the time runs out between the tasks, on the fresh level.
    if (timeUp) script.WaitUntil([this] { return Window().Task().SessionLeft < 1.0f; }, 400000);
    script.Do([this] { AnswerNow(true); }).Key(VK_RETURN);
    if (!timeUp) Until(script, Input);
    if (c.end == LastLevelEnd::EscDuringItsFirstTask) script.Wait(60000).Key(VK_ESCAPE);
    if (c.end == LastLevelEnd::EscDuringAPause) script.Key(VK_PAUSE).Wait(100000).Key(VK_ESCAPE);
    Until(script, Ending, 200);
    RunSession(script);

    ASSERT_EQ(received.calls, 1);
    const TRN_RESULTS& record = received.record;
    EXPECT_EQ(record.Total, 2) << "only the graded level's answers count";
    // Every tick from the first task to the end message is the patient's:
    // work, or pause.
    const int paused = TicksIn(Paused);
    const int worked = EnteredAt(Ending) - EnteredAt(TaskLoaded) - paused;
    EXPECT_EQ(std::lround(record.CzasPracy * kTicksPerDay), worked);
    EXPECT_EQ(std::lround(record.PauseTime * kTicksPerDay), paused);
    if (c.end == LastLevelEnd::EscDuringAPause) {
        EXPECT_GE(paused, 1000);
    }
    if (c.end == LastLevelEnd::EscDuringItsFirstTask) {
        EXPECT_GE(worked, EnteredAt(Input, 2) - EnteredAt(TaskLoaded) + 600);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionEndsOnAnUnansweredLevel,
    ::testing::Values(LastLevelCase{"EscDuringItsFirstTask", LastLevelEnd::EscDuringItsFirstTask},
                      LastLevelCase{"EscDuringAPause", LastLevelEnd::EscDuringAPause},
                      LastLevelCase{"TrainingTimeUpBeforeItsFirstTask", LastLevelEnd::TrainingTimeUpBeforeItsFirstTask}),
    [](const auto& info) { return std::string(info.param.name); });

// The pace setting governs every delay from the start, for a patient who
// answers with the mouse alone.
struct PaceCase {
    int pace;
    int ticksBetweenTasks;
    int ticksAfterTimeUp;  // "MINĄŁ CZAS"
};

std::string PaceName(const PaceCase& c) { return "Pace" + std::to_string(c.pace); }
void PrintTo(const PaceCase& c, std::ostream* os) { *os << PaceName(c); }

class PaceWithoutKeys : public SessionTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceWithoutKeys, SetsTheDelaysFromTheStart) {
    const PaceCase c = GetParam();
    WritePackage(kTwoPhrases, StatusPictures());
    ASSERT_TRUE(CreateModule());
    SetPace(c.pace);
    SetEdit("ELiczbaPoprawek", 2);
    Check("CkCzasReakcji", true);
    SetEdit("ECzasReakcji", 1);
    TInputScript script;
    // An empty answer, a correction whose answer time runs out, another empty answer.
    Until(script, Input).Do([this] { ClickOn(*Window().Bar()->Button(ckGotowe)); });
    Until(script, PleaseCorrect);
    Until(script, session::AnswerTimeUp);
    Until(script, Input).Do([this] { ClickOn(*Window().Bar()->Button(ckGotowe)); });
    EndAtTheNextTask(script);
    RunSession(script);

    EXPECT_EQ(EnteredAt(Input, 2) - EnteredAt(session::AnswerTimeUp), c.ticksAfterTimeUp);
    EXPECT_EQ(EnteredAt(TaskLoaded, 1) - EnteredAt(BetweenTasks), c.ticksBetweenTasks);
}

INSTANTIATE_TEST_SUITE_P(Paces, PaceWithoutKeys,
                         ::testing::Values(PaceCase{1, 20, 20}, PaceCase{2, 10, 10}, PaceCase{3, 7, 7}),
                         [](const auto& info) { return PaceName(info.param); });
