// Pictures and sounds from a package or from loose files.

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include <string>
#include <vector>

#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "sys/Exceptions.h"
#include "vcl/Graphics.h"
#include "win/WinApi.h"

using namespace pkgtest;

namespace {

// gtest makes a new fixture object for each test, so the package is written and opened anew every
// time and picture_ starts unloaded.
class PackageMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names are in mixed case so that lookups spelled otherwise must fold it. The zly
        // entries have a fitting extension and type code but undecodable bytes, and sekunda.wav is
        // 88200 zero bytes with no wave header.
        WritePackage(dir_.File("p.dat"), {
                                             {"pic\\Kot.bmp", TinyBmp(), 4},
                                             {"pic\\zly.bmp", BytesOf("BM not a bitmap"), 4},
                                             {"pic\\Kot.jpg", TinyJpeg(), 2},
                                             {"pic\\zly.jpg", BytesOf("not a jpeg at all"), 2},
                                             {"wav\\a.wav", SilentWave(4410), 3},
                                             {"wav\\b.wav", SilentWave(4410), 3},
                                             {"wav\\krotki.wav", BytesOf("RIFF"), 3},
                                             {"wav\\sekunda.wav", Bytes(88200, 0), 3},
                                         });
        package_ = std::make_unique<RESDATFILE>(dir_.File("p.dat"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use package_
        // without checking it again.
        ASSERT_EQ(package_->Status(), 0);
    }

    // Members are destroyed in reverse order, so package_ goes before dir_, whose folder holds the
    // file it was opened on.
    ScratchDir dir_;
    std::unique_ptr<RESDATFILE> package_;
    TPicture picture_;
};

}  // namespace

TEST_F(PackageMedia, BitmapFromPackage)
{
    // The results are told apart throughout: 1 for a loaded picture, 0 for a bitmap that is
    // present but does not decode, -1 for a name that is not found.
    EXPECT_EQ(package_->LoadBitmap("PIC\\KOT.BMP", &picture_, false), 1);
    EXPECT_NE(dynamic_cast<TBitmap*>(picture_.Graphic()), nullptr);
    EXPECT_EQ(picture_.Width(), 1);
    EXPECT_EQ(picture_.Height(), 1);

    EXPECT_EQ(package_->LoadBitmap("pic\\zly.bmp", &picture_, false), 0);
    EXPECT_EQ(package_->LoadBitmap("pic\\brak.bmp", &picture_, false), -1);
}

TEST_F(PackageMedia, JpegFromPackage)
{
    EXPECT_EQ(package_->LoadJpeg("pic\\kot.jpg", &picture_, false), 1);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture_.Graphic()), nullptr);
    EXPECT_EQ(picture_.Width(), 2);
    EXPECT_EQ(picture_.Height(), 2);

    EXPECT_EQ(package_->LoadJpeg("pic\\brak.jpg", &picture_, false), -1);
    // A JPEG that does not decode is the caller's to handle.
    EXPECT_THROW(package_->LoadJpeg("pic\\zly.jpg", &picture_, false), Exception);
}

TEST_F(PackageMedia, PicturesFromLooseFiles)
{
    WriteFile(dir_.Path() / "kot.bmp", TinyBmp());
    WriteFile(dir_.Path() / "kot.jpg", TinyJpeg());
    EXPECT_EQ(package_->LoadBitmap(dir_.File("kot.bmp"), &picture_, true), 1);
    EXPECT_EQ(picture_.Width(), 1);
    EXPECT_EQ(package_->LoadJpeg(dir_.File("kot.jpg"), &picture_, true), 1);
    // picture_ still held the bitmap of width 1, so a width of 2 shows that the JPEG replaced it.
    EXPECT_EQ(picture_.Width(), 2);
    EXPECT_EQ(package_->LoadBitmap(dir_.File("brak.bmp"), &picture_, true), -1);
    EXPECT_EQ(package_->LoadJpeg(dir_.File("brak.jpg"), &picture_, true), -1);
    // A loose file is looked up on disk, never in the package.
    EXPECT_EQ(package_->LoadJpeg("pic\\kot.jpg", &picture_, true), -1);
}

TEST_F(PackageMedia, WaveDurationFromSize)
{
    // The duration comes from the entry's size alone: 88200 bytes at 88200 bytes per second give
    // exactly 1.0, although the entry has no header.
    EXPECT_EQ(package_->WaveDuration("WAV\\SEKUNDA.WAV"), 1.0L);
    // A missing entry also gives 0.0, so the duration cannot tell a missing sound from an empty
    // one.
    EXPECT_EQ(package_->WaveDuration("wav\\brak.wav"), 0.0L);
    const long double tenth = package_->WaveDuration("wav\\a.wav");  // header counts too
    // 4410 samples of two bytes are 8820 bytes, and the 44 header bytes bring the result to about
    // 0.1005 s.
    EXPECT_EQ(tenth, (8820.0L + 44.0L) / 88200.0L);
    // The conversion to int truncates, so a sound shorter than a second counts as 0 whole seconds.
    EXPECT_EQ(static_cast<int>(tenth), 0);
}

TEST(PackageWaveDuration, NegativeSizeCountsAsNothing)
{
    ScratchDir dir;
    // The directory is written by hand because WritePackage is given only the data, not a size.
    // Without the floor at zero, -88200 bytes would come out as -1.0 s.
    WriteFile(dir.Path() / "p.dat", RawPackage().Int32(1).Entry("a.wav", 0, -88200, 3).Get());
    RESDATFILE package(dir.File("p.dat"));
    EXPECT_EQ(package.WaveDuration("a.wav"), 0.0L);
    // The entry exists, so the answer is 0 for unplayable and not -1 for missing.
    EXPECT_EQ(package.PlayWave("a.wav", SND_ASYNC, false), 0);
}

TEST_F(PackageMedia, SoundsFromPackage)
{
    EXPECT_EQ(package_->PlayWave("wav\\brak.wav", SND_ASYNC, false), -1);
    // Too short for a wave header: nothing is handed to the sound service.
    EXPECT_EQ(package_->PlayWave("wav\\krotki.wav", SND_ASYNC, false), 0);

    // Only differences between two readings are compared, so sounds started by earlier tests do
    // not matter.
    const winapi::SoundCounters before = winapi::GetSoundCounters();
    EXPECT_NE(package_->PlayWave("WAV\\A.WAV", SND_ASYNC, false), 0);
    EXPECT_NE(package_->PlayWave("wav\\b.wav", SND_ASYNC, false), 0);
    const winapi::SoundCounters after = winapi::GetSoundCounters();
    EXPECT_EQ(after.started - before.started, 2);
    EXPECT_GE(after.cutOff - before.cutOff, 1);  // the first sound is cut off by the second
    // A null name stops the sound still playing, so asynchronous playback does not outlast the
    // test.
    PlaySoundA(nullptr, nullptr, SND_SYNC);
}

TEST_F(PackageMedia, TruncatedWaveIsNotPlayedAndNotReadPastItsBytes)
{
    // The header's lengths run past the bytes held; the sound service knows the
    // wave only by them, so the reader must cut them to its buffer.
    Bytes wave = SilentWave(4410);
    // Half of the 8864 bytes is 4432, while the header still announces 8820 bytes of samples.
    wave.resize(wave.size() / 2);
    WritePackage(dir_.File("q.dat"), {{"cut.wav", wave, 3}});
    RESDATFILE package(dir_.File("q.dat"));
    const winapi::SoundCounters before = winapi::GetSoundCounters();
    EXPECT_EQ(package.PlayWave("cut.wav", SND_ASYNC, false), 0);
    // The return value alone would not show that nothing was started; the unchanged counter does.
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started);
}

TEST_F(PackageMedia, SoundFromLooseFile)
{
    WriteFile(dir_.Path() / "a.wav", SilentWave(441));
    EXPECT_GT(package_->PlayWave(dir_.File("a.wav"), SND_ASYNC, true), 0);
    EXPECT_EQ(package_->PlayWave(dir_.File("brak.wav"), SND_ASYNC, true), -1);
    PlaySoundA(nullptr, nullptr, SND_SYNC);
}

namespace {

// The log lines that begin with `prefix` (after the time stamp).
std::vector<std::string> LoggedLines(const std::string& prefix)
{
    // The log is converted to UTF-8 so that prefixes with Polish letters, such as "dźwięku", match
    // the literals in the tests.
    const Bytes text = ReadFile(TodayLogFile(kw::kLogSource).ToUtf8());
    const std::string utf8 = AnsiString(std::string(text.begin(), text.end())).ToUtf8();
    std::vector<std::string> lines;
    // Each hit is cut just before its '\r', which drops the line ending. On a last line without
    // one, substr stops at the end of the text. The search resumes one byte further on, so every
    // later occurrence is found too.
    for (std::size_t at = utf8.find(prefix); at != std::string::npos; at = utf8.find(prefix, at + 1))
        lines.push_back(utf8.substr(at, utf8.find('\r', at) - at));
    return lines;
}

}  // namespace

// A sound too long to play and a picture too large to show are refused like
// undecodable ones, and the log says why, once per entry however often the
// session asks for them.
TEST(PackageRefusals, ASoundTooLongAndAPictureTooLargeAreRefusedAndLoggedOnce)
{
    ScratchDir dir;
    // Kept so that the end of the test can put it back; otherwise later tests in the same process
    // would inherit a folder that belongs to this one.
    const AnsiString savedHost = HostFolder();
    SetHostFolderOverride(AnsiString::FromUtf8(dir.Path().string() + "/"));
    PrepareLogFolder(kw::kLogSource);
    Bytes wide = TinyJpeg();
    // FF C0 starts a JPEG frame header: two bytes of length, one of precision, two of height, then
    // the width at i + 7, high byte first. 5000 is 0x1388, so 0x13 and 0x88 are stored. The height
    // stays 2, hence "5000x2" in the log. The loop bound keeps i + 8 inside the buffer.
    for (std::size_t i = 0; i + 9 < wide.size(); ++i)
        if (wide[i] == 0xFF && wide[i + 1] == 0xC0) {
            wide[i + 7] = 5000 >> 8;  // width
            wide[i + 8] = 5000 & 0xFF;
        }
    // minuta.wav sits on the limit and must play, although its 44 header bytes make the whole
    // entry slightly longer than 60 s by WaveDuration's reckoning.
    WritePackage(dir.File("p.dat"), {{"pic\\szeroki.jpg", wide, 2},
                                     {"wav\\dlugi.wav", SilentWave(44100 * 61), 3},
                                     {"wav\\minuta.wav", SilentWave(44100 * 60), 3}});
    RESDATFILE package(dir.File("p.dat"));
    TPicture picture;
    // The second round must be refused in the same way but add nothing to the log.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(package.LoadJpeg("pic\\szeroki.jpg", &picture, false), EJPEG);
        EXPECT_EQ(package.PlayWave("wav\\dlugi.wav", SND_ASYNC, false), 0);
    }
    EXPECT_NE(package.PlayWave("wav\\minuta.wav", SND_ASYNC, false), 0);
    PlaySoundA(nullptr, nullptr, SND_SYNC);
    // Comparing the whole vector also checks the count, since a repeated line would make it
    // longer.
    EXPECT_EQ(LoggedLines("Nie wczytano obrazu"),
              std::vector<std::string>{"Nie wczytano obrazu pic\\szeroki.jpg: JPEG image too large (5000x2)"});
    EXPECT_EQ(LoggedLines("Nie odtworzono dźwięku"),
              std::vector<std::string>{"Nie odtworzono dźwięku wav\\dlugi.wav: longer than 60 s (61.0 s)"});
    SetHostFolderOverride(savedHost);
}
