#include "ElementaryFunctions.h"

#include "X87Instructions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// A value held as the sum of two doubles, the second below half a unit in
// the last place of the first: a table entry to about 107 bits.
struct DoubleDouble
{
    double high;
    double low;
};

// The constants below are the exact values rounded to doubles (computed to
// 300 bits with mpmath), written in hexadecimal so that every compiler reads
// the same bits.
constexpr DoubleDouble kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DoubleDouble kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DoubleDouble kQuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr double kThirtyTwoOverPi = 0x1.45f306dc9c883p+3;
constexpr double kThirtyTwoOverLn2 = 0x1.71547652b82fep+5;

// pi/32 in three parts, the first two of 29 bits: k times either is exact
// for k below 2^24, so x - k pi/32 loses nothing but the third part's last
// bits, 2^-117 of pi/32 (Cody and Waite's reduction).
constexpr double kPiOver32High = 0x1.921fb54p-4;
constexpr double kPiOver32Middle = 0x1.10b4612p-34;
constexpr double kPiOver32Low = -0x1.676733ae8fe48p-64;
// Below this the multiple k of pi/32 stays under 2^24; above it the x87
// unit reduces.
constexpr double kCodyWaiteLimit = 0x1p20;
constexpr int kSineSteps = 64; // per turn

// ln 2 in two parts, the first of 42 bits: k times it is exact for every
// binary exponent k of a double, subnormal ones included.
constexpr double kLn2High = 0x1.62e42fefa38p-1;
constexpr double kLn2Low = 0x1.ef35793c7673p-45;

// ln 2 / 32 in two parts, the first of 36 bits: k times it is exact for
// |k| < 2^17, every number of thirty-seconds that e^x within the double
// range needs.
constexpr double kLn2Over32High = 0x1.62e42fefap-6;
constexpr double kLn2Over32Low = 0x1.cf79abc9e3b3ap-45;

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude
// to an integer, to nearest with ties to even (the program's rounding mode).
constexpr double kRoundingShift = 0x1.8p52;
double NearestIntegral(double x)
{
    return (x + kRoundingShift) - kRoundingShift;
}

// 2^n for -1022 <= n <= 1023, built from the bits of a double.
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleSignificandBits = 52;
double PowerOfTwo(int n)
{
    const auto bits = static_cast<std::uint64_t>(n + kDoubleExponentBias) << kDoubleSignificandBits;
    return std::bit_cast<double>(bits);
}

// x * 2^n for x near 1 and -1086 <= n <= 1025, in two steps where 2^n is
// not a normal double; the first step is exact, so a subnormal result is
// rounded once.
constexpr int kScalingStep = 64;
double Scaled(double x, int n)
{
    if (n > kDoubleExponentBias)
        return (x * PowerOfTwo(kDoubleExponentBias)) * PowerOfTwo(n - kDoubleExponentBias);
    if (n < 1 - kDoubleExponentBias)
        return (x * PowerOfTwo(n + kScalingStep)) * PowerOfTwo(-kScalingStep);
    return x * PowerOfTwo(n);
}

// sin(j pi/32), j = 0..63; cos(j pi/32) is sin((j + 16) pi/32).
constexpr std::array<DoubleDouble, kSineSteps> kSineOfThirtySecondsOfPi = {{
        {0x0.0p+0, 0x0.0p+0},
        {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60},
        {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57},
        {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56},
        {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57},
        {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58},
        {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55},
        {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57},
        {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
        {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55},
        {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60},
        {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56},
        {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56},
        {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55},
        {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56},
        {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55},
        {0x1.0000000000000p+0, 0x0.0p+0},
        {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55},
        {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56},
        {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55},
        {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56},
        {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56},
        {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60},
        {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55},
        {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
        {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57},
        {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55},
        {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58},
        {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57},
        {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56},
        {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57},
        {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60},
        {0x1.01377be5466cfp-300, 0x1.a748636605615p-355},
        {-0x1.917a6bc29b42cp-4, 0x1.e2718d26ed688p-60},
        {-0x1.8f8b83c69a60bp-3, 0x1.26d19b9ff8d82p-57},
        {-0x1.294062ed59f06p-2, 0x1.5d28da2c4612dp-56},
        {-0x1.87de2a6aea963p-2, 0x1.72cedd3d5a610p-57},
        {-0x1.e2b5d3806f63bp-2, -0x1.e0d891d3c6841p-58},
        {-0x1.1c73b39ae68c8p-1, -0x1.b25dd267f6600p-55},
        {-0x1.44cf325091dd6p-1, -0x1.8076a2cfdc6b3p-57},
        {-0x1.6a09e667f3bcdp-1, 0x1.bdd3413b26456p-55},
        {-0x1.8bc806b151741p-1, 0x1.2c5e12ed1336dp-55},
        {-0x1.a9b66290ea1a3p-1, -0x1.9f630e8b6dac8p-60},
        {-0x1.c38b2f180bdb1p-1, 0x1.6e0b1757c8d07p-56},
        {-0x1.d906bcf328d46p-1, -0x1.457e610231ac2p-56},
        {-0x1.e9f4156c62ddap-1, -0x1.760b1e2e3f81ep-55},
        {-0x1.f6297cff75cb0p-1, -0x1.562172a361fd3p-56},
        {-0x1.fd88da3d12526p-1, 0x1.87df6378811c7p-55},
        {-0x1.0000000000000p+0, 0x0.0p+0},
        {-0x1.fd88da3d12526p-1, 0x1.87df6378811c7p-55},
        {-0x1.f6297cff75cb0p-1, -0x1.562172a361fd3p-56},
        {-0x1.e9f4156c62ddap-1, -0x1.760b1e2e3f81ep-55},
        {-0x1.d906bcf328d46p-1, -0x1.457e610231ac2p-56},
        {-0x1.c38b2f180bdb1p-1, 0x1.6e0b1757c8d07p-56},
        {-0x1.a9b66290ea1a3p-1, -0x1.9f630e8b6dac8p-60},
        {-0x1.8bc806b151741p-1, 0x1.2c5e12ed1336dp-55},
        {-0x1.6a09e667f3bcdp-1, 0x1.bdd3413b26456p-55},
        {-0x1.44cf325091dd6p-1, -0x1.8076a2cfdc6b3p-57},
        {-0x1.1c73b39ae68c8p-1, -0x1.b25dd267f6600p-55},
        {-0x1.e2b5d3806f63bp-2, -0x1.e0d891d3c6841p-58},
        {-0x1.87de2a6aea963p-2, 0x1.72cedd3d5a610p-57},
        {-0x1.294062ed59f06p-2, 0x1.5d28da2c4612dp-56},
        {-0x1.8f8b83c69a60bp-3, 0x1.26d19b9ff8d82p-57},
        {-0x1.917a6bc29b42cp-4, 0x1.e2718d26ed688p-60},
}};

// atan(j/16), j = 0..256: the arctangent up to 16 needs one division.
constexpr int kArctanTableEnd = 16;
constexpr std::array<DoubleDouble, 16 *kArctanTableEnd + 1> kArctanOfSixteenths = {{
        {0x0.0p+0, 0x0.0p+0},
        {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
        {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
        {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
        {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
        {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
        {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
        {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
        {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
        {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
        {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
        {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
        {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
        {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
        {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
        {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
        {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
        {0x1.a1a25f2c82506p-1, -0x1.8b4c3611182fcp-57},
        {0x1.b034f38649c88p-1, -0x1.be88d6936f833p-55},
        {0x1.bde70ed439fe7p-1, -0x1.a2b56372c05efp-56},
        {0x1.cac7c57846f9ep-1, 0x1.0dae13ad18a6bp-55},
        {0x1.d6e57cf4f0acap-1, -0x1.763b9456ae66ep-55},
        {0x1.e24dd44c855d1p-1, 0x1.f7ac612ab33d8p-55},
        {0x1.ed0d97c9041c9p-1, -0x1.2629e3b5da490p-58},
        {0x1.f730bd281f69bp-1, 0x1.007887af0cbbdp-56},
        {0x1.006132e34d617p+0, 0x1.b343dfa868d93p-54},
        {0x1.04e67277a01d7p+0, 0x1.7115496c13eb6p-57},
        {0x1.092ce471853ccp+0, 0x1.269f9b3e200c2p-55},
        {0x1.0d38f2c5ba09fp+0, -0x1.bd0dc231bfd70p-54},
        {0x1.110eb007f39f7p+0, -0x1.12b2ff85e5500p-54},
        {0x1.14b1dd5f90ce1p+0, -0x1.212d570a63fa2p-56},
        {0x1.1825f074030d9p+0, -0x1.9523f0af0d3b5p-58},
        {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54},
        {0x1.1e8d473c5d5cap+0, 0x1.40b5b2505c143p-54},
        {0x1.21862f3fade36p+0, 0x1.4887628d68748p-54},
        {0x1.245b4faf23111p+0, -0x1.bcadba0fe318bp-54},
        {0x1.270ef55a53a25p+0, -0x1.a66b1af5f84fbp-54},
        {0x1.29a33f97bdbeap+0, 0x1.20768f82d028dp-54},
        {0x1.2c1a241d66dc3p+0, 0x1.82b2d58b6a8e9p-54},
        {0x1.2e75728833a54p+0, 0x1.16e3ef7326bdap-56},
        {0x1.30b6d796a4da8p+0, 0x1.6254cb03bb199p-54},
        {0x1.32dfe01c11c21p+0, 0x1.cb1af39d75eb5p-54},
        {0x1.34f1fbb19eb09p+0, 0x1.80d79b4cf61d5p-55},
        {0x1.36ee7f2a24644p+0, -0x1.2c820975621fbp-54},
        {0x1.38d6a6ce13353p+0, -0x1.12c77e8a80f5cp-55},
        {0x1.3aab98641f26bp+0, -0x1.dc349cc175bc7p-55},
        {0x1.3c6e650b38047p+0, 0x1.6b63b358e746dp-54},
        {0x1.3e200aea00d99p+0, -0x1.4794dda3dc8fbp-54},
        {0x1.3fc176b7a8560p+0, -0x1.441a3bd3f1083p-59},
        {0x1.41538521b2f98p+0, 0x1.b0a24edb2ee98p-57},
        {0x1.42d70411f9ec1p+0, 0x1.2b08db7f10896p-55},
        {0x1.444cb3d7d780cp+0, 0x1.84edbdae1963fp-54},
        {0x1.45b54837351a0p+0, 0x1.9e4a72eedacc4p-56},
        {0x1.4711695fedde2p+0, -0x1.369e22089162cp-55},
        {0x1.4861b4cfbe710p+0, -0x1.567d3d25932d1p-57},
        {0x1.49a6be20c3a52p+0, 0x1.61f86cbdae1abp-54},
        {0x1.4ae10fc6589a5p+0, -0x1.3b03e8a27f555p-54},
        {0x1.4c112bb9f7c63p+0, 0x1.f746650006c33p-57},
        {0x1.4d378c1999a0dp+0, -0x1.c857a639541c8p-57},
        {0x1.4e54a3b8e6cf8p+0, -0x1.546673bfb75f0p-55},
        {0x1.4f68dea672617p+0, 0x1.934f9f2b0020ep-54},
        {0x1.5074a2a612ac3p+0, -0x1.70b6f0046b390p-55},
        {0x1.51784fa1544bap+0, -0x1.236e3c857c019p-54},
        {0x1.5274400eea72bp+0, -0x1.c8ca264844338p-54},
        {0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54},
        {0x1.54563c118794cp+0, 0x1.dcf8852691640p-54},
        {0x1.553ce48a04765p+0, -0x1.fb2a15b01af76p-55},
        {0x1.561d0ad75b853p+0, -0x1.3c563b0cd09ecp-61},
        {0x1.56f6f33a3e6a7p+0, -0x1.df6edd6f1ec3bp-56},
        {0x1.57cade57dba51p+0, -0x1.8b8666c0ed546p-60},
        {0x1.58990974dfc9bp+0, -0x1.38724877fdf56p-54},
        {0x1.5961aeac184b3p+0, -0x1.ae4b95d52e176p-54},
        {0x1.5a25052114e60p+0, 0x1.8c2d0c89de218p-56},
        {0x1.5ae3412f1c467p+0, 0x1.41f255fc8a11ap-54},
        {0x1.5b9c9494c0d73p+0, -0x1.dbb3cb11f72aep-56},
        {0x1.5c512e9c5bb9fp+0, -0x1.cf8fbd02712bep-54},
        {0x1.5d013c41adabdp+0, 0x1.f82bba194dd5dp-54},
        {0x1.5dace854dff1cp+0, 0x1.73f5a5a50fadfp-59},
        {0x1.5e545b9b1a4c8p+0, -0x1.b1f8afb3dd31dp-54},
        {0x1.5ef7bcecde57ap+0, 0x1.c1fc96bde482ap-54},
        {0x1.5f97315254857p+0, -0x1.31151a43b51cap-55},
        {0x1.6032dc1db31f6p+0, -0x1.90a89eba7946cp-55},
        {0x1.60cadf03e444dp+0, -0x1.1cafc7209e76bp-54},
        {0x1.615f5a338cc04p+0, 0x1.a791fa40522aap-54},
        {0x1.61f06c6a92b89p+0, -0x1.487d50bceb1a5p-55},
        {0x1.627e330a40ae9p+0, 0x1.2a8b12af9f40bp-58},
        {0x1.6308ca2a1ee29p+0, 0x1.69afbaa88c2dcp-55},
        {0x1.63904ca99b192p+0, 0x1.0637e25b5a21fp-57},
        {0x1.6414d44094c7cp+0, -0x1.c5f60a65c7397p-54},
        {0x1.6496798ee1ec5p+0, -0x1.62b32e1c7b9dbp-56},
        {0x1.6515542adf35bp+0, 0x1.1abca6117c655p-54},
        {0x1.65917aaf1caa2p+0, -0x1.90c4cafa9df20p-54},
        {0x1.660b02c736a06p+0, -0x1.acb6afb332a0fp-56},
        {0x1.6682013be9a64p+0, -0x1.9479fbb399bacp-58},
        {0x1.66f689fe6ecd7p+0, 0x1.296b3ad3ab6dap-56},
        {0x1.6768b0332cd22p+0, -0x1.053d6aa6ae0b1p-54},
        {0x1.67d8863bc99bdp+0, -0x1.9b7bd2e1e8c9cp-54},
        {0x1.68461dc0a6bc7p+0, -0x1.d5023b5c99699p-54},
        {0x1.68b187b9d2c61p+0, -0x1.e65414ed76ae6p-54},
        {0x1.691ad47778958p+0, 0x1.6446b89f76d5bp-54},
        {0x1.698213a9d5053p+0, -0x1.b9839085189e3p-54},
        {0x1.69e75468badcdp+0, 0x1.f296eed20e524p-55},
        {0x1.6a4aa53aac449p+0, -0x1.4371a18cdc2a7p-55},
        {0x1.6aac141b90791p+0, -0x1.ae605e48c3e5ap-54},
        {0x1.6b0bae830c070p+0, -0x1.7d1ab82ffb70bp-54},
        {0x1.6b69816a8160fp+0, -0x1.acc41f3aad1cbp-55},
        {0x1.6bc59952bf3b1p+0, 0x1.977d7c13d209cp-56},
        {0x1.6c20024961b81p+0, 0x1.f035f98c5e92dp-54},
        {0x1.6c78c7edeb195p+0, 0x1.9239ad620ffe2p-54},
        {0x1.6ccff57698526p+0, 0x1.495b739d3b0cfp-56},
        {0x1.6d2595b4f5943p+0, 0x1.6d3e45139467ep-54},
        {0x1.6d79b31a369dfp+0, -0x1.81895cac911d7p-54},
        {0x1.6dcc57bb565fdp+0, -0x1.29c86447928e7p-54},
        {0x1.6e1d8d5501419p+0, 0x1.cb5ebec61d812p-54},
        {0x1.6e6d5d4f4d24bp+0, 0x1.bc3dadd1ee93fp-58},
        {0x1.6ebbd0c142077p+0, 0x1.1366b90f3db0bp-55},
        {0x1.6f08f07435fecp+0, -0x1.957a7170df016p-55},
        {0x1.6f54c4e6ff0e5p+0, -0x1.2c3eb2e5d4742p-54},
        {0x1.6f9f5650fd3efp+0, 0x1.9b070ed3f43e4p-54},
        {0x1.6fe8aca4ff2b9p+0, 0x1.aca07cf67f4ccp-54},
        {0x1.7030cf9403197p+0, -0x1.cbe1896221608p-56},
        {0x1.7077c68fd68fcp+0, -0x1.0b6cc09dfda37p-55},
        {0x1.70bd98cd96433p+0, 0x1.a965f981024a8p-58},
        {0x1.71024d48100cfp+0, -0x1.29dfd27c252d8p-54},
        {0x1.7145eac2088a4p+0, -0x1.fda5797b32a0bp-54},
        {0x1.718877c865e8ap+0, 0x1.668bdc523dcecp-54},
        {0x1.71c9fab4414b2p+0, 0x1.ed22abd9c91bcp-54},
        {0x1.720a79ace01eep+0, 0x1.969999e452063p-54},
        {0x1.7249faa996a21p+0, 0x1.a8cc1e7480c68p-54},
        {0x1.7288837394cc3p+0, -0x1.c179e5a3c3159p-58},
        {0x1.72c619a79eb51p+0, -0x1.f7e5d0ba64e0dp-54},
        {0x1.7302c2b7b187dp+0, -0x1.1707b7089653ap-55},
        {0x1.733e83ec95ff3p+0, 0x1.daa1cb741b5afp-54},
        {0x1.737962676159dp+0, -0x1.e736a900d284bp-55},
        {0x1.73b36322e5a78p+0, -0x1.b27f69dd145cap-54},
        {0x1.73ec8af51244fp+0, -0x1.ac78b29d1fbfbp-55},
        {0x1.7424de90454d4p+0, -0x1.3a75d182e1a5fp-54},
        {0x1.745c62848ebf2p+0, -0x1.354d121a375c1p-55},
        {0x1.74931b40e6089p+0, 0x1.3b1ccbff02344p-54},
        {0x1.74c90d1452a1ep+0, 0x1.6b120be2ad667p-56},
        {0x1.74fe3c2f08578p+0, -0x1.85702971de777p-55},
        {0x1.7532aca377da1p+0, 0x1.ab70ab4bbd6b7p-55},
        {0x1.7566626754235p+0, -0x1.79b006f7943c1p-54},
        {0x1.759961548d368p+0, -0x1.01c392a2c32f6p-54},
        {0x1.75cbad2a40bd5p+0, 0x1.20bc8af35c4d5p-54},
        {0x1.75fd498da0f97p+0, -0x1.899c9338d0b80p-56},
        {0x1.762e3a0ad27dbp+0, 0x1.0fce0b5e61c3ep-54},
        {0x1.765e8215c11c4p+0, -0x1.8110b7febe446p-56},
        {0x1.768e250aec6fcp+0, 0x1.7d3c945f7481bp-55},
        {0x1.76bd26302c625p+0, 0x1.4c6d158be517dp-57},
        {0x1.76eb88b56e0e1p+0, -0x1.6e6b9d43c04eap-56},
        {0x1.77194fb5694ffp+0, 0x1.8a299a5ac4d57p-54},
        {0x1.77467e364f601p+0, -0x1.bfda44f3537b8p-54},
        {0x1.7773172a72be5p+0, -0x1.49692e392c2a2p-54},
        {0x1.779f1d70e8bfdp+0, -0x1.282f0950761e8p-55},
        {0x1.77ca93d625036p+0, -0x1.1207b52ef712ap-54},
        {0x1.77f57d148f11cp+0, -0x1.2113a4a1ff42dp-56},
        {0x1.781fdbd5126a5p+0, -0x1.481c882961114p-54},
        {0x1.7849b2afa9392p+0, 0x1.03bfbbf57e392p-54},
        {0x1.7873042be1f1cp+0, -0x1.f7083e9dfad20p-56},
        {0x1.789bd2c160054p+0, -0x1.f45503ccad255p-54},
        {0x1.78c420d857e99p+0, -0x1.77822d382b5dbp-59},
        {0x1.78ebf0ca06a41p+0, 0x1.a55484f48da49p-54},
        {0x1.791344e125073p+0, 0x1.3f47c75234601p-54},
        {0x1.793a1f5a56d14p+0, -0x1.436a317c1ec50p-54},
        {0x1.7960826495d7ep+0, -0x1.c7fa0b7dc941ap-54},
        {0x1.798670219969dp+0, 0x1.78e1236d13372p-56},
        {0x1.79abeaa63a0e8p+0, 0x1.47f5386bd6b26p-54},
        {0x1.79d0f3fad1c92p+0, 0x1.38727dc4fb7d1p-55},
        {0x1.79f58e1b99039p+0, -0x1.778d3161028d5p-54},
        {0x1.7a19baf900435p+0, -0x1.f45ce761c29b9p-56},
        {0x1.7a3d7c7806c9ap+0, 0x1.2852b84312cf3p-55},
        {0x1.7a60d4728e3dap+0, -0x1.3ccc36faf1683p-54},
        {0x1.7a83c4b7ab7eap+0, 0x1.ec08b3cb39fa7p-54},
        {0x1.7aa64f0bf4bbep+0, 0x1.7d1bd08e87443p-54},
        {0x1.7ac87529ccebap+0, 0x1.5957d41562149p-58},
        {0x1.7aea38c1acbd1p+0, 0x1.881d48ae6de92p-54},
        {0x1.7b0b9b7a691d8p+0, 0x1.2353f8aa341bcp-54},
        {0x1.7b2c9ef177685p+0, 0x1.ce4853ff4e5a8p-58},
        {0x1.7b4d44bb2f592p+0, 0x1.640153142076cp-54},
        {0x1.7b6d8e630ad5ep+0, 0x1.8a1b0e4f4fe5bp-55},
        {0x1.7b8d7d6be3a54p+0, -0x1.0250fb3efadb5p-54},
        {0x1.7bad13502f261p+0, -0x1.033d85ad876a7p-54},
        {0x1.7bcc5182381a8p+0, 0x1.e54452b98d60ep-54},
        {0x1.7beb396c5699ap+0, -0x1.3dc969c7e2365p-55},
        {0x1.7c09cc7126382p+0, -0x1.c22d73cf16204p-54},
        {0x1.7c280bebba7a6p+0, -0x1.ef3f029f07962p-54},
        {0x1.7c45f92fd19ebp+0, 0x1.9ac2a2d6f7520p-54},
        {0x1.7c63958a05d02p+0, -0x1.47cce616ff378p-54},
        {0x1.7c80e23ffccf8p+0, -0x1.0d9b08de2b029p-56},
        {0x1.7c9de0909622ap+0, -0x1.df66031923dd3p-55},
        {0x1.7cba91b417d56p+0, 0x1.5150de7ba036bp-55},
        {0x1.7cd6f6dc59db4p+0, 0x1.69c1fed612cfcp-54},
        {0x1.7cf31134f01cfp+0, -0x1.6ac07dcdaf506p-54},
        {0x1.7d0ee1e3533e4p+0, -0x1.f0838cccc1413p-55},
        {0x1.7d2a6a0708287p+0, 0x1.19ecdb115fe2ap-54},
        {0x1.7d45aab9c6633p+0, -0x1.8eca10bf2b832p-54},
        {0x1.7d60a50f9d471p+0, -0x1.2bd776c179b64p-54},
        {0x1.7d7b5a1718148p+0, 0x1.00655b0b0e0b2p-57},
        {0x1.7d95cad960f80p+0, -0x1.21ea96a230c2ap-56},
        {0x1.7daff85a63058p+0, 0x1.1ee9bcca84eb2p-54},
        {0x1.7dc9e398eb344p+0, 0x1.ec00ee3f6a807p-54},
        {0x1.7de38d8ec8635p+0, 0x1.4d61badd75b84p-55},
        {0x1.7dfcf730ea6f7p+0, -0x1.55ac93bd6ff99p-54},
        {0x1.7e16216f80625p+0, 0x1.df2f346b6593dp-56},
        {0x1.7e2f0d3615c32p+0, 0x1.5e366f101cb4fp-57},
        {0x1.7e47bb6baf0f3p+0, -0x1.17f759533be11p-54},
        {0x1.7e602cf2e562ap+0, -0x1.7ea1566e31e41p-58},
        {0x1.7e7862aa0157cp+0, -0x1.58c9f564b028cp-54},
        {0x1.7e905d6b15234p+0, 0x1.cd2c834bdb305p-55},
        {0x1.7ea81e0c15f4ap+0, 0x1.7d7da6fa30a02p-54},
        {0x1.7ebfa55ef49fdp+0, 0x1.a2c9df4c55551p-54},
        {0x1.7ed6f431b596fp+0, -0x1.cc4ff0c22192ep-57},
        {0x1.7eee0b4e88393p+0, 0x1.14469dbed2028p-54},
        {0x1.7f04eb7bdd7d0p+0, 0x1.4ec9fb8a41b13p-54},
        {0x1.7f1b957c7dfa0p+0, -0x1.587847efa4fafp-57},
        {0x1.7f320a0f9f587p+0, 0x1.38dbb20936502p-56},
        {0x1.7f4849f0f92b0p+0, 0x1.a38b27de2e7efp-54},
        {0x1.7f5e55d8d9377p+0, -0x1.6fd26c21f97a7p-54},
        {0x1.7f742e7c37327p+0, 0x1.7faa77bc8d354p-57},
        {0x1.7f89d48cc7f43p+0, 0x1.eb24ac99c7f13p-56},
        {0x1.7f9f48b910285p+0, 0x1.24eff9ac1596fp-55},
        {0x1.7fb48bac767e9p+0, 0x1.23de9f42ff0c2p-54},
        {0x1.7fc99e0f555fap+0, 0x1.d9e3cd56e43fcp-54},
        {0x1.7fde80870c2a0p+0, -0x1.008d760c989abp-60},
        {0x1.7ff333b60ffa7p+0, -0x1.cb062a5aff8c6p-57},
        {0x1.8007b83bfc040p+0, -0x1.4e96acfd0c2aep-57},
        {0x1.801c0eb5a17a9p+0, -0x1.e6b32d415eff2p-54},
        {0x1.803037bd17135p+0, -0x1.d61a03be8ededp-54},
        {0x1.804433e9c81ebp+0, 0x1.a1cab530b6c50p-54},
        {0x1.805803d0833eap+0, -0x1.527c3fb90a325p-61},
        {0x1.806ba80388bb9p+0, 0x1.c14bb915e39bcp-55},
        {0x1.807f2112987c7p+0, 0x1.178e474ec8c66p-54},
        {0x1.80926f8affa30p+0, 0x1.b25d78718a2aep-56},
        {0x1.80a593f7a5d00p+0, 0x1.c60b1e17effadp-56},
        {0x1.80b88ee11a11bp+0, -0x1.719f9a8d43977p-54},
        {0x1.80cb60cd9f7edp+0, -0x1.e3611150d62acp-54},
        {0x1.80de0a4139811p+0, 0x1.f9d0b748c4247p-54},
        {0x1.80f08bbdb7d12p+0, -0x1.4827d93ae77aap-57},
        {0x1.8102e5c2c225ep+0, -0x1.6cafe1e207915p-54},
        {0x1.811518cde39a6p+0, 0x1.511fe80fbb230p-57},
        {0x1.8127255a95cbbp+0, -0x1.bc515d7a5748fp-55},
        {0x1.81390be24bb09p+0, -0x1.0577a17c47468p-54},
        {0x1.814accdc7c2dcp+0, -0x1.2a29fa9775bbcp-54},
        {0x1.815c68beac681p+0, 0x1.733b941c0a1c0p-54},
        {0x1.816ddffc79d6bp+0, 0x1.a4eb47763de46p-54},
        {0x1.817f3307a416ep+0, -0x1.71f4e2a83101ap-54},
        {0x1.8190625016834p+0, -0x1.694387790457bp-55},
        {0x1.81a16e43f190bp+0, -0x1.e6b0733383ad4p-54},
        {0x1.81b2574f93f15p+0, -0x1.8d5616095fcfcp-56},
        {0x1.81c31ddda3809p+0, -0x1.6cc7075443c24p-56},
        {0x1.81d3c25715f8ap+0, 0x1.8d95bbbd060fap-54},
        {0x1.81e445233973dp+0, -0x1.5943116be80adp-55},
        {0x1.81f4a6a7bcba3p+0, -0x1.1924589791b6cp-55},
        {0x1.8204e748b75e2p+0, -0x1.2aa5b7c905744p-54},
        {0x1.82150768b1a7ep+0, 0x1.360fbf1c1521ep-54},
        {0x1.82250768ac529p+0, -0x1.e78c96d05afcbp-58},
}};

// For significands m in [3/4, 3/2], by the nearest 128th j/128 of m,
// j = 96..192: R, 128/j rounded to 9 bits, and -ln R. With R that short,
// m R - 1 is formed without rounding but for the last step, and is at most
// 2^-7.3 in magnitude.
constexpr int kReciprocalBits = 9;
struct LogStep
{
    double reciprocal;
    double minusLogHigh;
    double minusLogLow;
};
constexpr int kFirstLogStep = 96;
constexpr double kLogStepsPerUnit = 128;
constexpr std::array<LogStep, 97> kLogSteps = {{
        {0x1.5500000000000p+0, -0x1.2596010df763ap-2, 0x1.0f76c57075e9ep-58},
        {0x1.5200000000000p+0, -0x1.1c898c16999fbp-2, 0x1.0e5c62aff1c44p-60},
        {0x1.4e00000000000p+0, -0x1.1058bf9ae4ad5p-2, -0x1.89fa0ab4cb31dp-58},
        {0x1.4b00000000000p+0, -0x1.071b85fcd590dp-2, -0x1.d1707f97bde80p-58},
        {0x1.4800000000000p+0, -0x1.fb9186d5e3e2bp-3, 0x1.caaae64f21acbp-57},
        {0x1.4400000000000p+0, -0x1.e27076e2af2e6p-3, 0x1.61578001e0162p-59},
        {0x1.4100000000000p+0, -0x1.cf6354e09c5dcp-3, -0x1.239a07d55b695p-57},
        {0x1.3e00000000000p+0, -0x1.bc286742d8cd6p-3, -0x1.4fce744870f55p-58},
        {0x1.3b00000000000p+0, -0x1.a8becfc882f19p-3, 0x1.e8c37918c39ebp-58},
        {0x1.3800000000000p+0, -0x1.9525a9cf456b4p-3, -0x1.d904c1d4e2e26p-57},
        {0x1.3500000000000p+0, -0x1.815c0a14357ebp-3, 0x1.4be48073a0564p-58},
        {0x1.3200000000000p+0, -0x1.6d60fe719d21dp-3, 0x1.caae268ecd179p-57},
        {0x1.2f00000000000p+0, -0x1.59338d9982086p-3, 0x1.65d22aa8ad7cfp-58},
        {0x1.2d00000000000p+0, -0x1.4ba36f39a55e5p-3, -0x1.68981bcc36756p-57},
        {0x1.2a00000000000p+0, -0x1.371fc201e8f74p-3, -0x1.de6cb62af18a0p-58},
        {0x1.2700000000000p+0, -0x1.2266f190a5acbp-3, -0x1.f547bf1809e88p-57},
        {0x1.2500000000000p+0, -0x1.14785846742acp-3, -0x1.a28813e3a7f07p-57},
        {0x1.2200000000000p+0, -0x1.fec9131dbeabbp-4, 0x1.5746b9981b36cp-58},
        {0x1.1f00000000000p+0, -0x1.d4313d66cb35dp-4, -0x1.790dd951d90fap-58},
        {0x1.1d00000000000p+0, -0x1.b78c82bb0eda1p-4, -0x1.0878cf0327e21p-61},
        {0x1.1a00000000000p+0, -0x1.8c345d6319b21p-4, 0x1.4a697ab3424a9p-61},
        {0x1.1800000000000p+0, -0x1.6f0d28ae56b4cp-4, 0x1.906d99184b992p-58},
        {0x1.1600000000000p+0, -0x1.51b073f06183fp-4, -0x1.a49e39a1a8be4p-58},
        {0x1.1300000000000p+0, -0x1.253f62f0a1417p-4, 0x1.c125963fc4cfdp-62},
        {0x1.1100000000000p+0, -0x1.075983598e471p-4, -0x1.80da5333c45b8p-59},
        {0x1.0f00000000000p+0, -0x1.d276b8adb0b52p-5, -0x1.1e3c53257fd47p-61},
        {0x1.0d00000000000p+0, -0x1.95c830ec8e3ebp-5, -0x1.f5a0e80520bf2p-59},
        {0x1.0a00000000000p+0, -0x1.39e87b9febd60p-5, 0x1.5bfa937f551bbp-59},
        {0x1.0800000000000p+0, -0x1.f829b0e783300p-6, -0x1.33e3f04f1ef23p-60},
        {0x1.0600000000000p+0, -0x1.7b91b07d5b11bp-6, 0x1.5b602ace3a510p-60},
        {0x1.0400000000000p+0, -0x1.fc0a8b0fc03e4p-7, 0x1.83092c59642a1p-62},
        {0x1.0200000000000p+0, -0x1.fe02a6b106789p-8, 0x1.e44b7e3711ebfp-67},
        {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
        {0x1.fc00000000000p-1, 0x1.010157588de71p-7, 0x1.46662d417ced0p-62},
        {0x1.f800000000000p-1, 0x1.0205658935847p-6, 0x1.27c8e8416e71fp-60},
        {0x1.f400000000000p-1, 0x1.8492528c8cabfp-6, -0x1.d192d0619fa67p-60},
        {0x1.f000000000000p-1, 0x1.0415d89e74444p-5, 0x1.c05cf1d753622p-59},
        {0x1.ed00000000000p-1, 0x1.35c8bfaa1306bp-5, -0x1.50830a65543a4p-63},
        {0x1.e900000000000p-1, 0x1.788595a3577bap-5, 0x1.e5ef898b67923p-59},
        {0x1.e500000000000p-1, 0x1.bbcebfc68f420p-5, 0x1.e5cf3a0f56f72p-60},
        {0x1.e200000000000p-1, 0x1.eea31c006b87cp-5, -0x1.3e4fc93b7b66cp-59},
        {0x1.de00000000000p-1, 0x1.1973bd1465567p-4, -0x1.7558367a6acf6p-59},
        {0x1.db00000000000p-1, 0x1.333d7f8183f4bp-4, 0x1.a92afc8ef70b1p-58},
        {0x1.d700000000000p-1, 0x1.55e10050e0384p-4, -0x1.45f9d61c68c1bp-58},
        {0x1.d400000000000p-1, 0x1.700d30aeac0e1p-4, -0x1.72566212cdd05p-61},
        {0x1.d100000000000p-1, 0x1.8a6477a91dc29p-4, -0x1.fa83214904842p-59},
        {0x1.ce00000000000p-1, 0x1.a4e7640b1bc38p-4, -0x1.5b5ca203e4259p-58},
        {0x1.ca00000000000p-1, 0x1.c885801bc4b23p-4, 0x1.a38cb559a6706p-58},
        {0x1.c700000000000p-1, 0x1.e3707ee30487bp-4, 0x1.09ccecd579d99p-58},
        {0x1.c400000000000p-1, 0x1.fe89139dbd566p-4, -0x1.ac9f4215f9393p-58},
        {0x1.c100000000000p-1, 0x1.0ce7ecdccc28dp-3, -0x1.692a0055dc959p-57},
        {0x1.be00000000000p-1, 0x1.1aa2b7e23f72ap-3, -0x1.c6ef1d9b2ef7ep-59},
        {0x1.bb00000000000p-1, 0x1.28753bc11aba5p-3, -0x1.6394d9fa33311p-57},
        {0x1.b800000000000p-1, 0x1.365fcb0159016p-3, 0x1.7d411a5b944adp-58},
        {0x1.b500000000000p-1, 0x1.4462b9dc9b3dcp-3, -0x1.629c46c186385p-58},
        {0x1.b200000000000p-1, 0x1.527e5e4a1b58dp-3, -0x1.71a9682395bfdp-61},
        {0x1.af00000000000p-1, 0x1.60b3100b09476p-3, -0x1.5b2623e05016bp-58},
        {0x1.ac00000000000p-1, 0x1.6f0128b756abcp-3, -0x1.8de59c21e166cp-57},
        {0x1.aa00000000000p-1, 0x1.7898d85444c73p-3, 0x1.ef8f6ebcfb201p-58},
        {0x1.a700000000000p-1, 0x1.871213750e994p-3, 0x1.d685f35eea2a0p-57},
        {0x1.a400000000000p-1, 0x1.95a5adcf7017fp-3, 0x1.142c507fb7a3dp-58},
        {0x1.a100000000000p-1, 0x1.a454082e6ab05p-3, 0x1.df207dc5c34c6p-58},
        {0x1.9f00000000000p-1, 0x1.ae2ca6f672bd4p-3, 0x1.ab5ca9eaa088ap-57},
        {0x1.9c00000000000p-1, 0x1.bd087383bd8adp-3, 0x1.dd355f6a516d7p-60},
        {0x1.9a00000000000p-1, 0x1.c6ffbc6f00f71p-3, -0x1.8e58b2c57a4a5p-57},
        {0x1.9700000000000p-1, 0x1.d60a17f903515p-3, -0x1.c0df841a71b7ap-57},
        {0x1.9500000000000p-1, 0x1.e020cc6235ab5p-3, 0x1.fea48dd7b81d1p-58},
        {0x1.9200000000000p-1, 0x1.ef5ade4dcffe6p-3, -0x1.08ab2ddc708a0p-58},
        {0x1.9000000000000p-1, 0x1.f991c6cb3b379p-3, 0x1.f665066f980a2p-57},
        {0x1.8d00000000000p-1, 0x1.047e60cde83b8p-2, -0x1.0779634061cbcp-56},
        {0x1.8b00000000000p-1, 0x1.09aa572e6c6d4p-2, 0x1.43c2e68684d53p-57},
        {0x1.8800000000000p-1, 0x1.1178e8227e47cp-2, -0x1.0e63a5f01c691p-57},
        {0x1.8600000000000p-1, 0x1.16b5ccbacfb73p-2, 0x1.66fbd28b40935p-56},
        {0x1.8400000000000p-1, 0x1.1bf99635a6b95p-2, -0x1.12aeb84249223p-57},
        {0x1.8200000000000p-1, 0x1.214456d0eb8d4p-2, 0x1.f7ae91aeba60ap-57},
        {0x1.7f00000000000p-1, 0x1.2941afb186b7cp-2, -0x1.856e61c515740p-57},
        {0x1.7d00000000000p-1, 0x1.2e9e2bce12286p-2, 0x1.8251a3b83d97ap-62},
        {0x1.7b00000000000p-1, 0x1.3401e12aecba1p-2, -0x1.cd55b8a4746c0p-58},
        {0x1.7900000000000p-1, 0x1.396ce359bbf54p-2, -0x1.ce2b31b31e8b0p-58},
        {0x1.7600000000000p-1, 0x1.419b423d5e8c7p-2, 0x1.0dbb243827392p-57},
        {0x1.7400000000000p-1, 0x1.4718dc271c41bp-2, 0x1.8fb4c14c56eefp-60},
        {0x1.7200000000000p-1, 0x1.4c9e09e172c3cp-2, -0x1.123615b147a5dp-58},
        {0x1.7000000000000p-1, 0x1.522ae0738a3d8p-2, -0x1.8f7e9b38a6979p-57},
        {0x1.6e00000000000p-1, 0x1.57bf753c8d1fbp-2, -0x1.0908d15f88b63p-57},
        {0x1.6c00000000000p-1, 0x1.5d5bddf595f30p-2, -0x1.6541148cbb8a2p-56},
        {0x1.6a00000000000p-1, 0x1.630030b3aac49p-2, 0x1.dc18ce51fff99p-57},
        {0x1.6800000000000p-1, 0x1.68ac83e9c6a14p-2, 0x1.a64eadd740178p-58},
        {0x1.6600000000000p-1, 0x1.6e60ee6af1972p-2, 0x1.657c222d868cdp-58},
        {0x1.6400000000000p-1, 0x1.741d876c67bb1p-2, 0x1.84a4ee3059583p-56},
        {0x1.6200000000000p-1, 0x1.79e26687cfb3ep-2, -0x1.c168817443f22p-56},
        {0x1.6000000000000p-1, 0x1.7fafa3bd8151cp-2, -0x1.219024acd3b77p-58},
        {0x1.5e00000000000p-1, 0x1.85855776dcbfbp-2, -0x1.486666443b153p-56},
        {0x1.5d00000000000p-1, 0x1.8873658327ccfp-2, -0x1.c43eff892d8d0p-58},
        {0x1.5b00000000000p-1, 0x1.8e55f9b349b83p-2, 0x1.e2763763baffcp-56},
        {0x1.5900000000000p-1, 0x1.9441434a03259p-2, 0x1.c0e4afffa1b77p-56},
        {0x1.5700000000000p-1, 0x1.9a355c33bd6bap-2, -0x1.959578e82a9d9p-57},
        {0x1.5500000000000p-1, 0x1.a0325ed14fda4p-2, 0x1.efa7950fb57e7p-56},
}};

// 2^(j/32), j = -16..16.
constexpr int kExp2Steps = 32;
constexpr std::array<DoubleDouble, 33> kExp2OfThirtySeconds = {{
        {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
        {0x1.71f75e8ec5f74p-1, -0x1.16e4786887a99p-56},
        {0x1.7a11473eb0187p-1, -0x1.41577ee04992fp-56},
        {0x1.82589994cce13p-1, -0x1.d4c1dd41532d8p-55},
        {0x1.8ace5422aa0dbp-1, 0x1.6e9f156864b27p-55},
        {0x1.93737b0cdc5e5p-1, -0x1.75fc781b57ebcp-58},
        {0x1.9c49182a3f090p-1, 0x1.c7c46b071f2bep-57},
        {0x1.a5503b23e255dp-1, -0x1.d2f6edb8d41e1p-55},
        {0x1.ae89f995ad3adp-1, 0x1.7a1cd345dcc81p-55},
        {0x1.b7f76f2fb5e47p-1, -0x1.5584f7e54ac3bp-57},
        {0x1.c199bdd85529cp-1, 0x1.11065895048ddp-56},
        {0x1.cb720dcef9069p-1, 0x1.503cbd1e949dbp-57},
        {0x1.d5818dcfba487p-1, 0x1.2ed02d75b3707p-56},
        {0x1.dfc97337b9b5fp-1, -0x1.1a5cd4f184b5cp-55},
        {0x1.ea4afa2a490dap-1, -0x1.e9c23179c2893p-55},
        {0x1.f50765b6e4540p-1, 0x1.9d3e12dd8a18bp-55},
        {0x1.0000000000000p+0, 0x0.0p+0},
        {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
        {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
        {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
        {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
        {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
        {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
        {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
        {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
        {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
        {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
        {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
        {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
        {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
        {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
        {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
        {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
}};

// Beyond these e^x is infinite or 0 as a double.
constexpr double kLargestExpArgument = 0x1.62e42fefa39efp+9;   // ln of the largest double
constexpr double kSmallestExpArgument = -0x1.74910d52d3052p+9; // ln 2^-1075

// The series below are Taylor's, cut where the next term falls under 2^-60
// of the result on the reduced interval. Each function adds the table's two
// parts and the series' terms from the smallest up, so the result carries
// one rounding of the sum and the series' errors far below it.

// sin r - r and cos r - 1 for |r| <= pi/64: the terms up to r^9 and r^10;
// the next ones are below 2^-68 of r and 2^-80.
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
            s * -0.5 +
                    s2 *
                            ((1.0 / 24 + s * (-1.0 / 720)) +
                             (1.0 / 40320 + s * (-1.0 / 3628800)) * s2)};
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

// atan b for 0 <= b <= 16: atan(j/16) + atan((b - j/16) / (1 + b j/16))
// with j/16 the nearest sixteenth, which leaves |u| <= 1/32. b - j/16 is
// exact.
double ArctanUpToSixteen(double b)
{
    const double j = NearestIntegral(b * 16);
    const double c = j / 16;
    const double u = (b - c) / (1 + b * c);
    const DoubleDouble table = kArctanOfSixteenths[static_cast<std::size_t>(j)];
    return table.high + (u + (table.low + ArctanTail(u)));
}

// atan b for b >= 0, beyond 16 as pi/2 - atan(1/b).
double ArctanOfMagnitude(double b)
{
    if (b <= kArctanTableEnd)
        return ArctanUpToSixteen(b);
    return kHalfPi.high + (kHalfPi.low - ArctanUpToSixteen(1 / b));
}

// ln(1 + v) - v for |v| <= 2^-7.3: the terms up to v^8; the next is below
// 2^-62 v.
double LogOnePlusMinusArgumentTail(double v)
{
    const double v2 = v * v;
    const double v4 = v2 * v2;
    const double low = (-1.0 / 2 + v * (1.0 / 3)) + v2 * (-1.0 / 4 + v * (1.0 / 5));
    const double high = (-1.0 / 6 + v * (1.0 / 7)) + v2 * (-1.0 / 8);
    return v2 * (low + v4 * high);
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

// e^t - 1 for |t| <= 1/64: the terms up to t^9; the next is below 2^-75 t.
double ExpMinusOneSmall(double t)
{
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double low = (1.0 / 2 + t * (1.0 / 6)) + (1.0 / 24 + t * (1.0 / 120)) * t2;
    const double high = (1.0 / 720 + t * (1.0 / 5040)) + (1.0 / 40320 + t * (1.0 / 362880)) * t2;
    return t + t2 * (low + high * t4);
}

constexpr double kExpMinusOneSmallLimit = 0x1p-6;

// ln of a positive finite x from the binary exponent k of x and its
// significand m in [3/4, 3/2), taken from its bits: with R and -ln R from
// the table, ln x = k ln 2 - ln R + ln(1 + v), v = m R - 1. m is split
// into a leading part of 44 bits and the rest, so that each part times R
// is exact and mLeading R - 1 too, near 1 as it is.
double LogOfPositive(double x)
{
    constexpr int kSubnormalShift = 64;
    int exponentShift = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= PowerOfTwo(kSubnormalShift);
        exponentShift = kSubnormalShift;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    int exponent = static_cast<int>(bits >> kDoubleSignificandBits) - kDoubleExponentBias;
    constexpr std::uint64_t kSignificandMask = (std::uint64_t {1} << kDoubleSignificandBits) - 1;
    double m =
            std::bit_cast<double>((bits & kSignificandMask) |
                                  (std::uint64_t {kDoubleExponentBias} << kDoubleSignificandBits));
    if (m >= 1.5) {
        m /= 2;
        ++exponent;
    }
    const LogStep &step = kLogSteps[static_cast<std::size_t>(
            static_cast<int>(NearestIntegral(m * kLogStepsPerUnit)) - kFirstLogStep)];
    constexpr std::uint64_t kTrailingBits = (std::uint64_t {1} << kReciprocalBits) - 1;
    const double leading = std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) & ~kTrailingBits);
    const double trailing = m - leading;
    const double v = (leading * step.reciprocal - 1) + trailing * step.reciprocal;
    const double k = exponent - exponentShift;
    // k ln 2 - ln R as an exact sum of two doubles (Knuth's two-sum), so
    // that only the final addition rounds at the result's last place.
    const double leadHigh = k * kLn2High;
    const double lead = leadHigh + step.minusLogHigh;
    const double leadBack = lead - leadHigh;
    const double leadError = (leadHigh - (lead - leadBack)) + (step.minusLogHigh - leadBack);
    return lead +
            (v + ((leadError + (k * kLn2Low + step.minusLogLow)) + LogOnePlusMinusArgumentTail(v)));
}

// e^x = 2^n 2^(j/32) e^r: n + j/32 the nearest thirty-second to
// x log2 e, n the nearest integer to it (ties to even), so that the
// fraction j/32 + r / ln 2 is at most about 1/2; |r| <= ln 2 / 64. For
// x within the range where e^x is a finite non-zero double.
struct ExponentialParts
{
    DoubleDouble table; // 2^(j/32)
    double growth;      // e^r - 1
    int whole;          // n
};
inline ExponentialParts SplitExponential(double x)
{
    const double steps = NearestIntegral(x * kThirtyTwoOverLn2);
    const double r = (x - steps * kLn2Over32High) - steps * kLn2Over32Low;
    const double whole = NearestIntegral(steps / kExp2Steps);
    const double fraction = steps - whole * kExp2Steps;
    return {kExp2OfThirtySeconds[static_cast<std::size_t>(static_cast<int>(fraction) +
                                                          kExp2Steps / 2)],
            r + ExpMinusOneMinusArgumentTail(r), static_cast<int>(whole)};
}

} // namespace

SineCosine SinCos(double angle_rad)
{
    if (std::isnan(angle_rad) || std::isinf(angle_rad))
        RaiseInvalidOp();
    const double magnitude = std::fabs(angle_rad);
    if (magnitude >= kTrigArgumentLimit)
        return {0, 0};
    if (magnitude >= kCodyWaiteLimit) {
        long double sine = 0, cosine = 0;
        x87::SineCosine(angle_rad, sine, cosine);
        return {static_cast<double>(sine), static_cast<double>(cosine)};
    }

    // angle = k pi/32 + r, |r| <= pi/64, r = rHigh + rLow; with S and C the
    // sine and cosine of k pi/32, sin angle = S + (C r + S (cos r - 1) +
    // C (sin r - r)) and cos angle = C + (-S r + C (cos r - 1) - S (sin r
    // - r)). Where S or C is 0 the result keeps the relative accuracy of r.
    const double k = NearestIntegral(angle_rad * kThirtyTwoOverPi);
    const double reduced = angle_rad - k * kPiOver32High; // exact
    const double middle = k * kPiOver32Middle;            // exact
    const double rHigh = reduced - middle;
    const double rLow = ((reduced - rHigh) - middle) - k * kPiOver32Low;
    const auto step = static_cast<unsigned>(static_cast<int>(k));
    const DoubleDouble sine = kSineOfThirtySecondsOfPi[step % kSineSteps];
    const DoubleDouble cosine = kSineOfThirtySecondsOfPi[(step + kSineSteps / 4) % kSineSteps];
    const SineCosineTails tails = SinCosTails(rHigh);
    // Summed as trees, the small terms wait on one another the least.
    const double sineSmall = (sine.low + (cosine.high * rLow + cosine.low * rHigh)) +
            (sine.high * tails.cosine + cosine.high * tails.sine);
    const double cosineSmall = (cosine.low - (sine.high * rLow + sine.low * rHigh)) +
            (cosine.high * tails.cosine - sine.high * tails.sine);
    return {sine.high + (cosine.high * rHigh + sineSmall),
            cosine.high + (cosineSmall - sine.high * rHigh)};
}

double Arctan2(double y, double x)
{
    if (std::isnan(y) || std::isnan(x))
        RaiseInvalidOp();
    const double ay = std::fabs(y), ax = std::fabs(x);
    double angle; // in the first quadrant
    if (ay == 0)
        angle = 0;
    else if (std::isinf(ay) && std::isinf(ax))
        angle = kQuarterPi.high;
    else if (ay <= ax)
        angle = ArctanUpToSixteen(ay / ax);
    else
        angle = kHalfPi.high + (kHalfPi.low - ArctanUpToSixteen(ax / ay));
    if (std::signbit(x))
        angle = kPi.high + (kPi.low - angle);
    return std::copysign(angle, y);
}

double Arctan(double x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    return std::copysign(ArctanOfMagnitude(std::fabs(x)), x);
}

double NaturalLog(double x)
{
    if (std::isnan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    if (std::isinf(x))
        return x;
    return LogOfPositive(x);
}

double LogOnePlus(double x)
{
    // 1 + x drops the bits of x below its last place; their share of
    // ln(1 + x) is added back to first order.
    const double onePlus = 1 + x;
    if (std::isinf(onePlus) || onePlus <= 0)
        return NaturalLog(onePlus);
    return NaturalLog(onePlus) + (x - (onePlus - 1)) / onePlus;
}

double Exponential(double x)
{
    if (std::isnan(x))
        RaiseInvalidOp();
    if (x > kLargestExpArgument) {
        if (std::isinf(x))
            RaiseOverflow();
        return std::numeric_limits<double>::infinity();
    }
    if (x < kSmallestExpArgument)
        return 0;
    const ExponentialParts parts = SplitExponential(x);
    const double value = parts.table.high + (parts.table.low + parts.table.high * parts.growth);
    return Scaled(value, parts.whole);
}

double ExpMinusOne(double x)
{
    if (std::fabs(x) <= kExpMinusOneSmallLimit)
        return ExpMinusOneSmall(x);
    if (std::isnan(x) || x > kLargestExpArgument)
        return Exponential(x) - 1;
    if (x < kSmallestExpArgument)
        return -1;
    // 2^n T - 1 loses nothing where it cancels most, for n = -1, 0 and 1.
    const ExponentialParts parts = SplitExponential(x);
    return (Scaled(parts.table.high, parts.whole) - 1) +
            Scaled(parts.table.low + parts.table.high * parts.growth, parts.whole);
}

// sinh x = (E + E / (E + 1)) / 2 with E = e^|x| - 1, free of the
// cancellation of (e^x - e^-x) / 2 near 0; for |x| <= 1/32 its series, the
// terms up to x^9 (the next is below 2^-70 x).
constexpr double kSmallHyperbolicSineLimit = 0x1p-5;
double HyperbolicSine(double x)
{
    if (std::fabs(x) <= kSmallHyperbolicSineLimit) {
        const double s = x * x;
        const double series =
                (1.0 / 6 + s * (1.0 / 120)) + (s * s) * (1.0 / 5040 + s * (1.0 / 362880));
        return x + x * s * series;
    }
    const double grown = ExpMinusOne(std::fabs(x));
    const double magnitude = std::isinf(grown) ? grown : (grown + grown / (grown + 1)) / 2;
    return std::copysign(magnitude, x);
}

double HyperbolicCosine(double x)
{
    const double grown = Exponential(std::fabs(x));
    return (grown + 1 / grown) / 2;
}

// tanh x = E / (E + 2) with E = e^(2|x|) - 1.
double HyperbolicTangent(double x)
{
    const double grown = ExpMinusOne(2 * std::fabs(x));
    const double magnitude = std::isinf(grown) ? 1 : grown / (grown + 2);
    return std::copysign(magnitude, x);
}

// asinh x = ln(1 + |x| + x^2 / (1 + sqrt(1 + x^2))), the sign restored;
// beyond 2^28 asinh x = ln 2|x| to the last bit, and x^2 could overflow.
double InverseHyperbolicSine(double x)
{
    const double magnitude = std::fabs(x);
    constexpr double kLargeArgument = 0x1p28;
    if (magnitude > kLargeArgument)
        return std::copysign(NaturalLog(magnitude) + kLn2High + kLn2Low, x);
    const double square = magnitude * magnitude;
    return std::copysign(LogOnePlus(magnitude + square / (1 + std::sqrt(1 + square))), x);
}

// atanh x = ln(1 + 2|x| / (1 - |x|)) / 2, the sign restored; for
// |x| <= 0.09, which takes in e sin B for every latitude, its series, the
// terms up to x^17 (the next is below 2^-66 x).
constexpr double kSmallInverseHyperbolicTangentLimit = 0.09;
double InverseHyperbolicTangent(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude <= kSmallInverseHyperbolicTangentLimit) {
        const double s = x * x;
        const double s2 = s * s;
        const double s4 = s2 * s2;
        const double low = (1.0 / 3 + s * (1.0 / 5)) + s2 * (1.0 / 7 + s * (1.0 / 9));
        const double high = (1.0 / 11 + s * (1.0 / 13)) + s2 * (1.0 / 15 + s * (1.0 / 17));
        return x + x * s * (low + s4 * high);
    }
    return std::copysign(LogOnePlus(Divide(2 * magnitude, 1 - magnitude)) / 2, x);
}

double ScaledHypotenuse(double x, double y)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double larger = std::fmax(ax, ay);
    // Scaled by a power of two where the squares could overflow or lose
    // bits below the normal range.
    constexpr double kLargeSide = 0x1p500, kSmallSide = 0x1p-500, kScale = 0x1p600;
    if (larger > kLargeSide) {
        const double sx = ax / kScale, sy = ay / kScale;
        return CheckedDouble(std::sqrt(sx * sx + sy * sy) * kScale);
    }
    if (larger < kSmallSide) {
        const double sx = ax * kScale, sy = ay * kScale;
        return CheckedDouble(std::sqrt(sx * sx + sy * sy) / kScale);
    }
    return CheckedDouble(std::sqrt(ax * ax + ay * ay));
}
