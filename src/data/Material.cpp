// The phrase list: one record per line of the package's text entry, with
// the picture and sound names the record needs.  The parser shows nothing:
// lines whose missing-word numbers do not fit, and phrases no patient can do
// (CheckPhrase), go to the caller's sink.

#include "data/Material.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>

#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "win/WinApi.h"

namespace {

constexpr std::array<const char*, kCategoryCount> kCategoryTags = {"PDST", "DPOR", "DPOW", "DPRZ"};

bool IsTrailingMark(char c) { return c == '.' || c == '!' || c == ',' || c == '?'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A whole field as a decimal integer with an optional sign; false for anything
// else, including a value outside 32 bits.
bool ParseDecimal(std::string_view field, std::int32_t& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    if (first == last) return false;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Reads through the next line feed, which is consumed and not stored; a
// carriage return before it stays.  A line longer than kMaxLineLength is read
// to its end (so reading always moves on) but reported as too long.  Returns
// false when the stream has nothing left.
bool ReadLine(std::streambuf& in, AnsiString& line, bool& tooLong) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    tooLong = false;
    if (Traits::eq_int_type(in.sgetc(), Traits::eof())) return false;
    for (;;) {
        const auto next = in.sbumpc();
        if (Traits::eq_int_type(next, Traits::eof()) || Traits::to_char_type(next) == '\n') break;
        if (line.size() < kMaxLineLength)
            line += Traits::to_char_type(next);
        else
            tooLong = true;
    }
    // The line is text: it ends at a zero byte, as it would in a character buffer.
    line.resize(std::strlen(line.c_str()));
    return true;
}

// The fields of one line, read in order until one does not convert: views
// into the line, which outlives them (a list of a thousand phrases is read at
// every start, and copies of every field were most of its cost).
struct LineFields {
    std::string_view tag;
    std::int32_t level = 0;
    std::int32_t count = 0;
    std::vector<std::string_view> further;  // the fields after the count
    int read = 0;                           // fields read, tag, level and count included
    bool fieldTooLong = false;
};

LineFields SplitLine(const AnsiString& line) {
    LineFields fields;
    fields.further.reserve(kMaxFurtherFields);
    std::size_t pos = 0;
    while (fields.read < 3 + kMaxFurtherFields) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos == line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        const std::string_view field = std::string_view(line).substr(start, pos - start);
        if (field.size() > kMaxFieldLength) {
            fields.fieldTooLong = true;
            break;
        }
        if (fields.read == 0) {
            fields.tag = field;
        } else if (fields.read == 1) {
            if (!ParseDecimal(field, fields.level)) break;
        } else if (fields.read == 2) {
            if (!ParseDecimal(field, fields.count)) break;
        } else {
            fields.further.push_back(field);
        }
        ++fields.read;
    }
    return fields;
}

// Basic set: a lower-case initial ("a" to "z" or one of the nine Polish
// letters) becomes upper case.  True when it did.
bool CapitaliseInitial(AnsiString& word) {
    static const AnsiString lower = "ąćęłńóśźż"_a;
    static const AnsiString upper = "ĄĆĘŁŃÓŚŹŻ"_a;
    if (word.empty()) return false;
    const auto initial = static_cast<unsigned char>(word[0]);
    if (initial >= 'a' && initial <= 'z') {
        word[0] = static_cast<char>(initial - 32);
        return true;
    }
    const auto at = lower.find(word[0]);
    if (at == AnsiString::npos) return false;
    word[0] = upper[at];
    return true;
}

AnsiString WithoutDollar(std::string_view field) { return AnsiString(field.starts_with('$') ? field.substr(1) : field); }

// Adds `answer` lower-cased and its picture, which the resource check looks
// for unless the phrase goes without pictures.
void AddAnswer(SngQuest& quest, const AnsiString& answer, NameList& pictures) {
    quest.Answers.push_back(answer.LowerCase());
    quest.PictureNames.push_back("pic\\" + quest.Answers.back() + ".jpg");
    if (!quest.NoPictures) pictures.push_back(quest.PictureNames.back());
}

// The phrase sound (all words, else all but the last), the whole-phrase sound,
// and the names they add to the sound list.
void AssignPhraseSounds(SngQuest& quest, const RESDATFILE& package, NameList& sounds) {
    const std::size_t n = quest.Words.size();
    const AnsiString folder = MissesOnlyLastWord(quest) ? kPromptSoundFolder : kPhraseSoundFolder;
    const AnsiString fullKey = SoundKeyOf(quest.Words, n);

    quest.SoundKey = fullKey;
    quest.SoundName = folder + quest.SoundKey + ".wav";
    AnsiString listed = quest.SoundName;
    bool found = package.FindEntry(quest.SoundName) >= 0;
    if (!found) {
        quest.SoundKey = SoundKeyOf(quest.Words, n > 0 ? n - 1 : 0);
        quest.SoundName = folder + quest.SoundKey + ".wav";
        if (package.FindEntry(quest.SoundName) >= 0) {
            found = true;
            listed = quest.SoundName;
        }
    }
    sounds.push_back(listed);

    quest.FullSoundKey = fullKey;
    quest.FullSoundName = kPhraseSoundFolder + quest.FullSoundKey + ".wav";
    sounds.push_back(quest.FullSoundName);
    if (!found) {
        quest.SoundKey.clear();
        quest.SoundName.clear();
        quest.FullSoundKey.clear();
        quest.FullSoundName.clear();
    }
}

// One line of the phrase list; a line that yields no record adds nothing anywhere.
void ParseLine(const AnsiString& line, int lineNumber, const RESDATFILE& package, QuestSet& material,
               NameList& sounds, NameList& pictures, const BadLineSink& badLine) {
    const LineFields fields = SplitLine(line);
    if (fields.fieldTooLong || fields.read < 6) return;
    const auto& further = fields.further;
    const int furtherCount = fields.read - 3;
    const bool overridden = further[furtherCount - 1].starts_with('$');

    // An unknown tag has no category list to go to.
    const int category = CategoryOfTag(AnsiString(fields.tag));
    if (category < 0) return;
    const int missingCount = fields.count;
    // A negative count names no words and would put the phrase before the
    // first field.
    if (missingCount < 0) return;
    const bool proverb = category == kCategoryProverbs;
    // Answer overrides: one per missing word, a proverb's one for the phrase.
    const int overrideCount = proverb ? 1 : missingCount;
    const int wordsEnd = furtherCount - (overridden ? overrideCount : 0);
    auto report = [&](PhraseFault fault) {
        if (badLine) badLine({line, fault, lineNumber});
    };

    SngQuest quest;
    quest.Words.reserve(static_cast<std::size_t>(std::max(0, wordsEnd - missingCount)));
    for (int i = missingCount; i < wordsEnd; ++i) quest.Words.emplace_back(further[i]);
    if (category == kCategoryBasic && !quest.Words.empty() && CapitaliseInitial(quest.Words.front())) {
        AnsiString& last = quest.Words.back();
        if (last.find_first_of(".?!") == AnsiString::npos) last += '.';
    }
    quest.Level = fields.level;
    quest.Category = category;
    quest.NoPictures = category == kCategoryBasic && fields.level > 14;

    // Missing-word numbers.  A line whose count goes beyond its fields has no
    // phrase left and no text for the numbers it lacks: one message for the
    // line.  Otherwise one message per number outside the phrase.  Either way
    // the record is dropped, so no record points outside its words.
    if (missingCount > furtherCount) {
        report(PhraseFault::CountBeyondFields);
        return;
    }
    bool bad = false;
    for (int k = 0; k < missingCount; ++k) {
        std::int32_t number = 0;
        const bool isNumber = ParseDecimal(further[k], number);
        const std::int64_t index = static_cast<std::int64_t>(number) - 1;
        if (!isNumber || index < 0 || index >= static_cast<std::int64_t>(quest.Words.size())) {
            report(PhraseFault::NumberOutsidePhrase);
            bad = true;
            continue;
        }
        quest.Missing.push_back(static_cast<std::int32_t>(index));
    }
    if (bad) return;
    // A phrase no patient can do is no task: reported, and nothing of it is kept.
    if (const PhraseCheck check = CheckPhrase(quest); !check.Usable()) {
        report(check.fault);
        return;
    }

    // Answers of the words themselves; a proverb has one answer for the whole phrase.
    if (proverb) {
        AnsiString answer;
        for (std::size_t i = 0; i < quest.Words.size(); ++i) {
            if (i > 0) answer += '_';
            answer += quest.Words[i];
        }
        AddAnswer(quest, overridden ? WithoutDollar(further[furtherCount - 1]) : StripTrailingMarks(answer), pictures);
    } else {
        for (int k = 0; k < missingCount; ++k)
            AddAnswer(quest,
                      overridden ? WithoutDollar(further[furtherCount - overrideCount + k])
                                 : StripTrailingMarks(quest.Words[quest.Missing[k]]),
                      pictures);
    }

    AssignPhraseSounds(quest, package, sounds);

    material[category].push_back(std::move(quest));
}

}  // namespace

const char* CategoryTag(int category) {
    return category >= 0 && category < kCategoryCount ? kCategoryTags[category] : "";
}

int CategoryOfTag(const AnsiString& tag) {
    for (int c = 0; c < kCategoryCount; ++c)
        if (tag == kCategoryTags[c]) return c;
    return -1;
}

AnsiString StripTrailingMarks(AnsiString text) {
    while (!text.empty() && IsTrailingMark(text.back())) text.pop_back();
    return text;
}

AnsiString StripLineEnd(AnsiString line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

const char* const kPromptSoundFolder = "wav\\kweln\\";
const char* const kPhraseSoundFolder = "wav\\kwelp\\";

AnsiString SoundKeyOf(const std::vector<AnsiString>& words, std::size_t n) {
    AnsiString key;
    for (std::size_t i = 0; i < n && i < words.size(); ++i) {
        if (i > 0) key += '_';
        key += words[i];
        if (!key.empty() && IsTrailingMark(key.back())) key.pop_back();
    }
    return key;
}

bool MissesOnlyLastWord(const SngQuest& q) {
    return q.Missing.size() == 1 && q.Missing[0] == static_cast<std::int32_t>(q.Words.size()) - 1;
}

bool SngQuest::IsCorrect() const { return Expected.UpperCase() == Given.UpperCase(); }

AnsiString SngQuest::Describe() const {
    AnsiString text = CategoryTag(Category);
    text += std::to_string(Level);
    for (const auto& word : Words) {
        text += ' ';
        text += word;
    }
    for (std::size_t i = 0; i < Missing.size(); ++i) {
        text += ' ';
        text += std::to_string(static_cast<long long>(Missing[i]) + 1);
        text += '{';
        if (i < Answers.size()) text += Answers[i];
        text += '}';
    }
    return text;
}

void ReadPhraseList(std::streambuf& text, const RESDATFILE& package, QuestSet& material, NameList& sounds,
                    NameList& pictures, const BadLineSink& badLine) {
    AnsiString line;
    bool tooLong = false;
    for (int number = 1; ReadLine(text, line, tooLong); ++number)
        if (!tooLong) ParseLine(line, number, package, material, sounds, pictures, badLine);
}

int LoadMaterial(RESDATFILE& package, const AnsiString& name, QuestSet& material, NameList& sounds,
                 NameList& pictures, const BadLineSink& badLine) {
    const AnsiString failed = "Wystąpił błąd przy ładowaniu zasobów."_a;
    try {
        if (package.FindEntry(name) < 0) {
            WriteLog(kw::kLogSource, failed);
            return 1;
        }
        memistream text(&package, name, false);
        WriteLog(kw::kLogSource, "Rozpoczęcie ładowania zasobów."_a);
        if (std::streambuf* in = text.Stream().rdbuf())
            ReadPhraseList(*in, package, material, sounds, pictures, badLine);
    } catch (...) {
        WriteLog(kw::kLogSource, failed);
        return 1;
    }
    WriteLog(kw::kLogSource, "Ładowanie zasobów zakończone pomyślnie."_a);
    return 0;
}

void ShowBadLine(const AnsiString& line) { MessageBoxA(nullptr, line.c_str(), "!", MB_OK); }

void ReportBadLine(const BadLine& bad) {
    ShowBadLine(bad.line);
    WriteLog(kw::kLogSource, "Pominięto wiersz listy fraz ("_a + PhraseFaultLogText(bad.fault) + "): " + bad.line);
}

AnsiString MissingResourceReport(const RESDATFILE& package, const NameList& sounds, const NameList& pictures) {
    AnsiString report = "Lista brakujących zasobów:"_a;
    for (const NameList* list : {&sounds, &pictures}) {
        int position = 1;
        for (const auto& entry : *list) {
            if (package.FindEntry(entry) < 0) {
                report += "\nNr: ";
                report += std::to_string(position);
                report += ":\t";
                report += entry;
            }
            ++position;
        }
    }
    return report;
}

void LogMissingResources(const RESDATFILE& package, const NameList& sounds, const NameList& pictures) {
    WriteLog(kw::kLogSource, MissingResourceReport(package, sounds, pictures));
}
