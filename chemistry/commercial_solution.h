// The stock solutions of a school lab come in bottles labelled with the mass
// percent w of the solute and the density d of the solution, not with a
// concentration. From the label and the molar mass M of the solute:
//   1 L of the solution weighs d x 1000 g (1 L of water weighs 1000 g),
//   it holds w / 100 of that mass of solute: Cm0 = (w / 100) x d x 1000 g/L,
//   and C0 = Cm0 / M mol/L,
// each shown to p significant figures, with the transcript that explains the
// reasoning to a pupil. C0 is handed to the dilution unrounded (15 figures):
// the rounding is for the eye, not for the next calculation. Also the conversion of a concentration between
// mol/L and g/L with the molar mass: Cm = C x M, C = Cm / M.
//
//   w "37", d "1.19", M "36.5" ("." in force): Cm0 = 440.3 g/L, C0 = 12.063... mol/L
//     p = 1 -> C0 "1E+1"      "10"     Cm0 "4E+2"      "400"
//     p = 3 -> C0 "1.21E+01"  "12.1"   Cm0 "4.40E+02"  "440"
//     for the dilution: C0 "12.0630136986301"
//   C1 "3.65" g/L, M "36.5": C1 = 3.65 / 36.5 = 0.1 mol/L
#pragma once

#include <string>
#include <vector>

namespace chemistry {

// The limits of a label's data. A mass percent is at most 100 %; a density
// above 25 is no solution's (the densest liquid metals stay below 14): it is
// most often a density typed in g/L, 1000 times too large.
inline constexpr int kLargestMassPercent = 100;
inline constexpr int kLargestDensity = 25;
// From this mass percent on, the transcript adds the handling of a concentrated stock.
inline constexpr int kConcentratedMassPercent = 10;

// Why a calculation from a label, or a conversion, is refused, nothing
// computed; see RefusalMessage. The datum at fault is told apart by
// LabelDatum or ConversionDatum.
enum class ConcentrationRefusal {
    None,                // computed
    EmptyDatum,          // a datum left empty
    NotPositive,         // a datum zero or negative
    PercentAbove100,     // w above kLargestMassPercent
    ImplausibleDensity,  // d above kLargestDensity
};

// The data of a label, in the order they are read; a refusal names one.
enum class LabelDatum { MassPercent, Density, MolarMass };

// The concentrations of the stock solution, each stored once.
struct StockFromLabel {
    double concentration = 0;      // C0, mol/L
    double massConcentration = 0;  // Cm0, g/L
    // C0 for the next calculation: FormatDatum (15 figures), with the separator in force.
    std::string concentrationText;
    // The data as typed, for the dilution's sheet.
    std::string massPercentText;
    std::string densityText;
    std::string molarMassText;
    // w is kConcentratedMassPercent or more: the transcript ends on the safety line.
    bool concentrated = false;
    // To p figures, with the separator in force.
    std::string concentrationScientific;      // C0, scientific notation
    std::string concentrationDecimal;         // C0, decimal notation
    std::string massConcentrationScientific;  // Cm0, scientific notation
    std::string massConcentrationDecimal;     // Cm0, decimal notation
    // The transcript, in the dilution window's words.
    std::vector<std::string> lines;
};

// Reads w, d and M (in this order) with "," or "." as the decimal separator
// (ReadPositiveDatum); a datum that is empty or reads as zero or less, a w above 100 and a
// d above 25 refuse the calculation there, and `result` is left untouched.
// Otherwise Cm0 = (w / 100) x d x 1000 and C0 = Cm0 / M are computed in
// extended precision, each stored once, and written to p figures (p is any
// int, taken as FiguresInRange(p), 1 to 18; the window gives 1 to 10), each
// rounded from its 15 figures (FromFifteenFigures):
// FormatExponent(x, p, 2) and FormatDecimalFigures(x, p); for p = 1, where
// FormatExponent would show two figures, one figure ("#.E+") as the dilution
// does.
//
// The transcript quotes the data as typed; the intermediate values (the mass
// of 1 L, the mass of solute, Cm0 in C0 = Cm0 / M) are written to 15 figures,
// as kept for the next step; only Cm0 and C0 are rounded to p figures. Two
// lines then say that C0 goes to the dilution with all its figures and give
// it (concentrationText). A w of 10 % or more adds the safety line.
//
// On a refusal, `refused` (when given) is set to the datum at fault.
// Throws EConvertError for an unreadable datum and EOverflow for a datum or a
// result beyond the 64-bit range (C0 for a tiny M), in both cases with
// `result` untouched.
ConcentrationRefusal ComputeStockFromLabel(const std::string& massPercentText, const std::string& densityText,
                                           const std::string& molarMassText, int p, StockFromLabel& result,
                                           LabelDatum* refused = nullptr);

// A refusal's message naming its datum: "w : le pourcentage massique w ne
// peut pas dépasser 100 % : ..." (NamedRefusal).
std::string RefusalMessage(ConcentrationRefusal refusal, LabelDatum datum);

enum class ConcentrationUnit {
    MolePerLitre,  // C, the concentration
    GramPerLitre,  // Cm, the mass concentration
};

// The data of a conversion, in the order they are read; a refusal names one.
enum class ConversionDatum { Concentration, MolarMass };

// A concentration typed in either unit, in both.
struct ConvertedConcentration {
    double concentration = 0;      // mol/L
    double massConcentration = 0;  // g/L
    // The concentration in mol/L for the next calculation: FormatDatum (15
    // figures), with the separator in force, as the transcript quotes it.
    std::string concentrationText;
    // Which unit was typed, then the conversion, once.
    std::vector<std::string> lines;
};

// Reads the concentration typed in `unit`, then M ("," or ".", as
// ComputeStockFromLabel does); empty and not positive refuse as in ComputeStockFromLabel.
// Computes the other unit in extended precision, stored once: C = Cm / M or
// Cm = C x M. `name` is the concentration's symbol ("C0", "C1"); its mass
// concentration is named with an "m" after the "C" ("Cm0", "Cm1").
// The typed texts are quoted as typed, the converted value written to 15
// figures (it is a datum of the next calculation, not a result).
//   "3.65" g/L, M "36.5", "C1":
//     "vous avez entré la concentration C1 en g/L: Cm1 = 3.65 g/L"
//     "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C1 = Cm1 / M = 3.65 g/L / 36.5 g/mol = 0.1
//     mol/L"
// On a refusal, `refused` (when given) is set to the datum at fault.
// Throws EConvertError and EOverflow as ComputeStockFromLabel does.
ConcentrationRefusal ConvertConcentration(const std::string& concentrationText, ConcentrationUnit unit,
                                          const std::string& molarMassText, const std::string& name,
                                          ConvertedConcentration& result, ConversionDatum* refused = nullptr);

// A conversion's refusal naming its datum: `name` for the concentration, "M"
// for the molar mass ("C1 : il faut entrer des nombres positifs").
std::string RefusalMessage(ConcentrationRefusal refusal, ConversionDatum datum, const std::string& name);

// The French message a window shows for a refusal; empty for None.
const std::string& RefusalMessage(ConcentrationRefusal refusal);

}  // namespace chemistry
