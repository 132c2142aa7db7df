// The package's sound form and levelling: the active level counts sound and
// not silence, normalising brings quiet and loud speech to one level without
// passing the peak limit, trimming keeps a margin round the sound, and wave
// files read back exactly as written and refuse any other form.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sounds/Wave.h"

namespace {

using wave::Samples;

Samples Sine(double seconds, double amplitude, double hz = 440) {
    Samples s(static_cast<std::size_t>(seconds * wave::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / wave::kSampleRate)));
    return s;
}

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * wave::kSampleRate), 0); }

Samples Join(std::initializer_list<Samples> parts) {
    Samples all;
    for (const Samples& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

double SineRmsDb(double amplitude) { return 20 * std::log10(amplitude / std::sqrt(2.0)); }

TEST(WaveLevel, ActiveLevelIsTheSoundsOwnWhateverSilenceSurroundsIt) {
    const Samples tone = Sine(0.5, 0.25);
    EXPECT_NEAR(wave::ActiveLevelDb(tone), SineRmsDb(0.25), 0.1);
    EXPECT_NEAR(wave::ActiveLevelDb(Join({Silence(2), tone, Silence(3)})), SineRmsDb(0.25), 0.1);
    EXPECT_EQ(wave::ActiveLevelDb(Silence(1)), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(wave::ActiveLevelDb({}), -std::numeric_limits<double>::infinity());
}

struct NormaliseCase {
    const char* name;
    Samples input;
    double expectedLevelDb;
};
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class WaveNormalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(WaveNormalise, ReachesTheTargetOrStopsAtThePeakLimit) {
    constexpr wave::LevelTarget target{-21.0, -1.0};
    const Samples out = wave::Normalise(GetParam().input, target);
    ASSERT_EQ(out.size(), GetParam().input.size());
    EXPECT_NEAR(wave::ActiveLevelDb(out), GetParam().expectedLevelDb, 0.15);
    EXPECT_LE(wave::PeakDb(out), target.peakLimitDb + 0.01);
}

// A loud click in quiet speech: raising the speech to the target would clip
// the click, so the peak limit decides (the click is at -1 dB, the speech
// 26 dB below its start level of 0.5).
Samples QuietWithClick() {
    Samples s = Join({Sine(1.0, 0.02), Silence(0.1), Sine(0.01, 0.5, 1000)});
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveNormalise,
    ::testing::Values(NormaliseCase{"QuietSpeechIsRaised", Join({Silence(0.3), Sine(1.0, 0.01), Silence(0.3)}), -21.0},
                      NormaliseCase{"LoudSpeechIsLowered", Sine(1.0, 0.9), -21.0},
                      NormaliseCase{"PeakLimitWins", QuietWithClick(),
                                    wave::ActiveLevelDb(QuietWithClick()) + (-1.0 - wave::PeakDb(QuietWithClick()))}),
    [](const ::testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

TEST(WaveNormalise, SilenceStaysSilence) {
    const Samples out = wave::Normalise(Silence(0.5), {-21.0, -1.0});
    EXPECT_EQ(out, Silence(0.5));
}

TEST(WaveTrim, KeepsTheSoundAndAMarginRoundIt) {
    const Samples tone = Sine(0.5, 0.3);
    const Samples trimmed = wave::TrimSilence(Join({Silence(1.0), tone, Silence(1.0)}), -55.0, 0.02);
    const auto margin = static_cast<std::ptrdiff_t>(0.02 * wave::kSampleRate);
    // The sine starts at a zero crossing, so its first sample counts as silence.
    EXPECT_NEAR(static_cast<double>(trimmed.size()), static_cast<double>(tone.size()) + 2 * margin, 4);
    EXPECT_EQ(trimmed.front(), 0);
    EXPECT_EQ(trimmed.back(), 0);
    EXPECT_TRUE(wave::TrimSilence(Silence(1.0), -55.0, 0.02).empty());
    // A margin larger than the silence there is stops at the ends.
    EXPECT_EQ(wave::TrimSilence(tone, -55.0, 1.0).size(), tone.size());
}

TEST(WavePad, AddsExactSilenceAtBothEnds) {
    const Samples tone = Sine(0.1, 0.3);
    const Samples padded = wave::PadSilence(tone, 0.25);
    const std::size_t pad = wave::kSampleRate / 4;
    ASSERT_EQ(padded.size(), tone.size() + 2 * pad);
    EXPECT_EQ(Samples(padded.begin(), padded.begin() + static_cast<long>(pad)), Samples(pad, 0));
    EXPECT_EQ(Samples(padded.end() - static_cast<long>(pad), padded.end()), Samples(pad, 0));
    EXPECT_EQ(Samples(padded.begin() + static_cast<long>(pad), padded.end() - static_cast<long>(pad)), tone);
}

TEST(WaveFile, ReadsBackWhatWasWrittenInThePackagesForm) {
    const Samples tone = Sine(0.05, 0.5);
    const std::vector<std::uint8_t> bytes = wave::WaveFile(tone);
    ASSERT_EQ(bytes.size(), wave::kHeaderBytes + 2 * tone.size());
    // 16-bit mono at 44.1 kHz: the module counts 88,200 bytes a second.
    EXPECT_EQ(bytes[22], 1);
    EXPECT_EQ(bytes[24] | bytes[25] << 8, 44100);
    EXPECT_EQ(bytes[34], 16);
    Samples back;
    ASSERT_TRUE(wave::ReadWaveFile(bytes, back));
    EXPECT_EQ(back, tone);
}

struct ForeignCase {
    const char* name;
    std::size_t offset;  // byte changed in a valid file
    std::uint8_t value;
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }
class WaveFileRefuses : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(WaveFileRefuses, AnyOtherForm) {
    std::vector<std::uint8_t> bytes = wave::WaveFile(Sine(0.01, 0.5));
    bytes[GetParam().offset] = GetParam().value;
    Samples back;
    EXPECT_FALSE(wave::ReadWaveFile(bytes, back));
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveFileRefuses,
                         ::testing::Values(ForeignCase{"NotRiff", 0, 'X'}, ForeignCase{"FloatSamples", 20, 3},
                                           ForeignCase{"Stereo", 22, 2}, ForeignCase{"OtherRate", 25, 0x56},
                                           ForeignCase{"EightBit", 34, 8}, ForeignCase{"DataSizeWrong", 40, 0},
                                           ForeignCase{"RiffSizeWrong", 4, 0}),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) { return std::string(info.param.name); });

TEST(WaveFile, RawBytesAreLittleEndianSamples) {
    EXPECT_EQ(wave::FromRawBytes({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x7F}), (Samples{1, -1, -32768}));
}

}  // namespace
