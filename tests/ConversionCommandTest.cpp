// The conversion command from the nine input texts to the five result
// texts, on the fields as plain data: the worked cases with both decimal
// separators, the "0" fillings and the change handler they run, the first
// failure winning, and the partial outputs a failure leaves.
#include "ConversionCommand.h"
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "FieldTexts.h"
#include "TextForm.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <string>
#include <vector>

namespace {

// Drives ConvertInputs through an in-memory form, which stands in for the window on both the
// reading and the writing side. A table row supplies a separator, nine input texts and five
// expected texts; the test sets the separator, types the inputs, converts, and compares what the
// form then holds. Successful and failing rows share this fixture and its comparison, while a
// recording form checks the order of the writes. The decimal separator and the rounding mode
// outlive a single test, so the fixture resets the first and the failure tests check the second.
class ConversionCommand : public testing::Test
{
protected:
    // Runs even when an assertion has ended the test early, so a row with ',' cannot change how a
    // later test reads "1.4E1" or writes "254.9".
    void TearDown() override { SetDecimalSeparator('.'); }

    // The position in the array is the field's number: 0 to 2 are the latitude's degrees, minutes
    // and seconds, 3 its hemisphere, 4 to 7 the same for the longitude, and 8 the height.
    // Reordering InputField would silently send the texts to other fields.
    void type(const Inputs &inputs)
    {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            form.SetInputText(static_cast<InputField>(i), inputs[i]);
    }

    // Results holds C strings, which == would compare by address; converted to ResultTexts they
    // are compared by their characters.
    static ResultTexts strings(const Results &results)
    {
        ResultTexts texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = results[i];
        return texts;
    }

    // Compares all five results at once, so a failure prints the whole set. An expected kWritten
    // stands for "some text, whatever it is", for rows where only the presence of a result
    // matters.
    void expectResults(const Results &expected) const
    {
        // A copy, because the loop overwrites entries and the form must keep its real texts for
        // later checks.
        ResultTexts shown = form.results;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The left comparison is between pointers, so a row must use kWritten itself and not a
            // literal with the same characters. Only a text that is not empty is replaced by the
            // marker; an empty one stays empty.
            if (expected[i] == kWritten && !shown[i].empty())
                shown[i] = kWritten;
        }
        EXPECT_EQ(shown, strings(expected));
    }

    // GoogleTest builds a new fixture for each test and each table row, so no texts carry over
    // from one to the next.
    TextForm form;
};

struct SuccessCase
{
    const char *name;
    // Applies to both directions: the numbers read from the inputs and the numbers written to the
    // results.
    char separator;
    Inputs inputs;
    Results results;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SuccessCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const SuccessCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from ConversionCommand.
class ConversionSucceeds : public ConversionCommand, public testing::WithParamInterface<SuccessCase>
{
};

TEST_P(ConversionSucceeds, WritesTheFiveResults)
{
    const SuccessCase &c = GetParam();
    // Must come before the conversion, which reads and writes with this separator: with ',' the
    // input "1,4E1" is 14 and X is written "1043423,5".
    SetDecimalSeparator(c.separator);
    type(c.inputs);
    ConvertInputs(form);
    expectResults(c.results);

    // A second run finds the same texts and writes the same results.
    ConvertInputs(form);
    // Would fail if the first run had written a changed value back to an input, or had left a
    // setting behind that alters the arithmetic.
    expectResults(c.results);
}

// Several rows reach one point by different texts. Minutes are not limited to 59: 49 + 65/60
// equals 50 + 5/60. The hemisphere negates the finished sum, sign included: "-50", "5", "S" gives
// -(-50 + 5/60) = 49.9167, hence a result near N49°55'. Only exactly "S" or "W" negates, so "s",
// "S " and an empty text count as north or east. The row names become part of the test names and
// must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
        WorkedCases, ConversionSucceeds,
        testing::Values(
                SuccessCase {"ATypical", '.', kTypical, kTypicalResults},
                SuccessCase {"ATypicalWithComma",
                             ',',
                             kTypical,
                             {"1043423,5", "743197,6", "N50°5'2,812''", "E14°25'3,928''", "254,9"}},
                SuccessCase {"CNewYork",
                             '.',
                             {"40", "42", "46", "N", "74", "0", "22", "W", "10"},
                             {"3690924.9", "6124605", "N40°42'39.327''", "W74°0'51.767''", "341"}},
                SuccessCase {"DNorthPole",
                             '.',
                             {"90", "0", "0", "N", "0", "0", "0", "E", "0"},
                             {"3420840.2", "-332.9", "N89°59'39.906''", "E173°42'18.811''", "188"}},
                SuccessCase {
                        "ESydneyNegatedTwice",
                        '.',
                        {"33", "52", "0", "S", "151", "12", "0", "W", "0"},
                        {"50797650.4", "6353359.1", "S33°51'59.669''", "W151°12'9.605''", "1404"}},
                SuccessCase {"FWrittenDifferently",
                             '.',
                             {" 50 ", "+5", "0E", "N", "1.4E1", "25", "0", "E", "3e2"},
                             kTypicalResults},
                SuccessCase {"FWrittenDifferentlyWithComma",
                             ',',
                             {" 50 ", "+5", "0E", "N", "1,4E1", "25", ",", "E", "3e2"},
                             {"1043423,5", "743197,6", "N50°5'2,812''", "E14°25'3,928''", "254,9"}},
                SuccessCase {"GMinutesBeyondFiftyNine",
                             '.',
                             {"49", "65", "0", "N", "14", "25", "0", "E", "300"},
                             kTypicalResults},
                SuccessCase {
                        "HSignedDegreesAndSouth",
                        '.',
                        {"-50", "5", "0", "S", "14", "25", "0", "E", "300"},
                        {"1061786.7", "745725.7", "N49°55'2.742''", "E14°25'3.881''", "254.7"}},
                SuccessCase {
                        "ISeparatorReadsAsZero",
                        '.',
                        {".", "5", "0", "N", "14", "25", "0", "E", "300"},
                        {"7032388.1", "1471440.7", "N0°4'45.246''", "E14°24'56.657''", "442.5"}},
                SuccessCase {
                        "ISeparatorReadsAsZeroWithComma",
                        ',',
                        {",", "5", "0", "N", "14", "25", "0", "E", "300"},
                        {"7032388,1", "1471440,7", "N0°4'45,246''", "E14°24'56,657''", "442,5"}},
                SuccessCase {"JNearTheLargestHeight",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "214700000"},
                             {"1043490.7", "743263.9", "N50°5'0.365''", "E14°25'1.081''",
                              "214699194.6"}},
                SuccessCase {"HemisphereMustBeExactCapital",
                             '.',
                             {"50", "5", "0", "s", "14", "25", "0", "w", "300"},
                             kTypicalResults},
                SuccessCase {"HemisphereWithBlankIsNotSouth",
                             '.',
                             {"50", "5", "0", "S ", "14", "25", "0", "", "300"},
                             kTypicalResults},
                // 1E310 / 60 fits a double only because the sum is extended.
                SuccessCase {"MinutesBeyondTheDoubleRange",
                             '.',
                             {"0", "1E310", "0", "N", "14", "25", "0", "E", "300"},
                             // The latitude in radians is beyond 2^63, whose sine and cosine
                             // are 0, so the point is the geocentre shifted by the datum.
                             {"11926641.7", "-2966891.1", "N29°20'4.396''", "W171°27'38.668''",
                              "-6381849.4"}}),
        [](const testing::TestParamInfo<SuccessCase> &row) { return row.param.name; });

// Records every text the command sets, as "input N: text" and "result N:
// text"; a changed input empties the results as a window's change handler
// does, so each filling shows five emptied results right after it.
class RecordingForm : public TextForm
{
public:
    // Logs before calling the base class, so the emptied results that the base call brings about
    // stand after the input that caused them.
    void SetInputText(InputField field, std::string_view text) override
    {
        log.push_back("input " + std::to_string(Index(field)) + ": " + std::string(text));
        TextForm::SetInputText(field, text);
    }
    // Sees the clearing as well as the final values, because both arrive through this virtual
    // method; a clearing is an entry with nothing after the colon.
    void SetResultText(ResultField field, std::string_view text) override
    {
        log.push_back("result " + std::to_string(Index(field)) + ": " + std::string(text));
        TextForm::SetResultText(field, text);
    }

    // One entry per call, in call order, including calls that set a text the field already holds.
    std::vector<std::string> log;
};

TEST(ConversionFillings, EmptyInputsAreFilledWithZeroEachRunningTheChangeHandler)
{
    RecordingForm form;
    // Written straight into the array, not through SetInputText, so the log is still empty when
    // the conversion starts.
    form.inputs[Index(InputField::LatitudeHemisphere)] = "N";
    form.inputs[Index(InputField::LongitudeHemisphere)] = "E";
    ConvertInputs(form);

    // Seven fillings of one input and five result entries each, then the five values: 7 * 6 + 5 =
    // 47 entries.
    std::vector<std::string> expected;
    // Edit1, Edit3, Edit4, Edit5, Edit6, Edit7, Edit9.
    for (const int input : {0, 1, 2, 4, 5, 6, 8}) {
        expected.push_back("input " + std::to_string(input) + ": 0");
        // The results are empty already, yet each filling clears all five again.
        for (int result = 0; result < 5; ++result)
            expected.push_back("result " + std::to_string(result) + ": ");
    }
    // The clearing that each filling causes comes before the results.
    for (const auto &[result, text] : {std::pair {0, "6691203.5"},
                                       {1, "3511595.9"},
                                       {2, "S0°0'13.472''"},
                                       {3, "W0°0'8.032''"},
                                       {4, "146.6"}})
        expected.push_back("result " + std::to_string(result) + ": " + text);
    // Equality of the whole log also rules out extra writes, a filling that comes after a result,
    // and results written in another order.
    EXPECT_EQ(form.log, expected);
    // The log shows only what was passed; this checks what the form kept.
    for (InputField input : kNumericInputs)
        EXPECT_EQ(form.InputText(input), "0") << Index(input);
}

// Only a text of length zero is filled with "0". Three blanks go to the number reader as they are
// and are refused, although blanks around a number, as in " 50 ", are accepted.
TEST_F(ConversionCommand, BlanksAreNotEmpty)
{
    type({"50", "5", "0", "N", "14", "25", "0", "E", "   "});
    EXPECT_THROW(ConvertInputs(form), EConvertError);
    // The refused text stays in its field, neither trimmed nor replaced.
    EXPECT_EQ(form.InputText(InputField::Height), "   ");
}

struct FailureCase
{
    const char *name;
    char separator;
    Inputs inputs;
    // Compared character for character with what(), including the quoted input text.
    const char *message;
    // What the form shows after the failure: the results written before it, and empty texts from
    // the failing one on.
    Results results;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConversionFails : public ConversionCommand, public testing::WithParamInterface<FailureCase>
{
};

// Catches std::exception because the rows raise different types, and the message tells them apart.
TEST_P(ConversionFails, RaisesItsMessageAndLeavesEarlierResults)
{
    const FailureCase &c = GetParam();
    SetDecimalSeparator(c.separator);
    type(c.inputs);
    try {
        ConvertInputs(form);
        // FAIL returns from the test body, so the checks below run only after an exception.
        FAIL() << "no failure";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    expectResults(c.results);
    // The exception must not leave another rounding mode behind, as that would shift the last
    // digits of later arithmetic.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

// The lengths are rounded to tenths through a 32-bit integer, whose limit is 2147483647: a height
// of 300000000 needs about 3000000000 and fails, while 214699194.6 in the successful rows needs
// 2146991946 and fits. X, Y, latitude, longitude and height are written in turn, so a failing Y
// leaves X alone and a failing height leaves four results. Input errors leave none, even for the
// height, because all inputs are read first. 1E4000 fits the extended type and fails as an
// overflow of double; 1E4999 exceeds even that and is refused as text.
INSTANTIATE_TEST_SUITE_P(
        FailingCases, ConversionFails,
        testing::Values(
                FailureCase {"HeightTenfoldBeyond32Bits",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "300000000"},
                             "Invalid floating point operation",
                             {"1043491.2", "743264.5", "N50°5'0.345''", "E14°25'1.058''", ""}},
                // X^2 in the Bowring step would overflow a double here.
                FailureCase {"HugeHeightFailsOnlyAtTheHeight",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "1e200"},
                             "Invalid floating point operation",
                             {kWritten, kWritten, kWritten, kWritten, ""}},
                // p + X exceeds the double range here, the longitude does not.
                FailureCase {"HeightNearTheDoubleRange",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "1.5E308"},
                             "Invalid floating point operation",
                             {"1043492.7", "743265.9", "N50°5'0.292''", "E14°25'0.997''", ""}},
                FailureCase {
                        "NegativeHeightNearTheDoubleRange",
                        '.',
                        {"50", "5", "0", "N", "14", "25", "0", "E", "-1.5E308"},
                        "Invalid floating point operation",
                        {"94566612.7", "-66691209.3", "S50°5'0.292''", "W165°34'59.002''", ""}},
                FailureCase {"PlaneYBeyond32Bits",
                             '.',
                             {"62", "42", "0", "S", "148", "0", "0", "W", "0"},
                             "Invalid floating point operation",
                             {kWritten, "", "", "", ""}},
                FailureCase {"PlaneXBeyond32Bits",
                             '.',
                             {"60", "0", "0", "S", "155", "0", "0", "W", "0"},
                             "Invalid floating point operation",
                             kNoResults},
                FailureCase {"LatitudeBeyondTheDoubleRange",
                             '.',
                             {"1E400", "5", "0", "N", "14", "25", "0", "E", "300"},
                             "Floating point overflow",
                             kNoResults},
                FailureCase {"SecondsBeyondTheDoubleRange",
                             '.',
                             {"50", "5", "1E4000", "N", "14", "25", "0", "E", "300"},
                             "Floating point overflow",
                             kNoResults},
                FailureCase {"HeightBeyondTheDoubleRange",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "-1E309"},
                             "Floating point overflow",
                             kNoResults},
                FailureCase {"FirstInvalidFieldIsNamed",
                             '.',
                             {"abc", "5", "0", "N", "xyz", "25", "0", "E", "300"},
                             "'abc' is not a valid floating point value",
                             kNoResults},
                FailureCase {"LongitudeSecondsBeforeHeight",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "x", "E", "y"},
                             "'x' is not a valid floating point value",
                             kNoResults},
                FailureCase {"PointWithCommaSeparator",
                             ',',
                             {"50.5", "5", "0", "N", "14", "25", "0", "E", "300"},
                             "'50.5' is not a valid floating point value",
                             kNoResults},
                FailureCase {"BlanksOnly",
                             '.',
                             {"50", "   ", "0", "N", "14", "25", "0", "E", "300"},
                             "'   ' is not a valid floating point value",
                             kNoResults},
                FailureCase {"InnerBlank",
                             '.',
                             {"50", "5", "5 0", "N", "14", "25", "0", "E", "300"},
                             "'5 0' is not a valid floating point value",
                             kNoResults},
                FailureCase {"ThousandsSeparator",
                             '.',
                             {"50", "5", "0", "N", "1,000", "25", "0", "E", "300"},
                             "'1,000' is not a valid floating point value",
                             kNoResults},
                FailureCase {"ExponentDigitLeftOver",
                             '.',
                             {"50", "5", "0", "N", "14", "1E5000", "0", "E", "300"},
                             "'1E5000' is not a valid floating point value",
                             kNoResults},
                FailureCase {"BeyondTheExtendedRange",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "1E4999", "E", "300"},
                             "'1E4999' is not a valid floating point value",
                             kNoResults},
                FailureCase {"LeadingTab",
                             '.',
                             {"50", "5", "0", "N", "14", "25", "0", "E", "\t300"},
                             "'\t300' is not a valid floating point value",
                             kNoResults},
                FailureCase {"DoubleSign",
                             '.',
                             {"--5", "5", "0", "N", "14", "25", "0", "E", "300"},
                             "'--5' is not a valid floating point value",
                             kNoResults}),
        [](const testing::TestParamInfo<FailureCase> &row) { return row.param.name; });

// The degrees fail to read, yet the minutes after them already hold "0": the filling is done
// before the reading starts and is not undone.
TEST_F(ConversionCommand, FillingsStayAfterAFailure)
{
    type({"abc", "", "0", "N", "14", "25", "0", "E", "300"});
    EXPECT_THROW(ConvertInputs(form), EConvertError);
    EXPECT_EQ(form.InputText(InputField::LatitudeMinutes), "0");
}

TEST_F(ConversionCommand, FailureRestoresFloatingPointSettings)
{
    // A mode other than the default makes the check below meaningful; starting from to-nearest, it
    // would pass even if the command never touched the mode.
    std::fesetround(FE_UPWARD);
    type({"1E400", "5", "0", "N", "14", "25", "0", "E", "300"});
    EXPECT_THROW(ConvertInputs(form), EOverflow);
    // To-nearest, not the upward mode set above: the command leaves a fixed mode behind and does
    // not bring back the caller's.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);

    // An ordinary conversion after the failure must give the usual digits, which shows that the
    // arithmetic still works as before.
    type(kTypical);
    ConvertInputs(form);
    expectResults(kTypicalResults);
}

TEST_F(ConversionCommand, ClearResultsEmptiesAllFive)
{
    type(kTypical);
    ConvertInputs(form);
    // Makes sure there is something to clear; on a form without results the last check would pass
    // for nothing.
    expectResults(kTypicalResults);
    ClearResults(form);
    expectResults(kNoResults);
}

} // namespace
