// The program's exception classes. Every failure of a command is one of
// these; the window shows what() followed by a full stop.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(std::string message) : message_(std::move(message)) { }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number in the grammar of ParseReal.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Common base of the floating-point failures, so a caller can restore the
// floating-point settings for all of them at once.
class EMathError : public Exception
{
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError
{
public:
    EInvalidOp() : EMathError("Invalid floating point operation") { }
};

class EZeroDivide : public EMathError
{
public:
    EZeroDivide() : EMathError("Floating point division by zero") { }
};

class EOverflow : public EMathError
{
public:
    EOverflow() : EMathError("Floating point overflow") { }
};
