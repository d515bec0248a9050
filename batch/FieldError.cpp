/*
 * Builds the message of a field that does not read. The constructor fills the pattern for what()
 * and copies the pattern and its values, from which Windows1250Text fills it again in the other
 * encoding.
 */
#include "FieldError.h"

#include "Messages.h"
#include "Windows1250.h"

namespace batch {

namespace {

constexpr std::size_t kQuotedBytes = 40;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

FieldError::FieldError(std::string_view pattern, std::initializer_list<std::string_view> args)
    : Exception(FormatText(pattern, args)), pattern_(pattern), args_(args.begin(), args.end())
{
}

std::string FieldError::Windows1250Text() const
{
    const std::vector<std::string_view> args(args_.begin(), args_.end());
    return FormatText(EncodeWindows1250(pattern_), args);
}

std::string QuoteField(std::string_view field)
{
    std::size_t length = field.size();
    const bool cut = length > kQuotedBytes;
    // With a two-byte character at bytes 39 and 40, field[40] is a continuation byte, so the
    // length drops to 39 and the character is left out whole.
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
