// Preparing a solution by dilution: from a stock solution ("solution mère")
// of concentration C0 (mol/L), a volume V1 (L) of a solution ("solution
// fille") of lower concentration C1 (mol/L). The amount of solute is kept,
// C0 x V0 = C1 x V1, so the volume to take is V0 = C1 x V1 / C0 and the
// dilution factor F = C0 / C1 = V1 / V0. V0 is shown in litres and in
// millilitres, in scientific and in decimal notation, and F, to p significant
// figures, with the transcript that explains the calculation to a pupil and
// names the glassware.
//
//   C0 "0.10", C1 "0.010", V1 "0.100" ("." in force), V0 = 0.01 L = 10 mL, F = 10:
//     p = 1 -> "1E-2"     "1E+1"     "0.01"   "10"    F "10"
//     p = 2 -> "1.0E-02"  "1.0E+01"  "0.010"  "10"    F "10"
//     p = 3 -> "1.00E-02" "1.00E+01" "0.0100" "10.0"  F "10.0"
//     glassware: a 10 mL volumetric pipette, a 100 mL volumetric flask.
//   C0 "0.5", C1 "0.02", V1 "0.3", p = 2: V0 = 12 mL, F = 25; no standard
//     pipette gives 12 mL and 300 mL is no standard flask: a graduated pipette
//     or a burette, or V1 = 250 mL, taken with a 10 mL pipette (10 x 25 = 250).
#pragma once

#include <functional>
#include <string>

namespace chemistry {

// The five result texts, each with its box in the dilution window.
enum class DilutionText {
    LitreScientific,       // V0 in L, scientific notation
    MillilitreScientific,  // V0 in mL, scientific notation
    LitreDecimal,          // V0 in L, decimal notation where the format allows it
    MillilitreDecimal,     // V0 in mL, decimal notation where the format allows it
    Factor,                // F, decimal notation where the format allows it
};

// The data of a dilution, in the order they are read; a refusal names one.
enum class DilutionDatum { StockConcentration, TargetConcentration, TargetVolume };

// Why a dilution is refused, nothing computed; see RefusalMessage.
enum class DilutionRefusal {
    None,               // computed and delivered
    EmptyDatum,         // a datum left empty
    NotPositive,        // a datum zero or negative
    NotADilution,       // C1 >= C0: a dilution cannot raise the concentration
    TooSmallToMeasure,  // V0 below 0.1 mL
};

// What the calculation needs from its caller; every output is handed over the
// moment it is produced.
struct DilutionOutput {
    std::function<void(DilutionText which, const std::string& text)> putResult;
    // Appends one transcript line at the end of the help memo.
    std::function<void(const std::string& line)> appendLine;
    // Told, before a refusal returns, which datum it is about: the one read
    // for an empty or not positive datum, C1 when it is not below C0, V1 when
    // V0 is too small to measure (a larger V1 is the remedy). May be empty.
    std::function<void(DilutionDatum datum)> refusedDatum = {};
};

// What the dilution knows of C0 beyond its text.
struct StockOrigin {
    // C0 was computed from a bottle's label (commercial_solution.h) whose mass
    // percent w is kConcentratedMassPercent or more: a concentrated stock.
    bool concentratedLabel = false;
};

// Above this C0 (mol/L), or from a concentrated label, the stock is
// concentrated: the bench steps put the water into the flask first.
inline constexpr double kConcentratedStock = 1;

// The standard volumetric glassware of a school lab, in mL.
inline constexpr int kStandardPipettesMl[] = {1, 2, 5, 10, 20, 25, 50, 100};
inline constexpr int kStandardFlasksMl[] = {25, 50, 100, 200, 250, 500, 1000};

// The smallest volume measured at the bench, in mL.
inline constexpr double kSmallestMeasurableMl = 0.1;

// Beyond these the data are computed all the same, but the transcript adds a
// caution: the volume was perhaps typed in mL, the concentration in another unit.
inline constexpr double kSmallestUsualVolumeMl = 10;
inline constexpr double kLargestUsualVolumeMl = 2000;
inline constexpr double kLargestUsualConcentration = 20;  // mol/L

// Reads C0, C1 and V1 (in this order) with "," or "." as the decimal
// separator (ReadPositiveDatum); results are written with the one in force; a datum that is empty, or reads
// as zero or less, refuses the dilution there. Then C1 >= C0 refuses it, V0 = (C1 x V1) / C0 and F = C0 / C1
// are computed in extended precision and stored once, and a V0 below 0.1 mL (to 15 significant figures)
// refuses it. Otherwise delivers the five result texts in the order of DilutionText, then the transcript
// lines.
//
// p is any int, taken as FiguresInRange(p) (1 to 18). Results to p figures,
// each rounded from its 15 figures (FromFifteenFigures), so that V0 in L and
// in mL round alike (0.01875 L and 18.75 mL: 0.0188 L and 18.8 mL):
// scientific FormatExponent(x, p, 2), for p = 1, where that would show two
// figures, one figure as the solution window does ("#.E+"); decimal
// FormatDecimalFigures(x, p) ("0.010", "25.0", "500"; E form from 10^6 up).
// The bench steps and the glassware name V0 by its decimal text.
//
// Cautions, one line each after the datum concerned, never a refusal: V1 (to
// 15 figures) above 2 L or below 10 mL, C0 above 20 mol/L.
//
// Bench steps: for a concentrated stock (IsConcentratedStock) a line of
// protection, then about half the flask's volume of distilled water first,
// the stock poured into it, the flask swirled and let cool if it warms, and
// only then completed to the mark; otherwise the stock into the empty flask,
// then completed to the mark.
//
// Glassware: V0 rounded to p figures, in mL, names a standard pipette when it
// equals one; otherwise the transcript suggests a graduated pipette or a
// burette and, when one exists, a standard flask V1' = Vp x C0 / C1 (to 15
// figures) that a standard pipette Vp would serve, the one closest to V1
// however large (the smaller on a tie). V1 (to 15 figures) is said to be a
// standard flask or not.
//
// Throws EConvertError for an unreadable datum and EOverflow for a datum or a
// result (V0 in L or mL, V1 in mL, F) beyond the 64-bit range, in both cases
// before anything is delivered. What only reads a rounded text back (the
// pipette, the flasks, the 0.1 mL limit, the cautions) never fails: a result
// that exists at the top of the range is delivered.
DilutionRefusal ComputeDilution(const std::string& stockConcentrationText,
                                const std::string& targetConcentrationText,
                                const std::string& targetVolumeText, int p, const DilutionOutput& output,
                                StockOrigin origin = {});

// Whether a stock of concentration C0 (mol/L) is handled as concentrated:
// C0 above kConcentratedStock, or from a concentrated label.
bool IsConcentratedStock(double C0, StockOrigin origin);

// The French message the window shows for a refusal; empty for None.
const std::string& RefusalMessage(DilutionRefusal refusal);

// The same, naming its datum first: "C1 : nombre négatif ou nul  non autorisé "
// (NamedRefusal).
std::string RefusalMessage(DilutionRefusal refusal, DilutionDatum datum);

// The bench's texts that every preparation in a volumetric flask shares, the
// dilution's and the solution's (chemistry/solution.h), numbered:
//   CompleteToTheMarkStep(3) -> "3. compléter avec de l'eau distillée jusqu'au trait de jauge;"
//   CloseAndMixStep(4)       -> "4. boucher et retourner plusieurs fois la fiole pour homogénéiser la
//   solution."
std::string CompleteToTheMarkStep(int number);
std::string CloseAndMixStep(int number);
// The flask for a volume of `volumeMl` mL (written to 15 figures, a standard
// one when it is one to 15 figures), named by its symbol:
//   "pour préparer V1 = 100 mL : une fiole jaugée de 100 mL."
//   "aucune fiole jaugée standard ne contient V1 = 300 mL : choisissez si possible 25, 50, ..."
std::string FlaskLine(const std::string& symbol, double volumeMl);

}  // namespace chemistry
