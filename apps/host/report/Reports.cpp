/*
 * Writes the patients' sessions out as a PDF with one page a patient and as comma-separated text
 * with one row a session. Both writers go through a QSaveFile, so the target path changes only
 * when commit succeeds, and both return an empty text for success. The PDF takes its table from
 * SessionColumns, whereas the CSV walks the result fields themselves with ForEachResultField, for
 * the header and again for each row, so that names and values line up.
 */
#include "report/Reports.h"

#include <QChart>
#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QRegularExpression>
#include <charconv>

#include "HostText.h"
#include "report/ProgressChart.h"
#include "report/SessionTable.h"

namespace {

constexpr int kDpi = 150;

// Chart, then the table of sessions below it; a table longer than the page
// shows the latest sessions and says so.
void PaintPatientPage(QPainter& painter, const QRect& page, const Patient& patient,
                      const std::vector<SessionRecord>& sessions, const QString& moduleName) {
    const int margin = kDpi / 2;
    QRect area = page.adjusted(margin, margin, -margin, -margin);
    QFont title("DejaVu Sans", 16, QFont::Bold);
    QFont body("DejaVu Sans", 8);
    QFont small("DejaVu Sans", 7);

    painter.setFont(title);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft, patient.name);
    painter.setFont(body);
    const int line = painter.fontMetrics().height();
    const QString subtitle = Say("%1 · raport z %2 · sesji: %3", "%1 · report of %2 · sessions: %3")
                                 .arg(moduleName, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm"))
                                 .arg(sessions.size());
    painter.drawText(QRect(area.left(), area.top() + titleHeight, area.width(), line), Qt::AlignLeft, subtitle);
    int top = area.top() + titleHeight + line * 2;

    // The chart: a third of the page.
    const QRect chartRect(area.left(), top, area.width(), area.height() / 3);
    {
        QGraphicsScene scene;
        QChart* chart = MakeProgressChart(sessions);
        // The scene owns the chart once it is added and deletes it at the end of this block.
        scene.addItem(chart);
        // Drawn at three quarters of the page's pixels: text the size of the table's.
        chart->resize(chartRect.size() * 0.75);
        // Rendering takes a single snapshot, so an animated chart could be caught part way
        // through.
        chart->setAnimationOptions(QChart::NoAnimation);
        scene.render(&painter, chartRect, QRectF(QPointF(0, 0), chart->size()));
    }
    top = chartRect.bottom() + line;

    const std::vector<SessionColumn>& columns = SessionColumns();
    // Widths by the longest text of each column.
    std::vector<int> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Measured in the body font, which has to stay set until the rows are drawn. Starting from
        // the header gives a width even without sessions.
        widths[c] = painter.fontMetrics().horizontalAdvance(columns[c].header);
        for (const SessionRecord& s : sessions)
            widths[c] = std::max(widths[c], painter.fontMetrics().horizontalAdvance(columns[c].text(s)));
    }
    int total = 0;
    for (int w : widths) total += w;
    // Page width left over is shared equally: 1000 pixels for texts of 840 in 16 columns adds 10
    // to each. Texts wider than the page add nothing.
    const int spare = std::max(0, area.width() - total) / static_cast<int>(columns.size());
    const int rowHeight = line + line / 3;
    // Keeps room for the header row and the closing note. With 500 pixels left and rows of 20,
    // (500 - 40) / 20 - 1 gives 22 sessions; the count never drops below one.
    const int rowsThatFit = std::max(1, (area.bottom() - top - 2 * rowHeight) / rowHeight - 1);
    // Counting from the end relies on the store giving the oldest first: 30 sessions with room for
    // 22 start at index 8. Comparing before subtracting keeps the unsigned difference from
    // wrapping.
    const std::size_t first = sessions.size() > static_cast<std::size_t>(rowsThatFit)
                                  ? sessions.size() - static_cast<std::size_t>(rowsThatFit)
                                  : 0;

    // Header and sessions share this layout, so their columns line up. The fill comes before the
    // texts, which it would otherwise cover.
    auto drawRow = [&](int y, auto textOf, bool header) {
        int x = area.left();
        if (header) painter.fillRect(QRect(area.left(), y, area.width(), rowHeight), QColor(225, 232, 245));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int width = widths[c] + spare;
            const QRect cell(x + 4, y, width - 8, rowHeight);
            painter.drawText(cell, Qt::AlignVCenter | (columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft),
                             painter.fontMetrics().elidedText(textOf(c), Qt::ElideRight, cell.width()));
            x += width;
        }
        painter.setPen(QColor(200, 200, 200));
        painter.drawLine(area.left(), y + rowHeight, area.right(), y + rowHeight);
        painter.setPen(Qt::black);
    };
    drawRow(top, [&](std::size_t c) { return columns[c].header; }, true);
    int y = top + rowHeight;
    for (std::size_t i = first; i < sessions.size(); ++i, y += rowHeight)
        drawRow(y, [&](std::size_t c) { return columns[c].text(sessions[i]); }, false);
    if (sessions.empty())
        painter.drawText(QRect(area.left(), y, area.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         Say("Brak sesji.", "No sessions."));
    if (first > 0) {
        painter.setFont(small);
        painter.drawText(QRect(area.left(), y, area.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         Say("Pokazano ostatnie %1 z %2 sesji (wszystkie są w eksporcie CSV).",
                             "The latest %1 of %2 sessions are shown (the CSV export has them all).")
                             .arg(sessions.size() - first)
                             .arg(sessions.size()));
    }
}

// Quotes a text only when it holds a comma, a quote or a line break, doubling the quotes inside:
// a"b becomes "a""b".
QString CsvField(const QString& text) {
    if (!text.contains(QRegularExpression("[\",\\n\\r]"))) return text;
    QString quoted = text;
    quoted.replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

// Gives the shortest digits that read back as the same value, with a decimal point whatever the
// locale; an empty cell if the conversion fails.
template <class T>
QString CsvNumber(T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QString::fromLatin1(buffer, static_cast<int>(end - buffer)) : QString();
}

struct CsvHeader {
    QStringList& out;
    template <class T>
    void operator()(const char* name, const T&) { out << name; }
};

struct CsvValues {
    QStringList& out;
    void operator()(const char*, double v) { out << CsvNumber(v); }
    // Kept apart from double so that 0.1f is written as 0.1, not with the extra digits it shows
    // once widened.
    void operator()(const char*, float v) { out << CsvNumber(v); }
    void operator()(const char*, std::int32_t v) { out << QString::number(v); }
    void operator()(const char*, std::uint8_t v) { out << QString::number(v); }
    void operator()(const char*, const QString& v) { out << CsvField(v); }
};

// Both texts go into one arg call, so a "%2" inside the path is not taken for the place of the
// reason.
QString WriteFailure(const QString& path, const QString& why) {
    return Say("Nie można zapisać %1: %2", "Cannot write %1: %2").arg(path, why);
}

}  // namespace

QString WritePdfReport(const PatientStore& store, const std::vector<Patient>& patients, const QString& path,
                       const QString& moduleName) {
    if (patients.empty()) return Say("Nie ma pacjentów do raportu.", "There are no patients to report on.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(path, file.errorString());
    {
        // The painter, then the writer, must be gone before the commit: their destructors finish
        // the document in the file.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(kDpi);
        writer.setTitle(Say("Raport: %1", "Report: %1").arg(moduleName));
        writer.setCreator("tbz-host");
        QPainter painter(&writer);
        const QRect page(0, 0, writer.width(), writer.height());
        for (std::size_t i = 0; i < patients.size(); ++i) {
            if (i > 0) writer.newPage();
            PaintPatientPage(painter, page, patients[i], store.Sessions(patients[i].id), moduleName);
        }
    }
    if (!file.commit()) return WriteFailure(path, file.errorString());
    return {};
}

QString WriteSessionsCsv(const PatientStore& store, const std::vector<Patient>& patients, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(path, file.errorString());
    // The row built below must keep these seven in the same order; the last holds returnValue.
    QStringList header = {"patient", "number", "started", "ended", "status", "failure", "ShowExerForm"};
    ResultsCopy none;
    ForEachResultField(CsvHeader{header}, none);
    QByteArray text = header.join(",").toUtf8() + "\r\n";
    for (const Patient& patient : patients) {
        for (const SessionRecord& s : store.Sessions(patient.id)) {
            QStringList row = {CsvField(patient.name),
                               QString::number(s.number),
                               s.started,
                               s.ended,
                               StateCode(s.state),
                               CsvField(s.failure),
                               QString::number(s.returnValue)};
            if (s.results) {
                ForEachResultField(CsvValues{row}, *s.results);
            } else {
                // One empty cell for each result field keeps the row as long as the header.
                ForEachResultField([&row](const char*, const auto&) { row << QString(); }, none);
            }
            text += row.join(",").toUtf8() + "\r\n";
        }
    }
    // A short write skips the commit, and the file object then drops what it wrote, leaving an
    // earlier file at the path as it was.
    if (file.write(text) != text.size() || !file.commit()) return WriteFailure(path, file.errorString());
    return {};
}
