#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "WaveFixtures.h"
#include "text/AnsiString.h"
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

}  // namespace
