#pragma once
// Names of the cases of parameterised tests.  Every case has a name made of
// letters, digits and underscores that says what the case is: the test's
// name in ctest (the generator, INSTANTIATE_TEST_SUITE_P's fourth argument)
// and what "GetParam() = ..." shows (a PrintTo beside the case's struct), so
// that a name is the same in every build and can be pasted into ctest -R.

#include <string>

// A window or screen of width x height pixels: "1920x1080".
inline std::string SizeName(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
