// Text for a console that takes characters rather than bytes (the Windows
// console, written with WriteConsoleW): the program's UTF-8 is handed on in
// whole characters, so that a character split between two writes is not
// shown as two broken ones.
#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace batch {

// How much of bytes ends on a character's end: all of it, less the start
// of a UTF-8 sequence that is cut short. Bytes that are no part of a
// sequence (not UTF-8) count as whole, so that nothing is held for ever.
std::size_t WholeCharactersLength(std::string_view bytes);

// A stream buffer that hands its text on in whole characters; the start of
// a character cut short waits for its end, and goes on as it is when the
// buffer is destroyed. A writer that fails makes the stream fail.
class WholeCharacterBuffer : public std::streambuf
{
public:
    using Writer = std::function<bool(std::string_view utf8)>;
    explicit WholeCharacterBuffer(Writer writer) : writer_(std::move(writer)) { }
    ~WholeCharacterBuffer() override;
    WholeCharacterBuffer(const WholeCharacterBuffer &) = delete;
    WholeCharacterBuffer &operator=(const WholeCharacterBuffer &) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *bytes, std::streamsize count) override;

private:
    bool HandOn();

    Writer writer_;
    std::string pending_;
};

} // namespace batch
