// The help texts' worked examples (tools/tests/worked_presses.h) made into
// sheets the way a window does: the lines of the press and the texts of its
// boxes, the program named by the application's name.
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
#include "tools/dilution_tool.h"
#include "tools/molar_mass_tool.h"
#include "tools/series_sheet.h"
#include "tools/solution_tool.h"
#include "tools/tests/worked_presses.h"

namespace sheets::testing {

// The date every test sheet carries.
inline QDate FixedDate() {
    return QDate(2026, 12, 16);
}

using namespace tools::testing;  // the presses of the worked examples

// The program on the sheet: the application's name, as the windows give it.
inline std::string Program() {
    return QCoreApplication::applicationName().toStdString();
}

inline tools::Sheet MolarMassExample() {
    const MolarMassPress press = PressValidate(DefaultFormula());
    return tools::MolarMassSheet(press.formula, press.total, press.lines, Program());
}

inline tools::Sheet SolutionExample() {
    const SolutionPress press = PressSolution();
    return tools::SolutionSheet("3.0", "0.01", "249.6", 2, press.results, press.lines, Program());
}

// The help example pressed in the tool with the name of its solution: the
// name first, then the 21 lines and the steps at the bench with their glassware.
inline tools::Sheet NamedSolutionExample() {
    tools::SolutionTool tool(Program());
    tool.Validate({{"volume", "3.0"},
                   {"concentration", "0.01"},
                   {"molar-mass", "249.6"},
                   {"p", "2"},
                   {"name", "sulfate de cuivre(II)"}});
    return *tool.LastSheet();
}

// The same without a name: the bench alone.
inline tools::Sheet SolutionWithItsBench() {
    tools::SolutionTool tool(Program());
    tool.Validate({{"volume", "3.0"}, {"concentration", "0.01"}, {"molar-mass", "249.6"}, {"p", "2"}});
    return *tool.LastSheet();
}

// The longest dilution transcript (a concentrated stock, no standard
// pipette nor flask) pressed in the tool, named.
inline tools::Sheet NamedConcentratedDilution() {
    tools::DilutionTool tool(Program());
    tool.Validate(
        {{"stock", "25"}, {"target", "1"}, {"volume", "0.3"}, {"p", "2"}, {"name", "acide chlorhydrique"}});
    return *tool.LastSheet();
}

inline tools::Sheet DilutionExample() {
    const DilutionPress press = PressDilution();
    return tools::DilutionSheet("0.10", "0.010", "0.100", 2, press.results, press.lines, Program());
}

// The longest transcript: 12 mL to take, no standard pipette nor flask for
// it, so the transcript proposes other glassware.
inline tools::Sheet DilutionWithoutStandardGlassware() {
    const DilutionPress press = PressDilution("0.5", "0.02", "0.3", 2);
    return tools::DilutionSheet("0.5", "0.02", "0.3", 2, press.results, press.lines, Program());
}

// A concentrated stock typed by hand, 25 mol/L, above the usual 20: its
// caution, the steps with the water first, and 12 mL from 300 mL, which no
// standard pipette nor flask gives: the longest dilution transcript.
inline tools::Sheet ConcentratedDilutionWithoutStandardGlassware() {
    const DilutionPress press = PressDilution("25", "1", "0.3", 2);
    return tools::DilutionSheet("25", "1", "0.3", 2, press.results, press.lines, Program());
}

inline tools::Sheet DilutionFromTheLabel() {
    const chemistry::StockFromLabel label = HydrochloricAcidLabel();
    const DilutionPress press = PressDilution(label.concentrationText, "0.100", "0.1000", 3,
                                              {.concentratedLabel = label.concentrated});
    return tools::DilutionSheet(
        {.stock = {.typed = label.concentrationText, .gramPerLitre = false, .molePerLitre = {}},
         .target = {.typed = "0.100", .gramPerLitre = false, .molePerLitre = {}},
         .targetVolume = "0.1000",
         .molarMass = {},
         .label = &label},
        3, press.results, press.lines, Program());
}

// With the comma: C1 = 3,65 g/L of HCl (M = 36,5 g/mol), that is 0,1 mol/L,
// 100,0 mL from a stock at 1 mol/L, p = 3; the conversion's lines first.
inline tools::Sheet DilutionInGramsPerLitre() {
    const std::string separator = chemistry::DecimalSeparator();
    chemistry::SetDecimalSeparator(",");
    chemistry::ConvertedConcentration converted;
    chemistry::ConvertConcentration("3,65", chemistry::ConcentrationUnit::GramPerLitre, "36,5", "C1",
                                    converted);
    DilutionPress press = PressDilution("1", converted.concentrationText, "0,1000", 3);
    press.lines.insert(press.lines.begin(), converted.lines.begin(), converted.lines.end());
    chemistry::SetDecimalSeparator(separator);
    return tools::DilutionSheet(
        {.stock = {.typed = "1", .gramPerLitre = false, .molePerLitre = {}},
         .target = {.typed = "3,65", .gramPerLitre = true, .molePerLitre = converted.concentrationText},
         .targetVolume = "0,1000",
         .molarMass = "36,5",
         .label = nullptr},
        3, press.results, press.lines, Program());
}

inline tools::Sheet SeriesExample() {
    const SeriesPress press = PressSeries(SeriesExampleData());
    return tools::SeriesSheet(SeriesExampleData(), 2, press.standards, press.used, press.needed, press.lines,
                              Program());
}

inline tools::Sheet TwelveStandardsExample() {
    const SeriesPress press = PressSeries(TwelveStandardsData());
    return tools::SeriesSheet(TwelveStandardsData(), 2, press.standards, press.used, press.needed,
                              press.lines, Program());
}

}  // namespace sheets::testing
