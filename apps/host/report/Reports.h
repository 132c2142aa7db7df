#pragma once
// What a therapist takes out of the host, each from the patients' histories
// as the store gives them:
//
// - the PDF report (A4 landscape): per patient their particulars, the period
//   covered, the two progress charts, the table of sessions (continued over
//   as many pages as it takes), the therapist's notes and what the numbers
//   mean; the clinic and therapist above and the page number below every page;
// - the spreadsheet export (CSV as a Polish spreadsheet opens it: UTF-8 with
//   a byte-order mark, semicolons, quoted texts, Polish headers, dates as
//   "rrrr-mm-dd gg:mm", durations as "gg:mm:ss", numbers rounded to what they
//   mean with a decimal comma, each setting in a column of its own), in three
//   files, since a spreadsheet holds one table a file: the sessions in the
//   file chosen ("dane.csv"), every attempt beside it ("dane-odpowiedzi.csv":
//   one row an attempt, the differing letters in [brackets]) and the
//   spelling contrasts ("dane-pisownia.csv": one row per session and
//   contrast its written words held);
// - the plain export (JSON: every patient with every field of every session
//   as it is stored, its attempts under "answers" and its figures per
//   contrast under "contrasts", and the patient's over all sessions under
//   "contrasts" too), for programs, and for a patient who asks for their data.
//
// The PDF's page of spelling contrasts and the exports' figures count only
// the letters a patient wrote (report/AnswerAnalysis.h).
//
// Each writer returns an error text, empty on success; a file is replaced
// only once it is written whole.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "HostOptions.h"
#include "report/AnswerAnalysis.h"
#include "store/PatientStore.h"

struct PatientHistory {
    Patient patient;
    std::vector<SessionRecord> sessions;  // oldest first
    AnswersBySession answers;             // the sessions' attempts, by session row id
};

// The patients' sessions as the store holds them.
std::vector<PatientHistory> Histories(const PatientStore& store, const std::vector<Patient>& patients);

struct ReportHeading {
    QString moduleName;  // the exercise, on every page
    QString clinic;      // the clinic or practice; may be empty
    QDateTime made = QDateTime::currentDateTime();
};

[[nodiscard]] QString WritePdfReport(const std::vector<PatientHistory>& histories, const ReportHeading& heading,
                                     const QString& path);
[[nodiscard]] QString WriteSessionsCsv(const std::vector<PatientHistory>& histories, const QString& path);
[[nodiscard]] QString WritePatientsJson(const std::vector<PatientHistory>& histories, const QString& path);

// The export the file's name asks for (ExportFormatOf, HostOptions.h).
[[nodiscard]] QString WriteExport(const std::vector<PatientHistory>& histories, const QString& path);
// The files the export to `path` writes: `path`, and for the spreadsheet the
// attempts' and the contrasts' files beside it.
QStringList ExportFiles(const QString& path);
