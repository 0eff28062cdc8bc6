// The standard uncertainty ("incertitude-type") of a prepared concentration,
// as a pupil writes a result: type B from a tolerance, the uncertainty
// combined through the model of the preparation, its budget (which source
// weighs most), the result written with its uncertainty and tied to the p
// figures the tools show, and a Monte-Carlo simulation that gives the same
// figures in every build.
//
// Everything is computed in the core's extended type (Extended: the same bits
// on every compiler and processor) and stored once as a 64-bit value; the one
// square root is this file's own, correctly rounded (ExtendedSquareRoot). No
// function of the maths library is used, so that the figures are the same
// natively, with long double as double, on 64-bit ARM and in WebAssembly.
//
// 1. Type B from a tolerance ±a (rectangular distribution): u = a / √3.
//      ±0,01 g -> u = 0,0057735 g;  ±0,10 mL -> u = 0,057735 mL.
//
// 2. Prepared from a solid (PreparedFromSolid): c = m_w / (M x V), the mass
//    weighed m_w in g (as shown to p figures), M in g/mol taken as exact, V in
//    L; u(m) from the balance's ±a in g, u(V) from the flask's ±a in mL:
//      u(c)/c = √((u(m)/m_w)² + (u(V)/V)²),  u(c) = c x u(c)/c.
//    CuSO4·5H2O, M = 249,6 g/mol, V = 0,1000 L, c = 0,100 mol/L, p = 3: m = 2,50 g;
//    balance ±0,01 g, 100 mL class A flask ±0,10 mL:
//      c = 2,50 / (249,6 x 0,1000) = 0,1001602... mol/L
//      u(m)/m = 0,2309 %, u(V)/V = 0,0577 %, u(c)/c = 0,2380 %, u(c) = 0,00023843... mol/L
//      "c = 0,10016 mol/L ; u(c) = 0,00024 mol/L (0,24 %)"
//      one figure: "c = 0,1002 mol/L ; u(c) = 0,0002 mol/L"
//      the balance carries 94,1 % of u(c)²: "la balance : 94 % de u(c)²".
//
// 3. Prepared by dilution (PreparedByDilution): C1 = (C0 x V0) / (1000 x V1),
//    V0 in mL (as shown to p figures), V1 in L;
//      u(C1)/C1 = √((u(C0)/C0)² + (u(V0)/V0)² + (u(V1)/V1)²).
//    u(C0)/C0 is given as a relative uncertainty in %; when it is absent C0 is
//    taken as exact, left out of the budget, and the budget's first line says so.
//    C0 = 0,100 mol/L with u(C0)/C0 = 0,24 %, V0 = 10,0 mL (10 mL class A
//    one-mark pipette ±0,020 mL), V1 = 0,1000 L (100 mL flask ±0,10 mL):
//      u(V0)/V0 = 0,1155 %, u(V1)/V1 = 0,0577 %, u(C1)/C1 = 0,2725 %
//      "C1 = 0,010000 mol/L ; u(C1) = 0,000027 mol/L (0,27 %)"
//
// 4. The tolerances of the glassware: glassware_tolerance.h.
//
// 5. Writing a result with its uncertainty (WriteWithUncertainty):
//    - u is read at 15 significant figures (the 18 digits of the number rules
//      rounded half away from zero to 15), then rounded half away from zero
//      to 2 significant figures, or 1;
//    - the value is read at 15 figures and rounded, half away from zero, to
//      the place of u's last figure (after a carry: 9,96 gives "10", whose
//      last figure is the units);
//    - u/x is given in %, read at 15 figures and rounded to 2 figures;
//    - both in decimal notation with the separator in force, the zeros that
//      carry the place written ("0,0010", "0,010000", "120").
//      u 0,000995  -> "0,0010"     u 9,96 -> "10"       u 0,000245 -> "0,00025"
//      (0,000245 is a little below the tie as a 64-bit value, and its 18
//      digits alone would give 0,00024: read at 15 figures it is the tie, and
//      half away from zero goes up.)
//
// 6. The budget (UncertaintyBudget, BudgetLines): each source's value,
//    tolerance, u, u/x and share of u(c)², (u_i/x_i)² / Σ (u_j/x_j)².
//
// 7. The simulation (SimulatePreparation): kSimulationDraws preparations.
//    The generator is SplitMix64, started from kSimulationSeed:
//      state += 0x9E3779B97F4A7C15;
//      z = state; z = (z ^ (z >> 30)) x 0xBF58476D1CE4E5B9;
//      z = (z ^ (z >> 27)) x 0x94D049BB133111EB;  next = z ^ (z >> 31)
//    (64-bit unsigned arithmetic, wrapping). A uniform number is
//    U = (next >> 11) x 2^-53, in [0, 1), exact. For each preparation in
//    turn, each source of the budget in its order (solid: m, then V;
//    dilution: C0 when its uncertainty is given, V0, V1) takes the next
//    uniform number and is drawn as x + a x (2U - 1) in extended precision,
//    a being its half-width: the tolerance, or √3 x u(C0) for C0. The
//    preparation's concentration is the model's formula on the drawn values
//    (V in L drawn as V + (a / 1000) x (2U - 1)), stored as a 64-bit value.
//    The mean is Σ c_i / N, the standard deviation √(Σ (c_i - mean)² / (N - 1)),
//    both in extended precision; the histogram has `bins` equal bins from
//    the lowest draw to the highest, a draw in bin floor((c - lowest) / width)
//    (the highest in the last).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/extended.h"
#include "chemistry/glassware_tolerance.h"
#include "chemistry/number_text.h"

namespace chemistry {

// ---- Arithmetic ---------------------------------------------------------------

// The square root, correctly rounded to the extended format (ties cannot
// occur). -0 gives -0, +infinity itself; a negative value or a not-a-number
// gives the default not-a-number.
Extended ExtendedSquareRoot(Extended x);

// u = a / √3, √3 rounded once to the extended format.
Extended TypeBFromTolerance(Extended tolerance);

// ---- Rounding from 15 figures ------------------------------------------------

// The value read at 15 significant figures (ToDecimalForm(value, 15, ...)),
// then rounded half away from zero to `figures` significant figures (1 to 15).
//   RoundFromFifteenFigures(0.000995, 2) -> digits "1", exponent -2 (0,0010)
DecimalForm RoundFromFifteenFigures(double value, int figures);

// The value read at 15 significant figures, then rounded half away from zero
// so that its last digit is at 10^place.
//   RoundFromFifteenFiguresAt(0.1001602564, -5) -> digits "10016", exponent 0
DecimalForm RoundFromFifteenFiguresAt(double value, int place);

// A rounded form written in decimal notation down to 10^place, the zeros
// that carry the place included; zero is "0" and the zeros after the
// separator; no "-" for a form that rounded to zero.
//   WriteAtPlace({"10016", 0}, -5, ",") -> "0,10016"   WriteAtPlace({"12", 3}, 1, ",") -> "120"
std::string WriteAtPlace(const DecimalForm& form, int place, std::string_view separator);

// ---- Writing a result with its uncertainty -------------------------------------

inline constexpr int kDefaultUncertaintyFigures = 2;

// A value with its standard uncertainty, both in the same unit, and the
// relative uncertainty u/x (a ratio, not %).
struct UncertainValue {
    double value = 0;
    double uncertainty = 0;
    double relative = 0;
};

struct WrittenUncertainty {
    std::string value;        // "0,10016"
    std::string uncertainty;  // "0,00024"
    std::string relative;     // "0,24" (in %)
    int place = 0;            // u's last figure is at 10^place: -5
    // "c = 0,10016 mol/L ; u(c) = 0,00024 mol/L (0,24 %)"; with one figure
    // of u, the relative uncertainty is left out:
    // "c = 0,1002 mol/L ; u(c) = 0,0002 mol/L".
    std::string line;
};

// The rule of point 5. `figures` is 1 or 2 (1 and below write one figure,
// 2 and above two). A zero uncertainty (every source taken as exact) writes
// the value at 15 figures (FormatShortest), u "0" and u/x "0", place 0; so
// does a value or an uncertainty that is not finite, with FormatShortest's
// "INF" or "NAN" for it (the models never give one).
WrittenUncertainty WriteWithUncertainty(std::string_view symbol, const UncertainValue& x,
                                        std::string_view unit, int figures);
WrittenUncertainty WriteWithUncertainty(std::string_view symbol, const UncertainValue& x,
                                        std::string_view unit, int figures, std::string_view separator);

// A percentage (given as a ratio) read at 15 figures and written to 2
// significant figures: 0.0023805 -> "0,24", 0.94118 -> "94", 1 -> "100".
std::string PercentText(double ratio, std::string_view separator);

// How the p figures the tool shows compare with the place the uncertainty
// justifies.
enum class FiguresVerdict {
    FewerDecimals,  // p stops before u's place: p may be raised
    SameDecimals,   // p stops at u's place
    MoreDecimals,   // p goes past u's place: its last figures are not sure
    ExactData,      // u is zero: nothing limits the figures
};

struct FiguresComparison {
    FiguresVerdict verdict = FiguresVerdict::SameDecimals;
    int figuresPlace = 0;  // the last of the p figures is at 10^figuresPlace
    std::string sentence;  // in words a pupil understands, see below
};

// `shown` is the value as the tool shows it to p figures (FormatDecimalFigures:
// its last figure is at 10^(exponent - p) once rounded), `written` the result
// written by WriteWithUncertainty for the same quantity.
//   c, 0.100 mol/L, p = 3, written "0,10016" / "0,00024" (place -5):
//   "Avec p = 3, c = 0,100 mol/L s'arrête aux millièmes ; l'incertitude
//    u(c) = 0,00024 mol/L permet d'écrire c jusqu'aux cent-millièmes :
//    c = 0,10016 mol/L. p = 3 montre moins de décimales que l'incertitude ne le
//    justifie : on peut en garder davantage."
//   the same with u(c) = 0,0024 (place -4, value "0,1002"), p = 5, c = 0,10016:
//   "... s'arrête aux cent-millièmes ; l'incertitude u(c) = 0,0024 mol/L ne
//    permet d'écrire c que jusqu'aux dix-millièmes : c = 0,1002 mol/L. p = 5
//    montre plus de décimales que l'incertitude ne le justifie : les derniers
//    chiffres ne sont pas sûrs."
//   at the same place: "... s'arrête aux dix-millièmes, là où l'incertitude
//    u(c) = 0,0024 mol/L le permet : p = 4 convient."
FiguresComparison CompareFiguresWithUncertainty(std::string_view symbol, double shown, int p,
                                                const WrittenUncertainty& written, std::string_view unit);
FiguresComparison CompareFiguresWithUncertainty(std::string_view symbol, double shown, int p,
                                                const WrittenUncertainty& written, std::string_view unit,
                                                std::string_view separator);

// "aux unités", "aux dixièmes", ..., "aux milliardièmes", "aux dizaines", ...,
// "aux millions"; beyond, "à la 12e décimale" and "au chiffre des 10^7".
std::string PlaceName(int place);

// ---- A tolerance as typed ---------------------------------------------------------

// Why a tolerance is refused, nothing computed: the tool names its box and
// puts the focus in it. Zero is accepted: the source is then exact.
enum class ToleranceRefusal {
    None,
    Negative,                // below zero
    NotSmallerThanQuantity,  // ±a not below the quantity it bears on (±100 mL on a 100 mL flask)
};

// The check of one tolerance against its quantity, in the same unit (for
// u(C0)/C0 in %, the quantity is 100). A not-a-number is not smaller.
ToleranceRefusal CheckTolerance(double tolerance, double quantity);

// "une tolérance ne peut pas être négative", "la tolérance doit être plus
// petite que la grandeur mesurée"; empty for None. A tool puts its box's name
// before it with NamedRefusal (significant_figures.h).
std::string ToleranceRefusalMessage(ToleranceRefusal refusal);

// ---- The models and their budget -------------------------------------------------

// One source of uncertainty, in the unit the pupil reads it in.
struct UncertaintySource {
    std::string name;    // "la balance", "la fiole jaugée", "la solution mère"
    std::string symbol;  // "m", "V", "C0", "V0", "V1"
    std::string unit;    // "g", "mL", "mol/L"
    double value = 0;
    // ±a; nothing for C0, whose u is given relative.
    std::optional<double> tolerance;
    double halfWidth = 0;  // a, or √3 x u for C0: the simulation's draw
    double uncertainty = 0;
    double relative = 0;  // u / x
    double share = 0;     // of u(c)², 0 to 1
    // What BudgetLines writes for the value and the tolerance; empty:
    // FormatShortest with the separator of the call. A tool sets them to the
    // texts it shows ("2,50", "0,10").
    std::string valueText;
    std::string toleranceText;
};

enum class PreparationModel { FromSolid, ByDilution };

struct SolidPreparation {
    double massGrams = 0;              // m_w, weighed (as shown to p figures)
    double molarMass = 0;              // M, g/mol, exact
    double volumeLitres = 0;           // V
    double balanceToleranceGrams = 0;  // ±a of the balance
    double flaskToleranceMl = 0;       // ±a of the flask
};

struct DilutionPreparation {
    double stockConcentration = 0;               // C0, mol/L
    std::optional<double> stockRelativePercent;  // u(C0)/C0 in %; nothing: C0 exact
    double pipettedMl = 0;                       // V0 (as shown to p figures)
    GlasswareKind pipetteKind = GlasswareKind::VolumetricPipette;
    double pipetteToleranceMl = 0;  // ±a of V0's glassware
    double flaskLitres = 0;         // V1
    double flaskToleranceMl = 0;    // ±a of the flask
};

struct UncertaintyBudget {
    PreparationModel model = PreparationModel::FromSolid;
    SolidPreparation solid;
    DilutionPreparation dilution;
    std::vector<UncertaintySource> sources;  // in the order of the model
    UncertainValue result;                   // c, u(c), u(c)/c in mol/L
};

// The budget of point 2: sources "la balance" (m, g), "la fiole jaugée" (V,
// in mL: V x 1000). Throws EZeroDivide for m, M or V zero, and EOverflow or
// EInvalidOp (StoreDouble) for a result beyond the 64-bit range; the tools
// refuse such data before.
UncertaintyBudget PreparedFromSolid(const SolidPreparation& data);

// The budget of point 3: sources "la solution mère" (C0, when its u is
// given), V0's glassware (GlasswareName), "la fiole jaugée" (V1, in mL).
// Throws as PreparedFromSolid does, for C0, V0 or V1 zero.
UncertaintyBudget PreparedByDilution(const DilutionPreparation& data);

// The budget's lines for the transcript and the sheet, `symbol` being the
// result's ("c", "C1"), u and u/x of each source written to `figures`
// figures (as WriteWithUncertainty), its share to 2:
//   "M = 249,6 g/mol est pris comme exact : son incertitude n'est pas comptée."
// (the mass's text "2,50" and the flask's "0,10" set by the tool):
//   "la balance : m = 2,50 g ; ± 0,01 g ; u(m) = 0,01 / √3 = 0,0058 g ;
//     u(m)/m = 0,23 % ; 94 % de u(c)²"
//   "la fiole jaugée : V = 100 mL ; ± 0,10 mL ; u(V) = 0,10 / √3 = 0,058 mL ;
//     u(V)/V = 0,058 % ; 5,9 % de u(c)²"
//   "u(c)/c = √((u(m)/m)² + (u(V)/V)²) = 0,24 %"
//   "u(c) = c × u(c)/c = 0,00024 mol/L"
// For a dilution with C0 exact: "C0 est pris comme exact : son incertitude
// n'est pas comptée." first; with its u: "la solution mère : C0 = 0,100 mol/L ;
// u(C0)/C0 = 0,24 % (donnée) ; u(C0) = 0,00024 mol/L ; 78 % de u(C1)²".
std::vector<std::string> BudgetLines(const UncertaintyBudget& budget, std::string_view symbol, int figures);
std::vector<std::string> BudgetLines(const UncertaintyBudget& budget, std::string_view symbol, int figures,
                                     std::string_view separator);

// The source that carries the largest share (the first on a tie), in words:
// "la balance : 94 % de u(c)²".
std::string LargestShareLine(const UncertaintyBudget& budget, std::string_view symbol,
                             std::string_view separator);

// ---- The simulation ------------------------------------------------------------

inline constexpr int kSimulationDraws = 100000;
inline constexpr std::uint64_t kSimulationSeed = 2019;
inline constexpr int kHistogramBins = 20;

// SplitMix64 as point 7 writes it.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // (Next() >> 11) x 2^-53, exact, in [0, 1).
    double NextUniform();

private:
    std::uint64_t state_;
};

struct Simulation {
    std::uint64_t seed = kSimulationSeed;
    int draws = 0;
    double mean = 0;
    double standardDeviation = 0;
    double lowest = 0;          // the lowest draw
    double highest = 0;         // the highest draw
    std::vector<double> edges;  // bins + 1 edges, from lowest to highest
    std::vector<int> counts;    // bins counts, adding up to draws
};

// Point 7 on the budget's model. `draws` below 2 counts as 2, `bins` is kept
// within 1 to 200. When every draw is the same value (every tolerance zero)
// every edge is that value and the first bin holds every draw.
Simulation SimulatePreparation(const UncertaintyBudget& budget, int draws = kSimulationDraws,
                               int bins = kHistogramBins, std::uint64_t seed = kSimulationSeed);

// The histogram's edges written by the rule: the bin width, read at 15
// figures and rounded to 2 figures, gives the place each edge is written to
// (a width of 0,000049995 is 0,000050: 0,099661, 0,099711, ...); when every draw is
// the same value, each edge is written at 15 figures.
std::vector<std::string> HistogramEdgeTexts(const Simulation& simulation, std::string_view separator);

// The simulation's lines, `symbol` and `unit` the result's:
//   "simulation : 100 000 préparations tirées au hasard, chaque source selon sa
//    loi rectangulaire (générateur SplitMix64, graine 2019)"
//   "moyenne des c simulées : 0,10016 mol/L ; écart-type : 0,00024 mol/L"
//   "la simulation donne u(c) = 0,00024 mol/L, comme le calcul"
//   or, when the written figures differ:
//   "la simulation donne u(c) = 0,00025 mol/L, le calcul u(c) = 0,00024 mol/L"
// The mean is written to the place of the written standard deviation.
std::vector<std::string> SimulationLines(const Simulation& simulation, const UncertaintyBudget& budget,
                                         std::string_view symbol, std::string_view unit, int figures);
std::vector<std::string> SimulationLines(const Simulation& simulation, const UncertaintyBudget& budget,
                                         std::string_view symbol, std::string_view unit, int figures,
                                         std::string_view separator);

}  // namespace chemistry
