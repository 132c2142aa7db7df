#include "analysis/SpellingTally.h"

#include <algorithm>
#include <cstdio>

namespace spelling {

namespace {

// Characters of UTF-8 text: the bytes that start one.
int CharacterCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendField(std::string& out, std::string_view name) {
    AppendJsonString(out, name);
    out += ':';
}

void AppendNumber(std::string& out, std::string_view name, int value) {
    AppendField(out, name);
    out += std::to_string(value);
}

void AppendText(std::string& out, std::string_view name, std::string_view value) {
    AppendField(out, name);
    AppendJsonString(out, value);
}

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
    ++answers_;
    for (const Occurrence& occurrence : word.occurrences) {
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
        for (const auto& [pair, count] : theirs.instead) mine.instead[pair] += count;
    }
    extra_.letters += other.extra_.letters;
    for (const auto& [run, count] : other.extra_.runs) extra_.runs[run] += count;
}

std::string SpellingTally::ToJson() const {
    std::string out = "{";
    AppendNumber(out, "answers", answers_);
    out += ',';
    AppendField(out, "contrasts");
    out += '[';
    for (std::size_t i = 0; i < kContrastCount; ++i) {
        const auto contrast = static_cast<Contrast>(i);
        const ContrastFigures& figures = figures_[i];
        out += i == 0 ? "{" : ",{";
        AppendText(out, "contrast", ContrastKey(contrast));
        out += ',';
        AppendText(out, "label", ContrastLabel(contrast));
        out += ',';
        AppendNumber(out, "occurrences", figures.occurrences);
        out += ',';
        AppendNumber(out, "right", figures.right);
        out += ',';
        AppendNumber(out, "wrong", figures.wrong);
        out += ',';
        AppendField(out, "instead");
        out += '[';
        bool first = true;
        for (const Substitution& substitution : figures.Substitutions()) {
            out += first ? "{" : ",{";
            first = false;
            AppendText(out, "expected", substitution.expected);
            out += ',';
            AppendText(out, "written", substitution.written);
            out += ',';
            AppendNumber(out, "count", substitution.count);
            out += '}';
        }
        out += "]}";
    }
    out += "],";
    AppendField(out, "extra");
    out += '{';
    AppendNumber(out, "letters", extra_.letters);
    out += ',';
    AppendField(out, "runs");
    out += '[';
    std::vector<std::pair<std::string, int>> runs(extra_.runs.begin(), extra_.runs.end());
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out += i == 0 ? "{" : ",{";
        AppendText(out, "written", runs[i].first);
        out += ',';
        AppendNumber(out, "count", runs[i].second);
        out += '}';
    }
    out += "]}}";
    return out;
}

SpellingTally TallyAnswers(std::span<const AnswerPair> answers) {
    SpellingTally tally;
    for (const AnswerPair& answer : answers) tally.Add(answer.expected, answer.typed);
    return tally;
}

}  // namespace spelling
