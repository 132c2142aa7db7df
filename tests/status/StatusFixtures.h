#pragma once
// Fixture packages for the status displays: small generated bitmaps for the
// clock faces and the loudspeaker.

#include <cstdint>
#include <vector>

#include "data/PackageWriter.h"
#include "text/AnsiString.h"

using Bytes = std::vector<std::uint8_t>;

// An uncompressed 24-bit bitmap of one colour (0xRRGGBB).
Bytes SolidBmp(int width, int height, std::uint32_t rgb);

// Every clock picture the step table names, each `number + 1` pixels wide and
// `layer + 1` high so that a loaded layer tells which picture it holds, and
// the loudspeaker picture (5 x 7).  `skip` leaves one name out; `broken` stores
// one name with bytes that are no bitmap.
std::vector<PackageItem> StatusPackageItems(const AnsiString& skip = "", const AnsiString& broken = "");

// Writes the items to a fresh file in the temporary folder and returns its path.
AnsiString WriteTempPackage(const char* tag, const std::vector<PackageItem>& items);

// The picture number a layer holds by its width (see StatusPackageItems), -1 when empty.
class TImage;
int LoadedNumber(const TImage* layer);
