// The two exports of Reports.h: the spreadsheet's CSV and the plain JSON.
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <set>

#include "HostText.h"
#include "report/AnswerTable.h"
#include "report/Formats.h"
#include "report/Reports.h"
#include "report/SessionSettings.h"
#include "report/SessionTable.h"

namespace {

QString Pl(const char* text) { return QString::fromUtf8(text); }

QString WriteFailure(const QString& path, const QString& why) {
    return Say("Nie można zapisać %1: %2", "Cannot write %1: %2").arg(path, why);
}

// Bytes to a file that replaces `path` only once it is written whole.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit()) return WriteFailure(path, file.errorString());
    return {};
}

// ---- the spreadsheet's CSV ------------------------------------------------------------

// A text cell: always quoted, so that a semicolon, a quote or a line break in
// it stays inside the cell, and a text that looks like a number stays text.
QString CsvText(const QString& text) {
    if (text.isEmpty()) return {};
    QString quoted = text;
    quoted.replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

// A setting's value: a whole number as a number, anything else as text.
QString CsvSetting(const QString& value) {
    static const QRegularExpression wholeNumber("^-?\\d{1,9}$");
    return wholeNumber.match(value).hasMatch() ? value : CsvText(value);
}

QString Whole(std::int32_t value) { return QString::number(value); }

// A value of the results record of a graded session; empty for any other,
// whose counts the module did not grade (never a row of noughts).
template <class Format>
QString IfGraded(const SessionRecord& s, Format format) {
    return Graded(s) ? format(*s.results) : QString();
}

struct CsvColumn {
    const char* header;
    QString (*value)(const PatientHistory& history, const SessionRecord& session);
};

// The columns before the settings, in order.  Times are what a spreadsheet
// reads as dates and durations; counts are whole numbers; shares, scores
// and seconds are rounded to a tenth.
const std::vector<CsvColumn>& CsvColumns() {
    using H = const PatientHistory&;
    using S = const SessionRecord&;
    static const std::vector<CsvColumn> columns = {
        {"Pacjent", [](H h, S) { return CsvText(h.patient.name); }},
        {"Rok urodzenia", [](H h, S) { return h.patient.birthYear > 0 ? QString::number(h.patient.birthYear) : QString(); }},
        {"Terapeuta", [](H h, S) { return CsvText(h.patient.therapist); }},
        {"Nr sesji", [](H, S s) { return QString::number(s.number); }},
        {"Początek", [](H, S s) { return DateTimeText(s.started); }},
        {"Koniec", [](H, S s) { return DateTimeText(s.ended); }},
        {quantity::kDuration, [](H, S s) {
             const std::optional<qint64> seconds = SessionSeconds(s);
             return seconds ? DurationText(*seconds) : QString();
         }},
        {quantity::kWorkTime,
         [](H, S s) { return Graded(s) ? DurationText(std::llround(s.results->CzasPracy * 86400)) : QString(); }},
        {"Czas przerw",
         [](H, S s) { return Graded(s) ? DurationText(std::llround(s.results->PauseTime * 86400)) : QString(); }},
        {"Stan", [](H, S s) { return CsvText(SessionStateText(s)); }},
        {"Materiał", [](H, S s) { return CsvText(SessionSetup(s).material); }},
        {"Podpowiedzi", [](H, S s) { return CsvText(HintsText(SessionSetup(s))); }},
        {"Poziom na początku", [](H, S s) { return Graded(s) ? Whole(s.results->LevelStart) : QString(); }},
        {"Poziom na końcu", [](H, S s) { return Graded(s) ? Whole(s.results->LevelStop) : QString(); }},
        {"Dobre", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.Correct); }); }},
        {"Błędne", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.Incorrect); }); }},
        {"Czas minął", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.TimeExp); }); }},
        {"Razem", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.Total); }); }},
        {quantity::kCorrectShare, [](H, S s) {
             const std::optional<double> share = CorrectShare(s);
             return share ? DecimalText(*share, 1) : QString();
         }},
        {quantity::kScore, [](H, S s) { return Graded(s) ? DecimalText(s.results->Score, 1) : QString(); }},
        {quantity::kMeanAnswerTime, [](H, S s) {
             const std::optional<double> mean = MeanAnswerSeconds(s);
             return mean ? DecimalText(*mean, 1) : QString();
         }},
        {"Najkrótszy czas odpowiedzi (s)",
         [](H, S s) { return MeanAnswerSeconds(s) ? DecimalText(s.results->ReactionMin, 1) : QString(); }},
        {"Najdłuższy czas odpowiedzi (s)",
         [](H, S s) { return MeanAnswerSeconds(s) ? DecimalText(s.results->ReactionMax, 1) : QString(); }},
        {"Powtórzenia prezentacji", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.Replays); }); }},
        {"Pauzy na poziom", [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.PausesAvg); }); }},
        {"Poprawki na poziom",
         [](H, S s) { return IfGraded(s, [](const ResultsCopy& r) { return Whole(r.CorrectionsAvg); }); }},
        {"Zakończona przez pacjenta", [](H, S s) {
             return Graded(s) ? CsvText(Pl(s.results->UserClosed ? "tak" : "nie")) : QString();
         }},
        {"Błąd", [](H, S s) { return CsvText(s.failure); }},
        {"Notatka", [](H, S s) { return CsvText(s.note); }},
    };
    return columns;
}

// The columns that name an attempt's or a contrast's session in their own files.
QStringList SessionKey(const PatientHistory& history, const SessionRecord& s) {
    return {CsvText(history.patient.name), QString::number(s.number), DateTimeText(s.started)};
}
QStringList SessionKeyHeaders() { return {CsvText(Pl("Pacjent")), CsvText(Pl("Nr sesji")), CsvText(Pl("Początek sesji"))}; }

const std::vector<AnswerRecord>& AnswersOf(const PatientHistory& history, const SessionRecord& s) {
    static const std::vector<AnswerRecord> none;
    const auto found = history.answers.find(s.id);
    return found == history.answers.end() ? none : found->second;
}

// One row an attempt: its session, its material set and level, then the
// columns of the history's task list as plain text.
QString AnswersCsv(const std::vector<PatientHistory>& histories) {
    QStringList header = SessionKeyHeaders();
    header << CsvText(Pl("Materiał")) << CsvText(Pl("Poziom"));
    for (const AnswerColumn& column : AnswerColumns()) header << CsvText(column.header);
    QString text = header.join(';') + "\r\n";
    for (const PatientHistory& history : histories)
        for (const SessionRecord& s : history.sessions)
            for (const AnswerRecord& a : AnswersOf(history, s)) {
                QStringList row = SessionKey(history, s);
                row << CsvText(CategoryText(a.category)) << QString::number(a.level);
                for (const AnswerColumn& column : AnswerColumns())
                    row << (column.numeric ? column.text(a) : CsvText(column.text(a)));
                text += row.join(';') + "\r\n";
            }
    return text;
}

// One row per session and contrast its written words held.
QString ContrastsCsv(const std::vector<PatientHistory>& histories) {
    QStringList header = SessionKeyHeaders();
    for (const ContrastColumn& column : ContrastColumns()) header << CsvText(column.header);
    QString text = header.join(';') + "\r\n";
    for (const PatientHistory& history : histories)
        for (const SessionContrasts& session : ContrastsBySession(history.sessions, history.answers)) {
            const SessionRecord* s = nullptr;
            for (const SessionRecord& candidate : history.sessions)
                if (candidate.id == session.sessionId) s = &candidate;
            for (const spelling::Contrast contrast : ContrastsHeld(session.tally)) {
                QStringList row = SessionKey(history, *s);
                const spelling::ContrastFigures& figures = session.tally.Figures(contrast);
                for (const ContrastColumn& column : ContrastColumns())
                    row << (column.numeric ? column.text(contrast, figures) : CsvText(column.text(contrast, figures)));
                text += row.join(';') + "\r\n";
            }
        }
    return text;
}

// The byte-order mark tells a spreadsheet the text is UTF-8.
QByteArray SpreadsheetBytes(const QString& text) { return "\xEF\xBB\xBF" + text.toUtf8(); }

// The settings text a session kept, as pairs.
ControlValues SettingsOf(const SessionRecord& s) { return ParseSettingsText(SessionSettingsText(s)); }

// ---- the plain JSON ---------------------------------------------------------------------

// A patient with every session as the store holds it (SessionJson); a
// session's single answers, once kept, go into its object as "answers".
QString PatientJson(const PatientHistory& history) {
    const Patient& p = history.patient;
    QString out = "  {\"id\": " + QString::number(p.id);
    out += ", \"name\": " + JsonString(p.name);
    out += ", \"archived\": " + QString(p.archived ? "true" : "false");
    out += ", \"created\": " + JsonString(p.created);
    out += ", \"birthYear\": " + (p.birthYear > 0 ? QString::number(p.birthYear) : QString("null"));
    out += ", \"diagnosis\": " + JsonString(p.diagnosis);
    out += ", \"therapist\": " + JsonString(p.therapist);
    // The figures per contrast of every session, and of them all.
    const std::vector<SessionContrasts> contrasts = ContrastsBySession(history.sessions, history.answers);
    spelling::SpellingTally all;
    for (const SessionContrasts& session : contrasts) all.Merge(session.tally);
    out += ",\n   \"contrasts\": " + QString::fromStdString(all.ToJson());
    out += ",\n   \"sessions\": [";
    for (std::size_t i = 0; i < history.sessions.size(); ++i) {
        SessionRecord session = history.sessions[i];
        session.answers = AnswersOf(history, session);
        QString json = SessionJson(session);
        json.chop(1);  // its closing brace: the contrasts go in before it
        json += ", \"contrasts\": " + QString::fromStdString(contrasts[i].tally.ToJson()) + "}";
        out += QString(i == 0 ? "\n    " : ",\n    ") + json;
    }
    out += history.sessions.empty() ? "]}" : "\n   ]}";
    return out;
}

}  // namespace

std::vector<PatientHistory> Histories(const PatientStore& store, const std::vector<Patient>& patients) {
    std::vector<PatientHistory> histories;
    for (const Patient& patient : patients)
        histories.push_back({patient, store.Sessions(patient.id), store.PatientAnswers(patient.id)});
    return histories;
}

QString WriteSessionsCsv(const std::vector<PatientHistory>& histories, const QString& path) {
    // Every setting any of the sessions kept, each in its own column, by name.
    std::set<QString> settingNames;
    for (const PatientHistory& history : histories)
        for (const SessionRecord& s : history.sessions)
            for (const auto& entry : SettingsOf(s)) settingNames.insert(entry.first);

    const std::vector<CsvColumn>& columns = CsvColumns();
    QStringList header;
    for (const CsvColumn& column : columns) header << CsvText(Pl(column.header));
    for (const QString& name : settingNames) header << CsvText(name);
    QString text = header.join(';') + "\r\n";
    for (const PatientHistory& history : histories) {
        for (const SessionRecord& s : history.sessions) {
            QStringList row;
            for (const CsvColumn& column : columns) row << column.value(history, s);
            const ControlValues settings = SettingsOf(s);
            for (const QString& name : settingNames) {
                const auto it = settings.find(name);
                row << (it == settings.end() ? QString() : CsvSetting(it->second));
            }
            text += row.join(';') + "\r\n";
        }
    }
    const QStringList files = ExportFiles(path);
    if (QString error = WriteWhole(files[0], SpreadsheetBytes(text)); !error.isEmpty()) return error;
    if (QString error = WriteWhole(files[1], SpreadsheetBytes(AnswersCsv(histories))); !error.isEmpty()) return error;
    return WriteWhole(files[2], SpreadsheetBytes(ContrastsCsv(histories)));
}

QString WritePatientsJson(const std::vector<PatientHistory>& histories, const QString& path) {
    QString out = "{\"format\": \"tbz-host patients\", \"version\": 1, \"exported\": " +
                  JsonString(QDateTime::currentDateTime().toString(Qt::ISODate)) + ",\n \"patients\": [";
    for (std::size_t i = 0; i < histories.size(); ++i) out += QString(i == 0 ? "\n" : ",\n") + PatientJson(histories[i]);
    out += histories.empty() ? "]}\n" : "\n ]}\n";
    return WriteWhole(path, out.toUtf8());
}

QStringList ExportFiles(const QString& path) {
    if (ExportFormatOf(path) != ExportFormat::Csv) return {path};
    const QString base = path.left(path.size() - 4);  // without ".csv"
    return {path, base + "-odpowiedzi.csv", base + "-pisownia.csv"};
}

QString WriteExport(const std::vector<PatientHistory>& histories, const QString& path) {
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format)
        return Say("Nie wiadomo, w jakim formacie zapisać %1: nazwa pliku kończy się na .csv (arkusz) lub .json.",
                   "No format for %1: the file name ends in .csv (spreadsheet) or .json.")
            .arg(path);
    return *format == ExportFormat::Json ? WritePatientsJson(histories, path) : WriteSessionsCsv(histories, path);
}
