#pragma once
// One phrase of a therapist's material as a form (set, level, sentence,
// missing words, other picture names) and as the line of the phrase list the
// module reads, each turned into the other, and the check of both: the
// module's own parser and CheckPhrase (data/PhraseCheck.h) on the line, and
// what the line format cannot hold (more fields than the parser reads, a
// character Windows-1250 lacks, a word that would read as an answer).  Every
// problem is named in Polish and in English, with the field of the form it
// belongs to.  Text of the form is UTF-8; lines are Windows-1250.

#include <optional>
#include <string>
#include <vector>

#include "data/Material.h"

namespace authoring {

enum class FormField { Set, Level, Sentence, MissingWords, Picture };

struct PhraseProblem {
    FormField field = FormField::Sentence;
    int missing = -1;      // for a picture: which missing word (0-based among them)
    std::string polish;    // UTF-8
    std::string english;
    bool warning = false;  // the phrase can be used all the same

    bool operator==(const PhraseProblem&) const = default;
};

struct PhraseForm {
    int set = kCategoryBasic;
    int level = 1;
    std::string sentence;       // words separated by spaces, marks attached as shown ("pyta,")
    std::vector<int> missing;   // 0-based numbers of the missing words, in the phrase's order
    // Per missing word (one for a proverb): the name of another picture,
    // empty for the word's own (the answer written without its marks).
    std::vector<std::string> otherPictures;

    bool operator==(const PhraseForm&) const = default;
};

// The words of a sentence: what spaces (and tabs) separate.
std::vector<std::string> SentenceWords(const std::string& sentence);

// The line of the form: tag, level, count, the 1-based numbers, the words,
// then, when any other picture is named, one "$" answer per missing word
// (the word's own where none is named; one for a proverb).
AnsiString ComposeLine(const PhraseForm& form);
// The form of a phrase line, for editing; empty for a line that is no
// phrase line (unknown tag, level or count not a number, too few fields).
std::optional<PhraseForm> FormOfLine(const AnsiString& line);

struct LineCheck {
    std::optional<SngQuest> record;  // what the module makes of the line
    std::vector<PhraseProblem> problems;
    // The module makes a task of it and no problem but warnings stands.
    bool Usable() const;
};

// A line as the module would read it (carriage return or not).
LineCheck CheckLine(const AnsiString& line);
// The form's own problems, then those of its line.
LineCheck CheckForm(const PhraseForm& form);

// The problems, one a line, "field: text", in English or Polish.
std::string DescribeProblems(const std::vector<PhraseProblem>& problems, bool polish);

}  // namespace authoring
