// What an input field holds of a typed text: the characters of Windows-1250
// as typed, every other character as "?", as the saved file has them.
#include "FieldText.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

namespace {

struct HeldCase
{
    const char *typed;
    const char *held;
};

TEST(FieldText, CharactersOutsideWindows1250BecomeQuestionMarks)
{
    for (const HeldCase &c : {HeldCase {"50", "50"}, HeldCase {"Ж", "?"}, HeldCase {"1Ж2", "1?2"},
                              HeldCase {"Šíř°", "Šíř°"}, HeldCase {"N€", "N€"},
                              HeldCase {"😀s", "?s"}, HeldCase {"?", "?"}, HeldCase {"", ""}}) {
        EXPECT_EQ(HeldFieldText(c.typed), c.held) << c.typed;
        // What the field shows is what the file gets.
        EXPECT_EQ(EncodeWindows1250(HeldFieldText(c.typed)), EncodeWindows1250(c.typed)) << c.typed;
    }
}

} // namespace
