#pragma once
// A fault in a material source or a generator step: the build stops with its
// text, which names the source and, where there is one, the line.

#include <stdexcept>

class MaterialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
