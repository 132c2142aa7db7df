// tbz-pack's commands for a therapist's material, run as a therapist's
// script runs them on a copy of the sample package: a line no patient can
// do is refused with its reason and changes nothing; a phrase added with its
// picture and sounds is a phrase the module loads; removing it takes its
// media; and the preview is the very screen a session shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ScratchFolder.h"
#include "data/PackageBytes.h"

namespace {

namespace fs = std::filesystem;

// Runs the packing program, and in the last test the host program too, as child processes through
// the shell, and judges them by exit code, captured output and the bytes they leave on disk. Each
// test works in a scratch folder on its own copy of the sample package, so one test's edits never
// reach another. Inside a test the order of commands matters: later ones read the package as the
// earlier ones left it.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// Single quotes keep the shell from touching spaces, backslashes and the $ in a phrase such as
// "... $zosia", which it would otherwise expand as a variable. A quote inside the argument closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class MaterialCommands : public ::testing::Test {
protected:
    // copy_file throws when the source is missing or the target exists, so a bad setup fails here
    // and not later as a puzzling tool error.
    void SetUp() override { fs::copy_file(fs::path(KW_BIN_DIR) / "tbz_Kwelmor.dat", copy); }

    // Every run writes its streams to the same two files, so they are read into the result before
    // the next run replaces them.
    ProgramRun Program(const std::string& program, const std::vector<std::string>& args) {
        std::string command = Quote(program);
        for (const std::string& a : args) command += " " + Quote(a);
        const fs::path out = folder.Dir() / "stdout", err = folder.Dir() / "stderr";
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int status = std::system(command.c_str());
        ProgramRun run;
        // std::system returns a wait status, not an exit code. A shell that did not exit normally
        // gives -1, which no test expects.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const pkgtest::Bytes o = pkgtest::ReadFile(out), e = pkgtest::ReadFile(err);
        run.out.assign(o.begin(), o.end());
        run.err.assign(e.begin(), e.end());
        return run;
    }
    ProgramRun Pack(const std::vector<std::string>& args) { return Program(KW_PACK_TOOL, args); }

    // Must stay declared before copy: members are initialised in declaration order, and copy's
    // initialiser calls folder.Dir().
    ScratchFolder folder{"material_commands"};
    fs::path copy = folder.Dir() / "tbz_Kwelmor.dat";
};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits;
// the reason is looked for as a substring of standard error.
struct RefusedLine {
    const char* name;
    const char* line;
    const char* reason;  // in the English words of the check
};

// After the set and level come the count of missing words and their numbers, counted from 1. "1 9"
// asks for word 9 of a three-word phrase, and "2 3 3" asks for two words but gives word 3 twice.
const RefusedLine kRefused[] = {
    {"NoMissingWord", "PDST 1 0 Zosia ma kota.", "no missing word"},
    {"NumberOutsidePhrase", "PDST 1 1 9 Zosia ma kota.", "names no word of the phrase"},
    {"NamedTwice", "PDST 6 2 3 3 Zosia ma kota.", "named twice"},
    {"LevelOutsideTheSet", "DPOR 40 1 3 Biały jak śnieg.", "outside its set's range"},
    {"TooManyWords", "PDST 1 1 1 a b c d e f g h i j k l m", "more words than the window shows"},
    {"UnknownSet", "ABCD 1 1 3 Zosia ma kota.", "unknown set"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedLine.
void PrintTo(const RefusedLine& c, std::ostream* os) { *os << c.name; }

// The base is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class ARefusedLine : public MaterialCommands, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(ARefusedLine, IsNamedWithItsReasonAndChangesNothing) {
    const pkgtest::Bytes before = pkgtest::ReadFile(copy);
    const ProgramRun run = Pack({"add", copy.string(), GetParam().line, "--speak"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Exit code 1 alone could come from another failure, so the particular reason is required as
    // well.
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("refused"), std::string::npos) << run.err;
    EXPECT_EQ(pkgtest::ReadFile(copy), before);
}

INSTANTIATE_TEST_SUITE_P(Lines, ARefusedLine, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedLine>& info) { return std::string(info.param.name); });

TEST_F(MaterialCommands, APhraseAddedWithAPhotoAndSpeechLoadsAndGoesAgain) {
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    const fs::path photoFile = folder.Dir() / "Zosia.jpg";
    ASSERT_TRUE(photo.save(QString::fromStdString(photoFile.string()), "JPEG"));

    const ProgramRun added = Pack({"add", copy.string(), "PDST 2 1 1 Zosia lubi ogród. $zosia", "--picture",
                            "zosia=" + photoFile.string(), "--speak"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // The searched text is 14 characters long, so the number starts at at + 14. stoi stops at the
    // first character that is not a digit, which drops whatever follows.
    const auto at = added.out.find("added as line ");
    ASSERT_NE(at, std::string::npos) << added.out;
    const std::string number = std::to_string(std::stoi(added.out.substr(at + 14)));

    const ProgramRun listed = Pack({"phrases", copy.string()});
    // The number that add reported must be the one phrases prints, because remove is given it
    // below.
    EXPECT_NE(listed.out.find(number + "\tPDST\t2\tPDST 2 1 1 Zosia lubi ogród. $zosia"), std::string::npos);
    const ProgramRun checked = Pack({"check", copy.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_NE(checked.out.find("PDST2 Zosia lubi ogród. 1{zosia}"), std::string::npos);
    // Its picture and its one sound are in the package; the window has nothing missing.
    const ProgramRun entries = Pack({"list", copy.string()});
    // Type 2 is the picture and type 3 the sound. The sound's name comes from the phrase: lower
    // case, underscores for spaces, no full stop.
    EXPECT_NE(entries.out.find("pic\\zosia.jpg\t2\t"), std::string::npos);
    EXPECT_NE(entries.out.find("wav\\kwelp\\zosia_lubi_ogród.wav\t3\t"), std::string::npos) << entries.out;
    EXPECT_EQ(checked.out.find("Nr: "), std::string::npos) << checked.out;

    const ProgramRun removed = Pack({"remove", copy.string(), number});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    const std::string after = Pack({"list", copy.string()}).out;
    EXPECT_EQ(after.find("pic\\zosia.jpg"), std::string::npos);
    EXPECT_EQ(after.find("zosia_lubi"), std::string::npos);
    EXPECT_EQ(Pack({"remove", copy.string(), "100000"}).exitCode, 1);
}

TEST_F(MaterialCommands, ANewPackageGetsTheWindowsResourcesAndTheWordsPictogram) {
    // The test does not create the folder "mine"; add has to make both it and the package.
    const fs::path mine = folder.Dir() / "mine" / "tbz_Kwelmor.dat";
    const ProgramRun added = Pack({"add", mine.string(), "PDST 3 1 4 Wnuczka Zosia lubi truskawki.", "--from", copy.string()});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_NE(added.err.find("no sound"), std::string::npos) << "neither --speak nor --sound: said";
    const ProgramRun entries = Pack({"list", mine.string()});
    // Word 4 of the phrase is "truskawki", and its picture comes along although neither --picture
    // nor a $ name was given.
    EXPECT_NE(entries.out.find("pic\\truskawki.jpg"), std::string::npos) << entries.out;
    EXPECT_NE(entries.out.find("std\\"), std::string::npos);
    EXPECT_EQ(entries.out.find("pic\\kot.jpg"), std::string::npos) << "no phrase of the sample comes along";
}

TEST_F(MaterialCommands, ThePreviewIsTheScreenOfASessionOnThePhrase) {
    // The phrase alone in a package beside a copy of the host program.
    const fs::path host = folder.Dir() / "host";
    fs::create_directories(host);
    for (const char* file : {"tbz-host", "libtbzvcl.so", "libtbzvcl_qt.so", "tbz_Kwelmor.so"})
        fs::copy_file(fs::path(KW_BIN_DIR) / file, host / file);
    const fs::path package = host / "tbz_Kwelmor.dat";
    ASSERT_EQ(Pack({"add", package.string(), "PDST 3 1 4 Wnuczka Zosia lubi truskawki.", "--from", copy.string(),
                    "--speak"})
                  .exitCode,
              0);
    const fs::path preview = folder.Dir() / "preview.png";
    const ProgramRun previewed = Pack({"preview", package.string(), "1", "--screen", "1024x768", preview.string()});
    ASSERT_EQ(previewed.exitCode, 0) << previewed.err;

    // The session as tbz-host runs it, with the patient's first look at the task.
    const fs::path script = folder.Dir() / "session.tbzscript";
    // EPoziom 3 matches the level in "PDST 3 1 4". The temporary stream closes at the end of this
    // statement, so the script is complete on disk before the host starts.
    std::ofstream(script) << "set CkPoziom 1\nset EPoziom 3\nwait 20000\nscreenshot task\nkey ESCAPE\n";
    const ProgramRun session = Program((host / "tbz-host").string(),
                                {"--script", script.string(), "--virtual-time", "--screen", "1024x768",
                                 "--screenshots", folder.Dir().string(), "--database",
                                 (folder.Dir() / "db.sqlite").string()});
    ASSERT_EQ(session.exitCode, 0) << session.err;

    const QImage seen(QString::fromStdString((folder.Dir() / "task.png").string()));
    const QImage previewImage(QString::fromStdString(preview.string()));
    ASSERT_EQ(previewImage.size(), QSize(1024, 768));
    // QImage counts different formats as unequal, so both are converted first. A screenshot that
    // failed to load is a null image and cannot equal the preview, whose size was just checked.
    EXPECT_EQ(previewImage.convertToFormat(QImage::Format_RGB32), seen.convertToFormat(QImage::Format_RGB32));
    // The scratch folder is not the place to keep a picture, so it goes to the build folder, even
    // when the comparison above failed, since EXPECT does not end the test.
    fs::create_directories(fs::path(KW_BUILD_DIR) / "screenshots");
    fs::copy_file(preview, fs::path(KW_BUILD_DIR) / "screenshots" / "pack_preview.png",
                  fs::copy_options::overwrite_existing);
}

}  // namespace
