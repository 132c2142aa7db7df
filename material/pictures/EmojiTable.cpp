#include "pictures/EmojiTable.h"

#include <fstream>
#include <set>
#include <sstream>

#include "common/MaterialError.h"

namespace {
const AnsiString kPrefix = "pic\\";
const AnsiString kSuffix = ".jpg";
}  // namespace

AnsiString PictureKey(const AnsiString& pictureName) {
    if (!pictureName.starts_with(kPrefix) || !pictureName.ends_with(kSuffix) ||
        pictureName.size() <= kPrefix.size() + kSuffix.size())
        return pictureName;
    return pictureName.substr(kPrefix.size(), pictureName.size() - kPrefix.size() - kSuffix.size());
}

EmojiTable ReadEmojiTable(const std::filesystem::path& table) {
    std::ifstream in(table, std::ios::binary);
    if (!in) throw MaterialError(table.string() + ": cannot be read");
    EmojiTable rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("#")) continue;
        const std::string where = table.string() + ":" + std::to_string(number) + ": ";
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) throw MaterialError(where + "expected \"name<TAB>emoji ...\"");
        const std::string utf8Name = line.substr(0, tab);
        const AnsiString name = AnsiString::FromUtf8(utf8Name);
        if (name.ToUtf8() != utf8Name) throw MaterialError(where + "a character Windows-1250 cannot write");
        if (name.LowerCase() != name) throw MaterialError(where + "picture names are lower-case");
        std::vector<std::string> emoji;
        std::istringstream fields(line.substr(tab + 1));
        for (std::string e; fields >> e;) emoji.push_back(e);
        if (emoji.empty() || emoji.size() > kMaxEmojiPerPicture)
            throw MaterialError(where + "one to three emoji per picture");
        if (!rows.emplace(name, std::move(emoji)).second) throw MaterialError(where + "the name comes twice");
    }
    return rows;
}

std::string CoverageProblems(const std::vector<AnsiString>& pictureNames, const EmojiTable& table) {
    std::string problems;
    std::set<AnsiString> used;
    for (const AnsiString& name : pictureNames) {
        const AnsiString key = PictureKey(name);
        if (table.count(key) == 0 && used.count(key) == 0) problems += "\n  no emoji for the picture " + key.ToUtf8();
        used.insert(key);
    }
    for (const auto& row : table)
        if (used.count(row.first) == 0) problems += "\n  no phrase shows the picture " + row.first.ToUtf8();
    return problems;
}
