#pragma once
// The figures of many answers, per contrast: how often the expected words
// held it, how often it was written right and wrong, and what was written
// instead how many times (ó written as "u": 3).  A session's tally is the sum
// of its answers'; tallies of sessions add up the same way (Merge), so the
// figures of a date range are the sum of its sessions'.  Pure values: no
// Qt, no files; ToJson gives them in one stable shape for the exports.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/SpellingAnalysis.h"

namespace spelling {

struct Substitution {
    std::string expected;  // the unit as the contrast sees it (SpellingAnalysis.h)
    std::string written;   // what stood in its place; empty: nothing
    int count = 0;
};

struct ContrastFigures {
    int occurrences = 0;  // always right + wrong
    int right = 0;
    int wrong = 0;
    // (expected, written) of every wrong occurrence, and how often.
    std::map<std::pair<std::string, std::string>, int> instead;

    // The substitutions, most frequent first (then by expected and written).
    std::vector<Substitution> Substitutions() const;
};

// Letters written where the expected words had none: how many, and each run
// of them (lower case) with how often it was written.
struct ExtraFigures {
    int letters = 0;
    std::map<std::string, int> runs;
};

// One answer: the expected word and what the patient typed, both UTF-8.
struct AnswerPair {
    std::string expected;
    std::string typed;
};

class SpellingTally {
public:
    void Add(const WordAnalysis& word);
    void Add(std::string_view expected, std::string_view typed) { Add(AnalyseWord(expected, typed)); }
    void Merge(const SpellingTally& other);

    int Answers() const { return answers_; }
    const ContrastFigures& Figures(Contrast contrast) const { return figures_[static_cast<std::size_t>(contrast)]; }
    const ExtraFigures& Extra() const { return extra_; }

    // {"answers": N,
    //  "contrasts": [{"contrast": "oacute_u", "label": "ó/u", "occurrences": 5,
    //                 "right": 3, "wrong": 2,
    //                 "instead": [{"expected": "ó", "written": "u", "count": 2}]},
    //                ... every contrast, in the order of Contrast],
    //  "extra": {"letters": 2, "runs": [{"written": "ek", "count": 1}]}}
    // Substitutions and runs most frequent first; UTF-8, one line.
    std::string ToJson() const;

private:
    int answers_ = 0;
    std::array<ContrastFigures, kContrastCount> figures_{};
    ExtraFigures extra_;
};

// The tally of one session's answers.
SpellingTally TallyAnswers(std::span<const AnswerPair> answers);

}  // namespace spelling
