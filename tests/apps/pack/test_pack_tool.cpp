// The tbz-pack program, run as a material author runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "data/PackageFixtures.h"
#include "data/ResDatFile.h"

using namespace pkgtest;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PackTool : public ::testing::Test {
protected:
    ToolRun Pack(const std::vector<std::string>& args)
    {
        const char* bin = std::getenv("KW_BIN_DIR");
        std::string command = Quote(bin ? std::string(bin) + "/tbz-pack" : std::string(KW_PACK_TOOL));
        for (const std::string& a : args) command += " " + Quote(a);
        const std::string out = dir_.File("stdout"), err = dir_.File("stderr");
        command += " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(command.c_str());
        ToolRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const Bytes o = ReadFile(out), e = ReadFile(err);
        run.out.assign(o.begin(), o.end());
        run.err.assign(e.begin(), e.end());
        return run;
    }

    // A material folder with nested folders, mixed case and a Polish name.
    void MakeMaterial()
    {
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
    std::vector<std::string> names;
    std::size_t pos = 4;
    const std::uint32_t count = file[0] | (file[1] << 8) | (file[2] << 16) | (static_cast<std::uint32_t>(file[3]) << 24);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name(reinterpret_cast<const char*>(file.data() + pos + 4));
        names.push_back(name);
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
    const std::vector<std::vector<std::string>> cases = {
        {}, {"pack"}, {"create", "out.dat"}, {"list"}, {"extract", "p.dat"}, {"check"}, {"list", "a", "b"},
    };
    for (const auto& args : cases) {
        const ToolRun run = Pack(args);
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
    MakeMaterial();
    EXPECT_EQ(Pack({"create", dir_.File("no/such/out.dat"), dir_.File("src")}).exitCode, 2);
}

TEST_F(PackTool, CreateStoresRelativeNamesSortedAndTyped)
{
    MakeMaterial();
    const ToolRun run = Pack({"create", dir_.File("p.dat"), dir_.File("src")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> order = {"inne.dat", "Kwelmor.txt", "pic\\Kot.JPG", "pic\\żółw.jpg"_a,
                                            "wav\\kwelp\\ala_ma.wav"};
    const Bytes file = ReadFile(dir_.File("p.dat"));
    EXPECT_EQ(StoredOrder(file), order);

    RESDATFILE package(dir_.File("p.dat"));
    ASSERT_EQ(package.Status(), 0);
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
    WriteFile(dir_.Path() / "src" / "Kot.jpg", BytesOf("a"));
    WriteFile(dir_.Path() / "src" / "KOT.jpg", BytesOf("b"));
    const ToolRun run = Pack({"create", dir_.File("p.dat"), dir_.File("src")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("letter case"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "p.dat"));
}

TEST_F(PackTool, CreateRefusesADirectoryPastTheWindow)
{
    // 200 names of 1,400 bytes do not fit 256 KiB.
    for (int i = 0; i < 200; ++i) {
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
    EXPECT_EQ(run.out, "a\t1\t4\t1000\nb\t1\t4\t0\n");
    EXPECT_NE(run.err.find("a: data lies outside the file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("entry 3 of 3"), std::string::npos) << run.err;
}

TEST_F(PackTool, ExtractByNameInAnyCase)
{
    MakeMaterial();
    ASSERT_EQ(Pack({"create", dir_.File("p.dat"), dir_.File("src")}).exitCode, 0);

    ToolRun run = Pack({"extract", dir_.File("p.dat"), "PIC\\ŻÓŁW.JPG", dir_.File("out.bin")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(dir_.File("out.bin")), BytesOf("turtle"));

    run = Pack({"extract", dir_.File("p.dat"), "kwelmor.TXT"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "PDST 1 1 1 Ala ma kota\n");

    run = Pack({"extract", dir_.File("p.dat"), "pic/kot.jpg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("no entry"), std::string::npos) << run.err;

    EXPECT_EQ(Pack({"extract", dir_.File("p.dat"), "kwelmor.txt", dir_.File("no/such/out.bin")}).exitCode, 2);
}

TEST_F(PackTool, ExtractOfDataPastTheEndWritesWhatThereIs)
{
    // The data starts right after the directory, 22 bytes in; the file holds 3 bytes of it.
    const struct {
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
        for (const bool toFile : {false, true}) {
            std::vector<std::string> args = {"extract", dir_.File("p.dat"), "a"};
            if (toFile) args.push_back(dir_.File("out.bin"));
            const ToolRun run = Pack(args);
            const std::string where = std::string(c.name) + (toFile ? ", to a file" : ", to standard output");
            EXPECT_EQ(run.exitCode, c.exitCode) << where << ": " << run.err;
            const Bytes written = toFile ? ReadFile(dir_.File("out.bin")) : BytesOf(run.out);
            EXPECT_EQ(std::string(written.begin(), written.end()), c.out) << where;
            if (*c.err != '\0') EXPECT_NE(run.err.find(c.err), std::string::npos) << where << ": " << run.err;
            else EXPECT_TRUE(run.err.empty()) << where << ": " << run.err;
        }
    }
}
