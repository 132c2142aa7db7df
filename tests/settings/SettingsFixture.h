#pragma once
// A headless application on a virtual clock with one settings window, and
// message boxes recorded without echo.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/PanelCont.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "win/WinApi.h"

// Every control inside `container`, depth first.
template <class Visit>
void Walk(TWinControl* container, Visit visit) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        visit(child);
        if (auto* win = dynamic_cast<TWinControl*>(child)) Walk(win, visit);
    }
}

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kwclock::SetVirtual(TDateTime(45000.0));
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
        app = std::make_unique<TApplication>();
        form = Create<TKwelmorPanelForm>(app.get());
    }
    void TearDown() override {
        app.reset();
        winapi::ClearRecordedMessageBoxes();
        winapi::SetMessageBoxEcho(true);
        kwclock::SetReal();
    }

    // Texts of the message boxes shown so far, in UTF-8.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& call : winapi::RecordedMessageBoxes()) texts.push_back(AnsiString(call.text).ToUtf8());
        return texts;
    }

    std::unique_ptr<TApplication> app;
    TKwelmorPanelForm* form = nullptr;
};

inline AnsiString A(const char* utf8) { return AnsiString::FromUtf8(utf8); }

// Sets a box's state without running its rule, as a state the rules could
// not reach by themselves (or a host restoring its controls).
inline void ForceChecked(TCheckBox* box, bool checked) {
    box->SetClicksDisabled(true);
    box->SetChecked(checked);
    box->SetClicksDisabled(false);
}
