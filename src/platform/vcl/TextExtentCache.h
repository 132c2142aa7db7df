#pragma once
// Extents of text already measured, keyed by everything that decides one:
// the font's name, height and style, and the text (never the colour, which
// changes no extent).  A font engine loads a face for every new size and
// shapes the text on every call; sizing searches, automatic sizing and every
// repaint ask for the same few extents again and again, so each is measured
// once and then looked up.  The cache holds at most kCapacity extents and
// starts afresh when it is full, so that a long run of ever new texts and
// sizes (a soak resizing the window at random) cannot grow it without bound.

#include <cstddef>
#include <unordered_map>

#include "vcl/Types.h"

class TextExtentCache {
public:
    static constexpr std::size_t kCapacity = 8192;

    // The extent of `line` in `font`: the one kept, or `measure(font, line)`, kept.
    template <class Measure>
    TSize Extent(const TFont& font, const AnsiString& line, Measure&& measure) {
        Key key = KeyOf(font, line);
        if (auto found = extents_.find(key); found != extents_.end()) return found->second;
        const TSize extent = measure(font, line);
        Keep(std::move(key), extent);
        return extent;
    }

    // Forgets every extent: the measuring behind them changed.
    void Clear() { extents_.clear(); }
    std::size_t Count() const { return extents_.size(); }

private:
    struct Key {
        AnsiString name;
        int height = 0;
        unsigned style = 0;
        AnsiString text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static Key KeyOf(const TFont& font, const AnsiString& line);
    void Keep(Key key, TSize extent);

    std::unordered_map<Key, TSize, KeyHash> extents_;
};
