// The results file's statements on the fields as plain data: the three
// lines byte for byte in Windows-1250, the texts as the fields hold them,
// and a failing file step.
#include "ResultsFile.h"
#include "ConversionCommand.h"
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "FieldTexts.h"
#include "ScratchFolder.h"
#include "TextForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// 50°5'0'' N, 14°25'0'' E, 300 m and its results, as the window shows them.
const InputTexts kTypicalInputs {"50", "5", "0", "N", "14", "25", "0", "E", "300"};

class ResultsFile : public testing::Test
{
protected:
    void TearDown() override { SetDecimalSeparator('.'); }

    std::string saved()
    {
        const fs::path path = directory / "vysledky.txt";
        SaveResults(form, path.string());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ScratchFolder scratch {"prepocet-results"};
    const fs::path &directory = scratch.path();
    TextForm form;
};

TEST_F(ResultsFile, TypicalConversionGivesTheFileByteForByte)
{
    form.inputs = kTypicalInputs;
    ConvertInputs(form);
    EXPECT_EQ(saved(), kTypicalFile);
}

TEST_F(ResultsFile, EmptyFieldsLeaveOnlyTheLiteralPieces)
{
    EXPECT_EQ(saved(),
              "Poloha ve WGS-84  \x8A\xED\xF8ka: \xB0'''  D\xE9lka: \xB0'''  V\xFD\x9Aka:  [m]\r\n"
              "Poloha ve S-JTSK  \x8A\xED\xF8ka:   D\xE9lka:   V\xFD\x9Aka:  [m]\r\n"
              "Rovinn\xE9 sou\xF8"
              "adnice X:  [m], Y:  [m]\r\n");
}

TEST_F(ResultsFile, TextsAreWrittenAsTheFieldsHoldThem)
{
    // Nothing is parsed or converted: a text that is no number stands, the
    // decimal comma of a result stands, and a character Windows-1250 cannot
    // hold becomes "?".
    form.inputs = {"x", "5,5", " 0", "s", "14", "25", "0", "€", "3e2"};
    form.results = {"1043423,5", "743197,6", "N50°5'2,812''", "E14°25'3,928''", "254,9"};
    EXPECT_EQ(saved(),
              "Poloha ve WGS-84  \x8A\xED\xF8ka: sx\xB0"
              "5,5' 0''  D\xE9lka: \x80"
              "14\xB0"
              "25'0''  V\xFD\x9Aka: 3e2 [m]\r\n"
              "Poloha ve S-JTSK  \x8A\xED\xF8ka: N50\xB0"
              "5'2,812''  D\xE9lka: E14\xB0"
              "25'3,928''  V\xFD\x9Aka: 254,9 [m]\r\n"
              "Rovinn\xE9 sou\xF8"
              "adnice X: 1043423,5 [m], Y: 743197,6 [m]\r\n");
}

TEST_F(ResultsFile, CharacterOutsideTheCodePageBecomesAQuestionMark)
{
    form.inputs[Index(InputField::LatitudeHemisphere)] = "Ж";
    EXPECT_EQ(saved().substr(0, 27), "Poloha ve WGS-84  \x8A\xED\xF8ka: ?\xB0");
}

TEST_F(ResultsFile, FullDiskFailsAtTheFirstStatement)
{
    // A character device is sent the buffer after every statement.
    form.inputs = kTypicalInputs;
    try {
        SaveResults(form, "/dev/full");
        FAIL() << "no failure";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode(), 112);
        EXPECT_STREQ(error.what(), "I/O error 112");
    }
}

TEST_F(ResultsFile, MissingDirectoryIsAnInvalidFilename)
{
    try {
        SaveResults(form, (directory / "missing" / "vysledky.txt").string());
        FAIL() << "no failure";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode(), 3);
    }
    EXPECT_FALSE(fs::exists(directory / "missing"));
}

} // namespace
