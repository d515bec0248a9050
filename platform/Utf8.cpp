/*
 * Converts between UTF-8 bytes and 32-bit characters. One decoder serves both DecodeUtf8 and
 * IsUtf8: the lead byte sets the sequence's length and its smallest permitted value, and the
 * continuation bytes add six bits each. It consumes at least one byte per call, so the loops that
 * share its index always end.
 */
#include "Utf8.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one sequence at text[i] and advances i past it; a malformed
// sequence advances by one byte only.
char32_t DecodeOne(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<std::uint8_t>(text[i++]);
    if (lead < 0x80)
        return lead;
    int continuation;
    char32_t character;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    // Remembers the byte after the lead. Going back to it on failure lets the following bytes be
    // decoded afresh, so a valid character after a broken lead is not lost.
    const std::size_t start = i;
    for (int k = 0; k < continuation; ++k) {
        if (i >= text.size() || (static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) {
            i = start;
            return kReplacementCharacter;
        }
        // E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
        character = (character << 6) | (static_cast<std::uint8_t>(text[i++]) & 0x3F);
    }
    // C0 80 would give 0, below the smallest two-byte value 0x80, so it is overlong. Leads F5 to
    // F7 pass the mask above and are caught by the upper limit.
    if (character < smallest || character > 0x10FFFF) {
        i = start;
        return kReplacementCharacter;
    }
    return character;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    // A character takes at least one byte, so the byte count is enough room.
    characters.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
        characters.push_back(DecodeOne(text, i));
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    for (char32_t c : characters) {
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // 0x20AC splits into 4, 6 and 6 bits: 2, 0x02 and 0x2C, giving E2 82 AC.
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (c >> 18)));
            text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (DecodeOne(text, i) == kReplacementCharacter)
            return false;
    }
    return true;
}
