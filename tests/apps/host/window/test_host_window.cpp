// The window a therapist works in, on Qt's offscreen platform: the module's
// panel embedded, settings put back per patient, a session started with the
// Start button and stored, the history with its chart and the PDF report; a
// module that cannot be used, and a database locked by another program or
// damaged, each named in the window, which stays usable and loses nothing.
// Screenshots: build/screenshots/host_main.png, host_history.png,
// host_damaged_database.png.
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "apps/host/BadFiles.h"
#include "apps/host/HostWindowFixture.h"

namespace {

using namespace hostwindow;

TEST_F(HostWindowTest, PanelIsEmbeddedSettingsFollowThePatientAndSessionsAreStored) {
    ModuleHost module;
    MainWindow window(options, app, module, store);
    ShowAtTestSize(window);
    ASSERT_TRUE(module.Ready()) << window.findChild<QLabel*>("moduleMessage")->text().toStdString();

    // The panel's form lives inside the window, at the panel's size.
    auto* container = window.findChild<QWidget*>("panelContainer");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->children().size(), 1);
    auto* surface = qobject_cast<QWidget*>(container->children().front());
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->isWindow());
    EXPECT_EQ(surface->size(), QSize(module.Panel()->Width(), module.Panel()->Height()));
    EXPECT_TRUE(surface->isVisible());
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_TRUE(window.grab().save(ShotPath("host_main.png")));

    // A session from the Start button, ended at once by the patient.
    TEdit* trainingTime = PanelEdit(module, "KwelmorECzasTreningu");
    ASSERT_NE(trainingTime, nullptr);
    trainingTime->SetText("7");
    RunEndedSession(window, module);
    const std::vector<SessionRecord> sessions = store.Sessions(anna);
    ASSERT_EQ(sessions.size(), 7u);
    EXPECT_EQ(sessions.back().number, 7);
    EXPECT_EQ(sessions.back().returnValue, 2);
    ASSERT_TRUE(sessions.back().results);
    EXPECT_EQ(sessions.back().results->HostValue1, anna);
    EXPECT_EQ(sessions.back().results->HostValue2, 7);
    EXPECT_EQ(store.Settings(anna, "Kwelmor").at("KwelmorECzasTreningu"), "7");

    // Jan has no settings of his own: the module's; Anna gets hers back.
    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    EXPECT_EQ(trainingTime->Text(), "30");
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_EQ(trainingTime->Text(), "7");

    window.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(ShotPath("host_history.png")));
    window.close();
}

// A start opens on the exercise: the material tab, which reads the whole
// package it shows, is made when it is first opened, for the patient chosen.
TEST_F(HostWindowTest, TheMaterialTabIsMadeWhenFirstOpened) {
    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_EQ(window.findChild<QWidget*>("phraseTree"), nullptr);

    auto* tabs = window.findChild<QTabWidget*>("tabs");
    tabs->setCurrentWidget(window.findChild<QWidget*>("materialTab"));
    QApplication::processEvents();
    auto* tree = window.findChild<QTreeWidget*>("phraseTree");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_GT(tree->topLevelItemCount(), 0) << "the sample's phrases";
    bool forAnna = false;
    for (const QLabel* label : window.findChild<QWidget*>("materialTab")->findChildren<QLabel*>())
        forAnna = forAnna || label->text().contains("Anna Nowak");
    EXPECT_TRUE(forAnna) << "the package Anna trains with";
    window.close();
}

// Each module file that cannot be used is named with the reason; the
// patients stay, and "Załaduj ponownie" takes the right file once it is there.
TEST_F(HostWindowTest, AModuleThatFailsLeavesTheWindowUsable) {
    const QString text = QString::fromStdString((folder.Dir() / "tbz_Kwelmor.so").string());
    ASSERT_TRUE(badfiles::WriteFresh(text, "To nie jest biblioteka, tylko tekst.\n"));
    const struct {
        QString path;
        const char* reason;
    } modules[] = {
        {QString::fromStdString((folder.Dir() / "missing.so").string()), "nie ma takiego pliku"},
        {text, "to nie jest biblioteka współdzielona"},
        {KW_BIN_DIR "/libtbzvcl.so", "nie udostępnia funkcji InitializeScriptForms"},
    };
    ModuleHost module;
    options.modulePath = modules[0].path;
    MainWindow window(options, app, module, store);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    auto* message = window.findChild<QLabel*>("moduleMessage");
    auto* reload = window.findChild<QPushButton*>("reloadButton");
    for (const auto& bad : modules) {
        SCOPED_TRACE(bad.path.toStdString());
        options.modulePath = bad.path;
        reload->click();
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(message->text().contains(bad.path)) << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(bad.reason)) << message->text().toStdString();
        EXPECT_TRUE(reload->isVisible());
        EXPECT_FALSE(window.findChild<QPushButton*>("startButton")->isEnabled());
        // The patients and their history are there all the same.
        EXPECT_EQ(PatientCount(window), 2);
        EXPECT_EQ(HistoryRows(window), 6);
    }
    options.modulePath = KW_BIN_DIR "/tbz_Kwelmor.so";
    reload->click();
    EXPECT_TRUE(module.Ready());
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(window.findChild<QPushButton*>("startButton")->isEnabled());
}

// Another host writing to the database when the session ends: the session
// goes beside it, the therapist is told where, the window goes on as before,
// and the next start takes the session in.
TEST_F(HostWindowTest, ADatabaseLockedByAnotherProgramKeepsTheSessionBesideIt) {
    PatientStore locked(200);
    ASSERT_EQ(locked.Open(options.databasePath), "");
    ModuleHost module;
    MainWindow window(options, app, module, locked);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    badfiles::DatabaseLock lock(options.databasePath, badfiles::DatabaseLock::WriteUnderWay);
    ASSERT_TRUE(lock.Held());
    BoxReader boxes;
    RunEndedSession(window, module);

    const QStringList beside = KeptBeside(folder);
    ASSERT_EQ(beside.size(), 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Baza danych " + options.databasePath + " nie przyjęła sesji: baza jest "
                                        "zablokowana przez inny program"))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QFileInfo(options.databasePath).absolutePath() + "/" + beside[0]));
    EXPECT_TRUE(window.findChild<QPushButton*>("startButton")->isEnabled());
    EXPECT_EQ(PatientCount(window), 2);
    EXPECT_EQ(HistoryRows(window), 6);

    lock.Release();
    PatientStore next;
    const StoreOpening opening = OpenAndTakeIn(next, options.databasePath);
    EXPECT_EQ(opening.error, "");
    EXPECT_EQ(opening.imported, 1) << opening.problems.join("; ").toStdString();
    EXPECT_EQ(next.Sessions(anna).size(), 7u);
    EXPECT_TRUE(KeptBeside(folder).isEmpty());
}

// A database with a damaged page: the therapist is told as the window opens,
// the patients it still holds are shown, nothing is written into it, the
// session goes beside it, and a mended file takes the session in.
TEST_F(HostWindowTest, ADamagedDatabaseIsReadNotWrittenAndTheSessionGoesBesideIt) {
    const QByteArray intact = badfiles::DamageTable(options.databasePath, "sessions");
    const QByteArray damaged = badfiles::ReadAll(options.databasePath);
    store.Close();  // no other copy has it open
    PatientStore opened;
    const StoreOpening opening = OpenAndTakeIn(opened, options.databasePath);
    ASSERT_EQ(opening.error, "");
    ModuleHost module;
    MainWindow window(options, app, module, opened);
    ShowAtTestSize(window);
    BoxReader boxes;
    window.TellStoreOpening(opening);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Baza " + options.databasePath + " nie przyjmuje zapisu: baza jest uszkodzona ("))
        << boxes.texts[0].toStdString();
    EXPECT_EQ(PatientCount(window), 2);
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    EXPECT_FALSE(window.findChild<QPushButton*>("addButton")->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>("startButton")->isEnabled());
    EXPECT_TRUE(window.grab().save(ShotPath("host_damaged_database.png")));

    RunEndedSession(window, module);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].contains("nie przyjęła sesji")) << boxes.texts[1].toStdString();
    ASSERT_EQ(KeptBeside(folder).size(), 1);
    EXPECT_EQ(badfiles::ReadAll(options.databasePath), damaged) << "nothing is written into a damaged database";

    ASSERT_TRUE(badfiles::WriteFresh(options.databasePath, intact));
    PatientStore next;
    const StoreOpening mended = OpenAndTakeIn(next, options.databasePath);
    EXPECT_EQ(mended.imported, 1) << mended.problems.join("; ").toStdString();
    EXPECT_EQ(next.Sessions(anna).size(), 7u);
}

}  // namespace
