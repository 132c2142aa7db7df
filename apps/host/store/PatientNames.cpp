#include "store/PatientNames.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "store/PatientStore.h"

QString KeptName(const QString& name) { return name.simplified(); }

QString NameKey(const QString& name) {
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
    polish.setNumericMode(true);
    std::stable_sort(patients.begin(), patients.end(), [&polish](const Patient& a, const Patient& b) {
        if (const int bySurname = polish.compare(Surname(a.name), Surname(b.name)); bySurname != 0) return bySurname < 0;
        return polish.compare(a.name, b.name) < 0;
    });
}

namespace {

// A name's key without its diacritics: the marks of the decomposed letters
// dropped, and ł, which has none to drop, as l.
QString Bare(const QString& key) {
    QString bare;
    for (const QChar c : key.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) bare += c == QChar(0x0142) ? QChar('l') : c;
    return bare;
}

}  // namespace

bool NameMatches(const QString& name, const QString& search) {
    const QString wanted = NameKey(search);
    if (NameKey(name).contains(wanted)) return true;
    // Typed without Polish letters ("lecka"), a search finds the names with them
    // ("Łęcka"); one typed with them finds only those.
    return Bare(wanted) == wanted && Bare(NameKey(name)).contains(wanted);
}
