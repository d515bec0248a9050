#include "AngleText.h"

#include "DecimalNumber.h"
#include "DegreesMinutesSeconds.h"
#include "FieldError.h"
#include "Messages.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace batch {

namespace {

enum Unit { kDegrees, kMinutes, kSeconds, kNoUnit };

struct Mark
{
    std::string_view text;
    Unit unit;
};

// Longer marks first, so "''" is read as seconds rather than minutes.
constexpr std::array<Mark, 15> kMarks = {{
        {"''", kSeconds},
        {"\"\"", kSeconds},             // a double quote doubled inside a quoted CSV field
        {"\xC2\xB4\xC2\xB4", kSeconds}, // two acute accents, often typed for seconds
        {"\xB4\xB4", kSeconds},         // the same in Windows-1250 and Latin-1
        {"\xE2\x80\xB3", kSeconds},     // double prime
        {"\xE2\x80\x9D", kSeconds},     // right double quotation mark
        {"\"", kSeconds},
        {"\xE2\x80\xB2", kMinutes}, // prime
        {"\xE2\x80\x99", kMinutes}, // right single quotation mark
        {"'", kMinutes},
        {"\xC2\xB4", kMinutes}, // acute accent
        {"\xB4", kMinutes},     // acute accent in Windows-1250 and Latin-1
        {"\xC2\xB0", kDegrees}, // degree sign
        {"\xC2\xBA", kDegrees}, // masculine ordinal, often typed for it
        {"\xB0", kDegrees},     // degree sign in Windows-1250 and Latin-1
}};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool IsHemisphereLetter(char c)
{
    return c == 'N' || c == 'S' || c == 'E' || c == 'W';
}

void SkipBlanks(std::string_view text, std::size_t &i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
}

// Every mark starts with one of these bytes; most characters are ruled out
// by this one comparison.
constexpr bool MayStartMark(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case '\'':
    case '"':
    case 0xB0:
    case 0xB4:
    case 0xC2:
    case 0xE2:
        return true;
    default:
        return false;
    }
}

Unit ReadMark(std::string_view text, std::size_t &i)
{
    if (i >= text.size() || !MayStartMark(text[i]))
        return kNoUnit;
    for (const Mark &mark : kMarks) {
        if (text.substr(i).starts_with(mark.text)) {
            i += mark.text.size();
            return mark.unit;
        }
    }
    return kNoUnit;
}

// Whether a number as written, before its decimal separator, is below 60.
bool WholePartBelowSixty(std::string_view number)
{
    std::size_t digits = 0;
    while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9')
        ++digits;
    std::string_view whole = number.substr(0, digits);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    return whole.size() < 2 || (whole.size() == 2 && whole[0] < '6');
}

// The limit of an axis's degrees.
int MostDegrees(Axis axis)
{
    return axis == Axis::Latitude ? 90 : 180;
}

// The value of degrees as the window sums and rounds them, negated for a
// minus sign or for S or W, or the problem of those beyond the axis's
// range; the range is checked on the extended sum.
Angle AngleOfDegrees(Extended degrees, Axis axis, bool turned, unsigned units, LetterPlace letter)
{
    if (degrees > MostDegrees(axis))
        return {0, AngleProblem::BeyondRange, units, letter};
    const double value_rad = DegreesToRadians(degrees);
    return {turned ? -value_rad : value_rad, AngleProblem::None, units, letter};
}

// Decimal degrees, perhaps with a sign, and nothing else: most angles of
// most files, read in one pass. Nothing for any other text, which the
// grammar's full reading then takes.
std::optional<Angle> ReadDecimalDegrees(std::string_view text, Axis axis, bool decimalComma)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);
    const std::optional<ScannedDecimal> number = ScanDecimal(text, decimalComma);
    if (!number || number->length != text.size())
        return std::nullopt;
    // Degrees alone are their own sum: the window's sum adds only zeros.
    return AngleOfDegrees(number->value, axis, negative, 1U << kDegrees, LetterPlace::None);
}

} // namespace

Angle ReadAngle(std::string_view text, Axis axis, bool decimalComma)
{
    if (const std::optional<Angle> degrees = ReadDecimalDegrees(text, axis, decimalComma))
        return *degrees;

    std::size_t i = 0;
    SkipBlanks(text, i);
    char hemisphere = 0;
    LetterPlace letter = LetterPlace::None;
    if (i < text.size() && IsHemisphereLetter(text[i])) {
        hemisphere = text[i++];
        letter = LetterPlace::Before;
        SkipBlanks(text, i);
    }
    bool negative = false;
    if (hemisphere == 0 && i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::array<Extended, 3> parts = {0, 0, 0};
    std::array<std::string_view, 3> written; // each part as written
    int nextUnit = kDegrees;
    unsigned units = 0;
    bool fractionSeen = false;
    while (nextUnit <= kSeconds) {
        const std::optional<ScannedDecimal> number = ScanDecimal(text.substr(i), decimalComma);
        if (!number)
            break;
        if (fractionSeen)
            return {0, AngleProblem::NotAnAngle};
        const std::string_view numberText = text.substr(i, number->length);
        i += number->length;
        Unit unit = ReadMark(text, i);
        if (unit == kNoUnit)
            unit = static_cast<Unit>(nextUnit);
        else if (unit < nextUnit)
            return {0, AngleProblem::NotAnAngle};
        parts[unit] = number->value;
        units |= 1U << unit;
        written[unit] = numberText;
        nextUnit = unit + 1;
        fractionSeen = number->hasFraction;
        SkipBlanks(text, i);
    }
    if (nextUnit == kDegrees)
        return {0, AngleProblem::NotAnAngle};
    if (hemisphere == 0 && !negative && i < text.size() && IsHemisphereLetter(text[i])) {
        hemisphere = text[i++];
        letter = LetterPlace::After;
        SkipBlanks(text, i);
    }
    if (i != text.size())
        return {0, AngleProblem::NotAnAngle};

    const bool hemisphereFits = hemisphere == 0 ||
            (axis == Axis::Latitude ? hemisphere == 'N' || hemisphere == 'S'
                                    : hemisphere == 'E' || hemisphere == 'W');
    if (!hemisphereFits)
        return {0, AngleProblem::WrongHemisphere, units, letter};
    for (const Unit unit : {kMinutes, kSeconds}) {
        if (parts[unit] >= 60)
            return {0,
                    WholePartBelowSixty(written[unit]) ? AngleProblem::RoundsToSixty
                                                       : AngleProblem::SixtyOrMore,
                    units, letter};
    }
    return AngleOfDegrees(DmsToDegrees(parts[kDegrees], parts[kMinutes], parts[kSeconds]), axis,
                          negative || hemisphere == 'S' || hemisphere == 'W', units, letter);
}

bool MayHaveAngleMarks(std::string_view text)
{
    // Every line of a blank-separated file passes through here. Each byte
    // that may start a mark, and each hemisphere letter, is above '?' or is
    // a quote: eight bytes at a time show that a line of digits,
    // separators, signs and blanks has none. Otherwise one table look-up a
    // byte decides.
    constexpr std::uint64_t kEachByte = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    constexpr std::uint64_t kAboveQuestionMark = 0xC0C0C0C0C0C0C0C0U; // bits of 0x40 and above
    const auto hasZeroByte = [](std::uint64_t word) {
        return ((word - kEachByte) & ~word & kHighBits) != 0;
    };
    std::size_t plain = 0; // bytes known to hold no such byte
    for (; plain + 8 <= text.size(); plain += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + plain, sizeof word);
        if ((word & kAboveQuestionMark) != 0 || hasZeroByte(word ^ ('"' * kEachByte)) ||
            hasZeroByte(word ^ ('\'' * kEachByte)))
            break;
    }
    text.remove_prefix(plain);
    static constexpr std::array<bool, 256> kMarkBytes = [] {
        std::array<bool, 256> bytes {};
        for (int byte = 0; byte < 256; ++byte) {
            const auto c = static_cast<char>(byte);
            bytes[static_cast<std::size_t>(byte)] = IsHemisphereLetter(c) || MayStartMark(c);
        }
        return bytes;
    }();
    for (const char c : text) {
        if (kMarkBytes[static_cast<unsigned char>(c)])
            return true;
    }
    return false;
}

FieldError AngleProblemError(AngleProblem problem, Axis axis, std::string_view text)
{
    const bool latitude = axis == Axis::Latitude;
    const std::string quoted = QuoteField(text);
    switch (problem) {
    case AngleProblem::NotAnAngle:
        return FieldError(latitude ? TranslateErrorColumn("latitude %s is not an angle")
                                   : TranslateErrorColumn("longitude %s is not an angle"),
                          {quoted});
    case AngleProblem::WrongHemisphere:
        return FieldError(latitude ? TranslateErrorColumn("latitude %s needs N or S")
                                   : TranslateErrorColumn("longitude %s needs E or W"),
                          {quoted});
    case AngleProblem::SixtyOrMore:
        return FieldError(
                latitude
                        ? TranslateErrorColumn("latitude %s has minutes or seconds of 60 or more")
                        : TranslateErrorColumn("longitude %s has minutes or seconds of 60 or more"),
                {quoted});
    case AngleProblem::RoundsToSixty:
        return FieldError(latitude ? TranslateErrorColumn(
                                             "latitude %s has minutes or seconds with more digits "
                                             "than a number holds: they round to 60")
                                   : TranslateErrorColumn(
                                             "longitude %s has minutes or seconds with more digits "
                                             "than a number holds: they round to 60"),
                          {quoted});
    case AngleProblem::BeyondRange:
        return FieldError(latitude ? TranslateErrorColumn("latitude %s is beyond 90 degrees")
                                   : TranslateErrorColumn("longitude %s is beyond 180 degrees"),
                          {quoted});
    case AngleProblem::None:
        break;
    }
    return FieldError(latitude ? "latitude %s" : "longitude %s", {quoted});
}

std::string AngleProblemMessage(AngleProblem problem, Axis axis, std::string_view text)
{
    return AngleProblemError(problem, axis, text).what();
}

} // namespace batch
