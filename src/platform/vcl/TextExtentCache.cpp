/*
 * Builds and hashes the lookup keys and stores new extents: Extent calls KeyOf first, and Keep
 * only after a miss.
 */
#include "vcl/TextExtentCache.h"

#include <functional>
#include <string_view>
#include <utility>

std::size_t TextExtentCache::KeyHash::operator()(const Key& key) const {
    const std::hash<std::string_view> text;
    std::size_t h = text(key.text);
    // Boost's combination: spreads the small numbers over the whole word.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(text(key.name));
    mix(static_cast<std::size_t>(static_cast<unsigned>(key.height)));
    mix(key.style);
    return h;
}

TextExtentCache::Key TextExtentCache::KeyOf(const TFont& font, const AnsiString& line) {
    unsigned style = 0;
    // One bit per style: bold (0) and italic (1) together give 1 | 2 = 3.
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (font.Style().Contains(s)) style |= 1u << static_cast<unsigned>(s);
    return Key{font.Name(), font.Height(), style, line};
}

void TextExtentCache::Keep(Key key, TSize extent) {
    // Emptied before the insert, so with 8192 extents held the next new one leaves a count of 1.
    if (extents_.size() >= kCapacity) extents_.clear();
    extents_.emplace(std::move(key), extent);
}
