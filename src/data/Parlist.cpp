/*
 * Helpers over a linked list of key/value entries: append, linear search, two orderings,
 * formatting to text and merging. Duplicate keys may stand in the list, and a search stops at the
 * first. FormatParams leaves its list in key order only, while MergeParams compares by pair, so
 * repeated keys can still stand out of pair order after formatting.
 */
#include "data/Parlist.h"

#include <algorithm>
#include <iterator>
#include <vector>

void AddParam(LPAR& list, const AnsiString& key, const AnsiString& value) {
    list.push_back(PARAM{key, value});
}

LPAR::iterator FindParam(LPAR& list, const AnsiString& key) {
    return std::find_if(list.begin(), list.end(), [&](const PARAM& p) { return p.Key == key; });
}

LPAR::const_iterator FindParam(const LPAR& list, const AnsiString& key) {
    return std::find_if(list.begin(), list.end(), [&](const PARAM& p) { return p.Key == key; });
}

bool ParamKeyLess(const PARAM& a, const PARAM& b) {
    return cp1250::CompareOrdinal(a.Key, b.Key) < 0;
}

bool ParamPairLess(const PARAM& a, const PARAM& b) {
    const int byKey = cp1250::CompareOrdinal(a.Key, b.Key);
    if (byKey != 0) return byKey < 0;
    return cp1250::CompareOrdinal(a.Value, b.Value) < 0;
}

void FormatParams(LPAR& list, AnsiString& text) {
    // std::sort needs random access, which a list lacks, so the entries pass through a vector; the
    // emptied nodes stay until assign refills them.
    std::vector<PARAM> sorted(std::make_move_iterator(list.begin()),
                              std::make_move_iterator(list.end()));
    std::sort(sorted.begin(), sorted.end(), ParamKeyLess);
    list.assign(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()));
    text.clear();
    for (const PARAM& p : list) {
        text += p.Key;
        text += '=';
        text += p.Value;
        text += "; ";
    }
}

void MergeParams(LPAR& list, LPAR& other) {
    auto here = list.begin();
    while (here != list.end() && !other.empty()) {
        // Splicing leaves `here` valid and on the same entry, so the next front is tested against
        // it again. Merging b, d into a, c passes a, puts b before c, passes c and appends d.
        if (ParamPairLess(other.front(), *here))
            list.splice(here, other, other.begin());
        else
            ++here;
    }
    list.splice(list.end(), other);
}
