// The window and a clinic's database on a real PostgreSQL server: chosen in
// Plik → Baza danych… (opened at once and remembered for the user, an
// address with a password refused and the database kept as it was), a
// patient shared with another therapist and taken back, and what another
// host stores there shown without a restart, as the server's notice comes.
// Screenshot: host_clinic_shares.png.
#include <QAction>
#include <QInputDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenuBar>

#include "apps/host/HostWindowFixture.h"
#include "common/EventWait.h"
#include "common/PostgresServer.h"
#include "store/DatabaseChoice.h"

namespace {

using namespace hostwindow;

QAction* MenuAction(MainWindow& window, const QString& text) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text) return action;
    return nullptr;
}

// Chooses `location` in the database dialog; the message boxes that follow are read and closed.
QStringList ChooseDatabase(MainWindow& window, const QString& location) {
    WhenShown<QInputDialog> dialog([&](QInputDialog& d) {
        d.setTextValue(location);
        d.accept();
    });
    BoxReader boxes;
    QAction* action = MenuAction(window, QString::fromUtf8("Baza danych…"));
    EXPECT_NE(action, nullptr);
    if (action) action->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.Done());
    return boxes.texts;
}

TEST_F(HostWindowTest, AClinicsServerIsChosenRememberedAndWhatOthersStoreThereShows) {
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME"), savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString((folder.Dir() / "config").string())));
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString((folder.Dir() / "data").string())));
    pgtest::Database database("window");
    PatientStore other;
    ASSERT_EQ(other.Open(database.Uri()), "");
    std::int64_t ola = 0;
    ASSERT_EQ(other.AddPatient("Ola Lis", &ola), "");

    ModuleHost module;
    MainWindow window(options, app, module, store);
    ShowAtTestSize(window);
    EXPECT_EQ(PatientCount(window), 2);
    EXPECT_FALSE(window.findChild<QPushButton*>("shareButton")->isVisible()) << "a file has one user";

    const QStringList refused = ChooseDatabase(window, "postgresql://anna:Sekret@db.example/tbz");
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.join("\n").contains(".pgpass")) << refused.join("\n").toStdString();
    EXPECT_FALSE(refused.join("\n").contains("Sekret"));
    EXPECT_EQ(PatientCount(window), 2) << "the file stays open";
    EXPECT_EQ(RememberedDatabase(), "");

    ChooseDatabase(window, database.Uri());
    EXPECT_EQ(PatientCount(window), 1);
    EXPECT_EQ(window.CurrentPatient()->name, "Ola Lis");
    EXPECT_EQ(RememberedDatabase(), database.Uri());
    EXPECT_EQ(DatabaseToOpen(""), database.Uri());
    EXPECT_TRUE(window.findChild<QLabel*>("storeState")->text().contains("postgresql://"));

    // Ola shared with another therapist's role, and the share taken back, in the patient's dialog.
    auto* share = window.findChild<QPushButton*>("shareButton");
    ASSERT_TRUE(share->isVisible());
    QStringList shownShares;
    {
        WhenShown<QDialog> dialog(
            [&](QDialog& d) {
                d.findChild<QLineEdit*>("shareRole")->setText("bob");
                d.findChild<QPushButton*>("addShare")->click();
                auto* list = d.findChild<QListWidget*>("shares");
                for (int i = 0; i < list->count(); ++i) shownShares << list->item(i)->text();
                EXPECT_TRUE(d.grab().save(ShotPath("host_clinic_shares.png")));
                d.accept();
            },
            "shareDialog");
        share->click();
        EXPECT_TRUE(dialog.Done());
    }
    EXPECT_EQ(shownShares, QStringList{"bob"});
    EXPECT_EQ(other.PatientShares(ola), QStringList{"bob"});
    {
        WhenShown<QDialog> dialog(
            [&](QDialog& d) {
                auto* list = d.findChild<QListWidget*>("shares");
                list->setCurrentRow(0);
                d.findChild<QPushButton*>("removeShare")->click();
                shownShares.clear();
                for (int i = 0; i < list->count(); ++i) shownShares << list->item(i)->text();
                d.accept();
            },
            "shareDialog");
        share->click();
    }
    EXPECT_TRUE(shownShares.isEmpty());
    EXPECT_TRUE(other.PatientShares(ola).isEmpty());

    // Another host stores a session and adds a patient: the window shows both by itself.
    ASSERT_EQ(other.StoreSession(Stored(ola, 1, 8, 10, 2, 2), "Kwelmor"), "");
    ASSERT_EQ(other.AddPatient("Piotr Wrona", nullptr), "");
    EXPECT_TRUE(testwait::WaitFor([&] { return PatientCount(window) == 2 && HistoryRows(window) == 1; }, 10000))
        << PatientCount(window) << " patients, " << HistoryRows(window) << " sessions";

    ChooseDatabase(window, "");
    EXPECT_EQ(RememberedDatabase(), "") << "empty: back to the default";
    EXPECT_EQ(store.Path(), DefaultDatabasePath());
    EXPECT_TRUE(store.Path().startsWith(QString::fromStdString(folder.Dir().string())));
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("XDG_DATA_HOME", savedData);
}

}  // namespace
