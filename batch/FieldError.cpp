#include "FieldError.h"

namespace batch {

namespace {

constexpr std::size_t kQuotedBytes = 40;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string QuoteField(std::string_view field)
{
    std::size_t length = field.size();
    const bool cut = length > kQuotedBytes;
    if (cut) {
        length = kQuotedBytes;
        // Back off to the first byte of a UTF-8 character.
        while (length > 0 && IsContinuationByte(field[length]))
            --length;
    }
    std::string quoted = "'";
    for (const char c : field.substr(0, length)) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (cut)
        quoted += "...";
    quoted += '\'';
    return quoted;
}

} // namespace batch
