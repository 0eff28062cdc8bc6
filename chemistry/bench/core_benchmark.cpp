// The number rules and the molar mass on Extended, side by side with the old
// path on the compiler's x87 long double, in one run, and the uncertainty's
// simulation on Extended alone. Prints Google Benchmark's table, then each
// compared operation's time on Extended as a ratio of its time on the
// hardware. Not a test: run it by hand,
//   build/chemistry/bench/core_benchmark
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "chemistry/bench/legacy_long_double.h"
#include "chemistry/element_table.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "chemistry/uncertainty.h"

namespace {

using namespace chemistry;

// What the windows read and show: masses, volumes, concentrations, a few
// extremes of the range.
const char* const kTexts[] = {"0.25",          "249.6", "63.546", "1e-3", "0.0012", "12345.678",
                              "6.02214076e23", "1",     "3.0",    "0.01", "1e200",  "58.44"};
const double kValues[] = {249.6, 0.1,    1.0 / 3, 63.546, 1234.5678, 6.02214076e23, 1e-5, 2.675,
                          7.488, 0.2496, 1e-300,  58.44,  1e15,      98.078,        0,    -2.5};

FormulaSlots CopperSulfatePentahydrate() {
    FormulaSlots slots;
    slots.symbols = {"Cu", "S", "O", "H", "O"};
    slots.counts = {"1", "1", "4", "2", "1"};
    slots.multiplier = "5";
    return slots;
}

MolarMassOutput Discarding(std::vector<std::string>& lines) {
    return {[&lines](const std::string& line) { lines.push_back(line); }, [](const std::string&) {},
            [](const std::string& total) { return total; }};
}

struct Extended_ {
    static auto Parse(const char* text) { return ParseFloat(text, "."); }
    static std::string Shortest(double x) { return FormatShortest(x, "."); }
    static std::string General(double x) { return FormatGeneral(x, 6, 3, "."); }
    static std::string Exponent(double x) { return FormatExponent(x, 4, 2, "."); }
    static void MolarMass(const FormulaSlots& slots, const MolarMassOutput& output) {
        CalculateMolarMass(slots, output);
    }
};

struct LongDouble_ {
    static auto Parse(const char* text) { return legacy::ParseFloat(text, "."); }
    static std::string Shortest(double x) { return legacy::FormatShortest(x, "."); }
    static std::string General(double x) { return legacy::FormatGeneral(x, 6, 3, "."); }
    static std::string Exponent(double x) { return legacy::FormatExponent(x, 4, 2, "."); }
    static void MolarMass(const FormulaSlots& slots, const MolarMassOutput& output) {
        legacy::CalculateMolarMass(slots, output, ".");
    }
};

template <class Path>
void ParseFloatBenchmark(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kTexts)
            benchmark::DoNotOptimize(Path::Parse(text));
    }
}

template <class Path, std::string (*Format)(double)>
void FormatBenchmark(benchmark::State& state) {
    for (auto _ : state) {
        for (const double x : kValues)
            benchmark::DoNotOptimize(Format(x));
    }
}

template <class Path>
void MolarMassBenchmark(benchmark::State& state) {
    const FormulaSlots slots = CopperSulfatePentahydrate();
    std::vector<std::string> lines;
    const MolarMassOutput output = Discarding(lines);
    for (auto _ : state) {
        lines.clear();
        Path::MolarMass(slots, output);
        benchmark::DoNotOptimize(lines.data());
    }
}

#define CORE_BENCHMARKS(Path)                                                                  \
    BENCHMARK(ParseFloatBenchmark<Path>)->Name("ParseFloat/" #Path);                           \
    BENCHMARK((FormatBenchmark<Path, &Path::Shortest>))->Name("FormatShortest/" #Path);        \
    BENCHMARK((FormatBenchmark<Path, &Path::General>))->Name("FormatGeneral(x,6,3)/" #Path);   \
    BENCHMARK((FormatBenchmark<Path, &Path::Exponent>))->Name("FormatExponent(x,4,2)/" #Path); \
    BENCHMARK(MolarMassBenchmark<Path>)->Name("CalculateMolarMass/" #Path)

CORE_BENCHMARKS(Extended_);
CORE_BENCHMARKS(LongDouble_);

// The simulation of a prepared solution (the copper sulfate of the solution
// tool), 100 000 draws, its histogram, mean and standard deviation: on
// Extended only, so it stands in Google Benchmark's table and not in the ratios.
void SimulationBenchmark(benchmark::State& state) {
    const UncertaintyBudget budget = PreparedFromSolid({2.50, 249.6, 0.1000, 0.01, 0.10});
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulatePreparation(budget));
}
BENCHMARK(SimulationBenchmark)->Name("SimulatePreparation/100000")->Unit(benchmark::kMillisecond);

// Both paths must give the same texts, or the comparison means nothing.
bool SameResults() {
    bool same = true;
    for (const char* text : kTexts) {
        same = same && StoreDouble(Extended_::Parse(text)) == legacy::StoreDouble(LongDouble_::Parse(text));
    }
    for (const double x : kValues) {
        same = same && Extended_::Shortest(x) == LongDouble_::Shortest(x) &&
               Extended_::General(x) == LongDouble_::General(x) &&
               Extended_::Exponent(x) == LongDouble_::Exponent(x);
    }
    std::vector<std::string> mine, old;
    Extended_::MolarMass(CopperSulfatePentahydrate(), Discarding(mine));
    LongDouble_::MolarMass(CopperSulfatePentahydrate(), Discarding(old));
    return same && mine == old;
}

// Keeps each benchmark's processor time per iteration for the ratio table
// (the machine may be shared: wall-clock times wander more).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const {
        std::printf("\n%-24s %14s %14s %8s\n", "operation", "Extended", "long double", "ratio");
        for (const auto& [name, time] : times_) {
            const std::size_t slash = name.find("/Extended_");
            if (slash == std::string::npos)
                continue;
            const std::string operation = name.substr(0, slash);
            const auto old = times_.find(operation + "/LongDouble_" + name.substr(slash + 10));
            if (old == times_.end())
                continue;
            std::printf("%-24s %11.0f ns %11.0f ns %7.2fx\n", operation.c_str(), time, old->second,
                        time / old->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    FillElementTable();
    SetDecimalSeparator(".");
    if (!SameResults()) {
        std::fprintf(stderr, "Extended and long double give different results: nothing to compare\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
