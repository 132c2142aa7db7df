// The phrase form, its line and their check.  The module's parser decides:
// the line is read by ReadPhraseList exactly as the module reads its list,
// and only what the parser passes over without a word is explained here.

#include "PhraseLine.h"

#include <charconv>
#include <sstream>

#include "data/PhraseCheck.h"
#include "data/ResDatFile.h"
#include "data/Settings.h"

namespace authoring {

namespace {

struct ProblemWords {
    const char* polish;
    const char* english;
};

// missing is the 0-based position among the missing words, or -1 when the problem concerns none in
// particular. Problems start as errors; CheckLine turns one into a warning.
PhraseProblem Problem(FormField field, ProblemWords words, int missing = -1) {
    return {field, missing, words.polish, words.english, false};
}

PhraseProblem Problem(FormField field, const std::string& polish, const std::string& english, int missing = -1) {
    return {field, missing, polish, english, false};
}

// The whole field must be a number: "2" and "+2" pass, "2x" and a number too large for int do not.
// from_chars takes no plus sign, so it is skipped first. Ranges are left to the callers.
bool IsDecimal(const std::string& field, int& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
}

// Where the parser's faults belong in the form.
FormField FieldOfFault(PhraseFault fault) {
    // Faults about the level and the word total have a field of their own; the rest are shown at
    // the missing words.
    switch (fault) {
    case PhraseFault::LevelOutsideRange: return FormField::Level;
    case PhraseFault::TooManyWords: return FormField::Sentence;
    default: return FormField::MissingWords;
    }
}

// Why the parser would pass the line over without a word; none when it reads it.
std::vector<PhraseProblem> SilentSkips(const AnsiString& line) {
    std::vector<PhraseProblem> problems;
    const AnsiString bare = StripLineEnd(line);
    // A line end counts as one character, whether it was CR LF or LF alone.
    if (bare.size() + (line.size() > bare.size() ? 1 : 0) > kMaxLineLength)
        problems.push_back(Problem(FormField::Sentence,
                                   {"wiersz dłuższy niż 998 znaków", "the line is longer than 998 characters"}));
    std::vector<std::string> fields;
    std::istringstream in(bare);
    for (std::string field; in >> field;) fields.push_back(field);
    for (const std::string& field : fields)
        if (field.size() > kMaxFieldLength) {
            // Reported once, however many words are too long.
            problems.push_back(Problem(FormField::Sentence,
                                       {"słowo dłuższe niż 99 znaków", "a word is longer than 99 characters"}));
            break;
        }
    int number = 0;
    // These checks are independent, so a line with several mistakes reports them together. Each
    // tests the number of fields before it looks at one.
    if (fields.empty() || CategoryOfTag(fields[0]) < 0)
        problems.push_back(Problem(FormField::Set, {"nieznany zestaw (PDST, DPOR, DPOW albo DPRZ)",
                                                    "unknown set (PDST, DPOR, DPOW or DPRZ)"}));
    if (fields.size() < 2 || !IsDecimal(fields[1], number))
        problems.push_back(Problem(FormField::Level, {"poziom nie jest liczbą", "the level is not a number"}));
    // The field total is judged only once the count is readable. Six fields are the least: set,
    // level, count and three more.
    if (fields.size() < 3 || !IsDecimal(fields[2], number))
        problems.push_back(Problem(FormField::MissingWords, {"liczba brakujących słów nie jest liczbą",
                                                             "the count of missing words is not a number"}));
    else if (fields.size() < 6)
        problems.push_back(Problem(FormField::Sentence, {"za mało pól po liczbie brakujących słów (co najmniej 3)",
                                                         "fewer than three fields after the count"}));
    // Set, level and count come before the further fields, so the most that is read is 3 + 16 = 19
    // fields.
    if (fields.size() > 3 + static_cast<std::size_t>(kMaxFurtherFields))
        problems.push_back(Problem(
            FormField::Sentence,
            {"więcej niż 16 pól po liczbie brakujących słów (numery, słowa, odpowiedzi): moduł nie czyta reszty",
             "more than 16 fields after the count (numbers, words, answers): the module does not read the rest"}));
    return problems;
}

std::string ToUtf8(const AnsiString& text) { return text.ToUtf8(); }

// Whether UTF-8 text is wholly written in Windows-1250.
bool WritableInCodePage(const std::string& utf8) { return AnsiString::FromUtf8(utf8).ToUtf8() == utf8; }

const char* FieldName(FormField field, bool polish) {
    switch (field) {
    case FormField::Set: return polish ? "zestaw" : "set";
    case FormField::Level: return polish ? "poziom" : "level";
    case FormField::Sentence: return polish ? "zdanie" : "sentence";
    case FormField::MissingWords: return polish ? "brakujące słowa" : "missing words";
    case FormField::Picture: return polish ? "obrazek" : "picture";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace

// Runs of spaces, tabs and line breaks separate words and are not kept, so a sentence that goes
// through a line comes back with single spaces.
std::vector<std::string> SentenceWords(const std::string& sentence) {
    std::vector<std::string> words;
    std::istringstream in(sentence);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Writes set, level, count, word numbers, words and then any answers. Set PDST, level 2, sentence
// "Ala ma kota" and missing {2} give "PDST 2 1 3 Ala ma kota". Nothing is checked here; CheckForm
// composes faulty forms too and lets the parser judge them.
AnsiString ComposeLine(const PhraseForm& form) {
    const std::vector<std::string> words = SentenceWords(form.sentence);
    AnsiString line = CategoryTag(form.set);
    line += " " + std::to_string(form.level) + " " + std::to_string(form.missing.size());
    // The form counts words from 0, the line from 1.
    for (const int index : form.missing) line += " " + std::to_string(index + 1);
    for (const std::string& word : words) line += " " + AnsiString::FromUtf8(word);
    bool other = false;
    for (const std::string& name : form.otherPictures) other = other || !name.empty();
    // With no picture of its own the line ends after the words, and no $ fields are written.
    if (!other) return line;
    const bool proverb = form.set == kCategoryProverbs;
    // A proverb has one answer for the whole phrase, other sets have one for each missing word.
    const std::size_t answers = proverb ? 1 : form.missing.size();
    for (std::size_t k = 0; k < answers; ++k) {
        AnsiString answer;
        // Answers are matched by position, so once one is given all must be written, and an empty
        // one is filled with the missing word itself. For "Ala ma kota" with missing {0, 2} and
        // pictures {"", "pies"} the line ends in "$ala $pies". The bounds test covers a word
        // number outside the sentence.
        if (k < form.otherPictures.size() && !form.otherPictures[k].empty())
            answer = AnsiString::FromUtf8(form.otherPictures[k]);
        else if (!proverb && form.missing[k] >= 0 && static_cast<std::size_t>(form.missing[k]) < words.size())
            answer = StripTrailingMarks(AnsiString::FromUtf8(words[static_cast<std::size_t>(form.missing[k])]));
        line += " $" + answer.LowerCase();
    }
    return line;
}

// The reverse of ComposeLine, for putting an existing line into the form. It gives nothing when
// the fields cannot be divided up; passing here does not mean that the module accepts the line.
std::optional<PhraseForm> FormOfLine(const AnsiString& line) {
    std::vector<std::string> fields;
    std::istringstream in(StripLineEnd(line));
    for (std::string field; in >> field;) fields.push_back(field);
    PhraseForm form;
    int count = 0;
    // The size test comes first, so the fields read after it exist. The last test makes sure that
    // all the announced word numbers are there.
    if (fields.size() < 6 || (form.set = CategoryOfTag(fields[0])) < 0 || !IsDecimal(fields[1], form.level) ||
        !IsDecimal(fields[2], count) || count < 0 || fields.size() < 3 + static_cast<std::size_t>(count))
        return std::nullopt;
    // Fields beyond the limit are left out, as the module does not read them.
    const std::size_t further = std::min<std::size_t>(fields.size() - 3, kMaxFurtherFields);
    // The last field read decides whether the line has answers at all. There are at least three
    // further fields here, so the index is valid.
    const bool overridden = fields[3 + further - 1].starts_with('$');
    const std::size_t overrides = overridden ? (form.set == kCategoryProverbs ? 1 : static_cast<std::size_t>(count)) : 0;
    // Without this, wordsEnd could fall before the first word and answers would be taken for word
    // numbers.
    if (further < static_cast<std::size_t>(count) + overrides) return std::nullopt;
    // Example outside the proverbs: level 1, count 2, numbers 1 and 3, "Ala ma kota" and two $
    // fields make 10 fields. Then further is 7, overrides is 2 and wordsEnd is 8, so the words are
    // fields 5 to 7.
    const std::size_t wordsEnd = 3 + further - overrides;
    std::vector<std::string> words;
    for (std::size_t i = 3 + static_cast<std::size_t>(count); i < wordsEnd; ++i)
        words.push_back(AnsiString(fields[i]).ToUtf8());
    for (int k = 0; k < count; ++k) {
        int number = 0;
        if (!IsDecimal(fields[3 + static_cast<std::size_t>(k)], number)) return std::nullopt;
        form.missing.push_back(number - 1);
    }
    for (std::size_t k = 0; k < overrides; ++k) {
        const AnsiString answer = AnsiString(fields[wordsEnd + k]).substr(1);
        const int index = k < form.missing.size() ? form.missing[k] : -1;
        // An answer equal to the missing word, apart from case and trailing marks, is no picture
        // of its own. It becomes an empty name, which ComposeLine fills in again when another
        // answer needs it. A proverb's answer is always shown as given.
        const bool own = form.set != kCategoryProverbs && index >= 0 && static_cast<std::size_t>(index) < words.size() &&
                         StripTrailingMarks(AnsiString::FromUtf8(words[static_cast<std::size_t>(index)])).LowerCase() ==
                             answer.LowerCase();
        form.otherPictures.push_back(own ? std::string() : answer.ToUtf8());
    }
    for (std::size_t i = 0; i < words.size(); ++i) form.sentence += (i > 0 ? " " : "") + words[i];
    return form;
}

// Warnings do not stand in the way, but a record is needed even when the problem list is empty.
bool LineCheck::Usable() const {
    if (!record) return false;
    for (const PhraseProblem& problem : problems)
        if (!problem.warning) return false;
    return true;
}

LineCheck CheckLine(const AnsiString& line) {
    LineCheck check;
    // Silent skips come first and the parser's own faults are added after them, so both kinds can
    // show for one line.
    check.problems = SilentSkips(line);
    // The module's parser on the line alone, with a package of no sounds.
    const RESDATFILE noPackage{AnsiString()};
    QuestSet material;
    NameList sounds, pictures;
    std::istringstream text(StripLineEnd(line) + "\r\n");
    ReadPhraseList(*text.rdbuf(), noPackage, material, sounds, pictures, [&](const BadLine& bad) {
        check.problems.push_back(Problem(FieldOfFault(bad.fault), ToUtf8(PhraseFaultLogText(bad.fault)),
                                         PhraseFaultText(bad.fault)));
    });
    for (QuestTopic& topic : material)
        if (!topic.empty()) check.record = std::move(topic.front());
    if (check.record) {
        // Letters the on-screen keyboard lacks can be checked only on a finished record, since
        // they depend on what the parser made of the line.
        if (const PhraseCheck phrase = CheckPhrase(*check.record); !phrase.untypeable.empty()) {
            std::string letters;
            for (std::size_t i = 0; i < phrase.untypeable.size(); ++i)
                letters += (i > 0 ? ", „" : "„") + AnsiString(1, phrase.untypeable[i]).ToUtf8() + "”";
            PhraseProblem warning = Problem(FormField::MissingWords,
                                            "klawiatura ekranowa nie ma klawisza dla " + letters,
                                            UntypeableWarning(phrase.untypeable));
            // The phrase is still readable, so the line stays usable.
            warning.warning = true;
            check.problems.push_back(warning);
        }
    } else if (check.problems.empty()) {
        // Makes sure that a line without a record has at least one problem to show.
        check.problems.push_back(
            Problem(FormField::Sentence, {"moduł nie czyta tego wiersza", "the module does not read this line"}));
    }
    return check;
}

LineCheck CheckForm(const PhraseForm& form) {
    std::vector<PhraseProblem> own;
    const std::vector<std::string> words = SentenceWords(form.sentence);
    if (form.set < 0 || form.set >= kCategoryCount)
        own.push_back(Problem(FormField::Set, {"nie wybrano zestawu", "no set chosen"}));
    if (words.empty()) own.push_back(Problem(FormField::Sentence, {"brak zdania", "no sentence"}));
    if (!WritableInCodePage(form.sentence))
        own.push_back(Problem(FormField::Sentence, {"znak spoza polskiego alfabetu (Windows-1250)",
                                                    "a character Windows-1250 cannot write"}));
    // A leading $ marks an answer in the line, so such a word at the end of a sentence would be
    // read as a picture.
    for (const std::string& word : words)
        if (word.starts_with('$')) {
            own.push_back(Problem(FormField::Sentence, {"słowo nie może zaczynać się od „$”",
                                                        "a word may not begin with \"$\""}));
            break;
        }
    for (std::size_t k = 0; k < form.otherPictures.size(); ++k) {
        const std::string& name = form.otherPictures[k];
        // An empty name stands for the missing word's own picture and needs no check.
        if (name.empty()) continue;
        const int missing = static_cast<int>(k);
        // A space would split the name into two fields of the line and shift the answers after it.
        if (name.find_first_of(" \t") != std::string::npos)
            own.push_back(Problem(FormField::Picture, {"nazwa obrazka to jedno słowo, bez spacji",
                                                       "a picture name is one word, without spaces"}, missing));
        if (name.find_first_of("\\/$") != std::string::npos)
            own.push_back(Problem(FormField::Picture, {"nazwa obrazka bez znaków \\, / i $",
                                                       "a picture name has no \\, / or $"}, missing));
        if (!WritableInCodePage(name))
            own.push_back(Problem(FormField::Picture, {"znak spoza polskiego alfabetu (Windows-1250)",
                                                       "a character Windows-1250 cannot write"}, missing));
    }
    // Run even when the form has problems already, so the user sees everything at once. The form's
    // own come first, and since Usable reads the joined list, they block the line even if the
    // parser accepts it.
    LineCheck check = CheckLine(ComposeLine(form));
    own.insert(own.end(), check.problems.begin(), check.problems.end());
    check.problems = std::move(own);
    return check;
}

std::string DescribeProblems(const std::vector<PhraseProblem>& problems, bool polish) {
    std::string text;
    for (const PhraseProblem& problem : problems) {
        if (!text.empty()) text += "\n";
        text += FieldName(problem.field, polish);
        // Shown counting from 1: index 1 of a picture problem reads "picture 2: ...".
        if (problem.missing >= 0) text += " " + std::to_string(problem.missing + 1);
        text += ": ";
        if (problem.warning) text += polish ? "uwaga: " : "warning: ";
        text += polish ? problem.polish : problem.english;
    }
    return text;
}

}  // namespace authoring
