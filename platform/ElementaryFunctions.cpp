#include "ElementaryFunctions.h"

#include "X87Instructions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The extended constants below are the exact values rounded to a 64-bit
// significand (computed to 300 bits with mpmath), written in hexadecimal so
// that every compiler reads the same bits.
constexpr Extended kHalfPi = 0x1.921fb54442d1846ap0L;
constexpr Extended kPi = 0x1.921fb54442d1846ap1L;
constexpr Extended kQuarterPi = 0x1.921fb54442d1846ap-1L;
constexpr Extended kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
constexpr Extended kLog2E = 0x1.71547652b82fe178p0L;

// pi/2 in three parts, the first two of 40 bits: k times either is exact
// for k below 2^24, so x - k pi/2 loses nothing but the third part's last
// bits, 2^-147 of pi/2 (Cody and Waite's reduction).
constexpr Extended kHalfPiHigh = 0x1.921fb54442p0L;
constexpr Extended kHalfPiMiddle = 0x1.a308d3131ap-41L;
constexpr Extended kHalfPiLow = -0x1.d747f23e32ed6fdcp-83L;
// Below this the multiple k of pi/32 stays under 2^24; above it the x87
// unit reduces.
constexpr Extended kCodyWaiteLimit = 0x1p20L;
// The same parts scaled by 1/16, exactly: pi/32 for the reduction to the
// nearest thirty-second of pi.
constexpr int kSineSteps = 64; // per turn
constexpr Extended kThirtyTwoOverPi = kTwoOverPi * 16;
constexpr Extended kPiOver32High = kHalfPiHigh / 16;
constexpr Extended kPiOver32Middle = kHalfPiMiddle / 16;
constexpr Extended kPiOver32Low = kHalfPiLow / 16;

// ln 2 in two parts, the first of 48 bits: k times it is exact for every
// binary exponent k of an extended number.
constexpr Extended kLn2High = 0x1.62e42fefa39ep-1L;
constexpr Extended kLn2Low = 0x1.e6af278ece600fccp-50L;

// Adding and subtracting 1.5 * 2^(p-1), p the significand's bits (64 for
// the x87 type, 53 where long double is a double), rounds a number below
// 2^(p-2) in magnitude to an integer, to nearest with ties to even, in the
// program's rounding mode.
constexpr Extended TwoToThe(int exponent)
{
    Extended power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 2;
    return power;
}
constexpr Extended kRoundingShift = 1.5L * TwoToThe(std::numeric_limits<Extended>::digits - 1);
static_assert(std::numeric_limits<Extended>::digits != 64 || kRoundingShift == 0x1.8p63L);
Extended NearestIntegral(Extended x)
{
    return (x + kRoundingShift) - kRoundingShift;
}

// An integral extended value of magnitude below 2^31 as an int. Through a
// double, whose conversion truncates without touching the x87 control word:
// a cast from long double reloads the control word twice, which stalls the
// unit for longer than the rest of a function takes.
int SmallIntegral(Extended integral)
{
    return static_cast<int>(static_cast<double>(integral));
}

// 2^n for -1022 <= n <= 1023, built from the bits of a double.
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleSignificandBits = 52;
Extended PowerOfTwo(int n)
{
    const auto bits = static_cast<std::uint64_t>(n + kDoubleExponentBias) << kDoubleSignificandBits;
    return std::bit_cast<double>(bits);
}

// x * 2^n, exact unless the result leaves the extended range.
Extended Scaled(Extended x, int n)
{
    constexpr int kLargestDoubleExponent = 1023;
    if (n >= -kLargestDoubleExponent + 1 && n <= kLargestDoubleExponent)
        return x * PowerOfTwo(n);
    return std::ldexp(x, n);
}

// sin(j pi/32), j = 0..63; cos(j pi/32) is sin((j + 16) pi/32).
constexpr std::array<Extended, kSineSteps> kSineOfThirtySecondsOfPi = {
        0,
        0x1.917a6bc29b42be1ep-4L,
        0x1.8f8b83c69a60ab64p-3L,
        0x1.294062ed59f05a8cp-2L,
        0x1.87de2a6aea962d1ap-2L,
        0x1.e2b5d3806f63b1e0p-2L,
        0x1.1c73b39ae68c86cap-1L,
        0x1.44cf325091dd6180p-1L,
        0x1.6a09e667f3bcc908p-1L,
        0x1.8bc806b151740b4ep-1L,
        0x1.a9b66290ea1a3034p-1L,
        0x1.c38b2f180bdb0d24p-1L,
        0x1.d906bcf328d4628ap-1L,
        0x1.e9f4156c62dda5d8p-1L,
        0x1.f6297cff75cb02acp-1L,
        0x1.fd88da3d125259e0p-1L,
        0x1.0000000000000000p0L,
        0x1.fd88da3d125259e0p-1L,
        0x1.f6297cff75cb02acp-1L,
        0x1.e9f4156c62dda5d8p-1L,
        0x1.d906bcf328d4628ap-1L,
        0x1.c38b2f180bdb0d24p-1L,
        0x1.a9b66290ea1a3034p-1L,
        0x1.8bc806b151740b4ep-1L,
        0x1.6a09e667f3bcc908p-1L,
        0x1.44cf325091dd6180p-1L,
        0x1.1c73b39ae68c86cap-1L,
        0x1.e2b5d3806f63b1e0p-2L,
        0x1.87de2a6aea962d1ap-2L,
        0x1.294062ed59f05a8cp-2L,
        0x1.8f8b83c69a60ab64p-3L,
        0x1.917a6bc29b42be1ep-4L,
        0,
        -0x1.917a6bc29b42be1ep-4L,
        -0x1.8f8b83c69a60ab64p-3L,
        -0x1.294062ed59f05a8cp-2L,
        -0x1.87de2a6aea962d1ap-2L,
        -0x1.e2b5d3806f63b1e0p-2L,
        -0x1.1c73b39ae68c86cap-1L,
        -0x1.44cf325091dd6180p-1L,
        -0x1.6a09e667f3bcc908p-1L,
        -0x1.8bc806b151740b4ep-1L,
        -0x1.a9b66290ea1a3034p-1L,
        -0x1.c38b2f180bdb0d24p-1L,
        -0x1.d906bcf328d4628ap-1L,
        -0x1.e9f4156c62dda5d8p-1L,
        -0x1.f6297cff75cb02acp-1L,
        -0x1.fd88da3d125259e0p-1L,
        -0x1.0000000000000000p0L,
        -0x1.fd88da3d125259e0p-1L,
        -0x1.f6297cff75cb02acp-1L,
        -0x1.e9f4156c62dda5d8p-1L,
        -0x1.d906bcf328d4628ap-1L,
        -0x1.c38b2f180bdb0d24p-1L,
        -0x1.a9b66290ea1a3034p-1L,
        -0x1.8bc806b151740b4ep-1L,
        -0x1.6a09e667f3bcc908p-1L,
        -0x1.44cf325091dd6180p-1L,
        -0x1.1c73b39ae68c86cap-1L,
        -0x1.e2b5d3806f63b1e0p-2L,
        -0x1.87de2a6aea962d1ap-2L,
        -0x1.294062ed59f05a8cp-2L,
        -0x1.8f8b83c69a60ab64p-3L,
        -0x1.917a6bc29b42be1ep-4L,
};

// atan(j/16), j = 0..16.
constexpr std::array<Extended, 17> kArctanOfSixteenths = {
        0,
        0x1.ff55bb72cfde9c6ep-5L,
        0x1.fd5ba9aac2f6dc66p-4L,
        0x1.7b97b4bce5b02268p-3L,
        0x1.f5b75f92c80dd62ap-3L,
        0x1.362773707ebcbcd4p-2L,
        0x1.6f61941e4def08e8p-2L,
        0x1.a64eec3cc23fcb6cp-2L,
        0x1.dac670561bb4f68ap-2L,
        0x1.0657e94db30cfc54p-1L,
        0x1.1e00babdefeb3f36p-1L,
        0x1.345f01cce37bb440p-1L,
        0x1.4978fa3269ee1248p-1L,
        0x1.5d58987169b18100p-1L,
        0x1.700a7c5784633ce8p-1L,
        0x1.819d0b7158a4cc82p-1L,
        0x1.921fb54442d1846ap-1L,
};

// ln(j/16), j = 12..24, for significands in [3/4, 3/2].
constexpr int kFirstLogSixteenth = 12;
constexpr std::array<Extended, 13> kLogOfSixteenths = {
        -0x1.269621134db92784p-2L,
        -0x1.a93ed3c8ad9e36f2p-3L,
        -0x1.1178e8227e47bde4p-3L,
        -0x1.08598b59e3a0688ap-4L,
        0,
        0x1.f0a30c01162a6618p-5L,
        0x1.e27076e2af2e5e9ep-4L,
        0x1.5ff3070a793d3c88p-3L,
        0x1.c8ff7c79a9a21ac2p-3L,
        0x1.1675cababa60e03ap-2L,
        0x1.4618bc21c5ec27d0p-2L,
        0x1.739d7f6bbd0069cep-2L,
        0x1.9f323ecbf984bf2cp-2L,
};

// 2^(j/32), j = -16..16.
constexpr int kExp2Steps = 32;
constexpr std::array<Extended, 33> kExp2OfThirtySeconds = {
        0x1.6a09e667f3bcc908p-1L, 0x1.71f75e8ec5f73dd2p-1L, 0x1.7a11473eb0186d7ep-1L,
        0x1.82589994cce128acp-1L, 0x1.8ace5422aa0db5bap-1L, 0x1.93737b0cdc5e4f46p-1L,
        0x1.9c49182a3f0901c8p-1L, 0x1.a5503b23e255c8b4p-1L, 0x1.ae89f995ad3ad5e8p-1L,
        0x1.b7f76f2fb5e46eaap-1L, 0x1.c199bdd85529c222p-1L, 0x1.cb720dcef9069150p-1L,
        0x1.d5818dcfba48725ep-1L, 0x1.dfc97337b9b5eb96p-1L, 0x1.ea4afa2a490d9858p-1L,
        0x1.f50765b6e4540674p-1L, 0x1.0000000000000000p0L,  0x1.059b0d31585743aep0L,
        0x1.0b5586cf9890f62ap0L,  0x1.11301d0125b50a4ep0L,  0x1.172b83c7d517adcep0L,
        0x1.1d4873168b9aa780p0L,  0x1.2387a6e75623866cp0L,  0x1.29e9df51fdee12c2p0L,
        0x1.306fe0a31b7152dep0L,  0x1.371a7373aa9caa72p0L,  0x1.3dea64c12342235cp0L,
        0x1.44e086061892d032p0L,  0x1.4bfdad5362a271d4p0L,  0x1.5342b569d4f81df0p0L,
        0x1.5ab07dd48542958cp0L,  0x1.6247eb03a5584b20p0L,  0x1.6a09e667f3bcc908p0L,
};

// The logarithm finds the binary exponent of these through a double: 2^-k
// stays a normal double.
constexpr Extended kSmallestNormalDouble = std::numeric_limits<double>::min();
constexpr Extended kFastLogLimit = 0x1p1000L;

// Beyond these powers of two e^x is infinite or 0 in extended precision.
constexpr Extended kLargestExp2 = 16400;

// The series below are Taylor's, cut where the next term falls under 2^-66
// of the result on the reduced interval. Each function keeps its leading
// part (the table value and the series' first term) in extended precision
// and sums the rest of the series in double precision: that rest is below
// 2^-11 of the result, so the double's rounding errors, and rounding the
// reduced argument to a double, stay under a quarter of the extended
// result's last place, while double operations take half the time of
// extended ones. Doubles are rounded by the SSE2 unit, whose precision the
// x87 control word does not touch.

// sin r - r and cos r - 1 + r^2/2 for |r| <= pi/64: the terms up to r^9 and
// r^10; the next ones are below 2^-68 of r and 2^-80.
struct SineCosineTails
{
    double sine;
    double cosine;
};
SineCosineTails SinCosTails(double r)
{
    const double s = r * r;
    const double s2 = s * s;
    return {r * s * ((-1.0 / 6 + s * (1.0 / 120)) + (-1.0 / 5040 + s * (1.0 / 362880)) * s2),
            s2 * ((1.0 / 24 + s * (-1.0 / 720)) + (1.0 / 40320 + s * (-1.0 / 3628800)) * s2)};
}

// atan u - u for |u| <= 1/32: the terms up to u^13; the next is below
// 2^-79 u.
double ArctanTail(double u)
{
    const double s = u * u;
    const double s2 = s * s;
    const double series = (-1.0 / 3 + s * (1.0 / 5)) +
            ((-1.0 / 7 + s * (1.0 / 9)) + (-1.0 / 11 + s * (1.0 / 13)) * s2) * s2;
    return u * s * series;
}

// The tails below take their argument u as a quotient of doubles, which the
// SSE2 unit divides while the x87 unit forms the extended u: the double
// quotient, within 2^-51 of u, is ready as soon as the extended one.
double DoubleQuotient(Extended numerator, Extended denominator)
{
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// atan u for u = numerator / denominator, |u| <= 1/32.
Extended ArctanSmall(Extended numerator, Extended denominator)
{
    return numerator / denominator + ArctanTail(DoubleQuotient(numerator, denominator));
}

// atan b for 0 <= b <= 1: atan(j/16) + atan((b - j/16) / (1 + b j/16))
// with j/16 the nearest sixteenth, which leaves |u| <= 1/32.
Extended ArctanUpToOne(Extended b)
{
    const Extended j = NearestIntegral(b * 16);
    const Extended c = j / 16;
    return kArctanOfSixteenths[static_cast<std::size_t>(SmallIntegral(j))] +
            ArctanSmall(b - c, 1 + b * c);
}

// 2 atanh u - 2u, with 2 atanh u = ln((1 + u) / (1 - u)), for |u| <= 1/48:
// the terms up to u^11; the next is below 2^-79 u.
double TwiceAtanhTail(double u)
{
    const double s = u * u;
    const double s2 = s * s;
    const double series =
            (1.0 / 3 + s * (1.0 / 5)) + ((1.0 / 7 + s * (1.0 / 9)) + s2 * (1.0 / 11)) * s2;
    return 2 * u * s * series;
}

// 2 atanh u for u = numerator / denominator, |u| <= 1/48.
Extended TwiceAtanhSmall(Extended numerator, Extended denominator)
{
    return 2 * (numerator / denominator) + TwiceAtanhTail(DoubleQuotient(numerator, denominator));
}

// e^t - 1 - t for |t| <= ln 2 / 64: the terms up to t^7; the next is below
// 2^-67.
double ExpMinusOneMinusArgumentTail(double t)
{
    const double t2 = t * t;
    const double low = (1.0 / 2 + t * (1.0 / 6)) + (1.0 / 24 + t * (1.0 / 120)) * t2;
    const double high = 1.0 / 720 + t * (1.0 / 5040);
    return t2 * (low + high * (t2 * t2));
}

// e^t - 1 for |t| <= 1/64: the terms up to t^8; the next is below 2^-66 t.
Extended ExpMinusOneSmall(Extended t)
{
    const Extended t2 = t * t;
    const Extended t4 = t2 * t2;
    const Extended low = (1 + t * (1.0L / 2)) + (1.0L / 6 + t * (1.0L / 24)) * t2;
    const Extended high = (1.0L / 120 + t * (1.0L / 720)) + (1.0L / 5040 + t * (1.0L / 40320)) * t2;
    return t * (low + high * t4);
}

constexpr Extended kExpMinusOneSmallLimit = 0x1p-6L;
constexpr Extended kLogOnePlusSmallLimit = 0x1p-6L;

} // namespace

ExtendedSineCosine ExtendedSinCos(Extended angle_rad)
{
    if (std::isnan(angle_rad) || std::isinf(angle_rad))
        RaiseInvalidOp();
    const Extended magnitude = std::fabs(angle_rad);
    if (magnitude >= kTrigArgumentLimit)
        return {0, 0};
    if (magnitude >= kCodyWaiteLimit) {
        ExtendedSineCosine result;
        x87::SineCosine(angle_rad, result.sine, result.cosine);
        return result;
    }

    // angle = k pi/32 + r, |r| <= pi/64; with S and C the sine and cosine
    // of k pi/32, sin angle = S + (C r + (S (cos r - 1) + C (sin r - r)))
    // and cos angle = C - (S r - (C (cos r - 1) - S (sin r - r))). Where S
    // or C is 0 the result keeps the relative accuracy of r.
    const Extended k = NearestIntegral(angle_rad * kThirtyTwoOverPi);
    const Extended r = ((angle_rad - k * kPiOver32High) - k * kPiOver32Middle) - k * kPiOver32Low;
    const auto step = static_cast<unsigned>(SmallIntegral(k));
    const Extended sine = kSineOfThirtySecondsOfPi[step % kSineSteps];
    const Extended cosine = kSineOfThirtySecondsOfPi[(step + kSineSteps / 4) % kSineSteps];
    const SineCosineTails tails = SinCosTails(static_cast<double>(r));
    const Extended cosMinusOne = Extended(tails.cosine) - r * r / 2;
    const Extended sinMinusR = tails.sine;
    return {sine + (cosine * r + (sine * cosMinusOne + cosine * sinMinusR)),
            cosine - (sine * r - (cosine * cosMinusOne - sine * sinMinusR))};
}

Extended ExtendedArctan2(Extended y, Extended x)
{
    if (std::isnan(y) || std::isnan(x))
        RaiseInvalidOp();
    const Extended ay = std::fabs(y), ax = std::fabs(x);
    Extended angle; // in the first quadrant
    if (ay == 0)
        angle = 0;
    else if (std::isinf(ay) && std::isinf(ax))
        angle = kQuarterPi;
    else if (ay <= ax)
        angle = ArctanUpToOne(ay / ax);
    else
        angle = kHalfPi - ArctanUpToOne(ax / ay);
    if (std::signbit(x))
        angle = kPi - angle;
    return std::copysign(angle, y);
}

Extended ExtendedArctan(Extended x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    const Extended magnitude = std::fabs(x);
    Extended angle = 0;
    if (magnitude == 0)
        angle = 0;
    else if (magnitude <= 1)
        angle = ArctanUpToOne(magnitude);
    else
        angle = kHalfPi - ArctanUpToOne(1 / magnitude);
    return std::copysign(angle, x);
}

Extended NaturalLog(Extended x)
{
    if (std::isnan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    if (std::isinf(x))
        return x;
    // x = 2^k m with m in [3/4, 3/2), then m = (j/16) (1 + 2u / (1 - u)):
    // ln x = k ln 2 + ln(j/16) + 2 atanh u, |u| <= 1/48.
    int exponent = 0;
    Extended m = 0;
    if (x >= kSmallestNormalDouble && x < kFastLogLimit) {
        // The exponent of x rounded to a double, so m in [1 - 2^-54, 2).
        const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(x));
        exponent = static_cast<int>(bits >> kDoubleSignificandBits) - kDoubleExponentBias;
        m = x * PowerOfTwo(-exponent);
    } else {
        m = 2 * std::frexp(x, &exponent); // in [1, 2)
        --exponent;
    }
    if (m >= 1.5L) {
        m /= 2;
        ++exponent;
    }
    const Extended j = NearestIntegral(m * 16);
    const Extended c = j / 16;
    const Extended k = exponent;
    const Extended tableLog =
            kLogOfSixteenths[static_cast<std::size_t>(SmallIntegral(j) - kFirstLogSixteenth)];
    return k * kLn2High + (tableLog + (k * kLn2Low + TwiceAtanhSmall(m - c, m + c)));
}

Extended LogOnePlus(Extended x)
{
    if (std::fabs(x) <= kLogOnePlusSmallLimit)
        return TwiceAtanhSmall(x, 2 + x);
    return NaturalLog(1 + x);
}

Extended Exponential(Extended x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    const Extended power = x * kLog2E;
    if (power > kLargestExp2) {
        if (std::isinf(x))
            RaiseOverflow();
        return std::numeric_limits<Extended>::infinity();
    }
    if (power < -kLargestExp2)
        return 0;
    // 2^power = 2^n 2^(j/32) 2^g: n the nearest integer, j/32 the nearest
    // thirty-second to the fraction, |g| <= 1/64.
    const Extended whole = NearestIntegral(power);
    const Extended fraction = power - whole;
    const Extended steps = NearestIntegral(fraction * kExp2Steps);
    const Extended rest = fraction - steps / kExp2Steps;
    const Extended table =
            kExp2OfThirtySeconds[static_cast<std::size_t>(SmallIntegral(steps) + kExp2Steps / 2)];
    const Extended t = rest * kLn2;
    const Extended value =
            table + table * (t + ExpMinusOneMinusArgumentTail(static_cast<double>(t)));
    return Scaled(value, SmallIntegral(whole));
}

Extended ExpMinusOne(Extended x)
{
    if (std::fabs(x) <= kExpMinusOneSmallLimit)
        return ExpMinusOneSmall(x);
    return Exponential(x) - 1;
}

// sinh x = (E + E / (E + 1)) / 2 with E = e^|x| - 1, free of the
// cancellation of (e^x - e^-x) / 2 near 0.
Extended HyperbolicSine(Extended x)
{
    const Extended grown = ExpMinusOne(std::fabs(x));
    const Extended magnitude = std::isinf(grown) ? grown : (grown + grown / (grown + 1)) / 2;
    return std::copysign(magnitude, x);
}

Extended HyperbolicCosine(Extended x)
{
    const Extended grown = Exponential(std::fabs(x));
    return (grown + 1 / grown) / 2;
}

// tanh x = E / (E + 2) with E = e^(2|x|) - 1.
Extended HyperbolicTangent(Extended x)
{
    const Extended grown = ExpMinusOne(2 * std::fabs(x));
    const Extended magnitude = std::isinf(grown) ? 1 : grown / (grown + 2);
    return std::copysign(magnitude, x);
}

// asinh x = ln(1 + |x| + x^2 / (1 + sqrt(1 + x^2))), the sign restored; the
// squares of doubles fit the extended range.
Extended InverseHyperbolicSine(Extended x)
{
    const Extended magnitude = std::fabs(x);
    const Extended square = magnitude * magnitude;
    return std::copysign(LogOnePlus(magnitude + square / (1 + std::sqrt(1 + square))), x);
}

// atanh x = ln(1 + 2|x| / (1 - |x|)) / 2, the sign restored.
Extended InverseHyperbolicTangent(Extended x)
{
    const Extended magnitude = std::fabs(x);
    return std::copysign(LogOnePlus(Divide(2 * magnitude, 1 - magnitude)) / 2, x);
}

double Hypotenuse(double x, double y)
{
    const Extended x_ext = x, y_ext = y;
    return StoreDouble(std::sqrt(x_ext * x_ext + y_ext * y_ext));
}
