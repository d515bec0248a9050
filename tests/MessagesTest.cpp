// The program's texts: placeholders filled, the language the user's
// settings choose, both languages' plural forms through the real seam
// (gettext on Linux, the compiled-in catalogue on Windows), and the
// catalogue reader that Windows uses.
#include "Messages.h"
#include "BatchCommand.h"
#include "EmbeddedCatalogues.h"
#include "GridFileMessage.h"
#include "LanguageChoice.h"
#include "MessageCatalogue.h"
#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using batch::FormatText;

// --- Placeholders -------------------------------------------------------

struct FormatCase
{
    const char *name;
    const char *pattern;
    // Views into string literals, which last for the whole run. A view of a temporary std::string
    // would dangle by the time the test uses its row.
    std::vector<std::string_view> args;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class Format : public testing::TestWithParam<FormatCase>
{
};

TEST_P(Format, FillsThePlaceholders)
{
    const FormatCase &c = GetParam();
    // Values are passed as text, so a number has to be turned into digits first, as PluralForms
    // does with to_string.
    EXPECT_EQ(FormatText(c.pattern, c.args), c.expected);
}

// %s takes the next value in turn, and %1$s names one counted from 1, so "%2$s: lines %1$s" begins
// with the second value. A placeholder without a value becomes empty: "%s and %s" with only "one"
// gives "one and ". Other directives, a % at the end and a number without $s after it stay as
// written, so a faulty pattern still gives a text.
INSTANTIATE_TEST_SUITE_P(
        Patterns, Format,
        testing::Values(
                FormatCase {"InTurn",
                            "cannot open %s: %s",
                            {"'a.csv'", "gone"},
                            "cannot open 'a.csv': gone"},
                // A translation may put the values in another order.
                FormatCase {"ByNumber",
                            "%2$s: lines %1$s",
                            {"5, 17", "'a.csv'"},
                            "'a.csv': lines 5, 17"},
                FormatCase {"NumberUsedTwice", "%1$s and %1$s", {"x"}, "x and x"},
                FormatCase {"PercentSign", "50%% of %s", {"lines"}, "50% of lines"},
                FormatCase {"NoValues", "a line needs a height", {}, "a line needs a height"},
                // A value is never read as a pattern.
                FormatCase {"ValueWithPlaceholders",
                            "latitude %s is not an angle",
                            {"'%s %1$s'"},
                            "latitude '%s %1$s' is not an angle"},
                FormatCase {"MissingValue", "%s and %s", {"one"}, "one and "},
                FormatCase {"NumberBeyondTheValues", "[%3$s]", {"a", "b"}, "[]"},
                FormatCase {"OtherDirectivesAsWritten", "%d %x %", {"a"}, "%d %x %"},
                FormatCase {"UnfinishedNumber", "%1 %12", {"a"}, "%1 %12"},
                FormatCase {
                        "Utf8Around", "šířka %s není úhel", {"'abc'"}, "šířka 'abc' není úhel"}),
        [](const testing::TestParamInfo<FormatCase> &row) { return row.param.name; });

// --- The language the settings choose ------------------------------------

struct ChoiceCase
{
    const char *name;
    // Five texts in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG and the system's interface
    // language. An empty text stands for a setting that is not there.
    batch::LanguageSettings settings;
    const char *expected; // "" for English
};

void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class LanguageChoice : public testing::TestWithParam<ChoiceCase>
{
};

// The rules of GNU gettext, which the Linux program follows through the C
// library and the Windows program through ChooseLanguage.
TEST_P(LanguageChoice, FollowsGettextsRules)
{
    const ChoiceCase &c = GetParam();
    // English needs no entry: it is the language of the program's own texts, and the choice
    // reports it as an empty result.
    const std::array<std::string_view, 1> available = {"cs"};
    EXPECT_EQ(batch::ChooseLanguage(c.settings, available), c.expected);
}

// The first of LC_ALL, LC_MESSAGES and LANG that is not empty decides alone: en_GB.UTF-8 in LC_ALL
// gives English although LANG says cs_CZ. Of cs_CZ.ISO-8859-2@euro only the language part is
// needed to reach cs. When LANGUAGE names nothing on offer, the result is English, with no return
// to LANG. C and POSIX as the locale switch LANGUAGE off, while C.UTF-8 does not. A C inside the
// list ends it, so the cs after it is not reached.
INSTANTIATE_TEST_SUITE_P(
        Settings, LanguageChoice,
        testing::Values(
                ChoiceCase {"Nothing", {"", "", "", "", ""}, ""},
                ChoiceCase {"CzechLang", {"", "", "", "cs_CZ.UTF-8", ""}, "cs"},
                ChoiceCase {"CzechWithModifier", {"", "", "", "cs_CZ.ISO-8859-2@euro", ""}, "cs"},
                ChoiceCase {"LanguageAlone", {"", "", "", "cs", ""}, "cs"},
                ChoiceCase {"EnglishLang", {"", "", "", "en_US.UTF-8", ""}, ""},
                // LC_ALL before LC_MESSAGES before LANG.
                ChoiceCase {"AllBeforeLang", {"", "en_GB.UTF-8", "", "cs_CZ.UTF-8", ""}, ""},
                ChoiceCase {"MessagesBeforeLang", {"", "", "cs_CZ.UTF-8", "en_US.UTF-8", ""}, "cs"},
                ChoiceCase {"AllBeforeMessages", {"", "cs_CZ.UTF-8", "en_US.UTF-8", "", ""}, "cs"},
                // LANGUAGE's list comes first, unless the locale is C.
                ChoiceCase {"LanguageList", {"cs", "", "", "en_US.UTF-8", ""}, "cs"},
                ChoiceCase {"LanguageListInTurn", {"de:fr:cs_CZ", "", "", "en_US.UTF-8", ""}, "cs"},
                ChoiceCase {"LanguageListWithoutCzech", {"de:fr", "", "", "cs_CZ.UTF-8", ""}, ""},
                ChoiceCase {"LanguageUnderTheCLocale", {"cs", "C", "", "", ""}, ""},
                ChoiceCase {"LanguageUnderPosix", {"cs", "", "", "POSIX", ""}, ""},
                ChoiceCase {"LanguageUnderCUtf8", {"cs", "", "", "C.UTF-8", ""}, "cs"},
                ChoiceCase {"CEndsTheList", {"C:cs", "", "", "en_US.UTF-8", ""}, ""},
                // Without any variable, the system's interface language.
                ChoiceCase {"SystemCzech", {"", "", "", "", "cs"}, "cs"},
                ChoiceCase {"SystemEnglish", {"", "", "", "", "en"}, ""},
                ChoiceCase {"VariableBeforeSystem", {"", "", "", "en_US.UTF-8", "cs"}, ""},
                ChoiceCase {"LanguageOverSystem", {"cs", "", "", "", "en"}, "cs"}),
        [](const testing::TestParamInfo<ChoiceCase> &row) { return row.param.name; });

// --- Plural forms in both languages ---------------------------------------

struct PluralCase
{
    const char *name;
    bool czech;
    std::uint64_t n;
    const char *converted; // the summary's "%s lines converted"
    const char *failed;    // its "%s failed"
    const char *blank;     // its "%s blank copied"
};

void PrintTo(const PluralCase &c, std::ostream *os)
{
    *os << c.name;
}

class PluralForms : public testing::TestWithParam<PluralCase>
{
};

TEST_P(PluralForms, FollowTheLanguage)
{
    const PluralCase &c = GetParam();
    // Has to come before the first translation, and needs a name to last until the end of the
    // test: an unnamed object would be destroyed at the end of this statement.
    const ScopedLanguage language(c.czech ? ScopedLanguage::kCzech : ScopedLanguage::kEnglish);
    // Without the catalogue the Czech comparisons would all fail for that one reason, so the test
    // stops here and names it.
    ASSERT_EQ(batch::MessagesTranslated(), c.czech);
    const std::string n = std::to_string(c.n);
    // The number is used twice: as a number it chooses the form, as digits it fills the form's %s.
    // Czech puts the verb in front of it, so the number cannot simply be written before a
    // translated word.
    EXPECT_EQ(
            FormatText(batch::TranslatePlural("%s line converted", "%s lines converted", c.n), {n}),
            c.converted);
    EXPECT_EQ(FormatText(batch::TranslatePlural("%s failed", "%s failed", c.n), {n}), c.failed);
    // English has the same words for one and for many here, but the plural lookup is still needed,
    // because Czech has three forms: prázdný zkopírován, prázdné zkopírovány and prázdných
    // zkopírováno.
    EXPECT_EQ(FormatText(batch::TranslatePlural("%s blank copied", "%s blank copied", c.n), {n}),
              c.blank);
}

// English has one form for 1 and another for every other number; Czech one
// for 1, one for 2, 3 and 4, and one for the rest, 0 and 21 among them.
INSTANTIATE_TEST_SUITE_P(
        Numbers, PluralForms,
        testing::Values(PluralCase {"EnglishNone", false, 0, "0 lines converted", "0 failed",
                                    "0 blank copied"},
                        PluralCase {"EnglishOne", false, 1, "1 line converted", "1 failed",
                                    "1 blank copied"},
                        PluralCase {"EnglishTwo", false, 2, "2 lines converted", "2 failed",
                                    "2 blank copied"},
                        PluralCase {"EnglishFive", false, 5, "5 lines converted", "5 failed",
                                    "5 blank copied"},
                        PluralCase {"CzechNone", true, 0, "převedeno 0 řádků",
                                    "0 se nepodařilo převést", "0 prázdných zkopírováno"},
                        PluralCase {"CzechOne", true, 1, "převeden 1 řádek",
                                    "1 se nepodařilo převést", "1 prázdný zkopírován"},
                        PluralCase {"CzechTwo", true, 2, "převedeny 2 řádky",
                                    "2 se nepodařilo převést", "2 prázdné zkopírovány"},
                        PluralCase {"CzechFour", true, 4, "převedeny 4 řádky",
                                    "4 se nepodařilo převést", "4 prázdné zkopírovány"},
                        PluralCase {"CzechFive", true, 5, "převedeno 5 řádků",
                                    "5 se nepodařilo převést", "5 prázdných zkopírováno"},
                        PluralCase {"CzechEleven", true, 11, "převedeno 11 řádků",
                                    "11 se nepodařilo převést", "11 prázdných zkopírováno"},
                        PluralCase {"CzechTwentyOne", true, 21, "převedeno 21 řádků",
                                    "21 se nepodařilo převést", "21 prázdných zkopírováno"},
                        PluralCase {"CzechTwentyTwo", true, 22, "převedeno 22 řádků",
                                    "22 se nepodařilo převést", "22 prázdných zkopírováno"},
                        PluralCase {"CzechMillion", true, 1000000, "převedeno 1000000 řádků",
                                    "1000000 se nepodařilo převést",
                                    "1000000 prázdných zkopírováno"}),
        [](const testing::TestParamInfo<PluralCase> &row) { return row.param.name; });

// The whole summary in Czech, with the failed lines named and the seconds
// with a decimal comma.
TEST(CzechSummary, CountsAndNamesTheLines)
{
    const ScopedLanguage language(ScopedLanguage::kCzech);
    std::istringstream in("50;14\nabc;14\n\n50.1;14.2\n50.2;14.3\n");
    std::ostringstream out, err;
    // No options are given, so the format has to come from the text itself. One failed line is
    // enough for this exit code, though the others are converted.
    EXPECT_EQ(batch::RunBatch({}, {in, out, err}), batch::kExitSomeFailed);
    // Only the start is compared, because the time differs from run to run. The text ends after
    // the 0 and its comma, so the run has to take less than a second.
    EXPECT_TRUE(err.str().starts_with(
            "prepocet-batch: převedeny 3 řádky, 1 se nepodařilo převést (řádek 2), 1 prázdný "
            "zkopírován, 0,"))
            << err.str();
    // The breaks on both sides make this a whole line of the output. It has two input columns, so
    // the six semicolons after 14 enclose five empty results.
    EXPECT_NE(out.str().find("\nabc;14;;;;;;šířka 'abc' není úhel\n"), std::string::npos)
            << out.str();
}

// --- The grid files' problems ----------------------------------------------

struct GridProblemCase
{
    const char *name;
    GridProblem problem;
    // The system's reason, a row number or the claimed size; empty where the problem says enough
    // by itself. It goes into both languages unchanged, so "Permission denied" stays English
    // inside the Czech sentence.
    const char *detail;
    const char *english;
    const char *czech;
};

void PrintTo(const GridProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class GridProblemText : public testing::TestWithParam<GridProblemCase>
{
};

// The national library words its errors in English; the batch converter
// words them again in the user's language, in English the same.
TEST_P(GridProblemText, InBothLanguages)
{
    const GridProblemCase &c = GetParam();
    const GridFileError error(c.problem, "g/t.tif", c.detail);
    // The std::string makes this compare characters. Two char pointers would be compared by
    // address.
    EXPECT_EQ(std::string(error.what()), c.english);
    // Has to run before the switch to Czech below. The same error object then gives the Czech
    // text, so the wording is chosen at the call and not when the error is made.
    EXPECT_EQ(batch::GridFileMessage(error), c.english);
    const ScopedLanguage czech(ScopedLanguage::kCzech);
    EXPECT_EQ(batch::GridFileMessage(error), c.czech);
}

// The English wording is checked in the error itself and in the batch converter, so a change in
// one of them alone fails here. The rows for the correction table and the geoid model leave the
// path out of their texts.
INSTANTIATE_TEST_SUITE_P(
        Problems, GridProblemText,
        testing::Values(
                GridProblemCase {"NotFound", GridProblem::NotFound, "",
                                 "the grid file 'g/t.tif' was not found",
                                 "soubor mřížky 'g/t.tif' nebyl nalezen"},
                GridProblemCase {"Unreadable", GridProblem::Unreadable, "Permission denied",
                                 "the grid file 'g/t.tif' cannot be read: Permission denied",
                                 "soubor mřížky 'g/t.tif' nelze číst: Permission denied"},
                GridProblemCase {"NotRegularFile", GridProblem::NotRegularFile, "",
                                 "the grid file 'g/t.tif' cannot be read: it is not a regular file",
                                 "soubor mřížky 'g/t.tif' nelze číst: není to obyčejný soubor"},
                GridProblemCase {"NotTiff", GridProblem::NotTiff, "",
                                 "the grid file 'g/t.tif' is not a readable TIFF file",
                                 "soubor mřížky 'g/t.tif' není čitelný soubor TIFF"},
                GridProblemCase {"NotFloatStrips", GridProblem::NotFloatStrips, "",
                                 "the grid file 'g/t.tif' does not hold a grid of 32-bit "
                                 "floating-point values in strips",
                                 "soubor mřížky 'g/t.tif' neobsahuje mřížku 32bitových čísel v "
                                 "pohyblivé řádové čárce uloženou po pruzích"},
                GridProblemCase {
                        "NoNodeSpacing", GridProblem::NoNodeSpacing, "",
                        "the grid file 'g/t.tif' has no node spacing (GeoTIFF pixel scale)",
                        "soubor mřížky 'g/t.tif' neudává rozestup uzlů (GeoTIFF pixel "
                        "scale)"},
                GridProblemCase {"NoPosition", GridProblem::NoPosition, "",
                                 "the grid file 'g/t.tif' has no position (GeoTIFF tie point)",
                                 "soubor mřížky 'g/t.tif' neudává polohu (GeoTIFF tie point)"},
                GridProblemCase {"RowUnreadable", GridProblem::RowUnreadable, "17",
                                 "the grid file 'g/t.tif' could not be read (row 17)",
                                 "soubor mřížky 'g/t.tif' se nepodařilo přečíst (řádek 17)"},
                GridProblemCase {"MoreNodesThanData", GridProblem::MoreNodesThanData,
                                 "20000 x 20000",
                                 "the grid file 'g/t.tif' claims 20000 x 20000 nodes, more than "
                                 "its data can hold",
                                 "soubor mřížky 'g/t.tif' udává 20000 x 20000 uzlů, ale jeho data "
                                 "jich tolik obsahovat nemohou"},
                GridProblemCase {"NoReader", GridProblem::NoReader, "",
                                 "the grid file 'g/t.tif' cannot be read: this build of the "
                                 "program has no GeoTIFF reader",
                                 "soubor mřížky 'g/t.tif' nelze číst: toto sestavení programu "
                                 "neumí číst GeoTIFF"},
                GridProblemCase {"TableNotTwoOffsets", GridProblem::TableNotTwoOffsets, "",
                                 "the correction table must hold two offsets a node",
                                 "opravná tabulka musí mít v každém uzlu dva posuny"},
                GridProblemCase {"GeoidNotOneHeight", GridProblem::GeoidNotOneHeight, "",
                                 "the geoid model must hold one height a node",
                                 "model kvazigeoidu musí mít v každém uzlu jednu výšku"}),
        [](const testing::TestParamInfo<GridProblemCase> &row) { return row.param.name; });

// --- The catalogue as Windows reads it -------------------------------------

struct RuleCase
{
    const char *name;
    // A C expression in n with C's precedence, where a comparison counts as 0 or 1. In the
    // Arithmetic row 5 gives (10 + 1 - 3) / 2 = 4 and so 1; for 6 the quotient is 5, but !(6 - 6)
    // is 1; for 7 both sides are 0.
    const char *rule;
    // A result has to be below this: with the rule "n" and three forms, 2 stays 2 but 3 becomes 0.
    unsigned forms;
    // Numbers where the rule changes its answer. In Polish 22 ends in 2 and is not below 20, so it
    // takes form 1, while 12 and 112 both leave 12 after % 100 and take form 2.
    std::vector<std::pair<std::uint64_t, unsigned>> values; // n and its form
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class PluralRule : public testing::TestWithParam<RuleCase>
{
};

TEST_P(PluralRule, GivesEachNumbersForm)
{
    const RuleCase &c = GetParam();
    // The numbers have to tell the fallback from the rule. TooDeep, if it were read, would be
    // plain n and give 1 for 1 and 2 for 2; the expected 0 and 1 are the English forms. A division
    // by zero must end in form 0 and not stop the program.
    for (const auto &[n, form] : c.values)
        EXPECT_EQ(batch::EvaluatePluralRule(c.rule, n, c.forms), form) << "n = " << n;
}

// The rules as catalogues write them (GNU gettext's manual lists these);
// a rule that does not read falls back to English, a value out of range
// to the first form.
INSTANTIATE_TEST_SUITE_P(
        Rules, PluralRule,
        testing::Values(
                RuleCase {"Czech",
                          "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;",
                          3,
                          {{0, 2}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {21, 2}, {22, 2}}},
                RuleCase {"English", "(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}}},
                RuleCase {"Polish",
                          "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
                          3,
                          {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}}},
                RuleCase {"French", "n>1", 2, {{0, 0}, {1, 0}, {2, 1}}},
                RuleCase {"Arithmetic", "(n*2+1-3)/2 == 4 || !(n-6)", 2, {{5, 1}, {6, 1}, {7, 0}}},
                RuleCase {"DivisionByZero", "n/0 + n%0", 2, {{7, 0}}},
                RuleCase {"Unreadable", "n ==", 3, {{1, 0}, {2, 1}}},
                RuleCase {"UnknownWord", "m == 1", 3, {{1, 0}, {5, 1}}},
                RuleCase {"BeyondTheForms", "n", 3, {{2, 2}, {3, 0}}},
                RuleCase {"TooDeep",
                          "((((((((((((((((((((((((((((((((((n))))))))))))))))))))))))))))))))))",
                          3,
                          {{1, 0}, {2, 1}}}),
        [](const testing::TestParamInfo<RuleCase> &row) { return row.param.name; });

// Gives an empty catalogue when no Czech one is compiled in, so callers check for that before they
// look up texts.
batch::MessageCatalogue EmbeddedCzech()
{
    for (const batch::EmbeddedCatalogue &catalogue : batch::EmbeddedCatalogues()) {
        if (catalogue.language == "cs")
            return batch::MessageCatalogue(catalogue.bytes);
    }
    return {};
}

TEST(MessageCatalogue, FindsTheCzechTexts)
{
    const batch::MessageCatalogue czech = EmbeddedCzech();
    ASSERT_FALSE(czech.Empty());
    // EXPECT_STREQ reports a null pointer as a failed check, so a missing text does not crash the
    // test.
    EXPECT_STREQ(czech.Find("standard input"), "standardní vstup");
    EXPECT_STREQ(czech.Find("latitude %s is not an angle"), "šířka %s není úhel");
    // Null and not the English text: what to show without a translation is left to the caller.
    EXPECT_EQ(czech.Find("no such text"), nullptr);
    // The empty text is the header, never a translation.
    EXPECT_EQ(czech.Find(""), nullptr);
    // The key is the English singular for every number, and n only picks the form: 1 gives form 0,
    // 3 form 1 and 7 form 2. The %s is still there, as filling it in is FormatText's work.
    EXPECT_STREQ(czech.FindPlural("%s line converted", 1), "převeden %s řádek");
    EXPECT_STREQ(czech.FindPlural("%s line converted", 3), "převedeny %s řádky");
    EXPECT_STREQ(czech.FindPlural("%s line converted", 7), "převedeno %s řádků");
    EXPECT_EQ(czech.FindPlural("no such text", 7), nullptr);
}

// Every entry of the catalogue found again by its English text: the texts
// are in the order the binary search needs.
TEST(MessageCatalogue, FindsEveryEntry)
{
    const batch::MessageCatalogue czech = EmbeddedCzech();
    // On an empty catalogue the loop below would pass without looking up a single text.
    ASSERT_GT(czech.Count(), 100U);
    // Entry 0 is the header. Its key is the empty text, which sorts first and for which Find gives
    // null.
    for (std::size_t i = 1; i < czech.Count(); ++i) {
        // A plural entry holds singular and plural with a NUL between them, and Find wants the
        // singular alone. Where there is no NUL, find gives npos and substr keeps the whole text.
        const std::string english(czech.English(i).substr(0, czech.English(i).find('\0')));
        const char *found = czech.Find(english.c_str());
        ASSERT_NE(found, nullptr) << english;
        // A plural entry's translation is a row of forms parted by NULs, while the text found ends
        // at the first one. Comparing only that length lets plain and plural entries share one
        // check.
        EXPECT_EQ(std::string_view(found), czech.Translation(i).substr(0, std::strlen(found)));
    }
}

// Bytes that are not a catalogue, or one cut short, translate nothing and
// are never read beyond their end.
TEST(MessageCatalogue, RefusesWhatIsNoCatalogue)
{
    EXPECT_TRUE(batch::MessageCatalogue("").Empty());
    EXPECT_TRUE(batch::MessageCatalogue("not a catalogue at all, but long enough").Empty());
    std::string_view bytes;
    // Ends with the last catalogue in the list, whatever its language. If there is none, bytes
    // stays empty and the next check stops the test.
    for (const batch::EmbeddedCatalogue &catalogue : batch::EmbeddedCatalogues())
        bytes = catalogue.bytes;
    // Keeps the lengths below apart, half being at least 500, and keeps size() - 2 from wrapping
    // below 0.
    ASSERT_GT(bytes.size(), 1000U);
    // The last length loses only two bytes at the very end, and even that has to empty the whole
    // catalogue: it is used complete or not at all.
    for (const std::size_t length :
         {std::size_t(27), std::size_t(28), bytes.size() / 2, bytes.size() - 2}) {
        // A copy with its own buffer, so that a read past the cut leaves the string and a memory
        // checker can notice it. In a view of the full bytes the rest would still follow. Declared
        // first, it also outlives the catalogue made from it.
        const std::string cut(bytes.substr(0, length));
        const batch::MessageCatalogue catalogue(cut);
        EXPECT_TRUE(catalogue.Empty()) << length;
        // A refused catalogue can still be asked, and answers as it does for an unknown text.
        EXPECT_EQ(catalogue.Find("standard input"), nullptr) << length;
    }
}

} // namespace
