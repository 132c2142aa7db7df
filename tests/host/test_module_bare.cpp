// The module without its package in the host program's folder: it refuses
// to work, says so by its return values and still cleans up; given another
// folder with SetPackageFolder, it works on the package there.
#include <filesystem>

#include "ModuleFixture.h"
#include "common/ScratchFolder.h"
#include "data/PackageBytes.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"

namespace {

namespace fs = std::filesystem;

class ModuleWithoutPackage : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        Find("SetPackageFolder", SetPackageFolder);
        sample = folder.Dir() / "sample";
        fs::create_directories(sample);
        fs::copy_file(fs::path(KW_BIN_DIR) / "tbz_Kwelmor.dat", sample / "tbz_Kwelmor.dat");
        // A package of the same window resources and one phrase only.
        onePhrase = folder.Dir() / "one phrase";
        const std::string list = "PDST 1 1 3 Ala ma kota.\r\n";
        pkgtest::RawPackage raw;
        const std::string name = "Kwelmor.txt";
        raw.Int32(1).Entry(name, 4 + 4 + static_cast<std::int32_t>(name.size()) + 13, static_cast<std::int32_t>(list.size()), 1)
            .Raw(list);
        pkgtest::WriteFile(onePhrase / "tbz_Kwelmor.dat", raw.Get());
        empty = folder.Dir() / "empty";
        fs::create_directories(empty);
    }

    int PhraseCount() {
        PackageState package;
        return GetPackageState(&package) == 0 ? package.PhraseCount : -1;
    }
    int EndedSession() {
        TInputScript script;
        script.Wait(500).Key(VK_ESCAPE);
        return ShowExerForm(1, 2);
    }

    ScratchFolder folder{"package_folder"};
    fs::path sample, onePhrase, empty;
    scriptmodule::SetPackageFolderFn SetPackageFolder = nullptr;
};

TEST_F(ModuleWithoutPackage, RefusesEverySessionAndStillCleansUp) {
    EXPECT_EQ(Initialize(app.get(), ::Screen), -1);
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(GetPropFormAddress(), nullptr);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    // The data module exists (failed), so it takes the callback.
    EXPECT_EQ(SetCallbackFunction([](TRN_RESULTS&) {}), 0);
    EXPECT_NE(DataSymbol("_KwelmorData"), nullptr);
    // What the failed data module says of the package: there is none to open.
    PackageState package;
    ASSERT_EQ(GetPackageState(&package), 0);
    EXPECT_NE(package.DataFailed, 0);
    EXPECT_EQ(package.Opened, 0);
    EXPECT_EQ(package.EntryCount, 0);
    ExerciseView view;
    EXPECT_EQ(GetExerciseView(&view), -1) << "no exercise window without a package";
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    EXPECT_EQ(SetCallbackFunction(nullptr), -1);
    // No message is shown for a missing package.
    EXPECT_TRUE(winapi::RecordedMessageBoxes().empty());
}

TEST_F(ModuleWithoutPackage, AFolderChosenBeforeInitialisationIsTheOneItOpens) {
    ASSERT_EQ(SetPackageFolder(sample.c_str()), 0);
    ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
    EXPECT_GT(PhraseCount(), 100);
    EXPECT_NE(GetPanelAddress(), nullptr);
    EXPECT_EQ(EndedSession(), 2);
    // Finalised and initialised again, the chosen folder still holds.
    EXPECT_EQ(Finalize(), 0);
    ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
    EXPECT_GT(PhraseCount(), 100);
}

TEST_F(ModuleWithoutPackage, AFolderChosenBetweenSessionsReplacesThePackageAndKeepsTheCallback) {
    ASSERT_EQ(SetPackageFolder(sample.c_str()), 0);
    ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
    static int calls = 0;
    calls = 0;
    ASSERT_EQ(SetCallbackFunction([](TRN_RESULTS&) { ++calls; }), 0);
    TPanel* panel = GetPanelAddress();

    ASSERT_EQ(SetPackageFolder(onePhrase.c_str()), 0);
    EXPECT_EQ(PhraseCount(), 1);
    EXPECT_EQ(GetPanelAddress(), panel) << "the embedded panel stays";
    EXPECT_EQ(EndedSession(), 2);
    EXPECT_EQ(calls, 1);

    // A folder without a package: sessions are refused until a good one is set.
    EXPECT_EQ(SetPackageFolder(empty.c_str()), -1);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    PackageState package;
    ASSERT_EQ(GetPackageState(&package), 0);
    EXPECT_EQ(package.Opened, 0);
    // Null goes back to the program's folder, which has no package here.
    EXPECT_EQ(SetPackageFolder(nullptr), -1);
    ASSERT_EQ(SetPackageFolder(sample.c_str()), 0);
    EXPECT_EQ(EndedSession(), 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(ModuleWithoutPackage, AGoodFolderAfterAFailedInitialisationMakesTheWindows) {
    ASSERT_EQ(Initialize(app.get(), ::Screen), -1);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    ASSERT_EQ(SetPackageFolder(onePhrase.c_str()), 0);
    EXPECT_NE(GetPanelAddress(), nullptr);
    EXPECT_NE(GetExerFormAddress(), nullptr);
    EXPECT_EQ(EndedSession(), 2);
}

}  // namespace
