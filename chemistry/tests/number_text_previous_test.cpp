// The formatting operations against their previous computation (strings at
// every step, the generic extended steps; previous_number_text.cpp), text for
// text, over many values of every magnitude and every parameter set in use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "chemistry/bit_cast.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/previous_number_text.h"

namespace chemistry {
namespace {

// Doubles of every kind a window or a library caller may pass: any bit
// pattern (every exponent, subnormal ones included), short decimals (the
// midpoints that the rounding meets: 0.25, 2.675, 99.95...), values next to a
// power of ten, and both signs.
std::vector<double> SampleValues(std::size_t count) {
    std::mt19937_64 random(20270105);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  1.7976931348623157e308,
                                  999999.5,
                                  999999.4,
                                  99.95,
                                  0.05,
                                  -0.04,
                                  9.5,
                                  0.96};
    for (int k = -330; k <= 310; ++k) {
        const double p = std::pow(10.0, k);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, HUGE_VAL));
        values.push_back(-p * 5);
    }
    while (values.size() < count) {
        switch (values.size() % 3) {
            case 0: {
                const double x = BitCast<double>(random());
                if (std::isfinite(x))
                    values.push_back(x);
                break;
            }
            case 1: {
                // Up to 7 digits and up to 7 decimals, as typed in a box.
                const auto digits = static_cast<double>(random() % 10000000);
                values.push_back(digits / std::pow(10.0, static_cast<int>(random() % 8)));
                break;
            }
            default: {
                // Anywhere from 10^-20 to 10^25, the range of lab quantities and more.
                std::uniform_real_distribution<double> exponent(-20.0, 25.0);
                values.push_back((random() % 2 == 0 ? 1 : -1) * std::pow(10.0, exponent(random)));
                break;
            }
        }
    }
    return values;
}

TEST(NumberTextAgainstPrevious, EveryFormatWritesTheSameText) {
    const std::vector<double> values = SampleValues(20000);
    const std::string separators[] = {".", ","};
    for (const double x : values) {
        const std::string& separator = separators[BitCast<std::uint64_t>(x) % 2];
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << x << " separator " << separator);
        ASSERT_EQ(FormatShortest(x, separator), previous::FormatShortest(x, separator));
        ASSERT_EQ(FormatDatum(x, separator), previous::FormatDatum(x, separator));
        ASSERT_EQ(FormatPattern(x, "#.E+"), previous::FormatPattern(x, "#.E+"));
        ASSERT_EQ(FormatFixed(x, 6, 1, separator), previous::FormatFixed(x, 6, 1, separator));
        for (const int p : {1, 3, 6, 7}) {
            ASSERT_EQ(FormatGeneral(x, p, 3, separator), previous::FormatGeneral(x, p, 3, separator)) << p;
        }
        // Every count of figures the windows offer, and past both ends.
        for (int p = 0; p <= 19; ++p) {
            ASSERT_EQ(FormatExponent(x, p, 2, separator), previous::FormatExponent(x, p, 2, separator)) << p;
            ASSERT_EQ(FormatGeneral(x, p, 2, separator), previous::FormatGeneral(x, p, 2, separator)) << p;
            ASSERT_EQ(FormatDecimalFigures(x, p, separator), previous::FormatDecimalFigures(x, p, separator))
                << p;
            ASSERT_EQ(FormatScientificFigures(x, p, separator),
                      previous::FormatScientificFigures(x, p, separator))
                << p;
        }
    }
}

TEST(NumberTextAgainstPrevious, TheRoundingStepGivesTheSameForm) {
    const std::vector<double> values = SampleValues(10000);
    const int decimals[] = {-400, -5, 0, 1, 2, 17, 18, 40, kUnlimitedDecimals, INT32_MIN, INT32_MAX};
    for (const double x : values) {
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << x);
        for (const int p : {-1, 1, 2, 6, 15, 18, 25}) {
            for (const int d : decimals) {
                const DecimalForm now = ToDecimalForm(x, p, d);
                const DecimalForm then = previous::ToDecimalForm(x, p, d);
                ASSERT_EQ(now.digits, then.digits) << p << " figures, " << d << " decimals";
                ASSERT_EQ(now.exponent, then.exponent) << p << " figures, " << d << " decimals";
                ASSERT_EQ(now.negative, then.negative) << p << " figures, " << d << " decimals";
            }
        }
    }
}

// Formats with other fixed decimals and exponent widths than the windows
// use, and separators of several bytes, which a library caller may pass.
TEST(NumberTextAgainstPrevious, OtherParametersAndLongSeparators) {
    const std::vector<double> values = SampleValues(4000);
    const std::string separators[] = {"\xC2\xB7", std::string(120, '#'), ""};
    // FormatDatum reads its text back with the separator it wrote; with one
    // that ParseFloat cannot tell from the number, the reading fails.
    for (const double x : {1.5, -2.0, 1e-300, 1e300, std::numeric_limits<double>::max()}) {
        for (const std::string separator : {"E", "5", " ", "+"}) {
            SCOPED_TRACE(testing::Message() << "value " << x << " separator '" << separator << "'");
            std::string now, then;
            try {
                now = FormatDatum(x, separator);
            } catch (const std::exception& e) {
                now = std::string("throws: ") + e.what();
            }
            try {
                then = previous::FormatDatum(x, separator);
            } catch (const std::exception& e) {
                then = std::string("throws: ") + e.what();
            }
            EXPECT_EQ(now, then);
        }
    }
    for (const double x : values) {
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << x);
        for (const std::string& separator : separators) {
            for (const int d : {-1, 0, 3, 17, 18, 25}) {
                ASSERT_EQ(FormatFixed(x, 18, d, separator), previous::FormatFixed(x, 18, d, separator)) << d;
                ASSERT_EQ(FormatFixed(x, 2, d, separator), previous::FormatFixed(x, 2, d, separator)) << d;
            }
            for (const int w : {-1, 0, 1, 3, 4}) {
                ASSERT_EQ(FormatExponent(x, 18, w, separator), previous::FormatExponent(x, 18, w, separator))
                    << w;
            }
            ASSERT_EQ(FormatDecimalFigures(x, 18, separator),
                      previous::FormatDecimalFigures(x, 18, separator));
            ASSERT_EQ(FormatShortest(x, separator), previous::FormatShortest(x, separator));
        }
    }
}

}  // namespace
}  // namespace chemistry
