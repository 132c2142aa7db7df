// The pictures and sounds of a therapist's phrase, made as the sample's:
// a photo cut to its middle square, pictograms on white, stored as baseline
// JPEG of the package's side; speech and recordings trimmed, padded and at
// the sample's loudness, as Ogg Opus; a recording from the microphone, fed
// by SDL's disk driver from a file as a microphone would deliver it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AuthoringError.h"
#include "Microphone.h"
#include "PhrasePictures.h"
#include "PhraseSounds.h"
#include "common/ScratchFolder.h"
#include "common/ToneMicrophone.h"
#include "sounds/Wave.h"
#include "win/SoundDecoder.h"

namespace {

namespace fs = std::filesystem;

// Makes pictures and sounds from small generated inputs and inspects the finished result. Pictures
// are drawn or cut, encoded as package entries and decoded again here as JPEG, so a wrong format
// gives a null image and fails the size checks. Sounds come from a file or from a simulated
// microphone, are encoded, and are then probed for their playing length. The microphone tests
// choose the sound driver before they start recording.
QImage Decoded(const std::vector<std::uint8_t>& bytes) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
}

TEST(PhrasePictures, APhotoIsCutToItsMiddleSquareAtThePackagesSide) {
    ScratchFolder folder("photo");
    // A wide photo: red left, green middle, blue right.
    QImage photo(300, 100, QImage::Format_RGB32);
    photo.fill(Qt::green);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            photo.setPixel(x, y, qRgb(255, 0, 0));
            photo.setPixel(x + 200, y, qRgb(0, 0, 255));
        }
    // The name holds Polish letters, so reading the photo also covers a path outside ASCII.
    const fs::path file = folder.Dir() / "zdjęcie.png";
    ASSERT_TRUE(photo.save(QString::fromStdString(file.string())));
    const QImage picture = Decoded(authoring::PictureEntry(authoring::PhotoPicture(authoring::ReadPhoto(file),
                                                                                    std::nullopt, 160)));
    ASSERT_EQ(picture.size(), QSize(160, 160));
    // The middle square spans x from 100 to 199, which is all green. JPEG is lossy, so the colour
    // is checked by bounds and not for equality.
    const QColor middle = picture.pixelColor(80, 80);
    EXPECT_GT(middle.green(), 200);
    EXPECT_LT(middle.red(), 60);
    // A square chosen by the therapist.
    const QImage left = authoring::PhotoPicture(photo, QRect(0, 0, 100, 100), 50);
    EXPECT_EQ(left.pixelColor(25, 25), QColor(255, 0, 0));
    EXPECT_THROW(authoring::ReadPhoto(folder.Dir() / "none.png"), AuthoringError);
}

TEST(PhrasePictures, APictogramIsDrawnOnWhiteAsBaselineJpeg) {
    const std::vector<std::uint8_t> bytes =
        authoring::PictureEntry(authoring::PictogramPicture(*authoring::PictogramsOf("pies"), 320));
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    // Baseline: a start-of-frame 0 marker, no progressive one.
    const std::string text(bytes.begin(), bytes.end());
    // In compressed JPEG data a 0xFF byte is followed by a zero byte or a restart marker, so
    // neither pair can turn up there by chance.
    EXPECT_NE(text.find("\xFF\xC0"), std::string::npos);
    EXPECT_EQ(text.find("\xFF\xC2"), std::string::npos);
    const QImage picture = Decoded(bytes);
    EXPECT_EQ(picture.size(), QSize(320, 320));
    EXPECT_EQ(picture.pixelColor(2, 2).lightness(), 255);
    EXPECT_FALSE(authoring::PictogramsOf("słowo, którego nie ma"));
    // With the noto: prefix the text after it is taken as the pictogram itself instead of being
    // looked up as a word.
    EXPECT_EQ(authoring::PictogramsOf("noto:🐈")->front().code, "🐈");
}

TEST(PhraseSounds, APhraseMissingItsLastWordGetsAPromptWithoutIt) {
    SngQuest phrase;
    phrase.Words = {"Kot", "siedzi", "w", "domu."};
    // Positions count from 0 here, so 3 is the last word and the prompt keeps the three before it.
    phrase.Missing = {3};
    const std::vector<SpeechJob> jobs = authoring::PhraseSoundJobs(phrase);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].name, "wav\\kwelp\\Kot_siedzi_w_domu.wav");
    EXPECT_EQ(jobs[0].text, "Kot siedzi w domu.");
    EXPECT_EQ(jobs[1].name, "wav\\kweln\\Kot_siedzi_w.wav");
    // The 13 characters end with a comma that the sentence does not have; what follows it is left
    // open.
    EXPECT_EQ(jobs[1].text.substr(0, 13), "Kot siedzi w,");
    // With the first word missing nothing stands before the gap, so the whole sentence is the one
    // sound left.
    phrase.Missing = {0};
    EXPECT_EQ(authoring::PhraseSoundJobs(phrase).size(), 1u);
}

TEST(PhraseSounds, ARecordingIsTrimmedAndBroughtToTheSamplesLoudness) {
    // Half a second of noise floor, a second of tone, half a second of floor.
    wave::Samples samples(wave::kSampleRate * 2, 0);
    // The floor of 40 lies near -58 dB and the tone of 3000 near -21 dB, which gives the trimming
    // a clear edge to find.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 7 == 0 ? 40 : -40);
    for (int i = 0; i < wave::kSampleRate; ++i)
        samples[static_cast<std::size_t>(wave::kSampleRate / 2 + i)] =
            static_cast<std::int16_t>(3000 * std::sin(i * 2 * 3.14159 * 440 / wave::kSampleRate));
    ScratchFolder folder("recording");
    const fs::path file = folder.Dir() / "nagranie.wav";
    const std::vector<std::uint8_t> wav = wave::WaveFile(samples);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);
    const std::vector<std::uint8_t> opus = authoring::SoundFromFile(file);
    ASSERT_EQ(std::string(opus.begin(), opus.begin() + 4), "OggS");
    const SoundProbe probe = ProbeSound(opus.data(), opus.size());
    ASSERT_TRUE(probe.Playable()) << probe.problem;
    // The tone and the sample's quarter second at each end, the floor gone.
    EXPECT_NEAR(probe.info.Seconds(), 1.0 + 2 * 0.25 + 2 * 0.02, 0.05);
    EXPECT_THROW(authoring::SoundFromFile(folder.Dir() / "none.wav"), AuthoringError);
}

TEST(Microphone, RecordsWhatTheDeviceDeliversAndItBecomesThePhrasesSound) {
    ScratchFolder folder("microphone");
    // Has to run before the microphone is made and started, so that the device delivers the
    // prepared tone.
    const std::vector<std::int16_t> delivered = tonemicrophone::Use(folder.Dir());
    authoring::Microphone microphone;
    ASSERT_EQ(microphone.Start().english, "");
    EXPECT_TRUE(microphone.Recording());
    double loudest = 0;
    // Ends once 1.6 seconds are recorded and gives up after 100 waits of 50 ms, about five
    // seconds, so a silent device cannot hang the test. The level is sampled meanwhile because it
    // follows the running recording.
    for (int wait = 0; wait < 100 && microphone.Seconds() < 1.6; ++wait) {
        loudest = std::max(loudest, microphone.Level());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const wave::Samples recorded = microphone.Stop();
    EXPECT_FALSE(microphone.Recording());
    EXPECT_GT(loudest, 0.2) << "the meter shows the tone";
    ASSERT_GE(recorded.size(), delivered.size());
    // Both sides are in decibels relative to full scale, 32768, so the tone must arrive at its own
    // loudness within 1 dB.
    EXPECT_NEAR(wave::PeakDb(recorded), 20 * std::log10(double(tonemicrophone::kToneAmplitude) / 32768), 1.0);

    const std::vector<std::uint8_t> opus = authoring::RecordedSound(recorded);
    const SoundProbe probe = ProbeSound(opus.data(), opus.size());
    ASSERT_TRUE(probe.Playable()) << probe.problem;
    EXPECT_NEAR(probe.info.Seconds(), 1.0 + 2 * 0.25 + 2 * 0.02, 0.1) << "the silence trimmed, the sample's margins";
}

TEST(Microphone, NoSoundSystemIsSaidInPolish) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    authoring::Microphone microphone;
    // A failed start is returned as a value, not thrown, and Stop may still be called afterwards
    // and gives an empty recording.
    const authoring::Microphone::Failure failure = microphone.Start();
    EXPECT_FALSE(microphone.Recording());
    EXPECT_TRUE(failure.polish.starts_with("brak")) << failure.polish;
    EXPECT_TRUE(microphone.Stop().empty());
}

}  // namespace
