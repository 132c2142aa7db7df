// The module boundary through dlopen, with the package in the folder of the
// running program: the description bytes, the exports visible, the return
// value of every export, the lifecycle and the sessions.
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "ModuleFixture.h"
#include "exercise/ShowExerUnit.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// What the callback received, the texts copied before it returns.
struct Received {
    int calls = 0;
    TRN_RESULTS record;
    std::string props;
};
Received gReceived;

void Keep(TRN_RESULTS& results) {
    ++gReceived.calls;
    gReceived.record = results;
    gReceived.props = results.Props ? results.Props : "";
    gReceived.record.Props = nullptr;
    gReceived.record.Script = nullptr;
}

TControl* FindNamed(TWinControl& container, const char* name) {
    return FindControl(container, [name](const TControl& control) { return control.Name() == name; });
}

class Module : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        gReceived = {};
    }
    void InitializeReady() {
        ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
        ASSERT_EQ(SetCallbackFunction(&Keep), 0);
    }
    // A session the patient ends at once with Esc.
    int EndedSession(long value1, long value2) {
        TInputScript script;
        script.Wait(500).Key(VK_ESCAPE);
        return ShowExerForm(value1, value2);
    }
};

TEST_F(Module, DescriptionRecordHasTheThreeNamesAndZerosElsewhere) {
    std::array<unsigned char, 160> bytes;
    bytes.fill(0xAA);
    EXPECT_EQ(GetScriptInfo(reinterpret_cast<SCRIPT_INIT*>(bytes.data())), 0);
    std::array<unsigned char, 160> expected{};
    std::memcpy(expected.data() + 0, "Trelvan", 7);
    std::memcpy(expected.data() + 50, "Kwelmor Trelvan", 15);
    std::memcpy(expected.data() + 130, "Kwelmor", 7);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(GetScriptInfo(nullptr), 0);
}

TEST_F(Module, ExportsExactlyTheEightFunctionsAndThreeReferences) {
    const std::string command = std::string("nm -D --defined-only ") + KW_MODULE_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[256];
        if (std::sscanf(line, "%63s %7s %255s", address, type, name) == 3) names.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {
        "InitializeScriptForms", "ShowExerForm",  "GetExerFormAddress",  "GetPropFormAddress",
        "GetPanelAddress",       "FinalizeScriptForms", "GetScriptInfo", "SetCallbackFunction",
        "_KwelmorData",          "_KwelmorShowExer",    "_KwelmorPanelForm"};
    EXPECT_EQ(names, expected);
}

TEST_F(Module, BeforeInitialisationNothingWorks) {
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    EXPECT_EQ(SetCallbackFunction(&Keep), -1);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    EXPECT_EQ(Finalize(), 0);
}

TEST_F(Module, InitialisationInstallsTheHostObjectsAndCreatesTheThreeObjects) {
    TScreen hostScreen;
    ASSERT_EQ(Initialize(app.get(), &hostScreen), 0);
    EXPECT_EQ(::Screen, &hostScreen);
    EXPECT_EQ(::Application, app.get());
    TKwelmorShowExer* window = GetExerFormAddress();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(GetPropFormAddress(), nullptr);
    TPanel* panel = GetPanelAddress();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel_Kwelmor");
    // The data symbols are the references themselves.
    EXPECT_EQ(DataSymbol("_KwelmorShowExer"), static_cast<void*>(window));
    EXPECT_EQ(DataSymbol("_KwelmorPanelForm"), static_cast<void*>(GetPropFormAddress()));
    EXPECT_NE(DataSymbol("_KwelmorData"), nullptr);
    // The windows belong to the host's application.
    EXPECT_EQ(window->Owner(), app.get());
    EXPECT_EQ(Finalize(), 0);
    ::InstallScreen(app->OwnScreen());
}

TEST_F(Module, ASecondInitialisationIsRefusedAndChangesNothing) {
    ASSERT_EQ(Initialize(app.get(), ::Screen), 0);
    TKwelmorShowExer* window = GetExerFormAddress();
    TPanel* panel = GetPanelAddress();
    void* data = DataSymbol("_KwelmorData");
    TScreen otherScreen;
    EXPECT_EQ(Initialize(app.get(), &otherScreen), -1);
    EXPECT_EQ(::Screen, app->OwnScreen());
    EXPECT_EQ(GetExerFormAddress(), window);
    EXPECT_EQ(GetPanelAddress(), panel);
    EXPECT_EQ(DataSymbol("_KwelmorData"), data);
    // After finalising, it may be initialised again.
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(Initialize(app.get(), ::Screen), 0);
    EXPECT_NE(GetExerFormAddress(), nullptr);
}

TEST_F(Module, MissingApplicationOrScreenIsRefused) {
    EXPECT_EQ(Initialize(nullptr, ::Screen), -1);
    EXPECT_EQ(Initialize(app.get(), nullptr), -1);
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(Initialize(app.get(), ::Screen), 0);
}

TEST_F(Module, ASessionReturnsTwoAndHandsBackTheHostValues) {
    InitializeReady();
    EXPECT_EQ(EndedSession(1234, -5), 2);
    ASSERT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 1234);
    EXPECT_EQ(gReceived.record.HostValue2, -5);
    EXPECT_NE(gReceived.props.find("KwelmorCkPoziom=1; "), std::string::npos);
    EXPECT_FALSE(GetExerFormAddress()->Visible());
}

TEST_F(Module, TwoSessionsInARowKeepThePanelsValues) {
    InitializeReady();
    auto* firstLetter = dynamic_cast<TCheckBox*>(FindNamed(*GetPanelAddress(), "KwelmorCkPierwszaLitera"));
    auto* trainingTime = dynamic_cast<TEdit*>(FindNamed(*GetPanelAddress(), "KwelmorECzasTreningu"));
    ASSERT_NE(firstLetter, nullptr);
    ASSERT_NE(trainingTime, nullptr);
    firstLetter->SetChecked(true);
    trainingTime->SetText("12");

    EXPECT_EQ(EndedSession(1, 1), 2);
    EXPECT_NE(gReceived.props.find("KwelmorCkPierwszaLitera=1; "), std::string::npos) << gReceived.props;
    EXPECT_TRUE(firstLetter->Checked());
    EXPECT_EQ(trainingTime->Text(), "12");

    EXPECT_EQ(EndedSession(1, 2), 2);
    EXPECT_EQ(gReceived.calls, 2);
    EXPECT_EQ(gReceived.record.HostValue2, 2);
    EXPECT_NE(gReceived.props.find("KwelmorCkPierwszaLitera=1; "), std::string::npos);
    EXPECT_NE(gReceived.props.find("KwelmorECzasTreningu=12; "), std::string::npos);
}

TEST_F(Module, AnExceptionInASessionGivesMinusTwoAndTheResultsSoFar) {
    InitializeReady();
    {
        TInputScript script;
        script.Wait(2000).Do([] { throw Exception("przerwane"); });
        EXPECT_EQ(ShowExerForm(7, 8), -2);
    }
    ASSERT_FALSE(winapi::RecordedMessageBoxes().empty());
    EXPECT_EQ(winapi::RecordedMessageBoxes().back().text, "przerwane");
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 7);
    EXPECT_FALSE(GetExerFormAddress()->Visible());
    // The module goes on: the next session is a normal one.
    EXPECT_EQ(EndedSession(7, 9), 2);
    EXPECT_EQ(gReceived.calls, 2);
}

TEST_F(Module, AForeignExceptionShowsAnEmptyMessage) {
    InitializeReady();
    TInputScript script;
    script.Wait(500).Do([] { throw std::runtime_error("not of the class library"); });
    EXPECT_EQ(ShowExerForm(1, 1), -2);
    ASSERT_FALSE(winapi::RecordedMessageBoxes().empty());
    EXPECT_EQ(winapi::RecordedMessageBoxes().back().text, "");
}

TEST_F(Module, ASessionStartedFromInsideASessionIsRefused) {
    InitializeReady();
    int inner = 0;
    TInputScript script;
    script.Wait(500).Do([&] { inner = ShowExerForm(5, 5); }).Key(VK_ESCAPE);
    EXPECT_EQ(ShowExerForm(1, 1), 2);
    EXPECT_EQ(inner, -1);
    EXPECT_EQ(gReceived.calls, 1);
    EXPECT_EQ(gReceived.record.HostValue1, 1);
}

TEST_F(Module, FinalisingTwiceFindsEmptyReferences) {
    InitializeReady();
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(GetPropFormAddress(), nullptr);
    EXPECT_EQ(GetPanelAddress(), nullptr);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(ShowExerForm(1, 2), -1);
    EXPECT_EQ(SetCallbackFunction(&Keep), -1);
}

TEST_F(Module, ReferencesClearWhenTheHostsApplicationDestroysTheObjects) {
    InitializeReady();
    app.reset();
    EXPECT_EQ(GetExerFormAddress(), nullptr);
    EXPECT_EQ(DataSymbol("_KwelmorData"), nullptr);
    EXPECT_EQ(Finalize(), 0);
    app = std::make_unique<TApplication>();
}

TEST_F(Module, UnloadingPutsBackTheObjectsInstalledBefore) {
    TScreen* own = ::Screen;
    TScreen hostScreen;
    ASSERT_EQ(Initialize(app.get(), &hostScreen), 0);
    ASSERT_EQ(::Screen, &hostScreen);
    EXPECT_EQ(Finalize(), 0);
    EXPECT_EQ(::Screen, &hostScreen);
    dlclose(handle);
    handle = nullptr;
    EXPECT_EQ(::Screen, own);
    EXPECT_EQ(::Application, app.get());
}

}  // namespace
