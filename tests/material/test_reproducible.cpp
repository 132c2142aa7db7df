// The package made a second time from the same sources, in a folder of its
// own, holds the same files with the same bytes as the build's, and packs to
// the same package: nothing in the making depends on the run.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/Sandbox.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `root` by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).string()] = Slurp(entry.path());
    return files;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(SampleReproducible, MakingThePackageAgainGivesTheSameBytes) {
    ScratchFolder scratch("kw_reproducible");
    const fs::path package = scratch.Dir() / "tbz_Kwelmor.dat";
    const std::string command = std::string("'") + KW_CMAKE + "' -DCONFIG=" + Quoted(KW_MATERIAL_CONFIG) +
                                " -DSTEP=all -DROOT=" + Quoted(scratch.Dir() / "parts") +
                                " -DSTAGE=" + Quoted(scratch.Dir() / "stage") + " -DPACKAGE=" + Quoted(package) +
                                " -P " + Quoted(KW_GENERATE_SCRIPT) + " >" + Quoted(scratch.Dir() / "log.txt") +
                                " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(scratch.Dir() / "log.txt");

    const auto again = Tree(scratch.Dir() / "stage");
    const auto built = Tree(KW_MATERIAL_STAGE);
    ASSERT_GT(built.size(), 800u);
    for (const auto& [name, bytes] : built) {
        const auto other = again.find(name);
        if (other == again.end()) {
            ADD_FAILURE() << name << " was not made again";
        } else {
            EXPECT_TRUE(other->second == bytes) << name << " came out different";
        }
    }
    EXPECT_EQ(again.size(), built.size());
    EXPECT_TRUE(Slurp(package) == Slurp(KW_SAMPLE_PACKAGE)) << "the packages differ";
}

}  // namespace
