#pragma once
// Patients' names as a Polish therapist compares and orders them: two names
// are the same patient's when they differ only in letter case (Polish
// letters included: "łucja żółkiewska" is "Łucja Żółkiewska"), in spaces or
// in how a letter with a diacritic is encoded; the list is in the order of
// surnames (the last word of a name), Ł after L, as a Polish dictionary has it.

#include <QString>
#include <vector>

struct Patient;

// The form a name is kept in: trimmed, inner spaces made single.
QString KeptName(const QString& name);
// The key two names of one patient share.
QString NameKey(const QString& name);
// The surname: the last word of the name (the whole name when it is one word).
QString Surname(const QString& name);
// Sorts by surname, then by the whole name, in Polish order.
void SortBySurname(std::vector<Patient>& patients);
// Whether a patient's name holds `search`, letter case and diacritics' encoding aside.
bool NameMatches(const QString& name, const QString& search);
