// The system's decimal separator comes from LC_NUMERIC of the environment:
// LC_ALL, then LC_NUMERIC, then LANG.
#include "DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A null pointer stands for a variable that is not set at all, which differs from one set to "C":
// a set variable hides those of lower rank.
struct LocaleEnvironment
{
    const char *name;
    const char *lcAll;
    const char *lcNumeric;
    const char *lang;
    char separator;
};

void PrintTo(const LocaleEnvironment &c, std::ostream *os)
{
    *os << c.name;
}

class SystemSeparator : public testing::TestWithParam<LocaleEnvironment>
{
protected:
    // The environment belongs to the whole process, so the variables are removed after each case,
    // including one whose expectations failed.
    void TearDown() override
    {
        unsetenv("LC_ALL");
        unsetenv("LC_NUMERIC");
        unsetenv("LANG");
    }

    static void SetOrUnset(const char *variable, const char *value)
    {
        // The 1 makes setenv replace a value that is already there.
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
};

TEST_P(SystemSeparator, FollowsTheEnvironment)
{
    const LocaleEnvironment &env = GetParam();
    SetOrUnset("LC_ALL", env.lcAll);
    SetOrUnset("LC_NUMERIC", env.lcNumeric);
    SetOrUnset("LANG", env.lang);
    EXPECT_EQ(SystemDecimalSeparator(), env.separator);

    // The first check covers the value computed from the environment. This call stores it as the
    // program's current separator, which the next line reads back.
    ReadDecimalSeparatorFromSystem();
    EXPECT_EQ(DecimalSeparator(), env.separator);
    // Put the point back, since the stored separator would outlast this test and a comma from the
    // Czech cases would reach later ones.
    SetDecimalSeparator('.');
}

// Czech uses a decimal comma; the locale must be installed (the set-up
// generates cs_CZ.UTF-8).
INSTANTIATE_TEST_SUITE_P(
        Environment, SystemSeparator,
        testing::Values(LocaleEnvironment {"Nothing", nullptr, nullptr, nullptr, '.'},
                        LocaleEnvironment {"CzechLang", nullptr, nullptr, "cs_CZ.UTF-8", ','},
                        LocaleEnvironment {"CzechNumeric", nullptr, "cs_CZ.UTF-8", "C", ','},
                        LocaleEnvironment {"CzechAll", "cs_CZ.UTF-8", "C", "C", ','},
                        LocaleEnvironment {"AllOverridesNumeric", "C", "cs_CZ.UTF-8", nullptr, '.'},
                        LocaleEnvironment {"NumericOverridesLang", nullptr, "C", "cs_CZ.UTF-8",
                                           '.'},
                        LocaleEnvironment {"NotInstalled", "xx_YY.UTF-8", nullptr, nullptr, '.'}),
        [](const testing::TestParamInfo<LocaleEnvironment> &row) { return row.param.name; });

} // namespace
