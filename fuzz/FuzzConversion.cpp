// The conversion command on arbitrary input texts. Each run must end either
// with all five results written, or with one of the named failures having
// written only a leading part of the results in their order (X, Y, latitude,
// longitude, height) and left round-to-nearest in force; anything else
// aborts.
//
// Input: lines. The first chooses the decimal separator ("," for a comma,
// anything else for a point); the next nine are the texts of Edit1, Edit3,
// Edit4, ComboBox1, Edit5, Edit6, Edit7, ComboBox2 and Edit9, read as UTF-8;
// missing lines are empty texts, further lines are ignored.
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "PrintableText.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char *, 9> kInputNames {
        "Edit1", "Edit3", "Edit4", "ComboBox1", "Edit5", "Edit6", "Edit7", "ComboBox2", "Edit9"};
constexpr std::array<const char *, 7> kNumericInputNames {"Edit1", "Edit3", "Edit4", "Edit5",
                                                          "Edit6", "Edit7", "Edit9"};
// In the order the command writes them.
constexpr std::array<const char *, 5> kResultNames {"Edit11", "Edit12", "Edit2", "Edit8", "Edit10"};

TForm1 *form = nullptr;

QLineEdit *LineEdit(const char *name)
{
    auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
    if (edit == nullptr) {
        std::fprintf(stderr, "fuzz_conversion: no line edit %s\n", name);
        std::abort();
    }
    return edit;
}

void SetInput(const char *name, const QString &text)
{
    if (auto *box = form->findChild<QComboBox *>(QLatin1String(name)))
        box->setEditText(text);
    else
        LineEdit(name)->setText(text);
}

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "fuzz_conversion: %s\n  inputs:", what.c_str());
    for (const char *name : kInputNames) {
        auto *box = form->findChild<QComboBox *>(QLatin1String(name));
        const QString text = box ? box->currentText() : LineEdit(name)->text();
        std::fprintf(stderr, " %s='%s'", name, Printable(text.toStdString()).c_str());
    }
    std::fprintf(stderr, "\n  results:");
    for (const char *name : kResultNames)
        std::fprintf(stderr, " %s='%s'", name,
                     Printable(LineEdit(name)->text().toStdString()).c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

// How many results are written, failing unless they are a leading part of
// the order in which the command writes them.
std::size_t WrittenResults()
{
    std::size_t written = 0;
    while (written < kResultNames.size() && !LineEdit(kResultNames[written])->text().isEmpty())
        ++written;
    for (std::size_t i = written; i < kResultNames.size(); ++i) {
        if (!LineEdit(kResultNames[i])->text().isEmpty())
            Fail(std::string(kResultNames[i]) + " written after an empty result");
    }
    return written;
}

// what() is a C string: a text with a NUL character shows up to it.
bool NamesANumericInput(std::string_view message)
{
    for (const char *name : kNumericInputNames) {
        const std::string expected = "'" + LineEdit(name)->text().toStdString() +
                "' is not a valid floating point value";
        if (message == std::string_view(expected.c_str()))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc: both live as long as it does,
    // to the end of the process.
    static int argc = 1;
    static char name[] = "fuzz_conversion";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    form = new TForm1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string_view> lines;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (lines.size() < 1 + kInputNames.size()) {
        const std::size_t newline = rest.find('\n');
        lines.push_back(rest.substr(0, newline));
        if (newline == std::string_view::npos)
            break;
        rest.remove_prefix(newline + 1);
    }
    lines.resize(1 + kInputNames.size());

    SetDecimalSeparator(lines[0] == "," ? ',' : '.');
    for (std::size_t i = 0; i < kInputNames.size(); ++i) {
        const std::string_view text = lines[1 + i];
        SetInput(kInputNames[i],
                 QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Results of an earlier run with the same texts would otherwise stay.
    form->zmena1();

    try {
        form->Button1Click();
    } catch (const EConvertError &error) {
        if (!NamesANumericInput(error.what()))
            Fail("a conversion error naming no input: " + Printable(error.what()));
        if (WrittenResults() != 0)
            Fail("results written before an input was read");
        return 0;
    } catch (const EMathError &error) {
        const std::string message = error.what();
        if (message != EInvalidOp().what() && message != EZeroDivide().what() &&
            message != EOverflow().what())
            Fail("a floating-point failure with the message " + message);
        if (WrittenResults() == kResultNames.size())
            Fail("all results written and still a failure: " + message);
        if (std::fegetround() != FE_TONEAREST)
            Fail("rounding mode not restored after: " + message);
        return 0;
    } catch (const std::exception &error) {
        Fail("an unnamed failure: " + std::string(error.what()));
    }

    if (WrittenResults() != kResultNames.size())
        Fail("a result left empty after a successful conversion");
    for (const char *name : kNumericInputNames) {
        if (LineEdit(name)->text().isEmpty())
            Fail(std::string(name) + " left empty after a successful conversion");
    }
    return 0;
}
