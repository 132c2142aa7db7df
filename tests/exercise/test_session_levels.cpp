// Levels as a patient meets them across whole sessions in virtual time: a
// level with no counted answer is not graded, a level that cannot move runs
// again with its phrases drawn afresh, and the level message tells the level
// actually set.

#include "SessionFixture.h"

#include <gmock/gmock.h>

#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace sessiontest;
using namespace session;

namespace {

struct EdgeCase {
    const char* name;
    int from, to;  // the levels of the material
    int level;     // the level trained
    bool right;    // every answer right, or every answer wrong
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class LevelAtItsEdge : public SessionTest, public ::testing::WithParamInterface<EdgeCase> {};

}  // namespace

TEST_P(LevelAtItsEdge, RunsAgainAndSaysSo) {
    const EdgeCase c = GetParam();
    WritePackage(ThreeAtEachLevel(c.from, c.to));
    ASSERT_TRUE(CreateModule());
    SetEdit("EPoziom", c.level);
    SetEdit("ELiczbaPoprawek", 0);
    Check("CkInformacjaZmianyPoziomu", true);
    TInputScript script;
    for (int task = 0; task < 3; ++task) {
        Until(script, Input).Do([&] { AnswerNow(c.right); }).Key(VK_RETURN);
        Until(script, BetweenTasks);
    }
    std::string message;
    std::vector<int> nextLevels;
    script.Do([&] { message = MainInfo(); });
    for (int task = 0; task < 3; ++task) {
        Until(script, Input).Do([&] {
            nextLevels.push_back(Window().Task().Level);
            AnswerNow(c.right);
        });
        script.Key(VK_RETURN);
        Until(script, BetweenTasks);
    }
    script.Key(VK_ESCAPE);
    RunSession(script);

    EXPECT_EQ(message, "Proszę poćwiczyć podobne zadania.");
    EXPECT_THAT(nextLevels, ::testing::Each(c.level)) << "the same level, all of its phrases again";
    EXPECT_EQ(KwelmorData->History().size(), 2u);
    EXPECT_EQ(Control<TEdit>("EPoziom")->Text(), IntToStr(c.level));
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Total, 6);
}

INSTANTIATE_TEST_SUITE_P(Edges, LevelAtItsEdge,
                         ::testing::Values(EdgeCase{"TheTopOfTheBasicSet", 15, 16, 16, true},
                                           EdgeCase{"TheFirstLevel", 1, 2, 1, false},
                                           EdgeCase{"NoPhrasesAbove", 1, 2, 2, true},
                                           EdgeCase{"NoPhrasesBelow", 2, 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ALevelEndedBeforeItsFirstAnswerIsNotGraded) {
    // A level lowered after its run, whose time runs out before the lower
    // level's first task: the lower level stands for the next session.
    WritePackage(ThreeAtEachLevel(1, 3));
    ASSERT_TRUE(CreateModule());
    SetEdit("ECzasTreningu", 5);
    SetEdit("EPoziom", 2);
    SetEdit("ELiczbaPoprawek", 0);
    TInputScript script;
    for (int task = 0; task < 3; ++task) {
        // The last answer leaves less than the 2.9 s margin for the pause after it.
        if (task == 2) script.WaitUntil([this] { return Window().Task().SessionLeft < 4.0f; }, 400000);
        Until(script, Input, 400).Do([&] { AnswerNow(false); }).Key(VK_RETURN);
    }
    std::string end;
    Until(script, Ending, 400).Do([&] { end = MainInfo(); });
    RunSession(script);

    EXPECT_EQ(end, "MINĄŁ CZAS TRENINGU");
    EXPECT_EQ(EnteredAt(TaskLoaded, 3), -1) << "no task at the lower level";
    EXPECT_EQ(Control<TEdit>("EPoziom")->Text(), "1") << "lowered once, for the three wrong answers";
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Total, 3);
    EXPECT_EQ(received.record.LevelStop, 2);
}
