// The program's own elementary functions: values against references
// computed to 60 digits (mpmath) and against the run-time library's
// extended-precision functions over many arguments, and the edges and
// failures the datum and projection steps rely on.
#include "ElementaryFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLn2 = 0x1.62e42fefa39efp-1;

// The distance between a double result and the exact value, in units of
// the double's last place.
long double UlpsOff(double value, long double exact)
{
    const double nearest = static_cast<double>(exact);
    const long double ulp = std::nextafter(std::fabs(nearest), kInfinity) - std::fabs(nearest);
    return std::fabs(static_cast<long double>(value) - exact) / ulp;
}

// Within one unit in the last place: the correctly rounded double or its
// neighbour.
constexpr long double kOneUlp = 1;

struct KnownValue
{
    const char *name;
    double (*function)(double);
    double argument;
    long double expected; // to 25 digits, from mpmath
};

double Sine(double x)
{
    return SinCos(x).sine;
}

double Cosine(double x)
{
    return SinCos(x).cosine;
}

double ArctanOfQuotient(double x)
{
    return Arctan2(x, 1);
}

TEST(ElementaryFunctions, MatchReferenceValuesToTheLastPlace)
{
    const KnownValue cases[] = {
            {"sin 1", Sine, 1, 0.8414709848078965066525023L},
            {"cos 1", Cosine, 1, 0.5403023058681397174009366L},
            // The latitude of the first worked example, 50 deg 5'.
            {"sin B", Sine, 0.8741190670404934, 0.7669785292264507168375682L},
            {"cos B", Cosine, 0.8741190670404934, 0.6416727637243382979946641L},
            // Reduced by the instruction itself: a longitude near 180 deg.
            {"sin 3", Sine, 3, 0.1411200080598672221007448L},
            // Near the zeros of sine and cosine, where the reduction's
            // parts of pi decide every bit of the result.
            {"sin of the double nearest pi", Sine, 3.141592653589793,
             1.224646799147353177226066e-16L},
            {"sin 3.1416208322918422", Sine, 3.1416208322918422, -2.817870204522372422476856e-5L},
            {"cos of the double nearest pi/2", Cosine, 1.5707963267948966,
             6.12323399573676588613033e-17L},
            {"cos 3", Cosine, 3, -0.9899924966004454572715728L},
            {"atan 1/2", ArctanOfQuotient, 0.5, 0.4636476090008061162142562L},
            {"ln 10", NaturalLog, 10, 2.302585092994045684017991L},
            {"atan 1.2", Arctan, 1.2, 0.8760580505981934049136701L},
            {"atan 15.9 (the table's last interval)", Arctan, 15.9, 1.507985974140795922472001L},
            {"atan 40 (beyond the table)", Arctan, 40, 1.545801533175976459729604L},
            {"ln q of the first example", NaturalLog, 0.882068761457,
             -0.1254852651785328497930946L},
            // The binary exponent is found two ways: through a double, and
            // by the library beyond the doubles' normal range.
            {"ln of the smallest double", NaturalLog, 0x1p-1074, -744.440071921381262314107298446L},
            {"ln 1.3 * 2^-1023", NaturalLog, 1.3 * 0x1p-1023, -708.827201448356560481792964265L},
            {"ln 3 * 2^1010", NaturalLog, 0x3p1010, 701.17726465421287220279968791L},
            {"ln of the largest double", NaturalLog, 0x1.fffffffffffffp1023,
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
    for (const KnownValue &c : cases)
        EXPECT_LE(UlpsOff(c.function(c.argument), c.expected), kOneUlp) << c.name;
}

// The step that made the Linux and the Windows programs differ: the
// arctangent of Bowring's first step for WGS-84 50.62599074 N 12.28762538 E
// 23.373 m, where one run-time library returned the correctly rounded
// double and the other its neighbour.
TEST(ElementaryFunctions, ArctangentOfTheStepThatDifferedIsCorrectlyRounded)
{
    EXPECT_EQ(Arctan(0x1.36ea4b1464b98p+0), 0x1.c390bb548ad33p-1);
}

TEST(ElementaryFunctions, LogarithmIsExactAtPowersOfTwo)
{
    EXPECT_EQ(NaturalLog(2), kLn2);
    EXPECT_EQ(NaturalLog(1), 0);
    // ln 2 in two parts: k ln 2 loses nothing for any binary exponent k,
    // subnormal numbers included.
    EXPECT_EQ(NaturalLog(0x1p-1000), -693.1471805599453094172321214579818635663);
    EXPECT_EQ(NaturalLog(0x1p-1070), -0x1.72d57016e7789p+9);
    EXPECT_EQ(NaturalLog(0x1p1000), 693.1471805599453094172321214579818635663);
    EXPECT_EQ(LogOnePlus(1e-30), 1e-30);
    EXPECT_EQ(LogOnePlus(1), kLn2);
}

TEST(ElementaryFunctions, ExponentialIsExactAtPowersOfTwo)
{
    EXPECT_EQ(Exponential(0), 1);
    EXPECT_EQ(Exponential(-kInfinity), 0);
    EXPECT_EQ(Exponential(10 * kLn2), 1024.0);
    EXPECT_EQ(Exponential(-10 * kLn2), 1 / 1024.0);
    EXPECT_EQ(ExpMinusOne(0), 0);
    EXPECT_EQ(ExpMinusOne(1e-30), 1e-30);
}

TEST(ElementaryFunctions, ExponentialReachesTheEdgesOfTheDoubleRange)
{
    EXPECT_EQ(Exponential(709.78), 0x1.fe9ce5c4c52b4p+1023);
    EXPECT_EQ(Exponential(710), kInfinity);
    // Subnormal results are rounded once.
    EXPECT_EQ(Exponential(-740), 0x55p-1074);
    EXPECT_EQ(Exponential(-745.2), 0);
}

// sin and cos of (k + 0.3) pi/32 for k = -16..63, to 25 digits (mpmath):
// an angle in every step of pi/32 of a full turn, and in the last quarter
// again by way of negative angles, so that every entry of the sines'
// table and every reduction is checked.
struct SectorValue
{
    double angle_rad;
    long double sine;
    long double cosine;
};

TEST(ElementaryFunctions, SineAndCosineMatchReferenceValuesInEveryStepOfPiOver32)
{
    const SectorValue cases[] = {
            {-1.5413438956674923, -0.9995663085020212636678753L, 0.02944817324796316841971166L},
            {-1.4431691252428112, -0.9918666977876260299588035L, 0.1272810033739133153551245L},
            {-1.3449943548181302, -0.9746148685640450104778420L, 0.2238880478584983973686469L},
            {-1.246819584393449, -0.9479769653775103755800892L, 0.3183389280525498261680996L},
            {-1.1486448139687682, -0.9122095257974676886632685L, 0.4097240303476952905183731L},
            {-1.050470043544087, -0.8676570098195439667256345L, 0.4971632662526544554059976L},
            {-0.952295273119406, -0.8147484825274893820761909L, 0.5798145481265137495914988L},
            {-0.854120502694725, -0.7539934819618694362797874L, 0.6568818989430414111740912L},
            {-0.755945732270044, -0.6859771119901927957029615L, 0.7276231179845748217146523L},
            {-0.657770961845363, -0.6113544074368165128940287L, 0.7913569286406601939690558L},
            {-0.559596191420682, -0.5308440257395094702913031L, 0.8474695394742344407485075L},
            {-0.4614214209960009, -0.4452213258854682490042809L, 0.8954205553686969498627250L},
            {-0.3632466505713199, -0.3553109012804161614767834L, 0.9347481818282923843725264L},
            {-0.26507188014663885, -0.2619786384633375278918567L, 0.9650736723115473565138690L},
            {-0.16689710972195776, -0.1661233781457654715365220L, 0.9861049757675087458791408L},
            {-0.06872233929727672, -0.06866825888437375855190741L, 0.9976395492470156800667904L},
            {0.02945243112740431, 0.02944817324796316270100417L, 0.9995663085020212638363539L},
            {0.12762720155208535, 0.1272810033739131995611434L, 0.9918666977876260448180322L},
            {0.22580197197676638, 0.2238880478584983917926913L, 0.9746148685640450117587477L},
            {0.3239767424014474, 0.3183389280525497154979591L, 0.9479769653775104127440870L},
            {0.42215151282612845, 0.4097240303476952852994502L, 0.9122095257974676910073770L},
            {0.5203262832508095, 0.4971632662526544022773286L, 0.8676570098195439971681047L},
            {0.6185010536754906, 0.5798145481265136997025427L, 0.8147484825274894175795924L},
            {0.7166758241001716, 0.6568818989430413650053060L, 0.7539934819618694765022032L},
            {0.8148505945248526, 0.7276231179845748558694270L, 0.6859771119901927594746337L},
            {0.9130253649495337, 0.7913569286406602244083689L, 0.6113544074368164734923969L},
            {1.0112001353742148, 0.8474695394742345261147376L, 0.5308440257395093340078069L},
            {1.1093749057988957, 0.8954205553686969720302781L, 0.4452213258854682044213250L},
            {1.207549676223577, 0.9347481818282924415108772L, 0.3553109012804160111578111L},
            {1.3057244466482578, 0.9650736723115473695577756L, 0.2619786384633374798408748L},
            {1.403899217072939, 0.9861049757675087633721175L, 0.1661233781457653676985698L},
            {1.50207398749762, 0.9976395492470156796739263L, 0.06866825888437376425959155L},
            {1.600248757922301, 0.9995663085020212607354284L, -0.02944817324796326795644971L},
            {1.698423528346982, 0.9918666977876260455462308L, -0.1272810033739131938864869L},
            {1.796598298771663, 0.9746148685640449881830870L, -0.2238880478584984944207224L},
            {1.894773069196344, 0.9479769653775104145653641L, -0.3183389280525497100744040L},
            {1.9929478396210252, 0.9122095257974676478629803L, -0.4097240303476953813561292L},
            {2.0911226100457063, 0.8676570098195439172181537L, -0.4971632662526545418072176L},
            {2.189297380470387, 0.8147484825274895174553401L, -0.5798145481265135593583342L},
            {2.287472150895068, 0.7539934819618695167246189L, -0.6568818989430413188365208L},
            {2.3856469213197493, 0.6859771119901927232463060L, -0.7276231179845748900242017L},
            {2.4838216917444305, 0.6113544074368163462324968L, -0.7913569286406603227216558L},
            {2.5819964621691116, 0.5308440257395091977243108L, -0.8474695394742346114809678L},
            {2.6801712325937923, 0.4452213258854682592500209L, -0.8954205553686969447683346L},
            {2.7783460030184735, 0.3553109012804160683946295L, -0.9347481818282924197543593L},
            {2.8765207734431546, 0.2619786384633373246451917L, -0.9650736723115474116871538L},
            {2.9746955438678357, 0.1661233781457652091207952L, -0.9861049757675087900867942L},
            {3.0728703142925164, 0.06866825888437382534739559L, -0.9976395492470156754692082L},
            {3.171045084717197, -0.02944817324796276285405356L, -0.9995663085020212756162250L},
            {3.2692198551418783, -0.1272810033739129129135190L, -0.9918666977876260816020046L},
            {3.3673946255665594, -0.2238880478584982183348000L, -0.9746148685640450516054092L},
            {3.4655693959912406, -0.3183389280525496520275561L, -0.9479769653775104340580016L},
            {3.5637441664159213, -0.4097240303476949203969979L, -0.9122095257974678549053623L},
            {3.6619189368406024, -0.4971632662526541033614327L, -0.8676570098195441684454660L},
            {3.7600937072652836, -0.5798145481265135094693781L, -0.8147484825274895529587416L},
            {3.8582684776899647, -0.6568818989430412726677355L, -0.7539934819618695569470347L},
            {3.9564432481146454, -0.7276231179845745433851843L, -0.6859771119901930909299476L},
            {4.054618018539327, -0.7913569286406602852869949L, -0.6113544074368163946891333L},
            {4.152792788964008, -0.8474695394742343432340420L, -0.5308440257395096259689319L},
            {4.250967559388688, -0.8954205553686967197884041L, -0.4452213258854687117253236L},
            {4.34914232981337, -0.9347481818282923979978414L, -0.3553109012804161256314480L},
            {4.447317100238051, -0.9650736723115472793037022L, -0.2619786384633378123177154L},
            {4.545491870662731, -0.9861049757675086323674716L, -0.1661233781457661453394693L},
            {4.643666641087413, -0.9976395492470156712644900L, -0.06866825888437388643519962L},
            {4.741841411512094, -0.9995663085020212774194055L, 0.02944817324796270164826955L},
            {4.840016181936775, -0.9918666977876260328715981L, 0.1272810033739132926564982L},
            {4.938190952361456, -0.9746148685640450653145982L, 0.2238880478584981586568511L},
            {5.036365722786137, -0.9479769653775105949215220L, 0.3183389280525491729943668L},
            {5.134540493210818, -0.9122095257974676980397025L, 0.4097240303476952696426816L},
            {5.232715263635499, -0.8676570098195441988879361L, 0.4971632662526540502327637L},
            {5.33089003406018, -0.8147484825274898459515277L, 0.5798145481265130977594123L},
            {5.429064804484861, -0.7539934819618695971694504L, 0.6568818989430412264989503L},
            {5.527239574909542, -0.6859771119901931354840137L, 0.7276231179845745013812006L},
            {5.625414345334224, -0.6113544074368164431457698L, 0.7913569286406602478523340L},
            {5.723589115758904, -0.5308440257395096778614749L, 0.8474695394742343107292201L},
            {5.821763886183585, -0.4452213258854687665540195L, 0.8954205553686966925264606L},
            {5.919938656608267, -0.3553109012804161828682664L, 0.9347481818282923762413235L},
            {6.018113427032947, -0.2619786384633378714114346L, 0.9650736723115472632621371L},
            {6.116288197457629, -0.1661233781457653298838254L, 0.9861049757675087697425479L},
            {6.21446296788231, -0.06866825888437394752300366L, 0.9976395492470156670597718L},
    };
    for (const SectorValue &c : cases) {
        const SineCosine value = SinCos(c.angle_rad);
        EXPECT_LE(UlpsOff(value.sine, c.sine), kOneUlp) << "sin " << c.angle_rad;
        EXPECT_LE(UlpsOff(value.cosine, c.cosine), kOneUlp) << "cos " << c.angle_rad;
    }
}

// The arctangent of one argument is that of the quotient with 1, bit for
// bit, up to the end of the table of sixteenths.
TEST(ElementaryFunctions, ArctangentIsTheArctangentOfTheQuotientWithOne)
{
    const double arguments[] = {
            0.0, -0.0, 1e-30, 0.03, -0.47, 0.999, 1, 1.0001, -2.5, 15.97, 0x1.36ea4b1464b98p+0};
    for (const double x : arguments) {
        const double value = Arctan(x);
        const double quotientValue = Arctan2(x, 1);
        EXPECT_EQ(value, quotientValue) << x;
        EXPECT_EQ(std::signbit(value), std::signbit(quotientValue)) << x;
    }
}

struct RandomRange
{
    const char *name;
    double (*function)(double);
    long double (*reference)(long double);
    double low, high;
    long double mostUlpsOff;
    double mostNeighbours; // the share of results not correctly rounded
};

// Over many arguments in the ranges the conversions give each function, the
// result against the run-time library's extended-precision value (itself
// within a few units of the extended last place, 2^-11 of the double's;
// away from the zeros of sine and cosine, near which mingw-w64's functions,
// the x87 instructions, reduce by a 66-bit pi and miss the last bits):
// sine, cosine, arctangent, logarithm and exponential within one unit in
// the last place and most often the correctly rounded double; the
// hyperbolic functions, built on them for the inverse projection, within
// two and a half. A wrong table entry or series coefficient shows here at
// once.
TEST(ElementaryFunctions, StayWithinTheirUnitsInTheLastPlaceOverTheConversionsRanges)
{
    const RandomRange ranges[] = {
            {"sin", Sine, [](long double x) { return std::sin(x); }, -3, 3, 1, 0.04},
            {"cos", Cosine, [](long double x) { return std::cos(x); }, -1.5, 1.5, 1, 0.04},
            {"atan", Arctan, [](long double x) { return std::atan(x); }, -20, 20, 1, 0.01},
            {"ln", NaturalLog, [](long double x) { return std::log(x); }, 0.05, 4, 1, 0.01},
            {"exp", Exponential, [](long double x) { return std::exp(x); }, -3, 3, 1, 0.01},
            {"sinh", HyperbolicSine, [](long double x) { return std::sinh(x); }, -2.5, 2.5, 2.5, 1},
            {"sinh by its series", HyperbolicSine, [](long double x) { return std::sinh(x); },
             -0.03125, 0.03125, 1, 0.02},
            {"tanh", HyperbolicTangent, [](long double x) { return std::tanh(x); }, -3, 3, 2.5, 1},
            {"asinh", InverseHyperbolicSine, [](long double x) { return std::asinh(x); }, -3, 3,
             2.5, 1},
            {"atanh by its series", InverseHyperbolicTangent,
             [](long double x) { return std::atanh(x); }, -0.09, 0.09, 1, 0.02},
            {"atanh", InverseHyperbolicTangent, [](long double x) { return std::atanh(x); }, 0.09,
             0.9, 2.5, 1},
    };
    constexpr int kArguments = 20000;
    std::mt19937_64 engine(2026);
    for (const RandomRange &range : ranges) {
        int neighbours = 0;
        for (int i = 0; i < kArguments; ++i) {
            const double x = range.low +
                    (range.high - range.low) * (static_cast<double>(engine() >> 11) * 0x1p-53);
            const long double exact = range.reference(x);
            const double value = range.function(x);
            ASSERT_LE(UlpsOff(value, exact), range.mostUlpsOff) << range.name << " " << x;
            if (value != static_cast<double>(exact))
                ++neighbours;
        }
        EXPECT_LE(neighbours, range.mostNeighbours * kArguments) << range.name;
    }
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
    EXPECT_EQ(Arctan(1e300), std::numbers::pi / 2);
    EXPECT_EQ(Arctan(1), std::numbers::pi / 4);
    EXPECT_EQ(Arctan2(0.0, -0.0), std::numbers::pi);
    EXPECT_EQ(Arctan2(-0.0, -1), -std::numbers::pi);
    EXPECT_TRUE(std::signbit(Arctan2(-0.0, 1)));
    EXPECT_EQ(Arctan2(1, -1), 3 * std::numbers::pi / 4);
    EXPECT_EQ(Arctan2(0, 0), 0);
}

TEST(ElementaryFunctions, HyperbolicsKeepSignsAndSaturate)
{
    EXPECT_EQ(HyperbolicTangent(-1e5), -1);
    EXPECT_EQ(HyperbolicTangent(0), 0);
    EXPECT_TRUE(std::signbit(HyperbolicSine(-0.0)));
    EXPECT_EQ(HyperbolicSine(-1e5), -kInfinity);
    EXPECT_EQ(HyperbolicCosine(0), 1);
    EXPECT_EQ(InverseHyperbolicSine(0), 0);
    // Beyond 2^28 as ln 2x, whose square would overflow at the largest
    // double.
    EXPECT_NEAR(InverseHyperbolicSine(std::numeric_limits<double>::max()), 710.4758600739439,
                1e-12);
    EXPECT_NEAR(InverseHyperbolicSine(-0x1p30), -21.48756259, 1e-8);
}

TEST(ElementaryFunctions, HypotenuseNeitherOverflowsNorLosesBits)
{
    EXPECT_EQ(Hypotenuse(3, 4), 5);
    EXPECT_EQ(Hypotenuse(-5, 12), 13);
    EXPECT_EQ(Hypotenuse(1e300, 1e300), 1e300 * std::numbers::sqrt2);
    EXPECT_EQ(Hypotenuse(3e-200, 4e-200), 5e-200);
    EXPECT_EQ(Hypotenuse(0x3p-1074, 0x4p-1074), 0x5p-1074);
    EXPECT_THROW(Hypotenuse(std::numeric_limits<double>::max(), std::numeric_limits<double>::max()),
                 EOverflow);
    EXPECT_THROW(Hypotenuse(kNaN, 1), EInvalidOp);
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
            {"ln -0", [] { NaturalLog(-0.0); }},
            {"ln(1 + -1)", [] { LogOnePlus(-1); }},
            {"atanh 1", [] { InverseHyperbolicTangent(1); }},
            {"atanh -1", [] { InverseHyperbolicTangent(-1); }},
    });
    ExpectFailures<EInvalidOp>({
            {"ln -1", [] { NaturalLog(-1); }},
            {"ln NaN", [] { NaturalLog(kNaN); }},
            {"ln(1 + -2)", [] { LogOnePlus(-2); }},
            {"atanh 1.5", [] { InverseHyperbolicTangent(1.5); }},
            {"sin NaN", [] { SinCos(kNaN); }},
            {"sin infinity", [] { SinCos(std::numeric_limits<double>::infinity()); }},
            {"atan NaN", [] { Arctan(kNaN); }},
            {"exp NaN", [] { Exponential(kNaN); }},
    });
    ExpectFailures<EOverflow>({
            {"exp infinity", [] { Exponential(kInfinity); }},
            // Beyond the double range where it is used.
            {"exp 1000 used", [] { CheckedDouble(Exponential(1000)); }},
    });
}

} // namespace
