// Time per point of our conversion (Wgs84ToSjtsk)
// against PROJ's proj_trans_generic on the same pipeline, over the same
// million points in the Czech lands, in one run; prints both and their
// ratio. Times are CPU time, which other work on a shared machine disturbs
// less than wall time, and the ratio takes each side's fastest repetition.
#include "AngleUnits.h"
#include "ProjPipeline.h"
#include "SjtskConversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPointCount = 1'000'000;

// WGS-84 positions as the window receives them: degrees and metres.
struct Points
{
    std::vector<double> lat_deg, lon_deg, h_m;
};

// The Czech lands with a margin, heights from the lowest to the highest
// ground; a fixed seed, so every run times the same points.
const Points &CzechPoints()
{
    static const Points points = [] {
        std::mt19937_64 engine(2024);
        const auto uniform = [&engine](double low, double high) {
            return low + (high - low) * (static_cast<double>(engine() >> 11) * 0x1p-53);
        };
        Points drawn;
        for (std::size_t i = 0; i < kPointCount; ++i) {
            drawn.lat_deg.push_back(uniform(48.5, 51.1));
            drawn.lon_deg.push_back(uniform(12.0, 18.9));
            drawn.h_m.push_back(uniform(100, 1700));
        }
        return drawn;
    }();
    return points;
}

// Seconds of CPU time per point, shown in the counter column.
benchmark::Counter TimePerPoint()
{
    return benchmark::Counter(static_cast<double>(kPointCount),
                              benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
}

void OurConversion(benchmark::State &state)
{
    const Points &points = CzechPoints();
    std::vector<double> x_m(kPointCount), y_m(kPointCount), h_m(kPointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPointCount; ++i) {
            // The same work as PROJ's first step, degrees to radians.
            const SjtskPosition p = Wgs84ToSjtsk(points.lat_deg[i] * kDegree_rad,
                                                 points.lon_deg[i] * kDegree_rad, points.h_m[i]);
            x_m[i] = p.x_m;
            y_m[i] = p.y_m;
            h_m[i] = p.h_m;
        }
        benchmark::DoNotOptimize(x_m.data());
        benchmark::DoNotOptimize(y_m.data());
        benchmark::DoNotOptimize(h_m.data());
        benchmark::ClobberMemory();
    }
    state.counters["time_per_point"] = TimePerPoint();
}

void ProjConversion(benchmark::State &state)
{
    const Points &points = CzechPoints();
    const ProjPipeline pipeline(Wgs84ToKrovakPipeline());
    std::vector<double> first, second, third;
    for (auto _ : state) {
        // PROJ transforms in place; restoring the input is not timed.
        state.PauseTiming();
        first = points.lon_deg;
        second = points.lat_deg;
        third = points.h_m;
        state.ResumeTiming();
        pipeline.Transform(first, second, third);
        benchmark::DoNotOptimize(first.data());
        benchmark::ClobberMemory();
    }
    state.counters["time_per_point"] = TimePerPoint();
}

// One iteration converts all million points, about half a second.
BENCHMARK(OurConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjConversion)->Unit(benchmark::kMillisecond);

// The console report, then each side's fastest time per point and the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double perPoint_ns = run.cpu_accumulated_time * 1e9 /
                    static_cast<double>(run.iterations) / static_cast<double>(kPointCount);
            auto [entry, inserted] =
                    fastest_ns_.try_emplace(run.run_name.function_name, perPoint_ns);
            if (!inserted)
                entry->second = std::min(entry->second, perPoint_ns);
        }
    }

    void PrintRatio() const
    {
        const auto ours = fastest_ns_.find("OurConversion");
        const auto proj = fastest_ns_.find("ProjConversion");
        if (ours == fastest_ns_.end() || proj == fastest_ns_.end())
            return;
        GetOutputStream() << std::fixed << std::setprecision(1)
                          << "\nPer point (fastest repetition, CPU time): ours " << ours->second
                          << " ns, PROJ " << proj->second << " ns, ratio " << std::setprecision(3)
                          << ours->second / proj->second << "\n";
    }

private:
    std::map<std::string, double> fastest_ns_;
};

} // namespace

int main(int argc, char **argv)
{
    // Three repetitions of at least two seconds each, the two sides
    // alternating in random order so that a change of load on a shared
    // machine falls on both; the same flags given on the command line come
    // later and override these.
    std::vector<char *> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=3";
    char minTime[] = "--benchmark_min_time=2";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, {repetitions, minTime, interleave});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
