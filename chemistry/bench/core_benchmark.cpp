// The number rules and the molar mass on Extended, side by side with the old
// path on the compiler's x87 long double, in one run, and the uncertainty's
// simulation on Extended alone. Prints Google Benchmark's table, then each
// compared operation's time on Extended as a ratio of its time on the
// hardware; then each formatting operation beside its previous computation
// (chemistry/tests/previous_number_text.cpp) and beside std::to_chars asked
// for the same figures, and ParseFloat beside std::from_chars and strtold
// reading the same texts into a long double. Not a test: run it by hand,
//   build/chemistry/bench/core_benchmark
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "chemistry/bench/legacy_long_double.h"
#include "chemistry/element_table.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/previous_number_text.h"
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

// ---- Against the previous computation and the standard library ------------

// std::to_chars asked for the same figures, into a buffer on the stack, then
// made a string as the formatting operations return one ("to_chars"), and
// the buffer alone ("to_chars bare").
template <std::chars_format kFormat, int kPrecision>
std::string ToChars(double x) {
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, kFormat, kPrecision).ptr;
    return std::string(buffer, end);
}
template <std::chars_format kFormat, int kPrecision>
void ToCharsBareBenchmark(benchmark::State& state) {
    char buffer[400];
    for (auto _ : state) {
        for (const double x : kValues) {
            benchmark::DoNotOptimize(
                std::to_chars(buffer, buffer + sizeof buffer, x, kFormat, kPrecision).ptr);
            benchmark::ClobberMemory();
        }
    }
}

// Each operation with its counterparts: {present, previous, to_chars}.
#define FORMAT_BENCHMARKS(Label, Present, Previous, Format, Precision)                                   \
    BENCHMARK((FormatBenchmark<Extended_, [](double x) { return Present; }>))->Name(Label "/present");   \
    BENCHMARK((FormatBenchmark<Extended_, [](double x) { return Previous; }>))->Name(Label "/previous"); \
    BENCHMARK((FormatBenchmark<Extended_, &ToChars<std::chars_format::Format, Precision>>))              \
        ->Name(Label "/to_chars");                                                                       \
    BENCHMARK((ToCharsBareBenchmark<std::chars_format::Format, Precision>))->Name(Label "/to_chars bare")

FORMAT_BENCHMARKS("FormatShortest(x)", FormatShortest(x, "."), previous::FormatShortest(x, "."), general, 15);
FORMAT_BENCHMARKS("FormatGeneral(x,6,3)", FormatGeneral(x, 6, 3, "."), previous::FormatGeneral(x, 6, 3, "."),
                  general, 6);
FORMAT_BENCHMARKS("FormatGeneral(x,3,2)", FormatGeneral(x, 3, 2, "."), previous::FormatGeneral(x, 3, 2, "."),
                  general, 3);
FORMAT_BENCHMARKS("FormatFixed(x,6,1)", FormatFixed(x, 6, 1, "."), previous::FormatFixed(x, 6, 1, "."), fixed,
                  1);
FORMAT_BENCHMARKS("FormatExponent(x,4,2)", FormatExponent(x, 4, 2, "."),
                  previous::FormatExponent(x, 4, 2, "."), scientific, 3);
FORMAT_BENCHMARKS("FormatPattern(x,#.E+)", FormatPattern(x, "#.E+"), previous::FormatPattern(x, "#.E+"),
                  scientific, 0);
FORMAT_BENCHMARKS("FormatDecimalFigures(x,3)", FormatDecimalFigures(x, 3, "."),
                  previous::FormatDecimalFigures(x, 3, "."), general, 3);
FORMAT_BENCHMARKS("FormatScientificFigures(x,3)", FormatScientificFigures(x, 3, "."),
                  previous::FormatScientificFigures(x, 3, "."), scientific, 2);
FORMAT_BENCHMARKS("FormatDatum(x)", FormatDatum(x, "."), previous::FormatDatum(x, "."), general, 15);

template <long double (*Read)(const char*)>
void ReadBenchmark(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kTexts)
            benchmark::DoNotOptimize(Read(text));
    }
}
long double FromChars(const char* text) {
    long double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}
long double StrToLd(const char* text) {
    return std::strtold(text, nullptr);
}
BENCHMARK(ParseFloatBenchmark<Extended_>)->Name("ParseFloat/present");
BENCHMARK(ReadBenchmark<&FromChars>)->Name("ParseFloat/from_chars<long double>");
BENCHMARK(ReadBenchmark<&StrToLd>)->Name("ParseFloat/strtold");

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
    for (const double x : kValues) {
        same = same && FormatShortest(x, ".") == previous::FormatShortest(x, ".") &&
               FormatGeneral(x, 6, 3, ".") == previous::FormatGeneral(x, 6, 3, ".") &&
               FormatGeneral(x, 3, 2, ".") == previous::FormatGeneral(x, 3, 2, ".") &&
               FormatFixed(x, 6, 1, ".") == previous::FormatFixed(x, 6, 1, ".") &&
               FormatExponent(x, 4, 2, ".") == previous::FormatExponent(x, 4, 2, ".") &&
               FormatPattern(x, "#.E+") == previous::FormatPattern(x, "#.E+") &&
               FormatDecimalFigures(x, 3, ".") == previous::FormatDecimalFigures(x, 3, ".") &&
               FormatScientificFigures(x, 3, ".") == previous::FormatScientificFigures(x, 3, ".") &&
               FormatDatum(x, ".") == previous::FormatDatum(x, ".");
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

    // present / previous / to_chars (string) / to_chars bare, and ParseFloat's readers.
    void PrintStandardRatios() const {
        std::printf("\n%-30s %9s %9s %9s %9s %12s %12s %12s\n", "operation", "present", "previous",
                    "to_chars", "bare", "/previous", "/to_chars", "/bare");
        for (const auto& [name, time] : times_) {
            const std::size_t slash = name.find("/present");
            if (slash == std::string::npos)
                continue;
            const std::string operation = name.substr(0, slash);
            const double previous = Time(operation + "/previous");
            const double toChars = Time(operation + "/to_chars");
            const double bare = Time(operation + "/to_chars bare");
            if (previous > 0 && toChars > 0 && bare > 0) {
                std::printf("%-30s %6.0f ns %6.0f ns %6.0f ns %6.0f ns %11.2fx %11.2fx %11.2fx\n",
                            operation.c_str(), time, previous, toChars, bare, time / previous, time / toChars,
                            time / bare);
            }
        }
        const double parse = Time("ParseFloat/present");
        const double fromChars = Time("ParseFloat/from_chars<long double>");
        const double strtold = Time("ParseFloat/strtold");
        if (parse > 0 && fromChars > 0 && strtold > 0) {
            std::printf(
                "\n%-30s %6.0f ns; from_chars<long double> %6.0f ns (%.2fx); strtold %6.0f ns (%.2fx)\n",
                "ParseFloat", parse, fromChars, parse / fromChars, strtold, parse / strtold);
        }
        std::printf("(each: the %zu values, or the %zu texts, of one iteration; processor time)\n",
                    std::size(kValues), std::size(kTexts));
    }

private:
    double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : found->second;
    }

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
    reporter.PrintStandardRatios();
    benchmark::Shutdown();
    return 0;
}
