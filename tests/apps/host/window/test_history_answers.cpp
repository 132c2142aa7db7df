// The history's tabs of attempts and spelling contrasts: the chosen
// session's tasks attempt by attempt with the differing letters marked, the
// filter that keeps the wrong answers, the contrasts' figures over every
// session with the chosen contrast's chart, and attempts read only for the
// tab on screen.
// Screenshots: build/screenshots/host_history_tasks.png and host_history_contrasts.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "apps/host/report/ReportFixture.h"
#include "charts/Charts.h"
#include "common/QtPrinters.h"
#include "report/AnswerTable.h"
#include "window/HistoryView.h"
#include "window/RichTextDelegate.h"

namespace {

using namespace reportfixture;

QString Pl(const char* text) { return QString::fromUtf8(text); }

// mkpath makes missing parents and also succeeds when the folder is already there, so the tests
// can run in any order. A folder that could not be made shows up as a failed save() where a test
// checks it.
QString ShotPath(const char* name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Finds a column by its header text, so the tests don't depend on the order of columns. An unknown
// header records a failure without stopping the test and falls back to column 0. Each column
// looked at must have a header item.
int ColumnOf(const QTableWidget& table, const char* header) {
    for (int c = 0; c < table.columnCount(); ++c)
        if (table.horizontalHeaderItem(c)->text() == Pl(header)) return c;
    ADD_FAILURE() << "no column " << header;
    return 0;
}

// A cell without an item reads "(no cell)", so a comparison fails with a readable message instead
// of going through a null pointer.
QString Text(const QTableWidget& table, int row, const char* header) {
    const QTableWidgetItem* item = table.item(row, ColumnOf(table, header));
    return item ? item->text() : QString("(no cell)");
}

// Gives the view a source whose two callbacks count their calls, so a test can tell when attempts
// are read, and whether for one session or for the whole patient.
struct HistoryAnswersTest : ::testing::Test {
    HistoryAnswersTest() : history(WithAnswers(Lucja())) {
        view.resize(1280, 820);
        view.show();
        // An id with no stored attempts gives an empty list, not an error.
        source.session = [this](std::int64_t id) {
            ++sessionReads;
            const auto found = history.answers.find(id);
            return found == history.answers.end() ? std::vector<AnswerRecord>{} : found->second;
        };
        source.patient = [this] {
            ++patientReads;
            return history.answers;
        };
        // Both callbacks must be set by now, as the source is handed over here.
        view.Show(history.sessions, source);
        QApplication::processEvents();
        tabs = view.findChild<QTabWidget*>("historyTabs");
        tasks = view.findChild<QTableWidget*>("taskTable");
        contrasts = view.findChild<QTableWidget*>("contrastTable");
    }
    // Index 0 is the progress charts, 1 the attempts, 2 the contrasts. Pending events run before
    // the caller looks at the tables.
    void ShowTab(int index) {
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
    }

    PatientHistory history;
    HistoryView view;
    AnswerSource source;
    int sessionReads = 0;
    int patientReads = 0;
    QTabWidget* tabs = nullptr;
    QTableWidget* tasks = nullptr;
    QTableWidget* contrasts = nullptr;
};

TEST_F(HistoryAnswersTest, TheChosenSessionsTasksShowAttemptByAttemptAndTheWrongOnesAlone) {
    ASSERT_TRUE(tabs && tasks);
    EXPECT_EQ(sessionReads, 0) << "the progress charts are on screen: no attempt is read";
    ASSERT_TRUE(view.ChooseSession(100));
    ShowTab(1);
    // The session was chosen while its tab was hidden, so choosing and then opening the tab cost
    // one read together.
    EXPECT_EQ(sessionReads, 1);
    ASSERT_EQ(tasks->rowCount(), 6);
    EXPECT_EQ(Text(*tasks, 0, "Zadanie"), "1");
    EXPECT_EQ(Text(*tasks, 0, "Próba"), "1");
    // Brackets in the cell's plain text enclose the letter that differs: "kura" was expected,
    // "kóra" typed.
    EXPECT_EQ(Text(*tasks, 0, "Oczekiwane"), Pl("k[u]ra"));
    EXPECT_EQ(Text(*tasks, 0, "Wpisane"), Pl("k[ó]ra"));
    EXPECT_EQ(Text(*tasks, 0, "Wynik"), Pl("źle (poprawka)"));
    EXPECT_EQ(Text(*tasks, 1, "Wynik"), Pl("dobrze"));
    EXPECT_EQ(Text(*tasks, 2, "Podpowiedzi"), Pl("pierwsza litera"));
    // In the window the differing letters are marked, not bracketed.
    const QString typedHtml = tasks->item(0, ColumnOf(*tasks, "Wpisane"))->data(kRichTextRole).toString();
    // The tag must close right after the letter and open right before it, so the mark covers "ó"
    // alone.
    EXPECT_TRUE(typedHtml.contains(Pl(">ó</"))) << typedHtml.toStdString();
    EXPECT_FALSE(typedHtml.contains('[')) << typedHtml.toStdString();
    EXPECT_TRUE(tasks->item(0, ColumnOf(*tasks, "Fraza"))->data(kRichTextRole).toString().startsWith("<b>Kura</b>"));
    EXPECT_TRUE(view.findChild<QLabel*>("tasksSummary")->text().contains(Pl("Zadania: 3 · próby: 6")));

    auto* missedOnly = view.findChild<QCheckBox*>("missedOnly");
    missedOnly->setChecked(true);
    QApplication::processEvents();
    ASSERT_EQ(tasks->rowCount(), 4) << "the wrong answers, corrected or not";
    // The prefix takes in both "źle" and "źle (poprawka)".
    for (int row = 0; row < tasks->rowCount(); ++row) EXPECT_TRUE(Text(*tasks, row, "Wynik").startsWith(Pl("źle")));
    EXPECT_TRUE(tasks->grab().save(ShotPath("host_history_tasks.png")));

    // Another session: its time-out is a missed answer too; the filter stays on.
    ASSERT_TRUE(view.ChooseSession(101));
    QApplication::processEvents();
    // One row of this session's five passes the filter. The task that could not be shown, seen
    // below once the filter is off, does not count as wrong.
    ASSERT_EQ(tasks->rowCount(), 1);
    EXPECT_EQ(Text(*tasks, 0, "Wynik"), Pl("minął czas"));
    missedOnly->setChecked(false);
    QApplication::processEvents();
    ASSERT_EQ(tasks->rowCount(), 5);
    EXPECT_EQ(Text(*tasks, 4, "Wynik"), Pl("nie do pokazania"));
    EXPECT_EQ(Text(*tasks, 4, "Wpisane"), Pl("—"));

    // A session without attempts says so.
    ASSERT_TRUE(view.ChooseSession(102));
    QApplication::processEvents();
    EXPECT_EQ(tasks->rowCount(), 0);
    EXPECT_TRUE(view.findChild<QLabel*>("tasksSummary")->text().contains(Pl("nie zapisała")));
    view.grab().save(ShotPath("host_history_tasks_whole.png"));
}

TEST_F(HistoryAnswersTest, TheContrastsShowTheirFiguresOverEverySessionAndTheChosenOnesChart) {
    ASSERT_TRUE(tabs && contrasts);
    EXPECT_EQ(patientReads, 0) << "the contrasts' tab is not on screen";
    ShowTab(2);
    EXPECT_EQ(patientReads, 1);
    // Returns -1 for a contrast not in the table, so a test can also expect its absence.
    auto row = [&](const char* label) {
        for (int r = 0; r < contrasts->rowCount(); ++r)
            if (Text(*contrasts, r, "Kontrast") == Pl(label)) return r;
        return -1;
    };
    const int rz = row("rz/ż");
    ASSERT_GE(rz, 0);
    EXPECT_EQ(Text(*contrasts, rz, "Wystąpienia"), "3") << "twice in session 1, once in session 2";
    EXPECT_EQ(Text(*contrasts, rz, "Źle"), "2");
    // One right out of three is 33.3 %, written with a decimal comma.
    EXPECT_EQ(Text(*contrasts, rz, "Dobrze (%)"), "33,3");
    // Both wrong spellings were the same swap, hence one entry counted twice.
    EXPECT_EQ(Text(*contrasts, rz, "Zapisane zamiast"), Pl("ż zamiast rz (2×)"));
    EXPECT_GE(row("ó/u"), 0);
    EXPECT_GE(row("ch/h"), 0);
    EXPECT_EQ(row("ą/om-on"), -1) << "the skipped \"ząb\" says nothing";
    EXPECT_TRUE(view.findChild<QLabel*>("contrastsSummary")->text().contains(Pl("Wpisane słowa: 8 w sesjach: 2")));

    contrasts->setCurrentCell(rz, 0);
    QApplication::processEvents();
    auto* chart = view.findChild<ChartView*>("contrastChart");
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->Inner(), nullptr) << "the chart library drew the chosen contrast";
    EXPECT_TRUE(view.grab().save(ShotPath("host_history_contrasts.png")));

    // Shown anew (another copy stored a session), the tab reads the attempts again.
    view.Show(history.sessions, source);
    QApplication::processEvents();
    EXPECT_EQ(patientReads, 2);
    // The row is taken from the table again, not from rz, so the check follows the selection even
    // if the rows have moved.
    EXPECT_EQ(Text(*contrasts, contrasts->currentRow(), "Kontrast"), Pl("rz/ż")) << "the chosen contrast stays chosen";
}

}  // namespace
