// The Windows-1250 encoding agrees with the C library's converter on every
// defined byte.
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// The UTF-8 text of one Windows-1250 byte according to glibc's iconv, or an
// empty text when iconv calls the byte undefined.
std::string DecodeWithIconv(unsigned char byte)
{
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1250");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char *inPointer = in;
    char *outPointer = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return {};
    return std::string(out, sizeof out - outLeft);
}

TEST(Windows1250, AgreesWithIconvOnEveryDefinedByte)
{
    int defined = 0;
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const std::string utf8 = DecodeWithIconv(static_cast<unsigned char>(byte));
        if (utf8.empty())
            continue;
        ++defined;
        EXPECT_EQ(EncodeWindows1250(utf8), std::string(1, static_cast<char>(byte))) << byte;
    }
    EXPECT_EQ(defined, 250); // 251 with the zero byte
}

} // namespace
