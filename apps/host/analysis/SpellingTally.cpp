/*
 * Sums analysed words into figures per contrast and writes them as JSON. Add files each occurrence
 * under its contrast and counts the extra letters apart; Merge adds two tallies field by field,
 * giving the same figures as adding all their answers to one. ToJson sorts copies of the counts
 * and streams them through nested ObjectWriters, whose lifetimes place the closing braces. A
 * nested writer must therefore be gone before its parent writes again.
 */
#include "analysis/SpellingTally.h"

#include <algorithm>
#include <cstdio>

namespace spelling {

namespace {

// Characters of UTF-8 text: the bytes that start one.
int CharacterCount(std::string_view utf8) {
    // Continuation bytes have 10 as their top two bits and are skipped, so the two bytes of "ż"
    // count as one character.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of Polish letters are negative and would pass the test
        // for control characters below. As unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // Room for the backslash, the u, four digits and the closing null, 7 bytes in all.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes one JSON object: the opening brace now, the fields with the commas
// between them, the closing brace when it goes.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    // A copy would write a second closing brace when it goes.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    void Text(std::string_view name, std::string_view value) {
        Field(name);
        AppendJsonString(out_, value);
    }
    void Number(std::string_view name, int value) {
        Field(name);
        out_ += std::to_string(value);
    }
    // An object, its fields written by write(ObjectWriter&).
    template <typename Write>
    void Object(std::string_view name, Write write) {
        Field(name);
        // Goes at the end of this method, after write has run, so its brace is in place before the
        // parent's next field.
        ObjectWriter object(out_);
        write(object);
    }
    // An array of objects, one for each item, written by write(ObjectWriter&, item).
    template <typename Items, typename Write>
    void Array(std::string_view name, const Items& items, Write write) {
        Field(name);
        out_ += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first) out_ += ',';
            first = false;
            // Made anew for each item, so the object closes before the next comma or the closing
            // bracket.
            ObjectWriter object(out_);
            write(object, item);
        }
        out_ += ']';
    }

private:
    void Field(std::string_view name) {
        // Each writer tracks its own first field, so a nested object starts without a comma
        // whatever its parent has written.
        if (!first_) out_ += ',';
        first_ = false;
        AppendJsonString(out_, name);
        out_ += ':';
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace

std::vector<Substitution> ContrastFigures::Substitutions() const {
    std::vector<Substitution> list;
    list.reserve(instead.size());
    for (const auto& [pair, count] : instead) list.push_back({pair.first, pair.second, count});
    // The map gives them by expected and written already; a stable sort keeps that among equal counts.
    std::stable_sort(list.begin(), list.end(), [](const Substitution& a, const Substitution& b) { return a.count > b.count; });
    return list;
}

void SpellingTally::Add(const WordAnalysis& word) {
    // Counted even when the word yields no occurrences, as with an empty expected word.
    ++answers_;
    for (const Occurrence& occurrence : word.occurrences) {
        // A unit filed under two contrasts raises both: "jesz" for "jeż" adds a wrong ż written as
        // sz to RzZDot and to FinalVoicing. The sum over contrasts can therefore exceed the number
        // of units.
        ContrastFigures& figures = figures_[static_cast<std::size_t>(occurrence.contrast)];
        ++figures.occurrences;
        if (occurrence.right) {
            ++figures.right;
        } else {
            ++figures.wrong;
            ++figures.instead[{occurrence.expected, occurrence.written}];
        }
    }
    for (const std::string& run : word.extra) {
        // Letters count characters and runs count stretches: "ek" adds 2 here and 1 to its run.
        extra_.letters += CharacterCount(run);
        ++extra_.runs[run];
    }
}

void SpellingTally::Merge(const SpellingTally& other) {
    answers_ += other.answers_;
    for (std::size_t i = 0; i < kContrastCount; ++i) {
        ContrastFigures& mine = figures_[i];
        const ContrastFigures& theirs = other.figures_[i];
        mine.occurrences += theirs.occurrences;
        mine.right += theirs.right;
        mine.wrong += theirs.wrong;
        // A pair not yet seen here is created with a count of 0 before the addition.
        for (const auto& [pair, count] : theirs.instead) mine.instead[pair] += count;
    }
    extra_.letters += other.extra_.letters;
    for (const auto& [run, count] : other.extra_.runs) extra_.runs[run] += count;
}

std::string SpellingTally::ToJson() const {
    std::array<Contrast, kContrastCount> contrasts{};
    // Relies on the enum values running from 0 without gaps, with Other last, as kContrastCount is
    // derived from it.
    for (std::size_t i = 0; i < kContrastCount; ++i) contrasts[i] = static_cast<Contrast>(i);
    // A map cannot be ordered by count, so its entries are copied out. They arrive sorted by text,
    // and the stable sort keeps that order among equal counts, so equal tallies give equal output.
    std::vector<std::pair<std::string, int>> runs(extra_.runs.begin(), extra_.runs.end());
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    std::string out;
    {
        // The inner block ends this writer before the return. Without it, the returned string
        // could be made before the last brace is written.
        ObjectWriter tally(out);
        tally.Number("answers", answers_);
        // Contrasts that never occurred are written too, with zeros and an empty list, so the
        // array has the same length and order for each tally.
        tally.Array("contrasts", contrasts, [this](ObjectWriter& object, Contrast contrast) {
            const ContrastFigures& figures = Figures(contrast);
            object.Text("contrast", ContrastKey(contrast));
            object.Text("label", ContrastLabel(contrast));
            object.Number("occurrences", figures.occurrences);
            object.Number("right", figures.right);
            object.Number("wrong", figures.wrong);
            object.Array("instead", figures.Substitutions(), [](ObjectWriter& entry, const Substitution& substitution) {
                entry.Text("expected", substitution.expected);
                entry.Text("written", substitution.written);
                entry.Number("count", substitution.count);
            });
        });
        tally.Object("extra", [&runs, this](ObjectWriter& extra) {
            extra.Number("letters", extra_.letters);
            extra.Array("runs", runs, [](ObjectWriter& entry, const std::pair<std::string, int>& run) {
                entry.Text("written", run.first);
                entry.Number("count", run.second);
            });
        });
    }
    return out;
}

SpellingTally TallyAnswers(std::span<const AnswerPair> answers) {
    SpellingTally tally;
    // Each pair is analysed on its own, and an empty span gives a tally of zero answers.
    for (const AnswerPair& answer : answers) tally.Add(answer.expected, answer.typed);
    return tally;
}

}  // namespace spelling
