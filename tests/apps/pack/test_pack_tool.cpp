// The tbz-pack program, run as a material author runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "data/PackageFixtures.h"
#include "data/ResDatFile.h"
#include "sounds/OpusFile.h"

using namespace pkgtest;

namespace {

// Runs tbz-pack through the shell on files made in a scratch folder, then checks its exit code,
// both output streams and the files it wrote. Packages come from two sources: create packs a
// folder of material, while RawPackage lays out a directory by hand where a test needs exact
// offsets, odd names or damage. What create writes is also read back without the tool, by
// StoredOrder and RESDATFILE. Throughout the tests 0 means success, 1 a problem with the content
// or the entry asked for, and 2 wrong usage or a file that cannot be read or written.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Entry names here contain backslashes and material has spaces, and single quotes pass both on
// untouched. An empty argument becomes '' and so still counts as an argument. A quote inside is
// closed, escaped and reopened: a'b becomes 'a'\''b'.
std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PackTool : public ::testing::Test {
protected:
    // Returns only after the program has ended, with both streams already read into the result, so
    // a later call may reuse the two files.
    ToolRun Pack(const std::vector<std::string>& args)
    {
        const char* bin = std::getenv("KW_BIN_DIR");
        // KW_BIN_DIR from the environment wins over the path compiled in, so the same test program
        // can be pointed at another folder of binaries.
        std::string command = Quote(bin ? std::string(bin) + "/tbz-pack" : std::string(KW_PACK_TOOL));
        for (const std::string& a : args) command += " " + Quote(a);
        // These lie beside "src", not in it; otherwise a create of that folder would pack the
        // tool's own output files.
        const std::string out = dir_.File("stdout"), err = dir_.File("stderr");
        command += " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(command.c_str());
        ToolRun run;
        // The value from std::system is a wait status and must be unpacked. -1 stands for a shell
        // that did not exit normally and matches no expected code.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const Bytes o = ReadFile(out), e = ReadFile(err);
        run.out.assign(o.begin(), o.end());
        run.err.assign(e.begin(), e.end());
        return run;
    }

    // A material folder with nested folders, mixed case and a Polish name.
    void MakeMaterial()
    {
        // The sizes matter: the list test expects 23, 3, 6, 5 and 0 bytes and offsets built from
        // them. The last file is empty and has an extension with no type of its own.
        WriteFile(dir_.Path() / "src" / "Kwelmor.txt", BytesOf("PDST 1 1 1 Ala ma kota\n"));
        WriteFile(dir_.Path() / "src" / "pic" / "Kot.JPG", BytesOf("cat"));
        WriteFile(dir_.Path() / "src" / "pic" / "żółw.jpg", BytesOf("turtle"));
        WriteFile(dir_.Path() / "src" / "wav" / "kwelp" / "ala_ma.wav", BytesOf("wave!"));
        WriteFile(dir_.Path() / "src" / "inne.dat", BytesOf(""));
    }

    ScratchDir dir_;
};

// Entry names in the order the file stores them.
std::vector<std::string> StoredOrder(const Bytes& file)
{
    // Walks the directory without the package reader, so that reader cannot hide a wrong order. It
    // checks no bounds and therefore needs a complete package.
    std::vector<std::string> names;
    std::size_t pos = 4;
    // The count is four bytes, low byte first. The top byte is widened to unsigned before the
    // shift, since shifting it as an int could run into the sign bit.
    const std::uint32_t count = file[0] | (file[1] << 8) | (file[2] << 16) | (static_cast<std::uint32_t>(file[3]) << 24);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name(reinterpret_cast<const char*>(file.data() + pos + 4));
        names.push_back(name);
        // A record is 4 bytes, the name, its closing zero and 12 more bytes, so name length plus
        // 17. "inne.dat" at position 4 takes 25 bytes and the next record starts at 29.
        pos += name.size() + 17;
    }
    return names;
}

}  // namespace

TEST_F(PackTool, HelpDescribesCommandsAndExitCodes)
{
    const ToolRun run = Pack({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"create", "list", "extract", "check", "Exit codes"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST_F(PackTool, UsageErrorsExitWithTwo)
{
    // In turn: no command, an unknown one, create without a folder, list without a package,
    // extract without an entry name, check without a package, and list with one argument too many.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"pack"}, {"create", "out.dat"}, {"list"}, {"extract", "p.dat"}, {"check"}, {"list", "a", "b"},
    };
    for (const auto& args : cases) {
        const ToolRun run = Pack(args);
        // The first case has no arguments, so args[0] must not be touched for it.
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(run.err.empty());
    }
}

TEST_F(PackTool, UnreadableInputExitsWithTwo)
{
    EXPECT_EQ(Pack({"list", dir_.File("absent.dat")}).exitCode, 2);
    EXPECT_EQ(Pack({"extract", dir_.File("absent.dat"), "a"}).exitCode, 2);
    EXPECT_EQ(Pack({"check", dir_.File("absent.dat")}).exitCode, 2);
    EXPECT_EQ(Pack({"create", dir_.File("out.dat"), dir_.File("no-folder")}).exitCode, 2);
    // With the material now in place, the missing output folder is the only thing left that can
    // make create fail.
    MakeMaterial();
    EXPECT_EQ(Pack({"create", dir_.File("no/such/out.dat"), dir_.File("src")}).exitCode, 2);
}

TEST_F(PackTool, CreateStoresRelativeNamesSortedAndTyped)
{
    MakeMaterial();
    const ToolRun run = Pack({"create", dir_.File("p.dat"), dir_.File("src")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The order ignores letter case: by plain byte values "Kwelmor.txt" would come before
    // "inne.dat". The stored names keep their case, and folders are separated by backslashes.
    const std::vector<std::string> order = {"inne.dat", "Kwelmor.txt", "pic\\Kot.JPG", "pic\\żółw.jpg"_a,
                                            "wav\\kwelp\\ala_ma.wav"};
    const Bytes file = ReadFile(dir_.File("p.dat"));
    EXPECT_EQ(StoredOrder(file), order);

    RESDATFILE package(dir_.File("p.dat"));
    ASSERT_EQ(package.Status(), 0);
    // The names are in lower case on purpose, so finding "Kwelmor.txt" and "pic\Kot.JPG" shows
    // that lookup ignores case. The type follows the extension: 1 for txt, 2 for jpg, 3 for wav,
    // 255 for the dat file.
    const struct {
        const char* name;
        int type;
        const char* data;
    } expected[] = {
        {"inne.dat", 255, ""},         {"kwelmor.txt", 1, "PDST 1 1 1 Ala ma kota\n"},
        {"pic\\kot.jpg", 2, "cat"},    {"pic\\żółw.jpg", 2, "turtle"},
        {"wav\\kwelp\\ala_ma.wav", 3, "wave!"},
    };
    for (const auto& e : expected) {
        const int index = package.FindEntry(AnsiString::FromUtf8(e.name));
        // Has to stop the test, because a negative index turned into size_t would read far outside
        // the directory.
        ASSERT_GE(index, 0) << e.name;
        EXPECT_EQ(package.Directory()[static_cast<std::size_t>(index)].type, e.type) << e.name;
        EXPECT_EQ(package.ReadEntry(index), BytesOf(e.data)) << e.name;
    }

    // The same folder gives the same bytes.
    ASSERT_EQ(Pack({"create", dir_.File("q.dat"), dir_.File("src")}).exitCode, 0);
    EXPECT_EQ(ReadFile(dir_.File("q.dat")), file);
}

TEST_F(PackTool, CreateRefusesNamesThatDifferOnlyInCase)
{
    // Needs a file system that tells letter case apart; elsewhere the second write would replace
    // the first file and nothing would clash.
    WriteFile(dir_.Path() / "src" / "Kot.jpg", BytesOf("a"));
    WriteFile(dir_.Path() / "src" / "KOT.jpg", BytesOf("b"));
    const ToolRun run = Pack({"create", dir_.File("p.dat"), dir_.File("src")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("letter case"), std::string::npos) << run.err;
    // The refusal must come before any output is left behind, so not even a partial package may
    // exist.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "p.dat"));
}

TEST_F(PackTool, CreateRefusesADirectoryPastTheWindow)
{
    // 200 names of 1,400 bytes do not fit 256 KiB.
    for (int i = 0; i < 200; ++i) {
        // Six folders of 200 bytes, six separators and a file name of 191 to 193 bytes make nearly
        // 1,400. Times 200 that is about 279,000 bytes, above 262,144. The length is spread over
        // folders because one path component is limited to 255 bytes on Linux, and the number in
        // the file name keeps the paths distinct when the letters repeat after 26.
        const std::string folder(200, static_cast<char>('a' + i % 26));
        WriteFile(dir_.Path() / "src" / folder / folder / folder / folder / folder / folder /
                      (std::to_string(i) + std::string(190, 'x')),
                  {});
    }
    const ToolRun run = Pack({"create", dir_.File("p.dat"), dir_.File("src")});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("window"), std::string::npos) << run.err;
}

TEST_F(PackTool, ListShowsEntriesInDirectoryOrder)
{
    MakeMaterial();
    ASSERT_EQ(Pack({"create", dir_.File("p.dat"), dir_.File("src")}).exitCode, 0);
    const ToolRun run = Pack({"list", dir_.File("p.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Columns are name, type, size and offset. Data starts at 262144, which is 256 KiB, however
    // short the directory is, and follows without gaps: 262144 + 23 = 262167, + 3 = 262170, + 6 =
    // 262176. Names are printed in lower case although the file stores "Kwelmor.txt".
    EXPECT_EQ(run.out,
              "inne.dat\t255\t0\t262144\n"
              "kwelmor.txt\t1\t23\t262144\n"
              "pic\\kot.jpg\t2\t3\t262167\n"
              "pic\\żółw.jpg\t2\t6\t262170\n"
              "wav\\kwelp\\ala_ma.wav\t3\t5\t262176\n");
}

TEST_F(PackTool, ListReportsABrokenDirectory)
{
    RawPackage raw;
    raw.Int32(3).Entry("b", 0, 4, 1).Entry("a", 1000, 4, 1);  // a third entry is missing, "a" lies past the end
    WriteFile(dir_.Path() / "p.dat", raw.Get());
    const ToolRun run = Pack({"list", dir_.File("p.dat")});
    EXPECT_EQ(run.exitCode, 1);
    // Damage does not stop the listing: the two readable entries are still printed, sorted by name
    // although "b" is stored first, and the faults go to standard error.
    EXPECT_EQ(run.out, "a\t1\t4\t1000\nb\t1\t4\t0\n");
    EXPECT_NE(run.err.find("a: data lies outside the file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("entry 3 of 3"), std::string::npos) << run.err;
}

TEST_F(PackTool, ExtractByNameInAnyCase)
{
    MakeMaterial();
    ASSERT_EQ(Pack({"create", dir_.File("p.dat"), dir_.File("src")}).exitCode, 0);

    // The capitals Ż, Ó and Ł must match their small forms too, which folding of plain ASCII
    // letters would miss.
    ToolRun run = Pack({"extract", dir_.File("p.dat"), "PIC\\ŻÓŁW.JPG", dir_.File("out.bin")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(dir_.File("out.bin")), BytesOf("turtle"));

    // Without an output path the data goes to standard output, and the exact comparison shows that
    // no message is mixed into it.
    run = Pack({"extract", dir_.File("p.dat"), "kwelmor.TXT"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "PDST 1 1 1 Ala ma kota\n");

    // A forward slash is not taken for the separator, so the name is unknown. The exit code is 1
    // because the package itself was readable.
    run = Pack({"extract", dir_.File("p.dat"), "pic/kot.jpg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("no entry"), std::string::npos) << run.err;

    // The entry exists here, so the 2 comes from the output path that cannot be opened.
    EXPECT_EQ(Pack({"extract", dir_.File("p.dat"), "kwelmor.txt", dir_.File("no/such/out.bin")}).exitCode, 2);
}

TEST_F(PackTool, ExtractOfDataPastTheEndWritesWhatThereIs)
{
    // The data starts right after the directory, 22 bytes in; the file holds 3 bytes of it.
    const struct {
        // The file is 22 + 3 = 25 bytes long, so a request for 100 bytes at 22 yields "abc" and
        // the report "3 of 100 bytes". An empty entry succeeds at offset 22 but is still reported
        // when its offset lies past the end.
        const char* name;
        std::int32_t offset;
        std::int32_t size;
        int exitCode;
        const char* out;
        const char* err;  // part of the message, empty when there is none
    } cases[] = {
        {"partly past the end", 22, 100, 1, "abc", "3 of 100 bytes"},
        {"wholly past the end", 100000, 10, 1, "", "0 of 10 bytes"},
        {"negative offset", -5, 10, 1, "", "0 of 10 bytes"},
        {"empty entry", 22, 0, 0, "", ""},
        {"empty entry past the end", 100000, 0, 1, "", "0 of 0 bytes"},
    };
    for (const auto& c : cases) {
        RawPackage raw;
        raw.Int32(1).Entry("a", c.offset, c.size, 1).Raw("abc");
        WriteFile(dir_.Path() / "p.dat", raw.Get());
        // The same out.bin serves all the cases, so after "abc" was written to it, a case that
        // expects nothing also proves that the old content is gone.
        for (const bool toFile : {false, true}) {
            std::vector<std::string> args = {"extract", dir_.File("p.dat"), "a"};
            if (toFile) args.push_back(dir_.File("out.bin"));
            const ToolRun run = Pack(args);
            const std::string where = std::string(c.name) + (toFile ? ", to a file" : ", to standard output");
            EXPECT_EQ(run.exitCode, c.exitCode) << where << ": " << run.err;
            const Bytes written = toFile ? ReadFile(dir_.File("out.bin")) : BytesOf(run.out);
            EXPECT_EQ(std::string(written.begin(), written.end()), c.out) << where;
            // An empty err in the table demands complete silence on standard error, not just the
            // absence of a certain message.
            if (*c.err != '\0') EXPECT_NE(run.err.find(c.err), std::string::npos) << where << ": " << run.err;
            else EXPECT_TRUE(run.err.empty()) << where << ": " << run.err;
        }
    }
}

namespace {

// Names a terminal must not see raw, as `list` prints them and `extract`
// takes them back.
TEST_F(PackTool, ListEscapesWhatCannotBePrintedAndExtractTakesTheEscapedForm)
{
    // Control characters and the bytes 81 and 98, which have no character in Windows-1250, are
    // printed as % and two hex digits. The percent sign is escaped as well, or "100%" could be
    // confused with the start of an escape. The last row shows that Polish letters are converted,
    // not escaped.
    const struct {
        std::string_view stored;  // Windows-1250 bytes
        const char* printed;      // UTF-8
    } names[] = {
        {"a\x1b[2jred", "a%1B[2jred"},
        {"bell\x07", "bell%07"},
        {"tab\there", "tab%09here"},
        {"x\x81y\x98", "x%81y%98"},
        {"100%", "100%25"},
        {"\xbf\xf3\xb3w", "żółw"},
    };
    RawPackage raw;
    raw.Int32(static_cast<std::int32_t>(std::size(names)));
    std::int32_t offset = 4;
    // Adds up the directory so the data can follow it at once: the six names have 33 bytes, so 4 +
    // 33 + 6 * 17 = 139.
    for (const auto& n : names) offset += static_cast<std::int32_t>(n.stored.size()) + 17;
    for (std::size_t i = 0; i < std::size(names); ++i)
        raw.Entry(names[i].stored, offset + static_cast<std::int32_t>(i), 1, 1);
    // Entry i owns the single byte at offset + i, a different letter for each, so extracting the
    // wrong entry shows at once.
    for (std::size_t i = 0; i < std::size(names); ++i) raw.Raw(std::string(1, static_cast<char>('A' + i)));
    WriteFile(dir_.Path() / "p.dat", raw.Get());

    const ToolRun list = Pack({"list", dir_.File("p.dat")});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string line = std::string(names[i].printed) + "\t1\t1\t" + std::to_string(offset + i) + "\n";
        EXPECT_NE(list.out.find(line), std::string::npos) << names[i].printed << " in\n" << list.out;
        // The printed form goes back in exactly as list gave it, which proves that the escaping
        // can be reversed.
        const ToolRun extract = Pack({"extract", dir_.File("p.dat"), names[i].printed});
        EXPECT_EQ(extract.exitCode, 0) << names[i].printed << ": " << extract.err;
        EXPECT_EQ(extract.out, std::string(1, static_cast<char>('A' + i))) << names[i].printed;
    }
    // The cast is needed because the UTF-8 bytes of Polish letters are negative where char is
    // signed and would look smaller than 0x20.
    for (const char c : list.out) EXPECT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

TEST_F(PackTool, ExtractRefusesToWriteOverItsOwnPackage)
{
    MakeMaterial();
    ASSERT_EQ(Pack({"create", dir_.File("p.dat"), dir_.File("src")}).exitCode, 0);
    const Bytes package = ReadFile(dir_.File("p.dat"));
    // "sub" must really exist, or the path "sub/../p.dat" would not resolve to the package.
    std::filesystem::create_directories(dir_.Path() / "sub");
    std::filesystem::create_hard_link(dir_.Path() / "p.dat", dir_.Path() / "hard.dat");
    std::filesystem::create_symlink(dir_.Path() / "p.dat", dir_.Path() / "soft.dat");
    // Four ways to reach one file. Comparing path text would catch only the first, and resolving
    // links would still miss the hard link.
    const std::string sameFile[] = {dir_.File("p.dat"), dir_.File("sub/../p.dat"), dir_.File("hard.dat"),
                                    dir_.File("soft.dat")};
    for (const std::string& out : sameFile) {
        const ToolRun run = Pack({"extract", dir_.File("p.dat"), "kwelmor.txt", out});
        EXPECT_EQ(run.exitCode, 2) << out;
        EXPECT_NE(run.err.find("is the package itself"), std::string::npos) << out << ": " << run.err;
        // Checked after every attempt, since opening the package for writing could empty it even
        // when an error is reported afterwards.
        EXPECT_EQ(ReadFile(dir_.File("p.dat")), package) << out;
    }
    // A copy is another file.
    std::filesystem::copy_file(dir_.Path() / "p.dat", dir_.Path() / "copy.dat");
    // copy.dat already exists with the same content, so overwriting an existing file is allowed;
    // only the identity of the file counts.
    EXPECT_EQ(Pack({"extract", dir_.File("p.dat"), "kwelmor.txt", dir_.File("copy.dat")}).exitCode, 0);
    EXPECT_EQ(ReadFile(dir_.File("p.dat")), package);
}

// `check` refuses whatever `list` refuses, even with a usable phrase list.
TEST_F(PackTool, CheckRefusesEveryPackageListRefuses)
{
    const std::string phrases = "DPOR 1 1 1 kot i pies\n";
    // The count, then a record for "kwelmor.txt" with its 11 letters, then one for "b": 4 + 28 +
    // 18 = 50. In the intact case "b" points at that offset too and shares the first byte of the
    // phrase list, so no data of its own is needed.
    const std::int32_t dataOffset = 4 + (11 + 17) + (1 + 17);
    const struct {
        const char* name;
        std::int32_t count;     // entries the directory claims
        std::int32_t bOffset;   // where the second entry's byte lies
        int exitCode;
    } cases[] = {
        {"intact", 2, dataOffset, 0},
        {"directory claims one more entry", 3, dataOffset, 1},
        {"an entry lies past the end", 2, 100000, 1},
    };
    for (const auto& c : cases) {
        RawPackage raw;
        raw.Int32(c.count)
            .Entry("kwelmor.txt", dataOffset, static_cast<std::int32_t>(phrases.size()), 1)
            .Entry("b", c.bOffset, 1, 255)
            .Raw(phrases);
        WriteFile(dir_.Path() / "p.dat", raw.Get());
        const ToolRun list = Pack({"list", dir_.File("p.dat")});
        const ToolRun check = Pack({"check", dir_.File("p.dat")});
        EXPECT_EQ(list.exitCode, c.exitCode) << c.name << ": " << list.err;
        EXPECT_EQ(check.exitCode, c.exitCode) << c.name << ": " << check.err;
        // The phrase is printed in all the cases, so the phrase list was readable and the exit
        // code of 1 comes from the damaged directory alone.
        EXPECT_NE(check.out.find("DPOR1 kot i pies 1{kot}"), std::string::npos) << c.name << ": " << check.out;
    }
}

}  // namespace

namespace {

// A sound's format and the length the exercise counts, in `list`; every
// sound decoded once by `check`, which warns about one that does not play.
TEST_F(PackTool, ListShowsEachSoundsFormatAndLengthAndCheckDecodesEverySound)
{
    wave::Samples second(44100, 1000);
    WriteFile(dir_.Path() / "src" / "Kwelmor.txt", BytesOf("DPOR 1 1 1 kot i pies\n"));
    WriteFile(dir_.Path() / "src" / "a.wav", SilentWave(44100));
    // An Opus sound under a .wav name: list must tell the format from the content, as the
    // extension says nothing about it.
    WriteFile(dir_.Path() / "src" / "b.wav", OpusFile(second));
    // Begins like a wave but has no format or samples. It is still listed as a wave, with a length
    // of 0.000.
    WriteFile(dir_.Path() / "src" / "c.wav", BytesOf("RIFF, but nothing more"));
    WriteFile(dir_.Path() / "src" / "d.jpg", TinyJpeg());
    ASSERT_EQ(Pack({"create", dir_.File("p.dat"), dir_.File("src")}).exitCode, 0);

    const ToolRun list = Pack({"list", dir_.File("p.dat")});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    std::vector<std::string> sounds;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');) fields.push_back(field);
        // A recognised sound has two more columns, format and seconds, after the usual four; the
        // picture must keep to four. 44,100 samples give 1.000.
        if (fields.size() == 6) sounds.push_back(fields[0] + " " + fields[4] + " " + fields[5]);
        else EXPECT_EQ(fields.size(), 4u) << line;
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"a.wav wave 1.000", "b.wav opus 1.000", "c.wav wave 0.000"}));

    const ToolRun check = Pack({"check", dir_.File("p.dat")});
    // A sound that does not play is only a warning, so the exit code stays 0.
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.err.find("warning: c.wav: the exercise plays nothing of it: not a wave"), std::string::npos)
        << check.err;
    // The two good sounds must not be named at all, which shows that the warning is tied to the
    // one bad entry.
    EXPECT_EQ(check.err.find("a.wav"), std::string::npos) << check.err;
    EXPECT_EQ(check.err.find("b.wav"), std::string::npos) << check.err;
}

}  // namespace
