#pragma once
// The exercise material: the phrase list read from the package's text entry
// into one record per phrase, grouped by category, and the names of the
// pictures and sounds those records need.

#include <array>
#include <cstdint>
#include <functional>
#include <streambuf>
#include <vector>

#include "data/PhraseCheck.h"
#include "text/AnsiString.h"

class RESDATFILE;
struct TrainingLevel;

// Material categories; the number is also the material set of the settings.
constexpr int kCategoryCount = 4;
constexpr int kCategoryBasic = 0;        // "PDST"
constexpr int kCategoryComparisons = 1;  // "DPOR"
constexpr int kCategorySayings = 2;      // "DPOW"
constexpr int kCategoryProverbs = 3;     // "DPRZ"

// The four-letter tag of a category, "" outside 0..3.
const char* CategoryTag(int category);
// The category of a tag (exact, case-sensitive), -1 for an unknown tag.
int CategoryOfTag(const AnsiString& tag);

// The limits of a phrase-list line.  The list was written for a 1,000-byte
// line buffer and 100-byte field buffers: a line or a field that would not
// have fitted is skipped as a whole rather than cut (a cut line would give a
// record with a truncated word).
constexpr std::size_t kMaxLineLength = 998;  // characters before the line feed, CR included
constexpr std::size_t kMaxFieldLength = 99;
// Tag, level and count, then at most this many further fields; the rest of a line is ignored.
constexpr int kMaxFurtherFields = 16;

// `text` with trailing ".", "!", "," and "?" removed until none is left at its end.
AnsiString StripTrailingMarks(AnsiString text);

class CBaseSngQuest {
public:
    // Whether the given answer matches the expected one.
    virtual bool IsCorrect() const = 0;
    // A one-line description of the task.
    virtual AnsiString Describe() const = 0;
    virtual ~CBaseSngQuest() = default;

protected:
    CBaseSngQuest() = default;
    CBaseSngQuest(const CBaseSngQuest&) = default;
    CBaseSngQuest& operator=(const CBaseSngQuest&) = default;
};

// One phrase task.  The first group is per task (filled when a task is handed
// out); the rest comes from the phrase list.
class SngQuest : public CBaseSngQuest {
public:
    std::int32_t RepeatsLeft = 0;
    std::int32_t RepeatsUsed = 0;
    std::int32_t AnswerLimit = 0;
    float AnswerLeft = 0.0f;
    float SessionLeft = 0.0f;
    bool FinishRequest = false;
    // Handed back because the training time is up, not answered: nothing is counted.
    bool TimeUp = false;

    std::vector<AnsiString> Words;         // punctuation attached as written
    std::vector<AnsiString> PictureNames;  // one per missing word, one only for proverbs
    std::vector<AnsiString> Answers;       // lower-cased, like PictureNames
    AnsiString SoundKey;
    AnsiString SoundName;
    AnsiString FullSoundKey;
    AnsiString FullSoundName;
    std::vector<std::int32_t> Missing;  // 0-based indices into Words, in file order
    std::int32_t Level = 0;
    std::int32_t Category = 0;
    std::int32_t CorrectionsLeft = 0;
    std::int32_t CorrectionsUsed = 0;
    bool NoPictures = false;  // basic-set phrases above level 14
    AnsiString Expected;
    AnsiString Given;
    TrainingLevel* LevelStats = nullptr;  // not owned
    bool SpokenPrompt = false;

    // `Expected` and `Given` equal after upper-casing both; nothing else is folded.
    bool IsCorrect() const override;
    // Tag and level, " word" per word, then " n{answer}" per missing word
    // (n 1-based).  A proverb has one answer for all its missing words: it goes
    // with the first of them, the others show "{}".
    AnsiString Describe() const override;
};

// The records of one category, in file order.
using QuestTopic = std::vector<SngQuest>;
// The four categories, indexed by category number.
using QuestSet = std::array<QuestTopic, kCategoryCount>;

// Package names collected while loading, for the resource check.
using NameList = std::vector<AnsiString>;

// Folders of the phrase sounds.  A phrase whose only missing word is its last
// word is spoken from the prompt folder; every other phrase, and every whole
// phrase played with the correct answer, from the phrase folder.
extern const char* const kPromptSoundFolder;  // "wav\kweln\"
extern const char* const kPhraseSoundFolder;  // "wav\kwelp\"

// The key of a phrase sound: the first `n` words joined with "_", each word
// losing at most one trailing mark.
AnsiString SoundKeyOf(const std::vector<AnsiString>& words, std::size_t n);
// Whether the record's only missing word is its last word (its sound comes
// from the prompt folder).
bool MissesOnlyLastWord(const SngQuest& q);

// A line of the phrase list that gives no record although it is a phrase
// line (known tag, numbers where numbers belong): its missing-word numbers do
// not fit its phrase, or the phrase fails CheckPhrase.
struct BadLine {
    AnsiString line;  // as read, a carriage return included
    PhraseFault fault = PhraseFault::None;
    int number = 0;   // of the line in the list, from 1
};
// A line as its author wrote it: without the carriage return the reader keeps.
AnsiString StripLineEnd(AnsiString line);

// Receives the bad lines in file order: once per missing-word number outside
// the phrase, otherwise once per line.
using BadLineSink = std::function<void(const BadLine& bad)>;

// Parses phrase list text (Windows-1250, one phrase a line) and appends its
// records to `material`, the phrase sounds to `sounds` and the answer
// pictures to `pictures`; the package is asked which phrase sounds it holds.
// Shows nothing and writes no log line: bad lines go to `badLine`.
void ReadPhraseList(std::streambuf& text, const RESDATFILE& package, QuestSet& material, NameList& sounds,
                    NameList& pictures, const BadLineSink& badLine);

// Reads the phrase list `name` from `package` as ReadPhraseList does, with
// the loading's log lines.  Returns 0 on success, 1 when the entry is missing
// or reading fails (an exception, also one raised by `badLine`); records read
// before a failure stay.
int LoadMaterial(RESDATFILE& package, const AnsiString& name, QuestSet& material, NameList& sounds,
                 NameList& pictures, const BadLineSink& badLine);

// The message box of a bad line: no owner, the whole line as its text, "!"
// as its caption and one OK button.
void ShowBadLine(const AnsiString& line);
// What the module does with a bad line: its message box, and a log line
// that says what is wrong with it.
void ReportBadLine(const BadLine& bad);

// The log text of the resource check: "Lista brakujących zasobów:" followed,
// for every name of `sounds` and then of `pictures` that the package lacks, by
// "\nNr: <position>:\t<name>" (positions 1-based within each list).
AnsiString MissingResourceReport(const RESDATFILE& package, const NameList& sounds, const NameList& pictures);
// The same text written as one log entry (the log cleans it as it does every text).
void LogMissingResources(const RESDATFILE& package, const NameList& sounds, const NameList& pictures);
