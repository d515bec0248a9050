// Texts between the system's code pages and the UTF-8 that the program
// holds inside, through the system's own conversion tables.
#pragma once

#include <string>
#include <string_view>

// Bytes in the given Windows code page (CP_ACP for the system's ANSI page,
// 1250 for Central European) as UTF-16.
std::wstring WideFromCodePage(std::string_view bytes, unsigned codePage);

// UTF-16 to bytes of the given code page; a character the page cannot hold
// becomes "?".
std::string CodePageFromWide(std::wstring_view text, unsigned codePage);

std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view utf8);
