// Reads an input stream in chunks of whole lines, so the input is never held
// in memory at once and each chunk can be converted on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace batch {

struct Chunk
{
    // Whole lines, each ending in a line break (LineBreaks.h) except
    // perhaps the input's last.
    std::string text;
    // Instead of text: one line longer than the limit, skipped unread.
    bool tooLongLine = false;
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
    // Chunks hold about chunkBytes; a line longer than maxLineBytes becomes
    // a chunk of its own that stands for it. Memory stays below
    // chunkBytes + maxLineBytes whatever the input.
    ChunkReader(std::istream &in, std::size_t chunkBytes, std::size_t maxLineBytes);

    // The next chunk; false at the end of the input. Throws ReadError.
    bool Next(Chunk &chunk);

    std::uint64_t BytesRead() const { return bytesRead_; }

private:
    // Appends up to count bytes from the stream to pending_; false at its end.
    bool ReadMore(std::size_t count);
    void SkipRestOfLine();

    std::istream &in_;
    std::size_t chunkBytes_;
    std::size_t maxLineBytes_;
    std::string pending_; // read but not yet handed out: the start of a line
    bool ended_ = false;
    std::uint64_t bytesRead_ = 0;
};

} // namespace batch
