// Each patient trains with the package the store gives them: a patient given
// one of the therapist's packages has their session on it, another patient
// the sample beside the program, and a package that is gone runs no session
// and says which and what to do (the sample is not put in its place).
#include <QCoreApplication>
#include <cstdlib>

#include "MaterialPackage.h"
#include "TaskPreview.h"
#include "apps/host/HostWindowFixture.h"
#include "session/PatientPackage.h"

namespace {

using namespace hostwindow;

// The therapist's data folder inside the test's own.
struct PatientPackageTest : HostWindowTest {
    PatientPackageTest() {
        const char* old = std::getenv("XDG_DATA_HOME");
        oldData = old ? old : "";
        setenv("XDG_DATA_HOME", (folder.Dir() / "xdg-data").c_str(), 1);
    }
    ~PatientPackageTest() override {
        if (oldData.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    }
    // A package of the therapist's named `name` with one phrase of the
    // sample: the first of the set and level a patient without settings trains on.
    void WriteOnePhrasePackage(const std::string& name) {
        const authoring::MaterialPackage sample =
            authoring::MaterialPackage::Open((QCoreApplication::applicationDirPath() + "/tbz_Kwelmor.dat").toStdString());
        for (const authoring::PhraseRow& row : sample.Phrases())
            if (row.record && row.record->Category == kCategoryBasic && row.record->Level == 1) {
                authoring::WritePreviewPackage(sample, row.line, authoring::UserPackagePath(name).parent_path());
                return;
            }
        FAIL() << "the sample has no phrase of the first basic level";
    }
    std::string oldData;
};

TEST_F(PatientPackageTest, EachPatientsSessionRunsOnThePackageTheyAreGiven) {
    const std::string name = "Ćwiczenia Anny";
    WriteOnePhrasePackage(name);
    ASSERT_EQ(store.SetPatientPackage(anna, "Kwelmor", QString::fromStdString(name)), "");
    EXPECT_EQ(store.PatientPackage(anna, "Kwelmor"), QString::fromStdString(name));
    EXPECT_EQ(store.PatientPackage(jan, "Kwelmor"), "");

    ModuleHost module;
    MainWindow window(options, app, module, store);
    window.show();
    ASSERT_TRUE(module.Ready());
    const int samplePhrases = module.PhraseCount();
    ASSERT_GT(samplePhrases, 100);

    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    RunEndedSession(window, module);
    EXPECT_EQ(module.PhraseCount(), 1);
    EXPECT_EQ(module.PackagePath(), QString::fromStdString(authoring::UserPackagePath(name).string()));
    EXPECT_EQ(store.Sessions(anna).size(), 7u);

    ASSERT_TRUE(window.SelectPatient("Jan Kowalski"));
    RunEndedSession(window, module);
    EXPECT_EQ(module.PhraseCount(), samplePhrases);
    EXPECT_EQ(module.PackagePath(), QCoreApplication::applicationDirPath() + "/tbz_Kwelmor.dat");
    EXPECT_EQ(store.Sessions(jan).size(), 1u);

    // The therapist removed the package's folder: Anna's session does not run.
    std::filesystem::remove_all(authoring::UserPackagePath(name).parent_path());
    ASSERT_TRUE(window.SelectPatient("Anna Nowak"));
    BoxReader boxes;
    window.StartSession();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Pakietu „Ćwiczenia Anny” nie ma już")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("zakładce Materiał")) << boxes.texts[0].toStdString();
    EXPECT_EQ(store.Sessions(anna).size(), 7u);
}

TEST_F(PatientPackageTest, ANameNoFolderMayHaveIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* polish;
    };
    for (const Case& c : {Case{"..", "kropką"}, Case{"a/b", "ukośnika"}, Case{" ", "podaj nazwę"},
                          Case{"znak \u2603", "Windows-1250"}}) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(PackageFolderOf(QString::fromUtf8(c.name), &error), "");
        EXPECT_TRUE(error.contains(c.polish)) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(PackageFolderOf("", &error), "");
    EXPECT_EQ(error, "");
}

}  // namespace
