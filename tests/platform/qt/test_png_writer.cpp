// Screenshots written without row filtering: every pixel comes back as it
// was and as Qt's own writer keeps it, a failed write leaves the file as it
// was, and the writer thread keeps the order and reports what failed.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "qt/QtScreenshot.h"

namespace {

QString PathIn(const QTemporaryDir& folder, const std::string& name) {
    return folder.filePath(QString::fromStdString(name));
}

// A picture of the kinds a screen holds: flat areas, a gradient, text, and
// noise that deflates badly; with alpha, every level of it.
QImage Picture(QImage::Format format, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = (x * 7 + y * 3) % 256;
            QRgb pixel = qRgba(x * 255 / width, y * 255 / height, 128, alpha);
            if (x > width / 2 && y > height / 2) pixel = random.generate() | 0xFF000000u;
            if (y < height / 4) pixel = qRgba(255, 252, 238, alpha);
            image.setPixel(x, y, pixel);
        }
    QPainter painter(&image);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, "PROSZĘ POPRAWIĆ");
    painter.end();
    return image.convertToFormat(format);
}

struct Kind {
    const char* name;
    QImage::Format format;
    int width, height;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class WrittenPng : public ::testing::TestWithParam<Kind> {};

TEST_P(WrittenPng, DecodesToThePixelsItWasGivenAsQtsWriterKeepsThem) {
    const Kind& kind = GetParam();
    QTemporaryDir folder;
    const QImage image = Picture(kind.format, kind.width, kind.height);
    const QString ours = PathIn(folder, "ours.png");
    const QString qts = PathIn(folder, "qt.png");
    ASSERT_TRUE(WritePng(image, ours));
    ASSERT_TRUE(image.save(qts, "PNG"));

    QImageReader reader(ours);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.hasAlphaChannel(), image.hasAlphaChannel());
    const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), expected);
    EXPECT_EQ(QImage(qts).convertToFormat(QImage::Format_ARGB32), expected);
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Formats, WrittenPng,
                         ::testing::Values(Kind{"Opaque", QImage::Format_RGB32, 333, 77},
                                           Kind{"WithAlpha", QImage::Format_ARGB32, 256, 64},
                                           Kind{"Premultiplied", QImage::Format_ARGB32_Premultiplied, 64, 256},
                                           Kind{"ThreeBytesAPixel", QImage::Format_RGB888, 101, 33},
                                           Kind{"Grey", QImage::Format_Grayscale8, 50, 50},
                                           Kind{"OnePixel", QImage::Format_RGB32, 1, 1},
                                           Kind{"ScreenSized", QImage::Format_RGB32, 1920, 1080}),
                         KindName);

TEST(WritePng, AFailedWriteLeavesTheFileAsItWas) {
    QTemporaryDir folder;
    const QImage image = Picture(QImage::Format_RGB32, 40, 30);
    EXPECT_FALSE(WritePng(image, PathIn(folder, "no-such-folder/shot.png")));
    EXPECT_FALSE(WritePng(QImage(), PathIn(folder, "null.png")));
    EXPECT_FALSE(QFile::exists(PathIn(folder, "null.png")));

    // A folder that takes no new file: the picture already there stays whole.
    const QString kept = PathIn(folder, "kept.png");
    ASSERT_TRUE(WritePng(image, kept));
    if (::geteuid() != 0) {  // permissions do not bind root
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(WritePng(Picture(QImage::Format_RGB32, 80, 60), kept));
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(QImage(kept).convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
}

TEST(PngWriter, WritesInTheOrderHandedOverAndReportsWhatFailed) {
    QTemporaryDir folder;
    std::vector<QImage> pictures;
    {
        PngWriter writer;
        for (int i = 0; i < 8; ++i) {
            pictures.push_back(Picture(QImage::Format_RGB32, 20 + i, 10 + i));
            // One path for all: only the last one handed over may be left in it.
            writer.Write(pictures.back(), PathIn(folder, "same.png"), "same " + QString::number(i));
            writer.Write(pictures.back(), PathIn(folder, "shot" + std::to_string(i) + ".png"), "shot");
        }
        writer.Write(pictures.front(), PathIn(folder, "missing/a.png"), "first failure");
        writer.Write(pictures.front(), PathIn(folder, "missing/b.png"), "second failure");
        EXPECT_EQ(writer.Finish(), QStringList({"first failure", "second failure"}));
        EXPECT_TRUE(writer.Finish().isEmpty());
        EXPECT_EQ(QImage(PathIn(folder, "same.png")), pictures.back());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(QImage(PathIn(folder, "shot" + std::to_string(i) + ".png")), pictures[static_cast<std::size_t>(i)]);
        // Handed over and left to the writer's end to write.
        writer.Write(pictures.front(), PathIn(folder, "last.png"), "last");
    }
    EXPECT_EQ(QImage(PathIn(folder, "last.png")), pictures.front());
}

}  // namespace
