// The old long-double path of the number rules and of the molar mass, for
// the benchmark's side-by-side measure (see legacy_long_double.cpp).
#pragma once

#include <string>
#include <string_view>

#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"

namespace chemistry::legacy {

long double ScaleByPowerOfTen(long double x, int n);
DecimalForm ToDecimalForm(double value, int precision, int decimals);
std::string FormatGeneral(double value, int precision, int exponentDigits, std::string_view separator);
std::string FormatFixed(double value, int precision, int decimals, std::string_view separator);
std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator);
std::string FormatShortest(double value, std::string_view separator);
long double ParseFloat(std::string_view text, std::string_view separator);
double StoreDouble(long double value);
void CalculateMolarMass(const FormulaSlots& slots, const MolarMassOutput& output, std::string_view separator);

}  // namespace chemistry::legacy
