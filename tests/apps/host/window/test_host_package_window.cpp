// The window without its resource package, then with packages no session
// can use, one after another in the program's folder as a therapist might
// copy them in: each is named
// with what is wrong, the patients and their history stay, and "Załaduj
// ponownie" takes the sample package once it is back.  The module looks for
// its package beside the running program, so this test has a folder of its
// own and writes the package there.  Screenshot:
// build/screenshots/host_bad_package.png.
#include <QCoreApplication>
#include <QLabel>

#include "apps/host/BadFiles.h"
#include "apps/host/HostWindowFixture.h"

namespace {

using namespace hostwindow;

TEST_F(HostWindowTest, APackageNoSessionCanUseIsNamedAndLoadAgainTakesTheSampleBack) {
    const QString package = QCoreApplication::applicationDirPath() + "/tbz_Kwelmor.dat";
    // The window opens without any package.
    QFile::remove(package);
    ModuleHost module;
    MainWindow window(options, app, module, store);
    ShowAtTestSize(window);
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    auto* message = window.findChild<QLabel*>("moduleMessage");
    auto* reload = window.findChild<QPushButton*>("reloadButton");
    auto* start = window.findChild<QPushButton*>("startButton");
    EXPECT_TRUE(message->text().contains("brak pakietu zasobów " + package + ".")) << message->text().toStdString();
    EXPECT_FALSE(start->isEnabled());
    for (const badfiles::PackageCase& bad : badfiles::PackageCases()) {
        SCOPED_TRACE(bad.name);
        ASSERT_TRUE(badfiles::WriteFresh(package, bad.bytes()));
        reload->click();
        EXPECT_FALSE(module.Ready());
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(message->text().contains(package)) << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(bad.polish)) << message->text().toStdString();
        EXPECT_TRUE(reload->isVisible());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_EQ(PatientCount(window), 2);
        EXPECT_EQ(HistoryRows(window), 6);
    }
    EXPECT_TRUE(window.grab().save(ShotPath("host_bad_package.png")));

    QFile::remove(package);
    ASSERT_TRUE(QFile::copy(badfiles::SamplePackagePath(), package));
    reload->click();
    EXPECT_TRUE(module.Ready()) << message->text().toStdString();
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(store.Sessions(anna).size(), 6u);
}

}  // namespace
