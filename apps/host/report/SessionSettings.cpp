#include "report/SessionSettings.h"

#include <algorithm>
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

// The panel's settings in its order, with the words the panel shows them in.
// A value beside a check box of the same caption says what it holds.
enum class SettingKind { Switch, Value };
struct SettingRow {
    const char* control;
    const char* header;
    SettingKind kind;
};
constexpr SettingRow kSettingRows[] = {
    {"CkPoziom", "Ustawienia: poziom trudności", SettingKind::Switch},
    {"EPoziom", "Ustawienia: poziom trudności – wartość", SettingKind::Value},
    {"CkCzasTreningu", "Ustawienia: czas treningu", SettingKind::Switch},
    {"ECzasTreningu", "Ustawienia: czas treningu [min]", SettingKind::Value},
    {"CkCzasReakcji", "Ustawienia: czas reakcji", SettingKind::Switch},
    {"ECzasReakcji", "Ustawienia: czas reakcji [min]", SettingKind::Value},
    {"CkLiczbaPoprawek", "Ustawienia: liczba poprawień", SettingKind::Switch},
    {"ELiczbaPoprawek", "Ustawienia: liczba poprawień – wartość", SettingKind::Value},
    {"CBInfoPanel", "Ustawienia: informacja", SettingKind::Value},
    {"CBSzybkosc", "Ustawienia: tempo zadania", SettingKind::Value},
    {"CkPierwszaLitera", "Podpowiedzi: pierwsza litera", SettingKind::Switch},
    {"CkPierwszaSylaba", "Podpowiedzi: pierwsza sylaba", SettingKind::Switch},
    {"CkPrezDzw", "Podpowiedzi: prezentacja słuchowa", SettingKind::Switch},
    {"CkDodPrezSluch", "Podpowiedzi: dodatkowe prezentacje", SettingKind::Switch},
    {"ELiczbaPowtorzen", "Podpowiedzi: dodatkowe prezentacje – liczba", SettingKind::Value},
    {"CkInformacjaWzrokowa", "Informacja zwrotna: wzrokowa", SettingKind::Switch},
    {"CkInformacjaSluchowa", "Informacja zwrotna: słuchowa", SettingKind::Switch},
    {"CkInformacjaZmianyPoziomu", "Informacja zwrotna: zmiana poziomu", SettingKind::Switch},
    {"RBDetekcja", "Informacja o błędzie: detekcja", SettingKind::Switch},
    {"RBAnaliza", "Informacja o błędzie: analiza", SettingKind::Switch},
    {"CkBrakujaceLitery", "Opcje: brakujące litery", SettingKind::Switch},
    {"EBrakujaceLitery", "Opcje: brakujące litery [%]", SettingKind::Value},
    {"CkBrakujaceSamogloski", "Opcje: brakujące samogłoski", SettingKind::Switch},
    {"CkRozsypanka", "Opcje: rozsypanka literowa", SettingKind::Switch},
    {"CkLiteryNaEkranie", "Opcje: litery na ekranie", SettingKind::Switch},
    {"CkCofanie", "Opcje zadania: płynne kasowanie", SettingKind::Switch},
    {"CkPorownania", "Materiał: porównania", SettingKind::Switch},
    {"EPoziomPor", "Materiał: porównania – poziom", SettingKind::Value},
    {"CkPowiedzenia", "Materiał: powiedzenia", SettingKind::Switch},
    {"EPoziomPow", "Materiał: powiedzenia – poziom", SettingKind::Value},
    {"CkPrzyslowia", "Materiał: przysłowia", SettingKind::Switch},
    {"EPoziomPrz", "Materiał: przysłowia – poziom", SettingKind::Value},
    {"EPoziomWyzszy", "Progi poziomu: wyższy [%]", SettingKind::Value},
    {"EPoziomNizszy", "Progi poziomu: niższy [%]", SettingKind::Value},
    {"EPoziomAktualny", "Progi poziomu: aktualny [%]", SettingKind::Value},
    {"CkKlawiatura", "Urządzenia: klawiatura", SettingKind::Switch},
    {"CkPanel", "Urządzenia: panel", SettingKind::Switch},
    {"CkMysz", "Urządzenia: mysz", SettingKind::Switch},
    {"CkEkran", "Urządzenia: ekran dotykowy", SettingKind::Switch},
};

// The panel's row of a setting name (the module code may stand before the control's name).
const SettingRow* RowOf(const QString& name) {
    for (const SettingRow& row : kSettingRows)
        if (name.endsWith(QString::fromLatin1(row.control))) return &row;
    return nullptr;
}

// An up-down whose edit is among the names: the edit's column holds its value.
bool RepeatsAnEdit(const QString& name, const std::set<QString>& names) {
    const qsizetype at = name.lastIndexOf("UD");
    if (at < 0) return false;
    QString edit = name;
    edit.replace(at, 2, "E");
    return names.contains(edit);
}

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

std::vector<SettingColumn> SettingColumns(const std::set<QString>& names) {
    // By the panel's row; the names come sorted, so those it lacks stay by name.
    std::vector<std::pair<std::size_t, SettingColumn>> placed;
    for (const QString& name : names) {
        if (RepeatsAnEdit(name, names)) continue;
        const SettingRow* row = RowOf(name);
        placed.push_back({row ? static_cast<std::size_t>(row - kSettingRows) : std::size(kSettingRows),
                          {name, row ? QString::fromUtf8(row->header) : name, row && row->kind == SettingKind::Switch}});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SettingColumn> columns;
    for (auto& [row, column] : placed) columns.push_back(std::move(column));
    return columns;
}
