#include "WholeCharacters.h"

namespace batch {

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t WholeCharactersLength(std::string_view bytes)
{
    // A sequence cut short is a lead byte and fewer continuation bytes
    // than it needs, within the last three bytes.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (IsContinuation(byte))
            continue;
        return SequenceLength(byte) > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

WholeCharacterBuffer::~WholeCharacterBuffer()
{
    if (!pending_.empty())
        writer_(pending_);
}

WholeCharacterBuffer::int_type WholeCharacterBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    return HandOn() ? c : traits_type::eof();
}

std::streamsize WholeCharacterBuffer::xsputn(const char *bytes, std::streamsize count)
{
    pending_.append(bytes, static_cast<std::size_t>(count));
    return HandOn() ? count : 0;
}

bool WholeCharacterBuffer::HandOn()
{
    const std::size_t whole = WholeCharactersLength(pending_);
    if (whole == 0)
        return true;
    const bool written = writer_(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    return written;
}

} // namespace batch
