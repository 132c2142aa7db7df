/*
 * Builds a resource package in memory, then writes it to disk in one go. BuildPackage first
 * measures all items and throws if they do not fit, then fills a zeroed buffer with the entry
 * count, the directory records and, from the window's end on, the data. WritePackage calls it
 * before opening the file, so a rejected item list leaves an existing package untouched.
 * PackageTypeForName works apart from both: BuildPackage stores item.type as given.
 */
#include "data/PackageWriter.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include "data/ResDatFile.h"
#include "sys/Exceptions.h"

namespace {

struct ExtensionType {
    std::string_view extension;
    std::uint8_t type;
};

constexpr ExtensionType kExtensionTypes[] = {
    {".txt", resText}, {".jpg", resJpeg}, {".jpeg", resJpeg}, {".wav", resWave}, {".bmp", resBitmap},
};

// The part of the name from its last dot on, unless a folder or drive separator
// comes after that dot.
std::string_view Extension(std::string_view name)
{
    // The last of the three decides: "a.b\c" stops at the backslash and gives no extension,
    // "a.b.jpg" gives ".jpg".
    const auto at = name.find_last_of(".\\:");
    if (at == std::string_view::npos || name[at] != '.') return {};
    return name.substr(at);
}

void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value)
{
    // Lowest byte first, whatever the machine's byte order: 258 is stored as 2, 1, 0, 0.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::uint8_t PackageTypeForName(const AnsiString& name)
{
    const AnsiString lower = name.LowerCase();
    const std::string_view extension = Extension(lower);
    for (const ExtensionType& e : kExtensionTypes) {
        if (extension == e.extension) return e.type;
    }
    return resByExtension;
}

std::vector<std::uint8_t> BuildPackage(const std::vector<PackageItem>& items)
{
    std::int64_t directorySize = 4;
    std::int64_t dataSize = 0;
    for (const PackageItem& item : items) {
        // Names are stored zero-terminated, so a zero inside one would end it early.
        if (item.name.find('\0') != std::string::npos)
            throw Exception("package entry name contains a zero byte: " + item.name);
        directorySize += static_cast<std::int64_t>(item.name.size()) + kResEntryOverhead;
        dataSize += static_cast<std::int64_t>(item.data.size());
    }
    if (directorySize > kResDirectoryWindow)
        throw Exception("package directory of " + std::to_string(directorySize) + " bytes does not fit the " +
                        std::to_string(kResDirectoryWindow) + "-byte window");
    // Summed in 64 bits and checked here, because offsets and sizes are narrowed to 32 bits below.
    if (kResDirectoryWindow + dataSize > std::numeric_limits<std::int32_t>::max())
        throw Exception("package data too big: offsets must stay below 2 GiB");

    // Data starts right after the window, so the directory's bytes never overlap it.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kResDirectoryWindow + dataSize), 0);
    PutInt32(out, 0, static_cast<std::int32_t>(items.size()));
    std::size_t pos = 4;
    std::int64_t offset = kResDirectoryWindow;
    for (const PackageItem& item : items) {
        // A record takes 17 bytes plus its name: "a.txt" needs 22.
        pos += 4;  // left zero
        std::copy(item.name.begin(), item.name.end(), out.begin() + static_cast<std::ptrdiff_t>(pos));
        pos += item.name.size() + 1;
        PutInt32(out, pos, static_cast<std::int32_t>(offset));
        PutInt32(out, pos + 4, static_cast<std::int32_t>(item.data.size()));
        PutInt32(out, pos + 8, item.type);
        pos += 12;
        std::copy(item.data.begin(), item.data.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
        // Blocks lie back to back; an empty item shares its offset with the next.
        offset += static_cast<std::int64_t>(item.data.size());
    }
    return out;
}

void WritePackage(const AnsiString& path, const std::vector<PackageItem>& items)
{
    const std::vector<std::uint8_t> bytes = BuildPackage(items);
    std::FILE* f = std::fopen(path.ToUtf8().c_str(), "wb");
    if (f == nullptr) throw EFOpenError("cannot create package file " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes, so a write error may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) throw EFOpenError("cannot write package file " + path);
}
