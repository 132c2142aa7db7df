#pragma once
// What a therapist takes out of the host: a PDF report with one page per
// patient (the progress chart and the table of sessions, the latest ones when
// they do not all fit) and a CSV file with every session and every field of
// its results record.  Each returns an error text, empty on success; a file
// is replaced only once it is written whole.

#include <QString>
#include <vector>

#include "store/PatientStore.h"

// `moduleName` heads every page.
[[nodiscard]] QString WritePdfReport(const PatientStore& store, const std::vector<Patient>& patients, const QString& path,
                       const QString& moduleName);
[[nodiscard]] QString WriteSessionsCsv(const PatientStore& store, const std::vector<Patient>& patients, const QString& path);
