// Finding a font size by search instead of steps, and keeping measured
// extents: the search finds the edge of any "fits up to here" from any guess
// within a few probes, and the cache measures each font and text once.

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "vcl/FontFit.h"
#include "vcl/TextExtentCache.h"

namespace {

TEST(LargestFittingSize, FindsTheEdgeFromEveryGuessWithinAFewProbes) {
    constexpr int kLow = 1, kHigh = 60;
    // Doubling out and halving back: about twice the bits of the range.
    const int probeLimit = 2 * static_cast<int>(std::ceil(std::log2(kHigh - kLow + 2))) + 1;
    for (int edge = kLow - 1; edge <= kHigh; ++edge) {
        for (int guess = kLow - 5; guess <= kHigh + 5; ++guess) {
            std::set<int> probed;
            int probes = 0;
            const int found = LargestFittingSize(kLow, kHigh, guess, [&](int size) {
                ++probes;
                probed.insert(size);
                return size <= edge;
            });
            ASSERT_EQ(found, edge) << "guess " << guess;
            EXPECT_LE(probes, probeLimit) << "edge " << edge << ", guess " << guess;
            EXPECT_GE(*probed.begin(), kLow);
            EXPECT_LE(*probed.rbegin(), kHigh);
        }
    }
}

TEST(LargestFittingSize, AGoodGuessTakesTwoProbesAndAnEmptyRangeNone) {
    int probes = 0;
    auto fitsUpTo20 = [&](int size) {
        ++probes;
        return size <= 20;
    };
    EXPECT_EQ(LargestFittingSize(1, 100, 20, fitsUpTo20), 20);
    EXPECT_EQ(probes, 2);
    probes = 0;
    EXPECT_EQ(LargestFittingSize(9, 8, 20, fitsUpTo20), 8);
    EXPECT_EQ(probes, 0);
}

TEST(ProportionalFontSize, ScalesByTheTighterDimension) {
    struct Case {
        int size;
        TSize extent, room;
        int expected;
    };
    const Case cases[] = {
        {10, {50, 20}, {100, 30}, 15},   // the height allows 1.5 times, the width twice
        {10, {50, 20}, {100, 80}, 20},   // the width decides
        {30, {90, 40}, {45, 40}, 15},    // shrinking
        {10, {0, 20}, {100, 80}, 10},    // nothing measured: no better guess than the size
        {10, {50, 20}, {-5, 80}, 1},     // no room at all: the smallest size
        {1, {2, 1}, {1 << 30, 1 << 30}, kLargestFontSize},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProportionalFontSize(c.size, c.extent, c.room), c.expected)
            << c.size << " " << c.extent.cx << "x" << c.extent.cy;
}

// Counts the calls of a measurer that gives 7 pixels a character and the font's height.
struct CountingMeasurer {
    int* calls;
    TSize operator()(const TFont& font, const AnsiString& line) const {
        ++*calls;
        return {static_cast<int>(line.size()) * 7, -font.Height()};
    }
};

TEST(TextExtentCache, MeasuresEachFontAndTextOnceAndNeverForTheColour) {
    TextExtentCache cache;
    int calls = 0;
    const CountingMeasurer measure{&calls};
    TFont font;
    font.SetName("Arial");
    font.SetSize(12);
    EXPECT_EQ(cache.Extent(font, "abc", measure), (TSize{21, 16}));
    EXPECT_EQ(cache.Extent(font, "abc", measure), (TSize{21, 16}));
    font.SetColor(clRed);
    EXPECT_EQ(cache.Extent(font, "abc", measure), (TSize{21, 16}));
    EXPECT_EQ(calls, 1);

    // Each thing that decides an extent makes another.
    TFont bold = font, larger = font, other = font;
    bold.SetStyle(TFontStyles{fsBold});
    larger.SetSize(13);
    other.SetName("Verdana");
    cache.Extent(bold, "abc", measure);
    cache.Extent(larger, "abc", measure);
    cache.Extent(other, "abc", measure);
    cache.Extent(font, "abcd", measure);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(cache.Count(), 5u);

    cache.Clear();
    cache.Extent(font, "abc", measure);
    EXPECT_EQ(calls, 6);
}

TEST(TextExtentCache, AFullCacheStartsAfreshInsteadOfGrowing) {
    TextExtentCache cache;
    int calls = 0;
    const CountingMeasurer measure{&calls};
    TFont font;
    for (std::size_t i = 0; i < TextExtentCache::kCapacity; ++i) cache.Extent(font, std::to_string(i), measure);
    EXPECT_EQ(cache.Count(), TextExtentCache::kCapacity);
    cache.Extent(font, "one more", measure);
    EXPECT_EQ(cache.Count(), 1u);
    cache.Extent(font, "one more", measure);
    EXPECT_EQ(calls, static_cast<int>(TextExtentCache::kCapacity) + 1);
}

}  // namespace
