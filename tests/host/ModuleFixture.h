#pragma once
// The module as a host meets it: tbz_Kwelmor.so opened with dlopen, its
// exports found by name, a class-library application of the test's own lent
// to it.  The module looks for its package in the folder of the running
// program, so the tests that need the package run from a folder holding a
// copy of it, and the test of a missing package from one without.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "abi/ScriptModule.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "win/WinApi.h"

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
        kwclock::SetVirtual(46000.5);
        app = std::make_unique<TApplication>();
        handle = dlopen(KW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        Find("InitializeScriptForms", Initialize);
        Find("ShowExerForm", ShowExerForm);
        Find("GetExerFormAddress", GetExerFormAddress);
        Find("GetPropFormAddress", GetPropFormAddress);
        Find("GetPanelAddress", GetPanelAddress);
        Find("FinalizeScriptForms", Finalize);
        Find("GetScriptInfo", GetScriptInfo);
        Find("SetCallbackFunction", SetCallbackFunction);
        Find("GetExerciseView", GetExerciseView);
        Find("GetPackageState", GetPackageState);
    }

    void TearDown() override {
        if (handle) {
            if (Finalize) Finalize();
            dlclose(handle);
        }
        app.reset();
        kwclock::SetReal();
        winapi::SetMessageBoxEcho(true);
    }

    template <class Fn>
    void Find(const char* name, Fn& out) {
        out = reinterpret_cast<Fn>(dlsym(handle, name));
        ASSERT_NE(out, nullptr) << name;
    }

    // The address a data symbol holds (the object it refers to).
    void* DataSymbol(const char* name) {
        auto** reference = static_cast<void**>(dlsym(handle, name));
        EXPECT_NE(reference, nullptr) << name;
        return reference ? *reference : nullptr;
    }

    std::unique_ptr<TApplication> app;
    void* handle = nullptr;
    scriptmodule::InitializeScriptFormsFn Initialize = nullptr;
    scriptmodule::ShowExerFormFn ShowExerForm = nullptr;
    scriptmodule::GetExerFormAddressFn GetExerFormAddress = nullptr;
    scriptmodule::GetPropFormAddressFn GetPropFormAddress = nullptr;
    scriptmodule::GetPanelAddressFn GetPanelAddress = nullptr;
    scriptmodule::FinalizeScriptFormsFn Finalize = nullptr;
    scriptmodule::GetScriptInfoFn GetScriptInfo = nullptr;
    scriptmodule::SetCallbackFunctionFn SetCallbackFunction = nullptr;
    scriptmodule::GetExerciseViewFn GetExerciseView = nullptr;
    scriptmodule::GetPackageStateFn GetPackageState = nullptr;
};
