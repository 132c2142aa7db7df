/*
 * Reduces a patient's name to a spaced form, a comparison key and a surname, each built on
 * KeptName, so that stray spaces change none of them.
 */
#include "store/PatientNames.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "store/PatientStore.h"

QString KeptName(const QString& name) { return name.simplified(); }

QString NameKey(const QString& name) {
    // "  ŁUCJA   Nowak" gives "łucja nowak"; composing first makes L-like letter and accent pairs
    // equal to the single character.
    return KeptName(name).normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString Surname(const QString& name) {
    const QString kept = KeptName(name);
    const qsizetype space = kept.lastIndexOf(' ');
    return space < 0 ? kept : kept.mid(space + 1);
}

void SortBySurname(std::vector<Patient>& patients) {
    QCollator polish{QLocale(QLocale::Polish, QLocale::Poland)};
    polish.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers: "Test 2" comes before "Test 10".
    polish.setNumericMode(true);
    std::stable_sort(patients.begin(), patients.end(), [&polish](const Patient& a, const Patient& b) {
        if (const int bySurname = polish.compare(Surname(a.name), Surname(b.name)); bySurname != 0) return bySurname < 0;
        return polish.compare(a.name, b.name) < 0;
    });
}

bool NameMatches(const QString& name, const QString& search) { return NameKey(name).contains(NameKey(search)); }
