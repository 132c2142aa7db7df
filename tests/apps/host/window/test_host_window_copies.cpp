// Two copies of tbz-host on one database, as the window meets them (the
// test's own store stands for the other copy: the locks that tell copies
// apart belong to each store's own opening): the second copy is told the
// first is open; what the other copy changes (patients, sessions, the chosen
// patient's settings) shows in the window; settings the other copy changed
// are shown before anything is written over them; sessions a copy left
// running show as interrupted at the start; and a session no place takes
// stays in the window until one does.  Screenshot: host_other_copy.png.
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QProcess>
#include <QStatusBar>

#include "apps/host/HostWindowFixture.h"
#include "store/UnsavedSessions.h"
#include "vcl/ComCtrls.h"

namespace {

using namespace hostwindow;

TUpDown* UpDown(ModuleHost& module, const char* name) {
    return dynamic_cast<TUpDown*>(
        FindControl(*module.Panel(), [name](const TControl& control) { return control.Name() == name; }));
}

TEST_F(HostWindowTest, ASecondCopyIsToldTheFirstIsOpenAndSeesWhatItChanges) {
    PatientStore mine;
    const StoreOpening opening = OpenAndTakeIn(mine, options.databasePath);
    ASSERT_EQ(opening.error, "");
    ModuleHost module;
    MainWindow window(options, app, module, mine);
    ShowAtTestSize(window);
    {
        BoxReader boxes;
        window.TellStoreOpening(opening);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains("Ta baza jest już otwarta w innej kopii tbz-host")) << boxes.texts[0].toStdString();
    }
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_TRUE(window.findChild<QLabel*>("storeState")->text().contains("otwarta także w innej kopii programu"));

    // The other copy adds a patient and stores a session of Anna's.
    ASSERT_EQ(store.AddPatient("Ola Lis", nullptr), "");
    ASSERT_EQ(store.StoreSession(Stored(anna, 7, 9, 10, 4, 4), "Kwelmor"), "");
    EXPECT_EQ(PatientCount(window), 2) << "not before the window looks";
    window.TakeInOtherCopies();
    EXPECT_EQ(PatientCount(window), 3);
    EXPECT_EQ(HistoryRows(window), 7);
    EXPECT_EQ(window.CurrentPatient()->name, "Anna Nowak") << "the choice stays";
}

// Copy B (the test's store) turns a setting of Anna's on while copy A (the
// window) shows her older settings with a change of its own: A shows B's
// setting with its own change on top, and starts no session on stale
// settings; once shown, the session runs and keeps both.
TEST_F(HostWindowTest, SettingsAnotherCopyChangedAreShownBeforeAnythingIsWrittenOverThem) {
    ModuleHost module;
    MainWindow window(options, app, module, store);
    ShowAtTestSize(window);
    ASSERT_TRUE(module.Ready());
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    TEdit* trainingTime = PanelEdit(module, "KwelmorECzasTreningu");
    TEdit* answerTime = PanelEdit(module, "KwelmorECzasReakcji");
    ASSERT_NE(trainingTime, nullptr);
    ASSERT_NE(answerTime, nullptr);
    // B's panel as B's therapist left it: the training time's edit and its up-down at 11.
    ControlValues byB = ReadPanelValues(*module.Panel());
    byB["KwelmorECzasTreningu"] = byB["KwelmorUDCzasTreningu"] = "11";
    // A's own change, not kept yet, made with the up-down's arrows (which write into the edit).
    UpDown(module, "KwelmorUDCzasReakcji")->SetPosition(4);
    ASSERT_EQ(answerTime->Text(), "4");

    PatientStore copyB;
    ASSERT_EQ(copyB.Open(options.databasePath), "");
    ASSERT_EQ(copyB.SaveSettings(anna, "Kwelmor", byB), "");

    // A starts at once, before it has looked: no session, B's setting shown.
    BoxReader boxes;
    window.findChild<QPushButton*>("startButton")->click();
    for (int i = 0; i < 20 && boxes.texts.isEmpty(); ++i) QApplication::processEvents();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Ustawienia tego pacjenta zmieniono w innej kopii programu")) << boxes.texts[0].toStdString();
    EXPECT_EQ(copyB.Sessions(anna).size(), 6u) << "no session ran";
    EXPECT_EQ(trainingTime->Text(), "11") << "B's setting shown";
    EXPECT_EQ(answerTime->Text(), "4") << "A's own change on top";
    EXPECT_EQ(copyB.Settings(anna, "Kwelmor"), byB) << "nothing written over B's";
    EXPECT_TRUE(window.grab().save(ShotPath("host_other_copy.png")));

    RunEndedSession(window, module);
    ASSERT_EQ(copyB.Sessions(anna).size(), 7u);
    const ControlValues kept = copyB.Settings(anna, "Kwelmor");
    EXPECT_EQ(kept.at("KwelmorECzasTreningu"), "11");
    EXPECT_EQ(kept.at("KwelmorECzasReakcji"), "4");

    // Later changes of B come in by themselves as the window looks.
    byB = kept;
    byB["KwelmorECzasTreningu"] = byB["KwelmorUDCzasTreningu"] = "12";
    ASSERT_EQ(copyB.SaveSettings(anna, "Kwelmor", byB), "");
    window.TakeInOtherCopies();
    EXPECT_EQ(trainingTime->Text(), "12");
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("zmieniono w innej kopii programu"))
        << window.statusBar()->currentMessage().toStdString();
}

TEST_F(HostWindowTest, SessionsACopyLeftRunningAreListedAsInterruptedAtTheStart) {
    {
        PatientStore gone;
        ASSERT_EQ(gone.Open(options.databasePath), "");
        SessionRecord running;
        running.patientId = anna;
        running.started = "2026-03-09T11:45:00";
        ASSERT_EQ(gone.BeginSession(running, "Kwelmor"), "");
    }  // its copy ends inside the session
    store.Close();
    PatientStore mine;
    const StoreOpening opening = OpenAndTakeIn(mine, options.databasePath);
    ASSERT_EQ(opening.interrupted.size(), 1u);
    ModuleHost module;
    MainWindow window(options, app, module, mine);
    window.show();
    QApplication::processEvents();
    BoxReader boxes;
    window.TellStoreOpening(opening);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("• Anna Nowak, sesja 7, rozpoczęta 2026-03-09 11:45")) << boxes.texts[0].toStdString();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    auto* table = window.findChild<QTableWidget*>("historyTable");
    ASSERT_EQ(table->rowCount(), 7);
    bool shown = false;
    for (int column = 0; column < table->columnCount(); ++column)
        if (QTableWidgetItem* item = table->item(6, column); item && item->text() == "przerwana") shown = true;
    EXPECT_TRUE(shown) << "the history says the session was interrupted";
}

// A database that takes no writes on a read-only mount, and no other place
// that takes a file: the session stays in the window, which says so, does
// not close without asking, and keeps it as soon as a place takes it.
TEST_F(HostWindowTest, ASessionNoPlaceTakesStaysInTheWindowUntilOneDoes) {
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only bind mount needs root";
    const QString folderPath = QString::fromStdString(folder.Dir().string());
    store.Close();
    ASSERT_EQ(QProcess::execute("mount", {"--bind", folderPath, folderPath}), 0);
    ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,bind,ro", folderPath}), 0);
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{folderPath};
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("XDG_DATA_HOME", "/proc/tbz-host-none");
    qputenv("TMPDIR", "/proc");
    PatientStore readOnly;
    ASSERT_EQ(readOnly.Open(options.databasePath), "");
    ASSERT_NE(readOnly.ReadOnlyReason(), "");
    ModuleHost module;
    MainWindow window(options, app, module, readOnly);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    BoxReader boxes;
    RunEndedSession(window, module);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Wyniki są tylko w tym oknie")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(window.findChild<QLabel*>("lastSession")->text().contains("NIEZAPISANA"));
    EXPECT_TRUE(window.findChild<QLabel*>("storeState")->text().contains("niezapisanych sesji: 1"));

    window.close();  // asked, and the answer is not "yes"
    QApplication::processEvents();
    EXPECT_FALSE(window.Closed());
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].contains("Po zamknięciu programu przepadną")) << boxes.texts[1].toStdString();

    // A place takes files again: closing keeps the session there first.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folderPath + "-data"));
    window.close();
    EXPECT_TRUE(window.Closed());
    EXPECT_EQ(QDir(folderPath + "-data/tbz-host").entryList({"host.unsaved-*.json"}).size(), 1);
    QDir(folderPath + "-data").removeRecursively();
    qputenv("XDG_DATA_HOME", data);
    qputenv("TMPDIR", tmp);
}

}  // namespace
