#include <gtest/gtest.h>

#include "exercise/Syll.h"
#include "win/WinApi.h"

namespace {

class Syll : public ::testing::Test {
protected:
    void SetUp() override {
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
    }
    void TearDown() override { winapi::SetMessageBoxEcho(true); }
};

struct SyllableCase {
    const char* word;
    const char* sounds;  // the split, sounds separated by blanks
    const char* syllable;
};

AnsiString Joined(const SoundSplit& split) {
    const std::vector<SoundEntry>& sounds = split.sounds;
    AnsiString out;
    for (const SoundEntry& s : sounds) {
        if (!out.empty()) out += ' ';
        out += s.text;
    }
    return out;
}

TEST_F(Syll, SplitsWordsAndFindsTheirFirstSyllable) {
    const SyllableCase cases[] = {
        {"kartka", "K A R T K A", "KAR"},          // two consonants between the vowels: one goes along
        {"szkoła", "SZ K O Ł A", "SZKO"},          // one consonant between: ends with the vowel
        {"piasek", "P IA S E K", "PIA"},
        {"mama", "M A M A", "MA"},
        {"kot", "K O T", "KOT"},                   // one vowel: the whole word
        {"dzień", "DZ IE Ń", "DZIEŃ"},
        {"w", "W", "W"},                           // no vowel at all
        {"Wiosna", "W IO S N A", "WIOS"},          // three consonants between, mixed case in
        {"ogórek", "O G Ó R E K", "O"},            // leading vowel
        {"auto", "AU T O", "AU"},
        {"dziadek", "DZ IA D E K", "DZIA"},
        {"chrząszcz", "CH RZ Ą SZ CZ", "CHRZĄSZCZ"},
        {"dżem", "DŻ E M", "DŻEM"},
        {"ŹDŹBŁO", "Ź DŹ B Ł O", "ŹDŹBŁO"},
        {"drzwi", "D RZ W I", "DRZWI"},
    };
    for (const auto& c : cases) {
        const AnsiString word = AnsiString::FromUtf8(c.word);
        EXPECT_EQ(Joined(SplitSounds(word)).ToUtf8(), c.sounds) << c.word;
        const AnsiString syllable = FirstSyllable(word);
        EXPECT_EQ(syllable.ToUtf8(), c.syllable) << c.word;
        EXPECT_EQ(syllable, word.UpperCase().substr(0, syllable.size())) << c.word;  // one character per letter
    }
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());
}

TEST_F(Syll, TrailingMarksAreDroppedBeforeSplitting) {
    struct Case {
        const char* word;
        const char* syllable;
    };
    const Case cases[] = {{"kot?!", "KOT"}, {"mama,", "MA"}, {"tak...", "TAK"}, {"?!", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(FirstSyllable(AnsiString::FromUtf8(c.word)).ToUtf8(), c.syllable) << c.word;
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());
}

TEST_F(Syll, AHyphenOrAnotherMarkEndsThePartTheSyllableIsFoundIn) {
    struct Case {
        const char* word;
        const char* syllable;
    };
    const Case cases[] = {
        {"ping-pong", "PING"},        // across the hyphen "PIN" would be cut from one syllable
        {"po-polsku", "PO"},          // not "PO-": the hyphen is no consonant
        {"biało-czerwony", "BIA"},
        {"Bielsko-Biała", "BIEL"},
        {"Uwaga:", "U"},
        {"3-latek", "3-LA"},          // marks before the first letter lead the syllable
        {"„kot”", "„KOT"},
        {"-", "-"},
    };
    for (const auto& c : cases) {
        const AnsiString word = AnsiString::FromUtf8(c.word);
        const FirstSyllableResult result = FindFirstSyllable(word);
        EXPECT_EQ(result.syllable.ToUtf8(), c.syllable) << c.word;
        EXPECT_TRUE(result.unknownRests.empty()) << c.word << ": a mark is no unknown sound";
    }
}

TEST_F(Syll, UnknownLetterIsReportedWithTheRestOfTheWordAndTakenAsAConsonant) {
    const FirstSyllableResult video = FindFirstSyllable("video"_a);
    EXPECT_EQ(video.syllable, "VI"_a);
    EXPECT_EQ(video.unknownRests, std::vector<AnsiString>{"video"_a});
    const FirstSyllableResult quiz = FindFirstSyllable("quiz"_a);
    EXPECT_EQ(quiz.syllable, "QU"_a);  // Q counts as a consonant and stays in the hint
    EXPECT_EQ(quiz.unknownRests, std::vector<AnsiString>{"quiz"_a});
    // Finding shows nothing; the syllable alone shows nothing either.
    EXPECT_EQ(FirstSyllable("quiz"_a), "QU"_a);
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());

    // The caller shows them: one box per rest, in order.
    ShowUnknownSounds(video.unknownRests);
    ShowUnknownSounds(quiz.unknownRests);
    const auto& boxes = winapi::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "video"_a);
    EXPECT_EQ(boxes[0].caption, "nieznana głoska..."_a);
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(boxes[1].text, "quiz"_a);
}

TEST_F(Syll, EveryUnknownLetterOfAWordGetsItsOwnMessage) {
    const SoundSplit split = SplitSounds("x-men?"_a);
    EXPECT_EQ(Joined(split), "X - M E N ?"_a);
    EXPECT_EQ(split.sounds[0].kind, SoundKind::Consonant);
    EXPECT_EQ(split.unknownRests, (std::vector<AnsiString>{"x-men?"_a, "-men?"_a, "?"_a}));
    // The syllable is looked for before the hyphen, without the trailing
    // mark; each message still shows the rest of the whole word.
    EXPECT_EQ(FindFirstSyllable("x-men?"_a).unknownRests, std::vector<AnsiString>{"x-men"_a});
    EXPECT_EQ(FindFirstSyllable("vox-populi?"_a).unknownRests,
              (std::vector<AnsiString>{"vox-populi"_a, "x-populi"_a}));
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());
}

TEST_F(Syll, IsVowelGoesByTheTableInUpperCase) {
    struct Case {
        const char* letter;
        bool vowel;
    };
    const Case cases[] = {{"ó", true}, {"y", true}, {"ą", true}, {"E", true}, {"ł", false},
                          {"q", false}, {"b", false}, {"1", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsVowel(AnsiString::FromUtf8(c.letter)), c.vowel) << c.letter;
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());
}

TEST_F(Syll, TableHoldsSingleLettersThenDigraphs) {
    const auto& table = SoundTable();
    int vowels = 0;
    for (const SoundEntry& e : table) vowels += e.kind == SoundKind::Vowel;
    EXPECT_EQ(vowels, 17);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(table[k].text.size(), 1u) << k;
    for (int k = 32; k < kSoundCount; ++k) EXPECT_EQ(table[k].text.size(), 2u) << k;
    EXPECT_EQ(table[12].text, "Ł"_a);
    EXPECT_EQ(table[34].text, "DŻ"_a);
    EXPECT_EQ(table[46].text, "AU"_a);
}

}  // namespace
