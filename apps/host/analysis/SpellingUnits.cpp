#include "analysis/SpellingUnits.h"

#include <algorithm>
#include <utility>

#include "analysis/Letters.h"

namespace spelling {

namespace {

// The lower-case letters of one word of the expected text, read past its
// ends as 0 (no letter).
class WordLetters {
public:
    WordLetters(std::u32string_view lower, std::size_t begin, std::size_t end)
        : lower_(lower), begin_(begin), end_(end) {}
    char32_t operator[](std::size_t i) const { return i >= begin_ && i < end_ ? lower_[i] : 0; }
    char32_t Before(std::size_t i) const { return i > begin_ ? (*this)[i - 1] : 0; }

private:
    std::u32string_view lower_;
    std::size_t begin_;
    std::size_t end_;
};

bool Is(char32_t c, std::u32string_view letters) { return c != 0 && letters.find(c) != std::u32string_view::npos; }

// The vowel after si, ci, ni, zi, dzi that makes their i a softening mark
// only; an i after them is a vowel of its own, and ii a doubled letter.
bool IsSofteningVowel(char32_t c) { return c != U'i' && IsVowel(c); }

struct Digraph {
    std::u32string_view letters;
    Contrast contrast;
};
constexpr Digraph kDigraphs[] = {
    {U"dź", Contrast::SoftDz}, {U"dż", Contrast::Other}, {U"dz", Contrast::Other}, {U"rz", Contrast::RzZDot},
    {U"ch", Contrast::ChH},    {U"sz", Contrast::Other}, {U"cz", Contrast::Other},
};

// si, ci, ni, zi before a vowel: the softening letter and its contrast.
struct Softening {
    char32_t letter;
    Contrast contrast;
};
constexpr Softening kSoftenings[] = {
    {U's', Contrast::SoftS}, {U'c', Contrast::SoftC}, {U'n', Contrast::SoftN}, {U'z', Contrast::SoftZ}};

struct SingleLetter {
    char32_t letter;
    Contrast contrast;
};
constexpr SingleLetter kSingleLetters[] = {
    {U'ó', Contrast::OAcuteU}, {U'u', Contrast::OAcuteU}, {U'ż', Contrast::RzZDot}, {U'h', Contrast::ChH},
    {U'ą', Contrast::NasalA},  {U'ę', Contrast::NasalE},  {U'ś', Contrast::SoftS},  {U'ć', Contrast::SoftC},
    {U'ń', Contrast::SoftN},   {U'ź', Contrast::SoftZ},   {U'j', Contrast::IJ},
};

// The voiced and voiceless consonants that sound voiceless at a word's end.
constexpr std::u32string_view kFinalVoicingUnits[] = {
    U"b", U"p", U"d", U"t", U"g", U"k", U"w", U"f", U"z", U"s", U"ź", U"ś",
    U"ż", U"rz", U"sz", U"dz", U"c", U"dź", U"ć", U"dż", U"cz",
};

// om, on, em, en where a nasal vowel may have been heard: m before b or p
// (and om at the end), n before a consonant that a nasal vowel can precede.
bool IsNasalCandidate(char32_t vowel, char32_t nasal, char32_t next) {
    if (vowel != U'o' && vowel != U'e') return false;
    if (nasal == U'm') return next == U'b' || next == U'p' || (next == 0 && vowel == U'o');
    return nasal == U'n' && next != 0 && !IsVowel(next) && !Is(next, U"lłrjmn");
}

// The unit that starts at `p`: its length and contrast.
std::pair<std::size_t, Contrast> UnitAt(const WordLetters& word, std::size_t p) {
    const char32_t c = word[p], next = word[p + 1];
    if (c == U'd' && next == U'z' && word[p + 2] == U'i' && IsSofteningVowel(word[p + 3])) return {3, Contrast::SoftDz};
    for (const Digraph& digraph : kDigraphs)
        if (c == digraph.letters[0] && next == digraph.letters[1]) return {2, digraph.contrast};
    if (next == U'i' && IsSofteningVowel(word[p + 2]))
        for (const Softening& softening : kSoftenings)
            if (c == softening.letter) return {2, softening.contrast};
    if (next == c) return {2, Contrast::Doubled};
    if (IsNasalCandidate(c, next, word[p + 2])) return {2, c == U'o' ? Contrast::NasalA : Contrast::NasalE};
    for (const SingleLetter& single : kSingleLetters)
        if (c == single.letter) return {1, single.contrast};
    if (c == U'i' && (IsVowel(word.Before(p)) || IsVowel(next))) return {1, Contrast::IJ};
    return {1, Contrast::Other};
}

void SplitWord(std::u32string_view expected, std::u32string_view lower, std::size_t begin, std::size_t end,
               std::vector<SpellingUnit>& units) {
    const WordLetters word(lower, begin, end);
    const std::size_t first = units.size();
    for (std::size_t p = begin; p < end;) {
        const auto [length, contrast] = UnitAt(word, p);
        units.push_back({p, length, std::u32string(lower.substr(p, length)), contrast, false, false});
        p += length;
    }
    units[first].capital = IsCapital(expected[begin]);
    SpellingUnit& last = units.back();
    for (std::u32string_view letters : kFinalVoicingUnits) {
        if (last.letters != letters) continue;
        if (last.contrast == Contrast::Other)
            last.contrast = Contrast::FinalVoicing;
        else
            last.alsoFinalVoicing = true;
    }
}

// Pairs of writings that count as half a change for each other.
constexpr std::pair<std::u32string_view, std::u32string_view> kNearPairs[] = {
    {U"ó", U"u"},   {U"rz", U"ż"},  {U"rz", U"sz"}, {U"ż", U"sz"},  {U"ch", U"h"},  {U"ą", U"om"},   {U"ą", U"on"},
    {U"ą", U"oń"},  {U"ą", U"o"},   {U"om", U"on"}, {U"ę", U"em"},  {U"ę", U"en"},  {U"ę", U"eń"},   {U"ę", U"e"},
    {U"em", U"en"}, {U"ś", U"si"},  {U"ś", U"s"},   {U"si", U"s"},  {U"ć", U"ci"},  {U"ć", U"c"},    {U"ci", U"c"},
    {U"ń", U"ni"},  {U"ń", U"n"},   {U"ni", U"n"},  {U"ź", U"zi"},  {U"ź", U"z"},   {U"zi", U"z"},   {U"dź", U"dzi"},
    {U"dź", U"dz"}, {U"dzi", U"dz"}, {U"b", U"p"},  {U"d", U"t"},   {U"g", U"k"},   {U"w", U"f"},    {U"z", U"s"},
    {U"ź", U"ś"},   {U"dz", U"c"},  {U"dź", U"ć"},  {U"dż", U"cz"}, {U"i", U"j"},
};

// The most partners one writing has among the pairs: the capacity of a
// NearWritingList must hold them.
constexpr std::size_t MostNearWritings() {
    std::size_t most = 0;
    for (const auto& [one, other] : kNearPairs) {
        for (const std::u32string_view writing : {one, other}) {
            std::size_t partners = 0;
            for (const auto& [first, second] : kNearPairs) partners += (first == writing) + (second == writing);
            most = std::max(most, partners);
        }
    }
    return most;
}
static_assert(MostNearWritings() <= std::tuple_size_v<decltype(NearWritingList::writings)>);

}  // namespace

std::vector<SpellingUnit> SplitIntoUnits(std::u32string_view expected) {
    const std::u32string lower = LowerLetters(expected);
    std::vector<SpellingUnit> units;
    units.reserve(lower.size());
    for (std::size_t p = 0; p < lower.size();) {
        if (IsWhiteSpace(lower[p])) {
            ++p;
        } else if (!IsLetter(lower[p])) {
            units.push_back({p, 1, std::u32string(1, lower[p]), Contrast::Other, false, false});
            ++p;
        } else {
            std::size_t end = p;
            while (end < lower.size() && IsLetter(lower[end])) ++end;
            SplitWord(expected, lower, p, end, units);
            p = end;
        }
    }
    return units;
}

NearWritingList NearWritings(const SpellingUnit& unit) {
    if (unit.contrast == Contrast::Doubled) {
        NearWritingList list;
        list.writings[list.count++] = std::u32string_view(unit.letters).substr(0, 1);
        return list;
    }
    // Each writing of the pairs with the list of its partners, made once.
    static const std::vector<std::pair<std::u32string_view, NearWritingList>> kLists = [] {
        std::vector<std::pair<std::u32string_view, NearWritingList>> lists;
        const auto add = [&lists](std::u32string_view writing, std::u32string_view partner) {
            auto found = std::find_if(lists.begin(), lists.end(), [&](const auto& entry) { return entry.first == writing; });
            if (found == lists.end()) found = lists.insert(lists.end(), {writing, NearWritingList{}});
            found->second.writings[found->second.count++] = partner;
        };
        for (const auto& [one, other] : kNearPairs) {
            add(one, other);
            add(other, one);
        }
        return lists;
    }();
    for (const auto& [writing, list] : kLists)
        if (writing == unit.letters) return list;
    return {};
}

}  // namespace spelling
