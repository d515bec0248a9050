// The Windows-1250 encoding agrees with the system's own table of code page
// 1250 on every defined byte.
#include "AnsiText.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kCentralEuropean = 1250;

TEST(Windows1250, AgreesWithTheSystemsCodePageOnEveryDefinedByte)
{
    int defined = 0;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        const std::wstring character = WideFromCodePage(single, kCentralEuropean);
        ASSERT_EQ(character.size(), 1u) << byte;
        // The system's table gives the five undefined bytes the C1 control
        // characters of their own numbers; the page defines no such
        // character.
        if (character[0] >= 0x80 && character[0] <= 0x9F)
            continue;
        ++defined;
        EXPECT_EQ(EncodeWindows1250(Utf8FromWide(character)), single) << byte;
        EXPECT_EQ(CodePageFromWide(character, kCentralEuropean), single) << byte;
    }
    EXPECT_EQ(defined, 250); // 251 with the zero byte
}

} // namespace
