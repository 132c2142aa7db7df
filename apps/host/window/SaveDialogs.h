#pragma once
// Saving what a therapist takes away, from the window: the save dialog
// opens in the documents folder with a name made from the patient's, the
// file is written, and the therapist is told where it went (or why not).
// Each returns the path written, empty when nothing was (cancelled or failed).

#include <QString>
#include <vector>

#include "report/Reports.h"

class QWidget;

// The folder a save dialog opens in: the user's documents, else home.
QString DocumentsFolder();
// A file name (without its suffix) from a patient's name: letters kept,
// what a file system refuses replaced.
QString FileBaseFor(const QString& name);

QString SaveReport(QWidget* parent, const std::vector<PatientHistory>& histories, const ReportHeading& heading,
                   const QString& suggestedName);
// The spreadsheet's CSV or the JSON of every field, as chosen in the dialog
// (`preferred` offered first).
QString SaveExport(QWidget* parent, const std::vector<PatientHistory>& histories, const QString& suggestedBaseName,
                   ExportFormat preferred = ExportFormat::Csv);
