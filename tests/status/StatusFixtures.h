#pragma once
// Fixture packages for the status displays: small generated bitmaps for the
// clock faces and the loudspeaker.

#include <cstdint>
#include <functional>
#include <vector>

#include "data/PackageWriter.h"
#include "text/AnsiString.h"

using Bytes = std::vector<std::uint8_t>;

// An uncompressed 24-bit bitmap of one colour (0xRRGGBB), or drawn by a
// function of the pixel (top row first).
Bytes SolidBmp(int width, int height, std::uint32_t rgb);
Bytes DrawnBmp(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

// Pictures for looking at: every clock picture as its slice of a drawn face
// whose spent time grows anticlockwise from twelve, and a drawn loudspeaker.
std::vector<PackageItem> DrawnPackageItems();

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
