/*
 * Finds where a written word departs from the expected one and records it per contrast.
 * AnalyseWord cuts the expected word into units, drops the spaces from the typed one, and pairs
 * units with written letters either in place or by a least-cost search. AddOccurrences then turns
 * each paired unit into its occurrences and one step, while pairings without a unit become extra
 * letters. Nothing is kept between calls. The pairings point into the unit vector, so the units
 * must outlive them.
 */
#include "analysis/SpellingAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "analysis/Letters.h"
#include "analysis/SpellingUnits.h"

namespace spelling {

namespace {

struct ContrastName {
    Contrast contrast;
    std::string_view key;
    std::string_view label;
};
// The rows must follow the order of Contrast, because NameOf uses the enum value as the index. A
// swapped pair would still compile and give each of the two contrasts the other's key and label.
constexpr ContrastName kContrastNames[kContrastCount] = {
    {Contrast::OAcuteU, "oacute_u", "ó/u"},
    {Contrast::RzZDot, "rz_zdot", "rz/ż"},
    {Contrast::ChH, "ch_h", "ch/h"},
    {Contrast::NasalA, "nasal_a", "ą/om-on"},
    {Contrast::NasalE, "nasal_e", "ę/em-en"},
    {Contrast::SoftS, "soft_s", "ś/si"},
    {Contrast::SoftC, "soft_c", "ć/ci"},
    {Contrast::SoftN, "soft_n", "ń/ni"},
    {Contrast::SoftZ, "soft_z", "ź/zi"},
    {Contrast::SoftDz, "soft_dz", "dź/dzi"},
    {Contrast::FinalVoicing, "final_voicing", "dźwięczna/bezdźwięczna na końcu"},
    {Contrast::IJ, "i_j", "i/j"},
    {Contrast::Capital, "capital", "wielka litera na początku"},
    {Contrast::Doubled, "doubled", "litery podwojone"},
    {Contrast::Other, "other", "inne litery"},
};

const ContrastName& NameOf(Contrast contrast) { return kContrastNames[static_cast<std::size_t>(contrast)]; }

// The cost of writing a unit: as expected, the near way (half a change), or
// otherwise (a whole change, as is leaving a unit out or adding a letter).
constexpr int kSameCost = 0;
// Costs are counted in halves, so that half a change stays a whole number: 1 here against 2 for a
// whole change.
constexpr int kNearCost = 1;
constexpr int kChangeCost = 2;
// Negative, so it cannot be mistaken for a cost. LineUp has to test for it before adding, or a
// forbidden pairing would come out cheaper than a perfect one.
constexpr int kNoWay = -1;
// A unit is written with at most this many letters in one step (dzi for dź).
constexpr std::size_t kLongestWriting = 3;

// The written word without its spaces, and where each letter stood in it.
struct WrittenLetters {
    std::u32string asTyped;
    std::u32string lower;
    // Index i means the same letter here, in asTyped and in lower. This needs LowerLetters to give
    // exactly one letter for each one it gets.
    std::vector<std::size_t> positions;
    std::size_t givenLength = 0;

    explicit WrittenLetters(std::u32string_view typed) : givenLength(typed.size()) {
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (IsWhiteSpace(typed[i])) continue;
            asTyped += typed[i];
            positions.push_back(i);
        }
        lower = LowerLetters(asTyped);
    }
    std::size_t size() const { return lower.size(); }
    // Where the letters [begin, end) stand in the typed word as given.
    std::size_t Start(std::size_t begin) const { return begin < size() ? positions[begin] : givenLength; }
    // Spaces between the letters are included, since the stretch runs from the first letter to the
    // last. In "k o t" the letters [0, 2) stand at 0 and 2, which gives 2 + 1 - 0 = 3.
    std::size_t Length(std::size_t begin, std::size_t end) const {
        return end > begin ? positions[end - 1] + 1 - positions[begin] : 0;
    }
};

// One step of the lining-up: a unit (or none, for extra letters) and the
// written letters [begin, end) in its place.
struct Pairing {
    const SpellingUnit* unit = nullptr;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The cheapest match is tested first. A writing that is neither near nor a single letter nor as
// long as the unit is refused: "xy" for "a" has to be paid as one changed letter and one added, 4
// in all.
int WritingCost(const SpellingUnit& unit, const NearWritingList& near, std::u32string_view written) {
    if (written == unit.letters) return kSameCost;
    if (near.Holds(written)) return kNearCost;
    if (written.size() == 1 || written.size() == unit.letters.size()) return kChangeCost;
    return kNoWay;
}

// The fewest changes, by edit distance over units against letters.
std::vector<Pairing> LineUp(const std::vector<SpellingUnit>& units, const WrittenLetters& written) {
    const std::size_t unitCount = units.size(), letterCount = written.size();
    std::vector<NearWritingList> near;
    near.reserve(unitCount);
    for (const SpellingUnit& unit : units) near.push_back(NearWritings(unit));

    // cost[i][j]: the first i units against the first j letters; `taken` the
    // letters the last step took (kDeleted: the unit was left out, kAdded: a
    // letter was added).
    constexpr std::uint8_t kDeleted = 0;
    // Outside the range of real letter counts (1 to kLongestWriting), so one byte can hold either
    // a count or a marker.
    constexpr std::uint8_t kAdded = 0xFF;
    const std::size_t width = letterCount + 1;
    // One flat table, with a row for each count of units and a column for each count of letters.
    // Rows fill from the top and left to right, so the cells a step looks back to are already
    // final and the starting maximum is never added to.
    std::vector<int> cost((unitCount + 1) * width, std::numeric_limits<int>::max());
    std::vector<std::uint8_t> taken((unitCount + 1) * width, kAdded);
    const std::u32string_view letters(written.lower);
    for (std::size_t i = 0; i <= unitCount; ++i) {
        for (std::size_t j = 0; j <= letterCount; ++j) {
            if (i == 0 && j == 0) {
                cost[0] = 0;
                continue;
            }
            int best = std::numeric_limits<int>::max();
            std::uint8_t move = kAdded;
            if (i > 0) {
                // Tries the last k letters as the writing of unit i. For "ząb" written "zomp", z
                // costs 0, ą as om 1 and b as p 1, so the last cell holds 2.
                for (std::size_t k = 1; k <= std::min(kLongestWriting, j); ++k) {
                    const int step = WritingCost(units[i - 1], near[i - 1], letters.substr(j - k, k));
                    if (step == kNoWay) continue;
                    const int total = cost[(i - 1) * width + j - k] + step;
                    if (total < best) best = total, move = static_cast<std::uint8_t>(k);
                }
                // Comparisons are strict, so on equal cost the shortest writing wins, then leaving
                // the unit out, then adding a letter. Changing this order changes which unit gets
                // the blame in a tie.
                if (cost[(i - 1) * width + j] + kChangeCost < best) best = cost[(i - 1) * width + j] + kChangeCost, move = kDeleted;
            }
            if (j > 0 && cost[i * width + j - 1] + kChangeCost < best) best = cost[i * width + j - 1] + kChangeCost, move = kAdded;
            cost[i * width + j] = best;
            taken[i * width + j] = move;
        }
    }

    std::vector<Pairing> pairings;
    pairings.reserve(unitCount + 1);
    // Walks back from the full words to the empty ones. Row 0 holds only added letters and column
    // 0 only units left out, so neither index can drop below zero.
    for (std::size_t i = unitCount, j = letterCount; i > 0 || j > 0;) {
        const std::uint8_t move = taken[i * width + j];
        if (move == kAdded) {
            // Neighbouring added letters join into one run. The walk goes right to left, so the
            // run grows at its beginning.
            if (!pairings.empty() && pairings.back().unit == nullptr)
                pairings.back().begin = j - 1;
            else
                pairings.push_back({nullptr, j - 1, j});
            --j;
        } else {
            // For a unit left out the move is 0, which gives the empty range [j, j) and keeps j
            // where it is.
            pairings.push_back({&units[i - 1], j - move, j});
            --i;
            j -= move;
        }
    }
    std::reverse(pairings.begin(), pairings.end());
    return pairings;
}

// Each unit against the letters in its own place: for a word written as
// expected (the fewest changes are none), and for words past
// kLongestAlignedWord.
std::vector<Pairing> LineUpInPlace(const std::vector<SpellingUnit>& units, const WrittenLetters& written) {
    std::vector<Pairing> pairings;
    pairings.reserve(units.size() + 1);
    std::size_t j = 0;
    for (const SpellingUnit& unit : units) {
        // Once the letters run out, the remaining units get empty ranges and count as missing.
        // Letters left after the last unit become one extra run below.
        const std::size_t end = std::min(j + unit.letters.size(), written.size());
        pairings.push_back({&unit, j, end});
        j = end;
    }
    if (j < written.size()) pairings.push_back({nullptr, j, written.size()});
    return pairings;
}

void AddOccurrences(const SpellingUnit& unit, std::u32string_view expected, const WrittenLetters& written,
                    const Pairing& pairing, WordAnalysis& analysis) {
    const std::u32string_view writing = std::u32string_view(written.lower).substr(pairing.begin, pairing.end - pairing.begin);
    // The half cost of a near writing only guides the lining-up. Here k for kk is as wrong as any
    // other letter.
    const bool right = writing == unit.letters;
    const std::string expectedText = EncodeUtf8(unit.letters), writtenText = EncodeUtf8(writing);
    analysis.occurrences.push_back({unit.contrast, unit.start, unit.length, expectedText, writtenText, right});
    if (unit.alsoFinalVoicing)
        analysis.occurrences.push_back({Contrast::FinalVoicing, unit.start, unit.length, expectedText, writtenText, right});
    // Only the case of the first letter typed is judged, not which letter it is: "Ela" for "Ala"
    // has the capital right and the letter a wrong.
    if (unit.capital) {
        const std::u32string_view asTyped = std::u32string_view(written.asTyped).substr(pairing.begin, pairing.end - pairing.begin);
        analysis.occurrences.push_back({Contrast::Capital, unit.start, unit.length,
                                        EncodeUtf8(expected.substr(unit.start, unit.length)), EncodeUtf8(asTyped),
                                        !asTyped.empty() && IsCapital(asTyped.front())});
    }
    // The kind ignores case, so "ala" for "Ala" gives a Same step although its Capital occurrence
    // is wrong.
    const StepKind kind = writing.empty() ? StepKind::Missing : right ? StepKind::Same : StepKind::Changed;
    analysis.steps.push_back({kind, unit.start, unit.length, written.Start(pairing.begin),
                              written.Length(pairing.begin, pairing.end)});
}

}  // namespace

std::string_view ContrastKey(Contrast contrast) { return NameOf(contrast).key; }

std::string_view ContrastLabel(Contrast contrast) { return NameOf(contrast).label; }

// The key must match exactly, case included; an unknown key gives no value rather than Other.
std::optional<Contrast> ContrastFromKey(std::string_view key) {
    for (const ContrastName& name : kContrastNames)
        if (name.key == key) return name.contrast;
    return std::nullopt;
}

WordAnalysis AnalyseWord(std::string_view expected, std::string_view typed) {
    // The result holds strings of its own and no views, so it may outlive the decoded words.
    return AnalyseWord(DecodeUtf8(expected), DecodeUtf8(typed));
}

WordAnalysis AnalyseWord(std::u32string_view expected, std::u32string_view typed) {
    const std::vector<SpellingUnit> units = SplitIntoUnits(expected);
    const WrittenLetters written(typed);
    std::u32string unitLetters;
    // Units leave out the spaces of the expected text, as WrittenLetters does for the typed one,
    // so both sides compare without spaces and in lower case.
    for (const SpellingUnit& unit : units) unitLetters += unit.letters;
    // The limit bounds the search table, which has (units + 1) * (letters + 1) cells. Both lengths
    // are taken as given, spaces included.
    const bool inPlace = unitLetters == written.lower || expected.size() > kLongestAlignedWord ||
                         typed.size() > kLongestAlignedWord;
    const std::vector<Pairing> pairings = inPlace ? LineUpInPlace(units, written) : LineUp(units, written);

    WordAnalysis analysis;
    // A single word adds at most two occurrences beyond one per unit, for its capital and its end.
    // A text of several words may need more, and the vector then grows.
    analysis.occurrences.reserve(units.size() + 2);
    analysis.steps.reserve(pairings.size());
    // Stays 0 until a unit has passed, so letters added in front are placed at the start. For
    // "kot" written "kotek" it is 3 when the run "ek" arrives.
    std::size_t expectedEnd = 0;  // where extra letters come in
    for (const Pairing& pairing : pairings) {
        if (pairing.unit != nullptr) {
            AddOccurrences(*pairing.unit, expected, written, pairing, analysis);
            expectedEnd = pairing.unit->start + pairing.unit->length;
            continue;
        }
        analysis.steps.push_back({StepKind::Extra, expectedEnd, 0, written.Start(pairing.begin),
                                  written.Length(pairing.begin, pairing.end)});
        analysis.extra.push_back(EncodeUtf8(std::u32string_view(written.lower).substr(pairing.begin, pairing.end - pairing.begin)));
    }
    return analysis;
}

}  // namespace spelling
