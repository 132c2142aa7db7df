// The phrase list: how awkward lines become records (or do not), the picture
// and sound names, the answer check, the loading result and its log lines, and
// the missing-resource report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MaterialFixtures.h"
#include "sys/Exceptions.h"

namespace {

using mattest::Entry;
using mattest::Loaded;
using mattest::MaterialTest;
using mattest::PhraseList;
using mattest::Utf8;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- one line at a time ------------------------------------------------------

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    std::string name;
    std::string text;                    // the phrase list, UTF-8
    // Each text has the form Describe() gives: tag and level run together, the words, then every
    // missing word as number{answer}. "PDST3 Ala ma kota. 2{ma}" is a basic phrase of level 3
    // whose second word is missing.
    std::vector<std::string> describes;  // loaded records, categories 0..3
    // A line with several bad numbers appears here once for each of them.
    std::vector<std::string> messages;   // message box texts, in order
};

// A line of exactly `length` characters: its missing word "a", then the
// eleven more words the window holds, of 85 letters each; padded with blanks.
std::string LongLine(std::size_t length) {
    // The start takes 12 characters and each added word 86 with its blank, so the text is 12 + 11
    // * 86 = 958 characters long. The resize adds 40 blanks for a length of 998; a length below
    // 958 would cut the last word instead.
    std::string line = "DPOR 1 1 1 a";
    for (int i = 0; i < 11; ++i) line += " " + std::string(85, static_cast<char>('b' + i));
    line.resize(length, ' ');
    return line;
}

// The record expected from LongLine. The blanks that pad the line leave no trace in it, so one
// text serves whatever the padding.
std::string LongLineDescribe() {
    std::string d = "DPOR1 a";
    for (int i = 0; i < 11; ++i) d += " " + std::string(85, static_cast<char>('b' + i));
    return d + " 1{a}";
}

// A line holds a tag, a level, a count, that many word numbers counted from one, and then the
// words. In "PDST 3 1 2 ala ma kota" the level is 3, one word is missing and it is word 2, "ma". A
// line that cannot be read as a record at all, such as one with a bad level or an unknown tag, is
// dropped without a message, while a bad word number is reported.
std::vector<LineCase> LineCases() {
    // The two sides of the field limit: 99 characters load, 100 make the loader skip the whole
    // line.
    const std::string b99(99, 'b');
    const std::string b100(100, 'b');
    // Two pairs are easily confused. In "DPOR 1 5 1 2 3" the count asks for more numbers than
    // there are fields, which gives one message; in "DPOR 1 3 1 2 3" the numbers are there but use
    // up every field, so no words remain and each of the three is reported. A carriage return is
    // kept in a reported line but does not reach the words of a record.
    return {
        {"FewerThanSixFields", "DPOR 1 1 kot pies\n", {}, {}},
        {"BlankLines", "\n   \t\n\n", {}, {}},
        {"LevelOrCountNotANumber", "DPOR x 1 1 a b\nDPOR 1 y 1 a b\nDPOR 99999999999 1 1 a b c\nDPOR 2x 1 1 a b c\n", {}, {}},
        {"BasicLowerCaseInitialGetsCapitalAndStop", "PDST 3 1 2 ala ma kota\n", {"PDST3 Ala ma kota. 2{ma}"}, {}},
        {"BasicCapitalInitialUnchanged", "PDST 3 1 3 Ala ma kota\n", {"PDST3 Ala ma kota 3{kota}"}, {}},
        {"BasicSentenceMarkKeepsLastWord", "PDST 1 1 1 czy to kot?\nPDST 1 1 1 ach to!ty\n",
         {"PDST1 Czy to kot? 1{czy}", "PDST1 Ach to!ty 1{ach}"}, {}},
        {"BasicPolishInitials", "PDST 2 1 2 żaba skacze\nPDST 2 1 1 ćma lata\n",
         {"PDST2 Żaba skacze. 2{skacze}", "PDST2 Ćma lata. 1{ćma}"}, {}},
        // š is lower case in the code page but not one of the nine letters.
        {"BasicOtherInitialUnchanged", "PDST 2 1 1 šum morza\n", {"PDST2 šum morza 1{šum}"}, {}},
        {"OtherCategoryKeepsLowerCase", "DPOR 1 1 2 biały jak śnieg\n", {"DPOR1 biały jak śnieg 2{jak}"}, {}},
        {"DollarOverridesAreNotWords", "DPOW 4 2 1 3 Mądry Polak po szkodzie $Mądry $Polaka\n",
         {"DPOW4 Mądry Polak po szkodzie 1{mądry} 3{polaka}"}, {}},
        {"DollarNotLastIsAWord", "DPOW 1 1 1 $kot ma psa\n", {"DPOW1 $kot ma psa 1{$kot}"}, {}},
        {"TrailingMarksLeaveTheAnswer", "DPOR 2 1 1 Głodny, jak wilk\nDPOW 1 1 3 No to co?!.\n",
         {"DPOR2 Głodny, jak wilk 1{głodny}", "DPOW1 No to co?!. 3{co}"}, {}},
        {"ProverbHasOneAnswer", "DPRZ 3 2 1 2 Kto rano wstaje, temu Pan Bóg daje.\n",
         {"DPRZ3 Kto rano wstaje, temu Pan Bóg daje. 1{kto_rano_wstaje,_temu_pan_bóg_daje} 2{}"}, {}},
        {"ProverbOverride", "DPRZ 1 2 1 2 Kto pyta nie błądzi $Kto_pyta\n",
         {"DPRZ1 Kto pyta nie błądzi 1{kto_pyta} 2{}"}, {}},
        {"ZeroCountIsABadLine", "DPOR 1 0 a b c\n", {}, {"DPOR 1 0 a b c"}},
        {"NegativeCountSkipped", "DPOR 1 -1 a b c\n", {}, {}},
        {"CountAboveFieldsOneMessage", "DPOR 1 5 1 2 3\n", {}, {"DPOR 1 5 1 2 3"}},
        // The long line before must lend no fields to the short one.
        {"CountAboveFieldsAfterLongerLine", "DPOR 1 1 1 a b c d e f g h i j k l\nDPOR 2 6 1 2 3\n",
         {"DPOR1 a b c d e f g h i j k l 1{a}"}, {"DPOR 2 6 1 2 3"}},
        {"CountEqualToFieldsLeavesNoPhrase", "DPOR 1 3 1 2 3\n", {},
         {"DPOR 1 3 1 2 3", "DPOR 1 3 1 2 3", "DPOR 1 3 1 2 3"}},
        {"IndexAtEndOfPhrase", "DPOR 1 1 3 a b c\nDPOR 1 1 4 a b c\n", {"DPOR1 a b c 3{c}"}, {"DPOR 1 1 4 a b c"}},
        {"ZeroNegativeAndTextIndex", "DPOR 1 1 0 a b c\nDPOR 1 1 -1 a b c\nDPOR 1 1 x a b c\n", {},
         {"DPOR 1 1 0 a b c", "DPOR 1 1 -1 a b c", "DPOR 1 1 x a b c"}},
        {"OneMessagePerBadNumberAndRecordDropped", "DPOR 1 2 0 9 a b c\nDPOR 1 2 1 9 a b c\n", {},
         {"DPOR 1 2 0 9 a b c", "DPOR 1 2 0 9 a b c", "DPOR 1 2 1 9 a b c"}},
        {"UnknownTagSkippedSilently", "XXXX 1 1 1 a b\nDpor 1 1 1 a b c\nXXXX 1 1 9 a b c\n", {}, {}},
        {"CrLfEndings", "DPOR 1 1 3 biały jak śnieg\r\nDPOR 1 1 7 zły jak osa\r\n",
         {"DPOR1 biały jak śnieg 3{śnieg}"}, {"DPOR 1 1 7 zły jak osa\r"}},
        {"NoFinalLineFeed", "DPOR 1 1 1 a b c\nDPOR 1 1 2 d e f", {"DPOR1 a b c 1{a}", "DPOR1 d e f 2{e}"}, {}},
        {"PolishLettersLowerCased", "DPOW 3 1 2 Nosić ŻÓŁWIA na plecach\n",
         {"DPOW3 Nosić ŻÓŁWIA na plecach 2{żółwia}"}, {}},
        {"CategoriesInOrder", "DPRZ 1 1 1 a b c\nDPOW 1 1 1 d e f\nDPOR 1 1 1 g h i\nPDST 1 1 1 J k l\n",
         {"PDST1 J k l 1{j}", "DPOR1 g h i 1{g}", "DPOW1 d e f 1{d}", "DPRZ1 a b c 1{a_b_c}"}, {}},
        {"LongestLineLoads", LongLine(998) + "\n", {LongLineDescribe()}, {}},
        {"TooLongLineSkippedAndReadingGoesOn", LongLine(999) + "\nDPOR 2 1 1 kot pies\n", {"DPOR2 kot pies 1{kot}"}, {}},
        {"LongestFieldLoads", "DPOR 1 1 2 " + b99 + " c d\n", {"DPOR1 " + b99 + " c d 2{c}"}, {}},
        {"TooLongFieldSkipsLine", "DPOR 1 1 1 " + b100 + " c d\nDPOR 1 1 1 " + b100 + "0 c d\n", {}, {}},
    };
}

// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public MaterialTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, RecordsAndMessages) {
    const LineCase& c = GetParam();
    // The package holds nothing but the phrase list, so these records load although none of their
    // sounds or pictures exist.
    const Loaded l = LoadLines(c.text);
    // Skipped and reported lines do not make the load fail; the result is 0 even when no record
    // comes out of it.
    EXPECT_EQ(l.result, 0);
    // The fixture gathers the records by category, so they can stand in another order than their
    // lines. The CategoriesInOrder case feeds the four sets backwards to show this.
    EXPECT_EQ(l.describes, c.describes);
    EXPECT_EQ(l.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(Material, LineTest, ::testing::ValuesIn(LineCases()),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// ---- phrases no patient can do -------------------------------------------------

struct PhraseCase {
    std::string name;
    // Given without its line feed, because the reported text is compared with it as it stands; the
    // test adds the line feed when loading.
    std::string line;         // one line, UTF-8
    PhraseFault fault;        // None: the line gives a record
    // Such characters do not spoil the phrase: it still loads, and the check merely names them.
    std::string untypeable;   // of a record: what no on-screen key types, UTF-8
};

// Words(3) gives "a b c". The letters run on from 'a', so the count must not go above 26.
std::string Words(int count) {
    std::string words;
    for (int i = 0; i < count; ++i) words += std::string(i == 0 ? "" : " ") + static_cast<char>('a' + i);
    return words;
}

// Most limits are tried from both sides: level 16 of the basic set passes and 17 fails, twelve
// words pass and thirteen fail, three missing words pass and four fail. The fault tells apart
// lines that the messages alone would show alike.
std::vector<PhraseCase> PhraseCases() {
    using F = PhraseFault;
    // Thirty cells are the most that the missing words may take together. With "b." the sum is 30
    // + 1 = 31, as the closing stop is not counted, and the line fails; thirty letters followed by
    // "!" still make 30 and pass.
    const std::string letters30(30, 'a');
    // In "Vanessa jak taxi" the words 1 and 3 are missing and "Vx" is expected: the capital V is
    // listed as it stands in the phrase. In "uwaga: biało-czerwona" the colon counts as part of
    // the missing word, because it is not among the closing marks that are taken off.
    return {
        {"NoMissingWord", "PDST 1 0 Ala ma kota.", F::NoMissingWord, ""},
        {"MissingWordOfMarksOnly", "DPOR 1 1 3 biały jak ,", F::NothingToWrite, ""},
        {"MissingDash", "DPOW 1 1 2 raz – dwa", F::NothingToWrite, ""},
        {"MissingNumber", "DPOW 1 1 2 mam 3 koty", F::NothingToWrite, ""},
        {"MissingWordNamedTwice", "PDST 1 2 3 3 Ala ma kota.", F::MissingWordTwice, ""},
        {"MissingWordsOutOfOrder", "PDST 1 2 3 1 Ala ma kota.", F::MissingWordsOutOfOrder, ""},
        {"LevelZero", "DPOR 0 1 1 zły jak osa", F::LevelOutsideRange, ""},
        {"LevelAboveItsSet", "DPOR 7 1 1 zły jak osa", F::LevelOutsideRange, ""},
        {"ProverbLevelAboveItsSet", "DPRZ 4 1 1 Kto pyta nie błądzi.", F::LevelOutsideRange, ""},
        {"BasicLevelAboveItsSet", "PDST 17 1 1 Kot śpi.", F::LevelOutsideRange, ""},
        {"HighestLevelOfEachSet", "PDST 16 1 1 Kot śpi.", F::None, ""},
        {"ThirteenWords", "DPOR 1 1 1 " + Words(13), F::TooManyWords, ""},
        {"TwelveWords", "DPOR 1 1 1 " + Words(12), F::None, ""},
        {"FourMissingWords", "DPOR 1 4 1 2 3 4 a b c d", F::TooManyMissingWords, ""},
        {"ThreeMissingWords", "DPOR 1 3 1 2 3 a b c d", F::None, ""},
        {"ThirtyOneCells", "DPOR 1 2 1 2 " + letters30 + " b.", F::TooManyCells, ""},
        {"ThirtyCellsAndAMark", "DPOR 1 1 1 " + letters30 + "! b", F::None, ""},
        {"LettersNoOnScreenKeyTypes", "DPOR 1 2 1 3 Vanessa jak taxi", F::None, "Vx"},
        {"MarksInsideAMissingWord", "DPOW 1 2 1 2 uwaga: biało-czerwona", F::None, ":-"},
        {"PolishLettersAllTyped", "DPOR 1 1 1 źdźbło żółte", F::None, ""},
    };
}

void PrintTo(const PhraseCase& c, std::ostream* os) { *os << c.name; }

class PhraseTest : public MaterialTest, public ::testing::WithParamInterface<PhraseCase> {};

// The loader keeps a record exactly when the check passes it, and reports
// every other line once, with what is wrong.
TEST_P(PhraseTest, LoaderKeepsWhatTheCheckPassesAndReportsTheRest) {
    const PhraseCase& c = GetParam();
    const Loaded l = LoadLines(c.line + "\n");
    // A refused line must leave nothing behind: no record, and no sound or picture name that the
    // resource report would then look for.
    if (c.fault != PhraseFault::None) {
        EXPECT_THAT(l.describes, IsEmpty());
        EXPECT_THAT(l.messages, ElementsAre(c.line));
        EXPECT_THAT(l.faults, ElementsAre(c.fault));
        EXPECT_THAT(l.sounds, IsEmpty());
        EXPECT_THAT(l.pictures, IsEmpty());
        return;
    }
    EXPECT_THAT(l.messages, IsEmpty());
    ASSERT_EQ(l.describes.size(), 1u);
    // There is one record, and walking all the topics finds it without working out its category
    // from the line.
    for (const QuestTopic& topic : l.material)
        for (const SngQuest& phrase : topic) {
            // The check runs again on the finished record, so it must agree with what the loader
            // decided while reading the line.
            const PhraseCheck check = CheckPhrase(phrase);
            EXPECT_TRUE(check.Usable());
            EXPECT_EQ(check.untypeable.ToUtf8(), c.untypeable);
        }
}

INSTANTIATE_TEST_SUITE_P(Material, PhraseTest, ::testing::ValuesIn(PhraseCases()),
                         [](const ::testing::TestParamInfo<PhraseCase>& info) { return info.param.name; });

// ---- record fields ------------------------------------------------------------

TEST_F(MaterialTest, RecordFieldsOfOneLine) {
    // The numbers 1 and 3 of the line become the indices 0 and 2 in Missing.
    const Loaded l = LoadLines("DPOW 7 2 1 3 Wyjść, na prostą.\n");
    // The outer index is the category, and 2 stands for the tag DPOW.
    ASSERT_EQ(l.material[2].size(), 1u);
    const SngQuest& q = l.material[2][0];
    // Words keep their marks for showing the phrase. The answers lose them and their capitals, and
    // the picture names are built from the answers, not from the words.
    EXPECT_THAT(Utf8(q.Words), ElementsAre("Wyjść,", "na", "prostą."));
    EXPECT_THAT(q.Missing, ElementsAre(0, 2));
    EXPECT_THAT(Utf8(q.Answers), ElementsAre("wyjść", "prostą"));
    EXPECT_THAT(Utf8(q.PictureNames), ElementsAre("pic\\wyjść.jpg", "pic\\prostą.jpg"));
    EXPECT_EQ(q.Level, 7);
    EXPECT_EQ(q.Category, 2);
    EXPECT_FALSE(q.NoPictures);
}

TEST_F(MaterialTest, BadNumberMessageIsAnOkBoxWithExclamationCaption) {
    // The echo and the list of recorded boxes are shared by the whole test program. The list is
    // cleared so that boxes of earlier tests are not counted, and the echo is switched back on at
    // the end.
    winapi::SetMessageBoxEcho(false);
    winapi::ClearRecordedMessageBoxes();
    const Loaded l = LoadLines("DPOR 1 1 9 a b c\nDPOR 1 5 1 2 3\n");
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty()) << "loading shows nothing itself";
    // The lines that the loader handed to its sink are shown here by hand, one box for each, in
    // the order they were reported.
    for (const std::string& line : l.messages) ShowBadLine(AnsiString::FromUtf8(line));
    const auto& boxes = winapi::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "DPOR 1 1 9 a b c");
    EXPECT_EQ(boxes[0].caption, "!");
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(boxes[1].text, "DPOR 1 5 1 2 3");
    winapi::SetMessageBoxEcho(true);
}

// Basic set above level 14 shows no pictures; the names stay in the record.
TEST_F(MaterialTest, PictureListLeavesOutBasicSetAboveLevel14) {
    // The basic set is tried on both sides of the limit, 15 and 14. The other two lines use levels
    // that their own sets allow, where pictures stay on.
    const Loaded l = LoadLines(
        "PDST 15 1 1 Kot śpi.\n"
        "PDST 14 1 1 Pies śpi.\n"
        "DPOR 6 1 1 Lis śpi\n"
        "DPRZ 3 1 1 Sowa nie śpi.\n");
    ASSERT_EQ(l.material[0].size(), 2u);
    EXPECT_TRUE(l.material[0][0].NoPictures);
    EXPECT_FALSE(l.material[0][1].NoPictures);
    EXPECT_FALSE(l.material[1][0].NoPictures);
    // The record with NoPictures set still names its picture; the name is missing from the
    // collected list alone.
    EXPECT_THAT(Utf8(l.material[0][0].PictureNames), ElementsAre("pic\\kot.jpg"));
    // A proverb has one picture for the whole phrase, named after its joined words, whereas the
    // other sets have one for each missing word.
    EXPECT_THAT(Utf8(l.pictures), ElementsAre("pic\\pies.jpg", "pic\\lis.jpg", "pic\\sowa_nie_śpi.jpg"));
}

// ---- phrase sounds ----------------------------------------------------------

struct SoundCase {
    std::string name;
    std::string line;
    // Names are given in UTF-8. An entry ending in .wav is stored as an empty wave, which is
    // enough for the loader to find it.
    std::vector<std::string> entries;  // sound entries the package holds
    // The first pair belongs to the sound of the phrase as it is put to the patient, the second to
    // the sound of the whole phrase. A key is the file name without folder and extension.
    std::string soundKey, soundName, fullSoundKey, fullSoundName;
    // Two names for each record, even when both are the same.
    std::vector<std::string> listed;  // the sound list after loading
};

// The key is the phrase joined with underscores. When the last word is the one missing, the phrase
// sound is looked for in kweln, first under the full key and then without the last word:
// "biały_jak_śnieg", then "biały_jak". In the other cases it comes from kwelp, like the
// whole-phrase sound. When neither is found the record's four fields are emptied, but the list
// keeps the full names, so that the report can name what is missing.
std::vector<SoundCase> SoundCases() {
    // In the last case "Ach!!," loses just its comma and keeps "!!", while "tak," and "to." lose
    // their single mark, which gives "Ach!!_tak_to". The answers go another way and lose all their
    // closing marks.
    return {
        {"LastWordOnlyUsesKwelnFolder", "DPOR 1 1 3 biały jak śnieg", {"wav\\kweln\\biały_jak_śnieg.wav"},
         "biały_jak_śnieg", "wav\\kweln\\biały_jak_śnieg.wav", "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav",
         {"wav\\kweln\\biały_jak_śnieg.wav", "wav\\kwelp\\biały_jak_śnieg.wav"}},
        {"OtherWordUsesKwelpFolder", "DPOR 1 1 1 biały jak śnieg", {"wav\\kwelp\\biały_jak_śnieg.wav"},
         "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav", "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav",
         {"wav\\kwelp\\biały_jak_śnieg.wav", "wav\\kwelp\\biały_jak_śnieg.wav"}},
        {"TwoMissingWordsUseKwelpFolder", "DPOR 1 2 1 3 biały jak śnieg", {"wav\\kwelp\\biały_jak_śnieg.wav"},
         "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav", "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav",
         {"wav\\kwelp\\biały_jak_śnieg.wav", "wav\\kwelp\\biały_jak_śnieg.wav"}},
        {"FallsBackToPhraseWithoutLastWord", "DPOR 1 1 3 biały jak śnieg", {"wav\\kweln\\biały_jak.wav"},
         "biały_jak", "wav\\kweln\\biały_jak.wav", "biały_jak_śnieg", "wav\\kwelp\\biały_jak_śnieg.wav",
         {"wav\\kweln\\biały_jak.wav", "wav\\kwelp\\biały_jak_śnieg.wav"}},
        {"NeitherFoundEmptiesAllButListsFullNames", "DPOR 1 1 3 biały jak śnieg", {}, "", "", "", "",
         {"wav\\kweln\\biały_jak_śnieg.wav", "wav\\kwelp\\biały_jak_śnieg.wav"}},
        // Each word loses at most one trailing mark; sounds are found in any letter case.
        {"JoinDropsOneMarkPerWord", "DPRZ 1 1 1 Ach!!, tak, to.", {"WAV\\KWELP\\ACH!!_TAK_TO.WAV"},
         "Ach!!_tak_to", "wav\\kwelp\\Ach!!_tak_to.wav", "Ach!!_tak_to", "wav\\kwelp\\Ach!!_tak_to.wav",
         {"wav\\kwelp\\Ach!!_tak_to.wav", "wav\\kwelp\\Ach!!_tak_to.wav"}},
    };
}

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundTest : public MaterialTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, NamesAndList) {
    const SoundCase& c = GetParam();
    // The phrase list and the sounds go into one package, since the loader looks for the sounds
    // while it reads the lines.
    std::vector<PackageItem> items{PhraseList(c.line + "\n")};
    for (const auto& e : c.entries) items.push_back(Entry(e));
    const Loaded l = Load(items);
    ASSERT_EQ(l.describes.size(), 1u);
    // The tag is the first four characters of the line, and its category is the index of the topic
    // that holds the record. Each line in the table starts with a known tag, so the index is not
    // -1.
    const int category = CategoryOfTag(AnsiString(c.line.substr(0, 4)));
    const SngQuest& q = l.material[category][0];
    EXPECT_EQ(q.SoundKey.ToUtf8(), c.soundKey);
    EXPECT_EQ(q.SoundName.ToUtf8(), c.soundName);
    EXPECT_EQ(q.FullSoundKey.ToUtf8(), c.fullSoundKey);
    EXPECT_EQ(q.FullSoundName.ToUtf8(), c.fullSoundName);
    // The list is compared in order: phrase sound first, then whole-phrase sound. Here a fallback
    // name replaces the full one when the shorter file was found.
    EXPECT_EQ(Utf8(l.sounds), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Material, SoundTest, ::testing::ValuesIn(SoundCases()),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

// ---- the answer check ---------------------------------------------------------

TEST(SngQuestTest, IsCorrectIgnoresLetterCaseOnly) {
    struct Case {
        const char* expected;
        const char* given;
        bool correct;
    };
    // Letter case is ignored for Polish letters too, but a letter without its mark is a different
    // letter, so "żółw" does not answer "zolw". Blanks count wherever they stand, and an empty
    // answer is correct when nothing was expected.
    const Case cases[] = {
        {"kot", "kot", true},     {"kot", "KOT", true},     {"żółw", "ŻÓŁW", true}, {"ŁĄKA", "łąka", true},
        {"kot", "kot ", false},   {"kot", " kot", false},   {"ab", "a b", false},   {"kot", "kod", false},
        {"zolw", "żółw", false},  {"", "", true},           {"kot", "", false},
    };
    for (const auto& c : cases) {
        SngQuest q;
        // IsCorrect compares these two fields of the record, so the case needs no words and no
        // missing numbers.
        q.Expected = AnsiString::FromUtf8(c.expected);
        q.Given = AnsiString::FromUtf8(c.given);
        EXPECT_EQ(q.IsCorrect(), c.correct) << c.expected << " / " << c.given;
    }
}

TEST(SngQuestTest, DescribeOfDefaultAndProverbRecords) {
    SngQuest q;
    // A fresh record is category 0 and level 0 with no words, hence the bare tag and number.
    EXPECT_EQ(q.Describe(), "PDST0");
    q.Category = 3;
    q.Level = 12;
    q.Words = {"a", "b"};
    // Three missing words but one answer, as a proverb has. Describe keeps the stored order and
    // adds one to each index, giving 2, 1, 2, and writes empty braces where no answer is left.
    q.Missing = {1, 0, 1};
    q.Answers = {"a_b"};
    EXPECT_EQ(q.Describe(), "DPRZ12 a b 2{a_b} 1{} 2{}");
}

TEST(SngQuestTest, StripTrailingMarks) {
    EXPECT_EQ(StripTrailingMarks("kot.,!?"), "kot");
    // Stripping works from the end and stops at the first other character, so marks inside the
    // word stay. A semicolon is not one of the marks and stops it at once.
    EXPECT_EQ(StripTrailingMarks("k.o,t"), "k.o,t");
    EXPECT_EQ(StripTrailingMarks("?!"), "");
    EXPECT_EQ(StripTrailingMarks("kot;"), "kot;");
}

TEST(SngQuestTest, CategoryTags) {
    EXPECT_EQ(CategoryOfTag("PDST"), 0);
    EXPECT_EQ(CategoryOfTag("DPOR"), 1);
    EXPECT_EQ(CategoryOfTag("DPOW"), 2);
    EXPECT_EQ(CategoryOfTag("DPRZ"), 3);
    // Tags must match exactly, in capitals and without a blank after them.
    EXPECT_EQ(CategoryOfTag("dprz"), -1);
    EXPECT_EQ(CategoryOfTag("DPRZ "), -1);
    // A category outside 0 to 3 gives an empty string and not a null pointer, so the result can be
    // used as text.
    EXPECT_STREQ(CategoryTag(4), "");
    EXPECT_STREQ(CategoryTag(-1), "");
}

// ---- loading: result and log --------------------------------------------------

// Positions of the log's texts in order; npos for one that is missing.
std::vector<std::size_t> Positions(const AnsiString& log, const std::vector<AnsiString>& texts) {
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const auto& t : texts) {
        const std::size_t hit = log.find(t, from);
        at.push_back(hit);
        // The next search starts behind this hit, so a text that occurs only before it counts as
        // missing. After a miss the start stays where it was, and the remaining texts are still
        // looked for.
        if (hit != AnsiString::npos) from = hit + t.size();
    }
    return at;
}

TEST_F(MaterialTest, SuccessLogsStartAndEnd) {
    const Loaded l = LoadLines("DPOR 1 1 1 a b c\n");
    EXPECT_EQ(l.result, 0);
    const AnsiString log = LogText();
    for (auto at : Positions(log, {"Rozpoczęcie ładowania zasobów."_a, "Ładowanie zasobów zakończone pomyślnie."_a}))
        EXPECT_NE(at, AnsiString::npos) << log.ToUtf8();
    EXPECT_EQ(log.find("Wystąpił błąd"_a), AnsiString::npos);
}

// The package opens, but the phrase list entry is not in it. The loader finds this out before it
// logs the start, so the error line stands without a start line.
TEST_F(MaterialTest, MissingEntryFailsWithErrorLineOnly) {
    const Loaded l = Load({Entry("Inny.txt")});
    EXPECT_EQ(l.result, 1);
    EXPECT_THAT(l.describes, IsEmpty());
    EXPECT_THAT(l.sounds, IsEmpty());
    const AnsiString log = LogText();
    EXPECT_NE(log.find("Wystąpił błąd przy ładowaniu zasobów."_a), AnsiString::npos) << log.ToUtf8();
    EXPECT_EQ(log.find("Rozpoczęcie"_a), AnsiString::npos);
}

TEST_F(MaterialTest, UnopenedPackageFails) {
    // No file was written under this name, so the package cannot be opened. The result and the log
    // line are the same as for a missing entry.
    RESDATFILE package((Dir() / "brak.dat").string());
    QuestSet material;
    NameList sounds, pictures;
    EXPECT_EQ(LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures, {}), 1);
    EXPECT_NE(LogText().find("Wystąpił błąd przy ładowaniu zasobów."_a), AnsiString::npos);
}

// An error raised while reading ends the loading; what was read stays.
TEST_F(MaterialTest, ErrorWhileReadingFailsAndKeepsEarlierRecords) {
    // The second line is bad and its report throws, so the third line is never reached and "d e f"
    // is absent below. The loader catches the exception and turns it into the result 1, with the
    // first record kept.
    const Loaded l = LoadLines("DPOR 1 1 1 a b c\nDPOR 1 1 9 a b c\nDPOR 1 1 1 d e f\n",
                               [](const BadLine&) { throw Exception("przerwane"); });
    EXPECT_EQ(l.result, 1);
    EXPECT_THAT(l.describes, ElementsAre("DPOR1 a b c 1{a}"));
    const AnsiString log = LogText();
    for (auto at : Positions(log, {"Rozpoczęcie ładowania zasobów."_a, "Wystąpił błąd przy ładowaniu zasobów."_a}))
        EXPECT_NE(at, AnsiString::npos) << log.ToUtf8();
    // The start line was logged before the error, so the absence of the closing line is what tells
    // a broken load from a finished one.
    EXPECT_EQ(log.find("pomyślnie"_a), AnsiString::npos);
}

// ---- the missing-resource report ------------------------------------------------

TEST_F(MaterialTest, ReportNumbersMissingNamesByListPosition) {
    // The first line lists its sounds in kweln and kwelp, the second lists the same kwelp name
    // twice, and all of them are present. Of the two pictures the second, for "zły", is left out.
    const std::vector<PackageItem> items{
        PhraseList("DPOR 1 1 3 biały jak śnieg\nDPOR 1 1 1 zły jak osa\n"),
        Entry("wav\\kweln\\biały_jak_śnieg.wav"),
        Entry("wav\\kwelp\\biały_jak_śnieg.wav"),
        Entry("wav\\kwelp\\zły_jak_osa.wav"),
        Entry("pic\\śnieg.jpg"),
    };
    const Loaded l = Load(items);
    // The package that Load opened was closed when Load returned, so the report opens the same
    // file again.
    RESDATFILE package(PackagePath());
    // sounds: kweln biały, kwelp biały, kwelp zły, kwelp zły; pictures: śnieg, zły
    EXPECT_EQ(MissingResourceReport(package, l.sounds, l.pictures).ToUtf8(),
              "Lista brakujących zasobów:\nNr: 2:\tpic\\zły.jpg");

    LogMissingResources(package, l.sounds, l.pictures);
    // In the log file the report's line feeds become carriage return and line feed, and another
    // pair closes the last line.
    EXPECT_NE(LogText().find("Lista brakujących zasobów:\r\nNr: 2:\tpic\\zły.jpg\r\n"_a), AnsiString::npos);
}

TEST_F(MaterialTest, ReportListsSoundsThenPicturesEachFromOne) {
    // The second sound and the second picture are present, so numbers 1 and 3 are left for the
    // sounds and 1 again for the pictures, where counting starts anew.
    RESDATFILE package(Write({Entry("wav\\b.wav"), Entry("pic\\y.jpg")}));
    const AnsiString report =
        MissingResourceReport(package, {"wav\\a.wav", "wav\\b.wav", "wav\\c.wav"}, {"pic\\x.jpg", "pic\\y.jpg"});
    EXPECT_EQ(report, "Lista brakujących zasobów:"_a + "\nNr: 1:\twav\\a.wav\nNr: 3:\twav\\c.wav\nNr: 1:\tpic\\x.jpg");
}

TEST_F(MaterialTest, CompletePackageReportsNothingButTheHeading) {
    RESDATFILE package(Write({Entry("wav\\a.wav"), Entry("pic\\x.jpg")}));
    // Entries are found in any letter case, so "WAV\A.wav" matches the stored "wav\a.wav" and is
    // not reported.
    EXPECT_EQ(MissingResourceReport(package, {"WAV\\A.wav"}, {"pic\\x.jpg"}), "Lista brakujących zasobów:"_a);
    // With nothing to look for, the heading still comes out, without a line feed after it.
    EXPECT_EQ(MissingResourceReport(package, {}, {}), "Lista brakujących zasobów:"_a);
}

}  // namespace
