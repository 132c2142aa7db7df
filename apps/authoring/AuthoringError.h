#pragma once
// A fault in a therapist's material that the user is told about: in Polish
// for the window, in English for tbz-pack (both UTF-8).  Nothing is changed
// by an operation that raises it.

#include <stdexcept>
#include <string>

class AuthoringError : public std::runtime_error {
public:
    AuthoringError(const std::string& english, std::string polish)
        : std::runtime_error(english), polish_(std::move(polish)) {}
    const std::string& Polish() const { return polish_; }

private:
    std::string polish_;
};
