// The attempt record made from the window's facts: every field where the
// host reads it, and texts longer than their fields cut, never overrun.

#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "data/AnswerRecord.h"
#include "data/Material.h"
#include "data/Settings.h"

namespace {

// Builds a record as the loader would leave it, but without Answers, so whatever WordsOfPhrase
// expects of a word must come from Words. The numbers in `missing` count from zero, unlike the
// word numbers in the phrase list. The level is fixed at 7, which the record test expects back.
SngQuest Task(std::vector<std::string> words, std::vector<std::int32_t> missing, int category = kCategoryBasic) {
    SngQuest task;
    for (const std::string& word : words) task.Words.push_back(AnsiString::FromUtf8(word));
    task.Missing = std::move(missing);
    task.Category = category;
    task.Level = 7;
    return task;
}

// Here `number` counts from one, so the word at index 1 of a phrase is number 2. `given` holds one
// flag for each letter of the expected word.
AttemptWord Word(int number, const std::string& expected, const std::string& typed, std::vector<bool> given) {
    return {number, AnsiString::FromUtf8(expected), AnsiString::FromUtf8(typed), std::move(given)};
}

// The record keeps its texts as Windows-1250 character arrays. Converting them first lets the
// tests compare with UTF-8 literals.
std::string Utf8(const char* cp1250) { return AnsiString(cp1250).ToUtf8(); }

}  // namespace

TEST(AnswerRecord, CarriesTheAttemptTheWordsAndTheHints) {
    const SngQuest task = Task({"Ta", "rzeka", "płynie."}, {1}, kCategoryComparisons);
    AttemptFacts facts;
    facts.task = 4;
    facts.attempt = 2;
    facts.correctionsLeft = 0;
    facts.outcome = aoWrong;
    facts.last = true;
    facts.sessionMs = 123456;
    facts.answerMs = 2300;
    facts.replays = 1;
    // The typed text ends in a blank that must survive into the record: five cells, the last one
    // empty.
    facts.words.push_back(Word(2, "rzeka", "żeka ", {true, false, false, false, false}));
    KwelmorSettings settings;
    settings.PierwszaSyl = 1;
    settings.BrakujLitery = 1;
    settings.LBrakLiter = 70;
    settings.Litery = 1;

    const TRN_ANSWER r = MakeAnswerRecord(task, facts, settings);
    EXPECT_EQ(r.SessionMs, 123456);
    EXPECT_STREQ(r.Category, "DPOR");
    EXPECT_EQ(r.Level, 7);
    EXPECT_EQ(r.Task, 4);
    EXPECT_EQ(Utf8(r.Phrase), "Ta rzeka płynie.");
    ASSERT_EQ(r.WordCount, 1);
    EXPECT_EQ(r.Words[0].Number, 2);
    // Letters counts the characters of the expected word, five for "rzeka".
    EXPECT_EQ(r.Words[0].Letters, 5);
    EXPECT_EQ(Utf8(r.Words[0].Expected), "rzeka");
    EXPECT_EQ(Utf8(r.Words[0].Typed), "żeka ");
    EXPECT_EQ(r.Words[0].Given[0], 1);
    EXPECT_EQ(r.Words[0].Given[1], 0);
    EXPECT_EQ(r.Attempt, 2);
    EXPECT_EQ(r.CorrectionsLeft, 0);
    EXPECT_EQ(r.Outcome, aoWrong);
    EXPECT_EQ(r.LastAttempt, 1);
    EXPECT_EQ(r.AnswerMs, 2300);
    EXPECT_EQ(r.Replays, 1);
    // Hints left unset in the settings come out as 0, those set above as 1, so a field copied from
    // the wrong hint shows up.
    EXPECT_EQ(r.FirstLetter, 0);
    EXPECT_EQ(r.FirstSyllable, 1);
    EXPECT_EQ(r.VowelsOnly, 0);
    EXPECT_EQ(r.LetterShare, 1);
    EXPECT_EQ(r.LetterSharePercent, 70);
    EXPECT_EQ(r.Scramble, 0);
    EXPECT_EQ(r.LettersOnScreen, 1);
}

TEST(AnswerRecord, CutsWhatDoesNotFitAndKeepsTheTerminators) {
    // Seventeen words of 99 letters and a fourth missing word: more than a
    // phrase list holds or a window shows.
    std::vector<std::string> words(17, std::string(99, 'a'));
    // Joined with blanks, the words make 17 * 99 + 16 = 1699 characters of phrase.
    const SngQuest task = Task(words, {0, 1, 2, 3});
    AttemptFacts facts;
    facts.outcome = aoPassedOver;
    facts.words = WordsOfPhrase(task);
    // All four missing words are still there before the record is made, so the cut checked below
    // happens in MakeAnswerRecord.
    ASSERT_EQ(facts.words.size(), 4u);
    const TRN_ANSWER r = MakeAnswerRecord(task, facts, KwelmorSettings{});

    EXPECT_EQ(std::strlen(r.Phrase), static_cast<std::size_t>(kAnswerPhraseChars));
    EXPECT_EQ(r.WordCount, kAnswerWords);
    for (const TRN_ANSWER_WORD& word : r.Words) {
        EXPECT_EQ(word.Letters, 99) << "the count tells the word was cut";
        EXPECT_EQ(std::strlen(word.Expected), static_cast<std::size_t>(kAnswerWordCells));
        // WordsOfPhrase leaves the typed text empty, which must arrive as a terminator in the
        // first cell.
        EXPECT_EQ(word.Typed[0], '\0');
    }
}

TEST(AnswerRecord, WordsOfAPhraseLoseTheirClosingMarks) {
    const SngQuest task = Task({"Kto", "pyta,", "nie", "błądzi?!"}, {1, 3});
    const std::vector<AttemptWord> words = WordsOfPhrase(task);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].number, 2);
    EXPECT_EQ(words[0].expected.ToUtf8(), "pyta");
    // Index 3 becomes number 4, and both closing marks of "błądzi?!" go, which leaves six letters
    // and so six flags below.
    EXPECT_EQ(words[1].number, 4);
    EXPECT_EQ(words[1].expected.ToUtf8(), "błądzi");
    EXPECT_EQ(words[1].given, std::vector<bool>(6, false));
    EXPECT_TRUE(words[1].typed.empty());
}
