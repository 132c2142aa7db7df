#pragma once
// Material sources are refused with a MaterialError whose text names the
// fault (and the line): the tests check that text.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/MaterialError.h"

inline void ExpectRefused(const std::function<void()>& read, const std::string& expected) {
    try {
        read();
        ADD_FAILURE() << "read without complaint";
    } catch (const MaterialError& e) {
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
}
