// Every attempt of a whole session in virtual time as the host's answer
// callback receives it: right, wrong then corrected, two time-outs, a skip
// and a task passed over, each at the moment it is judged; and a callback
// that throws or holds the window up does not break the session.

#include "SessionFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "log/Log.h"

#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using namespace sessiontest;
using namespace session;
using ::testing::ElementsAre;

namespace {

// Five phrases of level 1.  "i" is one letter: the first-letter hint leaves
// it nothing to write, so it is passed over whenever it is drawn.
const char* const kPhrases =
    "PDST 1 1 3 Kot pije mleko.\n"
    "PDST 1 1 2 Ala i Ola.\n"
    "PDST 1 1 3 Mama ma kota.\n"
    "PDST 1 1 1 Rzeka płynie wolno.\n"
    "PDST 1 1 3 Tata je chleb.\n";

// An attempt as received, texts in UTF-8.
struct Seen {
    TRN_ANSWER record;
    std::string phrase;
    std::vector<std::string> expected, typed, given;  // given: "10000" per word
    State state;  // the window's state when the call came
};

std::string Utf8(const char* cp1250) { return AnsiString(cp1250).ToUtf8(); }

void Keep(const TRN_ANSWER& answer, void* context) {
    auto& seen = *static_cast<std::vector<Seen>*>(context);
    Seen s{answer, Utf8(answer.Phrase), {}, {}, {}, KwelmorShowExer->State()};
    for (int i = 0; i < answer.WordCount; ++i) {
        const TRN_ANSWER_WORD& word = answer.Words[i];
        s.expected.push_back(Utf8(word.Expected));
        s.typed.push_back(Utf8(word.Typed));
        std::string given;
        for (int c = 0; c < word.Letters; ++c) given += word.Given[c] ? '1' : '0';
        s.given.push_back(given);
    }
    seen.push_back(s);
}

class SessionAnswers : public SessionTest {
protected:
    // The five phrases, one correction, a minute to answer, the first-letter
    // hint and error analysis letter by letter.
    void SetUpFivePhrases() {
        WritePackage(kPhrases, StatusPictures());
        ASSERT_TRUE(CreateModule());
        SetEdit("ELiczbaPoprawek", 1);
        Check("CkCzasReakcji", true);
        SetEdit("ECzasReakcji", 1);
        Check("CkPierwszaLitera", true);
        Control<TRadioButton>("RBAnaliza")->SetChecked(true);
    }

    // The session of every outcome: one replay and a right answer 1.5 s
    // later; a wrong answer with its last letter wrong, then the right one;
    // two time-outs; a skip; then Esc at the next task.
    void RunEveryOutcome() {
        TInputScript script;
        Until(script, Input).Key(VK_SPACE);
        Until(script, Input).Wait(1500).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
        Until(script, BetweenTasks);
        Until(script, Input).Do([&] { TypeAllButLastWrong(); }).Key(VK_RETURN);
        Until(script, PleaseCorrect);
        Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
        Until(script, BetweenTasks);
        Until(script, Input).Do([&] { AnswerNow(false); });
        Until(script, AnswerShown, 200);
        Until(script, Input).Key(VK_ADD);
        EndAtTheNextTask(script);
        RunSession(script);
    }

    // The expected letters of the free cells, the last one written "x".
    void TypeAllButLastWrong() const {
        AnsiString letters;
        for (int c = 0; c < Window().CellCount(); ++c)
            if (!Window().Given(c)) letters += Window().ExpectedLetter(c);
        letters.back() = 'x';
        TypeNow(letters);
    }

    std::vector<Seen> seen;
};

// The attempts of the tasks the patient saw, passed-over ones left out.
std::vector<Seen> Shown(const std::vector<Seen>& seen) {
    std::vector<Seen> shown;
    for (const Seen& s : seen)
        if (s.record.Outcome != aoPassedOver) shown.push_back(s);
    return shown;
}

}  // namespace

TEST_F(SessionAnswers, EveryAttemptReachesTheHostAsItIsJudged) {
    SetUpFivePhrases();
    KwelmorData->SetAnswerCallback(Keep, &seen);
    RunEveryOutcome();

    const std::vector<Seen> shown = Shown(seen);
    ASSERT_EQ(shown.size(), 6u);
    std::vector<std::tuple<int, int, int, bool>> attempts;  // outcome, attempt, corrections left, last
    for (const Seen& s : shown)
        attempts.emplace_back(s.record.Outcome, s.record.Attempt, s.record.CorrectionsLeft, s.record.LastAttempt != 0);
    EXPECT_THAT(attempts, ElementsAre(std::tuple{aoRight, 1, 1, true}, std::tuple{aoWrong, 1, 1, false},
                                      std::tuple{aoRight, 2, 0, true}, std::tuple{aoTimeOut, 1, 1, false},
                                      std::tuple{aoTimeOut, 2, 0, true}, std::tuple{aoSkipped, 1, 1, true}));

    // Each call came as the attempt was judged, before any feedback: at the
    // tick input ended, in the state the answer was given in.
    for (int n : {0, 1, 2})
        EXPECT_EQ(shown[static_cast<std::size_t>(n)].record.SessionMs, EnteredAt(Judging, n) * 100) << "answer " << n;
    EXPECT_EQ(shown[3].record.SessionMs, EnteredAt(session::AnswerTimeUp, 0) * 100);
    EXPECT_EQ(shown[4].record.SessionMs, EnteredAt(session::AnswerTimeUp, 1) * 100);
    for (const Seen& s : shown) EXPECT_EQ(s.state, Input) << "outcome " << s.record.Outcome;

    // One task number per task; the attempts of a task share it.
    EXPECT_EQ(shown[1].record.Task, shown[2].record.Task);
    EXPECT_EQ(shown[3].record.Task, shown[4].record.Task);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].record.Task, seen[i - 1].record.Task);
        EXPECT_GE(seen[i].record.SessionMs, seen[i - 1].record.SessionMs);
    }
    EXPECT_EQ(seen.back().record.Task, 5) << "five tasks drawn, the one passed over among them";

    // Times and replays: 1.5 s after the replay; the whole minute for a time-out.
    EXPECT_EQ(shown[0].record.AnswerMs, 1500);
    EXPECT_EQ(shown[0].record.Replays, 1);
    EXPECT_EQ(shown[1].record.Replays, 0);
    EXPECT_EQ(shown[3].record.AnswerMs, 60000);
    EXPECT_EQ(shown[4].record.AnswerMs, 60000);
    for (const Seen& s : shown) {
        EXPECT_EQ(std::string(s.record.Category), "PDST");
        EXPECT_EQ(s.record.Level, 1);
        EXPECT_EQ(s.record.FirstLetter, 1);
        EXPECT_EQ(s.record.FirstSyllable + s.record.VowelsOnly + s.record.LetterShare + s.record.Scramble +
                      s.record.LettersOnScreen,
                  0);
        EXPECT_EQ(s.record.LetterSharePercent, 50) << "the setting's percentage, also while the hint is off";
        ASSERT_EQ(s.record.WordCount, 1);
        EXPECT_EQ(s.expected[0].size(), static_cast<std::size_t>(s.record.Words[0].Letters));
    }

    // What was written, cell by cell: the hint's letter given, the wrong
    // last letter, then (error analysis) the right letters locked.
    EXPECT_EQ(shown[0].typed[0], shown[0].expected[0]);
    const std::string word = shown[1].expected[0];
    EXPECT_EQ(shown[1].typed[0], word.substr(0, word.size() - 1) + "x");
    const bool digraph = word.rfind("Rz", 0) == 0 || word.rfind("ch", 0) == 0;
    EXPECT_EQ(shown[1].given[0], std::string(digraph ? "11" : "1") + std::string(word.size() - (digraph ? 2 : 1), '0'));
    EXPECT_EQ(shown[2].typed[0], word);
    EXPECT_EQ(shown[2].given[0], std::string(word.size() - 1, '1') + "0") << "only the wrong letter was written again";
    EXPECT_EQ(shown[3].typed[0].substr(1), std::string(shown[3].expected[0].size() - 1, 'x'))
        << "a time-out shows what stood in the cells";
}

TEST_F(SessionAnswers, ATaskPassedOverIsReportedWithItsPhraseAndNothingTyped) {
    SetUpFivePhrases();
    KwelmorData->SetAnswerCallback(Keep, &seen);
    RunEveryOutcome();

    std::vector<Seen> passed;
    for (const Seen& s : seen)
        if (s.record.Outcome == aoPassedOver) passed.push_back(s);
    ASSERT_EQ(passed.size(), 1u);
    const TRN_ANSWER& r = passed[0].record;
    EXPECT_EQ(passed[0].phrase, "Ala i Ola.");
    EXPECT_EQ(r.Attempt, 0);
    EXPECT_EQ(r.LastAttempt, 1);
    EXPECT_EQ(r.AnswerMs, 0);
    ASSERT_EQ(r.WordCount, 1);
    EXPECT_EQ(r.Words[0].Number, 2);
    EXPECT_EQ(passed[0].expected[0], "i");
    EXPECT_EQ(passed[0].typed[0], "");
    EXPECT_EQ(passed[0].state, TaskLoaded);
}

TEST_F(SessionAnswers, ThePhraseAndItsWordsComeInThePatientsLetters) {
    WritePackage("PDST 1 2 1 4 Żółw je źdźbło trawy.\n", StatusPictures());
    ASSERT_TRUE(CreateModule());
    SetEdit("ELiczbaPoprawek", 0);
    KwelmorData->SetAnswerCallback(Keep, &seen);
    TInputScript script;
    Until(script, Input).Type(A("żółwźdźbł")).Key(VK_RETURN);
    EndAtTheNextTask(script);
    RunSession(script);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phrase, "Żółw je źdźbło trawy.");
    ASSERT_EQ(seen[0].record.WordCount, 2);
    EXPECT_EQ(seen[0].record.Words[0].Number, 1);
    EXPECT_EQ(seen[0].record.Words[1].Number, 4);
    EXPECT_THAT(seen[0].expected, ElementsAre("Żółw", "trawy"));
    EXPECT_THAT(seen[0].typed, ElementsAre("Żółw", "źdźbł"));
    EXPECT_EQ(seen[0].record.Outcome, aoWrong);
}

// A host whose callback fails, or keeps the window waiting, leaves the
// session as it would have been: the same states at the same ticks, the
// same results.
enum class HostFault { None, Throws, ThrowsOther, Slow };
struct FaultCase {
    const char* name;
    HostFault fault;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class AnswerCallbackFault : public SessionAnswers, public ::testing::WithParamInterface<FaultCase> {
protected:
    static void Faulty(const TRN_ANSWER& answer, void* context) {
        auto* self = static_cast<AnswerCallbackFault*>(context);
        ++self->calls;
        switch (self->GetParam().fault) {
        case HostFault::None: break;
        case HostFault::Throws: throw std::runtime_error("disk full");
        case HostFault::ThrowsOther: throw 42;
        case HostFault::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(50)); break;
        }
        (void)answer;
    }
    int calls = 0;
};

// Today's log entries that tell of a failed answer callback.
int FailureLines() {
    std::ifstream in(TodayLogFile(kw::kLogSource).ToUtf8(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string mark = A("Błąd hosta przy zapisie odpowiedzi").c_str();
    int lines = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++lines;
    return lines;
}

TEST_P(AnswerCallbackFault, LeavesTheSessionAsItWas) {
    SetUpFivePhrases();
    RunEveryOutcome();
    // The second session begins where the first ended: from its end state.
    const std::vector<Transition> without = transitions;
    const auto fromStart = [](std::vector<Transition> list) {
        if (!list.empty() && list.front().to == Starting) list.erase(list.begin());
        return list;
    };
    const TRN_RESULTS countedWithout = counted;

    KwelmorData->SetAnswerCallback(Faulty, this);
    TKwelmorData::SeedRandom(1);
    RunEveryOutcome();
    // The phrases come in another order; the outcomes decide the states.
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(fromStart(transitions), fromStart(without));
    EXPECT_EQ(counted.Correct, countedWithout.Correct);
    EXPECT_EQ(counted.TimeExp, countedWithout.TimeExp);
    EXPECT_EQ(counted.Total, countedWithout.Total);
    const bool throws = GetParam().fault == HostFault::Throws || GetParam().fault == HostFault::ThrowsOther;
    EXPECT_EQ(FailureLines(), throws ? 1 : 0) << "the first failure of the session is logged";
}

INSTANTIATE_TEST_SUITE_P(Hosts, AnswerCallbackFault,
                         ::testing::Values(FaultCase{"Fine", HostFault::None},
                                           FaultCase{"ThrowsAnException", HostFault::Throws},
                                           FaultCase{"ThrowsSomethingElse", HostFault::ThrowsOther},
                                           FaultCase{"TakesItsTime", HostFault::Slow}),
                         [](const auto& info) { return std::string(info.param.name); });
