// The Windows-1250 encoding of the program's texts, and "?" for every
// character it cannot hold. Windows1250IconvTest.cpp and
// Windows1250CodePageTest.cpp check every byte against the system's own
// converter.
#include "Windows1250.h"

#include <gtest/gtest.h>

namespace {

// Both strings are zero-terminated, so neither a text nor its expected encoding can contain a zero
// byte.
struct EncodingCase
{
    const char *name;
    const char *utf8;
    const char *bytes;
};

// GoogleTest finds this through the type of its argument, so it stays in the namespace of
// EncodingCase; a failed row is then reported by its name.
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

// A hexadecimal escape takes in all the hexadecimal digits after it, so a literal is split where
// the text goes on with one: 5 after \xB0, a after \xF8. A valid character gives one question
// mark, whether it has two, three or four bytes; \xC0\xAF gives one for each byte, and \xC3z loses
// only its first byte.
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
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores.
                             return row.param.name;
                         });

} // namespace
