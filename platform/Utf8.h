// UTF-8, the encoding of texts inside the program.
#pragma once

#include <string>
#include <string_view>

// Characters of a UTF-8 text; each byte of a malformed or overlong sequence
// becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

std::string EncodeUtf8(std::u32string_view characters);

// Whether a text is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view text);
