// The program's own elementary functions: extended-precision values against
// references computed to 60 digits (mpmath), the same bits as the x87
// instructions give everywhere, and the edges and failures the datum and
// projection steps rely on.
#include "ElementaryFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
// A few units in the last place of the extended result; a value computed in
// double precision misses by a thousand times more.
constexpr Extended kExtendedTolerance = 8 * std::numeric_limits<Extended>::epsilon();

struct KnownValue
{
    const char *name;
    Extended (*function)(Extended);
    Extended argument;
    Extended expected; // to 25 digits, from mpmath
};

Extended Sine(Extended x)
{
    return ExtendedSinCos(x).sine;
}

Extended Cosine(Extended x)
{
    return ExtendedSinCos(x).cosine;
}

Extended ArctanExtended(Extended x)
{
    return ExtendedArctan2(x, 1);
}

TEST(ElementaryFunctions, MatchReferenceValuesToExtendedPrecision)
{
    const KnownValue cases[] = {
            {"sin 1", Sine, 1, 0.8414709848078965066525023L},
            {"cos 1", Cosine, 1, 0.5403023058681397174009366L},
            // The latitude of the first worked example, 50 deg 5'.
            {"sin B", Sine, 0.8741190670404934, 0.7669785292264507168375682L},
            {"cos B", Cosine, 0.8741190670404934, 0.6416727637243382979946641L},
            // Reduced by the instruction itself: a longitude near 180 deg.
            {"sin 3", Sine, 3, 0.1411200080598672221007448L},
            {"cos 3", Cosine, 3, -0.9899924966004454572715728L},
            {"atan 1/2", ArctanExtended, 0.5, 0.4636476090008061162142562L},
            {"ln 10", NaturalLog, 10, 2.302585092994045684017991L},
            {"ln q of the first example", NaturalLog, 0.882068761457L,
             -0.1254852651785328497930946L},
            // The binary exponent is found two ways: through a double, and
            // by the library beyond the doubles' normal range.
            {"ln of the smallest double", NaturalLog, 0x1p-1074L,
             -744.440071921381262314107298446L},
            {"ln 1.3 * 2^-1023", NaturalLog, 1.3L * 0x1p-1023L, -708.827201448356560481792964265L},
            {"ln 3 * 2^1010", NaturalLog, 0x3p1010L, 701.17726465421287220279968791L},
            {"ln of the largest double", NaturalLog, 0x1.fffffffffffffp1023L,
             709.782712893383996732223389911L},
            {"exp 1", Exponential, 1, 2.718281828459045235360287L},
            {"exp -1/2", Exponential, -0.5, 0.6065306597126334236037995L},
            {"exp 20", Exponential, 20, 485165195.4097902779691068L},
            {"sinh 1e-10", HyperbolicSine, 1e-10, 1.000000000000000036433864e-10L},
            {"sinh 3/4", HyperbolicSine, 0.75, 0.8223167319358299807036616L},
            {"cosh 2.3", HyperbolicCosine, 2.3, 5.037220649268761359863191L},
            {"tanh 2.3", HyperbolicTangent, 2.3, 0.9800963962661913498532924L},
            {"tanh 1e-12", HyperbolicTangent, 1e-12, 9.999999999999999798866473e-13L},
            {"asinh 1.15", InverseHyperbolicSine, 1.15, 0.9835661538093553300288051L},
            {"asinh -3e-9", InverseHyperbolicSine, -3e-9, -2.999999999999999975549621e-9L},
            {"atanh 1/2", InverseHyperbolicTangent, 0.5, 0.5493061443340548456976226L},
            {"atanh -0.0626", InverseHyperbolicTangent, -0.0626, -0.06268196426411855663521208L},
    };
    for (const KnownValue &c : cases) {
        const Extended value = c.function(c.argument);
        EXPECT_LE(std::fabs(value - c.expected), kExtendedTolerance * std::fabs(c.expected))
                << c.name << ": " << static_cast<double>(value);
    }
}

// The step that made the Linux and the Windows programs differ: the
// arctangent of Bowring's first step for WGS-84 50.62599074 N 12.28762538 E
// 23.373 m. The exact value lies 0.39 units in the last place above the
// double ending in ...d32, which one run-time library returned and the
// other did not.
TEST(ElementaryFunctions, ArctangentRoundsOnceFromExtended)
{
    EXPECT_EQ(Arctan(0x1.36ea4b1464b98p+0), 0x1.c390bb548ad33p-1);
    EXPECT_EQ(Arctan(0x9.b75258a325cc18dp-3L), 0x1.c390bb548ad33p-1);
}

TEST(ElementaryFunctions, LogarithmIsExactAtPowersOfTwo)
{
    EXPECT_EQ(NaturalLog(2), kLn2);
    EXPECT_EQ(NaturalLog(1), 0);
    // ln 2 in two parts: k ln 2 loses nothing for any binary exponent k.
    EXPECT_EQ(NaturalLog(0x1p-1000L), -693.1471805599453094172321214579818635663L);
    EXPECT_EQ(NaturalLog(0x1p16000L), 11090.35488895912495067571394332770981706L);
    EXPECT_EQ(LogOnePlus(1e-30L), 1e-30L);
    EXPECT_EQ(LogOnePlus(1), kLn2);
}

TEST(ElementaryFunctions, ExponentialIsExactAtPowersOfTwo)
{
    EXPECT_EQ(Exponential(0), 1);
    EXPECT_EQ(Exponential(-kInfinity), 0);
    // ln 2 as held times log2 e is 1 within an ulp: the split leaves a
    // fraction near 0 and the scaling is exact.
    EXPECT_NEAR(static_cast<double>(Exponential(10 * kLn2)), 1024.0, 1e-12);
    EXPECT_EQ(ExpMinusOne(0), 0);
    EXPECT_EQ(ExpMinusOne(1e-30L), 1e-30L);
}

struct SineCosineCase
{
    const char *name;
    double angle_rad;
    double sine;
    double cosine;
};

TEST(ElementaryFunctions, SineAndCosineOfHugeArgumentsAreZero)
{
    const double belowLimit = std::nextafter(kTrigArgumentLimit, 0.0);
    const SineCosineCase cases[] = {
            {"zero", 0, 0, 1},
            {"2^63", kTrigArgumentLimit, 0, 0},
            {"-2^63", -kTrigArgumentLimit, 0, 0},
            {"1e20 (the edge case of the datum step)", 1e20, 0, 0},
            {"largest double", std::numeric_limits<double>::max(), 0, 0},
    };
    for (const SineCosineCase &c : cases) {
        const SineCosine result = SinCos(c.angle_rad);
        EXPECT_EQ(result.sine, c.sine) << c.name;
        EXPECT_EQ(result.cosine, c.cosine) << c.name;
    }
    // Just below the limit the instruction reduces the argument itself.
    const SineCosine below = SinCos(belowLimit);
    EXPECT_NEAR(below.sine * below.sine + below.cosine * below.cosine, 1.0, 1e-15);
    EXPECT_NE(below.sine, 0.0);
}

TEST(ElementaryFunctions, ArctangentKeepsQuadrantsAndLimits)
{
    EXPECT_EQ(Arctan(kInfinity), std::numbers::pi / 2);
    EXPECT_EQ(Arctan(-kInfinity), -std::numbers::pi / 2);
    EXPECT_EQ(Arctan(1e4000L), std::numbers::pi / 2);
    EXPECT_EQ(Arctan(1), std::numbers::pi / 4);
    EXPECT_EQ(Arctan2(0.0L, -0.0L), std::numbers::pi);
    EXPECT_EQ(Arctan2(-0.0L, -1), -std::numbers::pi);
    EXPECT_TRUE(std::signbit(Arctan2(-0.0L, 1)));
    EXPECT_EQ(Arctan2(1, -1), 3 * std::numbers::pi / 4);
    EXPECT_EQ(Arctan2(0, 0), 0);
}

TEST(ElementaryFunctions, HyperbolicsKeepSignsAndSaturate)
{
    EXPECT_EQ(HyperbolicTangent(-1e5L), -1);
    EXPECT_EQ(HyperbolicTangent(0), 0);
    EXPECT_TRUE(std::signbit(HyperbolicSine(-0.0L)));
    EXPECT_EQ(HyperbolicSine(-1e5L), -kInfinity);
    EXPECT_EQ(HyperbolicCosine(0), 1);
    EXPECT_EQ(InverseHyperbolicSine(0), 0);
    // The squares of the largest double fit the extended range.
    EXPECT_NEAR(static_cast<double>(InverseHyperbolicSine(std::numeric_limits<double>::max())),
                710.4758600739439, 1e-12);
}

TEST(ElementaryFunctions, HypotenuseNeitherOverflowsNorLosesBits)
{
    EXPECT_EQ(Hypotenuse(3, 4), 5);
    EXPECT_EQ(Hypotenuse(-5, 12), 13);
    EXPECT_EQ(Hypotenuse(1e300, 1e300), 1e300 * std::numbers::sqrt2);
    EXPECT_EQ(Hypotenuse(3e-200, 4e-200), 5e-200);
}

struct FailureCase
{
    const char *name;
    void (*operation)();
};

template<typename Failure> void ExpectFailures(std::initializer_list<FailureCase> cases)
{
    for (const FailureCase &c : cases)
        EXPECT_THROW(c.operation(), Failure) << c.name;
}

TEST(ElementaryFunctions, FailuresHaveTheKindsOfTheArithmetic)
{
    ExpectFailures<EZeroDivide>({
            {"ln 0", [] { NaturalLog(0); }},
            {"ln -0", [] { NaturalLog(-0.0L); }},
            {"ln(1 + -1)", [] { LogOnePlus(-1); }},
            {"atanh 1", [] { InverseHyperbolicTangent(1); }},
            {"atanh -1", [] { InverseHyperbolicTangent(-1); }},
    });
    ExpectFailures<EInvalidOp>({
            {"ln -1", [] { NaturalLog(-1); }},
            {"ln NaN", [] { NaturalLog(kNaN); }},
            {"ln(1 + -2)", [] { LogOnePlus(-2); }},
            {"atanh 1.5", [] { InverseHyperbolicTangent(1.5L); }},
            {"sin NaN", [] { SinCos(static_cast<double>(kNaN)); }},
            {"sin infinity", [] { SinCos(std::numeric_limits<double>::infinity()); }},
            {"atan NaN", [] { Arctan(kNaN); }},
            {"exp NaN", [] { Exponential(kNaN); }},
    });
    ExpectFailures<EOverflow>({
            {"exp infinity", [] { Exponential(kInfinity); }},
            // Beyond the double range only once stored.
            {"exp 1000 stored", [] { StoreDouble(Exponential(1000)); }},
    });
}

} // namespace
