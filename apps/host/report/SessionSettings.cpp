#include "report/SessionSettings.h"

#include <optional>

namespace {

// The value of the control whose name ends with `name` (the module code may stand before it).
std::optional<QString> ValueOf(const ControlValues& values, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (const auto& [key, value] : values)
        if (key.endsWith(wanted)) return value;
    return std::nullopt;
}

bool Checked(const ControlValues& values, const char* name) { return ValueOf(values, name).value_or("0") == "1"; }

// The material sets by their check boxes; none checked is the basic set.
struct MaterialRow {
    const char* control;
    const char* words;
};
constexpr MaterialRow kMaterials[] = {
    {"CkPorownania", "porównania"},
    {"CkPowiedzenia", "powiedzenia"},
    {"CkPrzyslowia", "przysłowia"},
};

// The hints by their check boxes, in the order the panel shows them; a hint
// with a share of letters shows the share beside it.
struct HintRow {
    const char* control;
    const char* words;
    const char* shareEdit;  // or nullptr
};
constexpr HintRow kHints[] = {
    {"CkPierwszaLitera", "pierwsza litera", nullptr},
    {"CkPierwszaSylaba", "pierwsza sylaba", nullptr},
    {"CkBrakujaceLitery", "brakujące litery", "EBrakujaceLitery"},
    {"CkBrakujaceSamogloski", "brakujące samogłoski", nullptr},
    {"CkRozsypanka", "rozsypanka literowa", nullptr},
    {"CkLiteryNaEkranie", "litery na ekranie", nullptr},
    {"CkPrezDzw", "prezentacja słuchowa", nullptr},
};

}  // namespace

ControlValues ParseSettingsText(const QString& text) {
    ControlValues values;
    for (const QString& part : text.split("; ", Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf('=');
        if (eq <= 0) continue;
        values[part.left(eq)] = part.mid(eq + 1);
    }
    return values;
}

SettingsInWords DescribeSettings(const ControlValues& values) {
    SettingsInWords words;
    // The basic set's check box is in every snapshot of this exercise.
    words.known = ValueOf(values, "CkPoziom").has_value() && ValueOf(values, "CkPierwszaLitera").has_value();
    if (!words.known) return words;
    words.material = QString::fromUtf8("zestaw podstawowy");
    for (const MaterialRow& row : kMaterials)
        if (Checked(values, row.control)) words.material = QString::fromUtf8(row.words);
    for (const HintRow& row : kHints) {
        if (!Checked(values, row.control)) continue;
        QString hint = QString::fromUtf8(row.words);
        if (row.shareEdit)
            if (const std::optional<QString> share = ValueOf(values, row.shareEdit); share && !share->isEmpty())
                hint += QString(" (%1 %)").arg(*share);
        words.hints << hint;
    }
    return words;
}

QString HintsText(const SettingsInWords& words) {
    if (!words.known) return {};
    return words.hints.isEmpty() ? QString::fromUtf8("bez podpowiedzi") : words.hints.join(", ");
}
