// Any input either decodes to a consistent image or raises EInvalidGraphic.
#include <cstdint>

#include "FuzzSupport.h"
#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const RgbaImage img = DecodeBmp(data, size);
        Check(!img.IsEmpty() && img.pixels.size() == static_cast<std::size_t>(img.width) * img.height * 4);
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
