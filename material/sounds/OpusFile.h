#pragma once
// Speech as the package ships it: an Ogg Opus stream, mono, at the bit rate
// of the recipe, tuned for voice.  The stream's serial number is fixed and
// libopusenc adds nothing of its own but its vendor string, so the same
// samples always give the same bytes.  The module reads a sound's length
// from the stream, and tells it from a wave by its first bytes ("OggS").

#include <cstdint>
#include <vector>

#include "sounds/Wave.h"

struct OpusRecipe {
    int bitsPerSecond;
    std::uint32_t serial;  // of the Ogg stream, the same for every sound
};

// 32 kb/s keeps espeak-ng's voice as clear as the wave it comes from.
constexpr OpusRecipe kOpusRecipe{32000, 0x4B776C6D};  // "Kwlm"

// The bytes of an Ogg Opus file holding `samples` (44.1 kHz mono, as
// wave::Samples are).  Raises MaterialError when the encoder fails.
std::vector<std::uint8_t> OpusFile(const wave::Samples& samples, const OpusRecipe& recipe = kOpusRecipe);
