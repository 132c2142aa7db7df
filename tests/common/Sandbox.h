#pragma once
// A scratch folder for one test that also stands in for the host program's
// folder, so the module's log lands in it; message boxes are recorded without
// echo.  Everything is put back when the sandbox goes.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/ModuleCode.h"
#include "log/Log.h"
#include "win/WinApi.h"

class Sandbox {
public:
    explicit Sandbox(const std::string& tag)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = tag + "_" + std::to_string(::getpid());
        if (info != nullptr) name += std::string("_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SetHostFolderOverride(dir_.string());
        PrepareLogFolder(kw::kLogSource);
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
    }
    ~Sandbox()
    {
        winapi::SetMessageBoxEcho(true);
        winapi::ClearRecordedMessageBoxes();
        SetHostFolderOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};
