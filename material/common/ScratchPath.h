#pragma once
// A file or folder of this process's own in the temporary folder, removed
// with everything in it however the work that needed it ends.

#include <unistd.h>

#include <filesystem>
#include <string>

class ScratchPath {
public:
    // "<temporary folder>/<tag>_<process id><suffix>", removed first if left over.
    explicit ScratchPath(const std::string& tag, const std::string& suffix = "")
        : path_(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()) + suffix)) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ~ScratchPath() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
