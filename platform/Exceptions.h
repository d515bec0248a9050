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

// A failed file operation, with the code of its failure. The message comes
// from the table of IoErrorMessage.
class EInOutError : public Exception
{
public:
    explicit EInOutError(int code);
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// The message for an I/O failure code: "File not found" (2), "Invalid
// filename" (3), "Too many open files" (4), "File access denied" (5), "Read
// beyond end of file" (100), "Disk full" (101), "Invalid numeric input"
// (106), and "I/O error %d" for any other code.
std::string IoErrorMessage(int code);
