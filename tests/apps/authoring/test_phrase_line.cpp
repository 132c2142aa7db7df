// The phrase form's check as a table of lines: every line the module would
// pass over is refused with the field and the words of its fault; lines a
// patient can do pass, with the warnings they deserve.  And the form and its
// line turn into each other.
#include <gtest/gtest.h>

#include "PhraseLine.h"

namespace {

using authoring::CheckForm;
using authoring::CheckLine;
using authoring::ComposeLine;
using authoring::FormField;
using authoring::FormOfLine;
using authoring::PhraseForm;

// Runs phrase lines through the check and turns forms into lines and back. Each table row becomes
// one test: a usable line must yield a record, a refused one must report the expected field and
// Polish wording as its first problem. In a line the set comes first, then the level, the count of
// missing words, their positions from 1, the sentence and optional picture names after dollar
// signs. The separate tests below cover warnings, the round trip and faults that belong to the
// form itself.
struct LineCase {
    const char* name;
    const char* line;  // UTF-8
    bool usable;
    FormField field;           // of the first problem, when there is one
    const char* polishPart;    // words the first problem's Polish text holds
};

// The first problem decides a refused row, so a line with several faults also pins their order. In
// the usable rows the field and the Polish words are fillers that the test does not read.
// Examples: position 7 lies outside a phrase of three words, positions 3 and 1 are descending, and
// the sentence a to m has 13 words against a limit of 12.
const LineCase kLines[] = {
    {"OneMissingWordAtTheEnd", "PDST 1 1 3 Ala ma kota.", true, FormField::Sentence, ""},
    {"TwoMissingWords", "PDST 6 2 1 3 Kot i pies śpią.", true, FormField::Sentence, ""},
    {"OtherPictureName", "PDST 1 1 3 Ala ma kota. $kot", true, FormField::Sentence, ""},
    {"ProverbWithOneAnswer", "DPRZ 1 1 4 Kto pyta, nie błądzi.", true, FormField::Sentence, ""},
    {"NoMissingWord", "PDST 1 0 Ala ma kota.", false, FormField::MissingWords, "brak brakującego"},
    {"NumberOutsidePhrase", "PDST 1 1 7 Ala ma kota.", false, FormField::MissingWords, "spoza frazy"},
    {"MissingWordTwice", "PDST 6 2 3 3 Ala ma kota.", false, FormField::MissingWords, "dwa razy"},
    {"MissingWordsOutOfOrder", "PDST 6 2 3 1 Ala ma kota.", false, FormField::MissingWords, "kolejności"},
    {"MarksOnly", "PDST 1 1 3 Ala ma ?!", false, FormField::MissingWords, "bez litery"},
    {"LevelOutsideItsSet", "DPRZ 9 1 4 Kto pyta, nie błądzi.", false, FormField::Level, "poziom spoza"},
    {"TooManyWords", "PDST 1 1 1 a b c d e f g h i j k l m", false, FormField::Sentence, "12"},
    {"TooManyLetters", "PDST 1 1 1 Konstantynopolitańczykowianeczkówna ma", false, FormField::MissingWords, "30"},
    {"UnknownSet", "PDTS 1 1 3 Ala ma kota.", false, FormField::Set, "nieznany zestaw"},
    {"LevelNotANumber", "PDST jeden 1 3 Ala ma kota.", false, FormField::Level, "nie jest liczbą"},
    {"TooFewFields", "PDST 1 1 1 Ala", false, FormField::Sentence, "za mało pól"},
    {"FieldsBeyondWhatTheModuleReads", "DPOW 1 1 1 a b c d e f g h i j k l m n o p", false, FormField::Sentence,
     "więcej niż 16 pól"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ALine, IsCheckedAsTheModuleReadsIt) {
    const LineCase& c = GetParam();
    const authoring::LineCheck check = CheckLine(AnsiString::FromUtf8(c.line));
    EXPECT_EQ(check.Usable(), c.usable) << authoring::DescribeProblems(check.problems, false);
    if (c.usable) {
        EXPECT_TRUE(check.record.has_value());
        return;
    }
    // Has to be an ASSERT, since front() on an empty list below would be undefined.
    ASSERT_FALSE(check.problems.empty());
    EXPECT_EQ(check.problems.front().field, c.field) << check.problems.front().english;
    EXPECT_NE(check.problems.front().polish.find(c.polishPart), std::string::npos) << check.problems.front().polish;
    EXPECT_FALSE(check.problems.front().english.empty());
}

// The row's name becomes part of the test's name, so it must be unique and hold letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(Lines, ALine, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(PhraseLine, AMissingWordNoKeyTypesIsAWarningOnly) {
    const authoring::LineCheck check = CheckLine(AnsiString::FromUtf8("PDST 1 1 3 Ala ma xero."));
    // A warning is listed among the problems but does not make the line unusable.
    EXPECT_TRUE(check.Usable());
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_TRUE(check.problems[0].warning);
    EXPECT_NE(check.problems[0].polish.find("„x”"), std::string::npos) << check.problems[0].polish;
}

TEST(PhraseLine, TheFormGivesTheLineAndTheLineTheForm) {
    PhraseForm form;
    form.set = kCategoryBasic;
    form.level = 6;
    form.sentence = "Babcia Zosia piecze szarlotkę.";
    // The form counts words from 0 and the line from 1, so 1 and 3 are written as 2 and 4 after
    // their count of 2.
    form.missing = {1, 3};
    form.otherPictures = {"", "szarlotka"};
    const AnsiString line = ComposeLine(form);
    // The empty first picture is written as $zosia, the missing word in lower case, because names
    // are matched by position and the second could not stand alone. Reading the line back turns
    // that default into an empty name again, so the form compares equal.
    EXPECT_EQ(line.ToUtf8(), "PDST 6 2 2 4 Babcia Zosia piecze szarlotkę. $zosia $szarlotka");
    EXPECT_EQ(FormOfLine(line), form);
    const authoring::LineCheck check = CheckForm(form);
    ASSERT_TRUE(check.Usable()) << authoring::DescribeProblems(check.problems, true);
    EXPECT_EQ(check.record->PictureNames.at(1).ToUtf8(), "pic\\szarlotka.jpg");

    // Without other pictures no answer is written.
    form.otherPictures.clear();
    EXPECT_EQ(ComposeLine(form).ToUtf8(), "PDST 6 2 2 4 Babcia Zosia piecze szarlotkę.");
    EXPECT_EQ(FormOfLine(ComposeLine(form)), form);
}

TEST(PhraseLine, TheFormsOwnProblemsNameTheirField) {
    PhraseForm form;
    form.sentence = "Ala ma $kota";
    form.missing = {2};
    // A name with a space would fall apart into two fields of the line, so the form refuses it.
    form.otherPictures = {"dwa słowa"};
    const authoring::LineCheck check = CheckForm(form);
    EXPECT_FALSE(check.Usable());
    std::vector<FormField> fields;
    // Collects every reported field, because this test asks that both faults are named and not in
    // which order.
    for (const authoring::PhraseProblem& p : check.problems) fields.push_back(p.field);
    EXPECT_NE(std::find(fields.begin(), fields.end(), FormField::Sentence), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), FormField::Picture), fields.end());
    PhraseForm empty;
    EXPECT_EQ(CheckForm(empty).problems.front().polish, "brak zdania");
}

// A line that cannot be read yields no form at all instead of a half-filled one: here an empty
// line, a level that is no number and an unknown set.
TEST(PhraseLine, NoLineIsNoForm) {
    EXPECT_FALSE(FormOfLine(""));
    EXPECT_FALSE(FormOfLine("PDST x 1 3 Ala ma kota."));
    EXPECT_FALSE(FormOfLine("XXXX 1 1 3 Ala ma kota."));
}

}  // namespace
