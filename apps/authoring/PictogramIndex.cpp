/*
 * Builds a list of Polish names with their pictograms from two tab-separated tables and looks
 * words up in it. FromTables adds one entry per name, each with a folded copy; Find and Named fold
 * the query the same way and compare folded text only. Entries stay in table order, the names
 * table first, and that order settles ties in both lookups.
 */
#include "PictogramIndex.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "AuthoringError.h"
#include "text/AnsiString.h"

namespace authoring {

// The two tables' text, compiled in by the build (PictogramTables.cpp).
extern const char* const kPictogramNamesTable;
extern const char* const kSamplePictureTable;

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    // An empty part between separators is kept, but one at the end is lost: "a,,b" gives three
    // parts, "a,b," only two.
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

std::vector<Pictogram> Codes(const std::string& set, const std::string& codes) {
    std::vector<Pictogram> pictograms;
    // Text from '#' on is a remark, so no code can hold that character. Reading with >> also drops
    // a carriage return at the end.
    std::istringstream in(codes.substr(0, codes.find('#')));
    for (std::string code; in >> code;) pictograms.push_back({set, code});
    return pictograms;
}

[[noreturn]] void Faulty(const char* table, int number, const std::string& what) {
    const std::string where = std::string(table) + ":" + std::to_string(number) + ": ";
    throw AuthoringError(where + what, where + what);
}

}  // namespace

std::string FoldForSearch(const std::string& utf8) {
    // Both strings must keep the same order, as a letter's place in one picks its replacement in
    // the other: 'ó' is at 5, where `plain` has 'o'. The loop over chars relies on Windows-1250
    // giving each letter a single byte.
    static const AnsiString marked = "ąćęłńóśźż"_a;
    static const AnsiString plain = "acelnoszz";
    AnsiString text = AnsiString::FromUtf8(utf8).LowerCase();
    for (char& c : text)
        if (const auto at = marked.find(c); at != AnsiString::npos) c = plain[at];
    return Trim(text);
}

PictogramIndex PictogramIndex::FromTables(const std::string& namesTable, const std::string& sampleTable) {
    PictogramIndex index;
    auto add = [&](const std::string& name, std::vector<Pictogram> pictograms) {
        index.choices_.push_back({{name, std::move(pictograms)}, FoldForSearch(name)});
    };
    std::istringstream names(namesTable);
    int number = 0;
    for (std::string line; std::getline(names, line);) {
        // Counted before blank lines and remarks are skipped, so the number in an error is the
        // line's true place in the table.
        ++number;
        if (Trim(line).empty() || line.starts_with('#')) continue;
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 3) Faulty("names.pl.utf8.txt", number, "expected \"set<TAB>pictogram<TAB>names\"");
        // The set's name is not checked here; PictogramPicture refuses an unknown one when it
        // draws.
        const std::vector<Pictogram> pictograms = Codes(fields[0], fields[1]);
        if (pictograms.size() != 1) Faulty("names.pl.utf8.txt", number, "one pictogram a row");
        for (const std::string& word : Split(fields[2], ','))
            if (!Trim(word).empty()) add(Trim(word), pictograms);
    }
    // The sample's rows: "name<TAB>emoji ..." or "name<TAB>set<TAB>codes".
    std::istringstream sample(sampleTable);
    number = 0;
    for (std::string line; std::getline(sample, line);) {
        ++number;
        if (Trim(line).empty() || line.starts_with('#')) continue;
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() < 2) Faulty("emoji.utf8.txt", number, "expected \"name<TAB>pictograms\"");
        const bool withSet = fields.size() >= 3;
        std::vector<Pictogram> pictograms = Codes(withSet ? Trim(fields[1]) : "noto", fields[withSet ? 2 : 1]);
        if (pictograms.empty()) Faulty("emoji.utf8.txt", number, "no pictogram");
        add(Trim(fields[0]), std::move(pictograms));
    }
    return index;
}

const PictogramIndex& PictogramIndex::Bundled() {
    // Built on first use, so a faulty table raises at that call.
    static const PictogramIndex index = FromTables(kPictogramNamesTable, kSamplePictureTable);
    return index;
}

std::vector<PictogramChoice> PictogramIndex::Find(const std::string& query, std::size_t limit) const {
    const std::string wanted = FoldForSearch(query);
    // An empty query would otherwise match every name, as any text starts with it.
    if (wanted.empty()) return {};
    // 0: the whole name, 1: a word of it, 2: a name that begins with it, 3: one that holds it.
    auto rank = [&](const std::string& folded) {
        if (folded == wanted) return 0;
        // The added spaces let a word match at either end of the name. For "kot", the name "kot"
        // ranks 0, "czarny kot" 1, "kotlet" 2 and "maskotka" 3.
        const std::string spaced = " " + folded + " ";
        if (spaced.find(" " + wanted + " ") != std::string::npos) return 1;
        if (folded.starts_with(wanted)) return 2;
        if (folded.find(wanted) != std::string::npos) return 3;
        return 4;
    };
    std::vector<std::pair<int, std::size_t>> found;
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (const int r = rank(choices_[i].folded); r < 4) found.push_back({r, i});
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PictogramChoice> choices;
    std::set<std::vector<std::string>> shown;
    for (const auto& [r, i] : found) {
        std::vector<std::string> key;
        for (const Pictogram& p : choices_[i].choice.pictograms) key.push_back(p.set + ":" + p.code);
        // The list is sorted by rank already, so the first name met for the same pictograms is the
        // best one. Later ones are dropped before they count towards the limit.
        if (!shown.insert(key).second) continue;
        choices.push_back(choices_[i].choice);
        if (choices.size() == limit) break;
    }
    return choices;
}

std::optional<PictogramChoice> PictogramIndex::Named(const std::string& name) const {
    const std::string wanted = FoldForSearch(name);
    for (const Entry& entry : choices_)
        if (entry.folded == wanted) return entry.choice;
    return std::nullopt;
}

}  // namespace authoring
