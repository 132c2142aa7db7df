/*
 * Encodes samples into an Ogg Opus file in memory. libopusenc delivers finished pages through
 * Append, which adds them to the vector passed at creation, and Check turns an error code into a
 * MaterialError. The settings come before the first write, and the drain must come before the
 * result is returned, as it flushes the end of the stream.
 */
#include "sounds/OpusFile.h"

#include <opusenc.h>

#include <memory>
#include <string>

#include "common/MaterialError.h"

namespace {

struct CommentsCloser {
    void operator()(OggOpusComments* comments) const { ope_comments_destroy(comments); }
};
struct EncoderCloser {
    void operator()(OggOpusEnc* encoder) const { ope_encoder_destroy(encoder); }
};

// Zero tells libopusenc that the bytes were taken; another value would count as a write error.
int Append(void* user, const unsigned char* bytes, opus_int32 length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    out->insert(out->end(), bytes, bytes + length);
    return 0;
}

int Close(void*) { return 0; }

void Check(int result, const char* what)
{
    if (result != OPE_OK) throw MaterialError(std::string("Opus encoder: ") + what + ": " + ope_strerror(result));
}

}  // namespace

std::vector<std::uint8_t> OpusFile(const wave::Samples& samples, const OpusRecipe& recipe)
{
    std::vector<std::uint8_t> out;
    const std::unique_ptr<OggOpusComments, CommentsCloser> comments(ope_comments_create());
    if (!comments) throw MaterialError("Opus encoder: no memory for the comments");
    const OpusEncCallbacks callbacks{Append, Close};
    int error = OPE_OK;
    // Declared after `out` and `comments`, so it is destroyed before them, also when a Check
    // throws. The 1 is the channel count and the 0 the mapping family for mono and stereo.
    const std::unique_ptr<OggOpusEnc, EncoderCloser> encoder(
        ope_encoder_create_callbacks(&callbacks, &out, comments.get(), wave::kSampleRate, 1, 0, &error));
    Check(error, "cannot start");
    Check(ope_encoder_ctl(encoder.get(), OPE_SET_SERIALNO(static_cast<opus_int32>(recipe.serial))), "serial number");
    Check(ope_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(recipe.bitsPerSecond)), "bit rate");
    Check(ope_encoder_ctl(encoder.get(), OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE)), "signal");
    Check(ope_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(10)), "complexity");
    // The length is counted in samples per channel, which for mono equals the vector's size.
    Check(ope_encoder_write(encoder.get(), samples.data(), static_cast<int>(samples.size())), "encoding");
    Check(ope_encoder_drain(encoder.get()), "finishing");
    return out;
}
