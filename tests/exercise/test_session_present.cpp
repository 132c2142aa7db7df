// Task presentation: the cells of the missing words, the letters given in
// advance by each hint, the on-screen keyboard's keys, the pictures and the
// spoken prompt.

#include "SessionFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "log/Log.h"

#include "vcl/Keys.h"

using namespace sessiontest;
using namespace session;

namespace {

// Each row carries one run of the test below: the phrase becomes the whole package, the boxes are
// ticked, and the flags read from the window once input opens are held against the expected ones.
struct HintCase {
    const char* name;
    const char* phrase;  // one basic-set line
    std::vector<const char*> boxes;  // check boxes ticked
    // A negative value leaves the percentage edit as it is; the rows that tick another hint pass
    // -1.
    int missingPercent;              // for CkBrakujaceLitery
    const char* given;               // one digit per cell, or "#n": n cells, drawn at random
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class Hints : public SessionTest, public ::testing::WithParamInterface<HintCase> {};

// One digit per cell, with the cells of all missing words run together without a separator: kot
// and mleko with their first letters given read "100" and "10000", so "10010000".
std::string GivenFlags(const TKwelmorShowExer& w) {
    std::string flags;
    for (int c = 0; c < w.CellCount(); ++c) flags += w.Given(c) ? '1' : '0';
    return flags;
}

}  // namespace

TEST_P(Hints, GiveTheRightCells) {
    // The lambda fills the string while RunSession plays the script, so the flags are compared
    // only after it returns.
    const HintCase c = GetParam();
    WritePackage(c.phrase);
    ASSERT_TRUE(CreateModule());
    for (const char* box : c.boxes) Check(box, true);
    if (c.missingPercent >= 0) SetEdit("EBrakujaceLitery", c.missingPercent);
    TInputScript script;
    std::string given;
    Until(script, Input).Do([&] { given = GivenFlags(Window()); }).Key(VK_ESCAPE);
    RunSession(script);
    // Letters drawn at random have no fixed places, so only their number can be checked: "#2" asks
    // for two given cells, wherever they are.
    if (c.given[0] == '#')
        EXPECT_EQ(std::count(given.begin(), given.end(), '1'), std::stoi(c.given + 1)) << given;
    else
        EXPECT_EQ(given, c.given);
    // A hint on a word of plain Polish letters and marks shows no message.
    EXPECT_THAT(Messages(), ::testing::IsEmpty());
}

// In "PDST 1 1 2 Ta szafa stoi." the numbers are the level, the count of missing words and the
// place of each, here the second. A digraph counts as one letter, so szafa opens with two cells
// given. A hint that would fill a whole word gives its first cell only: ch yields "10", and the
// single syllable kot "100". With both hints the longer wins, "szko" over "sz". Hyphens and colons
// are given under any hint or none, and a syllable that ends at a hyphen runs on over it, as in
// "ping-".
INSTANTIATE_TEST_SUITE_P(
    Words, Hints,
    ::testing::Values(
        HintCase{"DigraphFirstLetter", "PDST 1 1 2 Ta szafa stoi.", {"CkPierwszaLitera"}, -1, "11000"},
        HintCase{"PlainFirstLetter", "PDST 1 1 2 Ten kot śpi.", {"CkPierwszaLitera"}, -1, "100"},
        HintCase{"WordOfJustTheDigraph", "PDST 1 1 2 Mam ch na końcu.", {"CkPierwszaLitera"}, -1, "10"},
        HintCase{"FirstSyllable", "PDST 1 1 2 Ta kartka leży.", {"CkPierwszaSylaba"}, -1, "111000"},
        HintCase{"OneSyllableWord", "PDST 1 1 2 Ten kot śpi.", {"CkPierwszaSylaba"}, -1, "100"},
        HintCase{"LongerOfBothHints", "PDST 1 1 2 Ta szkoła stoi.",
                 {"CkPierwszaLitera", "CkPierwszaSylaba"}, -1, "111100"},
        HintCase{"EveryLetterMissing", "PDST 1 1 2 Ta kartka leży.", {"CkBrakujaceLitery"}, 99, "000000"},
        HintCase{"TwoOfFiveShownAtHalf", "PDST 1 1 2 Ta szafa stoi.", {"CkBrakujaceLitery"}, 50, "#2"},
        HintCase{"OneCellAlwaysLeft", "PDST 1 1 2 Ta kartka leży.", {"CkBrakujaceLitery"}, 10, "#5"},
        HintCase{"VowelsOnly", "PDST 1 1 2 Ten kot śpi.", {"CkBrakujaceSamogloski"}, -1, "101"},
        HintCase{"TwoWords", "PDST 1 2 1 3 Kot pije mleko.", {"CkPierwszaLitera"}, -1, "10010000"},
        HintCase{"AHyphenStandsInItsCell", "PDST 1 1 2 Flaga biało-czerwona.", {}, -1, "00000100000000"},
        HintCase{"AColonStandsInItsCell", "PDST 1 1 1 Uwaga: zły pies.", {}, -1, "000001"},
        HintCase{"AHyphenAndVowelsOnly", "PDST 1 1 2 Flaga biało-czerwona.", {"CkBrakujaceSamogloski"}, -1,
                 "10010111011010"},
        HintCase{"AHyphenAndFirstSyllable", "PDST 1 1 2 Flaga biało-czerwona.", {"CkPierwszaSylaba"}, -1,
                 "11100100000000"},
        HintCase{"FirstSyllableEndsAtTheHyphen", "PDST 1 1 3 Gramy w ping-ponga.", {"CkPierwszaSylaba"}, -1,
                 "1111100000"},
        HintCase{"AColonAndFirstSyllable", "PDST 1 1 1 Uwaga: zły pies.", {"CkPierwszaSylaba"}, -1, "100001"}),
    [](const auto& info) { return std::string(info.param.name); });

// The word has 14 cells but 13 letters. The patient types the letters alone, and the answer must
// still be judged right, with the hyphen in its place.
TEST_F(SessionTest, AWordWithAHyphenIsAnsweredByItsLetters) {
    WritePackage("PDST 1 1 2 Flaga biało-czerwona.\n");
    ASSERT_TRUE(CreateModule());
    Check("CkRozsypanka", true);
    TInputScript script;
    std::string shown, keys, judged;
    Until(script, Input).Do([&] {
        // The cells are read before TypeNow fills them: five blanks, the hyphen, then eight
        // blanks.
        shown = CellTexts();
        keys = Window().Keyboard()->KeySpec().ToUtf8();
        TypeNow(A("białoczerwona"));
    });
    script.Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] { judged = ResultWord() + " " + CellTexts(); }).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(shown, "     -        ");
    EXPECT_EQ(keys.find('-'), std::string::npos) << "the scramble offers letters only: " << keys;
    EXPECT_EQ(judged, "DOBRZE biało-czerwona");
}

// A task the hints leave nothing to write in is passed over like a phrase
// the window cannot show, and the session goes on with the others.
struct NothingLeftCase {
    const char* name;
    // The row has no line break at its end; the test adds it, along with a second phrase that can
    // always be asked.
    const char* phrase;
    const char* box;
};

void PrintTo(const NothingLeftCase& c, std::ostream* os) { *os << c.name; }

class NothingLeftToWrite : public SessionTest, public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(NothingLeftToWrite, IsPassedOver) {
    const NothingLeftCase c = GetParam();
    // Both phrases are on level 1, so the session has a task to go on with once the first is
    // passed over.
    WritePackage(std::string(c.phrase) + "\nPDST 1 1 2 Ten kot śpi.\n");
    ASSERT_TRUE(CreateModule());
    Check(c.box, true);
    TInputScript script;
    std::vector<std::string> expected;
    // Three tasks in a row give the unusable phrase several chances to turn up; each task that
    // opens for input must ask for kot.
    for (int task = 0; task < 3; ++task) {
        Until(script, Input).Do([&] {
            expected.push_back(Window().Task().Expected.ToUtf8());
            AnswerNow(true);
        });
        script.Key(VK_RETURN);
    }
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_THAT(expected, ::testing::Each("kot"));
    // The expected words alone would not tell why the phrase stayed away, so the log must name the
    // reason. The file is opened in binary to search its bytes as they were written.
    const AnsiString log = [&] {
        std::ifstream in(TodayLogFile("tbz_Kwelmor").ToUtf8(), std::ios::binary);
        return AnsiString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }();
    EXPECT_NE(log.find("Pominięto zadanie (wskazówki nie zostawiają nic do wpisania)"_a), std::string::npos);
}

// In the first row words 1 and 4 are both the single letter w, which the first-letter hint gives
// away. In the second the missing w holds no vowel, so giving every consonant leaves no open cell.
INSTANTIATE_TEST_SUITE_P(
    Hints, NothingLeftToWrite,
    ::testing::Values(NothingLeftCase{"FirstLetterOfOneLetterWords", "PDST 1 2 1 4 W domu i w szkole.",
                                      "CkPierwszaLitera"},
                      NothingLeftCase{"VowelsOnlyWithoutAVowel", "PDST 1 1 4 W domu i w szkole.",
                                      "CkBrakujaceSamogloski"}),
    [](const auto& info) { return std::string(info.param.name); });

// The missing word kot has the single vowel o, yet all nine must be offered, so the keys do not
// give the answer away.
TEST_F(SessionTest, VowelsOnlyOffersTheNineVowels) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkBrakujaceSamogloski", true);
    TInputScript script;
    std::vector<std::string> keys;
    bool panelShown = false;
    Until(script, Input).Do([&] {
        panelShown = Window().KbdPanel->Visible();
        // Slots are walked in order and hidden keys skipped, so the final check covers the order
        // of the vowels as well as their set.
        for (int slot = 0; slot < TKbdPanel::KeyCount; ++slot)
            if (Window().Keyboard()->Label(slot)->Visible())
                keys.push_back(Window().Keyboard()->Label(slot)->Caption().ToUtf8());
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_TRUE(panelShown);
    EXPECT_THAT(keys, ::testing::ElementsAre("a", "e", "i", "o", "u", "y", "ą", "ę", "ó"));
}

// The comma after Kot takes no cell: three cells for three letters, and the mark on the label of
// that word. A colon differs, as the hint rows above show, and stands in a cell of its own.
TEST_F(SessionTest, PunctuationStaysOnTheWordLabel) {
    WritePackage("PDST 1 1 1 Kot, pies i mysz.");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    int cells = 0;
    std::string label;
    bool labelShown = false;
    Until(script, Input).Do([&] {
        cells = Window().CellCount();
        label = Window().LWord[0]->Caption().ToUtf8();
        labelShown = Window().LWord[0]->Visible();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cells, 3);
    EXPECT_EQ(label, ",");
    EXPECT_TRUE(labelShown);
}

TEST_F(SessionTest, PicturesOfTheMissingWordsAndOneForAProverb) {
    // Both phrases have two missing words. The basic one finds a picture for each, while the
    // proverb has one picture named after the whole phrase, in small letters with underscores for
    // spaces, the comma kept and the final full stop dropped.
    WritePackage("PDST 1 2 1 3 Kot pije mleko.\nDPRZ 1 2 1 3 Gdzie kucharek sześć, tam nie ma co jeść.\n",
                 {Picture("pic\\kot.jpg"), Picture("pic\\mleko.jpg"),
                  Picture("pic\\gdzie_kucharek_sześć,_tam_nie_ma_co_jeść.jpg")});
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    std::vector<bool> basic, proverb;
    // A slot counts as showing a picture only when it is visible and also holds a graphic, so an
    // empty visible image reads as false.
    auto shown = [this] {
        std::vector<bool> flags;
        for (TImage* image : Window().Image) flags.push_back(image->Visible() && image->Picture()->Graphic());
        return flags;
    };
    Until(script, Input).Do([&] { basic = shown(); }).Key(VK_ESCAPE);
    RunSession(script);
    // The proverb in a session of its own set.
    Check("CkPrzyslowia", true);
    // The second session runs on the same module; only the ticked set has changed since the first.
    TInputScript second;
    Until(second, Input).Do([&] { proverb = shown(); }).Key(VK_ESCAPE);
    RunSession(second);
    EXPECT_THAT(basic, ::testing::ElementsAre(true, true, false));
    EXPECT_THAT(proverb, ::testing::ElementsAre(true, false, false));
}

// The package holds no recording, so the presentation state is still entered, at tick 51, but has
// nothing to wait for and gives way to input one tick later.
TEST_F(SessionTest, APhraseWithoutSoundPassesItsPresentationAtTheNextTick) {
    WritePackage("PDST 1 1 3 Kot pije mleko.\n");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    Until(script, Input).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(EnteredAt(Presentation), 51);
    EXPECT_EQ(EnteredAt(Input), 52);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SessionTest, WithoutSpokenPresentationInputBeginsAtOnce) {
    // A recording of 1.5 s is supplied on purpose: the presentation is then left out because its
    // box is unticked, and not for want of a sound.
    WritePackage("PDST 1 1 3 Kot pije mleko.\n", {Sound("wav\\kweln\\Kot_pije.wav", 1.5)});
    ASSERT_TRUE(CreateModule());
    Check("CkPrezDzw", false);
    TInputScript script;
    Until(script, Input).Key(VK_ESCAPE);
    RunSession(script);
    // EnteredAt gives -1 for a state that was not entered. Input takes the tick at which the
    // presentation begins in the test above.
    EXPECT_EQ(EnteredAt(Presentation), -1);
    EXPECT_EQ(EnteredAt(Input), 51);
}

// The window never sees such a phrase: the module passes it over as it loads.
TEST_F(SessionTest, APhraseLargerThanTheWindowIsPassedOverAsABadLine) {
    // Thirteen words, then a phrase that fits.
    WritePackage("PDST 1 1 1 a b c d e f g h i j k l m.\nPDST 1 1 3 Kot pije mleko.\n");
    // Boxes recorded earlier are dropped, so the count of one below belongs to the loading of this
    // package.
    winapi::ClearRecordedMessageBoxes();
    ASSERT_TRUE(CreateModule());
    // A fatal check, because the next line reads the first element and must not run on an empty
    // list.
    ASSERT_EQ(winapi::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(winapi::RecordedMessageBoxes()[0].text, "PDST 1 1 1 a b c d e f g h i j k l m.");
    TInputScript script;
    std::string expected;
    Until(script, Input).Do([&] { expected = Window().Task().Expected.ToUtf8(); }).Key(VK_ESCAPE);
    RunSession(script);
    // The third word of the second line proves that loading went on after the bad one.
    EXPECT_EQ(expected, "mleko");
    const AnsiString log = [&] {
        std::ifstream in(TodayLogFile("tbz_Kwelmor").ToUtf8(), std::ios::binary);
        return AnsiString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }();
    // The log names the limit of 12 words, which the thirteen single letters exceed by one, and
    // then quotes the line; its beginning is enough to match.
    EXPECT_NE(log.find("Pominięto wiersz listy fraz (więcej słów niż mieści okno (12)): PDST 1 1 1 a b"_a),
              std::string::npos);
}
