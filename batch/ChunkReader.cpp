#include "ChunkReader.h"

#include "LineBreaks.h"

#include <algorithm>

namespace batch {

ChunkReader::ChunkReader(std::istream &in, std::size_t chunkBytes, std::size_t maxLineBytes)
    : in_(in), chunkBytes_(chunkBytes), maxLineBytes_(maxLineBytes)
{
}

bool ChunkReader::ReadMore(std::size_t count)
{
    if (ended_)
        return false;
    const std::size_t start = pending_.size();
    pending_.resize(start + count);
    in_.read(pending_.data() + start, static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(in_.gcount());
    pending_.resize(start + got);
    bytesRead_ += got;
    if (in_.bad())
        throw ReadError();
    if (got < count)
        ended_ = true;
    return got > 0;
}

void ChunkReader::NextPiece(Chunk &chunk)
{
    chunk.tooLongLine = true;
    // What is pending holds no break but perhaps a last CR, whose LF may
    // still come.
    while (pending_.empty()) {
        if (!ReadMore(chunkBytes_)) {
            // The input ended with the line, which has no break.
            chunk.lineEnds = true;
            inLongLine_ = false;
            return;
        }
    }
    const std::size_t lineEnd = pending_.find_first_of("\r\n");
    if (lineEnd == std::string::npos) {
        chunk.text.swap(pending_);
        pending_.clear();
        return;
    }
    // A CR LF split between two reads is still one break.
    if (pending_[lineEnd] == '\r' && lineEnd + 1 == pending_.size())
        ReadMore(1);
    const bool crlf = pending_[lineEnd] == '\r' && lineEnd + 1 < pending_.size() &&
            pending_[lineEnd + 1] == '\n';
    chunk.lineBreak = crlf ? "\r\n" : pending_[lineEnd] == '\r' ? "\r" : "\n";
    chunk.lineEnds = true;
    chunk.text.assign(pending_, 0, lineEnd);
    pending_.erase(0, lineEnd + chunk.lineBreak.size());
    inLongLine_ = false;
}

bool ChunkReader::Next(Chunk &chunk)
{
    chunk.text.clear();
    chunk.tooLongLine = false;
    chunk.lineEnds = false;
    chunk.lineBreak = {};
    if (inLongLine_) {
        NextPiece(chunk);
        return true;
    }
    if (pending_.size() < chunkBytes_)
        ReadMore(chunkBytes_ - pending_.size());
    while (true) {
        const std::size_t linesEnd = EndOfLastLine(pending_, ended_);
        if (linesEnd > 0) {
            // Hand out the whole lines and keep the start of the next: the
            // chunk takes the bytes read as they lie, and only that start
            // is copied, into the chunk's old memory, which reads on.
            chunk.text.assign(pending_, linesEnd);
            chunk.text.swap(pending_);
            chunk.text.resize(linesEnd);
            return true;
        }
        if (pending_.size() > maxLineBytes_) {
            inLongLine_ = true;
            NextPiece(chunk);
            return true;
        }
        const std::size_t before = pending_.size();
        if (!ReadMore(std::min(chunkBytes_, maxLineBytes_ + 1 - before))) {
            // The input's last line, without a line break.
            if (pending_.empty())
                return false;
            chunk.text.swap(pending_);
            pending_.clear();
            return true;
        }
    }
}

} // namespace batch
