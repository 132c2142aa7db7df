/*
 * Asks where to save, writes a PDF report or a data export there and tells the user the outcome.
 * SaveReport() and SaveExport() take the same steps: the dialog, WithSuffix() on its answer, the
 * writer, then TellWritten(). The writers report failure as text, and an empty text means the file
 * was written.
 */
#include "window/SaveDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include "HostText.h"

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

// The path the dialog gave, with the suffix of the chosen kind when it has none of its own.
QString WithSuffix(const QString& path, const QString& suffix) {
    // "raport" becomes "raport.pdf", while "raport.txt" keeps the suffix typed.
    return QFileInfo(path).suffix().isEmpty() ? path + "." + suffix : path;
}

void TellWritten(QWidget* parent, const QString& title, const QString& what, const QStringList& paths,
                 const QString& error) {
    if (!error.isEmpty()) {
        QMessageBox::warning(parent, title, error);
        return;
    }
    QStringList shown;
    for (const QString& path : paths) shown << QDir::toNativeSeparators(path);
    // Both texts go into one arg() call, so a "%1" inside a file name is not taken for a place to
    // fill.
    QMessageBox::information(parent, title,
                             Pl(shown.size() == 1 ? "%1 zapisano w pliku:\n%2" : "%1 zapisano w plikach:\n%2")
                                 .arg(what, shown.join('\n')));
}

}  // namespace

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString FileBaseFor(const QString& name) {
    static const QRegularExpression refused(R"([/\\:*?"<>|\x00-\x1f]+)");
    QString base = name.trimmed();
    // A run of refused characters becomes a single underscore: "a/:b" gives "a_b".
    base.replace(refused, "_");
    // A leading dot would make the file hidden on Unix; ".x" becomes "raport.x".
    if (base.isEmpty() || base.startsWith('.')) base.prepend("raport");
    return base;
}

QString SaveReport(QWidget* parent, const std::vector<PatientHistory>& histories, const ReportHeading& heading,
                   const QString& suggestedName) {
    const QString title = Pl("Raport PDF");
    QString path = QFileDialog::getSaveFileName(parent, title, QDir(DocumentsFolder()).filePath(suggestedName),
                                                Pl("Dokument PDF (*.pdf)"));
    // Cancelled: nothing is written and no message appears.
    if (path.isEmpty()) return {};
    path = WithSuffix(path, "pdf");
    const QString error = WritePdfReport(histories, heading, path);
    TellWritten(parent, title, Pl("Raport"), {path}, error);
    return error.isEmpty() ? path : QString();
}

QString SaveExport(QWidget* parent, const std::vector<PatientHistory>& histories, const QString& suggestedBaseName,
                   ExportFormat preferred) {
    const QString title = Pl("Eksport danych");
    const QString spreadsheet = Pl("Arkusz kalkulacyjny (*.csv)");
    const QString everything = Pl("Wszystkie dane, dla programów (*.json)");
    const bool json = preferred == ExportFormat::Json;
    // Goes into the dialog as the filter selected at first and comes back as the one the user left
    // selected, so it must equal one of the two filter texts exactly.
    QString chosen = json ? everything : spreadsheet;
    QString path = QFileDialog::getSaveFileName(parent, title,
                                                QDir(DocumentsFolder()).filePath(suggestedBaseName + (json ? ".json" : ".csv")),
                                                json ? everything + ";;" + spreadsheet : spreadsheet + ";;" + everything,
                                                &chosen);
    if (path.isEmpty()) return {};
    // The filter matters only when no suffix was typed. WriteExport() gets the path and no format,
    // so the suffix is what carries the choice to it.
    path = WithSuffix(path, chosen == everything ? "json" : "csv");
    const QString error = WriteExport(histories, path);
    TellWritten(parent, title, Pl("Dane"), ExportFiles(path), error);
    return error.isEmpty() ? path : QString();
}
