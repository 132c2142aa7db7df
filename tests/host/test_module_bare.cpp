// The module without its package in the host program's folder: it refuses
// to work, says so by its return values and still cleans up.
#include "ModuleFixture.h"

namespace {

using ModuleWithoutPackage = ModuleFixture;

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

}  // namespace
