// The package writer: the bytes it lays down and what it refuses.

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "sys/Exceptions.h"

using namespace pkgtest;

// Builds packages in memory and compares their bytes with a hand-assembled directory, then checks
// the inputs the writer must turn down. The tests share no state and need no order. Expected
// offsets and sizes derive from kResDirectoryWindow, so the cases move with that constant.
TEST(PackageWriter, LaysOutCountEntriesAndDataAfterTheWindow)
{
    const Bytes out = BuildPackage({{"Ab\\c.wav", BytesOf("xyz"), 3}, {"d", BytesOf("QW"), 255}});
    const std::size_t window = static_cast<std::size_t>(kResDirectoryWindow);
    RawPackage expected;
    // The second entry's data starts at the window plus 3, just behind the three bytes of "xyz".
    expected.Int32(2).Entry("Ab\\c.wav", kResDirectoryWindow, 3, 3).Entry("d", kResDirectoryWindow + 3, 2, 255);
    ASSERT_EQ(out.size(), window + 5);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(expected.Size())), expected.Get());
    EXPECT_EQ(std::count(out.begin() + static_cast<std::ptrdiff_t>(expected.Size()),
                         out.begin() + static_cast<std::ptrdiff_t>(window), 0),
              static_cast<std::ptrdiff_t>(window - expected.Size()));
    EXPECT_EQ(Bytes(out.begin() + static_cast<std::ptrdiff_t>(window), out.end()), BytesOf("xyzQW"));
}

TEST(PackageWriter, RefusesADirectoryPastTheWindow)
{
    // The count takes 4 bytes and an entry 17 beyond its name, so this name fills the window
    // exactly.
    const std::size_t fits = static_cast<std::size_t>(kResDirectoryWindow) - 4 - 17;
    EXPECT_NO_THROW(BuildPackage({{std::string(fits, 'a'), {}, 1}}));
    EXPECT_THROW(BuildPackage({{std::string(fits + 1, 'a'), {}, 1}}), Exception);

    // Many short entries add up the same way.
    std::vector<PackageItem> many(static_cast<std::size_t>(kResDirectoryWindow) / 20);
    // "n5" makes an entry of 19 bytes, "n10" one of 20 and "n100" one of 21. With window / 20
    // entries, only those above 20 bytes can carry the sum past the window.
    for (std::size_t i = 0; i < many.size(); ++i) many[i].name = "n" + std::to_string(i);
    EXPECT_THROW(BuildPackage(many), Exception);
}

TEST(PackageWriter, RefusesANameWithAZeroByte)
{
    // The explicit length keeps the zero byte; the bare literal would end at "a".
    EXPECT_THROW(BuildPackage({{std::string("a\0b", 3), {}, 1}}), Exception);
}

TEST(PackageWriter, UnwritablePathRaisesFileError)
{
    ScratchDir dir;
    EXPECT_THROW(WritePackage(dir.File("no/such/folder/p.dat"), {}), EFOpenError);
}

TEST(PackageWriter, TypeByExtension)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"Kwelmor.txt", 1}, {"pic\\a.jpg", 2}, {"pic\\a.JPEG", 2}, {"wav\\a.Wav", 3}, {"a.bmp", 4},
        {"a.png", 255},     {"pic.d\\a", 255}, {"noext", 255},     {"a.jpg.bak", 255}, {"a.", 255},
    };
    for (const auto& c : cases) EXPECT_EQ(PackageTypeForName(c.name), c.type) << c.name;
}
