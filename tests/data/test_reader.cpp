// The package reader: directory, lookup, entry bytes, text streams, and
// packages whose directory or entries are broken.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PackageFixtures.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"

using namespace pkgtest;

namespace {

// The items are neither sorted nor in one case, so the writer has to do both. They include an
// entry without bytes, a name with Polish letters, and both explicit type codes and 255.
std::vector<PackageItem> SampleItems()
{
    return {
        {"Kwelmor.txt", BytesOf("PDST 1 1 1 Ala ma kota\n"), 255},
        {"PIC\\Kot.JPG", BytesOf("jpeg bytes"), 255},
        {"pic\\Żółw.jpg"_a, BytesOf("turtle"), 2},
        {"wav\\kwelp\\ala_ma_kota.wav", BytesOf("wave"), 3},
        {"empty.bin", {}, 255},
    };
}

std::vector<std::string> Names(const RESDATFILE& package)
{
    // Names come in directory order, so comparing the result checks the sorting as well as the
    // contents.
    std::vector<std::string> names;
    for (const FILEENTRY& e : package.Directory()) names.push_back(e.name);
    return names;
}

}  // namespace

TEST(PackageReader, RoundTripKeepsBytesAndSortsLowerCasedNames)
{
    ScratchDir dir;
    const std::vector<PackageItem> items = SampleItems();
    WritePackage(dir.File("p.dat"), items);

    RESDATFILE package(dir.File("p.dat"));
    ASSERT_EQ(package.Status(), 0);
    EXPECT_TRUE(package.DirectoryProblem().IsEmpty());
    EXPECT_EQ(Names(package), (std::vector<std::string>{"empty.bin", "kwelmor.txt", "pic\\kot.jpg",
                                                        "pic\\żółw.jpg"_a, "wav\\kwelp\\ala_ma_kota.wav"}));
    for (const PackageItem& item : items) {
        const int index = package.FindEntry(item.name);
        // FindEntry returns a position in Directory(), and the same number goes to ReadEntry. The
        // check must stop the test here, because -1 cast to size_t would index far outside the
        // vector.
        ASSERT_GE(index, 0) << item.name;
        const FILEENTRY& entry = package.Directory()[static_cast<std::size_t>(index)];
        EXPECT_EQ(entry.size, static_cast<std::int32_t>(item.data.size()));
        // Entry data starts no earlier than the end of the window reserved for the directory, even
        // when the directory is tiny.
        EXPECT_GE(entry.offset, kResDirectoryWindow);
        EXPECT_EQ(package.ReadEntry(index), item.data) << item.name;
    }
}

TEST(PackageReader, FindEntryIgnoresCaseOnlyAndSearchesEveryPosition)
{
    ScratchDir dir;
    // Prefixes and neighbours, so that the search passes every branch.
    std::vector<PackageItem> items;
    // Each entry holds its own name as data, so a search that lands on a neighbour shows up as
    // wrong bytes.
    for (const char* name : {"a", "ab", "abc", "abd", "b", "ba", "pic\\x.jpg", "pic\\xy.jpg", "z"})
        items.push_back({name, BytesOf(name), 255});
    items.push_back({"PIC\\ŹDŹBŁO.Jpg"_a, BytesOf("grass"), 255});
    WritePackage(dir.File("p.dat"), items);
    RESDATFILE package(dir.File("p.dat"));

    for (const PackageItem& item : items) {
        const int index = package.FindEntry(item.name);
        ASSERT_GE(index, 0) << item.name;
        EXPECT_EQ(package.ReadEntry(index), item.data) << item.name;
    }
    // Case must fold for the Polish letters as well as for ASCII, whichever way the query mixes
    // them.
    const int grass = package.FindEntry("pic\\źdźbło.jpg"_a);
    ASSERT_GE(grass, 0);
    EXPECT_EQ(package.FindEntry("Pic\\ŹdŹbŁo.JPG"_a), grass);
    EXPECT_EQ(package.FindEntry("AB"), package.FindEntry("ab"));

    // These misses fall before the first name, between names and after the last. Others differ
    // from a real name by a slash, a leading or trailing space, or a missing tail, so neither
    // trimming nor prefix matching is allowed.
    for (const char* miss : {"", "0", "aa", "abcd", "bb", "zz", "pic/x.jpg", "pic\\x.jpg ", " a", "pic\\"})
        EXPECT_EQ(package.FindEntry(miss), -1) << '"' << miss << '"';
}

TEST(PackageReader, FindEntryFindsNamesLongerThanItsBuffer)
{
    ScratchDir dir;
    const AnsiString folder = "wav\\kwelp\\";
    const AnsiString longName = folder + AnsiString(300, 'A') + ".wav";
    // The folder has 10 characters and the extension 4, so 242 letters make exactly 256
    // characters, while longName has 314.
    const AnsiString justShort = folder + AnsiString(256 - folder.size() - 4, 'B') + ".wav";
    WritePackage(dir.File("p.dat"), {{longName, BytesOf("long"), 255}, {justShort, BytesOf("short"), 255}});
    RESDATFILE package(dir.File("p.dat"));
    EXPECT_EQ(package.ReadEntry(package.FindEntry(longName.LowerCase())), BytesOf("long"));
    EXPECT_EQ(package.ReadEntry(package.FindEntry(justShort.LowerCase())), BytesOf("short"));
    // One character more must miss, so a long name may not be cut before it is compared.
    EXPECT_EQ(package.FindEntry(longName + "x"), -1);
}

TEST(PackageReader, TypeCodeOrExtension)
{
    ScratchDir dir;
    RawPackage raw;
    // Offsets and sizes are zero because only the type is tested. A stored 255 means the type is
    // taken from the extension, in any case; another code wins over it, so g.txt gets 7 from
    // 0x1207 and not the 1 of a text.
    raw.Int32(7)
        .Entry("a.TXT", 0, 0, 255)
        .Entry("b.jpeg", 0, 0, 255)
        .Entry("c.Wav", 0, 0, 255)
        .Entry("d.bmp", 0, 0, 255)
        .Entry("pic.d\\e", 0, 0, 255)   // the dot belongs to the folder
        .Entry("f.xyz", 0, 0, 255)
        .Entry("g.txt", 0, 0, 0x1207);  // only the low byte counts, and it is kept as stored
    WriteFile(dir.File("p.dat"), raw.Get());
    RESDATFILE package(dir.File("p.dat"));
    ASSERT_EQ(package.Directory().size(), 7u);
    // An unknown extension, or none at all, leaves the type at 255.
    const std::pair<const char*, int> expected[] = {{"a.txt", 1},     {"b.jpeg", 2}, {"c.wav", 3}, {"d.bmp", 4},
                                                    {"pic.d\\e", 255}, {"f.xyz", 255}, {"g.txt", 7}};
    for (const auto& [name, type] : expected) {
        const int index = package.FindEntry(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(package.Directory()[static_cast<std::size_t>(index)].type, type) << name;
    }
}

TEST(PackageReader, MissingFileOrFolderFailsOpening)
{
    ScratchDir dir;
    // A folder exists as a path but must fail in the same way as an absent file.
    for (const std::string& path : {dir.File("absent.dat"), dir.Path().string()}) {
        RESDATFILE package(path);
        EXPECT_EQ(package.Status(), -1) << path;
        EXPECT_TRUE(package.Directory().empty());
        // After a failed opening the object can still be called: lookups and sounds answer -1 and
        // reads give no bytes.
        EXPECT_EQ(package.FindEntry("kwelmor.txt"), -1);
        EXPECT_TRUE(package.ReadEntry(0).empty());
        EXPECT_EQ(package.PlayWave("a.wav", 1, false), -1);
    }
}

TEST(PackageReader, EmptyDirectoryIsOpened)
{
    ScratchDir dir;
    WritePackage(dir.File("p.dat"), {});
    RESDATFILE package(dir.File("p.dat"));
    // An empty directory counts as opened and has no problem to report, unlike a file that could
    // not be opened.
    EXPECT_EQ(package.Status(), 0);
    EXPECT_TRUE(package.Directory().empty());
    EXPECT_TRUE(package.DirectoryProblem().IsEmpty());
    EXPECT_EQ(package.FindEntry(""), -1);
    EXPECT_EQ(package.FindEntry("kwelmor.txt"), -1);
}

TEST(PackageReader, DirectoryFillingTheWhole256KiBWindowIsRead)
{
    ScratchDir dir;
    // The count takes 4 bytes, and an entry takes 17 besides its name: four 4-byte fields and the
    // terminator. A name of 262144 - 21 = 262123 characters therefore ends the directory exactly
    // at the window's edge.
    const std::string name(static_cast<std::size_t>(kResDirectoryWindow - 4 - 17), 'n');
    WritePackage(dir.File("p.dat"), {{name, BytesOf("end"), 1}});
    RESDATFILE package(dir.File("p.dat"));
    ASSERT_EQ(package.Directory().size(), 1u);
    EXPECT_TRUE(package.DirectoryProblem().IsEmpty());
    EXPECT_EQ(package.ReadEntry(package.FindEntry(name)), BytesOf("end"));
}

// ---- text streams ----------------------------------------------------------

namespace {
std::vector<std::string> Lines(memistream& m)
{
    std::vector<std::string> lines;
    // A line that does not fit in the buffer sets failbit and ends the loop, so the test texts
    // must keep their lines under 1000 characters.
    char line[1000];
    while (m.Stream().getline(line, sizeof line)) lines.emplace_back(line);
    return lines;
}
}  // namespace

TEST(PackageText, StreamOverEntryReadsExactlyItsBytes)
{
    ScratchDir dir;
    WritePackage(dir.File("p.dat"), {{"Kwelmor.txt", BytesOf("ala\nma kota\r\nkoniec"), 1}});
    RESDATFILE package(dir.File("p.dat"));
    memistream m(&package, "KWELMOR.TXT", false);
    // The 19 bytes are "ala" and its newline (4), "ma kota" with "\r\n" (9) and "koniec" (6).
    // Lines are split at '\n' only, so the '\r' stays in the text, and the last line needs no
    // newline.
    EXPECT_EQ(m.BufferSize(), 19u);
    EXPECT_EQ(Lines(m), (std::vector<std::string>{"ala", "ma kota\r", "koniec"}));
}

TEST(PackageText, StreamOverLooseFileHasTerminatorAfterData)
{
    ScratchDir dir;
    WriteFile(dir.Path() / "loose.txt", BytesOf("jeden\ndwa\n"));
    // A loose file needs no package, so the pointer may be null here.
    memistream m(nullptr, dir.File("loose.txt"), true);
    ASSERT_EQ(m.BufferSize(), 10u);
    // The terminator lies one past BufferSize(), which counts only the file's own bytes.
    EXPECT_EQ(m.Buffer()[10], '\0');
    EXPECT_EQ(Lines(m), (std::vector<std::string>{"jeden", "dwa"}));
}

TEST(PackageText, MissingEntryOrFileGivesOneEmptyLine)
{
    ScratchDir dir;
    WritePackage(dir.File("p.dat"), {{"a.txt", BytesOf("x"), 1}});
    RESDATFILE package(dir.File("p.dat"));
    RESDATFILE closed(dir.File("absent.dat"));
    memistream fromPackage(&package, "b.txt", false);
    memistream fromClosed(&closed, "a.txt", false);
    memistream fromDisk(&package, dir.File("absent.txt"), true);
    for (memistream* m : {&fromPackage, &fromClosed, &fromDisk}) {
        // With no bytes at all, the first getline would fail and give no line. The single byte
        // lets it succeed once with empty text, so a caller that reads a line gets one.
        EXPECT_EQ(m->BufferSize(), 1u);
        EXPECT_EQ(Lines(*m), (std::vector<std::string>{""}));
        EXPECT_TRUE(m->Stream().eof());
    }
}

// ---- malformed packages ------------------------------------------------------

namespace {

// One damaged directory and what must survive of it: the entries before the fault, and a phrase
// that the problem text has to contain.
struct BrokenDirectory {
    const char* what;
    Bytes bytes;
    std::vector<std::string> kept;  // names, sorted
    const char* problem;            // part of DirectoryProblem(), empty for none
};

// The second entry's name starts after its leading 4-byte field and runs 10 bytes beyond the
// window. Its terminator and fields are in the file, so it is the window and not the end of the
// file that stops the reader.
Bytes NameRunningPastWindow()
{
    RawPackage raw;
    raw.Int32(2).Entry("first", 0, 0, 1).Int32(0);
    raw.Raw(std::string(static_cast<std::size_t>(kResDirectoryWindow) - raw.Size() + 10, 'x')).Zeros(1);
    raw.Int32(0).Int32(0).Int32(1);
    return raw.Get();
}

Bytes FieldsRunningPastWindow()
{
    RawPackage raw;
    raw.Int32(2).Entry("first", 0, 0, 1).Int32(0);
    // The second name ends 6 bytes before the window: its fields straddle it.
    raw.Raw(std::string(static_cast<std::size_t>(kResDirectoryWindow) - raw.Size() - 7, 'y')).Zeros(1);
    // The name's terminator sits 7 bytes before the edge, so these 12 bytes start 6 before it:
    // half lie inside the window and half beyond.
    raw.Int32(0).Int32(0).Int32(1);
    return raw.Get();
}

// Kept names are listed sorted, so b and a come back as a and b. With a count of INT_MAX the
// reader must stop at the missing second entry instead of relying on the count. Bytes after a zero
// count are no fault and leave the problem empty.
std::vector<BrokenDirectory> BrokenDirectories()
{
    return {
        {"count past bytes", RawPackage().Int32(3).Entry("b", 0, 0, 1).Entry("a", 0, 0, 1).Get(), {"a", "b"},
         "entry 3 of 3"},
        {"name past end of file", RawPackage().Int32(2).Entry("a", 0, 0, 1).Int32(0).Raw("unterminated").Get(),
         {"a"}, "name runs past the end of the file"},
        {"fields past end of file", RawPackage().Int32(2).Entry("a", 0, 0, 1).Int32(0).Raw("b").Zeros(1).Int32(5).Get(),
         {"a"}, "entry 2 of 2"},
        {"name past window", NameRunningPastWindow(), {"first"}, "window"},
        {"fields past window", FieldsRunningPastWindow(), {"first"}, "window"},
        {"negative count", RawPackage().Int32(-1).Entry("a", 0, 0, 1).Get(), {}, "negative"},
        {"huge count", RawPackage().Int32(INT_MAX).Entry("a", 0, 0, 1).Get(), {"a"}, "entry 2 of"},
        {"truncated count", RawPackage().Raw("\x01\x00").Get(), {}, "count"},
        {"empty file", {}, {}, "count"},
        {"zero count and junk", RawPackage().Int32(0).Raw("junk").Get(), {}, ""},
    };
}

}  // namespace

TEST(PackageMalformed, DirectoryKeepsWholeEntriesBeforeTheFault)
{
    for (const BrokenDirectory& c : BrokenDirectories()) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        WriteFile(dir.Path() / "p.dat", c.bytes);
        RESDATFILE package(dir.File("p.dat"));
        // A damaged directory is not a failed opening: the status stays 0 and only
        // DirectoryProblem() tells.
        EXPECT_EQ(package.Status(), 0);
        EXPECT_EQ(Names(package), c.kept);
        if (*c.problem == '\0') {
            EXPECT_TRUE(package.DirectoryProblem().IsEmpty()) << package.DirectoryProblem();
        } else {
            EXPECT_NE(package.DirectoryProblem().find(c.problem), std::string::npos) << package.DirectoryProblem();
        }
        // The lookup must work on the shortened directory too, so the surviving entries have to be
        // sorted even when reading stopped early.
        for (const std::string& name : c.kept) EXPECT_GE(package.FindEntry(name), 0) << name;
    }
}

namespace {

struct BrokenEntry {
    const char* what;
    std::int32_t offset;  // relative to the data block when not negative, see below
    std::int32_t size;
    Bytes expected;
};

}  // namespace

TEST(PackageMalformed, EntryReadsAreClippedToTheFile)
{
    // The file: directory of one entry, then the data "0123456789".
    const std::int32_t data = 4 + 17 + 1;
    // Offsets count from the start of the file and the data begins at 22, so data + 7 is byte 29,
    // the digit '7'. Only 3 of the file's 32 bytes remain there, and a size of 100 is cut to 3.
    // INT_MAX - 1 plus INT_MAX would overflow 32 bits, so the end must not be computed in that
    // width. An offset into the directory is read like any other: offset 0 yields the count.
    const std::vector<BrokenEntry> cases = {
        {"inside", data + 2, 3, BytesOf("234")},
        {"size past end of file", data + 7, 100, BytesOf("789")},
        {"offset at end of file", data + 10, 1, {}},
        {"offset past end of file", data + 1000, 4, {}},
        {"negative offset", -4, 8, {}},
        {"negative size", data, -5, {}},
        {"offset plus size past 32 bits", INT_MAX - 1, INT_MAX, {}},
        {"size past 32 bits from inside", data + 9, INT_MAX, BytesOf("9")},
        {"offset into the directory", 0, 4, RawPackage().Int32(1).Get()},
    };
    for (const BrokenEntry& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        RawPackage raw;
        raw.Int32(1).Entry("e", c.offset, c.size, 255).Raw("0123456789");
        WriteFile(dir.Path() / "p.dat", raw.Get());
        RESDATFILE package(dir.File("p.dat"));
        ASSERT_EQ(package.FindEntry("e"), 0);
        // The directory keeps the size as stored, even a negative one; clipping happens only when
        // the bytes are read.
        EXPECT_EQ(package.Directory()[0].size, c.size);
        EXPECT_EQ(package.ReadEntry(0), c.expected);
        memistream m(&package, "e", false);
        // An entry that exists but yields no bytes gives a stream of size 0, unlike a missing
        // name, which gives one of size 1.
        EXPECT_EQ(m.BufferSize(), c.expected.size());
        EXPECT_EQ(std::string(m.Buffer(), m.BufferSize()), std::string(c.expected.begin(), c.expected.end()));
    }
}

TEST(PackageMalformed, BadIndexReadsNothing)
{
    ScratchDir dir;
    WritePackage(dir.File("p.dat"), {{"a", BytesOf("x"), 1}});
    RESDATFILE package(dir.File("p.dat"));
    // -1 is what FindEntry returns on a miss, so its result can be passed on unchecked. 1 equals
    // the number of entries and is the first index past the end.
    for (int index : {-1, 1, INT_MAX}) {
        EXPECT_TRUE(package.ReadEntry(index).empty());
        // The failure values differ by call: no bytes, a duration of zero, and -1 for playing, the
        // same as for a name that is not found.
        EXPECT_EQ(package.WaveDurationAt(index), 0.0L);
        EXPECT_EQ(package.PlayWaveAt(index, 1), -1);
    }
}
