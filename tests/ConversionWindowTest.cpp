// Button1Click and zmena1 on the Qt window: each field reaches its control,
// the "0" fillings run zmena1 through the controls' change signals, and any
// change of an input empties the results. The command's arithmetic and
// failures on every input are tested on plain data (ConversionCommandTest).
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "FieldTexts.h"
#include "Unit1.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>

namespace {

class ConversionWindow : public testing::Test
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

// Every input and every result through its own control: a southern and
// western point, and a failure that leaves only X written.
TEST_F(ConversionWindow, FieldsReachTheirControls)
{
    type({"33", "52", "0", "S", "151", "12", "0", "W", "0"});
    form.Button1Click();
    expectResults({"50797650.4", "6353359.1", "S33°51'59.669''", "W151°12'9.605''", "1404"});

    type({"62", "42", "0", "S", "148", "0", "0", "W", "0"});
    EXPECT_THROW(form.Button1Click(), EInvalidOp);
    expectResults({kWritten, "", "", "", ""});
}

TEST_F(ConversionWindow, FailureNamesTheTextOfItsControl)
{
    type({"50", "5", "0", "N", "14", "25", "x", "E", "y"});
    try {
        form.Button1Click();
        FAIL() << "no failure";
    } catch (const EConvertError &error) {
        EXPECT_STREQ(error.what(), "'x' is not a valid floating point value");
    }
    expectResults(kNoResults);
}

TEST_F(ConversionWindow, EmptyInputsAreFilledWithZero)
{
    type({"", "", "", "N", "", "", "", "E", ""});
    form.Button1Click();
    for (const char *name : {"Edit1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9"})
        EXPECT_EQ(edit(name)->text(), QStringLiteral("0")) << name;
    // The clearing that each filling causes comes before the results.
    expectResults({"6691203.5", "3511595.9", "S0°0'13.472''", "W0°0'8.032''", "146.6"});
}

TEST_F(ConversionWindow, AnyInputChangeEmptiesTheResults)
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
