// The bundled package as the module meets it: every name the material and the
// window ask for is there and nothing else; speech is Ogg Opus whose length
// another decoder confirms, the tones waves of the one form whose length the
// module computes from their size, and every sound plays through the reader;
// the package takes under 40 KiB a phrase; speech
// shares one loudness with silence at both ends, a prompt leaves its answer
// out and the feedback tones are short, rising for right and falling for
// wrong; every picture decodes, answer pictures as baseline JPEG on white and
// the bar's pictures as 24-bit bitmaps of the size the clock places them at.

#include <gtest/gtest.h>

#include "SamplePackage.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <map>
#include <string>

#include "common/Sandbox.h"
#include "data/ModuleCode.h"
#include "image/RgbaImage.h"
#include "sounds/Synthesis.h"
#include "sounds/Wave.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"
#include "win/SoundDecoder.h"
#include "win/WinApi.h"

SamplePackage& SamplePackage::Get() {
    static SamplePackage* sample = [] {
        auto* s = new SamplePackage;
        Sandbox quiet("kw_sample_package");
        s->loaded = LoadMaterial(s->package, kw::kMaterialEntry, s->material, s->sounds, s->pictures, ReportBadLine);
        return s;
    }();
    return *sample;
}

std::vector<int> SamplePackage::EntriesEndingIn(const char* extension) const {
    std::vector<int> indices;
    const RESDATFILEHDR& directory = package.Directory();
    for (std::size_t i = 0; i < directory.size(); ++i)
        if (directory[i].name.ends_with(extension)) indices.push_back(static_cast<int>(i));
    return indices;
}

std::vector<AnsiString> WindowNames() {
    std::vector<AnsiString> names = {
        "std\\wav\\Proszę wpisać brakujące litery.wav"_a, "std\\wav\\_saytimeexp.wav", "std\\wav\\_saycorrect.wav",
        "wav\\_ping_dobrze.wav", "wav\\_ping_źle.wav"_a, ControlPanel::SpeakerPicture(),
    };
    for (int layer = 0; layer < CClock::LayerCount; ++layer)
        for (int step = 0; step <= CClock::LastStep; ++step) names.push_back(CClock::PictureName(layer, step));
    return names;
}

namespace {

// What the codec may change of a level, and by how much it may overshoot a peak.
constexpr double kCodecLevelDb = 1.0;
constexpr double kCodecPeakDb = 1.0;

// Standard output of a shell command.
std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

const AnsiString kDobrze = "wav\\_ping_dobrze.wav";
const AnsiString kZle = "wav\\_ping_źle.wav"_a;

bool IsSpeech(const AnsiString& name) {
    return name.starts_with(AnsiString(kPhraseSoundFolder).LowerCase()) ||
           name.starts_with(AnsiString(kPromptSoundFolder).LowerCase()) || name.starts_with("std\\wav\\");
}

wave::Samples SamplesOf(int index) {
    wave::Samples samples;
    EXPECT_TRUE(wave::ReadWaveFile(SamplePackage::Get().package.ReadEntry(index), samples));
    return samples;
}

double Seconds(const wave::Samples& s) { return static_cast<double>(s.size()) / wave::kSampleRate; }

// A sound decoded as the module plays it: its first channel, at its own rate.
struct Heard {
    SoundFormat format = SoundFormat::Unknown;
    int rate = 0;
    wave::Samples samples;
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
    // The samples of the first and the last `seconds`.
    wave::Samples Start(double seconds) const { return {samples.begin(), samples.begin() + Count(seconds)}; }
    wave::Samples End(double seconds) const { return {samples.end() - Count(seconds), samples.end()}; }

private:
    long Count(double seconds) const {
        return std::min(static_cast<long>(seconds * rate), static_cast<long>(samples.size()));
    }
};

Heard Hear(int index) {
    const std::vector<std::uint8_t> bytes = SamplePackage::Get().package.ReadEntry(index);
    std::string problem;
    const std::unique_ptr<SoundDecoder> decoder = OpenSound(bytes.data(), bytes.size(), problem);
    Heard heard;
    if (!decoder) {
        ADD_FAILURE() << problem;
        return heard;
    }
    const SoundInfo& info = decoder->Info();
    EXPECT_EQ(info.kind, WaveSampleKind::Signed16);
    heard.format = info.format;
    heard.rate = info.rate;
    std::vector<unsigned char> piece(1 << 16);
    for (std::size_t n; (n = decoder->Read(piece.data(), piece.size())) > 0;)
        for (std::size_t at = 0; at + 1 < n; at += static_cast<std::size_t>(info.FrameBytes()))
            heard.samples.push_back(static_cast<std::int16_t>(piece[at] | piece[at + 1] << 8));
    return heard;
}

TEST(SampleNames, EveryNameTheMaterialAsksForIsThere) {
    SamplePackage& s = SamplePackage::Get();
    ASSERT_EQ(s.package.Status(), 0) << KW_SAMPLE_PACKAGE;
    ASSERT_EQ(s.loaded, 0);
    EXPECT_EQ(MissingResourceReport(s.package, s.sounds, s.pictures).ToUtf8(), "Lista brakujących zasobów:");
    for (const QuestTopic& topic : s.material)
        for (const SngQuest& q : topic) {
            EXPECT_FALSE(q.SoundName.empty()) << q.Describe().ToUtf8();
            EXPECT_FALSE(q.FullSoundName.empty()) << q.Describe().ToUtf8();
        }
}

TEST(SampleNames, EveryNameTheWindowAsksForIsThere) {
    const SamplePackage& s = SamplePackage::Get();
    for (const AnsiString& name : WindowNames()) EXPECT_GE(s.package.FindEntry(name), 0) << name.ToUtf8();
}

TEST(SampleNames, ThePackageHoldsNothingNobodyAsksFor) {
    const SamplePackage& s = SamplePackage::Get();
    std::set<AnsiString> asked{AnsiString(kw::kMaterialEntry).LowerCase()};
    for (const NameList* list : {&s.sounds, &s.pictures})
        for (const AnsiString& name : *list) asked.insert(name.LowerCase());
    for (const AnsiString& name : WindowNames()) asked.insert(name.LowerCase());
    for (const FILEENTRY& entry : s.package.Directory())
        EXPECT_EQ(asked.count(entry.name), 1u) << "unused entry " << entry.name.ToUtf8();
    EXPECT_EQ(s.package.Directory().size(), asked.size());
}

// Speech is Ogg Opus, the tones are waves of the one form whose length the
// module computes from its size; either way the length the module waits is
// the sound's real one.
TEST(SampleSounds, SpeechIsOpusTonesAreWavesAndTheCountedLengthIsTheRealOne) {
    SamplePackage& s = SamplePackage::Get();
    const std::vector<int> sounds = s.EntriesEndingIn(".wav");
    ASSERT_GT(sounds.size(), 400u);
    for (int index : sounds) {
        const AnsiString& name = s.package.Directory()[static_cast<std::size_t>(index)].name;
        const Heard heard = Hear(index);
        ASSERT_FALSE(heard.samples.empty()) << name.ToUtf8();
        if (IsSpeech(name)) {
            EXPECT_EQ(heard.format, SoundFormat::Opus) << name.ToUtf8();
        } else {
            EXPECT_EQ(heard.format, SoundFormat::Wave) << name.ToUtf8();
            EXPECT_EQ(SamplesOf(index), heard.samples) << name.ToUtf8() << " is not 16-bit mono at 44.1 kHz";
        }
        // The module's whole-second waits come from this length.
        EXPECT_NEAR(static_cast<double>(s.package.WaveDurationAt(index)), heard.Seconds(), 0.001) << name.ToUtf8();
        EXPECT_NE(s.package.PlayWaveAt(index, SND_ASYNC), 0) << name.ToUtf8() << " does not play";
    }
    PlaySoundA(nullptr, nullptr, 0);
}

// Heard through the module's own decoder: one loudness, no clipping, and
// silence at both ends (the codec leaves a trace of noise there, far below
// anything audible).
TEST(SampleSounds, SpeechSharesOneLoudnessAndBeginsAndEndsInSilence) {
    SamplePackage& s = SamplePackage::Get();
    const wave::LevelTarget& level = kSpeechRecipe.level;
    constexpr double kQuietSeconds = 0.2;
    constexpr double kSilenceDb = -50.0;  // 29 dB under the speech, a codec's trace
    int spoken = 0;
    for (int index : s.EntriesEndingIn(".wav")) {
        const AnsiString& name = s.package.Directory()[static_cast<std::size_t>(index)].name;
        if (!IsSpeech(name)) continue;
        ++spoken;
        const Heard heard = Hear(index);
        ASSERT_GT(heard.Seconds(), 2 * kQuietSeconds) << name.ToUtf8();
        const double active = wave::ActiveLevelDb(heard.samples);
        const double peak = wave::PeakDb(heard.samples);
        EXPECT_LE(peak, level.peakLimitDb + kCodecPeakDb) << name.ToUtf8();
        // On the target, or below it only where the peak limit held it back.
        if (peak < level.peakLimitDb - kCodecPeakDb) {
            EXPECT_NEAR(active, level.targetDb, kCodecLevelDb) << name.ToUtf8();
        } else {
            EXPECT_LE(active, level.targetDb + kCodecLevelDb) << name.ToUtf8();
            EXPECT_GE(active, level.targetDb - 4.0) << name.ToUtf8() << " is much quieter than the rest";
        }
        EXPECT_LT(wave::PeakDb(heard.Start(kQuietSeconds)), kSilenceDb) << name.ToUtf8() << " starts with sound";
        EXPECT_LT(wave::PeakDb(heard.End(kQuietSeconds)), kSilenceDb) << name.ToUtf8() << " ends with sound";
    }
    EXPECT_GT(spoken, 400);
}

// The length the module reads from each stream is what another decoder
// (opusinfo, of opus-tools) reports, to 10 ms.
TEST(SampleSounds, EveryOpusLengthIsWithin10MsOfAnIndependentDecoder) {
    SamplePackage& s = SamplePackage::Get();
    const Sandbox scratch("kw_opusinfo");
    const std::filesystem::path file = scratch.Dir() / "sound.opus";
    int compared = 0;
    for (int index : s.EntriesEndingIn(".wav")) {
        if (s.package.SoundFormatOfEntry(index) != SoundFormat::Opus) continue;
        const std::vector<std::uint8_t> bytes = s.package.ReadEntry(index);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        const std::string report = CommandOutput("opusinfo " + file.string());
        const std::size_t at = report.find("Playback length: ");
        ASSERT_NE(at, std::string::npos) << report;
        int minutes = 0;
        double seconds = 0;
        ASSERT_EQ(std::sscanf(report.c_str() + at, "Playback length: %dm:%lfs", &minutes, &seconds), 2) << report;
        const std::string name = s.package.Directory()[static_cast<std::size_t>(index)].name.ToUtf8();
        EXPECT_NEAR(static_cast<double>(s.package.WaveDurationAt(index)), minutes * 60 + seconds, 0.010) << name;
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

// Small enough to ship with many more phrases: under 40 KiB a phrase, all
// its sounds and pictures and the window's own shares included.
TEST(SamplePackageSize, UnderFortyKibibytesAPhrase) {
    SamplePackage& s = SamplePackage::Get();
    std::size_t phrases = 0;
    for (const QuestTopic& topic : s.material) phrases += topic.size();
    ASSERT_GT(phrases, 0u);
    EXPECT_LT(static_cast<double>(s.package.FileSize()) / static_cast<double>(phrases), 40.0 * 1024)
        << s.package.FileSize() << " bytes for " << phrases << " phrases";
}

TEST(SampleSounds, APromptLeavesItsLastWordOut) {
    SamplePackage& s = SamplePackage::Get();
    int prompts = 0;
    for (const QuestTopic& topic : s.material)
        for (const SngQuest& q : topic) {
            if (!MissesOnlyLastWord(q)) {
                EXPECT_EQ(q.SoundName, q.FullSoundName) << q.Describe().ToUtf8();
                continue;
            }
            ++prompts;
            ASSERT_TRUE(q.SoundName.starts_with(kPromptSoundFolder)) << q.Describe().ToUtf8();
            EXPECT_EQ(q.SoundKey, SoundKeyOf(q.Words, q.Words.size() - 1));
            // The whole phrase says one word more.
            EXPECT_LT(s.package.WaveDuration(q.SoundName) + 0.15, s.package.WaveDuration(q.FullSoundName))
                << q.Describe().ToUtf8();
        }
    EXPECT_GT(prompts, 100);
}

// The pitch of a stretch of a tone, from its zero crossings.
double PitchHz(const wave::Samples& s, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * wave::kSampleRate);
    const auto end = static_cast<std::size_t>(to * wave::kSampleRate);
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end && i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / (2 * (to - from));
}

TEST(SampleSounds, FeedbackTonesAreShortAsLoudAsSpeechAndRiseForRightAndFallForWrong) {
    SamplePackage& s = SamplePackage::Get();
    struct Tone {
        const AnsiString& name;
        bool rises;
    };
    for (const Tone& tone : {Tone{kDobrze, true}, Tone{kZle, false}}) {
        SCOPED_TRACE(tone.name.ToUtf8());
        const int index = s.package.FindEntry(tone.name);
        ASSERT_GE(index, 0);
        const wave::Samples samples = SamplesOf(index);
        // Under a second: the feedback waits keep their fixed length.
        EXPECT_LT(Seconds(samples), 1.0);
        EXPECT_GT(Seconds(samples), 0.3);
        EXPECT_NEAR(wave::ActiveLevelDb(samples), kSpeechRecipe.level.targetDb, 2.0);
        const double first = PitchHz(samples, 0.03, 0.10);
        const double last = PitchHz(samples, 0.40, 0.48);
        if (tone.rises) {
            EXPECT_GT(last, first * 1.2);
        } else {
            EXPECT_LT(last, first / 1.2);
        }
        EXPECT_GT(std::min(first, last), 250.0) << "too low for small loudspeakers";
    }
}

// Whether a JPEG stream has a frame marker of this kind before its first scan.
bool HasFrame(const std::vector<std::uint8_t>& bytes, std::uint8_t marker) {
    for (std::size_t i = 2; i + 3 < bytes.size();) {
        if (bytes[i] != 0xFF || bytes[i + 1] == 0xDA) return false;
        if (bytes[i + 1] == marker) return true;
        i += 2 + static_cast<std::size_t>(bytes[i + 2] << 8 | bytes[i + 3]);
    }
    return false;
}

TEST(SamplePictures, EveryAnswerPictureIsABaselineJpegOfEmojiOnWhite) {
    SamplePackage& s = SamplePackage::Get();
    const std::vector<int> jpegs = s.EntriesEndingIn(".jpg");
    ASSERT_GT(jpegs.size(), 300u);
    for (int index : jpegs) {
        const std::string name = s.package.Directory()[static_cast<std::size_t>(index)].name.ToUtf8();
        const std::vector<std::uint8_t> bytes = s.package.ReadEntry(index);
        EXPECT_TRUE(HasFrame(bytes, 0xC0)) << name << " is not baseline";
        RgbaImage image;
        ASSERT_NO_THROW(image = DecodeJpeg(bytes.data(), bytes.size())) << name;
        ASSERT_EQ(image.width, image.height) << name;
        EXPECT_GE(image.width, 256) << name;
        int drawn = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) drawn += image.PixelRgb(x, y) != 0xFFFFFF;
        EXPECT_GT(drawn, image.width * image.height / 20) << name << " shows almost nothing";
        for (const auto& [x, y] : {std::pair{1, 1}, {image.width - 2, 1}, {1, image.height - 2}})
            EXPECT_EQ(image.PixelRgb(x, y) & 0xF0F0F0, 0xF0F0F0u) << name << " corner not white";
    }
}

TEST(SamplePictures, EveryBitmapIs24BitAndTheClocksFitTheirLayers) {
    SamplePackage& s = SamplePackage::Get();
    const auto bitmap = [&](const AnsiString& name) {
        const int index = s.package.FindEntry(name);
        EXPECT_GE(index, 0) << name.ToUtf8();
        const std::vector<std::uint8_t> bytes = s.package.ReadEntry(index);
        EXPECT_GE(bytes.size(), 54u);
        if (bytes.size() >= 54) {
            EXPECT_EQ(bytes[28], 24) << name.ToUtf8();
        }
        RgbaImage image;
        EXPECT_NO_THROW(image = DecodeBmp(bytes.data(), bytes.size())) << name.ToUtf8();
        return image;
    };
    for (int layer = 0; layer < CClock::LayerCount; ++layer) {
        // The size the clock gives the layer at the pictures' side.
        const TRect r = CClock::LayerPixels(layer, 192);
        const int width = r.Width();
        const int height = r.Height();
        for (int step = 0; step <= CClock::LastStep; ++step) {
            const RgbaImage image = bitmap(CClock::PictureName(layer, step));
            EXPECT_EQ(image.width, width) << CClock::PictureName(layer, step);
            EXPECT_EQ(image.height, height) << CClock::PictureName(layer, step);
        }
    }
    const RgbaImage speaker = bitmap(ControlPanel::SpeakerPicture());
    EXPECT_EQ(speaker.width, speaker.height);
    EXPECT_GE(speaker.width, 64);
}

}  // namespace
