#pragma once
// How a failed expectation or a test case's parameter shows the class
// library's value types: as what they hold rather than their bytes.

#include <ostream>

#include "common/CaseNames.h"
#include "vcl/Types.h"

inline void PrintTo(const TSize& size, std::ostream* os) { *os << SizeName(size.cx, size.cy); }
