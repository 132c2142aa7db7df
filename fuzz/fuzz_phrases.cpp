// Any phrase list parses without showing anything: every record's missing
// words lie inside its phrase, answers and pictures come one per missing word
// (one for a proverb), and a bad line is only reported.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "data/Material.h"
#include "data/ResDatFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No package: every phrase sound is missing, which the parser handles too.
    static RESDATFILE package("/nonexistent/tbz_Kwelmor.dat");
    std::stringbuf text(std::string(reinterpret_cast<const char*>(data), size));
    QuestSet material;
    NameList sounds, pictures;
    std::size_t badLines = 0;
    ReadPhraseList(text, package, material, sounds, pictures, [&badLines](const AnsiString&) { ++badLines; });
    for (int category = 0; category < kCategoryCount; ++category) {
        for (const SngQuest& q : material[static_cast<std::size_t>(category)]) {
            if (q.Category != category) std::abort();
            for (std::int32_t index : q.Missing)
                if (index < 0 || static_cast<std::size_t>(index) >= q.Words.size()) std::abort();
            const std::size_t answers = category == kCategoryProverbs ? 1 : q.Missing.size();
            if (q.Answers.size() != answers || q.PictureNames.size() != answers) std::abort();
        }
    }
    return 0;
}
