// A field of an input line that does not hold what its column needs: not a
// number, or a number out of range. Its message goes into the line's error
// column: it names the column and quotes the field. Its own words hold no
// tab, semicolon or comma, and a quoted field cannot hold the delimiter it
// was split at, so the message never breaks the line's columns.
#pragma once

#include "Exceptions.h"

#include <string_view>

namespace batch {

class FieldError : public Exception
{
public:
    using Exception::Exception;
};

// The field's text as a message quotes it: at most 40 bytes (cut at a
// character boundary, with "..." after a cut), control characters as "?".
std::string QuoteField(std::string_view field);

} // namespace batch
