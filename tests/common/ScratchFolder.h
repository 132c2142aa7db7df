#pragma once
// A ScratchFolder is a folder of the running test's own, named by a tag, the
// process and the test, made empty when it comes and removed when it goes.
// It needs nothing but the standard library and GoogleTest, so that the class
// library's own tests can use it too.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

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
