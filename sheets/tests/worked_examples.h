// The help texts' worked examples, computed by the core and made into sheets
// the way a window does: the lines of the press and the texts of its boxes.
#pragma once

#include <QCoreApplication>
#include <QDate>
#include <string>

#include "chemistry/commercial_solution.h"
#include "chemistry/dilution.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "chemistry/solution.h"
#include "chemistry/standard_series.h"
#include "sheets/preparation_sheet.h"
#include "tools/dilution_sheet.h"
#include "tools/series_sheet.h"

namespace sheets::testing {

// The date every test sheet carries.
inline QDate FixedDate() {
    return QDate(2026, 12, 16);
}

// The program on the sheet: the application's name, as the windows give it.
inline std::string Program() {
    return QCoreApplication::applicationName().toStdString();
}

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

inline PreparationSheet MolarMassExample() {
    const MolarMassPress press = PressValidate(DefaultFormula());
    return MolarMassSheet(press.formula, press.total, press.lines);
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

inline PreparationSheet SolutionExample() {
    const SolutionPress press = PressSolution();
    return SolutionSheet("3.0", "0.01", "249.6", 2, press.results, press.lines);
}

struct DilutionPress {
    tools::DilutionTexts results;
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

inline PreparationSheet DilutionExample() {
    const DilutionPress press = PressDilution();
    return FromDocument(
        tools::DilutionSheet("0.10", "0.010", "0.100", 2, press.results, press.lines, Program()));
}

// The longest transcript: 12 mL to take, no standard pipette nor flask for
// it, so the transcript proposes other glassware.
inline PreparationSheet DilutionWithoutStandardGlassware() {
    const DilutionPress press = PressDilution("0.5", "0.02", "0.3", 2);
    return FromDocument(tools::DilutionSheet("0.5", "0.02", "0.3", 2, press.results, press.lines, Program()));
}

// A concentrated stock typed by hand, 25 mol/L, above the usual 20: its
// caution, the steps with the water first, and 12 mL from 300 mL, which no
// standard pipette nor flask gives: the longest dilution transcript.
inline PreparationSheet ConcentratedDilutionWithoutStandardGlassware() {
    const DilutionPress press = PressDilution("25", "1", "0.3", 2);
    return FromDocument(tools::DilutionSheet("25", "1", "0.3", 2, press.results, press.lines, Program()));
}

// Hydrochloric acid 37 %, d = 1.19, M = 36.5 g/mol, from its bottle's label,
// p = 3: 100.0 mL at 0.100 mol/L take 0.829 mL of it, water first.
inline chemistry::StockFromLabel HydrochloricAcidLabel() {
    chemistry::StockFromLabel stock;
    chemistry::ComputeStockFromLabel("37", "1.19", "36.5", 3, stock);
    return stock;
}

inline PreparationSheet DilutionFromTheLabel() {
    const chemistry::StockFromLabel label = HydrochloricAcidLabel();
    const DilutionPress press = PressDilution(label.concentrationText, "0.100", "0.1000", 3,
                                              {.concentratedLabel = label.concentrated});
    return FromDocument(tools::DilutionSheet(
        {.stock = {.typed = label.concentrationText, .gramPerLitre = false, .molePerLitre = {}},
         .target = {.typed = "0.100", .gramPerLitre = false, .molePerLitre = {}},
         .targetVolume = "0.1000",
         .molarMass = {},
         .label = &label},
        3, press.results, press.lines, Program()));
}

// With the comma: C1 = 3,65 g/L of HCl (M = 36,5 g/mol), that is 0,1 mol/L,
// 100,0 mL from a stock at 1 mol/L, p = 3; the conversion's lines first.
inline PreparationSheet DilutionInGramsPerLitre() {
    const std::string separator = chemistry::DecimalSeparator();
    chemistry::SetDecimalSeparator(",");
    chemistry::ConvertedConcentration converted;
    chemistry::ConvertConcentration("3,65", chemistry::ConcentrationUnit::GramPerLitre, "36,5", "C1",
                                    converted);
    DilutionPress press = PressDilution("1", converted.concentrationText, "0,1000", 3);
    press.lines.insert(press.lines.begin(), converted.lines.begin(), converted.lines.end());
    chemistry::SetDecimalSeparator(separator);
    return FromDocument(tools::DilutionSheet(
        {.stock = {.typed = "1", .gramPerLitre = false, .molePerLitre = {}},
         .target = {.typed = "3,65", .gramPerLitre = true, .molePerLitre = converted.concentrationText},
         .targetVolume = "0,1000",
         .molarMass = "36,5",
         .label = nullptr},
        3, press.results, press.lines, Program()));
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

inline PreparationSheet SeriesExample() {
    const SeriesPress press = PressSeries(SeriesExampleData());
    return FromDocument(tools::SeriesSheet(SeriesExampleData(), 2, press.standards, press.used, press.needed,
                                           press.lines, Program()));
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

inline PreparationSheet TwelveStandardsExample() {
    const SeriesPress press = PressSeries(TwelveStandardsData());
    return FromDocument(tools::SeriesSheet(TwelveStandardsData(), 2, press.standards, press.used,
                                           press.needed, press.lines, Program()));
}

}  // namespace sheets::testing
