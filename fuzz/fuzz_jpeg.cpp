// Any input either decodes to a consistent image or raises EJPEG; libjpeg must
// never end the process.
#include <cstdint>

#include "FuzzSupport.h"
#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const RgbaImage img = DecodeJpeg(data, size);
        Check(!img.IsEmpty() && img.pixels.size() == static_cast<std::size_t>(img.width) * img.height * 4);
    } catch (const EJPEG&) {
    }
    return 0;
}
