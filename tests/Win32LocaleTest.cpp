// What the system's locale gives the program on Windows: the decimal symbol,
// the results in it, and the title's lower-casing in its ANSI code page.
// CTest runs it once in Czech and once in US English (Wine takes the
// system's locale from LANG).
#include "ConversionCommand.h"
#include "DecimalSeparator.h"
#include "ProgramFile.h"
#include "TextForm.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

struct LocaleCase
{
    const char *name;       // the system locale's name
    unsigned ansiCodePage;  // its ANSI code page
    char separator;         // its decimal symbol
    const char *planeX;     // the typical request's X as the window shows it
    char32_t rCaronLowered; // the title's lower case of "Ř"
};

// "Ř" is not in the Western European code page: a title keeps it as it is.
constexpr LocaleCase kLocales[] = {
        {"cs-CZ", 1250, ',', "1043423,5", U'ř'},
        {"en-US", 1252, '.', "1043423.5", U'Ř'},
};

// 50°5'0'' N, 14°25'0'' E, 300 m.
const InputTexts kTypicalInputs {"50", "5", "0", "N", "14", "25", "0", "E", "300"};

const LocaleCase &RunningLocale()
{
    char name[LOCALE_NAME_MAX_LENGTH] = {};
    GetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SNAME, name, sizeof name);
    for (const LocaleCase &locale : kLocales) {
        if (std::string(name) == locale.name)
            return locale;
    }
    ADD_FAILURE() << "no row for the system locale " << name;
    return kLocales[1];
}

TEST(Win32Locale, DecimalSymbolAndCodePageAreTheSystemLocales)
{
    const LocaleCase &locale = RunningLocale();
    EXPECT_EQ(SystemDecimalSeparator(), locale.separator) << locale.name;
    EXPECT_EQ(GetACP(), locale.ansiCodePage) << locale.name;
}

TEST(Win32Locale, ConversionWritesTheSystemsDecimalSymbol)
{
    const LocaleCase &locale = RunningLocale();
    ReadDecimalSeparatorFromSystem();
    TextForm form;
    form.inputs = kTypicalInputs;
    ConvertInputs(form);
    EXPECT_EQ(form.results[Index(ResultField::PlaneX)], locale.planeX) << locale.name;
    SetDecimalSeparator('.');
}

TEST(Win32Locale, TitleLowerCasesByTheAnsiCodePage)
{
    const LocaleCase &locale = RunningLocale();
    EXPECT_EQ(TitleLowerCase(U'Ř'), locale.rCaronLowered) << locale.name;
    EXPECT_EQ(TitleLowerCase(U'É'), U'é') << locale.name;
}

} // namespace
