#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "WaveFixtures.h"
#include "sounds/OpusFile.h"
#include "text/AnsiString.h"
#include "win/SoundDecoder.h"
#include "win/WinApi.h"

namespace {

using namespace wavetest;

BOOL PlayMemory(const Bytes& w, DWORD flags = SND_ASYNC)
{
    return PlaySoundA(reinterpret_cast<const char*>(w.data()), nullptr, flags | SND_MEMORY);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override { PlaySoundA(nullptr, nullptr, SND_SYNC); }
    void TearDown() override { PlaySoundA(nullptr, nullptr, SND_SYNC); }
};

// Long enough that it is surely still queued when the next line looks.
constexpr int kLongMs = 3000;

TEST_F(Sound, WaveFromMemoryPlaysAndNullStopsIt)
{
    const auto before = winapi::GetSoundCounters();
    Bytes wave = MakeWave(kLongMs);
    EXPECT_NE(PlayMemory(wave), 0);
    std::fill(wave.begin(), wave.end(), 0);  // the caller's buffer is free again at once
    EXPECT_TRUE(winapi::IsSoundPlaying());
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started + 1);

    EXPECT_NE(PlaySoundA(nullptr, nullptr, SND_SYNC), 0);
    EXPECT_FALSE(winapi::IsSoundPlaying());
    EXPECT_EQ(winapi::GetSoundCounters().cutOff, before.cutOff + 1);
}

TEST_F(Sound, NewSoundCutsOffThePlayingOne)
{
    const Bytes wave = MakeWave(kLongMs);
    const auto before = winapi::GetSoundCounters();
    ASSERT_NE(PlayMemory(wave), 0);
    ASSERT_NE(PlayMemory(wave), 0);
    const auto after = winapi::GetSoundCounters();
    EXPECT_EQ(after.started, before.started + 2);
    EXPECT_EQ(after.cutOff, before.cutOff + 1);
    EXPECT_TRUE(winapi::IsSoundPlaying());
}

TEST_F(Sound, PurgeStopsAndNoStopLeavesThePlayingSoundAlone)
{
    const Bytes wave = MakeWave(kLongMs);
    ASSERT_NE(PlayMemory(wave), 0);
    const auto before = winapi::GetSoundCounters();
    EXPECT_EQ(PlayMemory(wave, SND_ASYNC | SND_NOSTOP), 0);
    EXPECT_EQ(winapi::GetSoundCounters().cutOff, before.cutOff);
    EXPECT_TRUE(winapi::IsSoundPlaying());

    const Bytes other = MakeWave(100);
    EXPECT_NE(PlaySoundA(reinterpret_cast<const char*>(other.data()), nullptr, SND_MEMORY | SND_PURGE), 0);
    EXPECT_FALSE(winapi::IsSoundPlaying());
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started);
}

TEST_F(Sound, SynchronousSoundReturnsWhenItHasPlayed)
{
    const auto before = winapi::GetSoundCounters();
    EXPECT_NE(PlayMemory(MakeWave(100), SND_SYNC), 0);
    EXPECT_FALSE(winapi::IsSoundPlaying());
    EXPECT_NE(PlayMemory(MakeWave(100)), 0);
    const auto after = winapi::GetSoundCounters();
    EXPECT_EQ(after.started, before.started + 2);
    EXPECT_EQ(after.cutOff, before.cutOff);  // the first had ended: nothing was cut off
}

TEST_F(Sound, OtherSampleFormatsAreConverted)
{
    struct Case {
        const char* name;
        WaveShape shape;
    };
    const Case cases[] = {
        {"8-bit mono 8 kHz", {1, 1, 8000, 8, false}},
        {"16-bit stereo 48 kHz", {1, 2, 48000, 16, false}},
        {"32-bit PCM 22.05 kHz", {1, 1, 22050, 32, false}},
        {"float mono 44.1 kHz", {3, 1, 44100, 32, false}},
        {"extensible 16-bit stereo", {1, 2, 44100, 16, true}},
    };
    for (const auto& c : cases) {
        EXPECT_NE(PlayMemory(MakeWave(kLongMs, c.shape)), 0) << c.name;
        EXPECT_TRUE(winapi::IsSoundPlaying()) << c.name;
    }
}

TEST_F(Sound, BrokenWavesDoNotPlay)
{
    const Bytes good = MakeWave(50);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"text", Bytes{'h', 'e', 'l', 'l', 'o', 0}});
    cases.push_back({"empty text", Bytes{0}});
    {
        Bytes b = good;
        b[8] = 'X';  // not WAVE
        cases.push_back({"not a wave", b});
    }
    {
        Bytes b(good.begin(), good.begin() + 12);  // header only
        FixRiffSize(b);
        cases.push_back({"no chunks", b});
    }
    {
        Bytes b(good.begin(), good.begin() + 100);  // data chunk claims more than there is
        FixRiffSize(b);
        cases.push_back({"truncated data", b});
    }
    {
        Bytes b(good.begin(), good.begin() + 30);  // cut inside the fmt chunk
        FixRiffSize(b);
        cases.push_back({"truncated fmt", b});
    }
    {
        Bytes b = good;
        b[20] = 2;  // ADPCM
        cases.push_back({"compressed", b});
    }
    {
        Bytes b = good;
        b[22] = 0;  // no channels
        cases.push_back({"no channels", b});
    }
    {
        Bytes b = good;
        b[27] = 0x7F;  // a rate no sound has
        cases.push_back({"absurd rate", b});
    }
    {
        Bytes b = good;
        b[32] = 3;  // block size that fits no sample
        cases.push_back({"bad block size", b});
    }
    {
        Bytes b = good;
        std::memcpy(&b[36], "junk", 4);  // no data chunk left
        cases.push_back({"no data", b});
    }
    const auto before = winapi::GetSoundCounters();
    for (const auto& c : cases) {
        EXPECT_EQ(PlayMemory(c.bytes), 0) << c.name;
        EXPECT_EQ(PlayMemory(c.bytes, SND_SYNC), 0) << c.name;
    }
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started);
    EXPECT_FALSE(winapi::IsSoundPlaying());
}

class SoundFile : public Sound {
protected:
    void SetUp() override
    {
        Sound::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("kw_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        Sound::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Writes `bytes` under the UTF-8 `name` and returns the path in Windows-1250.
    AnsiString Write(const std::string& name, const Bytes& bytes)
    {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return AnsiString::FromUtf8(path.string());
    }
    std::filesystem::path dir_;
};

TEST_F(SoundFile, FilePathPlaysThroughEitherCall)
{
    const AnsiString path = Write("dźwięk.wav", MakeWave(kLongMs));
    EXPECT_NE(PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC), 0);
    EXPECT_TRUE(winapi::IsSoundPlaying());
    PlaySoundA(nullptr, nullptr, SND_SYNC);

    EXPECT_NE(PlaySoundA(path.c_str(), nullptr, SND_ASYNC), 0);  // no SND_MEMORY: a path
    EXPECT_TRUE(winapi::IsSoundPlaying());
    PlaySoundA(nullptr, nullptr, SND_SYNC);

    EXPECT_NE(sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT), 0);
    EXPECT_TRUE(winapi::IsSoundPlaying());
    EXPECT_NE(sndPlaySoundA(nullptr, 0), 0);
    EXPECT_FALSE(winapi::IsSoundPlaying());
}

TEST_F(SoundFile, MissingOrBrokenFileDoesNotPlay)
{
    const AnsiString missing = AnsiString::FromUtf8((dir_ / "brak.wav").string());
    EXPECT_EQ(PlaySoundA(missing.c_str(), nullptr, SND_FILENAME | SND_ASYNC), 0);
    EXPECT_EQ(sndPlaySoundA(missing.c_str(), SND_ASYNC), 0);

    Bytes cut = MakeWave(100);
    cut.resize(cut.size() / 2);  // RIFF size says more than the file holds
    const AnsiString broken = Write("cut.wav", cut);
    EXPECT_EQ(sndPlaySoundA(broken.c_str(), SND_ASYNC), 0);
    EXPECT_FALSE(winapi::IsSoundPlaying());
}

// Without a usable driver the dummy one takes over.  A fresh process is needed
// because the device is opened once per process.
TEST(SoundDriver, FallsBackToTheDummyDriver)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            const Bytes wave = MakeWave(kLongMs);
            const bool ok = PlayMemory(wave) != 0 && winapi::IsSoundPlaying();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// What the output device came to, told before any sound is due, each in a
// fresh process: the device opens once in a process's life.
TEST(SoundDriver, SaysWhetherSoundsAreHeardAndWhyNot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* driver;
        winapi::SoundState state;
        const char* problem;  // SDL's words hold this, or "" for none
    } cases[] = {
        {"dummy", winapi::SoundState::SwitchedOff, ""},
        {"no-such-driver", winapi::SoundState::NoDevice, "no-such-driver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        EXPECT_EXIT(
            {
                ::setenv("SDL_AUDIODRIVER", c.driver, 1);
                const winapi::SoundOutput output = winapi::GetSoundOutput();
                const bool problemAsSaid = *c.problem ? output.problem.find(c.problem) != std::string::npos
                                                      : output.problem.empty();
                // Sounds go on to the dummy driver either way, silently.
                std::_Exit(output.state == c.state && output.driver == "dummy" && problemAsSaid ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace

namespace {

// What one sound may take is bounded by its length: a low-rate wave of many
// minutes would otherwise grow many times over as it is converted.
TEST_F(Sound, SoundsLongerThanAMinuteDoNotPlay)
{
    const WaveShape lowRate{1, 1, 1000, 8, false};
    const struct {
        const char* name;
        int ms;
        bool plays;
    } cases[] = {
        {"59 s", 59000, true},
        {"60 s", 60000, true},
        {"61 s", 61000, false},
        {"10 MB of 8-bit 1000 Hz", 10000000, false},
    };
    for (const auto& c : cases) {
        const Bytes wave = MakeWave(c.ms, lowRate);
        const auto before = winapi::GetSoundCounters();
        EXPECT_EQ(PlayMemory(wave) != 0, c.plays) << c.name;
        EXPECT_EQ(winapi::PlaySoundBytes(wave.data(), wave.size(), SND_ASYNC) != 0, c.plays) << c.name;
        EXPECT_EQ(winapi::GetSoundCounters().started - before.started, c.plays ? 2 : 0) << c.name;
        const SoundProbe probe = ProbeSound(wave.data(), wave.size());
        EXPECT_EQ(probe.info.format, SoundFormat::Wave) << c.name;
        EXPECT_NEAR(probe.info.Seconds(), c.ms / 1000.0, 0.001) << c.name;
        EXPECT_EQ(probe.problem.find("longer than 60 s") != std::string::npos, !c.plays) << c.name << ": " << probe.problem;
        PlaySoundA(nullptr, nullptr, SND_SYNC);
    }
}

// A sound is decoded and converted as the device asks for it, a piece at a
// time: a moment after a long one starts, only a little of it is decoded.
TEST_F(Sound, ALongSoundIsDecodedAsItPlaysNotAtOnce)
{
    const Bytes wave = MakeWave(50000, {1, 1, 8000, 8, false});  // 400,000 bytes of samples
    const auto before = winapi::GetSoundCounters();
    ASSERT_NE(PlayMemory(wave), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::uint64_t decoded = winapi::GetSoundCounters().decodedBytes - before.decodedBytes;
    EXPECT_GT(decoded, 0u);
    EXPECT_LT(decoded, 40000u) << "a tenth of the sound, 5 s of it, decoded in 0.2 s";
    EXPECT_TRUE(winapi::IsSoundPlaying());
}

// Every byte of a short sound reaches the device, and then it is over.
TEST_F(Sound, AShortSoundIsDecodedWholeAndEnds)
{
    const Bytes wave = MakeWave(300, {1, 2, 48000, 16, false});
    const auto before = winapi::GetSoundCounters();
    ASSERT_NE(PlayMemory(wave, SND_SYNC), 0);
    EXPECT_EQ(winapi::GetSoundCounters().decodedBytes - before.decodedBytes, 48000u * 300 / 1000 * 4);
    EXPECT_FALSE(winapi::IsSoundPlaying());
}

}  // namespace

namespace {

// `ms` of a tone at 44.1 kHz, as the material build encodes speech.
Bytes MakeOpus(int ms)
{
    wave::Samples samples(static_cast<std::size_t>(44100LL * ms / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<double>(i) * 2 * 3.14159265 * 440 / 44100));
    return OpusFile(samples);
}

// An Ogg Opus stream is known by its first bytes, carries its own length and
// plays through the call that is given its size; PlaySoundA, which knows a
// sound in memory only by a RIFF header, does not take it.
TEST_F(Sound, AnOpusStreamPlaysWithTheLengthItCarries)
{
    const Bytes opus = MakeOpus(1500);
    EXPECT_EQ(SoundFormatOf(opus.data(), opus.size()), SoundFormat::Opus);
    const SoundProbe probe = ProbeSound(opus.data(), opus.size());
    ASSERT_TRUE(probe.Playable()) << probe.problem;
    EXPECT_EQ(probe.info.format, SoundFormat::Opus);
    EXPECT_NEAR(probe.info.Seconds(), 1.5, 0.001);

    const auto before = winapi::GetSoundCounters();
    EXPECT_EQ(PlayMemory(opus), 0);
    EXPECT_NE(winapi::PlaySoundBytes(opus.data(), opus.size(), SND_ASYNC), 0);
    EXPECT_TRUE(winapi::IsSoundPlaying());
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started + 1);
    std::string problem;
    EXPECT_EQ(DecodeWholeSound(opus.data(), opus.size(), problem), 72000) << problem;
}

TEST_F(Sound, OpusStreamsThatAreTooLongOrBrokenDoNotPlay)
{
    const Bytes whole = MakeOpus(500);
    const struct {
        const char* name;
        Bytes bytes;
        const char* problem;
    } cases[] = {
        {"61 s", MakeOpus(61000), "longer than 60 s"},
        {"cut inside its headers", Bytes(whole.begin(), whole.begin() + 60), "not an Ogg Opus stream"},
        {"only the page mark", Bytes{'O', 'g', 'g', 'S'}, "not an Ogg Opus stream"},
    };
    for (const auto& c : cases) {
        const SoundProbe probe = ProbeSound(c.bytes.data(), c.bytes.size());
        EXPECT_NE(probe.problem.find(c.problem), std::string::npos) << c.name << ": " << probe.problem;
        EXPECT_EQ(winapi::PlaySoundBytes(c.bytes.data(), c.bytes.size(), SND_ASYNC), 0) << c.name;
    }
    EXPECT_FALSE(winapi::IsSoundPlaying());
}

}  // namespace
