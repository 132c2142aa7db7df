#include "data/Material.h"

#include <charconv>
#include <cstring>
#include <istream>
#include <string>

#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "win/WinApi.h"

namespace {

constexpr std::array<const char*, kCategoryCount> kCategoryTags = {"PDST", "DPOR", "DPOW", "DPRZ"};

// The phrase list was written for a 1,000-byte line buffer and 100-byte field
// buffers.  A line or a field that would not have fitted is skipped as a whole
// rather than cut: a cut line would give a record with a truncated word.
constexpr std::size_t kMaxLineLength = 998;  // characters before the line feed, CR included
constexpr std::size_t kMaxFieldLength = 99;
// Tag, level and count, then at most this many further fields; the rest of a line is ignored.
constexpr int kMaxFurtherFields = 16;

bool IsTrailingMark(char c) { return c == '.' || c == '!' || c == ',' || c == '?'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A whole field as a decimal integer with an optional sign; false for anything
// else, including a value outside 32 bits.
bool ParseDecimal(const AnsiString& field, std::int32_t& value) {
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
        const auto c = in.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof()) || Traits::to_char_type(c) == '\n') break;
        if (line.size() < kMaxLineLength)
            line += Traits::to_char_type(c);
        else
            tooLong = true;
    }
    // The line is text: it ends at a zero byte, as it would in a character buffer.
    line.resize(std::strlen(line.c_str()));
    return true;
}

// The fields of one line, read in order until one does not convert.
struct LineFields {
    AnsiString tag;
    std::int32_t level = 0;
    std::int32_t count = 0;
    std::vector<AnsiString> further;  // w[0] .. w[W-1]
    int read = 0;                     // F
    bool fieldTooLong = false;
};

LineFields SplitLine(const AnsiString& line) {
    LineFields f;
    std::size_t pos = 0;
    while (f.read < 3 + kMaxFurtherFields) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos == line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos])) ++pos;
        const AnsiString field = line.substr(start, pos - start);
        if (field.size() > kMaxFieldLength) {
            f.fieldTooLong = true;
            break;
        }
        if (f.read == 0) {
            f.tag = field;
        } else if (f.read == 1) {
            if (!ParseDecimal(field, f.level)) break;
        } else if (f.read == 2) {
            if (!ParseDecimal(field, f.count)) break;
        } else {
            f.further.push_back(field);
        }
        ++f.read;
    }
    return f;
}

// Basic set: a lower-case initial ("a" to "z" or one of the nine Polish
// letters) becomes upper case.  True when it did.
bool CapitaliseInitial(AnsiString& word) {
    static const AnsiString lower = "ąćęłńóśźż"_a;
    static const AnsiString upper = "ĄĆĘŁŃÓŚŹŻ"_a;
    if (word.empty()) return false;
    const auto c = static_cast<unsigned char>(word[0]);
    if (c >= 'a' && c <= 'z') {
        word[0] = static_cast<char>(c - 32);
        return true;
    }
    const auto at = lower.find(word[0]);
    if (at == AnsiString::npos) return false;
    word[0] = upper[at];
    return true;
}

AnsiString WithoutDollar(const AnsiString& field) {
    return field.starts_with('$') ? AnsiString(field.substr(1)) : field;
}

// Adds `answer` lower-cased and its picture, which the resource check looks
// for unless the phrase goes without pictures.
void AddAnswer(SngQuest& q, const AnsiString& answer, NameList& pictures) {
    q.Answers.push_back(answer.LowerCase());
    q.PictureNames.push_back("pic\\" + q.Answers.back() + ".jpg");
    if (!q.NoPictures) pictures.push_back(q.PictureNames.back());
}

// The phrase sound (all words, else all but the last), the whole-phrase sound,
// and the names they add to the sound list.
void AssignPhraseSounds(SngQuest& q, const RESDATFILE& package, NameList& sounds) {
    const std::size_t n = q.Words.size();
    const AnsiString folder = MissesOnlyLastWord(q) ? kPromptSoundFolder : kPhraseSoundFolder;
    const AnsiString fullKey = SoundKeyOf(q.Words, n);

    q.SoundKey = fullKey;
    q.SoundName = folder + q.SoundKey + ".wav";
    AnsiString listed = q.SoundName;
    bool found = package.FindEntry(q.SoundName) >= 0;
    if (!found) {
        q.SoundKey = SoundKeyOf(q.Words, n > 0 ? n - 1 : 0);
        q.SoundName = folder + q.SoundKey + ".wav";
        if (package.FindEntry(q.SoundName) >= 0) {
            found = true;
            listed = q.SoundName;
        }
    }
    sounds.push_back(listed);

    q.FullSoundKey = fullKey;
    q.FullSoundName = kPhraseSoundFolder + q.FullSoundKey + ".wav";
    sounds.push_back(q.FullSoundName);
    if (!found) {
        q.SoundKey.clear();
        q.SoundName.clear();
        q.FullSoundKey.clear();
        q.FullSoundName.clear();
    }
}

void ShowBadLine(const AnsiString& line) { MessageBoxA(nullptr, line.c_str(), "!", MB_OK); }

// One line of the phrase list; a line that yields no record adds nothing anywhere.
void ParseLine(const AnsiString& line, const RESDATFILE& package, QuestSet& material, NameList& sounds,
               NameList& pictures) {
    const LineFields f = SplitLine(line);
    if (f.fieldTooLong || f.read < 6) return;
    const auto& w = f.further;
    const int W = f.read - 3;
    const bool overridden = w[W - 1].starts_with('$');

    // An unknown tag has no category list to go to.
    const int category = CategoryOfTag(f.tag);
    if (category < 0) return;
    const int N = f.count;
    // A negative count names no words and would put the phrase before the
    // first field.
    if (N < 0) return;
    const bool proverb = category == kCategoryProverbs;
    const int K = proverb ? 1 : N;
    const int wordsEnd = W - (overridden ? K : 0);

    SngQuest q;
    for (int i = N; i < wordsEnd; ++i) q.Words.push_back(w[i]);
    if (category == kCategoryBasic && !q.Words.empty() && CapitaliseInitial(q.Words.front())) {
        AnsiString& last = q.Words.back();
        if (last.find_first_of(".?!") == AnsiString::npos) last += '.';
    }
    q.Level = f.level;
    q.Category = category;
    q.NoPictures = category == kCategoryBasic && f.level > 14;

    // Missing-word numbers.  A line whose count goes beyond its fields has no
    // phrase left and no text for the numbers it lacks: one message for the
    // line.  Otherwise one message per number outside the phrase.  Either way
    // the record is dropped, so no record points outside its words.
    if (N > W) {
        ShowBadLine(line);
        return;
    }
    bool bad = false;
    for (int k = 0; k < N; ++k) {
        std::int32_t number = 0;
        const bool isNumber = ParseDecimal(w[k], number);
        const std::int64_t index = static_cast<std::int64_t>(number) - 1;
        if (!isNumber || index < 0 || index >= static_cast<std::int64_t>(q.Words.size())) {
            ShowBadLine(line);
            bad = true;
            continue;
        }
        q.Missing.push_back(static_cast<std::int32_t>(index));
    }
    if (bad) return;

    // Answers of the words themselves; a proverb has one answer for the whole phrase.
    if (proverb) {
        AnsiString answer;
        for (std::size_t i = 0; i < q.Words.size(); ++i) {
            if (i > 0) answer += '_';
            answer += q.Words[i];
        }
        AddAnswer(q, overridden ? WithoutDollar(w[W - 1]) : StripTrailingMarks(answer), pictures);
    } else {
        for (int k = 0; k < N; ++k)
            AddAnswer(q, overridden ? WithoutDollar(w[W - K + k]) : StripTrailingMarks(q.Words[q.Missing[k]]),
                      pictures);
    }

    AssignPhraseSounds(q, package, sounds);

    material[category].push_back(std::move(q));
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
    AnsiString d = CategoryTag(Category);
    d += std::to_string(Level);
    for (const auto& word : Words) {
        d += ' ';
        d += word;
    }
    for (std::size_t i = 0; i < Missing.size(); ++i) {
        d += ' ';
        d += std::to_string(static_cast<long long>(Missing[i]) + 1);
        d += '{';
        if (i < Answers.size()) d += Answers[i];
        d += '}';
    }
    return d;
}

int LoadMaterial(RESDATFILE& package, const AnsiString& name, QuestSet& material, NameList& sounds,
                 NameList& pictures) {
    const AnsiString failed = "Wystąpił błąd przy ładowaniu zasobów."_a;
    try {
        if (package.FindEntry(name) < 0) {
            WriteLog(kw::kLogSource, failed);
            return 1;
        }
        memistream text(&package, name, false);
        WriteLog(kw::kLogSource, "Rozpoczęcie ładowania zasobów."_a);
        std::streambuf* in = text.Stream().rdbuf();
        AnsiString line;
        bool tooLong = false;
        while (in != nullptr && ReadLine(*in, line, tooLong)) {
            if (!tooLong) ParseLine(line, package, material, sounds, pictures);
        }
    } catch (...) {
        WriteLog(kw::kLogSource, failed);
        return 1;
    }
    WriteLog(kw::kLogSource, "Ładowanie zasobów zakończone pomyślnie."_a);
    return 0;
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
