// kw-pictures: draws every answer picture the staged phrase list names, from
// the picture table (Noto Color Emoji and OpenMoji), as baseline JPEG files
// in a folder laid out as the package's entries.  A named picture without a table row, and a row no
// picture uses, stop the build: every picture the module looks for exists,
// and the table says nothing that is not shown.
//
// Usage: kw-pictures PHRASES.txt EMOJI_TABLE.utf8.txt OPENMOJI_SVG_DIR OUTDIR
// Exit codes: 0 written, 1 a source is faulty, 2 usage error.

#include <iostream>
#include <set>

#include "common/PhraseSource.h"
#include "common/StagedFile.h"
#include "common/ToolMain.h"
#include "pictures/EmojiPicture.h"
#include "pictures/EmojiTable.h"
#include "pictures/PictureJpeg.h"

namespace {

// The picture names the phrase list uses, each once, in list order.
std::vector<AnsiString> NamedPictures(const LoadedPhrases& phrases) {
    std::vector<AnsiString> names;
    std::set<AnsiString> seen;
    for (const AnsiString& name : phrases.pictures)
        if (seen.insert(name).second) names.push_back(name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = OffscreenApplication(argv[0]);
    return RunTool("kw-pictures", "PHRASES.txt EMOJI_TABLE.utf8.txt OPENMOJI_SVG_DIR OUTDIR", argc, 4, [&] {
        const std::vector<AnsiString> names = NamedPictures(LoadStagedPhrases(argv[1]));
        const EmojiTable table = ReadEmojiTable(argv[2]);
        if (const std::string problems = CoverageProblems(names, table); !problems.empty())
            throw MaterialError("the emoji table and the phrase list disagree:" + problems);
        EmojiPainter painter(argv[3]);
        for (const AnsiString& name : names) {
            try {
                const QImage picture = painter.Draw(table.at(PictureKey(name)).pictograms, kPictureSide);
                WriteStagedFile(argv[4], name, PictureJpeg(picture));
            } catch (const MaterialError& e) {
                throw MaterialError(PictureKey(name).ToUtf8() + ": " + e.what());
            }
        }
        std::cout << names.size() << " pictures drawn into " << argv[4] << "\n";
    });
}
