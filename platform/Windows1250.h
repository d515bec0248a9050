// The single-byte Windows-1250 code page of Central European Windows, the
// encoding of the results file.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text to Windows-1250 bytes. A character that Windows-1250 cannot
// hold, or a malformed UTF-8 sequence, becomes "?", as a Windows single-byte
// edit control shows it.
std::string EncodeWindows1250(std::string_view utf8);
