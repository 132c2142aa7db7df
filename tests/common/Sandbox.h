#pragma once
// Scratch folders for tests.  A ScratchFolder is a folder of the running test's
// own, removed when it goes.  A Sandbox is one that also stands in for the
// host program's folder, so the module's log lands in it; message boxes are
// recorded without echo.  Everything is put back when the sandbox goes.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/ModuleCode.h"
#include "log/Log.h"
#include "win/WinApi.h"

class ScratchFolder {
public:
    // Named by `tag`, the process and the running test.
    explicit ScratchFolder(const std::string& tag)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = tag + "_" + std::to_string(::getpid());
        if (info != nullptr) name += std::string("_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

class Sandbox : public ScratchFolder {
public:
    // With `prepareLog` the module's log folder is made at once, as a loaded
    // module would have made it.
    explicit Sandbox(const std::string& tag, bool prepareLog = true) : ScratchFolder(tag)
    {
        SetHostFolderOverride(Dir().string());
        if (prepareLog) PrepareLogFolder(kw::kLogSource);
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
    }
    ~Sandbox()
    {
        winapi::SetMessageBoxEcho(true);
        winapi::ClearRecordedMessageBoxes();
        SetHostFolderOverride("");
    }
};
