// The emoji table reads strictly and must agree with the picture names the
// phrase list gives; JPEG pictures come out baseline and repeatable.

#include <gtest/gtest.h>

#include "MaterialErrors.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/MaterialError.h"
#include "common/Sandbox.h"
#include "image/RgbaImage.h"
#include "pictures/EmojiTable.h"
#include "pictures/JpegWriter.h"

namespace {

// One table text and the part of the message it must give. The message is searched for that part,
// so a leading ":2:" pins the refused line.
struct TableCase {
    const char* name;
    std::string content;
    std::string error;  // empty: read
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
class EmojiTableRead : public ::testing::TestWithParam<TableCase> {};

TEST_P(EmojiTableRead, ReadsOrNamesTheLine) {
    ScratchFolder folder("kw_emoji_table");
    const std::filesystem::path path = folder.Dir() / "emoji.utf8.txt";
    std::ofstream(path, std::ios::binary) << GetParam().content;
    if (GetParam().error.empty()) {
        const EmojiTable table = ReadEmojiTable(path);
        // The expectations below fit the single case that has no error text; a second readable
        // case would need its own.
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table.at("kot"_a).pictograms, (std::vector<Pictogram>{{PictureSet::Noto, "🐱"}}));
        // The row has two blanks before 1F431 and a comment at its end: neither adds a pictogram,
        // and the written order is kept.
        EXPECT_EQ(table.at("fotel_i_kot"_a).pictograms,
                  (std::vector<Pictogram>{{PictureSet::OpenMoji, "E141"}, {PictureSet::OpenMoji, "1F431"},
                                          {PictureSet::OpenMoji, "1F9D1-200D-1F692"}}));
        return;
    }
    ExpectRefused([&] { ReadEmojiTable(path); }, GetParam().error);
}

// Duplicates are judged by character, not by spelling: 🐱 from noto and 1F431 from openmoji are the
// same, and ❄️ carries a variation selector that 2744 lacks yet still counts as equal. The case
// names become part of the test names, so they must differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmojiTableRead,
    ::testing::Values(
        TableCase{"CommentsBlankLinesAndRows",
                  "# animals\n\nkot\tnoto\t🐱\r\nfotel_i_kot\topenmoji\tE141  1F431 1F9D1-200D-1F692 # armchair\n", ""},
        TableCase{"NoTab", "kot noto 🐱\n", ":1: expected"},
        TableCase{"NoSet", "kot\t🐱\n", ":1: expected"},
        TableCase{"UnknownSet", "kot\tnotto\t🐱\n", ":1: unknown set \"notto\""},
        TableCase{"NoEmoji", "kot\tnoto\t\n", ":1: one to three pictograms"},
        TableCase{"OnlyAComment", "kot\topenmoji\t# cat\n", ":1: one to three pictograms"},
        TableCase{"FourEmoji", "kot\tnoto\t🐱\npies\tnoto\t🐶 🐶 🐶 🐶\n", ":2: one to three pictograms"},
        TableCase{"OpenMojiWrittenAsEmoji", "kot\topenmoji\t🐱\n", ":1: \"🐱\" is not an OpenMoji hexcode"},
        TableCase{"OpenMojiLowerCaseHex", "fotel\topenmoji\te141\n", ":1: \"e141\" is not an OpenMoji hexcode"},
        TableCase{"UpperCaseName", "Kot\tnoto\t🐱\n", ":1: picture names are lower-case"},
        TableCase{"PolishUpperCase", "żÓłw\tnoto\t🐢\n", ":1: picture names are lower-case"},
        TableCase{"NameTwice", "kot\tnoto\t🐱\nkot\tnoto\t🐈\n", ":2: the name comes twice"},
        // Two words, one picture: a patient could not tell which is meant.
        TableCase{"TwoWordsOnePicture", "kot\tnoto\t🐱\nkotek\tnoto\t🐱\n", ":2: shows what kot shows"},
        TableCase{"TwoWordsOnePictureFromBothSets", "kot\tnoto\t🐱\nkotek\topenmoji\t1F431\n",
                  ":2: shows what kot shows"},
        TableCase{"TwoWordsOnePictureBesideAVariationSelector", "śnieg\tnoto\t❄️\nmróz\topenmoji\t2744\n",
                  ":2: shows what śnieg shows"},
        TableCase{"OutsideTheCodePage", "mañana\tnoto\t🌅\n", ":1: a character Windows-1250 cannot write"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(EmojiTable, PictureKeyIsTheAnswerPartOfTheName) {
    EXPECT_EQ(PictureKey("pic\\kot.jpg"), "kot");
    EXPECT_EQ(PictureKey("pic\\kto_pyta,_nie_błądzi.jpg"_a), "kto_pyta,_nie_błądzi"_a);
    EXPECT_EQ(PictureKey("kot"), "kot");
    // With nothing between folder and extension the name comes back whole instead of as an empty
    // key.
    EXPECT_EQ(PictureKey("pic\\.jpg"), "pic\\.jpg");
}

TEST(EmojiTable, TheSamePictogramsInAnotherOrderOrNumberAreAnotherPicture) {
    ScratchFolder folder("kw_emoji_table");
    const std::filesystem::path path = folder.Dir() / "emoji.utf8.txt";
    // Three rows from two emoji: the duplicate check compares whole sequences, so reversing the
    // pair or dropping one of it makes a new picture.
    std::ofstream(path, std::ios::binary) << "buda\tnoto\t🐕 🏠\ndom_psa\tnoto\t🏠 🐕\npies\tnoto\t🐕\n";
    EXPECT_EQ(ReadEmojiTable(path).size(), 3u);
    // The emoji is U+2744 followed by U+FE0F; the key drops that selector, while the joiner 200D
    // in the next key stays.
    EXPECT_EQ(CharacterKey({PictureSet::Noto, "❄️"}), "2744");
    EXPECT_EQ(CharacterKey({PictureSet::OpenMoji, "1F9D1-200D-1F373"}), "1F9D1-200D-1F373");
}

TEST(EmojiTable, CoverageNamesEveryPictureWithoutARowAndEveryRowWithoutAPicture) {
    const EmojiTable table{{"kot", {{{PictureSet::Noto, "🐱"}}, 1}},
                           {"pies", {{{PictureSet::Noto, "🐶"}}, 2}},
                           {"sowa", {{{PictureSet::Noto, "🦉"}}, 3}}};
    EXPECT_EQ(CoverageProblems({"pic\\kot.jpg", "pic\\pies.jpg", "pic\\kot.jpg", "pic\\sowa.jpg"}, table), "");
    // Pictures without a row come first, and lis is named once although it is passed twice; then
    // come the rows that no passed name uses.
    EXPECT_EQ(CoverageProblems({"pic\\kot.jpg", "pic\\lis.jpg", "pic\\lis.jpg"}, table),
              "\n  no picture row for lis"
              "\n  no phrase shows the picture pies"
              "\n  no phrase shows the picture sowa");
}

// Red climbs with x and green with y from 0 to 255, while blue stays at 200. Width and height must
// be at least 2: a side of 1 would divide by zero.
RgbPixels Gradient(int width, int height) {
    RgbPixels p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            p.rgb.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
            p.rgb.push_back(static_cast<std::uint8_t>(y * 255 / (height - 1)));
            p.rgb.push_back(200);
        }
    return p;
}

// Whether the JPEG stream has a frame marker of this kind before its scan.
bool HasMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t marker) {
    // Starts behind the two bytes FF D8 that open the stream; the bound keeps the marker and its
    // length bytes inside the buffer.
    for (std::size_t i = 2; i + 3 < bytes.size();) {
        if (bytes[i] != 0xFF) return false;
        if (bytes[i + 1] == marker) return true;
        if (bytes[i + 1] == 0xDA) return false;  // start of scan: the frame came before
        // The big-endian length counts its own two bytes but not the marker's, hence the extra 2:
        // a first segment of length 0x0010 moves i from 2 to 20.
        i += 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
    }
    return false;
}

TEST(JpegWriter, WritesABaselinePictureThatDecodesToItsPixels) {
    const RgbPixels picture = Gradient(64, 48);
    const std::vector<std::uint8_t> bytes = EncodeBaselineJpeg(picture, 90);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_TRUE(HasMarker(bytes, 0xC0)) << "baseline frame";
    EXPECT_FALSE(HasMarker(bytes, 0xC2)) << "no progressive frame";
    EXPECT_EQ(EncodeBaselineJpeg(picture, 90), bytes) << "the same pixels give the same bytes";

    const RgbaImage decoded = DecodeJpeg(bytes.data(), bytes.size());
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) {
                // Three bytes a pixel in the source, four in the decoded image: pixel (1, 2) is
                // number 129 and starts at 387 in one and 516 in the other. The fourth byte is not
                // compared.
                const int want = picture.rgb[static_cast<std::size_t>((y * 64 + x) * 3 + c)];
                const int got = decoded.pixels[static_cast<std::size_t>((y * 64 + x) * 4 + c)];
                worst = std::max(worst, std::abs(want - got));
            }
    EXPECT_LE(worst, 12);
}

TEST(JpegWriter, RefusesAPictureLibjpegCannotTake) {
    // libjpeg's default error handler ends the process; the refusal must arrive as an exception
    // the caller can catch.
    EXPECT_THROW(EncodeBaselineJpeg(RgbPixels{0, 0, {}}, 90), MaterialError);
}

}  // namespace

// The package's licence notes name every picture drawn from OpenMoji, whose
// licence asks for it, and no other: the list is the table's openmoji rows.
TEST(EmojiTable, TheLicenceNotesNameEveryOpenMojiPictureOfTheTable) {
    const std::filesystem::path root(KW_SOURCE_DIR);
    std::set<std::string> fromTable;
    // A row names one set for all its pictograms, so the first one tells the set.
    for (const auto& [name, row] : ReadEmojiTable(root / "material" / "pictures" / "emoji.utf8.txt"))
        if (row.pictograms.front().set == PictureSet::OpenMoji) fromTable.insert("pic/" + name.ToUtf8() + ".jpg");
    // Without this, two empty sets would compare equal at the end.
    ASSERT_FALSE(fromTable.empty());

    // The Files field of the paragraph whose licence is OpenMoji's, with its
    // continuation lines.
    std::ifstream in(root / "packaging" / "copyright");
    ASSERT_TRUE(in) << "packaging/copyright";
    std::vector<std::string> paragraph;
    std::set<std::string> inNotes;
    // Judges one paragraph: the License line may stand after the Files field, so the whole
    // paragraph is searched before a name is taken.
    auto take = [&] {
        bool openMoji = false;
        for (const std::string& l : paragraph) openMoji = openMoji || l == "License: CC-BY-SA-4.0";
        if (!openMoji || paragraph.empty() || !paragraph.front().starts_with("Files:")) return;
        for (const std::string& l : paragraph) {
            // The field ends at the first later line that does not begin with a blank.
            if (&l != &paragraph.front() && !l.starts_with(" ")) break;
            std::istringstream words(&l == &paragraph.front() ? l.substr(6) : l);
            for (std::string w; words >> w;) inNotes.insert(w);
        }
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            take();
            paragraph.clear();
        } else {
            paragraph.push_back(line);
        }
    }
    // The last paragraph may end with the file instead of an empty line.
    take();
    EXPECT_EQ(inNotes, fromTable);
}
