// Reads an input stream in chunks of whole lines, so the input is never held
// in memory at once and each chunk can be converted on its own. A line
// longer than the limit comes in pieces, so that its text can be passed on
// whole without holding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace batch {

struct Chunk
{
    // Whole lines, each ending in a line break (LineBreaks.h) except
    // perhaps the input's last.
    std::string text;
    // Instead of whole lines: a piece of one line longer than the limit,
    // its pieces in order, none with the line's break.
    bool tooLongLine = false;
    // Of such a piece: whether it is the line's last, and the line's break
    // ("\n", "\r\n", "\r", or empty at the input's end).
    bool lineEnds = false;
    std::string_view lineBreak;
};

// Thrown when the stream reports a read error.
class ReadError : public std::exception
{
public:
    const char *what() const noexcept override { return "read error"; }
};

class ChunkReader
{
public:
    // Chunks hold about chunkBytes; a line longer than maxLineBytes comes
    // as pieces of their own, the first of more than maxLineBytes, the
    // others of up to chunkBytes. Memory stays below chunkBytes +
    // maxLineBytes whatever the input.
    ChunkReader(std::istream &in, std::size_t chunkBytes, std::size_t maxLineBytes);

    // The next chunk; false at the end of the input. Throws ReadError.
    bool Next(Chunk &chunk);

    std::uint64_t BytesRead() const { return bytesRead_; }

private:
    // Appends up to count bytes from the stream to pending_; false at its end.
    bool ReadMore(std::size_t count);
    // The next piece of the overlong line being read.
    void NextPiece(Chunk &chunk);

    std::istream &in_;
    std::size_t chunkBytes_;
    std::size_t maxLineBytes_;
    std::string pending_; // read but not yet handed out: the start of a line
    bool ended_ = false;
    bool inLongLine_ = false; // pieces of an overlong line are being handed out
    std::uint64_t bytesRead_ = 0;
};

} // namespace batch
