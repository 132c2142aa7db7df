#pragma once
// Pictograms found by a Polish word: the names table of the pictograms a
// therapist may choose (material/pictures/names.pl.utf8.txt) and every row
// of the sample package's picture table (material/pictures/emoji.utf8.txt),
// whose names are the answers they show.  Both are compiled into the
// program.  The search ignores letter case and Polish diacritics ("zolw"
// finds "żółw"): whole words first, then words that begin with the query,
// then words that hold it.

#include <optional>
#include <string>
#include <vector>

namespace authoring {

struct Pictogram {
    std::string set;   // "noto" (an emoji of the Noto Color Emoji font) or "openmoji" (a hexcode)
    std::string code;  // UTF-8
    bool operator==(const Pictogram&) const = default;
};

struct PictogramChoice {
    std::string name;                   // the Polish word it was found by (UTF-8)
    std::vector<Pictogram> pictograms;  // one to three, drawn together as one picture
    bool operator==(const PictogramChoice&) const = default;
};

class PictogramIndex {
public:
    // From the two tables' text; raises AuthoringError naming a faulty line.
    static PictogramIndex FromTables(const std::string& namesTable, const std::string& sampleTable);
    // The tables compiled into the program.
    static const PictogramIndex& Bundled();

    // At most `limit` choices for `query`, best first; a pictogram found by
    // several words comes once, by its best word.
    std::vector<PictogramChoice> Find(const std::string& query, std::size_t limit = 40) const;
    // The choice named exactly `name` (letter case and diacritics aside).
    std::optional<PictogramChoice> Named(const std::string& name) const;
    std::size_t Size() const { return choices_.size(); }

private:
    struct Entry {
        PictogramChoice choice;
        std::string folded;  // the name as the search compares it
    };
    std::vector<Entry> choices_;
};

// Text as the search compares it: lower case, Polish letters without their
// diacritics.
std::string FoldForSearch(const std::string& utf8);

}  // namespace authoring
