#pragma once
// A package as the package writer builds it, with the zero bytes between the
// directory and the window's end taken out and every offset moved down to
// match.  The reader takes entry data anywhere after the directory, so this is
// the same package in a few hundred bytes instead of 256 KiB: small enough to
// build per fuzz input and to mutate.

#include <cstdint>
#include <vector>

#include "data/PackageWriter.h"
#include "data/ResDatFile.h"

inline std::vector<std::uint8_t> BuildCompactPackage(const std::vector<PackageItem>& items)
{
    const std::vector<std::uint8_t> padded = BuildPackage(items);
    std::size_t directoryEnd = 4;
    for (const PackageItem& item : items) directoryEnd += item.name.size() + kResEntryOverhead;
    const std::uint32_t gap = static_cast<std::uint32_t>(kResDirectoryWindow - directoryEnd);

    std::vector<std::uint8_t> out(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(directoryEnd));
    out.insert(out.end(), padded.begin() + kResDirectoryWindow, padded.end());
    std::size_t pos = 4;
    for (const PackageItem& item : items) {
        const std::size_t at = pos + 5 + item.name.size();  // the entry's offset field
        std::uint32_t offset = 0;
        for (int i = 0; i < 4; ++i) offset |= std::uint32_t{out[at + i]} << (8 * i);
        offset -= gap;
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        pos += item.name.size() + kResEntryOverhead;
    }
    return out;
}
