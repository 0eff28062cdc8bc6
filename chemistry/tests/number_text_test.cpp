#include "chemistry/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/bit_cast.h"
#include "chemistry/errors.h"
#include "chemistry/significant_figures.h"
#include "chemistry/tests/exact_rational.h"
#include "chemistry/tests/extended_print.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

// The examples are written with "."; every row is also checked with ",", where
// each "." of a formatted text reads "," (a sentinel separator would hide
// nothing more: the rules write the separator in one place).
// The extended value nearest numerator / denominator: one division of two
// exact integers, rounded once (what a correctly rounded 0.7L literal is on
// x87 hardware).
Extended Nearest(std::int64_t numerator, std::int64_t denominator) {
    return Extended(numerator) / Extended(denominator);
}

std::string WithComma(std::string text) {
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

struct FormatCase {
    double value;
    int precision;
    const char* text;
};

TEST(FormatGeneral, PrecisionSixForPartialMasses) {
    const FormatCase cases[] = {
        {63.5, 6, "63.5"},
        {64, 6, "64"},
        {444.5, 6, "444.5"},
        {2.016, 6, "2.016"},
        {100, 6, "100"},
        {0, 6, "0"},
        {-2.5, 6, "-2.5"},
        {0.00012345, 6, "0.00012345"},
        {0.00001, 6, "1E-5"},
        {1234567, 6, "1.23457E6"},
        // Thresholds of the scientific form.
        {999999.4, 6, "999999"},
        {999999.5, 6, "1E6"},
        {0.0001, 6, "0.0001"},
        {0.000099999, 6, "9.9999E-5"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value, c.precision, 3, "."), c.text) << c.value;
        EXPECT_EQ(FormatGeneral(c.value, c.precision, 3, ","), WithComma(c.text)) << c.value;
    }
}

TEST(FormatGeneral, OtherPrecisions) {
    const FormatCase cases[] = {
        {0.1, 7, "0.1"},
        {1.0 / 3, 7, "0.3333333"},
        {58.44, 3, "58.4"},
        {0.25, 3, "0.25"},
        {0.0001234, 3, "0.000123"},
        {1234, 3, "1.23E3"},
        {999.5, 3, "1E3"},
        // Precision 1 acts as 2.
        {0.7, 1, "0.7"},
        {7, 1, "7"},
        {50, 1, "50"},
        {200, 1, "2E2"},
        {0.0003, 1, "0.0003"},
        {0.00003, 1, "3E-5"},
        {7.488, 1, "7.5"},
        {249.6, 2, "2.5E2"},
        {249.6, 3, "250"},
        {249.6, 4, "249.6"},
        {2.675, 3, "2.67"},
        {0.2496, 2, "0.25"},
        {0.007488, 2, "0.0075"},
        {0.007488, 10, "0.007488"},
        {7.488, 10, "7.488"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value, c.precision, 3, "."), c.text) << c.value << " p" << c.precision;
        EXPECT_EQ(FormatGeneral(c.value, c.precision, 3, ","), WithComma(c.text)) << c.value;
    }
}

TEST(FormatGeneral, IgnoresExponentDigits) {
    for (int exponentDigits : {0, 1, 2, 3, 7}) {
        EXPECT_EQ(FormatGeneral(0.00001, 6, exponentDigits, "."), "1E-5");
    }
}

TEST(FormatExponent, ExponentDigitsTwo) {
    const FormatCase cases[] = {
        {7.488, 1, "7.5E+00"},
        {7.488, 2, "7.5E+00"},
        {7.488, 3, "7.49E+00"},
        {7.488, 4, "7.488E+00"},
        {7.488, 6, "7.48800E+00"},
        {7.488, 10, "7.488000000E+00"},
        {0.007488, 1, "7.5E-03"},
        {0.007488, 2, "7.5E-03"},
        {0.007488, 3, "7.49E-03"},
        {0.007488, 4, "7.488E-03"},
        {0.007488, 10, "7.488000000E-03"},
        {249.6, 2, "2.5E+02"},
        {249.6, 3, "2.50E+02"},
        {249.6, 4, "2.496E+02"},
        {0.2496, 2, "2.5E-01"},
        {0.2496, 3, "2.50E-01"},
        {0.2496, 4, "2.496E-01"},
        {2.675, 3, "2.67E+00"},
        {0, 2, "0.0E+00"},
        {0, 3, "0.00E+00"},
        // Longer exponents are written whole; carries move the exponent.
        {1e-100, 2, "1.0E-100"},
        {9.96, 2, "1.0E+01"},
        {-0.0075, 2, "-7.5E-03"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatExponent(c.value, c.precision, 2, "."), c.text) << c.value << " p" << c.precision;
        EXPECT_EQ(FormatExponent(c.value, c.precision, 2, ","), WithComma(c.text)) << c.value;
    }
}

TEST(FormatFixed, PrecisionSixOneDecimalForMolarMasses) {
    const FormatCase cases[] = {
        {249.6, 6, "249.6"},  {249.68, 6, "249.7"},       {12345.67, 6, "12345.7"},
        {99.95, 6, "100.0"},  {123456.78, 6, "123457.0"}, {1234567, 6, "1.23457E6"},
        {0, 6, "0.0"},        {0.04, 6, "0.0"},           {0.05, 6, "0.1"},
        {0.25, 6, "0.3"},     {0.35, 6, "0.3"},           {-0.04, 6, "0.0"},
        {-63.55, 6, "-63.5"}, {180, 6, "180.0"},          {999999, 6, "999999.0"},
        {1000000, 6, "1E6"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.precision, 1, "."), c.text) << c.value;
        EXPECT_EQ(FormatFixed(c.value, c.precision, 1, ","), WithComma(c.text)) << c.value;
    }
}

TEST(FormatShortest, FifteenDigits) {
    const FormatCase cases[] = {
        {2.5, 15, "2.5"},
        {0.1, 15, "0.1"},
        {1.1, 15, "1.1"},
        {100, 15, "100"},
        {1234.5678, 15, "1234.5678"},
        {1.0 / 3, 15, "0.333333333333333"},
        {2.0 / 3, 15, "0.666666666666667"},
        {123456789012345, 15, "123456789012345"},
        {1e15, 15, "1E15"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-5"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatShortest(c.value, "."), c.text) << c.value;
        EXPECT_EQ(FormatShortest(c.value, ","), WithComma(c.text)) << c.value;
    }
}

// The text a calculation hands to the next one must read back as a 64-bit
// value. FormatShortest rounds the top of the range, from 1.797693134862315E308
// up, to 1.79769313486232E308, which lies beyond it: FormatDatum cuts there.
TEST(FormatDatum, FifteenFiguresThatReadBack) {
    const double largest = std::numeric_limits<double>::max();
    const double belowLargest = std::nextafter(largest, 0.0);  // 1.7976931348623155E308
    const struct {
        double value;
        const char* text;
    } cases[] = {
        // As FormatShortest everywhere else.
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {12.063013698630137, "12.0630136986301"},
        {1e15, "1E15"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        // Rounded down to 15 figures already: as FormatShortest.
        {1.7976931348623147e308, "1.79769313486231E308"},
        // The top of the range: cut, not rounded up.
        {largest, "1.79769313486231E308"},
        {belowLargest, "1.79769313486231E308"},
        {-largest, "-1.79769313486231E308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDatum(c.value, "."), c.text);
        EXPECT_EQ(FormatDatum(c.value, ","), WithComma(c.text));
        EXPECT_NO_THROW(StoreDouble(ParseFloat(FormatDatum(c.value, "."), ".")));
    }
    EXPECT_EQ(FormatShortest(largest, "."), "1.79769313486232E308");
    EXPECT_THROW(StoreDouble(ParseFloat(FormatShortest(largest, "."), ".")), EOverflow);
}

// Over the last thousands of 64-bit values below the largest, and a random
// sample of the whole range: the text reads back within 10^-14 of the value,
// never above it in size, and differs from FormatShortest only where that one
// does not read back.
TEST(FormatDatum, ReadsBackOverTheTopOfTheRangeAndASample) {
    std::vector<double> values;
    double top = std::numeric_limits<double>::max();
    for (int i = 0; i < 5000; ++i, top = std::nextafter(top, 0.0))
        values.push_back(top);
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = random() & 0x7FEFFFFFFFFFFFFFull;
        values.push_back(BitCast<double>(bits));
    }
    int cut = 0;
    for (const double value : values) {
        const std::string text = FormatDatum(value, ".");
        const std::string shortest = FormatShortest(value, ".");
        double readBack = 0;
        ASSERT_NO_THROW(readBack = StoreDouble(ParseFloat(text, "."))) << text;
        EXPECT_LE(std::fabs(readBack - value), 1e-14 * value + 5e-324) << text;
        bool shortestReadsBack = true;
        try {
            StoreDouble(ParseFloat(shortest, "."));
        } catch (const EOverflow&) {
            shortestReadsBack = false;
        }
        if (shortestReadsBack) {
            EXPECT_EQ(text, shortest);
        } else {
            EXPECT_LE(readBack, value) << text;
            ++cut;
        }
    }
    // From 1.797693134862315E308 to the largest value, 1.7976931348623157E308:
    // 7.1E292, three and a half steps of 2^971 (2.0E292): four values.
    EXPECT_EQ(cut, 4);
}

TEST(FormatPattern, OneDigitScientific) {
    const FormatCase cases[] = {
        {0.7488, 1, "7E-1"}, {7.488, 1, "7E+0"},    {249.6, 1, "2E+2"}, {0.2496, 1, "2E-1"},
        {0.0003, 1, "3E-4"}, {12345, 1, "1E+4"},    {0.96, 1, "1E+0"},  {9.5, 1, "1E+1"},
        {0.25, 1, "3E-1"},   {0.35, 1, "3E-1"},     {0, 1, "0E+0"},     {-0.7488, 1, "-7E-1"},
        {0.95, 1, "9E-1"},   {1e-300, 1, "1E-300"},
    };
    ScopedSeparator scoped(".");
    for (const char* separator : {".", ","}) {
        SetDecimalSeparator(separator);
        for (const FormatCase& c : cases) {
            EXPECT_EQ(FormatPattern(c.value, "#.E+"), c.text) << c.value;
        }
    }
}

// The separator written in place of each "." of a text.
std::string WithSeparator(const std::string& text, const std::string& separator) {
    std::string result;
    for (const char c : text) {
        if (c == '.')
            result += separator;
        else
            result += c;
    }
    return result;
}

TEST(FormatDecimalFigures, ExactlyPFiguresInDecimalNotationBelowAMillion) {
    const FormatCase cases[] = {
        // One figure: FormatPattern's rounding, decimal notation.
        {0.01, 1, "0.01"},
        {7.488, 1, "7"},
        {12, 1, "10"},
        {250, 1, "300"},
        {0.96, 1, "1"},
        {9.5, 1, "10"},
        {0.0003, 1, "0.0003"},
        {-12, 1, "-10"},
        // Two figures: the zeros that carry them stay after the separator.
        {0.01, 2, "0.010"},
        {1, 2, "1.0"},
        {0.0001, 2, "0.00010"},
        {0.012, 2, "0.012"},
        {0.25, 2, "0.25"},
        {7.488, 2, "7.5"},
        {-0.0075, 2, "-0.0075"},
        // The figures end left of the separator: the integer, plainly.
        {10, 2, "10"},
        {24.9, 2, "25"},
        {500, 2, "500"},
        {1000, 2, "1000"},
        {949999, 2, "950000"},
        // Carries across a power of ten.
        {9.96, 2, "10"},
        {0.0995, 2, "0.10"},
        {99.5, 2, "100"},
        {0.999, 2, "1.0"},
        {99.96, 3, "100"},
        {9.996, 3, "10.0"},
        {0.09996, 3, "0.100"},
        // Three figures and more.
        {25, 3, "25.0"},
        {0.1, 3, "0.100"},
        {0.0249, 3, "0.0249"},
        {2.675, 3, "2.67"},  // stored just below 2.675
        {1.0 / 3, 3, "0.333"},
        {1, 4, "1.000"},
        {249.6, 4, "249.6"},
        {0.2496, 4, "0.2496"},
        {1e-10, 5, "0.00000000010000"},
        {0.00012345, 6, "0.000123450"},
        {123456.78, 6, "123457"},
        {999999.4, 6, "999999"},
        {999999.5, 7, "999999.5"},
        {0.1, 7, "0.1000000"},
        {100, 8, "100.00000"},
        {2.5, 9, "2.50000000"},
        {1.0 / 3, 10, "0.3333333333"},
        {10, 10, "10.00000000"},
        {0.01, 10, "0.01000000000"},
        {123456.789, 10, "123456.7890"},
        {3.141592653589793, 10, "3.141592654"},
        // From a million upwards after rounding: the scientific boxes' text.
        {999999.5, 6, "1.00000E+06"},
        {999999, 2, "1.0E+06"},
        {999999, 1, "1E+6"},
        {2.5e6, 1, "3E+6"},
        {1e6, 10, "1.000000000E+06"},
        {1234567, 4, "1.235E+06"},
        {1e300, 2, "1.0E+300"},
        {-1.7976931348623157e308, 3, "-1.80E+308"},
        // Zero, as FormatExponent writes it: p figures, the first before the separator.
        {0, 1, "0"},
        {0, 2, "0.0"},
        {-0.0, 3, "0.00"},
        // p is limited to 1 to 18, whatever int it is.
        {7.488, 0, "7"},
        {7.488, -1, "7"},
        {7.488, INT_MIN, "7"},
        {1.0 / 3, 25, "0.333333333333333315"},
        {1.0 / 3, INT_MAX, "0.333333333333333315"},
    };
    ScopedSeparator scoped(".");
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p" << c.precision);
        EXPECT_EQ(FormatDecimalFigures(c.value, c.precision, "."), c.text);
        EXPECT_EQ(FormatDecimalFigures(c.value, c.precision), c.text);
        // A sentinel that no rule writes by itself, and a multi-byte one.
        for (const std::string separator : {",", "#", "\xd9\xab"}) {
            EXPECT_EQ(FormatDecimalFigures(c.value, c.precision, separator),
                      WithSeparator(c.text, separator));
        }
    }
    SetDecimalSeparator(",");
    EXPECT_EQ(FormatDecimalFigures(0.01, 2), "0,010");
    EXPECT_EQ(FormatDecimalFigures(1234567, 4), "1,235E+06");
}

// Against the scientific text of the same p: the same figures, the same value
// once read back, the count of a pupil's rule gives p back, and the E form
// only from a million upwards.
TEST(FormatDecimalFigures, AgreesWithTheScientificTextOverASweep) {
    std::mt19937_64 random(20260316);
    std::uniform_real_distribution<double> decade(-9.0, 9.0);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i)
        values.push_back(std::pow(10.0, decade(random)));
    // Around each power of ten, where carries change the count of integer digits.
    for (int k = -8; k <= 8; ++k) {
        const double power = std::pow(10.0, k);
        for (const double factor : {0.9999999, 0.99995, 0.9995, 0.995, 0.95, 1.0, 1.0000001, 1.05})
            values.push_back(power * factor);
    }
    for (const double value : values) {
        for (int p = 1; p <= 10; ++p) {
            const std::string text = FormatDecimalFigures(value, p, ".");
            const std::string scientific =
                p == 1 ? FormatPattern(value, "#.E+") : FormatExponent(value, p, 2, ".");
            SCOPED_TRACE(testing::Message() << value << " p" << p << " " << scientific << " -> " << text);
            const std::size_t e = scientific.find('E');
            std::string figures = scientific.substr(0, e);
            figures.erase(std::remove(figures.begin(), figures.end(), '.'), figures.end());
            const int exponent = std::stoi(scientific.substr(e + 1));
            ASSERT_EQ(static_cast<int>(figures.size()), p);
            if (exponent >= 6) {
                EXPECT_EQ(text, scientific);
                continue;
            }
            ASSERT_EQ(text.find('E'), std::string::npos);
            EXPECT_EQ(ParseFloat(text, "."), ParseFloat(scientific, "."));
            std::string digits = text;
            digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
            digits.erase(0, digits.find_first_not_of('0'));
            if (text.find('.') != std::string::npos) {
                EXPECT_EQ(digits, figures);
                EXPECT_NE(text.back(), '.');
                // The count reads the figures after the point as a 32-bit
                // integer, which holds any nine of them.
                if (p <= 9) {
                    EXPECT_EQ(CountSignificantDigits(text), p);
                }
            } else {
                // An integer: its figures, then the zeros up to the units.
                EXPECT_EQ(digits, figures + std::string(static_cast<std::size_t>(exponent + 1 - p), '0'));
            }
        }
    }
}

TEST(FormatInteger, PlainDecimalDigits) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(10), "10");
    EXPECT_EQ(FormatInteger(-16), "-16");
    EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatInteger(INT32_MAX), "2147483647");
}

TEST(DecimalForm, TinyValuesKeepTheirFirstDigit) {
    // The exponent estimate is one too high for some values below about 1e-205;
    // the digits must still start with a non-zero digit.
    EXPECT_EQ(FormatExponent(9.93e-265, 3, 2, "."), "9.93E-265");
    EXPECT_EQ(FormatShortest(9.95e-265, "."), "9.95E-265");
    EXPECT_EQ(FormatShortest(4.9406564584124654e-324, "."), "4.94065645841247E-324");
    const DecimalForm form = ToDecimalForm(9.93e-265, 18, kUnlimitedDecimals);
    EXPECT_EQ(form.digits.front(), '9');
    EXPECT_EQ(form.exponent, -264);
}

TEST(FormatScientificFigures, TakesAnyPAsTheDecimalTextDoes) {
    // p below 1 writes one figure, as 1 does (FormatExponent alone would
    // write two); above 18, 18.
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {7.488, 1, "7E+0"},
        {7.488, 0, "7E+0"},
        {7.488, -1, "7E+0"},
        {0.01, INT_MIN, "1E-2"},
        {7.488, 2, "7.5E+00"},
        {7.488, 11, "7.4880000000E+00"},
        {1.0 / 3, 18, "3.33333333333333315E-01"},
        {1.0 / 3, 19, "3.33333333333333315E-01"},
        {1.0 / 3, INT_MAX, "3.33333333333333315E-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p" << c.precision);
        EXPECT_EQ(FormatScientificFigures(c.value, c.precision, "."), c.text);
    }
}

TEST(DecimalForm, AnyPrecisionOrCountOfDecimalsIsSafe) {
    // A precision below 1 counts as 1, above 18 as 18; decimals of any int.
    const struct {
        double value;
        int precision;
        int decimals;
        const char* digits;
        int exponent;
    } cases[] = {
        {7.488, 0, kUnlimitedDecimals, "7", 1},
        {7.488, -1, kUnlimitedDecimals, "7", 1},
        {7.488, INT_MIN, kUnlimitedDecimals, "7", 1},
        {2.675, INT_MAX, kUnlimitedDecimals, "267499999999999982", 1},
        {2.675, 3, INT_MAX, "267", 1},
        {1e300, 3, INT_MAX, "1", 301},
        // No place at all: nothing is left, whatever the figures.
        {2.675, 3, INT_MIN, "", 0},
        {1e-300, 3, INT_MIN, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p" << c.precision << " d" << c.decimals);
        const DecimalForm form = ToDecimalForm(c.value, c.precision, c.decimals);
        EXPECT_EQ(form.digits, c.digits);
        EXPECT_EQ(form.exponent, c.exponent);
    }
}

TEST(DecimalForm, HalfAwayFromZeroOnTheEighteenDigitText) {
    // 2.675 is stored just below: its 18 digits decide, not the decimal text.
    EXPECT_EQ(ToDecimalForm(2.675, 18, kUnlimitedDecimals).digits, "267499999999999982");
    const DecimalForm tenth = ToDecimalForm(0.05, 6, 1);
    EXPECT_EQ(tenth.digits, "1");
    EXPECT_EQ(tenth.exponent, 0);
    const DecimalForm none = ToDecimalForm(-0.04, 6, 1);
    EXPECT_TRUE(none.digits.empty());
    EXPECT_FALSE(none.negative);
}

TEST(ScaleByPowerOfTen, FactorsAndLimits) {
    EXPECT_EQ(ScaleByPowerOfTen(3, 0), 3);
    const Extended tenTo27 = Extended(1000000000) * 1000000000 * 1000000000;  // exact
    EXPECT_EQ(ScaleByPowerOfTen(1, 27), tenTo27);
    EXPECT_EQ(ScaleByPowerOfTen(tenTo27, -27), 1);
    EXPECT_TRUE(ScaleByPowerOfTen(1, 5120).IsInfinite());
    EXPECT_EQ(ScaleByPowerOfTen(1, -5120), 0);
    EXPECT_EQ(ScaleByPowerOfTen(0, 6000), 0);
    EXPECT_TRUE(ScaleByPowerOfTen(1, 4940).IsInfinite());  // beyond the extended range
    EXPECT_NEAR(static_cast<double>(ScaleByPowerOfTen(1, 400) / 1e300), 1e100, 1e86);
}

// 10^k rounded to the nearest extended value (ties to even), from its exact
// binary expansion: the sign-and-exponent and significand bits.
std::pair<std::uint16_t, std::uint64_t> NearestPowerOfTen(int k) {
    std::vector<std::uint32_t> limbs = {1};  // least significant first
    for (int i = 0; i < k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * 10 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    const int length = static_cast<int>(limbs.size()) * 32 - std::countl_zero(limbs.back());
    auto bit = [&](int i) {
        return i >= 0 && ((limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1) != 0;
    };
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= length - 64; --i)
        significand = (significand << 1) | (bit(i) ? 1 : 0);
    const bool half = bit(length - 65);
    bool below = false;
    for (int i = length - 66; i >= 0 && !below; --i)
        below = bit(i);
    int exponent = 16383 + length - 1;
    if (half && (below || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {static_cast<std::uint16_t>(exponent), significand};
}

TEST(ScaleByPowerOfTen, EveryTableFactorIsTheNearestExtendedValue) {
    std::vector<int> powers;
    for (int k = 0; k < 32; ++k)
        powers.push_back(k);  // 10^(m mod 32)
    for (int j = 1; j < 16; ++j)
        powers.push_back(32 * j);  // 10^(32 x ((m div 32) mod 16))
    for (int j = 1; j < 10; ++j)
        powers.push_back(512 * j);  // 10^(512 x (m div 512))
    for (const int k : powers) {
        const auto [signExponent, significand] = NearestPowerOfTen(k);
        const Extended factor = ScaleByPowerOfTen(1, k);
        EXPECT_EQ(factor.SignExponentBits(), signExponent) << "10^" << k;
        EXPECT_EQ(factor.SignificandBits(), significand) << "10^" << k;
    }
}

// ---- Reading ------------------------------------------------------------------

TEST(ParseFloat, CommaSeparator) {
    struct Case {
        const char* text;
        Extended value;
    };
    const Case accepted[] = {
        {"0,25", 0.25},
        {" 1,5 ", 1.5},
        {"5,", 5},
        {",5", 0.5},
        {",", 0},
        {"1,5e2", 150},
        {"7E-1", Nearest(7, 10)},
        {"1e-2", Nearest(1, 100)},
        {"1E", 1},
        {"2e+", 2},
        {"-3", -3},
        {"+2,5", 2.5},
    };
    for (const Case& c : accepted) {
        EXPECT_EQ(ParseFloat(c.text, ","), c.value) << c.text;
    }
    // Beyond the 64-bit range but inside the extended one.
    const Extended beyond = ParseFloat("1e500", ",");
    EXPECT_GT(beyond, Extended(1e308) * 1e191);
    EXPECT_TRUE(beyond.IsFinite());

    for (const char* text :
         {"1.5", "", " ", "+", "- 1", "1 000", "1,5,2", "0x10", "e5", "1e5000", "1e4999", "1,5\t", "abc"}) {
        try {
            ParseFloat(text, ",");
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseFloat, LongDigitRunsRoundAtEachStepPastTwoToThe64) {
    // The rule: x = x * 10 + digit in extended precision, one rounding per
    // operation, then the scaling by the power of ten.
    auto stepByStep = [](const std::string& digits, int fractionDigits) {
        Extended x = 0;
        for (const char c : digits)
            x = x * 10 + (c - '0');
        return ScaleByPowerOfTen(x, -fractionDigits);
    };
    struct Case {
        const char* integerPart;
        const char* fractionPart;
    };
    const Case cases[] = {
        {"18446744073709551615", ""},   // 2^64 - 1, the last exact whole number
        {"18446744073709551616", ""},   // 2^64
        {"184467440737095516159", ""},  // one step past, rounded
        {"99999999999999999999999", ""},
        {"36893488147419103235", ""},  // 2^65 + 3: the steps round
        {"0", "12345678901234567890123"},
        {"1", "000000000000000000005"},
        {"123456789012", "3456789012345678901"},
    };
    for (const Case& c : cases) {
        const std::string digits = std::string(c.integerPart) + c.fractionPart;
        const int fractionDigits = static_cast<int>(std::strlen(c.fractionPart));
        const std::string text =
            std::string(c.integerPart) + (fractionDigits > 0 ? "." : "") + c.fractionPart;
        const Extended expected = stepByStep(digits, fractionDigits);
        EXPECT_EQ(ParseFloat(text, "."), expected) << text;
        EXPECT_EQ(ScanFloat(text).value, expected) << text;
        EXPECT_EQ(ParseFloat("-" + text, "."), -expected) << text;
    }
}

TEST(ParseFloat, FullStopSeparatorAndProcessSetting) {
    ScopedSeparator scoped(".");
    EXPECT_EQ(ParseFloat("1.5"), 1.5);
    EXPECT_THROW(ParseFloat("1,5"), EConvertError);
    EXPECT_THROW(ParseFloat("0,5"), EConvertError);
    EXPECT_EQ(FormatGeneral(0.5, 6, 3), "0.5");
    SetDecimalSeparator(",");
    EXPECT_EQ(ParseFloat("0,5"), 0.5);
    EXPECT_THROW(ParseFloat("0.5"), EConvertError);
    EXPECT_EQ(FormatFixed(249.6, 6, 1), "249,6");
    EXPECT_EQ(FormatExponent(7.488, 3, 2), "7,49E+00");
}

TEST(ParseFloat, MultiByteSeparator) {
    // A regional separator that is not ASCII is kept whole.
    ScopedSeparator scoped(".");
    SetDecimalSeparator("\xd9\xab and more");  // ARABIC DECIMAL SEPARATOR
    EXPECT_EQ(DecimalSeparator(), "\xd9\xab");
    EXPECT_EQ(ParseFloat("1\xd9\xab"
                         "5"),
              1.5);
    EXPECT_EQ(FormatGeneral(1.5, 6, 3),
              "1\xd9\xab"
              "5");
}

TEST(StoreDouble, OverflowIsAFailureUnderflowIsNot) {
    try {
        StoreDouble(ParseFloat("1e400", "."));
        ADD_FAILURE() << "1e400 stored";
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.message(), "Floating point overflow");
    }
    EXPECT_EQ(StoreDouble(ParseFloat("1e-400", ".")), 0.0);
    EXPECT_TRUE(std::isinf(StoreDouble(ScanFloat("1e5200").value)));
    // The extended value nearest 1.7976931348623157e308 lies just off the
    // largest double and rounds to it.
    EXPECT_EQ(StoreDouble(Nearest(17976931348623157, 1) * ScaleByPowerOfTen(1, 292)), 1.7976931348623157e308);
}

TEST(ParseInteger, ScanInteger) {
    struct Case {
        const char* text;
        std::int32_t value;
        int errorPosition;
    };
    const Case cases[] = {
        {"12", 12, 0},
        {" 12", 12, 0},
        {"+7", 7, 0},
        {"-7", -7, 0},
        {"007", 7, 0},
        {"0", 0, 0},
        {"$1F", 31, 0},
        {"0x1F", 31, 0},
        {"x1F", 31, 0},
        {"2147483647", 2147483647, 0},
        {"-2147483648", INT32_MIN, 0},
        {"", 0, 1},
        {"12 ", 12, 3},
        {"12a", 12, 3},
        {"-12a", 12, 4},
        {"1.0", 1, 2},
        {"1.50", 1, 2},
        {"1e3", 1, 2},
        {"12345678901", 1234567890, 11},
        {"2147483648", INT32_MIN, 11},
        {"-2147483649", 2147483647, 12},
        {"-$10", 0, 2},
        {"-", 0, 2},
        {"   ", 0, 4},
        {"$", 0, 3},
        {"0x", 0, 4},
        {"$G", 0, 2},
        {"\t5", 0, 1},
        {"$FFFFFFFF", -1, 0},
        {"$80000000", INT32_MIN, 0},
        {"$123456789", 0x12345678, 10},
    };
    for (const Case& c : cases) {
        const IntegerScan scan = ScanInteger(c.text);
        EXPECT_EQ(scan.value, c.value) << "'" << c.text << "'";
        EXPECT_EQ(scan.errorPosition, c.errorPosition) << "'" << c.text << "'";
        if (c.errorPosition == 0) {
            EXPECT_EQ(ParseInteger(c.text), c.value);
        } else {
            try {
                ParseInteger(c.text);
                ADD_FAILURE() << "accepted '" << c.text << "'";
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.message(), "'" + std::string(c.text) + "' is not a valid integer value");
            }
        }
    }
}

TEST(ParseInteger, MessageQuotesTheTextAsGiven) {
    try {
        ParseInteger(" 1 2");
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "' 1 2' is not a valid integer value");
    }
}

// A page pasted into a box: the refusal quotes its first 64 characters and
// "…", not the whole text (counted in characters, not in bytes).
TEST(ParseFloat, ARefusalQuotesAtMostSixtyFourCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    const std::string sixtyFour(64, 'x');
    std::string accents;
    for (int k = 0; k < 64; ++k)
        accents += "é";
    const Case cases[] = {
        {"short", "abc", "abc"},
        {"64 characters", sixtyFour, sixtyFour},
        {"65 characters", sixtyFour + "y", sixtyFour + "\u2026"},
        {"a pasted page", std::string(100000, '9') + "x", std::string(64, '9') + "\u2026"},
        {"64 characters of two bytes, then more", accents + "€uro", accents + "\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedPart(c.text), c.quoted);
        try {
            ParseFloat(c.text, ".");
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), "'" + c.quoted + "' is not a valid floating point value");
        }
        try {
            ParseInteger(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), "'" + c.quoted + "' is not a valid integer value");
        }
    }
}

TEST(ScanFloat, FullStopAlways) {
    struct Case {
        const char* text;
        Extended value;
        int errorPosition;
    };
    const Case cases[] = {
        {"2.50", 2.5, 0},
        {"1.10", Nearest(11, 10), 0},
        {"0.0012", Nearest(12, 10000), 0},
        {"-0.5", -0.5, 0},
        {"5.", 5, 0},
        {".5", 0.5, 0},
        {".", 0, 0},
        {"1e3", 1000, 0},
        {"1E+05", 100000, 0},
        {"e5", 0, 0},
        {"", 0, 1},
        {"abc", 0, 1},
        {"1,5", 1, 2},
        {"7 ", 7, 2},
        {"-", 0, 2},
        {"1e", 1, 3},
        {"1.2.3", 12, 4},
        {"1.5e", 15, 5},
        {"1e+", 1, 4},
    };
    ScopedSeparator scoped(".");
    for (const char* separator : {".", ","}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            const FloatScan scan = ScanFloat(c.text);
            EXPECT_EQ(scan.value, c.value) << "'" << c.text << "'";
            EXPECT_EQ(scan.errorPosition, c.errorPosition) << "'" << c.text << "'";
        }
    }
}

// ---- A number as a teacher types it ------------------------------------------

TEST(ParseFloatEitherSeparator, ReadsTheCommaAndThePointWhicheverIsInForce) {
    const struct {
        const char* text;
        double value;  // read under "," and under "."; NaN when refused
    } cases[] = {
        {"0,5", 0.5},   {"0.5", 0.5},   {" 1,25 ", 1.25}, {"1.5e2", 150}, {"2,5E-3", 0.0025}, {",5", 0.5},
        {"5.", 5},      {"12", 12},     {"-0,01", -0.01}, {"1,5.2", NAN}, {"1.5,2", NAN},     {"1,5,2", NAN},
        {"1.5.2", NAN}, {"1 000", NAN}, {"", NAN},        {"abc", NAN},
    };
    for (const char* separator : {",", "."}) {
        ScopedSeparator scoped(separator);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " with " + separator + " in force");
            if (std::isnan(c.value)) {
                try {
                    ParseFloatEitherSeparator(c.text);
                    ADD_FAILURE() << "read";
                } catch (const EConvertError& e) {
                    EXPECT_EQ(e.message(),
                              "'" + std::string(c.text) + "' is not a valid floating point value");
                }
            } else {
                EXPECT_EQ(ReadTypedQuantity(c.text), StoreDouble(ParseFloat(WithComma(c.text), ",")));
                EXPECT_EQ(ReadTypedQuantity(c.text), c.value);
            }
        }
    }
    // Another separator in force is read too.
    ScopedSeparator scoped("\u066B");
    EXPECT_EQ(ReadTypedQuantity("0\u066B5"), 0.5);
    EXPECT_EQ(ReadTypedQuantity("0,5"), 0.5);
    EXPECT_EQ(ReadTypedQuantity("0.5"), 0.5);
}

// ---- One quantity, one rounding ----------------------------------------------

// A result is written from its 15 figures: the ties of exact decimal data
// round half away from zero whichever side of the tie their binary value
// lies, and a value only just below a tie at 15 figures stays below it.
TEST(FromFifteenFigures, RoundsTheFifteenFiguresHalfAwayFromZero) {
    const double largest = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        double value;
        int p;
        const char* exponent;  // FormatExponent(FromFifteenFigures(value), p, 2)
        const char* decimal;   // FormatDecimalFigures(FromFifteenFigures(value), p)
    } cases[] = {
        // 0.5000 L x 0.0100 mol/L x 58.5 g/mol: 0.2925 g, stored below the tie,
        // 0.0002925 kg stored above it.
        {"0.2925 g", 0.5 * 0.01 * 58.5, 3, "2.93E-01", "0.293"},
        {"0.0002925 kg", 0.5 * 0.01 * 58.5 / 1000, 3, "2.93E-04", "0.000293"},
        // 0.0300 mol/L x 0.0500 L / 0.0800 mol/L: 0.01875 L, and 18.75 mL.
        {"0.01875 L", 0.03 * 0.05 / 0.08, 3, "1.88E-02", "0.0188"},
        {"18.75 mL", 0.03 * 0.05 / 0.08 * 1000, 3, "1.88E+01", "18.8"},
        {"2.675", 2.675, 3, "2.68E+00", "2.68"},
        {"0.95, one figure", 0.95, 1, "9.5E-01", "1"},
        {"-0.2925", -0.5 * 0.01 * 58.5, 3, "-2.93E-01", "-0.293"},
        // The carry lengthens the integer part.
        {"99.95", 99.95, 3, "1.00E+02", "100"},
        {"9.995", 9.995, 3, "1.00E+01", "10.0"},
        {"999999.5", 999999.5, 6, "1.00000E+06", "1.00000E+06"},
        // Just below a tie at 15 figures: rounds down.
        {"0.292499999999999", 0.292499999999999, 3, "2.92E-01", "0.292"},
        {"18.7499999999999", 18.7499999999999, 3, "1.87E+01", "18.7"},
        // Below the tie only in its 16th figure: a tie at 15 figures.
        {"0.2924999999999999", 0.2924999999999999, 3, "2.93E-01", "0.293"},
        // Short decimals that are no tie keep their digits.
        {"7.488", 7.488, 3, "7.49E+00", "7.49"},
        {"1/3", 1.0 / 3, 4, "3.333E-01", "0.3333"},
        {"zero", 0.0, 2, "0.0E+00", "0.0"},
        // The top of the range stays finite.
        {"largest", largest, 3, "1.80E+308", "1.80E+308"},
        {"largest, 15 figures", largest, 15, "1.79769313486231E+308", "1.79769313486231E+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double shown = FromFifteenFigures(c.value);
        ASSERT_TRUE(std::isfinite(shown));
        EXPECT_EQ(FormatExponent(shown, c.p, 2, "."), c.exponent);
        EXPECT_EQ(FormatDecimalFigures(shown, c.p, "."), c.decimal);
        EXPECT_EQ(FormatShortest(shown, "."), FormatDatum(c.value, "."));
    }
    // Beyond 15 figures a result shows its own figures: F = 10/3 to 18 figures.
    const double third = 10.0 / 3;
    EXPECT_EQ(FromFifteenFigures(third, 16), third);
    EXPECT_EQ(FormatExponent(FromFifteenFigures(third, 18), 18, 2, "."), "3.33333333333333348E+00");
    EXPECT_EQ(FromFifteenFigures(0.5 * 0.01 * 58.5, 15), FromFifteenFigures(0.5 * 0.01 * 58.5));
    EXPECT_EQ(FromFifteenFigures(0.5 * 0.01 * 58.5, 1), FromFifteenFigures(0.5 * 0.01 * 58.5));
    // A denormal value has fewer than 15 figures of its own: kept as it is.
    const double denormal = 1e-315;
    EXPECT_EQ(FromFifteenFigures(denormal), denormal);
    EXPECT_EQ(FromFifteenFigures(-denormal), -denormal);
    // As stored, the 0.2925 g and the 0.01875 L fall below their ties.
    EXPECT_EQ(FormatExponent(0.5 * 0.01 * 58.5, 3, 2, "."), "2.92E-01");
    EXPECT_EQ(FormatExponent(0.03 * 0.05 / 0.08, 3, 2, "."), "1.87E-02");
}

// Every value near a short decimal, a tie or not, from two units of the last
// place below it to two above (less than half a unit of the 15th figure): all
// are written with the digits of the decimal rounded half away from zero, to
// every count of figures.
TEST(FromFifteenFigures, EveryNeighbourOfAShortDecimalRoundsAsTheDecimal) {
    const struct {
        const char* decimal;
        const char* rounded[4];  // 1 (as FormatPattern), 2, 3 and 4 figures
    } cases[] = {
        {"0.2925", {"3E-1", "2.9E-01", "2.93E-01", "2.925E-01"}},
        {"0.01875", {"2E-2", "1.9E-02", "1.88E-02", "1.875E-02"}},
        {"18.75", {"2E+1", "1.9E+01", "1.88E+01", "1.875E+01"}},
        {"0.35", {"4E-1", "3.5E-01", "3.50E-01", "3.500E-01"}},
        {"1.005", {"1E+0", "1.0E+00", "1.01E+00", "1.005E+00"}},
        {"2.5", {"3E+0", "2.5E+00", "2.50E+00", "2.500E+00"}},
        {"9.995", {"1E+1", "1.0E+01", "1.00E+01", "9.995E+00"}},
        {"123.45", {"1E+2", "1.2E+02", "1.23E+02", "1.235E+02"}},
    };
    for (const auto& c : cases) {
        const double nearest = StoreDouble(ParseFloat(c.decimal, "."));
        double value = nearest;
        for (int i = 0; i < 2; ++i)
            value = std::nextafter(value, 0.0);
        for (int step = -2; step <= 2; ++step, value = std::nextafter(value, HUGE_VAL)) {
            SCOPED_TRACE(std::string(c.decimal) + " " + std::to_string(step) + " units of the last place");
            const double shown = FromFifteenFigures(value);
            EXPECT_EQ(FormatScientificFigures(shown, 1, "."), c.rounded[0]);
            for (int p = 2; p <= 4; ++p)
                EXPECT_EQ(FormatExponent(shown, p, 2, "."), c.rounded[p - 1]) << p;
            EXPECT_EQ(FormatScientificFigures(-shown, 3, "."), "-" + std::string(c.rounded[2]));
            EXPECT_EQ(FromFifteenFigures(-value), -shown);
        }
    }
}

// ---- Property: the 18 digits against an exact expansion ----------------------

// Exact decimal digits of a finite positive double, as an integer in base 10^9
// limbs (least significant first) and the power of ten that scales it.
struct ExactDecimal {
    std::string digits;  // all significant digits, no leading zero
    int exponent;        // value = 0.digits x 10^exponent
};

ExactDecimal ExactExpansion(double value) {
    int binaryExponent;
    const double fraction = std::frexp(value, &binaryExponent);  // value = fraction * 2^binaryExponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int q = binaryExponent - 53;  // value = mantissa * 2^q
    std::vector<std::uint32_t> limbs = {static_cast<std::uint32_t>(mantissa % 1000000000u),
                                        static_cast<std::uint32_t>(mantissa / 1000000000u % 1000000000u),
                                        static_cast<std::uint32_t>(mantissa / 1000000000000000000u)};
    auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000u);
            carry = product / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    };
    int powerOfTen = 0;
    if (q >= 0) {
        for (; q >= 29; q -= 29)
            multiply(1u << 29);
        multiply(1u << q);
    } else {
        // mantissa * 2^q = mantissa * 5^-q / 10^-q
        powerOfTen = q;
        int fives = -q;
        for (; fives >= 13; fives -= 13)
            multiply(1220703125u);  // 5^13
        std::uint32_t rest = 1;
        while (fives-- > 0)
            rest *= 5;
        multiply(rest);
    }
    std::string text;
    for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, it == limbs.rbegin() ? "%u" : "%09u", *it);
        text += buffer;
    }
    const std::size_t first = text.find_first_not_of('0');
    text = text.substr(first);
    const int integerDigits = static_cast<int>(text.size()) + powerOfTen;
    while (text.back() == '0')
        text.pop_back();
    return {text, integerDigits};
}

TEST(DecimalForm, EighteenDigitsMatchAnExactExpansionOutsideTheMidpointBand) {
    std::mt19937_64 random(20261215);
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0)
            continue;

        const ExactDecimal exact = ExactExpansion(value);
        std::string expected = exact.digits.substr(0, 18);
        int exponent = exact.exponent;
        if (exact.digits.size() > 18) {
            // Distance of the dropped part from one half, in units of the 18th digit.
            const double dropped = std::stod("0." + exact.digits.substr(18, 30));
            // Near the midpoint the extended computation is the rule: three
            // roundings of the scaling and one in each factor, each at most 2^-64
            // of the scaled value s (about 0.d1d2... x 10^18); and when the
            // exponent estimate is one low, s is first rounded to 19 digits and
            // then divided by ten, ties to even, which moves values within a
            // twentieth of a unit of the midpoint.
            const double scaled = std::stod("0." + expected) * 1e18;
            if (std::fabs(dropped - 0.5) < 0.05 + 6 * std::ldexp(scaled, -64))
                continue;
            if (dropped > 0.5) {
                int j = 17;
                while (j >= 0 && expected[static_cast<std::size_t>(j)] == '9')
                    expected[static_cast<std::size_t>(j--)] = '0';
                if (j < 0) {
                    expected = "1" + expected.substr(0, 17);
                    ++exponent;
                } else {
                    ++expected[static_cast<std::size_t>(j)];
                }
            }
        }
        while (!expected.empty() && expected.back() == '0')
            expected.pop_back();

        const DecimalForm form = ToDecimalForm(value, 18, kUnlimitedDecimals);
        ASSERT_EQ(form.digits, expected) << value;
        ASSERT_EQ(form.exponent, exponent) << value;
        ++compared;
    }
    EXPECT_GT(compared, 2000);  // the band must not swallow the sample
}

// The digits of an extended value beyond the 64-bit range or below it (the
// sums of squares of the calibration): as a double's, from the value itself.
TEST(FormatGeneral, ExtendedValuesBeyondTheDoubleRange) {
    struct Case {
        const char* name;
        Extended value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {"1E160 x 5E160", Extended(1e160) * Extended(5e160), 15, "5E320"},
        {"1E-200 x 5E-200", Extended(1e-200) * Extended(5e-200), 15, "5E-400"},
        {"negative", -(Extended(2e200) * Extended(3e200)), 15, "-6E400"},
        {"twice the largest double", Extended(DBL_MAX) * 2, 15, "3.59538626972463E308"},
        {"p + 2 figures", Extended(1.23456789) * Extended(1e308) * 10, 5, "1.2346E309"},
        {"a double", Extended(0.1), 15, "0.1"},
        {"zero", Extended(0), 15, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatGeneral(c.value, c.precision, "."), c.text);
    }
    EXPECT_EQ(FormatGeneral(Extended(1e160) * Extended(5e160), 15, ","), "5E320");
    EXPECT_EQ(FormatGeneral(Extended(2.5) * Extended(1e308) * 10, 15, ","), "2,5E309");
    // A double, as an extended value: the same form as the double's.
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 2000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        const int precision = 2 + static_cast<int>(random() % 17);
        EXPECT_EQ(FormatGeneral(Extended(value), precision, "."), FormatGeneral(value, precision, 0, "."))
            << value;
    }
}

// Products of two doubles of 31-bit significands are exact in the extended
// format: their 15 figures round the exact product, far beyond the double
// range and far below it.
TEST(FormatGeneral, ExtendedProductsAgainstExactDecimals) {
    std::mt19937_64 random(20270106);
    int compared = 0;
    for (int i = 0; i < 600; ++i) {
        const auto m1 = static_cast<double>(random() % (std::uint64_t{1} << 31) + 1);
        const auto m2 = static_cast<double>(random() % (std::uint64_t{1} << 31) + 1);
        const int e1 = static_cast<int>(random() % 2000) - 1000;
        const int e2 = static_cast<int>(random() % 2000) - 1000;
        const double x = std::ldexp(m1, e1);
        const double y = std::ldexp(m2, e2);
        if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) < DBL_MIN ||
            std::fabs(y) < DBL_MIN)
            continue;
        const exact::Rational q = exact::Rational::FromDouble(x) * exact::Rational::FromDouble(y);
        const std::string text = FormatGeneral(Extended(x) * Extended(y), 15, ".");
        const std::optional<exact::Rational> shown = exact::ReadDecimal(text, '.');
        ASSERT_TRUE(shown.has_value()) << text;
        // Half a unit of the 15th figure; at a tie, a unit of the 18th, which
        // the 18 digits (rounded, then rounded again) may move first.
        EXPECT_TRUE(exact::RoundsTo(text, '.', q, exact::LeadingPlace(*shown) - 14,
                                    exact::TenTo(exact::LeadingPlace(*shown) - 17)))
            << text << " for " << x << " x " << y;
        ++compared;
    }
    EXPECT_GT(compared, 400);
}

}  // namespace
}  // namespace chemistry
