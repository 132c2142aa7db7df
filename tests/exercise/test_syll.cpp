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

AnsiString Joined(const std::vector<SoundEntry>& sounds) {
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

TEST_F(Syll, UnknownLetterIsReportedWithTheRestOfTheWordAndTakenAsAConsonant) {
    EXPECT_EQ(FirstSyllable("biało-czerwony"_a), "BIA"_a);
    EXPECT_EQ(FirstSyllable("quiz"_a), "QU"_a);  // Q counts as a consonant and stays in the hint

    const auto& boxes = winapi::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "-czerwony"_a);
    EXPECT_EQ(boxes[0].caption, "nieznana głoska..."_a);
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(boxes[1].text, "quiz"_a);
}

TEST_F(Syll, EveryUnknownLetterOfAWordGetsItsOwnMessage) {
    const std::vector<SoundEntry> sounds = SplitSounds("x-men?"_a);
    EXPECT_EQ(Joined(sounds), "X - M E N ?"_a);
    EXPECT_EQ(sounds[0].kind, SoundKind::Consonant);
    const auto& boxes = winapi::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "x-men?"_a);
    EXPECT_EQ(boxes[1].text, "-men?"_a);
    EXPECT_EQ(boxes[2].text, "?"_a);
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
