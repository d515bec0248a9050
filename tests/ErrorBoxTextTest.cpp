// The error box's text: the failure's message and a full stop.
#include "ErrorBoxText.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct ErrorTextCase
{
    // Held as a string because what() points into a temporary exception, which may be gone before
    // the loop body runs.
    std::string message;
    const char *text;
};

TEST(ErrorBoxText, MessageFollowedByAFullStop)
{
    // A full stop inside the message, as in '1.', changes nothing, and an empty message still
    // gives a lone full stop.
    for (const ErrorTextCase &c : {ErrorTextCase {EInOutError(101).what(), "Disk full."},
                                   ErrorTextCase {EOverflow().what(), "Floating point overflow."},
                                   ErrorTextCase {"'1.' is not a valid floating point value",
                                                  "'1.' is not a valid floating point value."},
                                   ErrorTextCase {"", "."}})
        EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

} // namespace
