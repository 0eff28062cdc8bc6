// Numbers to text and back, digit for digit as the user reads them.
//
// Every formatting call and ParseFloat read the process-wide decimal
// separator at the moment of the call. Each of them also has an overload
// that takes the separator explicitly, so the rules can be tested without
// touching the process-wide setting.
//
// Values are first brought to 18 significant digits in 80-bit extended
// precision (rounded to nearest, ties to even; see Extended, which computes
// that format alike on every compiler and processor), then that 18-digit text is
// rounded half away from zero to the wanted count:
//   FormatGeneral(249.6, 3, 3)   -> "250"        FormatGeneral(249.6, 2, 3) -> "2.5E2"
//   FormatGeneral(0.00001, 6, 3) -> "1E-5"       FormatGeneral(2.675, 3, 3) -> "2.67"
//   FormatFixed(99.95, 6, 1)     -> "100.0"      FormatFixed(1234567, 6, 1) -> "1.23457E6"
//   FormatExponent(7.488, 3, 2)  -> "7.49E+00"   FormatExponent(0, 2, 2)    -> "0.0E+00"
//   FormatPattern(0.96, "#.E+")  -> "1E+0"       FormatShortest(1.0 / 3)    -> "0.333333333333333"
//   FormatDecimalFigures(0.01, 2) -> "0.010"     FormatDecimalFigures(500, 2) -> "500"
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chemistry/extended.h"

namespace chemistry {

// ---- The process-wide decimal separator -------------------------------------

// One character (UTF-8 encoded); "." until the program sets it.
std::string DecimalSeparator();
// Keeps the first UTF-8 character of `separator`; an empty text sets ".".
void SetDecimalSeparator(std::string_view separator);

// ---- Rounding step shared by the formatting operations -----------------------

// digits: 0 to 18 characters '0'..'9', the last never '0'; the number is
// 0.d1d2...dk x 10^exponent. No digits stands for zero (never negative).
struct DecimalForm {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// Count of decimals that never limits the digits.
inline constexpr int kUnlimitedDecimals = 9999;

// x * 10^n in extended precision, with the power split in up to three
// factors (10^(m mod 32), 10^(32*((m div 32) mod 16)), 10^(512*(m div 512))).
// |n| >= 5120 gives infinity (n > 0) or zero (n < 0). An overflow of the
// extended range gives infinity; callers decide what that means.
Extended ScaleByPowerOfTen(Extended x, int n);

// The value's 18 digits (see the top of this file) rounded half away from
// zero to `precision` significant figures and `decimals` places after the
// point, whichever keeps fewer; any int is safe for both (a precision is
// brought into kFewestFigures to kMostFigures, as FiguresInRange says).
DecimalForm ToDecimalForm(double value, int precision, int decimals);

// The same for a value of the extended format, which may lie beyond the
// 64-bit range or below it (a sum of squares of 64-bit values): the digits
// of the extended value itself. For a value that is a double, the same form
// as ToDecimalForm(double).
DecimalForm ToDecimalForm(Extended value, int precision, int decimals);

// ---- Significant figures asked for by a caller ------------------------------

// Every calculation that shows its results to p significant figures (the
// solution, the dilution, the series, the stock from a bottle's label), and
// the two formats of a pupil's figures below, take any int as p: a p below
// kFewestFigures counts as kFewestFigures, one above kMostFigures (the 18
// digits the rounding keeps) as kMostFigures. The windows keep p within 1 to
// 10; a library caller (the web bindings, a test, a fuzzer) may pass anything.
//   FiguresInRange(0) -> 1      FiguresInRange(-1) -> 1       FiguresInRange(INT_MIN) -> 1
//   FiguresInRange(11) -> 11    FiguresInRange(19) -> 18      FiguresInRange(INT_MAX) -> 18
inline constexpr int kFewestFigures = 1;
inline constexpr int kMostFigures = 18;
constexpr int FiguresInRange(int p) {
    return std::clamp(p, kFewestFigures, kMostFigures);
}

// ---- Formatting --------------------------------------------------------------

// FormatGeneral, FormatFixed and FormatExponent keep their own rule for the
// precision: below 2 it acts as 2 (so 1 shows two figures), above 18 as 18.

std::string FormatGeneral(double value, int precision, int exponentDigits);
std::string FormatGeneral(double value, int precision, int exponentDigits, std::string_view separator);

// FormatGeneral of an extended value, from its own digits (ToDecimalForm(Extended)):
//   FormatGeneral(Extended(1e160) * Extended(5e160), 15, ".") -> "5E320"
std::string FormatGeneral(Extended value, int precision, std::string_view separator);

std::string FormatFixed(double value, int precision, int decimals);
std::string FormatFixed(double value, int precision, int decimals, std::string_view separator);

std::string FormatExponent(double value, int precision, int exponentDigits);
std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator);

// Only the pattern "#.E+" is in use: one significant digit, no separator.
std::string FormatPattern(double value, std::string_view pattern);

// FormatGeneral(value, 15, 0).
std::string FormatShortest(double value);
std::string FormatShortest(double value, std::string_view separator);

// A value written for the next calculation to read back: FormatShortest (15
// figures), except where those 15 figures, rounded, would read back beyond
// the 64-bit range (the top of the range, from 1.797693134862315E308 up):
// there the figures are cut toward zero, so that the text always reads back
// as a 64-bit value within 10^-14 of the value.
//   FormatDatum(0.1)                     -> "0.1"
//   FormatDatum(1.7976931348623157e308)  -> "1.79769313486231E308" (FormatShortest: "...232E308")
std::string FormatDatum(double value);
std::string FormatDatum(double value, std::string_view separator);

// Exactly `precision` significant figures (FiguresInRange), as a pupil
// writes a measured quantity: the rounding of ToDecimalForm (18 digits, then
// half away from zero), then
//   - below 10^6 after rounding, decimal notation, the trailing zeros that
//     carry the figures kept after the separator; when the figures end left
//     of the separator, the integer is written plainly, with no separator;
//     small values are written with their leading zeros, however many;
//   - from 10^6 upwards after rounding, the text of the scientific boxes:
//     FormatExponent(value, precision, 2), and for precision 1 (which
//     FormatExponent writes with two figures) FormatPattern(value, "#.E+");
//   - zero: "0", then for precision 2 and more the separator and
//     precision - 1 zeros (as FormatExponent writes zero).
//   FormatDecimalFigures(0.01, 2)    -> "0.010"     FormatDecimalFigures(1, 2)        -> "1.0"
//   FormatDecimalFigures(25, 3)      -> "25.0"      FormatDecimalFigures(0.0001, 2)   -> "0.00010"
//   FormatDecimalFigures(500, 2)     -> "500"       FormatDecimalFigures(9.96, 2)     -> "10"
//   FormatDecimalFigures(99.96, 3)   -> "100"       FormatDecimalFigures(0.0995, 2)   -> "0.10"
//   FormatDecimalFigures(12, 1)      -> "10"        FormatDecimalFigures(999999.4, 6) -> "999999"
//   FormatDecimalFigures(999999.5, 6) -> "1.00000E+06"  FormatDecimalFigures(2.5e6, 1) -> "3E+6"
std::string FormatDecimalFigures(double value, int precision);
std::string FormatDecimalFigures(double value, int precision, std::string_view separator);

// Exactly `precision` significant figures in scientific notation, as the
// result boxes show them: FormatExponent(value, precision, 2), and for
// precision 1, which FormatExponent writes with two figures,
// FormatPattern(value, "#.E+"). The precision is FiguresInRange(precision):
// 0 writes one figure, as 1 does, and as FormatDecimalFigures does.
//   FormatScientificFigures(0.01, 2) -> "1.0E-02"    FormatScientificFigures(0.01, 1) -> "1E-2"
std::string FormatScientificFigures(double value, int precision);
std::string FormatScientificFigures(double value, int precision, std::string_view separator);

std::string FormatInteger(std::int32_t value);

// ---- One quantity, one rounding ----------------------------------------------

// The value to 15 significant figures (FormatShortest read back), so that
// 1e-4 L x 1000 is 0.1 mL even when the product is one unit of the last
// place away from it. For comparing only: a rounding past the top of the
// 64-bit range is infinity.
double ToFifteenFigures(double value);

// The value a result is written from: its 15 significant figures (FormatDatum,
// as the next calculation reads it), read back. A result of exact decimal
// data lands a hair off its decimal value in binary, and two units of one
// quantity (0.2925 g and 0.0002925 kg) may land on either side of it, so
// that rounding the stored values to 3 figures would give 0.292 g beside
// 0.000293 kg. Read at 15 figures, both are 2925 followed by zeros, and any
// formatting of the value returned rounds those 15 figures, to 15 figures or
// fewer, half away from zero, as a person rounds by hand:
//   FormatExponent(0.29249999999999998, 3, 2)                          -> "2.92E-01"
//   FormatExponent(FromFifteenFigures(0.29249999999999998), 3, 2)      -> "2.93E-01"
//   FormatDecimalFigures(FromFifteenFigures(0.292499999999999), 3)     -> "0.292"
//   FormatDecimalFigures(FromFifteenFigures(99.95), 3)                 -> "100"
// The value returned is the 64-bit value nearest those 15 figures, or the
// next one away from zero when that one lies below them (its 18 digits then
// read one unit less in the 15th figure). Zero, denormal and non-finite
// values are returned unchanged; a value at the top of the range stays finite.
double FromFifteenFigures(double value);
// For a result shown to `figures` significant figures: FromFifteenFigures up
// to 15 figures; beyond, the value itself, whose 16th to 18th figures are its own.
double FromFifteenFigures(double value, int figures);

// ---- Reading -----------------------------------------------------------------

// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// Result in extended precision; throws EConvertError
// "'<text>' is not a valid floating point value". A value beyond the 64-bit
// range is accepted here and fails when stored (see StoreDouble).
Extended ParseFloat(std::string_view text);
Extended ParseFloat(std::string_view text, std::string_view separator);

// errorPosition 0: the whole text was read; otherwise the 1-based position of
// the first character refused, or a position just past the end.
struct IntegerScan {
    std::int32_t value = 0;
    int errorPosition = 0;
};
struct FloatScan {
    Extended value = 0;
    int errorPosition = 0;
};

IntegerScan ScanInteger(std::string_view text);
// Always takes "." as the decimal point, whatever the separator in force.
FloatScan ScanFloat(std::string_view text);

// ---- Checked arithmetic ------------------------------------------------------

// Rounds an extended value to the nearest 64-bit value. A finite value beyond
// the 64-bit range throws EOverflow; a not-a-number throws EInvalidOp. An
// infinite value stays infinite; a value too small becomes denormal or 0.
double StoreDouble(Extended value);

// 32-bit signed product; throws EIntOverflow outside the 32-bit range.
std::int32_t MultiplyInt32(std::int32_t a, std::int32_t b);

// ---- Data as typed -----------------------------------------------------------

// A quantity as typed: ParseFloat with the separator in force, stored once
// (StoreDouble), so EConvertError and EOverflow reach the caller.
double ReadQuantity(std::string_view text);

// A number as a teacher types it, with "," or "." as the decimal separator
// (there is no thousands separator to confuse): ParseFloat with the separator
// in force when the text holds it, else with "," or "." when it holds one. A
// text that holds both is refused, as is whatever ParseFloat refuses; the
// message quotes the text as typed. The calculations of the newer tools (the
// dilution, the bottle's label, the series, the calibration) read their data
// so; the solution and the molar mass keep ParseFloat and the separator in force.
//   "," in force: "0,5" -> 0.5   "0.5" -> 0.5   "1,5.2" fails   "1 000" fails
Extended ParseFloatEitherSeparator(std::string_view text);

// ParseFloatEitherSeparator, stored once (StoreDouble).
double ReadTypedQuantity(std::string_view text);

// A datum of the newer tools that must be a positive quantity, read into
// `value` with either separator (ReadTypedQuantity): an empty text is
// Refusal::EmptyDatum and zero or less Refusal::NotPositive, nothing for a
// datum that is read; an unreadable text throws EConvertError, one beyond the
// 64-bit range EOverflow. Refusal is the calculation's own refusal enum.
template <typename Refusal>
std::optional<Refusal> ReadPositiveDatum(std::string_view text, double& value) {
    if (text.empty())
        return Refusal::EmptyDatum;
    value = ReadTypedQuantity(text);
    if (value <= 0)
        return Refusal::NotPositive;
    return std::nullopt;
}

}  // namespace chemistry
