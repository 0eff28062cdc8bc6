// The uncertainty of the concentration read back from a calibration line
// (ISO 8466-1), over calibration.h: the line is computed again from the
// points that ComputeCalibration read, with the same sums in the same order
// (calibration.h), and nothing of ComputeCalibration's results or transcript
// changes.
//
// Everything is computed in the core's extended type, each sum taken in the
// order of the rows (the readings in the order typed), the square roots
// correctly rounded (ExtendedSquareRoot), each result stored once as a
// 64-bit value, so that the figures are the same in every build.
//
// The standards' concentrations are taken as exact: only the scatter of the
// measures about the line is counted (the transcript says so).
//
// The sample's readings: one to kMaxSampleReadings, typed in one box and
// separated by ";" or blanks ("0,318 ; 0,322 ; 0,320"); an empty box is the
// one reading of CalibrationData::unknownMeasure. N̂ is their number, ȳ_s =
// Σ y_s / N̂ their mean: the reading of the sample. With N̂ ≥ 2 their
// standard deviation s = √(Σ (y_s - ȳ_s)² / (N̂ - 1)) is given too, with
// s / √N̂, the type A evaluation of the mean.
//
// Affine line (N standards, ν = N - 2 degrees of freedom), with C̄, ȳ,
// Sxx = Σ (C_i - C̄)² and SS_res = Σ (y_i - ŷ_i)² as in calibration.h:
//   s_y = √(SS_res / (N - 2)),   s_x0 = s_y / |a|,
//   C = (ȳ_s - b) / a,
//   u(C) = (s_y / |a|) x √(1/N̂ + 1/N + (ȳ_s - ȳ)² / ((a x a) x Sxx)),
//   the three terms added in that order.
// Through the origin (ν = N - 1), with ΣC² = Σ C_i²:
//   s_y = √(SS_res / (N - 1)),   s_x0 = s_y / |k|,   C = ȳ_s / k,
//   u(C) = (s_y / |k|) x √(1/N̂ + ȳ_s² / ((k x k) x ΣC²)).
// C is 0 when ȳ_s - b is within the rounding of its terms (calibration.h's
// "zero reads as zero").
//
// The 95 % interval: U = t x u(C), t Student's two-sided 95 % quantile for
// ν from kStudent95 (ν = 1 to 11; beyond 11, the value for 11, a little
// larger than the true one: the interval is a little wider, and the
// transcript says so). Its ends C - U and C + U are computed unrounded and
// written to the decimal place of U as written.
// ν = 0 (an affine line through two standards): no uncertainty, said in
// words; nothing is refused.
// The slope is not significantly different from zero when
// |a| x √Sxx <= t x s_y (|k| x √ΣC² through the origin): the interval for C
// is then unbounded (ISO 8466-1, Fieller); a caution says so.
//
// Writing: u(C) and U by WriteWithUncertainty (u to 2 figures, or 1), C to
// the same decimal place; the transcript's intermediate values (s_y, s_x0,
// the terms, u, U, the readings' mean and standard deviation) to p + 2
// significant figures without trailing zeros, as the slope in calibration.h.
//
// A reference value C_ref (optional, ≥ 0): z = |C - C_ref| / u(C), read at
// 15 figures and written to 2 significant figures; the result is
// compatible when z as written is at most 2.
//
// Worked example A, affine, "," in force, p = 3, µmol/L:
//   C = 1,0; 2,0; 3,0; 4,0; 5,0; 6,0; A = 0,101; 0,183; 0,282; 0,364; 0,468; 0,549
//   a = 0,0907714..., b = 0,0068, R² = 0,99901, s_y = 0,0059809,
//   s_x0 = 0,065890 µmol/L.
//   Sample 0,320: C = 3,45042..., u = 0,071174, t(4) = 2,776, U = 0,19758:
//     "C = 3,450 µmol/L ; u(C) = 0,071 µmol/L"
//     "à 95 % : 3,45 ± 0,20 µmol/L, soit [3,25 ; 3,65]"
//   Readings 0,318 ; 0,322 ; 0,320: u = 0,046598, U = 0,12936:
//     "C = 3,450 µmol/L ; u(C) = 0,047 µmol/L"
//     "à 95 % : 3,45 ± 0,13 µmol/L, soit [3,32 ; 3,58]"
// Worked example B, through the origin (calibration.h's), mmol/L:
//   C = 0; 1,0; ...; 5,0; A = 0,000; 0,152; 0,298; 0,455; 0,602; 0,748
//   Sample 0,380: k = 0,1502, s_y = 0,0027857, C = 2,52996..., u = 0,019596,
//   t(5) = 2,571, U = 0,050381:
//     "C = 2,530 mmol/L ; u(C) = 0,020 mmol/L"
//     "à 95 % : 2,530 ± 0,050 mmol/L, soit [2,480 ; 2,580]"
//   Readings 0,378 ; 0,380 ; 0,382, reference 2,50 mmol/L: u = 0,012437,
//     "C = 2,530 mmol/L ; u(C) = 0,012 mmol/L", z = 2,4,
//     "résultat non compatible avec la valeur de référence".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chemistry/calibration.h"

namespace chemistry {

inline constexpr int kMaxSampleReadings = 10;

// Student's two-sided 95 % quantiles, ν = 1 to 11.
inline constexpr std::array<double, 11> kStudent95 = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447,
                                                      2.365,  2.306, 2.262, 2.228, 2.201};

// Above this z the result is not compatible with the reference.
inline constexpr double kCompatibleZ = 2;

enum class CalibrationUncertaintyRefusalReason {
    None,
    UnreadableReading,    // a reading that ParseFloat refuses (reading 1 to N̂)
    TooManyReadings,      // more than kMaxSampleReadings
    UnreadableReference,  // the reference is no number
    NegativeReference,
};

struct CalibrationUncertaintyRefusal {
    CalibrationUncertaintyRefusalReason reason = CalibrationUncertaintyRefusalReason::None;
    int reading = 0;   // UnreadableReading: 1 to N̂; TooManyReadings: how many were typed
    std::string text;  // the text refused, as typed
};

// The French message; empty for None.
std::string CalibrationUncertaintyRefusalMessage(const CalibrationUncertaintyRefusal& refusal);

struct CalibrationUncertainty {
    CalibrationUncertaintyRefusal refusal;  // reason None: the rest is filled

    // The readings.
    std::vector<double> readings;
    int readingsCount = 0;  // N̂
    double readingsMean = 0;
    bool readingsSpreadDefined = false;  // N̂ ≥ 2
    double readingsStandardDeviation = 0;
    double readingsTypeA = 0;  // s / √N̂

    int standardsCount = 0;    // N
    int degreesOfFreedom = 0;  // ν
    bool defined = false;      // ν ≥ 1: the values below are given
    double concentration = 0;  // C from ȳ_s
    double sy = 0;
    double sx0 = 0;
    double uncertainty = 0;  // u(C)
    double t = 0;
    double halfWidth = 0;  // U = t x u(C)
    double low = 0;
    double high = 0;
    bool slopeSignificant = true;

    bool hasReference = false;
    double reference = 0;
    double z = 0;
    bool compatible = false;

    // Texts with the separator in force ("" when not defined).
    std::string concentrationText;  // "3,450"
    std::string uncertaintyText;    // "0,071"
    std::string resultLine;         // "C = 3,450 µmol/L ; u(C) = 0,071 µmol/L"
    std::string intervalValueText;  // "3,45"
    std::string halfWidthText;      // "0,20"
    std::string lowText;            // "3,25"
    std::string highText;           // "3,65"
    std::string intervalLine;       // "à 95 % : 3,45 ± 0,20 µmol/L, soit [3,25 ; 3,65]", or ν = 0's words
    std::string zText;              // "2,4"
    std::string verdict;            // "résultat compatible avec la valeur de référence" or "... non ..."
    std::string figuresSentence;    // how p compares with the place u justifies

    std::vector<std::string> cautions;  // "attention : ..."
    std::vector<std::string> transcript;
};

// The uncertainty of `result` (ComputeCalibration(data, p); a refused one gives
// nothing: reason None, defined false, no transcript),
// with the sample's readings as typed (empty: data.unknownMeasure) and the
// reference as typed (empty: none); `figuresOfU` 1 or 2 (as
// WriteWithUncertainty). Throws EOverflow for a reading or a reference
// beyond the 64-bit range.
CalibrationUncertainty ComputeCalibrationUncertainty(const CalibrationData& data,
                                                     const CalibrationResult& result,
                                                     const std::string& readings,
                                                     const std::string& reference, int p, int figuresOfU = 2);

}  // namespace chemistry
