// The Windows-1250 encoding agrees with the C library's converter on every
// defined byte, and every character it cannot hold becomes "?".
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

struct EncodingCase
{
    const char *name;
    const char *utf8;
    const char *bytes;
};

void PrintTo(const EncodingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Windows1250Case : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(Windows1250Case, Encodes)
{
    EXPECT_EQ(EncodeWindows1250(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Windows1250Case,
                         testing::Values(EncodingCase {"Latitude", "Šířka: ", "\x8A\xED\xF8ka: "},
                                         EncodingCase {"Height", "  Výška: ", "  V\xFD\x9Aka: "},
                                         EncodingCase {"Degree", "N50°5'2.812''",
                                                       "N50\xB0"
                                                       "5'2.812''"},
                                         EncodingCase {"Plane", "Rovinné souřadnice X: ",
                                                       "Rovinn\xE9 sou\xF8"
                                                       "adnice X: "},
                                         EncodingCase {"CharacterOutsideThePage", "a漢b", "a?b"},
                                         EncodingCase {"FourByteCharacter", "x😀y", "x?y"},
                                         EncodingCase {"Cyrillic", "Жk", "?k"},
                                         EncodingCase {"MalformedContinuation", "a\xC3z", "a?z"},
                                         EncodingCase {"OverlongSequence", "\xC0\xAF", "??"},
                                         EncodingCase {"StrayContinuationByte", "\x80", "?"}),
                         [](const testing::TestParamInfo<EncodingCase> &row) {
                             return row.param.name;
                         });

} // namespace
