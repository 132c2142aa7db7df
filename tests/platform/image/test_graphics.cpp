/*
 * Checks how TPicture, TBitmap, TJPEGImage and TImage load pictures from files and streams.
 * Helpers build solid fixture pictures, which the tests write to a temporary folder or put in a
 * memory stream. The tests then look at three things: which graphic class a file name leads to,
 * that a failed load raises and leaves the earlier picture in place, and that each successful
 * change is reported once and resizes an auto-sized image control.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ImageFixtures.h"
#include "sys/Classes.h"
#include "sys/Exceptions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace fs = std::filesystem;

namespace {

// A 24-bit bitmap of one colour, with rows stored bottom-up.
Bytes Bmp(int width, int height, std::uint32_t colour)
{
    BmpParams params;
    params.width = width;
    params.height = height;
    return WriteBmp(params, [colour](int, int) { return colour; });
}

Bytes Jpeg(int width, int height)
{
    JpegParams params;
    params.width = width;
    params.height = height;
    params.input = JCS_GRAYSCALE;
    // Greyscale input takes one byte per pixel, so width * height samples are enough.
    return WriteJpeg(params, Bytes(static_cast<std::size_t>(width * height), 128));
}

// Gives each test its own folder, removed with all it holds afterwards. The process id and the
// test name in the path keep tests that run at the same time apart.
class PictureFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("tbz_image_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    AnsiString Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path p = dir_ / name;
        // The stream is a temporary: it is closed, and its data flushed, at the end of this
        // statement, before a test gets the path. A folder named inside name must exist
        // beforehand.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return AnsiString(p.string());
    }
    // Only forms a path in the test's folder; no file is created.
    AnsiString Missing(const std::string& name) const { return AnsiString((dir_ / name).string()); }

    fs::path dir_;
};

TEST_F(PictureFiles, PictureChoosesTheGraphicByExtension)
{
    struct Case {
        const char* name;
        bool jpeg;
    };
    const Case cases[] = {{"a.jpg", true}, {"b.JPG", true},  {"c.jpeg", true},
                          {"d.JpEg", true}, {"e.bmp", false}, {"f.BMP", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Width and height differ in both pictures, so swapped sides would show.
        const AnsiString path = Write(c.name, c.jpeg ? Jpeg(24, 8) : Bmp(5, 7, 0x102030));
        TPicture picture;
        picture.LoadFromFile(path);
        ASSERT_NE(picture.Graphic(), nullptr);
        if (c.jpeg) {
            EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
            EXPECT_EQ(picture.Width(), 24);
            EXPECT_EQ(picture.Height(), 8);
        } else {
            EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
            EXPECT_EQ(picture.Width(), 5);
            EXPECT_EQ(picture.Height(), 7);
            EXPECT_EQ(picture.Graphic()->Image().PixelRgb(4, 6), 0x102030u);
        }
    }
}

TEST_F(PictureFiles, FailedPictureLoadsRaiseAndKeepThePreviousGraphic)
{
    // A valid bitmap, so the files below named pic fail because of their names and not their
    // contents.
    const Bytes bmp = Bmp(3, 3, 0);
    const AnsiString good = Write("good.bmp", Bmp(6, 2, 0xFFFFFF));
    const AnsiString png = Write("pic.png", bmp);
    const AnsiString noExt = Write("pic", bmp);
    // The dot belongs to the folder here; the file itself has no extension and must be refused
    // like noExt.
    fs::create_directories(dir_ / "folder.bmp");
    const AnsiString dotDir = Write("folder.bmp/pic", bmp);
    // The extension alone picks the decoder, so a bitmap named .jpg fails as a JPEG, with EJPEG.
    const AnsiString bmpAsJpg = Write("pic.jpg", bmp);
    const AnsiString broken = Write("broken.bmp", Bytes(bmp.begin(), bmp.end() - 1));
    const AnsiString missing = Missing("missing.bmp");

    TPicture picture;
    picture.LoadFromFile(good);
    // Comparing the pointer later shows that the same object survived, not just one of equal size.
    const TGraphic* before = picture.Graphic();

    EXPECT_THROW(picture.LoadFromFile(png), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(noExt), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dotDir), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(bmpAsJpg), EJPEG);
    EXPECT_THROW(picture.LoadFromFile(broken), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(missing), EFOpenError);

    EXPECT_EQ(picture.Graphic(), before);
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 2);
}

TEST_F(PictureFiles, GraphicLoadsFromFileOrRaisesFileOpenError)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(Write("one.bmp", Bmp(4, 1, 0x00FF00)));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Image().PixelRgb(0, 0), 0x00FF00u);
    EXPECT_THROW(bitmap.LoadFromFile(Missing("none.bmp")), EFOpenError);
    // The failed open must leave the picture loaded before it untouched.
    EXPECT_EQ(bitmap.Width(), 4);

    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromFile(Missing("none.jpg")), EFOpenError);
    EXPECT_TRUE(jpeg.Empty());
}

// Writing leaves the position at the end, so it is set back to where the body starts. An empty
// prefix gives a stream that starts at 0.
TMemoryStream StreamWith(const Bytes& prefix, const Bytes& body)
{
    TMemoryStream s;
    s.WriteBuffer(prefix.data(), static_cast<long>(prefix.size()));
    s.WriteBuffer(body.data(), static_cast<long>(body.size()));
    s.SetPosition(static_cast<long>(prefix.size()));
    return s;
}

TEST(GraphicStreams, LoadReadsFromTheCurrentPositionToTheEnd)
{
    const Bytes junk = {'j', 'u', 'n', 'k'};
    // A loader that went back to the start would meet the four junk bytes instead of a signature
    // and fail.
    TMemoryStream bmpStream = StreamWith(junk, Bmp(3, 2, 0xABCDEF));
    TBitmap bitmap;
    bitmap.LoadFromStream(bmpStream);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Image().PixelRgb(2, 1), 0xABCDEFu);
    // The load must use up the whole stream.
    EXPECT_EQ(bmpStream.Position(), bmpStream.Size());

    TMemoryStream jpegStream = StreamWith(junk, Jpeg(8, 16));
    TJPEGImage jpeg;
    jpeg.LoadFromStream(jpegStream);
    EXPECT_EQ(jpeg.Width(), 8);
    EXPECT_EQ(jpeg.Height(), 16);
}

TEST(GraphicStreams, FailedLoadKeepsThePreviousImage)
{
    TBitmap bitmap;
    TMemoryStream good = StreamWith({}, Bmp(3, 2, 0x445566));
    bitmap.LoadFromStream(good);
    // A copy, so the comparison below still holds the old pixels if the bitmap's image changes.
    const RgbaImage before = bitmap.Image();
    const Bytes bmp = Bmp(9, 9, 0);
    // 54 bytes of headers and 6 of pixels: the new 9x9 size can be read before the data runs out,
    // and even so the old image must stay.
    TMemoryStream truncated = StreamWith({}, Bytes(bmp.begin(), bmp.begin() + 60));
    EXPECT_THROW(bitmap.LoadFromStream(truncated), EInvalidGraphic);
    TMemoryStream empty;
    EXPECT_THROW(bitmap.LoadFromStream(empty), EInvalidGraphic);
    EXPECT_EQ(bitmap.Image().width, before.width);
    EXPECT_EQ(bitmap.Image().pixels, before.pixels);

    TJPEGImage jpeg;
    TMemoryStream goodJpeg = StreamWith({}, Jpeg(8, 8));
    jpeg.LoadFromStream(goodJpeg);
    const RgbaImage jpegBefore = jpeg.Image();
    const Bytes j = Jpeg(16, 16);
    TMemoryStream cut = StreamWith({}, Bytes(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(j.size() / 2)));
    EXPECT_THROW(jpeg.LoadFromStream(cut), EJPEG);
    EXPECT_EQ(jpeg.Image().width, 8);
    EXPECT_EQ(jpeg.Image().pixels, jpegBefore.pixels);
}

// The picture reports every change of its graphic, and an image control
// follows its picture without being told.
TEST_F(PictureFiles, PictureChangesReachTheImageControl)
{
    struct Counter : TControlObserver {
        // Adds 1 for a change of look and 0 for other changes.
        void ControlChanged(TControl&, TControlChange what) override { looks += what == TControlChange::Look; }
        void ControlDestroying(TControl&) override {}
        int looks = 0;
    } observer;
    TControl::SetObserver(&observer);
    TImage image(nullptr);
    image.SetAutoSize(true);
    int changes = 0;
    // The control follows its picture through this handler, so the replacement below has to pass
    // the call on, or the size checks would fail.
    const TNotifyEvent imageHandler = image.Picture()->OnChange;
    image.Picture()->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, image.Picture());
        ++changes;
        imageHandler(sender);
    };
    // Drops what the setup above may have counted.
    observer.looks = 0;

    image.Picture()->LoadFromFile(Write("a.bmp", Bmp(7, 5, 0x112233)));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image.Width(), 7);
    // The number of repaints is left open, while picture changes are counted exactly.
    EXPECT_GE(observer.looks, 1);

    // The graphic loaded again in place.
    TMemoryStream bigger = StreamWith({}, Bmp(11, 4, 0));
    // Goes through the graphic itself, not the picture, and must still reach the picture's
    // handler.
    image.Picture()->Graphic()->LoadFromStream(bigger);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(image.Width(), 11);
    EXPECT_EQ(image.Height(), 4);

    // A failed load changes nothing and says nothing.
    EXPECT_THROW(image.Picture()->LoadFromFile(Missing("none.jpg")), EFOpenError);
    EXPECT_EQ(changes, 2);

    auto jpeg = std::make_unique<TJPEGImage>();
    TMemoryStream j = StreamWith({}, Jpeg(8, 16));
    // Loaded before the picture owns it, so handing it over counts as a single change.
    jpeg->LoadFromStream(j);
    image.Picture()->SetGraphic(std::move(jpeg));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(image.Height(), 16);
    // Clearing the graphic is a change too.
    image.Picture()->SetGraphic(nullptr);
    EXPECT_EQ(changes, 4);
    // The observer is a local variable, so it has to be unregistered before it goes out of scope.
    TControl::SetObserver(nullptr);
}

}  // namespace
