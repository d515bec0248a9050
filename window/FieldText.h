// What an input field holds of a typed or pasted text. The fields hold
// single-byte Windows-1250 text, so a character that the code page cannot
// hold becomes "?" in the field itself, as it does in the error box and in
// the saved file: what the field shows is what the program uses.
#pragma once

#include <string>
#include <string_view>

// UTF-8 in and out; "Жx" gives "?x", Czech letters stay.
std::string HeldFieldText(std::string_view typed);
