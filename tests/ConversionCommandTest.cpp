// Button1Click from the nine input texts to the five result texts: the
// worked cases with both decimal separators, the "0" fillings, the first
// failure winning, the partial outputs a failure leaves, and zmena1.
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "Unit1.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <cfenv>

namespace {

// The nine inputs in the order Edit1, Edit3, Edit4, ComboBox1, Edit5, Edit6,
// Edit7, ComboBox2, Edit9: latitude, longitude, height.
using Inputs = std::array<const char *, 9>;
// The five results in the order Edit11, Edit12, Edit2, Edit8, Edit10.
using Results = std::array<const char *, 5>;

constexpr Inputs kTypical {"50", "5", "0", "N", "14", "25", "0", "E", "300"};
constexpr Results kTypicalResults {"1043423.5", "743197.6", "N50°5'2.812''", "E14°25'3.928''",
                                   "254.9"};
constexpr Results kNoResults {"", "", "", "", ""};
// Stands for any non-empty text in an expected result.
constexpr const char *kWritten = "*";

class ConversionCommand : public testing::Test
{
protected:
    void TearDown() override { SetDecimalSeparator('.'); }

    QLineEdit *edit(const char *name) const
    {
        auto *field = form.findChild<QLineEdit *>(QLatin1String(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    QComboBox *combo(const char *name) const
    {
        auto *box = form.findChild<QComboBox *>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }

    void type(const Inputs &inputs)
    {
        const char *edits[] = {"Edit1", "Edit3", "Edit4", nullptr, "Edit5",
                               "Edit6", "Edit7", nullptr, "Edit9"};
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const QString text = QString::fromUtf8(inputs[i]);
            if (i == 3)
                combo("ComboBox1")->setEditText(text);
            else if (i == 7)
                combo("ComboBox2")->setEditText(text);
            else
                edit(edits[i])->setText(text);
        }
    }

    Results results() const
    {
        static std::array<std::string, 5> held;
        const char *names[] = {"Edit11", "Edit12", "Edit2", "Edit8", "Edit10"};
        Results shown;
        for (std::size_t i = 0; i < held.size(); ++i) {
            held[i] = edit(names[i])->text().toStdString();
            shown[i] = held[i].c_str();
        }
        return shown;
    }

    static std::array<std::string, 5> strings(const Results &results)
    {
        std::array<std::string, 5> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = results[i];
        return texts;
    }

    void expectResults(const Results &expected) const
    {
        std::array<std::string, 5> shown = strings(results());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (expected[i] == kWritten && !shown[i].empty())
                shown[i] = kWritten;
        }
        EXPECT_EQ(shown, strings(expected));
    }

    TForm1 form;
};

struct SuccessCase
{
    const char *name;
    char separator;
    Inputs inputs;
    Results results;
};

void PrintTo(const SuccessCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConversionSucceeds : public ConversionCommand, public testing::WithParamInterface<SuccessCase>
{
};

TEST_P(ConversionSucceeds, WritesTheFiveResults)
{
    const SuccessCase &c = GetParam();
    SetDecimalSeparator(c.separator);
    type(c.inputs);
    form.Button1Click();
    expectResults(c.results);

    // A second run finds the same texts and writes the same results.
    form.Button1Click();
    expectResults(c.results);
}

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
        [](const testing::TestParamInfo<SuccessCase> &info) { return info.param.name; });

TEST_F(ConversionCommand, EmptyInputsAreFilledWithZero)
{
    type({"", "", "", "N", "", "", "", "E", ""});
    form.Button1Click();
    for (const char *name : {"Edit1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9"})
        EXPECT_EQ(edit(name)->text(), QStringLiteral("0")) << name;
    // The clearing that each filling causes comes before the results.
    expectResults({"6691203.5", "3511595.9", "S0°0'13.472''", "W0°0'8.032''", "146.6"});
}

TEST_F(ConversionCommand, BlanksAreNotEmpty)
{
    type({"50", "5", "0", "N", "14", "25", "0", "E", "   "});
    EXPECT_THROW(form.Button1Click(), EConvertError);
    EXPECT_EQ(edit("Edit9")->text(), QStringLiteral("   "));
}

struct FailureCase
{
    const char *name;
    char separator;
    Inputs inputs;
    const char *message;
    Results results;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConversionFails : public ConversionCommand, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ConversionFails, RaisesItsMessageAndLeavesEarlierResults)
{
    const FailureCase &c = GetParam();
    SetDecimalSeparator(c.separator);
    type(c.inputs);
    try {
        form.Button1Click();
        FAIL() << "no failure";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    expectResults(c.results);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

INSTANTIATE_TEST_SUITE_P(
        FailingCases, ConversionFails,
        testing::Values(FailureCase {"HeightTenfoldBeyond32Bits",
                                     '.',
                                     {"50", "5", "0", "N", "14", "25", "0", "E", "300000000"},
                                     "Invalid floating point operation",
                                     {"1043491.2", "743264.5", "N50°5'0.345''", "E14°25'1.058''",
                                      ""}},
                        // X^2 in the Bowring step would overflow a double here.
                        FailureCase {"HugeHeightFailsOnlyAtTheHeight",
                                     '.',
                                     {"50", "5", "0", "N", "14", "25", "0", "E", "1e200"},
                                     "Invalid floating point operation",
                                     {kWritten, kWritten, kWritten, kWritten, ""}},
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
        [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

TEST_F(ConversionCommand, FillingsStayAfterAFailure)
{
    type({"abc", "", "0", "N", "14", "25", "0", "E", "300"});
    EXPECT_THROW(form.Button1Click(), EConvertError);
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("0"));
}

TEST_F(ConversionCommand, FailureRestoresFloatingPointSettings)
{
    std::fesetround(FE_UPWARD);
    type({"1E400", "5", "0", "N", "14", "25", "0", "E", "300"});
    EXPECT_THROW(form.Button1Click(), EOverflow);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);

    type(kTypical);
    form.Button1Click();
    expectResults(kTypicalResults);
}

TEST_F(ConversionCommand, AnyInputChangeEmptiesTheResults)
{
    for (const char *name : {"Edit1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9"}) {
        type(kTypical);
        form.Button1Click();
        expectResults(kTypicalResults);
        edit(name)->insert(QStringLiteral("1"));
        expectResults(kNoResults);
    }
    for (const char *name : {"ComboBox1", "ComboBox2"}) {
        type(kTypical);
        form.Button1Click();
        combo(name)->setEditText(QStringLiteral("x"));
        expectResults(kNoResults);

        // Choosing the item already shown is a change too.
        type(kTypical);
        form.Button1Click();
        QComboBox *box = combo(name);
        emit box->activated(box->currentIndex());
        expectResults(kNoResults);
    }
}

} // namespace
