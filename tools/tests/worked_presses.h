// The help texts' worked examples, pressed as a face presses them: the core
// computes, and what its boxes would show and the lines of the press are
// kept, for the sheets' tests (tools/tests, sheets/tests).
#pragma once

#include <string>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/molar_mass.h"
#include "chemistry/solution.h"
#include "chemistry/standard_series.h"
#include "tools/dilution_sheet.h"
#include "tools/solution_tool.h"

namespace tools::testing {

// The window's default formula, Cu S O4 (H2 O)5.
inline chemistry::FormulaSlots DefaultFormula() {
    return {.symbols = {"Cu", "S", "O", "H", "O"}, .counts = {"1", "1", "4", "2", "1"}, .multiplier = "5"};
}

struct MolarMassPress {
    chemistry::FormulaSlots formula;
    std::string total;
    chemistry::Transcript lines;
};

inline MolarMassPress PressValidate(const chemistry::FormulaSlots& formula) {
    MolarMassPress press{.formula = formula, .total = {}, .lines = {}};
    chemistry::CalculateMolarMass(
        formula, {.appendLine = [&press](const std::string& line) { press.lines.push_back(line); },
                  .showNotice = [](const std::string&) {},
                  .putTotal =
                      [&press](const std::string& total) {
                          press.total = total;
                          return total;
                      }});
    return press;
}

struct SolutionPress {
    SoluteMassTexts results;
    chemistry::Transcript lines;
};

// 3.0 L at 0.01 mol/L of a solute of 249.6 g/mol, p = 2.
inline SolutionPress PressSolution() {
    SolutionPress press;
    chemistry::ComputeSoluteMass(
        "3.0", "0.01", "249.6", 2,
        {.putResult =
             [&press](chemistry::SoluteMassText which, const std::string& text) {
                 press.results.Put(which, text);
                 return text;
             },
         .appendLine = [&press](const std::string& line) { press.lines.push_back(line); }});
    return press;
}

struct DilutionPress {
    DilutionTexts results;
    chemistry::Transcript lines;
};

// The help memo's example: 0.100 L at 0.010 mol/L from a stock solution at
// 0.10 mol/L, p = 2.
inline DilutionPress PressDilution(const std::string& c0 = "0.10", const std::string& c1 = "0.010",
                                   const std::string& v1 = "0.100", int p = 2,
                                   chemistry::StockOrigin origin = {}) {
    DilutionPress press;
    chemistry::ComputeDilution(
        c0, c1, v1, p,
        {.putResult = [&press](chemistry::DilutionText which,
                               const std::string& text) { press.results.Put(which, text); },
         .appendLine = [&press](const std::string& line) { press.lines.push_back(line); }},
        origin);
    return press;
}

// Hydrochloric acid 37 %, d = 1.19, M = 36.5 g/mol, from its bottle's label,
// p = 3: 100.0 mL at 0.100 mol/L take 0.829 mL of it, water first.
inline chemistry::StockFromLabel HydrochloricAcidLabel() {
    chemistry::StockFromLabel stock;
    chemistry::ComputeStockFromLabel("37", "1.19", "36.5", 3, stock);
    return stock;
}

struct SeriesPress {
    std::vector<chemistry::SeriesStandard> standards;
    std::string used;
    std::string needed;
    chemistry::Transcript lines;
};

// The series of the help: five standards of 50 mL from 0.0010 to 0.0050
// mol/L, evenly spaced, from a stock solution at 0.0100 mol/L, p = 2.
inline chemistry::SeriesData SeriesExampleData() {
    return {.stockConcentration = "0.0100",
            .flaskVolume = "0.0500",
            .count = 5,
            .spacing = chemistry::SeriesSpacing::Even,
            .concentrationList = {},
            .lowestConcentration = "0.0010",
            .highestConcentration = "0.0050"};
}

// The longest series the window allows: twelve standards of 50 mL from
// 0.00050 to 0.0060 mol/L (steps of 0.00050) from a stock at 0.100 mol/L, so
// that the first one, V0 = 0.25 mL, carries a caution too.
inline chemistry::SeriesData TwelveStandardsData() {
    return {.stockConcentration = "0.100",
            .flaskVolume = "0.0500",
            .count = 12,
            .spacing = chemistry::SeriesSpacing::Even,
            .concentrationList = {},
            .lowestConcentration = "0.00050",
            .highestConcentration = "0.0060"};
}

inline SeriesPress PressSeries(const chemistry::SeriesData& data, int p = 2) {
    SeriesPress press;
    chemistry::ComputeSeries(
        data, p,
        {.putStandard =
             [&press](const chemistry::SeriesStandard& standard) { press.standards.push_back(standard); },
         .putStock =
             [&press](const std::string& used, const std::string& needed) {
                 press.used = used;
                 press.needed = needed;
             },
         .appendLine = [&press](const std::string& line) { press.lines.push_back(line); }});
    return press;
}

}  // namespace tools::testing
