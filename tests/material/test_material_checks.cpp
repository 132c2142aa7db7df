// The bundled material's own checks, run by the build over the staged phrase
// list: phrases per level, a spelling rule in every missing word from the
// third level on, no answer used more than three times, no prompt that the
// speech step would end on a lone preposition read as a letter.  A small list
// passes; each bad line added to it is named.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "check/MaterialChecks.h"
#include "common/PhraseSource.h"
#include "common/Sandbox.h"
#include "sounds/Synthesis.h"

namespace {

// Two categories, two levels each, two phrases a level; level 2 is past the
// spelling rule's first level so that its missing words are judged.
const char* const kGoodList =
    "PDST 1 1 3 To jest dom.\n"
    "PDST 1 1 3 Ela je ser.\n"
    "PDST 2 1 4 Pies śpi w budzie.\n"
    "PDST 2 1 3 Mama kupiła chleb.\n"
    "DPOR 1 1 3 głodny jak wilk\n"
    "DPOR 1 1 3 chytry jak lis\n"
    "DPOR 2 1 3 biały jak śnieg\n"
    "DPOR 2 1 3 twardy jak kamień\n";

MaterialRules SmallRules() { return MaterialRules{{2, 2}, {2, 2}, 2, 3}; }

QuestSet Load(const std::string& utf8Lines) {
    ScratchFolder folder("kw_checks");
    const std::filesystem::path path = folder.Dir() / "Kwelmor.txt";
    std::ofstream(path, std::ios::binary) << std::string(AnsiString::FromUtf8(utf8Lines));
    return LoadStagedPhrases(path).material;
}

std::string Problems(const MaterialReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

AnsiString Unchanged(const AnsiString& text) { return text; }

TEST(MaterialChecks, ASmallGoodListPassesAndItsReportGivesEveryLevel) {
    const MaterialReport report = CheckMaterial(Load(kGoodList), SmallRules(), SpeechInput);
    EXPECT_EQ(Problems(report), "");
    EXPECT_NE(report.levels.find("PDST 1: 2 phrases"), std::string::npos) << report.levels;
    EXPECT_NE(report.levels.find("PDST 2: 2 phrases, 100 % of 2 missing words practise a spelling rule"),
              std::string::npos)
        << report.levels;
    EXPECT_NE(report.levels.find("DPOR 1: 2 phrases, 0 % of 2"), std::string::npos) << report.levels;
}

struct BadLine {
    const char* name;
    const char* line;     // added to the good list
    const char* problem;  // a part of the problem it must give
};
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }
class MaterialChecksName : public ::testing::TestWithParam<BadLine> {};

TEST_P(MaterialChecksName, TheBadLine) {
    const MaterialReport report = CheckMaterial(Load(std::string(kGoodList) + GetParam().line), SmallRules(),
                                                SpeechInput);
    EXPECT_NE(Problems(report).find(GetParam().problem), std::string::npos) << Problems(report);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialChecksName,
    ::testing::Values(
        // From the spelling rules' first level on, "kot" practises none of them.
        BadLine{"MissingWordWithoutASpellingRule", "DPOR 2 1 3 zwinny jak kot\n",
                "DPOR level 2: 66 % of the missing words practise a spelling rule; none in: kot"},
        BadLine{"AnswerUsedAFourthTime",
                "PDST 1 1 3 Tata ma kota. $kot\nPDST 1 1 3 Ala ma kota. $kot\nPDST 1 1 3 Jest tu kot.\n"
                "PDST 2 1 4 Kot śpi na kocu. $kot\n",
                "the answer kot comes 4 times, more than 3"},
        BadLine{"LevelAboveTheSettings", "DPOR 3 1 3 szybki jak wiatr\n", "DPOR level 3: outside the settings' levels 1 to 2"},
        // "z" is one of the prepositions the speech step voices; "k" is not
        // Polish, and shows that a word without a vowel is caught as such.
        BadLine{"PromptEndingInAWordWithoutAVowel", "DPOR 1 1 4 iść tam k domowi\n",
                "the spoken text \"iść tam k,\" ends in a lone preposition"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(MaterialChecks, ALevelWithTooFewPhrasesIsNamed) {
    // The good list without its last phrase: comparisons of level 2 hold one.
    std::string shorter = kGoodList;
    shorter.erase(shorter.rfind("DPOR 2"));
    const MaterialReport report = CheckMaterial(Load(shorter), SmallRules(), SpeechInput);
    EXPECT_NE(Problems(report).find("DPOR level 2: 1 phrases, fewer than 2"), std::string::npos) << Problems(report);
}

TEST(MaterialChecks, APromptEndingInALonePrepositionIsCaughtUnlessTheSpeechStepVoicesIt) {
    // "Pies śpi w budzie." misses its last word: its prompt ends in "w".
    const QuestSet material = Load(kGoodList);
    EXPECT_NE(Problems(CheckMaterial(material, SmallRules(), Unchanged)).find("\"Pies śpi w,\" ends in a lone"),
              std::string::npos);
    EXPECT_EQ(Problems(CheckMaterial(material, SmallRules(), SpeechInput)), "");
}

TEST(MaterialChecks, SpellingRulesOfAWord) {
    struct Case {
        const char* word;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        {"kot", {}},
        {"kask", {}},
        {"Filip", {}},
        {"róża", {"ó/u", "rz/ż"}},
        {"ucho", {"ó/u", "ch/h"}},
        {"herbata", {"ch/h"}},
        {"rzeka", {"rz/ż"}},
        {"Gęś", {"ą/ę", "ś ć ń ź"}},
        {"dziecko", {"si ci ni zi"}},
        {"dżem", {"rz/ż", "dż"}},
        {"chleb", {"ch/h", "devoiced ending"}},
        {"paw", {"devoiced ending"}},
        {"mróz", {"ó/u", "devoiced ending"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpellingRules(c.word), c.rules) << c.word;
}

TEST(MaterialChecks, TheSampleRulesFollowTheSettingsLevels) {
    const MaterialRules rules = SampleRules();
    EXPECT_EQ(rules.maxLevel, (std::vector<int>{16, 6, 7, 3}));
    EXPECT_EQ(rules.minPhrasesPerLevel, (std::vector<std::size_t>{30, 30, 30, 30}));
    EXPECT_EQ(rules.spellingFromLevel, 3);
    EXPECT_EQ(rules.maxAnswerUses, 3u);
}

}  // namespace
