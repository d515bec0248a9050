// The conversion command on arbitrary input texts, over the window's fields
// as plain data (no window toolkit). Each run must end either with all five
// results written, or with one of the named failures having written only a
// leading part of the results in their order (X, Y, latitude, longitude,
// height) and left round-to-nearest in force; anything else aborts.
//
// Input: lines. The first chooses the decimal separator ("," for a comma,
// anything else for a point); the next nine are the texts of the inputs in
// the order of InputField (latitude degrees, minutes, seconds, hemisphere,
// the same for the longitude, height); missing lines are empty texts,
// further lines are ignored.
#include "ConversionCommand.h"
#include "DecimalSeparator.h"
#include "Exceptions.h"
#include "PrintableText.h"
#include "TextForm.h"

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

TextForm form;

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "fuzz_conversion: %s\n  inputs:", what.c_str());
    for (const std::string &text : form.inputs)
        std::fprintf(stderr, " '%s'", Printable(text).c_str());
    std::fprintf(stderr, "\n  results:");
    for (const std::string &text : form.results)
        std::fprintf(stderr, " '%s'", Printable(text).c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

// How many results are written, failing unless they are a leading part of
// the order in which the command writes them.
std::size_t WrittenResults()
{
    std::size_t written = 0;
    while (written < kResultsInWritingOrder.size() &&
           !form.ResultText(kResultsInWritingOrder[written]).empty())
        ++written;
    for (std::size_t i = written; i < kResultsInWritingOrder.size(); ++i) {
        if (!form.ResultText(kResultsInWritingOrder[i]).empty())
            Fail("result " + std::to_string(i) + " written after an empty result");
    }
    return written;
}

// what() is a C string: a text with a NUL character shows up to it.
bool NamesANumericInput(std::string_view message)
{
    for (InputField input : kNumericInputs) {
        const std::string expected =
                "'" + form.InputText(input) + "' is not a valid floating point value";
        if (message == std::string_view(expected.c_str()))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string_view> lines;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (lines.size() < 1 + kInputFieldCount) {
        const std::size_t newline = rest.find('\n');
        lines.push_back(rest.substr(0, newline));
        if (newline == std::string_view::npos)
            break;
        rest.remove_prefix(newline + 1);
    }
    lines.resize(1 + kInputFieldCount);

    SetDecimalSeparator(lines[0] == "," ? ',' : '.');
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        form.SetInputText(static_cast<InputField>(i), lines[1 + i]);
    // Results of an earlier run with the same texts would otherwise stay.
    ClearResults(form);

    try {
        ConvertInputs(form);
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
        if (WrittenResults() == kResultFieldCount)
            Fail("all results written and still a failure: " + message);
        if (std::fegetround() != FE_TONEAREST)
            Fail("rounding mode not restored after: " + message);
        return 0;
    } catch (const std::exception &error) {
        Fail("an unnamed failure: " + std::string(error.what()));
    }

    if (WrittenResults() != kResultFieldCount)
        Fail("a result left empty after a successful conversion");
    for (InputField input : kNumericInputs) {
        if (form.InputText(input).empty())
            Fail("numeric input " + std::to_string(Index(input)) +
                 " left empty after a successful conversion");
    }
    return 0;
}
