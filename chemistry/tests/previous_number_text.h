// The formatting operations as they were before their digits went into
// buffers on the stack (see previous_number_text.cpp): what the present ones
// are compared with, text for text, in the tests and in the core benchmark.
#pragma once

#include <string>
#include <string_view>

#include "chemistry/number_text.h"

namespace chemistry::previous {

DecimalForm ToDecimalForm(double value, int precision, int decimals);
std::string FormatGeneral(double value, int precision, int exponentDigits, std::string_view separator);
std::string FormatFixed(double value, int precision, int decimals, std::string_view separator);
std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator);
std::string FormatPattern(double value, std::string_view pattern);
std::string FormatShortest(double value, std::string_view separator);
std::string FormatDatum(double value, std::string_view separator);
std::string FormatDecimalFigures(double value, int precision, std::string_view separator);
std::string FormatScientificFigures(double value, int precision, std::string_view separator);

}  // namespace chemistry::previous
