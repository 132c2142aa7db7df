#pragma once
// Writer of the resource package format read by RESDATFILE: the entry count,
// then per entry four zero bytes, the name, the offset, the size and the type
// code, all inside the 256 KiB directory window; the entries' bytes follow it.

#include <cstdint>
#include <vector>

#include "text/AnsiString.h"

struct PackageItem {
    AnsiString name;                 // Windows-1250, "\" as folder separator
    std::vector<std::uint8_t> data;  // the entry's bytes
    std::uint8_t type = 255;         // ResEntryType code
};

// The type code of a file by its extension: 1 .txt, 2 .jpg/.jpeg, 3 .wav, 4 .bmp, else 255.
std::uint8_t PackageTypeForName(const AnsiString& name);

// The whole package in memory, entries in the given order.  Raises Exception
// when the directory would not fit the 256 KiB window or an entry is too big.
std::vector<std::uint8_t> BuildPackage(const std::vector<PackageItem>& items);

// BuildPackage written to `path`; raises Exception (EFOpenError when the file
// cannot be written).
void WritePackage(const AnsiString& path, const std::vector<PackageItem>& items);
