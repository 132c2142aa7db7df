// Seeds of the binary readers: packages, bitmaps, JPEGs and sounds (waves and Ogg Opus streams), each a
// valid file of every form the reader accepts and a few that are broken in
// the ways hand-made or copied files break (cut short, fields past the end,
// counts that do not match).
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "CompactPackage.h"
#include "data/PackageBytes.h"
#include "image/RgbaImage.h"
#include "pictures/JpegWriter.h"
#include "platform/image/ImageFixtures.h"
#include "platform/win/WaveFixtures.h"
#include "seeds/Seeds.h"
#include "sounds/OpusFile.h"
#include "sounds/Wave.h"

using pkgtest::BytesOf;
using pkgtest::RawPackage;

namespace {

// A literal in this source is UTF-8, while a phrase list holds one byte per character of the
// module's code page, so the text goes through AnsiString first. The "ś" of "sześć" is two bytes
// in the literal and one in the result.
std::vector<std::uint8_t> Cp1250(const char* utf8)
{
    const AnsiString text = AnsiString::FromUtf8(utf8);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Takes its bytes by value, so the caller's whole file stays as it was for further seeds. The
// length is clamped because resize would otherwise pad a short file with zeros instead of leaving
// it alone.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep)
{
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// A picture of the sample package's kind: baseline JPEG through the material writer.
std::vector<std::uint8_t> SampleJpeg(int width, int height)
{
    // The rows are appended one after another, three bytes a pixel, so rgb ends with width *
    // height * 3 bytes: 192 for an 8 by 8 picture. The gradients stay below 256 for sides up to
    // 16; beyond that the casts wrap.
    RgbPixels pixels{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.rgb.insert(pixels.rgb.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                                                 static_cast<std::uint8_t>((x ^ y) * 8)});
    return EncodeBaselineJpeg(pixels, 80);
}

// Noise of a fixed pattern, so the seeds are the same on every run.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        // Unsigned arithmetic wraps at 32 bits, which makes the sequence the same on every
        // platform. Bits 16 to 23 are taken because the lowest bits of such a generator repeat
        // after a few steps.
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

// Where the data of a hand-made package starts: right after the directory of
// entries with these names.
std::int32_t DataStart(std::initializer_list<std::string_view> names)
{
    // Four bytes for the count, then for each entry its name and the fixed fields around it. The
    // names must be those later given to Entry, since a missing or shorter one would make the
    // offsets point back into the directory.
    std::int32_t size = 4;
    for (std::string_view name : names) size += static_cast<std::int32_t>(name.size() + kResEntryOverhead);
    return size;
}

wave::Samples SpeechSamples(std::size_t count)
{
    wave::Samples samples(count);
    // A sawtooth that repeats every 50 samples, from -10000 up to 49 * 400 - 10000 = 9600, so the
    // cast to 16 bits loses nothing.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
    return samples;
}

std::vector<std::uint8_t> SpeechWave() { return wave::WaveFile(SpeechSamples(882)); }

// As the material build writes speech.
std::vector<std::uint8_t> SpeechOpus(std::size_t count) { return OpusFile(SpeechSamples(count)); }

}  // namespace

// Packages with a sound directory come from BuildCompactPackage; those whose directory itself is
// odd are put together field by field with RawPackage, which lets the count, offsets and sizes
// disagree with the bytes that follow.
SeedList PackageSeeds()
{
    const std::vector<PackageItem> sample = {
        {"Kwelmor.txt", Cp1250("PDST 1 1 3 Ala ma kota.\r\nDPRZ 5 1 2 Gdzie kucharek sześć, tam nie ma co jeść.\r\n"), 255},
        {"pic\\kot.jpg", SampleJpeg(8, 8), 255},
        {AnsiString::FromUtf8("pic\\Żółw.JPG"), pkgtest::TinyJpeg(), 255},
        {"wav\\kweln\\Ala_ma_kota.wav", SpeechWave(), 255},
        {"wav\\kwelp\\Ala_ma_kota.wav", SpeechOpus(882), 255},
        {AnsiString::FromUtf8("std\\_głośnik.bmp"), pkgtest::TinyBmp(), 255},
        {"std\\clock_0_00.bmp", pkgtest::TinyBmp(), 4},
        {"inne.dat", BytesOf("?"), 255},
    };
    SeedList seeds;
    seeds.push_back({"sample_like.dat", BuildCompactPackage(sample)});
    seeds.push_back({"empty.dat", BuildCompactPackage({})});
    // Fewer than the four bytes that the entry count takes.
    seeds.push_back({"no_count.dat", BytesOf("\x01\x00")});
    seeds.push_back({"negative_count.dat", RawPackage().Int32(-1).Get()});
    // The count promises three entries but one is written, so a reader looking for the second
    // finds the data bytes "ok" where a name should be.
    seeds.push_back({"count_past_directory.dat",
                     RawPackage().Int32(3).Entry("a.txt", DataStart({"a.txt"}), 2, 1).Raw("ok").Get()});
    // The name runs to the end of the file without its zero byte. In the next seed the name is
    // closed, but the file ends after one of the numbers that follow it.
    seeds.push_back({"name_past_end.dat", RawPackage().Int32(1).Int32(0).Raw("unterminated").Get()});
    seeds.push_back({"fields_past_end.dat", RawPackage().Int32(1).Int32(0).Raw("a.txt").Zeros(1).Int32(30).Get()});
    {
        // Four ways to lie against the file: past.jpg starts beyond its end, negative.bmp has a
        // size of -5, partly.wav starts inside but runs over the end, and kwelmor.txt fits
        // exactly, its 21 bytes being the line with its line feed. The last three share one
        // offset.
        const std::int32_t data = DataStart({"past.jpg", "negative.bmp", "partly.wav", "kwelmor.txt"});
        RawPackage raw;
        raw.Int32(4).Entry("past.jpg", 100000, 10, 2).Entry("negative.bmp", data, -5, 4);
        raw.Entry("partly.wav", data, 1000, 3).Entry("kwelmor.txt", data, 21, 1);
        raw.Raw("PDST 1 1 1 Dom stoi.\n");
        seeds.push_back({"outside_file.dat", raw.Get()});
    }
    {
        // Three names that are equal once lower-cased. Each entry has one byte of its own, "a",
        // "b" or "c", so the entry a lookup picks can be told by what it reads.
        const std::int32_t data = DataStart({"Pic\\Kot.JPG", "pic\\kot.jpg", "PIC\\KOT.jpg"});
        RawPackage raw;
        raw.Int32(3).Entry("Pic\\Kot.JPG", data, 1, 2).Entry("pic\\kot.jpg", data + 1, 1, 2);
        raw.Entry("PIC\\KOT.jpg", data + 2, 1, 2).Raw("abc");
        seeds.push_back({"same_names.dat", raw.Get()});
    }
    {
        const std::vector<PackageItem> typed = {
            {"a.jpeg", pkgtest::TinyJpeg(), 255}, {"b.TXT", BytesOf("x\n"), 255},
            {"c.xyz", BytesOf("?"), 255},          {"d", BytesOf(""), 7},
        };
        seeds.push_back({"types.dat", BuildCompactPackage(typed)});
    }
    {
        std::vector<std::uint8_t> longRiff = SpeechWave();
        // Byte 5 is the second lowest of the little-endian length at bytes 4 to 7, so the length
        // becomes at least 0x7F00 = 32512, against 882 samples of two bytes, 1764 in all.
        longRiff[5] = 0x7F;  // a RIFF length past the entry
        // The directory is in order here and just the contents are wrong, so a run gets past the
        // package reader and into the picture and sound decoders.
        const std::vector<PackageItem> broken = {
            {"cut.jpg", Cut(SampleJpeg(8, 8), 100), 2},
            {"bmp_as.jpg", pkgtest::TinyBmp(), 2},
            {"jpg_as.bmp", pkgtest::TinyJpeg(), 4},
            {"long_riff.wav", longRiff, 3},
            {"short.wav", BytesOf("RIFF\x04"), 3},
            {"text.wav", BytesOf("not a wave at all"), 3},
            {"noise.bmp", Pattern(64), 4},
        };
        seeds.push_back({"broken_media.dat", BuildCompactPackage(broken)});
    }
    return seeds;
}

SeedList BmpSeeds()
{
    // Gives palette indexes 0 and 1, which fit even one bit a pixel; the other function gives
    // whole colours for the forms without a palette.
    const auto checker = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); };
    const auto colours = [](int x, int y) { return static_cast<std::uint32_t>(x * 0x102030 + y * 0x030201); };
    struct Form {
        const char* name;
        BmpParams params;
        bool palette;
    };
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    Form forms[] = {
        {"1bit.bmp", {}, true},      {"4bit.bmp", {}, true},       {"8bit.bmp", {}, true},
        {"24bit.bmp", {}, false},    {"24bit_top_down.bmp", {}, false}, {"32bit.bmp", {}, false},
        {"32bit_masks.bmp", {}, false}, {"core_header.bmp", {}, true}, {"v5_header.bmp", {}, false},
    };
    // The settings go by position in the table above, so a form added or moved there shifts these
    // indexes, and seeds[3] below too. Form 3 keeps the defaults.
    forms[0].params.bits = 1;
    forms[1].params.bits = 4;
    forms[2].params.bits = 8;
    forms[4].params.height = -3;
    forms[5].params.bits = 32;
    forms[6].params.bits = 32;
    forms[6].params.compression = 3;
    forms[7].params.infoSize = 12;
    forms[7].params.bits = 8;
    forms[8].params.infoSize = 124;
    SeedList seeds;
    for (Form& form : forms) {
        if (form.palette) form.params.palette = palette;
        // Neither lambda captures anything, so both convert to one function pointer type; with a
        // capture this choice would not compile.
        seeds.push_back({form.name, WriteBmp(form.params, form.palette ? checker : colours)});
    }
    // A copy, not a reference, because the push_back calls that follow may move the elements of
    // seeds.
    const std::vector<std::uint8_t> full = seeds[3].bytes;
    // Row padding is at most three bytes, so losing five always takes pixel bytes as well. The
    // next cut, at 20, leaves the 14-byte file header and six bytes of the info header.
    seeds.push_back({"cut_pixels.bmp", Cut(full, full.size() - 5)});
    seeds.push_back({"cut_header.bmp", Cut(full, 20)});
    {
        BmpParams many;
        many.bits = 8;
        many.colorsUsed = 100000;  // more colours than the palette written
        many.palette = palette;
        seeds.push_back({"colour_count.bmp", WriteBmp(many, checker)});
    }
    {
        std::vector<std::uint8_t> wide = full;
        // The width field is at 18, after the 14-byte file header and the four-byte size of the
        // info header. The height is untouched.
        Put32(wide, 18, kMaxPictureSide);  // as wide as allowed, with nine pixels of data
        seeds.push_back({"claims_wide.bmp", wide});
    }
    {
        BmpParams rle;
        rle.bits = 8;
        rle.compression = 1;
        rle.palette = palette;
        seeds.push_back({"rle8.bmp", WriteBmp(rle, checker)});
    }
    return seeds;
}

SeedList JpegSeeds()
{
    std::vector<std::uint8_t> rgb(16 * 16 * 3), grey(16 * 16), cmyk(16 * 16 * 4);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = static_cast<std::uint8_t>(i * 3);
    JpegParams progressive;
    progressive.progressive = true;
    JpegParams greyscale;
    greyscale.input = JCS_GRAYSCALE;
    JpegParams adobe;
    adobe.input = JCS_CMYK;
    // Copied after the input is set to CMYK, so the two differ in the marker alone.
    JpegParams plainCmyk = adobe;
    plainCmyk.adobeMarker = false;

    SeedList seeds;
    seeds.push_back({"sample_picture.jpg", SampleJpeg(12, 10)});
    seeds.push_back({"tiny_grey.jpg", pkgtest::TinyJpeg()});
    seeds.push_back({"baseline_rgb.jpg", WriteJpeg(JpegParams{}, rgb)});
    seeds.push_back({"progressive.jpg", WriteJpeg(progressive, rgb)});
    seeds.push_back({"greyscale.jpg", WriteJpeg(greyscale, grey)});
    seeds.push_back({"cmyk_adobe.jpg", WriteJpeg(adobe, cmyk)});
    seeds.push_back({"cmyk_plain.jpg", WriteJpeg(plainCmyk, cmyk)});
    const std::vector<std::uint8_t> whole = seeds[0].bytes;
    // Multiplied before dividing, since 2 / 3 in integers would be zero.
    seeds.push_back({"cut_in_scan.jpg", Cut(whole, whole.size() * 2 / 3)});
    seeds.push_back({"cut_in_header.jpg", Cut(whole, 30)});
    {
        std::vector<std::uint8_t> trailing = whole;
        const std::vector<std::uint8_t> tail = Pattern(40);
        trailing.insert(trailing.end(), tail.begin(), tail.end());
        seeds.push_back({"trailing_bytes.jpg", trailing});
    }
    return seeds;
}

SeedList WaveSeeds()
{
    using wavetest::MakeWave;
    using wavetest::WaveShape;
    SeedList seeds;
    seeds.push_back({"sample_speech.wav", SpeechWave()});
    seeds.push_back({"u8_8k.wav", MakeWave(20, WaveShape{1, 1, 8000, 8, false})});
    seeds.push_back({"s16_stereo_48k.wav", MakeWave(10, WaveShape{1, 2, 48000, 16, false})});
    seeds.push_back({"s32_22k.wav", MakeWave(10, WaveShape{1, 1, 22050, 32, false})});
    seeds.push_back({"float_44k.wav", MakeWave(10, WaveShape{3, 1, 44100, 32, false})});
    seeds.push_back({"extensible.wav", MakeWave(10, WaveShape{1, 6, 44100, 16, true})});
    seeds.push_back({"edge_rates.wav", MakeWave(1000, WaveShape{1, 8, 1000, 8, false})});
    std::vector<std::uint8_t> cut = MakeWave(10);
    cut.resize(cut.size() - 7);
    seeds.push_back({"cut_data.wav", cut});
    // The seed above holds its own copy and keeps the old RIFF length. Now that length fits the
    // shortened file, while the data chunk still claims the seven bytes that are gone.
    wavetest::FixRiffSize(cut);
    seeds.push_back({"cut_data_fixed_riff.wav", cut});
    {
        // A list chunk of odd size before the data, padded as the format says.
        std::vector<std::uint8_t> listed = MakeWave(5);
        const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
        // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, then a format chunk
        // of 8 + 16. The inserted chunk is 12 bytes long, as its size of 3 leaves out the padding
        // byte, and the RIFF length has to grow with it.
        listed.insert(listed.begin() + 36, list.begin(), list.end());
        wavetest::FixRiffSize(listed);
        seeds.push_back({"odd_chunk.wav", listed});
    }
    // The length is given because the text contains zero bytes, at the first of which a plain
    // literal would end. The RIFF size of 4 covers just the word WAVE.
    seeds.push_back({"header_only.wav", BytesOf(std::string_view("RIFF\x04\x00\x00\x00WAVE", 12))});
    // Ogg Opus streams: whole, a few pages long, and cut inside the audio
    // and inside the headers.
    const std::vector<std::uint8_t> opus = SpeechOpus(8820);
    seeds.push_back({"speech.opus", opus});
    seeds.push_back({"speech_long.opus", SpeechOpus(44100 * 2)});
    seeds.push_back({"cut_audio.opus", std::vector<std::uint8_t>(opus.begin(), opus.end() - 40)});
    // A first Ogg page with the 19-byte Opus header takes 27 + 1 + 19 = 47 bytes, so 60 falls
    // inside the header of the second page. These iterator ranges are not clamped as in Cut, so
    // the stream must be longer than what they skip or keep.
    seeds.push_back({"cut_headers.opus", std::vector<std::uint8_t>(opus.begin(), opus.begin() + 60)});
    return seeds;
}
