#pragma once
// Small fixtures for the package tests: a scratch folder per test, and the
// hand-written packages and media of PackageBytes.h.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "PackageBytes.h"
#include "common/Sandbox.h"

namespace pkgtest {

// A folder of its own for the running test, removed at the end.
class ScratchDir : public ScratchFolder {
public:
    ScratchDir() : ScratchFolder("kw_pkg") {}
    const std::filesystem::path& Path() const { return Dir(); }
    std::string File(std::string_view name) const { return (Dir() / name).string(); }
};

}  // namespace pkgtest
