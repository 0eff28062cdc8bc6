// The calibration curve ("dosage par étalonnage"): the standards of a series
// are measured (absorbance A with a spectrophotometer, Beer-Lambert's law;
// conductivity σ, Kohlrausch's law at low concentration; or any measure that
// is proportional to the concentration), then the unknown sample; the line of
// least squares through the points gives the unknown's concentration.
// Its uncertainty (ISO 8466-1), with several readings of the sample and a
// reference value: calibration_uncertainty.h.
//
// The line. From the n points (C_i, y_i) of the standards, in the core's
// extended type (every product and sum rounded to the 64-bit significand,
// each sum taken in the order of the rows, each result stored once as a
// 64-bit value; the sums and means are not results and stay in the extended
// type, so that a sum may lie beyond the 64-bit range, or below it, when the
// data and the results do not):
//   - through the origin (the default, as the laws say): y = k x C with
//       k = Σ C_i y_i / Σ C_i²,
//     the slope that makes Σ (y_i - k C_i)² smallest;
//   - affine, on request: y = a x C + b with, C̄ and ȳ the means,
//       a = Σ (C_i - C̄)(y_i - ȳ) / Σ (C_i - C̄)²,   b = ȳ - a C̄.
// The coefficient of determination, for both lines,
//       R² = 1 - SS_res / SS_tot,   SS_res = Σ (y_i - ŷ_i)²,   SS_tot = Σ (y_i - ȳ)²,
// ŷ_i = k C_i (or a C_i + b) being the line's value at C_i (y_i - (a C_i + b)
// computed with the unrounded slope and intercept). SS_tot is taken about
// the mean in both cases, so that R² of the line through the origin
// compares with the affine one (and is below it, possibly below 0 when the
// points are far from a line through the origin); for the affine line it is
// r², the square of the correlation coefficient. When every measure is the
// same, SS_tot is 0 and R² is not defined.
// Through the origin the transcript says so, and also gives the R² that a
// spreadsheet's trend line through the origin reports, taken about zero:
//       R²₀ = 1 - SS_res / Σ y_i²,
// never below R² (Σ y² = SS_tot + n ȳ²): 0.99997 where R² is 0.99990 in the
// worked example below.
// The unknown: C = y / k, or C = (y - b) / a, with the unrounded slope (and
// intercept).
//
// Zero reads as zero. A difference that only the binary rounding of the data
// makes non-zero is 0: one no larger than 2^-50 of the sum of its terms'
// sizes (the share of the horizontal line below), namely
//   - the unknown's y - b: |y - b| <= 2^-50 (|y| + |ȳ| + |a C̄|) (y = 0
//     exactly through the origin): C is 0 (its value too), written 0 to the
//     decimal place of the last of the p figures of the largest
//     concentration (FormatFixed(0, 18, d), d that count of decimals; "0"
//     when it is not 1 to 18);
//   - the intercept, b = ȳ - a C̄: |b| <= 2^-50 (|ȳ| + |a C̄|): b is 0,
//     written at its own decimal place (below);
//   - a residual y_i - ŷ_i: |y_i - ŷ_i| <= 2^-50 (|y_i| + |a C_i| + |ȳ| + |a C̄|)
//     (|y_i| + |k C_i| through the origin): 0 in SS_res.
// Example, affine, p = 3: C = 0, 1, 2, 3 mmol/L; A = 0.010, 0.160, 0.310,
// 0.460 (exactly A = 0.15 C + 0.010) and the blank as the sample, A = 0.010:
// y - b is 2.9E-18 in binary, C = 0.00 mmol/L (3 is 3.00 to 3 figures), not
// 0.0000000000000000196; SS_res = 0 and R² = 1.00000.
//
// How the numbers are written. Only the unknown's concentration is a result:
// it is written to p figures (FormatDecimalFigures). The line's coefficients
// are intermediate values, written with two guard figures so that reading
// them back does not spoil the p figures of the result:
//   - the slope k or a, and k or a per mol/L (or per g/L) when the
//     concentrations are in a sub-multiple: p + 2 significant figures,
//     without trailing zeros (FormatGeneral(x, p + 2, 2)); k and a are also
//     given to p figures with the result;
//   - the intercept b, in the unit of the measures: to the decimal place of
//     the last of the p + 2 figures of the largest measure in absolute value,
//     the resolution at which the line is known (FormatFixed(b, 18, d), d
//     that count of decimals; when it is not 0 to 18, the measures being
//     very large or very small, p + 2 figures as the slope);
//   - R² (and R²₀): p + 2 decimals (FormatFixed(R², 18, p + 2));
//   - SS_res, SS_tot (and Σ y²) in the transcript's line of R², which show
//     how R² is obtained: p + 2 significant figures, as the slope
//     ("R² = 1 - 3.88E-5 / 0.39334 = 0.99990").
// Each is written from its 15 figures (FromFifteenFigures), as every result is.
// p outside 1 to 18 acts as the nearest of them, as in every calculation of
// the core (the formatting limits it); the guard figures stop at 18.
// The other sums shown in the transcript (Σ C y, Σ C², Σ (C - C̄)(y - ȳ),
// Σ (C - C̄)²) and the means are written to 15 figures (FormatShortest).
// Every sum (and mean) is written from its value rounded to a double, but
// for one beyond the double's range or below its normal range (2^-1022),
// which is written from the extended value itself, with the same rule
// (FormatGeneral(Extended)): Σ C² of 1E160 and 2E160 is "5E320", of 1E-200
// and 2E-200 "5E-400", never a double's overflow nor 0.
// The slope's unit is the measure's per the concentration's: "L/mmol" for an
// absorbance, "(mS/cm)/(mmol/L)" for a measure with a unit.
//
// Refusals, nothing computed (CalibrationRefusalMessage gives the French text):
// a standard whose concentration or measure is missing, unreadable or (for
// the concentration) negative, a missing or unreadable unknown measure, fewer
// than two standards of non-zero concentration, all concentrations equal, and
// a horizontal line (k = 0 or a = 0: the unknown cannot be read; a slope whose
// sum Σ C y, or Σ (C - C̄)(y - ȳ), is no more than 2^-50 of the sum of its
// terms' sizes is only the rounding of the data read in binary, and counts as
// 0: "1|0.3" and "3|-0.1" make no slope, although 0.3 - 3 x 0.1 is not 0 in
// binary). A row of the table whose concentration and measure are both empty
// is no standard and is skipped; the standards keep the number of their row.
// Cautions, never refusals (CalibrationCaution, each with a transcript line):
// the unknown's concentration, to p figures, outside the range of the
// standards' concentrations (an extrapolation); a negative measure; R² as
// written below kAlignedR2 (or not defined): "les points ne sont pas alignés".
//
// Worked example, "." in force, p = 3, C in mmol/L:
//   C = 0, 1.0, 2.0, 3.0, 4.0, 5.0; A = 0.000, 0.152, 0.298, 0.455, 0.602, 0.748;
//   the unknown A = 0.380.
//   Through the origin: Σ C A = 8.261, Σ C² = 55, k = 0.1502 L/mmol
//     (150.2 L/mol), to p figures 0.150 L/mmol (150 L/mol);
//     R² = 1 - 3.88E-5 / 0.39334 = 0.99990 (R²₀ = 1 - 3.88E-5 / 1.2408 =
//     0.99997); C = 0.380 / 0.1502 = 2.53 mmol/L.
//   Affine: a = 2.6235 / 17.5 = 0.14991 L/mmol, b = 0.00105,
//     R² = 1 - 3.6705E-5 / 0.39334 = 0.99991, C = 2.53 mmol/L.
// ("," in force: 0,1502, 150,2, 2,53.)
//
// Data are read as typed, with "," or "." (ParseFloatEitherSeparator); a datum
// beyond the 64-bit range, or a result beyond it (a slope, per mol/L or g/L
// too, the intercept, the unknown's concentration), throws EOverflow before
// anything is returned, and nothing else does: concentrations 1E160 and
// 2E160 with measures 1 and 2 give k = 5E160 / 5E320 = 1E-160 and, for the
// measure 1.5, C = 1.5E160. A result whose text rounds past the top of the
// range ("1.8E+308" for 1.797E308 to 2 figures) is compared, for the
// cautions, as the value beyond every double it shows.
#pragma once

#include <string>
#include <vector>

namespace chemistry {

// The line drawn through the points.
enum class CalibrationLine {
    ThroughOrigin,  // y = k x C
    Affine,         // y = a x C + b
};

// What is measured: the law of the transcript and the quantity's name and unit.
enum class CalibrationMeasure {
    Absorbance,    // A, no unit: Beer-Lambert
    Conductivity,  // σ in mS/cm: Kohlrausch
    Other,         // a name and a unit typed
};

// The unit of the standards' concentrations.
enum class CalibrationUnit {
    MolPerLitre,
    MillimolPerLitre,
    MicromolPerLitre,
    GramPerLitre,
    MilligramPerLitre,
};

// "mol/L", "mmol/L", "µmol/L", "g/L", "mg/L".
std::string CalibrationUnitText(CalibrationUnit unit);

// Below this R² the points are not taken as aligned.
inline constexpr double kAlignedR2 = 0.99;

// One row of the table of standards, as typed.
struct CalibrationStandard {
    std::string concentration;
    std::string measure;
};

struct CalibrationData {
    std::vector<CalibrationStandard> standards;
    std::string unknownMeasure;
    CalibrationLine line = CalibrationLine::ThroughOrigin;
    CalibrationUnit unit = CalibrationUnit::MillimolPerLitre;
    CalibrationMeasure measure = CalibrationMeasure::Absorbance;
    // For CalibrationMeasure::Other: the quantity's name ("I") and unit ("µA",
    // or empty for none). The two others have their own.
    std::string measureName;
    std::string measureUnit;
};

// The quantity's name and unit: "A" and "", "σ" and "mS/cm", or the typed ones.
std::string CalibrationMeasureName(const CalibrationData& data);
std::string CalibrationMeasureUnit(const CalibrationData& data);

enum class CalibrationRefusalReason {
    None,
    MissingConcentration,     // a measure without its concentration
    UnreadableConcentration,  // ParseFloat refuses it
    NegativeConcentration,
    MissingMeasure,      // a concentration without its measure
    UnreadableMeasure,   // ParseFloat refuses it
    MissingUnknown,      // the unknown's measure is empty
    UnreadableUnknown,   // ParseFloat refuses it
    TooFewPoints,        // fewer than two standards of non-zero concentration
    SameConcentrations,  // every standard has the same concentration
    HorizontalLine,      // k = 0 or a = 0
};

struct CalibrationRefusal {
    CalibrationRefusalReason reason = CalibrationRefusalReason::None;
    int standard = 0;  // the row (1 to n) a refusal of a standard is about, otherwise 0
    std::string text;  // the text refused as unreadable, as typed
};

// The French message the window shows; empty for None.
std::string CalibrationRefusalMessage(const CalibrationRefusal& refusal);

enum class CalibrationCautionKind {
    Extrapolation,    // the unknown's concentration outside the standards' range
    NegativeMeasure,  // a standard's measure (standard 1 to n) or the unknown's (0)
    NotAligned,       // R² as written below kAlignedR2, or not defined
};

struct CalibrationCaution {
    CalibrationCautionKind kind = CalibrationCautionKind::NotAligned;
    int standard = 0;  // NegativeMeasure: the row, 0 for the unknown
    std::string line;  // the transcript's line, "attention : ..."
};

// One standard as read.
struct CalibrationPoint {
    int row = 0;  // 1 to n, the row of the table
    double concentration = 0;
    double measure = 0;
};

struct CalibrationResult {
    CalibrationRefusal refusal;  // reason None: everything below is filled

    CalibrationLine line = CalibrationLine::ThroughOrigin;
    std::vector<CalibrationPoint> points;
    double unknownMeasure = 0;

    // The line y = slope x C + intercept (intercept 0 through the origin).
    double slope = 0;
    double intercept = 0;
    bool r2Defined = false;
    double r2 = 0;
    double r2AboutZero = 0;  // through the origin: R² taken about 0, as a spreadsheet's trend line
    double unknownConcentration = 0;

    // Texts with the separator in force, units apart.
    std::string slopeText;                 // p + 2 figures: "0.1502"
    std::string slopeUnit;                 // "L/mmol"
    std::string slopeBaseText;             // per mol/L or g/L, p + 2 figures: "150.2"; empty in mol/L or g/L
    std::string slopeBaseUnit;             // "L/mol"; empty in mol/L or g/L
    std::string slopeFigures;              // p figures: "0.150"
    std::string slopeBaseFigures;          // p figures: "150"; empty in mol/L or g/L
    std::string interceptText;             // affine only: "0.00105"
    std::string r2Text;                    // "0.99990", or "non défini"
    std::string r2AboutZeroText;           // through the origin: "0.99997"; empty for the affine line
    std::string equation;                  // "A = 0.1502 x C", "A = 0.14991 x C + 0.00105"
    std::string unknownConcentrationText;  // p figures: "2.53"
    std::string concentrationUnit;         // "mmol/L"

    std::vector<CalibrationCaution> cautions;
    std::vector<std::string> transcript;
};

// The line, R², the unknown's concentration to p figures, the cautions and
// the transcript (see the rules above). Throws EOverflow as said there.
CalibrationResult ComputeCalibration(const CalibrationData& data, int p);

}  // namespace chemistry
