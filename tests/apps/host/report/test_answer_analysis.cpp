// What the history and the exports read from the attempts: the differing
// letters of a word marked in the expected and the typed word, the contrasts
// each word counts for (the letters the patient did not write left out), and
// a session's tally of its written attempts only.
#include <gtest/gtest.h>

#include "HostText.h"
#include "report/AnswerAnalysis.h"

namespace {

using spelling::Contrast;

// One word as it was expected and typed, with the marks and counts it should give. The typed text
// has a space for a cell left empty, and the given string has one digit for each expected letter,
// 1 where a hint supplied it.
struct MarkCase {
    const char* name;
    const char* expected;
    const char* typed;
    const char* given;
    const char* markedExpected;  // the differing letters in [brackets]
    const char* markedTyped;
    // Contrasts counted: "contrast:right/wrong" each, in the order of Contrast, zeros left out.
    const char* counted;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// Puts one word through a tally of its own and writes the result as one line, so a failing case
// shows all its contrasts at once. The cast relies on the contrasts being numbered from 0 without
// gaps.
std::string Counted(const spelling::WordAnalysis& analysis) {
    spelling::SpellingTally tally;
    tally.Add(analysis);
    std::string out;
    for (std::size_t i = 0; i < spelling::kContrastCount; ++i) {
        const auto contrast = static_cast<Contrast>(i);
        const spelling::ContrastFigures& figures = tally.Figures(contrast);
        if (figures.occurrences == 0) continue;
        if (!out.empty()) out += " ";
        out += std::string(spelling::ContrastKey(contrast)) + ":" + std::to_string(figures.right) + "/" +
               std::to_string(figures.wrong);
    }
    return out;
}

// In "rzeka" typed as "żeka ", rz pairs with ż, the next three letters fit, and the fifth cell is
// left over, shown as a dot. An empty cell in place of a letter shows as an underscore instead. In
// "ząb" typed as "zop" the two wrong letters share one pair of brackets but count under two
// contrasts. With "11000" the hint gave c and h, so ch/h is not counted and only l, e and the
// final b remain.
const MarkCase kCases[] = {
    {"OAcuteForU", "kura", "kóra", "0000", "k[u]ra", "k[ó]ra", "oacute_u:0/1 other:3/0"},
    {"ZDotForRzAndAnEmptyCell", "rzeka", "żeka ", "00000", "[rz]eka", "[ż]eka·", "rz_zdot:0/1 other:3/0"},
    {"HForCh", "chleb", "hleb ", "00000", "[ch]leb", "[h]leb·", "ch_h:0/1 final_voicing:1/0 other:2/0"},
    {"NasalAndFinalVoicing", "ząb", "zop", "000", "z[ąb]", "z[op]", "nasal_a:0/1 final_voicing:0/1 other:1/0"},
    {"ALetterLeftOut", "kot", "k t", "000", "k[o]t", "k[_]t", "final_voicing:1/0 other:1/1"},
    {"ALetterLeftOutAtTheEnd", "kot", "ko ", "000", "ko[t]", "ko[_]", "final_voicing:0/1 other:2/0"},
    {"RightAsWritten", "chleb", "chleb", "00000", "chleb", "chleb", "ch_h:1/0 final_voicing:1/0 other:2/0"},
    {"TheHintsLettersCountNowhere", "chleb", "chlep", "11000", "chle[b]", "chle[p]", "final_voicing:0/1 other:2/0"},
};

class MarkedWord : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkedWord, ShowsTheDifferingLettersAndCountsTheWrittenOnes) {
    const MarkCase& c = GetParam();
    const AnswerWord word{1, QString::fromUtf8(c.expected), QString::fromUtf8(c.typed), c.given};
    // MarkedPlain turns the marks into the brackets the cases are written with.
    EXPECT_EQ(MarkedPlain(MarkedExpected(word)).toStdString(), c.markedExpected);
    EXPECT_EQ(MarkedPlain(MarkedTyped(word)).toStdString(), c.markedTyped);
    EXPECT_EQ(Counted(AnalyseAnswerWord(word)), c.counted);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Words, MarkedWord, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An attempt at "kura" without hints; only the outcome and the typed text differ between attempts.
AnswerRecord Attempt(AnswerOutcome outcome, const char* typed) {
    AnswerRecord a;
    a.outcome = outcome;
    a.words = {{3, "kura", QString::fromUtf8(typed), "0000"}};
    return a;
}

TEST(SessionContrasts, CountOnlyWhatThePatientWroteSessionBySession) {
    const std::vector<AnswerRecord> first = {
        Attempt(AnswerOutcome::Wrong, "kóra"), Attempt(AnswerOutcome::Right, "kura"),
        Attempt(AnswerOutcome::TimeOut, "k   "), Attempt(AnswerOutcome::Skipped, "    "),
        Attempt(AnswerOutcome::PassedOver, "")};
    SessionRecord one, two;
    // Only session 11 has attempts in the map below. Session 12 must still get its place in the
    // list, with an empty tally.
    one.id = 11;
    one.number = 1;
    one.started = "2026-03-02T09:00:00";
    two.id = 12;
    two.number = 2;
    two.started = "2026-03-09T09:30:00";
    const std::vector<SessionContrasts> list = ContrastsBySession({one, two}, {{11, first}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[0].started, "2026-03-02T09:00:00");
    EXPECT_EQ(list[0].tally.Answers(), 2) << "the time-out, the skip and the task passed over say nothing";
    const spelling::ContrastFigures& ou = list[0].tally.Figures(Contrast::OAcuteU);
    // One u written as ó and one written right. The time-out's "k   " would have added a third
    // occurrence, a wrong one, had it been counted.
    EXPECT_EQ(ou.occurrences, 2);
    EXPECT_EQ(ou.right, 1);
    EXPECT_EQ(ou.wrong, 1);
    EXPECT_EQ((ou.instead.at({"u", "ó"})), 1);
    EXPECT_EQ(list[1].sessionId, 12);
    EXPECT_EQ(list[1].tally.Answers(), 0);
}

}  // namespace
