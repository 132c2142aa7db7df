#pragma once
// The class library's exception family.  Callers catch `Exception` (or one of
// its kinds) and read `Message`, which is Windows-1250 text like every other
// text of the module.

#include <exception>
#include <string>

#include "text/AnsiString.h"

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};

// Text that is not a number, raised by the string-to-number conversions.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A picture whose bytes are not a valid bitmap.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A JPEG picture that libjpeg could not decode.
class EJPEG : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be opened, read or written.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

class EReadError : public Exception {
public:
    using Exception::Exception;
};
