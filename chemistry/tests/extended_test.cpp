// The extended type on its own, with expectations written as bit patterns of
// the 80-bit format, so that they hold on every compiler and processor.
#include "chemistry/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "chemistry/tests/extended_print.h"

namespace chemistry {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::FromBits(signExponent, significand);
}

std::uint64_t DoubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

::testing::AssertionResult SameBits(Extended actual, Extended expected) {
    if (actual.SignExponentBits() == expected.SignExponentBits() &&
        actual.SignificandBits() == expected.SignificandBits()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << ", expected " << ::testing::PrintToString(expected);
}

const Extended kLargest = Bits(0x7FFE, ~std::uint64_t{0});
const Extended kSmallestNormal = Bits(0x0001, kTop);
const Extended kSmallestSubnormal = Bits(0x0000, 1);
const Extended kLargestSubnormal = Bits(0x0000, kTop - 1);

TEST(Extended, ExactFromIntegersAndDoubles) {
    struct Case {
        const char* what;
        Extended value;
        Extended bits;
    };
    const Case cases[] = {
        {"0", Extended(0), Bits(0x0000, 0)},
        {"1", Extended(1), Bits(0x3FFF, kTop)},
        {"-3", Extended(-3), Bits(0xC000, 0xC000000000000000)},
        {"INT32_MIN", Extended(std::numeric_limits<std::int32_t>::min()), Bits(0xC01E, kTop)},
        {"INT64_MIN", Extended(std::numeric_limits<std::int64_t>::min()), Bits(0xC03E, kTop)},
        {"UINT64_MAX", Extended(std::numeric_limits<std::uint64_t>::max()), Bits(0x403E, ~std::uint64_t{0})},
        {"0.1", Extended(0.1), Bits(0x3FFB, 0xCCCCCCCCCCCCD000)},
        {"-0.0", Extended(-0.0), Bits(0x8000, 0)},
        {"smallest subnormal double", Extended(4.9406564584124654e-324), Bits(0x3BCD, kTop)},
        {"largest double", Extended(1.7976931348623157e308), Bits(0x43FE, 0xFFFFFFFFFFFFF800)},
        {"infinity", Extended(-std::numeric_limits<double>::infinity()), Bits(0xFFFF, kTop)},
        {"quiet NaN", Extended(std::numeric_limits<double>::quiet_NaN()), Bits(0x7FFF, 0xC000000000000000)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(c.value, c.bits)) << c.what;
    }
}

TEST(Extended, EachOperationRoundsOnceToNearestTiesToEven) {
    const Extended twoTo63 = Extended(kTop);
    struct Case {
        const char* what;
        Extended result;
        Extended bits;
    };
    const Case cases[] = {
        // Halfway between two neighbours: the even one.
        {"2^63 + 1/2", twoTo63 + 0.5, Extended(kTop)},
        {"(2^63 + 1) + 1/2", Extended(kTop + 1) + 0.5, Extended(kTop + 2)},
        {"(2^63 + 1) + 0.5000001", Extended(kTop + 1) + 0.5000001, Extended(kTop + 2)},
        {"2^63 + 0.4999999", twoTo63 + 0.4999999, Extended(kTop)},
        {"-(2^63 + 1) - 1/2", -Extended(kTop + 1) - 0.5, -Extended(kTop + 2)},
        // Products and quotients.
        {"(2^32 + 1)^2", Extended(4294967297u) * Extended(4294967297u), Bits(0x403F, 0x8000000100000000)},
        {"1/3", Extended(1) / 3, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        {"2/3", Extended(2) / 3, Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
        {"7/10", Extended(7) / 10, Bits(0x3FFE, 0xB333333333333333)},
        {"-1/-8", Extended(-1) / -8, Bits(0x3FFC, kTop)},
        // Cancellation is exact; x - x is +0, -0 + -0 is -0.
        {"(1 + 2^-63) - 1", Bits(0x3FFF, kTop + 1) - 1, Bits(0x3FFF - 63, kTop)},
        {"x - x", Extended(0.1) - 0.1, Bits(0x0000, 0)},
        {"-0 + -0", Extended(-0.0) + -0.0, Bits(0x8000, 0)},
        {"-0 * 5", Extended(-0.0) * 5, Bits(0x8000, 0)},
        // Overflow to infinity, gradual underflow, ties to even below the normal range.
        {"largest * 2", kLargest * 2, Extended::Infinity()},
        {"largest + largest", -kLargest - kLargest, Extended::Infinity(true)},
        {"smallest normal / 2", kSmallestNormal / 2, Bits(0x0000, kTop >> 1)},
        {"smallest subnormal / 2", kSmallestSubnormal / 2, Bits(0x0000, 0)},
        {"smallest subnormal * 0.75", kSmallestSubnormal * 0.75, kSmallestSubnormal},
        {"3 x smallest subnormal / 2", kSmallestSubnormal * 3 / 2, Bits(0x0000, 2)},
        {"largest subnormal * (1 + 2^-63)", kLargestSubnormal * Bits(0x3FFF, kTop + 1), kSmallestNormal},
        {"subnormal + subnormal", kLargestSubnormal + kSmallestSubnormal, kSmallestNormal},
        // Invalid operations give the default not-a-number; 1/0 is infinite.
        {"inf - inf", Extended::Infinity() - Extended::Infinity(), Extended::DefaultNaN()},
        {"0 * inf", Extended(0) * Extended::Infinity(), Extended::DefaultNaN()},
        {"0 / 0", Extended(0) / 0, Extended::DefaultNaN()},
        {"-1 / 0", Extended(-1) / 0, Extended::Infinity(true)},
        {"1 / -inf", Extended(1) / Extended::Infinity(true), Bits(0x8000, 0)},
        {"unnormal + 1", Bits(0x3FFF, 1) + 1, Extended::DefaultNaN()},
        // A not-a-number operand comes back quiet.
        {"signalling NaN + 1", Bits(0x7FFF, kTop | 5) + 1, Bits(0x7FFF, kTop | (kTop >> 1) | 5)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(c.result, c.bits)) << c.what;
    }
}

TEST(Extended, Comparison) {
    EXPECT_EQ(Extended(-0.0), Extended(0));
    EXPECT_LT(Extended(-1), Extended(-0.5));
    EXPECT_LT(Extended(-1), Extended(0));
    EXPECT_GT(Extended(1) / 3, Extended(1.0 / 3));  // 1/3 rounds up, the double rounds down
    EXPECT_LT(kLargestSubnormal, kSmallestNormal);
    EXPECT_LT(kLargest, Extended::Infinity());
    EXPECT_LT(-Extended::Infinity(), -kLargest);
    // A pseudo-denormal (exponent 0, integer bit set) is the smallest normal value.
    EXPECT_EQ(Bits(0x0000, kTop), kSmallestNormal);

    const Extended nan = Extended::DefaultNaN();
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < Extended(1) || nan > Extended(1) || nan <= nan || nan >= nan);
    EXPECT_TRUE(Bits(0x3FFF, 1).IsNaN());  // unnormal: computes as not-a-number
}

TEST(Extended, ToDoubleRoundsToNearestEven) {
    const double largest = std::numeric_limits<double>::max();
    const double smallest = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        Extended value;
        std::uint64_t bits;
    };
    const Case cases[] = {
        {"1/3", Extended(1) / 3, DoubleBits(1.0 / 3)},
        {"2/3", Extended(2) / 3, DoubleBits(2.0 / 3)},
        {"1 + 2^-53 (tie, even below)", Bits(0x3FFF, kTop | 0x400), DoubleBits(1.0)},
        {"1 + 3 x 2^-53 (tie, even above)", Bits(0x3FFF, kTop | 0xC00),
         DoubleBits(1.0 + 2 * 2.220446049250313e-16)},
        {"just below the tie above the largest", Bits(0x43FE, 0xFFFFFFFFFFFFFBFF), DoubleBits(largest)},
        {"tie above the largest (odd: up)", Bits(0x43FE, 0xFFFFFFFFFFFFFC00),
         DoubleBits(std::numeric_limits<double>::infinity())},
        {"largest extended", kLargest, DoubleBits(std::numeric_limits<double>::infinity())},
        {"half the smallest subnormal (tie to 0)", Bits(0x3BCC, kTop), DoubleBits(0.0)},
        {"just above half the smallest subnormal", Bits(0x3BCC, kTop + 1), DoubleBits(smallest)},
        {"1.5 x the smallest subnormal (tie to 2)", Bits(0x3BCD, 0xC000000000000000),
         DoubleBits(2 * smallest)},
        {"far below", kSmallestSubnormal, DoubleBits(0.0)},
        {"-far below", -kSmallestSubnormal, DoubleBits(-0.0)},
        {"rounds up to the smallest normal", Bits(0x3C00, ~std::uint64_t{0}),
         DoubleBits(std::numeric_limits<double>::min())},
        {"quiet NaN keeps its payload", Bits(0x7FFF, 0xC000000000000800), 0x7FF8000000000001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleBits(c.value.ToDouble()), c.bits) << c.what;
    }
    // Every double survives the round trip.
    for (const double d : {0.1, -2.675, largest, smallest, std::numeric_limits<double>::min(), 1e-310}) {
        EXPECT_EQ(DoubleBits(Extended(d).ToDouble()), DoubleBits(d)) << d;
    }
}

TEST(Extended, RoundingToIntegers) {
    struct Case {
        Extended value;
        std::int64_t rounded;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {3.5, 4},
        {0.4999999999999999, 0},
        {Bits(0x403D, ~std::uint64_t{0} - 1), std::numeric_limits<std::int64_t>::max()},  // 2^63 - 1
        {Bits(0x403D, ~std::uint64_t{0}), std::numeric_limits<std::int64_t>::min()},  // 2^63 - 1/2: to 2^63
        {Extended(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min()},
        {Extended(999999999999999999) + 0.5, 1000000000000000000},
        {Extended(kTop), std::numeric_limits<std::int64_t>::min()},  // out of range
        {Extended::DefaultNaN(), std::numeric_limits<std::int64_t>::min()},
        {Extended::Infinity(), std::numeric_limits<std::int64_t>::min()},
        {kSmallestSubnormal, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.RoundToInt64(), c.rounded) << ::testing::PrintToString(c.value);
        if (c.value.IsFinite() && c.rounded != std::numeric_limits<std::int64_t>::min()) {
            EXPECT_EQ(c.value.RoundToIntegral(), Extended(c.rounded)) << ::testing::PrintToString(c.value);
        }
    }
    EXPECT_TRUE(SameBits(Extended(-0.3).RoundToIntegral(), Bits(0x8000, 0)));  // keeps the sign
    EXPECT_TRUE(SameBits(Extended(1e300).RoundToIntegral(), Extended(1e300)));
    EXPECT_TRUE(SameBits(Extended(kTop).RoundToIntegral(), Extended(kTop)));
}

// The fused step of the number rules' scaling: the same whole number as the
// operator followed by RoundToIntegral, or false where that is 2^64 or more.
TEST(Extended, MultiplyAndDivideToWholeRoundAsTheTwoSteps) {
    const Extended two64 = Extended(kTop) * 2;
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    };
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        // Significands with few or many bits set (ties and carries are met
        // with few), exponents around the 2^64 limit, and far below it.
        const std::uint64_t mx = kTop | (i % 4 == 0 ? next() & 0xFFFF000000000000u : next());
        const std::uint64_t my = kTop | (i % 3 == 0 ? next() & 0xFF80000000000000u : next());
        const int ex = static_cast<int>(next() % 80) - 20;
        const int ey = static_cast<int>(next() % 80) - 20;
        const Extended x = Bits(static_cast<std::uint16_t>(0x3FFF + ex), mx);
        const Extended y = Bits(static_cast<std::uint16_t>(0x3FFF + ey), my);
        const Extended y2 = Bits(static_cast<std::uint16_t>(0x3FFF + ey - ex), my);
        for (const bool divide : {false, true}) {
            const Extended b = divide ? y2 : y;
            const Extended expected = (divide ? x / b : x * b).RoundToIntegral();
            std::uint64_t whole = 12345;
            const bool fused = divide ? DivideToWhole(x, b, whole) : MultiplyToWhole(x, b, whole);
            if (expected >= two64) {
                ASSERT_FALSE(fused) << ::testing::PrintToString(x) << (divide ? " / " : " * ")
                                    << ::testing::PrintToString(b);
                ASSERT_EQ(whole, 12345u);
            } else {
                ASSERT_TRUE(fused) << ::testing::PrintToString(x) << (divide ? " / " : " * ")
                                   << ::testing::PrintToString(b);
                ASSERT_EQ(Extended(whole), expected)
                    << ::testing::PrintToString(x) << (divide ? " / " : " * ") << ::testing::PrintToString(b);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100000);

    std::uint64_t whole = 0;
    EXPECT_TRUE(MultiplyToWhole(2.5, 1.0, whole));  // a tie goes to even
    EXPECT_EQ(whole, 2u);
    EXPECT_TRUE(DivideToWhole(7.0, 2.0, whole));
    EXPECT_EQ(whole, 4u);
    EXPECT_TRUE(MultiplyToWhole(Bits(0x403D, ~std::uint64_t{0}), 1.0, whole));  // 2^63 - 1/2: to 2^63
    EXPECT_EQ(whole, kTop);
    EXPECT_TRUE(MultiplyToWhole(Bits(0x0001, kTop), 0.5, whole));  // below the normal range: 0
    EXPECT_EQ(whole, 0u);
    whole = 7;
    for (const Extended refused :
         {Extended(-2.0), Extended(0.0), Extended::Infinity(), Extended::DefaultNaN(), kSmallestSubnormal,
          Bits(0x4000, 0x4000000000000000)}) {
        EXPECT_FALSE(MultiplyToWhole(refused, 1.0, whole)) << ::testing::PrintToString(refused);
        EXPECT_FALSE(DivideToWhole(1.0, refused, whole)) << ::testing::PrintToString(refused);
    }
    EXPECT_FALSE(MultiplyToWhole(Extended(kTop), 2.0, whole));  // 2^64
    EXPECT_EQ(whole, 7u);
}

}  // namespace
}  // namespace chemistry
