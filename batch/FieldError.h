// A field of an input line that does not hold what its column needs: not a
// number, or a number out of range. Its message goes into the line's error
// column: it names the column and quotes the field. A message that holds
// the line's delimiter is written in double quotes (LineConverter.h), so it
// never breaks the line's columns; the translations' own words hold no tab,
// semicolon or comma at all (the catalogue test checks), so that a Czech
// error column reads as plainly as the English one.
//
// The message is kept as its translated pattern and the values that fill
// it, so that it can be written in the encoding of the line it stands on:
// a line in Windows-1250 gets the translation's words in Windows-1250 and
// its own bytes as they are.
#pragma once

#include "Exceptions.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

class FieldError : public Exception
{
public:
    // pattern: the translated message (Messages.h); args: what fills its
    // placeholders, quoted fields and numbers. what() is the message in
    // UTF-8.
    explicit FieldError(std::string_view pattern,
                        std::initializer_list<std::string_view> args = {});

    // The message with its own words in Windows-1250 (a character that
    // Windows-1250 has not becoming "?") and the values as they are.
    std::string Windows1250Text() const;

private:
    std::string pattern_;
    std::vector<std::string> args_;
};

// The field's text as a message quotes it: at most 40 bytes (cut at a
// character boundary, with "..." after a cut), control characters as "?".
std::string QuoteField(std::string_view field);

} // namespace batch
