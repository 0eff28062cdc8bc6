// Mass of solid solute to weigh out for a solution of volume V (L) and
// concentration c (mol/L), from a solute of molar mass M (g/mol):
// n = c x V, m = M x n, shown in kilograms and in grams, in scientific and in
// decimal notation, to p significant figures, with the transcript that
// explains the calculation to a pupil.
//
//   V "3.0", c "0.01", M "249.6" ("." in force), m = 7.488 g:
//     p = 1 -> "7E-3"      "7E+0"      "0.007"     "7"
//     p = 2 -> "7.5E-03"   "7.5E+00"   "0.0075"    "7.5"
//     p = 4 -> "7.488E-03" "7.488E+00" "0.007488"  "7.488"
//   V "2", c "1", M "60", m = 120 g, p = 2 -> "1.2E-01" "1.2E+02" "0.12" "1.2E2"
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace chemistry {

// The four result texts, each with its box in the solution window.
enum class SoluteMassText {
    KilogramScientific,  // Edit24
    GramScientific,      // Edit25
    KilogramDecimal,     // Edit26
    GramDecimal,         // Edit27
};

// What the calculation needs from its caller. Every output is handed over the
// moment it is produced, so what came before a failure stays delivered.
struct SoluteMassOutput {
    // Receives a result text; returns the text its box shows afterwards. For
    // p = 1 the gram decimal line of the transcript quotes that text.
    std::function<std::string(SoluteMassText which, const std::string& text)> putResult;
    // Appends one transcript line at the end of the help memo.
    std::function<void(const std::string& line)> appendLine;
};

// Reads c, V and M (in this order) with ParseFloat and the separator in force,
// computes m = (c x V) x M in extended precision, rounded once when stored,
// and kg = m / 1000, then delivers:
//   - the four result texts: for p = 1 kilogram scientific, kilogram decimal,
//     gram scientific, gram decimal (one digit, pattern "#.E+", its decimal
//     form read back from it); for any other p kilogram scientific, gram
//     scientific, kilogram decimal, gram decimal (FormatExponent and
//     FormatGeneral with precision p). Each mass is written from its 15
//     figures (FromFifteenFigures), so that both units round a tie alike,
//     half away from zero: 0.2925 g is 0.293 g and 0.000293 kg to 3 figures;
//   - the 21 transcript lines; n = c x V is stored between lines 7 and 8 and
//     written from its 15 figures too.
// The input texts are quoted in the transcript exactly as given. p is any
// int: 1 takes the one-digit path; any other p below 2 or above 18 acts as 2
// or 18 in the number rules (their precision), so 0 and below give the
// two-figure results of p = 2, in their order.
//
// Throws EConvertError for the first unreadable text (concentration, volume,
// molar mass) and EOverflow for a value or mass beyond the 64-bit range, in
// both cases before anything is delivered. A product c x V beyond the 64-bit
// range while m fits throws EOverflow after the results and lines 1 to 7.
void ComputeSoluteMass(const std::string& volumeText, const std::string& concentrationText,
                       const std::string& molarMassText, int p, const SoluteMassOutput& output);

// The steps at the bench and the glassware for the mass just computed, as
// the dilution writes its own (chemistry/dilution.h), for the lines after
// the transcript's 21: a rule, "au laboratoire:" and seven steps (the
// weighing boat tared on the balance, m weighed, poured through a funnel
// into the volumetric flask of V, boat and funnel rinsed into the flask,
// dissolved in about three quarters of the volume, completed to the mark,
// stoppered and mixed), a rule, "verrerie à utiliser:", the weighing and the
// flask (FlaskLine). `gramText` is the mass in g as its box shows it (the
// gram decimal text), quoted as it is; V is read from the volume text with
// the separator in force, in mL to 15 figures. Nothing when there is nothing
// to weigh: V or m zero or less, or a text that does not read.
std::vector<std::string> SolutionBenchLines(const std::string& volumeText, const std::string& gramText);

}  // namespace chemistry
