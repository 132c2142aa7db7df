// What a therapist reads and takes away, from patients' histories: numbers,
// dates and durations in Polish forms, a session's settings in words, a
// session too short to grade said so, the spreadsheet's CSV as a Polish
// spreadsheet reads it, the JSON with every field as it is, and the PDF
// report with its pages numbered and its table going on over the pages;
// the attempts and the spelling contrasts in both exports and on a page of
// the report.
// Screenshots: build/screenshots/host_report.png, host_report_2.png and
// host_report_contrasts.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "apps/host/report/ReportFixture.h"
#include "common/QtPrinters.h"
#include "common/ScratchFolder.h"
#include "report/Formats.h"
#include "report/SessionSettings.h"
#include "report/SessionTable.h"

namespace {

using namespace reportfixture;

// The sources hold Polish text as UTF-8, which is decoded here for comparing with a QString.
QString Pl(const char* text) { return QString::fromUtf8(text); }

// Makes the folder if needed, since the tool that draws the pages is only given a file name to
// write to.
QString ShotPath(const QString& name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// The cells of one CSV line as a spreadsheet splits them: at semicolons
// outside quotes, "" inside quotes standing for one quote.
QStringList CsvCells(const QString& line) {
    // The list starts with one empty cell, so an empty line gives one cell and a semicolon at the
    // end gives an empty last one.
    QStringList cells{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A doubled quote must be tested before a single one; otherwise its first half would close
        // the cell and the next semicolon would split it.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            cells << QString();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// The text of a column of a session, by the column's header.
QString Cell(const SessionRecord& s, const char* header) {
    // Goes through the same columns the program shows, so a test names a column by its Polish
    // header and not by its position.
    for (const SessionColumn& column : SessionColumns())
        if (column.header == Pl(header)) return column.text(s);
    // A renamed header fails the test with its name, instead of passing where an empty cell is
    // expected.
    ADD_FAILURE() << "no column " << header;
    return {};
}

TEST(HostFormats, NumbersDatesAndDurationsReadAsInPolish) {
    EXPECT_EQ(DecimalText(62.499992, 1), "62,5");
    EXPECT_EQ(DecimalText(-55.55556, 1), "-55,6");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(DecimalText(-0.04, 1), "0,0");
    EXPECT_EQ(DecimalText(80.0, 0), "80");
    // Thousands are not separated.
    EXPECT_EQ(DecimalText(1234.5, 1), "1234,5");
    EXPECT_EQ(DurationText(0), "00:00:00");
    EXPECT_EQ(DurationText(3723), "01:02:03");
    // Hours run on past 24 and do not turn into days.
    EXPECT_EQ(DurationText(90000), "25:00:00");
    // The seconds are cut off, not rounded: 10:07:59 stays 10:07.
    EXPECT_EQ(DateTimeText("2026-03-05T10:07:59"), "2026-03-05 10:07");
    // A text that is no time is shown as it stands, so a damaged record stays visible.
    EXPECT_EQ(DateTimeText("not a time"), "not a time");
    EXPECT_EQ(DayText(QDate(2026, 3, 5)), Pl("5 marca 2026"));
    EXPECT_EQ(DayText(QDate(2026, 12, 31)), Pl("31 grudnia 2026"));
}

// The cases tell apart a known snapshot with all hints off, which says so in words, and a snapshot
// with no known names, which gives empty texts. The defaults also hold a share of 50 missing
// letters, but it is not mentioned because its box is off.
TEST(HostSessionSettings, ASnapshotReadsAsMaterialAndHints) {
    const struct {
        const char* name;
        QString props;
        const char* material;
        const char* hints;
    } cases[] = {
        {"defaults", Props(false, false), "zestaw podstawowy", "prezentacja słuchowa"},
        {"first letter and proverbs", Props(true, true), "przysłowia", "pierwsza litera, prezentacja słuchowa"},
        {"a share of letters missing", Props(false, false, 40), "zestaw podstawowy", "brakujące litery (40 %), prezentacja słuchowa"},
        {"without the module code", "CkPoziom=0; CkPorownania=1; CkPierwszaLitera=0; CkPrezDzw=0; ", "porównania",
         "bez podpowiedzi"},
        {"another module's", "XyzCkFoo=1; ", "", ""},
        {"none at all", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsInWords words = DescribeSettings(ParseSettingsText(c.props));
        EXPECT_EQ(words.material, Pl(c.material));
        EXPECT_EQ(HintsText(words), Pl(c.hints));
    }
    // A pair splits at its first equals sign, so "c=d=e" gives c the value "d=e". An empty value
    // is kept; a pair without a name is dropped.
    const ControlValues parsed = ParseSettingsText("a=1; b=; =x; c=d=e; ");
    EXPECT_EQ(parsed, (ControlValues{{"a", "1"}, {"b", ""}, {"c", "d=e"}}));
}

// Three answers then Esc: no level, no score, no "0 z 0": its length and
// that it was too short to grade.  A failed and an interrupted session say so.
TEST(HostSessionTable, ASessionTooShortToGradeSaysSoAndShowsItsRealLength) {
    const SessionRecord shortOne = TooShort(7, 9);
    // Given a record, this is the reports' own check; given numbers, the same name is the
    // fixture's maker of sessions.
    EXPECT_FALSE(Graded(shortOne));
    // The length comes from the start and end times, 10:00:00 to 10:04:10, because the module's
    // own working time is 0 here.
    EXPECT_EQ(Cell(shortOne, "Czas trwania"), "00:04:10");
    EXPECT_EQ(Cell(shortOne, "Czas pracy"), "");
    EXPECT_EQ(Cell(shortOne, "Poziom"), "");
    EXPECT_EQ(Cell(shortOne, "Dobre"), "");
    EXPECT_EQ(Cell(shortOne, "Wynik"), "");
    EXPECT_EQ(Cell(shortOne, "Dobre odpowiedzi (%)"), "");
    EXPECT_EQ(Cell(shortOne, "Stan"), Pl("zakończona – za krótka, by ją ocenić"));

    // Nine right of ten score (0.9 - 0.5) * 200 = 80, and the fixture's mean reaction is 4 + 4/3,
    // shown as 5,3. An even session number switches the first-letter hint on.
    const SessionRecord graded = Graded(4, 4, 9, 10, 2, 3);
    EXPECT_EQ(Cell(graded, "Poziom"), Pl("2 → 3"));
    EXPECT_EQ(Cell(graded, "Dobre odpowiedzi (%)"), "90");
    EXPECT_EQ(Cell(graded, "Wynik"), "80,0");
    EXPECT_EQ(Cell(graded, "Średni czas odpowiedzi (s)"), "5,3");
    EXPECT_EQ(Cell(graded, "Czas pracy"), "00:20:00");
    EXPECT_EQ(Cell(graded, "Podpowiedzi"), Pl("pierwsza litera, prezentacja słuchowa"));
    EXPECT_EQ(Cell(graded, "Stan"), Pl("zakończona"));

    SessionRecord failed = Graded(5, 5, 0, 0, 1, 1);
    // Without results there is no settings snapshot to read, so the material below stays empty.
    failed.results.reset();
    failed.state = SessionState::Failed;
    failed.failure = Pl("moduł nie przekazał wyników");
    EXPECT_EQ(Cell(failed, "Stan"), Pl("nieudana: moduł nie przekazał wyników"));
    EXPECT_EQ(Cell(failed, "Materiał"), "");

    // A program that ended inside the session: its start and the settings it began with.
    SessionRecord interrupted = Graded(6, 6, 0, 0, 1, 1);
    interrupted.results.reset();
    interrupted.state = SessionState::Interrupted;
    interrupted.ended.clear();
    // With no results, the settings kept from the start are what the material and hints are read
    // from.
    interrupted.settings = Props(true, true);
    EXPECT_EQ(Cell(interrupted, "Stan"), Pl("przerwana"));
    EXPECT_EQ(Cell(interrupted, "Czas trwania"), "");
    EXPECT_EQ(Cell(interrupted, "Materiał"), Pl("przysłowia"));
    EXPECT_EQ(Cell(interrupted, "Podpowiedzi"), Pl("pierwsza litera, prezentacja słuchowa"));
}

// Two histories for the exports: Łucja with six graded sessions and one too short, the first two
// with attempts, and Zdzisław with none. Files go to a scratch folder made for the test.
struct HostExportTest : ::testing::Test {
    HostExportTest() : folder("host_exports") {
        PatientHistory lucja = Lucja();
        lucja.sessions.push_back(TooShort(7, 9));
        // This comes after the seventh session is added, because it numbers the sessions from 100
        // by position and files the attempts under 100 and 101.
        lucja = WithAnswers(lucja);
        // A text with every character a CSV must keep inside its cell.
        lucja.sessions.back().failure = Pl("przerwana; \"nagle\"\nkoniec");
        histories = {lucja, Zdzislaw()};
    }
    QString Path(const char* name) const { return QString::fromStdString((folder.Dir() / name).string()); }
    // A file that cannot be opened reads as empty, so a caller's check of the first bytes or of
    // the parsed content fails.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScratchFolder folder;
    std::vector<PatientHistory> histories;
};

TEST_F(HostExportTest, TheCsvOpensInAPolishSpreadsheetAsItIs) {
    const QString path = Path("sesje.csv");
    ASSERT_EQ(WriteExport(histories, path), "");
    const QByteArray bytes = Read(path);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark tells the spreadsheet it is UTF-8";
    // The three bytes of the mark are skipped. Splitting at "\r\n" leaves the failure text whole,
    // since its own line break is a bare "\n".
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    // The last line ends with a line break too, which leaves one empty piece after it.
    ASSERT_EQ(lines.takeLast(), "");
    // The line break inside the failure text is inside its quotes, as it was.
    ASSERT_EQ(lines.size(), 1 + 7);

    const QStringList header = CsvCells(lines[0]);
    for (const char* name : {"Pacjent", "Nr sesji", "Początek", "Czas trwania", "Dobre odpowiedzi (%)", "Wynik",
                             "Materiał", "Podpowiedzi", "KwelmorCkPierwszaLitera", "KwelmorECzasTreningu"})
        EXPECT_TRUE(header.contains(Pl(name))) << name;
    // The record's internal field names stay out of the spreadsheet, while the module's settings
    // keep a column under their own names.
    for (const char* internal : {"ShowExerForm", "HostValue1", "Props", "DateTime", "Completion"})
        EXPECT_FALSE(header.contains(internal)) << internal;
    auto column = [&header](const char* name) { return header.indexOf(Pl(name)); };

    for (int i = 1; i < lines.size(); ++i) {
        const QStringList row = CsvCells(lines[i]);
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_EQ(row.size(), header.size()) << "one cell under every header";
        EXPECT_EQ(row[column("Pacjent")], Pl("Łucja Żółkiewska"));
        EXPECT_TRUE(QRegularExpression("^2026-03-\\d\\d 10:00$").match(row[column("Początek")]).hasMatch());
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(row[column("Czas trwania")]).hasMatch());
    }
    const QStringList first = CsvCells(lines[1]);
    // Session 1 had 5 right of 10, so its score is (0.5 - 0.5) * 200 = 0. That is a real result
    // and must be printed, unlike the empty cells of the short session below.
    EXPECT_EQ(first[column("Wynik")], "0,0");
    // The spreadsheet keeps one decimal place where the session table shows a whole percentage.
    EXPECT_EQ(first[column("Dobre odpowiedzi (%)")], "50,0");
    EXPECT_EQ(first[column("Średni czas odpowiedzi (s)")], "4,3");
    EXPECT_EQ(first[column("Czas pracy")], "00:20:00");
    // Times in the results are fractions of a day: 30 / 86400 is half a minute.
    EXPECT_EQ(first[column("Czas przerw")], "00:00:30");
    EXPECT_EQ(first[column("KwelmorCkPierwszaLitera")], "0");
    EXPECT_EQ(first[column("KwelmorCBSzybkosc")], "normalne");
    const QStringList shortOne = CsvCells(lines[7]);
    EXPECT_EQ(shortOne[column("Wynik")], "");
    EXPECT_EQ(shortOne[column("Poziom na końcu")], "");
    EXPECT_EQ(shortOne[column("Czas trwania")], "00:04:10");
    // The semicolon, the quotes and the line break all come back unchanged once the cell is split
    // as a spreadsheet would do it.
    EXPECT_EQ(shortOne[column("Błąd")], Pl("przerwana; \"nagle\"\nkoniec"));
    // Texts are quoted, numbers are not.
    EXPECT_TRUE(lines[1].startsWith(Pl("\"Łucja Żółkiewska\";1948;\"mgr Ewa Łęcka\";1;2026-03-01 10:00;")))
        << lines[1].toStdString();
    EXPECT_EQ(CsvCells(lines[2])[column("Notatka")], Pl("Zmęczona; ćwiczyć „ż” i „rz”."));
}

TEST_F(HostExportTest, TheJsonKeepsEveryFieldAsItIsStored) {
    const QString path = Path("dane.json");
    ASSERT_EQ(WriteExport(histories, path), "");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Read(path), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray patients = document.object()["patients"].toArray();
    ASSERT_EQ(patients.size(), 2);
    EXPECT_EQ(patients[0].toObject()["name"].toString(), Pl("Łucja Żółkiewska"));
    EXPECT_EQ(patients[0].toObject()["birthYear"].toInt(), 1948);
    EXPECT_EQ(patients[0].toObject()["diagnosis"].toString(), histories[0].patient.diagnosis);
    // A patient without a birth year gets null, not a year 0.
    EXPECT_TRUE(patients[1].toObject()["birthYear"].isNull());
    // A patient without sessions is still exported, with an empty list.
    EXPECT_EQ(patients[1].toObject()["sessions"].toArray().size(), 0);
    const QJsonArray sessions = patients[0].toObject()["sessions"].toArray();
    ASSERT_EQ(sessions.size(), 7);
    const QJsonObject results = sessions[0].toObject()["results"].toObject();
    const SessionRecord& first = histories[0].sessions[0];
    EXPECT_EQ(results["Props"].toString(), first.results->Props);
    // JSON numbers are read as doubles, so the value is narrowed back and must then equal the
    // stored float exactly, without rounding to the decimals shown elsewhere.
    EXPECT_EQ(static_cast<float>(results["ReactionMean"].toDouble()), first.results->ReactionMean);
    EXPECT_EQ(results["CzasPracy"].toDouble(), first.results->CzasPracy);
    // Fields the spreadsheet leaves out are kept here.
    EXPECT_EQ(results["ShowExerForm"].toInt(), 2);
    EXPECT_EQ(sessions[6].toObject()["failure"].toString(), histories[0].sessions[6].failure);
    EXPECT_EQ(sessions[1].toObject()["note"].toString(), histories[0].sessions[1].note);

    // The ending of the file name chooses the format; an unknown one returns a message and must
    // not leave an empty file behind.
    EXPECT_NE(WriteExport(histories, Path("dane.txt")), "") << "a name that says no format writes nothing";
    EXPECT_FALSE(QFile::exists(Path("dane.txt")));
}

// The lines of a spreadsheet file, split into cells, the header first.
std::vector<QStringList> CsvRows(const QByteArray& bytes) {
    std::vector<QStringList> rows;
    // Without the byte-order mark no rows are returned, so the size checks of the callers fail.
    if (!bytes.startsWith("\xEF\xBB\xBF")) return rows;
    for (const QString& line : QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts)) rows.push_back(CsvCells(line));
    return rows;
}

TEST_F(HostExportTest, TheAttemptsAndTheContrastsGoToSpreadsheetsBesideTheSessions) {
    const QString path = Path("sesje.csv");
    ASSERT_EQ(WriteExport(histories, path), "");
    // One export to a CSV name writes three files; the attempts and the contrasts get the chosen
    // name with an ending of their own.
    EXPECT_EQ(ExportFiles(path), (QStringList{path, Path("sesje-odpowiedzi.csv"), Path("sesje-pisownia.csv")}));

    const std::vector<QStringList> answers = CsvRows(Read(Path("sesje-odpowiedzi.csv")));
    ASSERT_EQ(answers.size(), 1u + 6 + 5) << "one row an attempt, under one header";
    const QStringList& header = answers[0];
    // A missing column or a short row gives a text that names the column, so the comparison fails
    // with a readable message and not with an index out of range.
    auto cell = [&header](const QStringList& row, const char* name) {
        const qsizetype at = header.indexOf(Pl(name));
        return at >= 0 && at < row.size() ? row[at] : QString("(no column %1)").arg(name);
    };
    // Row 0 is the header, so rows 1 to 6 are the first session's attempts and rows 7 to 11 the
    // second's.
    const QStringList& kora = answers[1];
    EXPECT_EQ(cell(kora, "Pacjent"), Pl("Łucja Żółkiewska"));
    EXPECT_EQ(cell(kora, "Nr sesji"), "1");
    EXPECT_EQ(cell(kora, "Początek sesji"), "2026-03-01 10:00");
    EXPECT_EQ(cell(kora, "Materiał"), Pl("zestaw podstawowy"));
    EXPECT_EQ(cell(kora, "Fraza"), Pl("Kura grzebie w piasku"));
    EXPECT_EQ(cell(kora, "Oczekiwane"), Pl("k[u]ra"));
    EXPECT_EQ(cell(kora, "Wpisane"), Pl("k[ó]ra"));
    // Wrong, but not the last attempt at its task: a correction followed.
    EXPECT_EQ(cell(kora, "Wynik"), Pl("źle (poprawka)"));
    // The fixture gives attempt 1 an answer time of 2300 + 100 ms.
    EXPECT_EQ(cell(kora, "Czas odpowiedzi (s)"), "2,4");
    // The hint belongs to the attempt: the fixture sets it on the third one only, while the
    // settings of session 1 have the first letter off.
    EXPECT_EQ(cell(answers[3], "Podpowiedzi"), Pl("pierwsza litera"));
    EXPECT_EQ(cell(answers[3], "Wpisane"), Pl("[ż]eka·"));
    EXPECT_EQ(cell(answers[6], "Wynik"), Pl("dobrze"));
    const QStringList& passedOver = answers[11];
    EXPECT_EQ(cell(passedOver, "Wynik"), Pl("nie do pokazania"));
    EXPECT_EQ(cell(passedOver, "Wpisane"), Pl("—"));
    // The fixture does give this attempt a time, 2800 ms, but a task passed over was never
    // answered, so the cell must stay empty.
    EXPECT_EQ(cell(passedOver, "Czas odpowiedzi (s)"), "");

    // Session 1 wrote ó/u wrong once and right once, rz/ż wrong twice,
    // ch/h wrong then right; session 2 wrote its three contrasts right
    // (the time-out, the skip and the task passed over count nowhere).
    const std::vector<QStringList> contrasts = CsvRows(Read(Path("sesje-pisownia.csv")));
    ASSERT_GT(contrasts.size(), 1u);
    const QStringList& contrastHeader = contrasts[0];
    // Finds the row by the session number in the second column and the contrast's label, and joins
    // its five figures. The header row cannot match a session number, and value() gives an empty
    // text where a row is too short.
    auto figures = [&](const char* session, const char* contrast) {
        for (const QStringList& row : contrasts)
            if (row.value(1) == session && row.value(contrastHeader.indexOf(Pl("Kontrast"))) == Pl(contrast)) {
                QStringList picked;
                for (const char* name : {"Wystąpienia", "Dobrze", "Źle", "Dobrze (%)", "Zapisane zamiast"})
                    picked << row.value(contrastHeader.indexOf(Pl(name)));
                return picked.join(" | ");
            }
        return QString("(none)");
    };
    EXPECT_EQ(figures("1", "ó/u"), Pl("2 | 1 | 1 | 50,0 | ó zamiast u (1×)"));
    // Both attempts at "rzeka" were typed with ż, so the same substitution is counted twice and
    // the share is zero.
    EXPECT_EQ(figures("1", "rz/ż"), Pl("2 | 0 | 2 | 0,0 | ż zamiast rz (2×)"));
    EXPECT_EQ(figures("1", "ch/h"), Pl("2 | 1 | 1 | 50,0 | h zamiast ch (1×)"));
    // Nothing was written instead, so the text ends right after the last separator.
    EXPECT_EQ(figures("2", "ó/u"), Pl("1 | 1 | 0 | 100,0 | "));
    EXPECT_EQ(figures("2", "ch/h"), "(none)") << "the time-out's letters say nothing";
    EXPECT_EQ(figures("3", "ó/u"), "(none)") << "a session without attempts has no rows";
}

TEST_F(HostExportTest, TheJsonCarriesEverySessionsAttemptsAndContrasts) {
    const QString path = Path("dane.json");
    ASSERT_EQ(WriteExport(histories, path), "");
    const QJsonObject lucja = QJsonDocument::fromJson(Read(path)).object()["patients"].toArray()[0].toObject();
    // The sessions keep their order in the file, so index 0 is the one with six attempts and index
    // 1 the one with five.
    const QJsonArray sessions = lucja["sessions"].toArray();
    ASSERT_EQ(sessions.size(), 7);
    const QJsonArray first = sessions[0].toObject()["answers"].toArray();
    ASSERT_EQ(first.size(), 6);
    const QJsonObject kora = first[0].toObject();
    EXPECT_EQ(kora["outcome"].toString(), "wrong");
    EXPECT_EQ(kora["words"].toArray()[0].toObject()["typed"].toString(), Pl("kóra"));
    EXPECT_EQ(sessions[1].toObject()["answers"].toArray()[4].toObject()["outcome"].toString(), "passed_over");
    // A session without attempts has none listed.
    EXPECT_EQ(sessions[2].toObject()["answers"].toArray().size(), 0);

    // The contrasts under their stable names, per session and over them all.
    auto wrong = [](const QJsonObject& tally, const char* key) {
        for (const QJsonValue& c : tally["contrasts"].toArray())
            if (c.toObject()["contrast"].toString() == key) return c.toObject()["wrong"].toInt();
        // A contrast that is not listed gives -1, so it cannot pass for one with no mistakes, as
        // expected of session 2 below.
        return -1;
    };
    const QJsonObject sessionOne = sessions[0].toObject()["contrasts"].toObject();
    EXPECT_EQ(sessionOne["answers"].toInt(), 6);
    EXPECT_EQ(wrong(sessionOne, "rz_zdot"), 2);
    EXPECT_EQ(wrong(sessions[1].toObject()["contrasts"].toObject(), "rz_zdot"), 0);
    const QJsonObject all = lucja["contrasts"].toObject();
    // All six attempts of session 1 were written answers, but only the first two of session 2: its
    // time-out, skip and passed-over task are left out of the total.
    EXPECT_EQ(all["answers"].toInt(), 6 + 2);
    EXPECT_EQ(wrong(all, "oacute_u"), 1);
    EXPECT_EQ(wrong(all, "ch_h"), 1);
}

// The text of a PDF, page by page, as pdftotext reads it; empty without poppler-utils.
QStringList PdfPages(const QString& pdf) {
    QProcess text;
    // The dash sends the text to standard output, and -layout keeps table columns side by side as
    // on the page.
    text.start("pdftotext", {"-layout", pdf, "-"});
    // A tool that is not installed, fails or needs more than 30 seconds gives an empty list, on
    // which the tests skip themselves.
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one. It must go, or the page count would be one too high.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Draws one page, counted from 1, as a picture at 70 dots per inch; false when the tool is
// missing, fails or takes too long.
bool RenderPage(const QString& pdf, int page, const QString& png) {
    QProcess render;
    // pdftoppm adds ".png" to the name itself, so the ending is cut off first, and -singlefile
    // keeps it from adding a page number as well.
    render.start("pdftoppm", {"-png", "-r", "70", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
                              pdf, png.chopped(4)});
    return render.waitForFinished(30000) && render.exitCode() == 0;
}

TEST_F(HostExportTest, TheReportNumbersItsPagesAndTakesTheTableOverThem) {
    // More sessions than a page holds.
    histories[0] = Lucja(40);
    // The fixture's days start over after the 28th, so with this session on the 28th too, the
    // period on the front page is 1 to 28 March.
    histories[0].sessions.push_back(TooShort(41, 28));
    const QString pdf = Path("raport.pdf");
    ReportHeading heading{"Kwelmor Trelvan", Pl("Poradnia Logopedyczna „Słowo”"), QDateTime(QDate(2026, 4, 1), QTime(9, 30))};
    ASSERT_EQ(WritePdfReport(histories, heading, pdf), "");
    // The file's existence and kind are checked before the skip below, so this much is tested even
    // without poppler-utils.
    ASSERT_TRUE(Read(pdf).startsWith("%PDF"));
    const QStringList pages = PdfPages(pdf);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    ASSERT_GE(pages.size(), 3) << "Łucja's table goes on over a second page, Zdzisław starts a page of his own";
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        // The total is on the first page too, so the report must know its page count before it
        // numbers any page.
        EXPECT_TRUE(pages[i].contains(Pl("strona %1 z %2").arg(i + 1).arg(count)));
        EXPECT_TRUE(pages[i].contains(Pl("Poradnia Logopedyczna „Słowo” · Kwelmor Trelvan")));
        EXPECT_TRUE(pages[i].contains("raport z 2026-04-01 09:30"));
    }
    const QString& front = pages[0];
    EXPECT_TRUE(front.contains(Pl("Łucja Żółkiewska")));
    EXPECT_TRUE(front.contains(Pl("rok urodzenia: 1948")));
    EXPECT_TRUE(front.contains(Pl("terapeuta: mgr Ewa Łęcka")));
    EXPECT_TRUE(front.contains(Pl("okres: 1 marca 2026 – 28 marca 2026")));
    EXPECT_TRUE(front.contains(Pl("afazja ruchowa po udarze")));
    // Every session is in the table, the header on each page it spans.
    QString lucja;
    // The last page is left out because it is Zdzisław's; the rest is joined, as a text may fall
    // on any of Łucja's pages.
    for (int i = 0; i < count - 1; ++i) lucja += pages[i];
    // One session was too short, so finding this once shows that its row was neither lost nor
    // repeated at a page break.
    EXPECT_EQ(lucja.count(Pl("by ją ocenić")), 1);
    EXPECT_TRUE(pages[1].contains("Podpowiedzi")) << "the header again on the next page";
    EXPECT_TRUE(lucja.contains(Pl("Wynik: od −100 do 100")));
    EXPECT_TRUE(lucja.contains(Pl("to numer poziomu, nie odsetek")));
    EXPECT_TRUE(lucja.contains(Pl("Notatki do sesji")));
    // A note is listed with its session's number and start, so it can be matched with the table
    // row.
    EXPECT_TRUE(lucja.contains(Pl("Sesja 2 (2026-03-02 10:00): Zmęczona; ćwiczyć „ż” i „rz”.")));
    EXPECT_TRUE(pages[count - 1].contains(Pl("Zdzisław Ćwikliński")));
    EXPECT_TRUE(pages[count - 1].contains(Pl("Brak sesji.")));

    EXPECT_TRUE(RenderPage(pdf, 1, ShotPath("host_report.png")));
    EXPECT_TRUE(RenderPage(pdf, 2, ShotPath("host_report_2.png")));
    // This Łucja was made anew without WithAnswers, so she has sessions but no attempts.
    for (const QString& page : pages) EXPECT_FALSE(page.contains(Pl("Błędy pisowni"))) << "no attempts, no such page";
}

TEST_F(HostExportTest, TheReportGivesThePatientsSpellingContrastsAPageOfTheirOwn) {
    const QString pdf = Path("raport.pdf");
    // The heading's second text, the clinic in the test above, is empty here; the report must be
    // written without it as well.
    ASSERT_EQ(WritePdfReport(histories, {"Kwelmor Trelvan", "", QDateTime(QDate(2026, 4, 1), QTime(9, 30))}, pdf), "");
    const QStringList pages = PdfPages(pdf);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    int contrastPage = -1;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(Pl("Błędy pisowni według kontrastów: Łucja Żółkiewska"))) contrastPage = i;
    // Index 0 is the first page of the sessions. The bound also catches the -1 left when no page
    // has the heading.
    ASSERT_GE(contrastPage, 1) << "on a page after the sessions";
    const QString& page = pages[contrastPage];
    EXPECT_FALSE(page.contains(Pl("Nr sesji"))) << "a page of its own";
    // Six written words from session 1 and two from session 2; the other five sessions wrote none
    // and are not counted.
    EXPECT_TRUE(page.contains(Pl("Wpisane słowa: 8 w sesjach: 2")));
    for (const char* text : {"ó/u", "rz/ż", "ch/h", "ż zamiast rz (2×)", "rz/ż: zapisane dobrze (%)", "ó/u: zapisane dobrze (%)"})
        EXPECT_TRUE(page.contains(Pl(text))) << text;
    // Zdzisław's page comes last, and without attempts he gets no spelling page after it.
    EXPECT_FALSE(pages.back().contains(Pl("Błędy pisowni"))) << "Zdzisław wrote nothing";
    // The list of pages counts from 0, pdftoppm from 1.
    EXPECT_TRUE(RenderPage(pdf, contrastPage + 1, ShotPath("host_report_contrasts.png")));
}

}  // namespace
