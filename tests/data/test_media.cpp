// Pictures and sounds from a package or from loose files.

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "sys/Exceptions.h"
#include "vcl/Graphics.h"
#include "win/WinApi.h"

using namespace pkgtest;

namespace {

class PackageMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        ASSERT_EQ(package_->Status(), 0);
    }

    ScratchDir dir_;
    std::unique_ptr<RESDATFILE> package_;
    TPicture picture_;
};

}  // namespace

TEST_F(PackageMedia, BitmapFromPackage)
{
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
    EXPECT_EQ(picture_.Width(), 2);
    EXPECT_EQ(package_->LoadBitmap(dir_.File("brak.bmp"), &picture_, true), -1);
    EXPECT_EQ(package_->LoadJpeg(dir_.File("brak.jpg"), &picture_, true), -1);
    // A loose file is looked up on disk, never in the package.
    EXPECT_EQ(package_->LoadJpeg("pic\\kot.jpg", &picture_, true), -1);
}

TEST_F(PackageMedia, WaveDurationFromSize)
{
    EXPECT_EQ(package_->WaveDuration("WAV\\SEKUNDA.WAV"), 1.0L);
    EXPECT_EQ(package_->WaveDuration("wav\\brak.wav"), 0.0L);
    const long double tenth = package_->WaveDuration("wav\\a.wav");  // header counts too
    EXPECT_EQ(tenth, (8820.0L + 44.0L) / 88200.0L);
    EXPECT_EQ(static_cast<int>(tenth), 0);
}

TEST(PackageWaveDuration, NegativeSizeCountsAsNothing)
{
    ScratchDir dir;
    WriteFile(dir.Path() / "p.dat", RawPackage().Int32(1).Entry("a.wav", 0, -88200, 3).Get());
    RESDATFILE package(dir.File("p.dat"));
    EXPECT_EQ(package.WaveDuration("a.wav"), 0.0L);
    EXPECT_EQ(package.PlayWave("a.wav", SND_ASYNC, false), 0);
}

TEST_F(PackageMedia, SoundsFromPackage)
{
    EXPECT_EQ(package_->PlayWave("wav\\brak.wav", SND_ASYNC, false), -1);
    // Too short for a wave header: nothing is handed to the sound service.
    EXPECT_EQ(package_->PlayWave("wav\\krotki.wav", SND_ASYNC, false), 0);

    const winapi::SoundCounters before = winapi::GetSoundCounters();
    EXPECT_NE(package_->PlayWave("WAV\\A.WAV", SND_ASYNC, false), 0);
    EXPECT_NE(package_->PlayWave("wav\\b.wav", SND_ASYNC, false), 0);
    const winapi::SoundCounters after = winapi::GetSoundCounters();
    EXPECT_EQ(after.started - before.started, 2);
    EXPECT_GE(after.cutOff - before.cutOff, 1);  // the first sound is cut off by the second
    PlaySoundA(nullptr, nullptr, SND_SYNC);
}

TEST_F(PackageMedia, TruncatedWaveIsNotPlayedAndNotReadPastItsBytes)
{
    // The header's lengths run past the bytes held; the sound service knows the
    // wave only by them, so the reader must cut them to its buffer.
    Bytes wave = SilentWave(4410);
    wave.resize(wave.size() / 2);
    WritePackage(dir_.File("q.dat"), {{"cut.wav", wave, 3}});
    RESDATFILE package(dir_.File("q.dat"));
    const winapi::SoundCounters before = winapi::GetSoundCounters();
    EXPECT_EQ(package.PlayWave("cut.wav", SND_ASYNC, false), 0);
    EXPECT_EQ(winapi::GetSoundCounters().started, before.started);
}

TEST_F(PackageMedia, SoundFromLooseFile)
{
    WriteFile(dir_.Path() / "a.wav", SilentWave(441));
    EXPECT_GT(package_->PlayWave(dir_.File("a.wav"), SND_ASYNC, true), 0);
    EXPECT_EQ(package_->PlayWave(dir_.File("brak.wav"), SND_ASYNC, true), -1);
    PlaySoundA(nullptr, nullptr, SND_SYNC);
}
