// Time per call of each of the program's elementary functions, over 4096
// arguments in the ranges that the conversion gives it (a fixed seed, so
// every run times the same arguments). As in the conversion, where each
// call waits for the result of the one before, each argument here waits for
// the previous result: it is added to it times zero, which the compiler
// may not drop for floating-point numbers. The time per call is thus the
// function's latency plus that of one multiplication and one addition.
#include "ElementaryFunctions.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kArgumentCount = 4096;

// Arguments with all 53 bits of the significand drawn, as the
// conversion's quotients have them.
std::vector<double> Arguments(double low, double high)
{
    std::mt19937_64 engine(2024);
    std::vector<double> drawn;
    for (std::size_t i = 0; i < kArgumentCount; ++i)
        drawn.push_back(low + (high - low) * (static_cast<double>(engine() >> 11) * 0x1p-53));
    return drawn;
}

void SetCallRate(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kArgumentCount));
    state.counters["time_per_call"] = benchmark::Counter(
            static_cast<double>(kArgumentCount),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Latitudes, longitudes and the sphere's angles, in radians.
void SineAndCosine(benchmark::State &state)
{
    const std::vector<double> angles = Arguments(-0.5, 1.6);
    double previous = 0;
    for (auto _ : state)
        for (const double angle : angles)
            previous = SinCos(angle + 0 * previous).sine;
    benchmark::DoNotOptimize(previous);
    SetCallRate(state);
}

// Tangents of latitudes and of half longitudes, and the oblique longitude's.
void Arctangent(benchmark::State &state)
{
    const std::vector<double> tangents = Arguments(0, 1.5);
    double previous = 0;
    for (auto _ : state)
        for (const double tangent : tangents)
            previous = Arctan(tangent + 0 * previous);
    benchmark::DoNotOptimize(previous);
    SetCallRate(state);
}

void ArctangentOfQuotient(benchmark::State &state)
{
    const std::vector<double> ys = Arguments(-700'000, 0);
    const std::vector<double> xs = Arguments(-1'300'000, -900'000);
    double previous = 0;
    for (auto _ : state)
        for (std::size_t i = 0; i < kArgumentCount; ++i)
            previous = Arctan2(ys[i] + 0 * previous, xs[i]);
    benchmark::DoNotOptimize(previous);
    SetCallRate(state);
}

// The isometric latitude's quotients and the cone's radius ratio.
void Logarithm(benchmark::State &state)
{
    const std::vector<double> values = Arguments(0.8, 3.5);
    double previous = 0;
    for (auto _ : state)
        for (const double value : values)
            previous = NaturalLog(value + 0 * previous);
    benchmark::DoNotOptimize(previous);
    SetCallRate(state);
}

void Exponent(benchmark::State &state)
{
    const std::vector<double> exponents = Arguments(-1.5, 1.5);
    double previous = 0;
    for (auto _ : state)
        for (const double exponent : exponents)
            previous = Exponential(exponent + 0 * previous);
    benchmark::DoNotOptimize(previous);
    SetCallRate(state);
}

BENCHMARK(SineAndCosine);
BENCHMARK(Arctangent);
BENCHMARK(ArctangentOfQuotient);
BENCHMARK(Logarithm);
BENCHMARK(Exponent);

} // namespace

BENCHMARK_MAIN();
