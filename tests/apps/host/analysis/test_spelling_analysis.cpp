/*
 * Checks how a typed word is compared with the expected one, from the contrast a unit is filed
 * under down to the letter positions that line up. A table of cases sends word pairs through
 * AnalyseWord and compares the result as text made by Notation, with left-over letters compared
 * separately. Later tests render the alignment through Steps, since Notation shows no positions,
 * and cover UTF-32 input, invalid bytes and very long words. The last test checks that contrasts
 * and their keys map to each other.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/SpellingAnalysis.h"
#include "apps/host/analysis/SpellingNotation.h"

namespace {

using spelling::AlignmentStep;
using spelling::AnalyseWord;
using spelling::Contrast;
using spelling::StepKind;
using spelling::WordAnalysis;

struct ClassifierCase {
    // Becomes part of the test's name unchanged, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* expected;
    const char* typed;
    const char* occurrences;  // Notation (SpellingNotation.h)
    // Typed letters with no counterpart in the expected word, one string for each run: "kotek" for
    // "kot" gives "ek", not "e" and "k".
    std::vector<std::string> extra;
};

// How a case reads in test lists: the two words.
void PrintTo(const ClassifierCase& c, std::ostream* out) { *out << '"' << c.expected << "\" written \"" << c.typed << '"'; }

class Classifier : public ::testing::TestWithParam<ClassifierCase> {};

TEST_P(Classifier, FilesEveryUnitOfTheExpectedWordUnderItsContrast) {
    const ClassifierCase& c = GetParam();
    const WordAnalysis analysis = AnalyseWord(std::string(c.expected), std::string(c.typed));
    EXPECT_EQ(Notation(analysis), c.occurrences) << c.expected << " written " << c.typed;
    // Notation leaves these letters out, so a case with a stray letter would pass on the line
    // above alone.
    EXPECT_EQ(analysis.extra, c.extra);
}

// A row lists the units written right as well as the wrong ones, so a change in how words are
// split shows up even where the spelling is correct. One letter can give two occurrences: the ż of
// "jeż" counts under rz_zdot and final_voicing, and the A of "Ala" under other and capital. Blanks
// between expected words give none. In "other:->()" the hyphen is the expected unit and the >
// after it is the separator.
INSTANTIATE_TEST_SUITE_P(
    Words, Classifier,
    ::testing::Values(
        // The contrasts, each written the other way.
        ClassifierCase{"UWrittenAsOAcute", "kura", "kóra", "other:k oacute_u:u>ó other:r other:a", {}},
        ClassifierCase{"RzWrittenAsZDot", "rzeka", "żeka", "rz_zdot:rz>ż other:e other:k other:a", {}},
        ClassifierCase{"ZDotWrittenAsRzAndOAcuteAsU", "żółw", "rzułw",
                       "rz_zdot:ż>rz oacute_u:ó>u other:ł final_voicing:w", {}},
        ClassifierCase{"ChWrittenAsH", "chleb", "hleb", "ch_h:ch>h other:l other:e final_voicing:b", {}},
        ClassifierCase{"HWrittenAsCh", "hałas", "chałas", "ch_h:h>ch other:a other:ł other:a final_voicing:s", {}},
        ClassifierCase{"NasalAWrittenAsOmAndTheLastBAsP", "ząb", "zomp",
                       "other:z nasal_a:ą>om final_voicing:b>p", {}},
        ClassifierCase{"OmBeforePWrittenAsNasalA", "kompot", "kąpot",
                       "other:k nasal_a:om>ą other:p other:o final_voicing:t", {}},
        ClassifierCase{"OmAtTheEndWrittenAsNasalA", "domom", "domą", "other:d other:o other:m nasal_a:om>ą", {}},
        ClassifierCase{"NasalEWrittenAsEn", "ręka", "renka", "other:r nasal_e:ę>en other:k other:a", {}},
        ClassifierCase{"NasalEWrittenAsEAtTheEnd", "idę", "ide", "other:i other:d nasal_e:ę>e", {}},
        ClassifierCase{"SiWrittenAsSAcute", "siano", "śano", "soft_s:si>ś other:a other:n other:o", {}},
        ClassifierCase{"SAcuteWrittenAsSBeforeASoftenedN", "śnieg", "snieg",
                       "soft_s:ś>s soft_n:ni other:e final_voicing:g", {}},
        ClassifierCase{"CAcuteWrittenAsCi", "ćma", "cima", "soft_c:ć>ci other:m other:a", {}},
        ClassifierCase{"NAcuteWrittenAsNi", "koń", "koni", "other:k other:o soft_n:ń>ni", {}},
        ClassifierCase{"ZAcuteAtTheEndWrittenAsSAcute", "weź", "weś",
                       "other:w other:e soft_z:ź>ś final_voicing:ź>ś", {}},
        ClassifierCase{"DzAcuteWrittenAsDzi", "dźwig", "dziwig",
                       "soft_dz:dź>dzi other:w other:i final_voicing:g", {}},
        ClassifierCase{"DziWrittenAsDzAcute", "dziecko", "dźecko",
                       "soft_dz:dzi>dź other:e other:c other:k other:o", {}},
        ClassifierCase{"LastBWrittenAsP", "chleb", "chlep", "ch_h:ch other:l other:e final_voicing:b>p", {}},
        ClassifierCase{"LastTWrittenAsD", "kot", "kod", "other:k other:o final_voicing:t>d", {}},
        ClassifierCase{"LastZDotWrittenAsSzCountsForBothItsContrasts", "jeż", "jesz",
                       "i_j:j other:e rz_zdot:ż>sz final_voicing:ż>sz", {}},
        ClassifierCase{"LastRzWrittenAsZDot", "talerz", "tależ",
                       "other:t other:a other:l other:e rz_zdot:rz>ż final_voicing:rz>ż", {}},
        ClassifierCase{"IBeforeAVowelWrittenAsJ", "Maria", "Marja",
                       "other:m capital:M other:a other:r i_j:i>j other:a", {}},
        ClassifierCase{"SofteningIWrittenAsJ", "biały", "bjały", "other:b i_j:i>j other:a other:ł other:y", {}},
        ClassifierCase{"CapitalWrittenSmall", "Ala", "ala", "other:a capital:A>a other:l other:a", {}},
        ClassifierCase{"PolishCapitalsFoldLikeTheirSmallLetters", "Żaba", "ŻABA",
                       "rz_zdot:ż capital:Ż other:a other:b other:a", {}},
        ClassifierCase{"DoubledLetterWrittenOnce", "lekko", "leko", "other:l other:e doubled:kk>k other:o", {}},
        ClassifierCase{"DoubledIOfAnEndingWrittenOnce", "linii", "lini", "other:l other:i other:n doubled:ii>i", {}},
        // Several contrasts in one word.
        ClassifierCase{"BrzozHoldsThreeContrasts", "brzóz", "bżus",
                       "other:b rz_zdot:rz>ż oacute_u:ó>u final_voicing:z>s", {}},
        ClassifierCase{"GoraWrittenRight", "góra", "góra", "other:g oacute_u:ó other:r other:a", {}},
        // The i after dz, z, n before a consonant or at the end is a vowel of its own.
        ClassifierCase{"DziBeforeAConsonantCountsLetterByLetter", "dzik", "dzik", "other:dz other:i final_voicing:k", {}},
        ClassifierCase{"NiAtTheEndCountsLetterByLetter", "koni", "koń", "other:k other:o other:n>ń other:i>()", {}},
        // Answers that are not one letter for another.
        ClassifierCase{"NothingTyped", "kot", "", "other:k>() other:o>() final_voicing:t>()", {}},
        ClassifierCase{"EmptyCellsAreNothingWritten", "kot", "k t", "other:k other:o>() final_voicing:t", {}},
        ClassifierCase{"ExtraLettersAreKeptApart", "kot", "kotek", "other:k other:o final_voicing:t", {"ek"}},
        ClassifierCase{"ExtraLettersInsideTheWord", "kot", "kroot", "other:k other:o final_voicing:t", {"ro"}},
        ClassifierCase{"CaseDoesNotMatterInsideAWord", "kot", "KoT", "other:k other:o final_voicing:t", {}},
        ClassifierCase{"SeveralWordsEachWithItsStartAndEnd", "Ala ma kot", "Alamakod",
                       "other:a capital:A other:l other:a other:m other:a other:k other:o final_voicing:t>d", {}},
        ClassifierCase{"MarksAreUnitsOfTheirOwnAndEndAWord", "biało-czerwony", "biało czerwony",
                       "other:b i_j:i other:a other:ł other:o other:->() other:cz other:e other:r other:w "
                       "other:o other:n other:y",
                       {}},
        ClassifierCase{"NothingExpected", "", "ab", "", {"ab"}}),
    [](const ::testing::TestParamInfo<ClassifierCase>& info) { return std::string(info.param.name); });

// The steps of the lining-up, as (kind, expected start, expected length,
// typed start, typed length).
std::string Steps(const WordAnalysis& analysis) {
    std::string out;
    for (const AlignmentStep& step : analysis.steps) {
        // Indexed by the numeric value of StepKind, so the names must stay in the order of the
        // enum, and a new kind needs a name here or the index runs past the array.
        static const char* const kKinds[] = {"same", "changed", "missing", "extra"};
        if (!out.empty()) out += ' ';
        out += std::string(kKinds[static_cast<int>(step.kind)]) + "(" + std::to_string(step.expectedStart) + "," +
               std::to_string(step.expectedLength) + "," + std::to_string(step.typedStart) + "," +
               std::to_string(step.typedLength) + ")";
    }
    return out;
}

TEST(ClassifierSteps, MarkWhichLettersOfBothWordsDiffer) {
    // The two letters rz at 0 stand against the single ż at 0, so from there on the typed
    // positions run one behind: e is at 2 in "rzeka" and at 1 in "żeka".
    EXPECT_EQ(Steps(AnalyseWord(std::string("rzeka"), std::string("żeka"))),
              "changed(0,2,0,1) same(2,1,1,1) same(3,1,2,1) same(4,1,3,1)");
    // Here the shift goes the other way: ą is one letter against om, so b at 2 meets p at 3.
    EXPECT_EQ(Steps(AnalyseWord(std::string("ząb"), std::string("zomp"))), "same(0,1,0,1) changed(1,1,1,2) changed(2,1,3,1)");
    // An empty cell: the missing o is placed before the next letter written.
    EXPECT_EQ(Steps(AnalyseWord(std::string("kot"), std::string("k t"))), "same(0,1,0,1) missing(1,1,2,0) same(2,1,2,1)");
    // An extra step has expected length 0 and stands where the letters would go in, here at 3, the
    // end of "kot".
    EXPECT_EQ(Steps(AnalyseWord(std::string("kot"), std::string("kotek"))),
              "same(0,1,0,1) same(1,1,1,1) same(2,1,2,1) extra(3,0,3,2)");
    EXPECT_EQ(Steps(AnalyseWord(std::string("kot"), std::string(""))), "missing(0,1,0,0) missing(1,1,0,0) missing(2,1,0,0)");
}

TEST(ClassifierSteps, PositionsCountCharactersNotBytes) {
    const WordAnalysis analysis = AnalyseWord(std::string("żółw"), std::string("żułf"));
    ASSERT_EQ(analysis.occurrences.size(), 4u);
    // In UTF-8 ż, ó and ł take two bytes each, so byte offsets would put ó at 2 and w at 6 instead
    // of 1 and 3.
    EXPECT_EQ(analysis.occurrences[1].start, 1u);
    EXPECT_EQ(analysis.occurrences[3].start, 3u);
    EXPECT_EQ(Steps(analysis), "same(0,1,0,1) changed(1,1,1,1) same(2,1,2,1) changed(3,1,3,1)");
}

// Both overloads return a WordAnalysis, so the two results can be rendered and compared directly:
// Notation covers contrasts and spellings, Steps the positions.
TEST(ClassifierInput, TakesTheSameWordsAsUtf32) {
    const WordAnalysis fromUtf8 = AnalyseWord(std::string("brzóz"), std::string("bżus"));
    const WordAnalysis fromUtf32 = AnalyseWord(std::u32string(U"brzóz"), std::u32string(U"bżus"));
    EXPECT_EQ(Notation(fromUtf32), Notation(fromUtf8));
    EXPECT_EQ(Steps(fromUtf32), Steps(fromUtf8));
}

// The bad byte comes back as one U+FFFD, which is EF BF BD in UTF-8, and the letters after it
// still line up. The escape \xF3 ends before the r because r is no hex digit.
TEST(ClassifierInput, ReadsBytesThatAreNotUtf8AsReplacementCharacters) {
    // A Windows-1250 "ó" (0xF3) passed unconverted is no letter of the expected word.
    const WordAnalysis analysis = AnalyseWord(std::string("g\xF3ra"), std::string("gura"));
    // It is a mark, so it also ends the word "g".
    EXPECT_EQ(Notation(analysis), "final_voicing:g other:\xEF\xBF\xBD>u other:r other:a");
}

TEST(ClassifierInput, LinesUpVeryLongWordsLetterForLetter) {
    // One letter past kLongestAlignedWord, the length at which the comparison by position is put
    // to the test.
    const std::string expected(spelling::kLongestAlignedWord + 1, 'a');
    std::string typed = expected;
    typed[3] = 'b';
    const WordAnalysis analysis = AnalyseWord(expected, typed + "cc");
    // Doubled aa units: every one right except the one that holds the b.
    int wrong = 0;
    // Position 3 is the second letter of the pair at 2 and 3, so the b spoils that pair alone and
    // the count must be 1.
    for (const spelling::Occurrence& occurrence : analysis.occurrences) wrong += occurrence.right ? 0 : 1;
    EXPECT_EQ(wrong, 1);
    ASSERT_EQ(analysis.extra.size(), 1u);
    EXPECT_EQ(analysis.extra[0], "cc");
}

TEST(ContrastNames, EveryContrastHasAKeyThatNamesItBackAndAPolishLabel) {
    std::vector<std::string_view> keys;
    // The cast needs the Contrast values to run from 0 to kContrastCount - 1 without gaps.
    for (std::size_t i = 0; i < spelling::kContrastCount; ++i) {
        const auto contrast = static_cast<Contrast>(i);
        const std::string_view key = spelling::ContrastKey(contrast);
        // The way back also proves the keys distinct: if two contrasts shared one, the lookup
        // could return only one of them and the other would fail here. An unknown key gives
        // nullopt, which equals no contrast.
        EXPECT_EQ(spelling::ContrastFromKey(key), contrast) << key;
        EXPECT_FALSE(spelling::ContrastLabel(contrast).empty()) << key;
        keys.push_back(key);
    }
    EXPECT_EQ(spelling::ContrastLabel(Contrast::OAcuteU), "ó/u");
    EXPECT_EQ(spelling::ContrastLabel(Contrast::SoftDz), "dź/dzi");
    EXPECT_EQ(spelling::ContrastFromKey("no_such_contrast"), std::nullopt);
}

}  // namespace
