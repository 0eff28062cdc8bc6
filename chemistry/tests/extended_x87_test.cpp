// Extended against the x87 unit, bit for bit. Built only where the
// compiler's long double is the x87 80-bit format (x86 with GCC or Clang).
#include "chemistry/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "chemistry/tests/extended_print.h"

static_assert(LDBL_MANT_DIG == 64, "this test compares with the x87 80-bit long double");

namespace chemistry {
namespace {

long double ToHardware(Extended x) {
    long double h = 0;
    unsigned char bytes[sizeof h] = {};
    const std::uint64_t significand = x.SignificandBits();
    const std::uint16_t signExponent = x.SignExponentBits();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    std::memcpy(&h, bytes, sizeof h);
    return h;
}

Extended FromHardware(long double h) {
    unsigned char bytes[sizeof h];
    std::memcpy(bytes, &h, sizeof h);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return Extended::FromBits(signExponent, significand);
}

bool SameBits(Extended a, Extended b) {
    return a.SignExponentBits() == b.SignExponentBits() && a.SignificandBits() == b.SignificandBits();
}

std::uint64_t DoubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Operands: random bit patterns, and the edges of the format.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // A canonical encoding: the integer bit set exactly when the exponent is not 0.
    Extended Canonical(int exponent, std::uint64_t significand, bool negative) {
        const std::uint64_t top = std::uint64_t{1} << 63;
        significand = exponent == 0 ? significand & ~top : significand | top;
        return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent),
                                  significand);
    }

    // A significand with few bits set at random places, so that products and
    // sums land exactly on halfway cases often.
    std::uint64_t FewBits() {
        std::uint64_t m = std::uint64_t{1} << 63;
        const int count = Below(4);
        for (int i = 0; i < count; ++i)
            m |= std::uint64_t{1} << Below(64);
        return m;
    }

    Extended Any() {
        const bool negative = (random_() & 1) != 0;
        switch (Below(12)) {
            case 0:  // fully random 80 bits, unsupported encodings included
                return Extended::FromBits(static_cast<std::uint16_t>(random_()), random_());
            case 1:  // zero, infinity, not-a-number (quiet or signalling, random payload)
                switch (Below(4)) {
                    case 0:
                        return Canonical(0, 0, negative);
                    case 1:
                        return Extended::Infinity(negative);
                    default:
                        return Canonical(0x7FFF, random_() | 1, negative);
                }
            case 2:  // subnormal
                return Canonical(0, random_() >> Below(64), negative);
            case 3:  // smallest exponents
                return Canonical(1 + Below(70), random_(), negative);
            case 4:  // largest exponents
                return Canonical(0x7FFE - Below(70), random_(), negative);
            case 5:  // around 1, where the core works
                return Canonical(16383 - 70 + Below(140), random_(), negative);
            case 6:  // few significant bits: exact ties
                return Canonical(16383 - 64 + Below(128), FewBits(), negative);
            case 7:  // few significant bits near both ends of the range
                return Canonical((random_() & 1) != 0 ? 1 + Below(64) : 0x7FFE - Below(64), FewBits(),
                                 negative);
            default:  // random canonical
                return Canonical(Below(0x7FFF), random_(), negative);
        }
    }

    // A second operand related to the first: same or neighbouring exponent
    // (cancellation), exactly half a unit of it (ties), or unrelated.
    Extended Partner(Extended a) {
        const int e = a.SignExponentBits() & 0x7FFF;
        const bool negative = (random_() & 1) != 0;
        auto near = [&](int delta) { return std::clamp(e + delta, 0, 0x7FFE); };
        switch (Below(7)) {
            case 6:  // the same value, or its opposite
                return (random_() & 1) != 0 ? a : -a;
            case 0:  // nearly equal: cancellation
                return Canonical(e == 0x7FFF ? 0x7FFE : e, a.SignificandBits() ^ (random_() >> Below(64)),
                                 negative);
            case 1:  // neighbouring exponent
                return Canonical(near(Below(5) - 2), random_(), negative);
            case 2:  // half a unit in the last place, or just around it
                return Canonical(near(-64 - Below(2)), (random_() & 1) != 0 ? 0 : random_() >> Below(64),
                                 negative);
            case 3:  // few bits, exponent near the first: ties in products and sums
                return Canonical(near(Below(130) - 65), FewBits(), negative);
            case 4: {  // products and quotients near the ends of the range
                const int targets[] = {0x7FFE + 16383 - e, 16383 - e, e + 16383 - 0x7FFE, e + 16383};
                return Canonical(std::clamp(targets[Below(4)] + Below(140) - 70, 0, 0x7FFE), random_(),
                                 negative);
            }
            default:
                return Any();
        }
    }

private:
    std::mt19937_64 random_;
};

constexpr int kPairs = 1500000;

// Results that round up from the largest subnormal value to the smallest normal one.
TEST(ExtendedAgainstX87, SubnormalRoundedUpToNormal) {
    const Extended largestSubnormal = Extended::FromBits(0, 0x7FFFFFFFFFFFFFFF);
    const Extended justAboveOne = Extended::FromBits(0x3FFF, 0x8000000000000001);
    const Extended justBelowOne = Extended::FromBits(0x3FFE, 0xFFFFFFFFFFFFFFFF);
    const Extended product = largestSubnormal * justAboveOne;
    const Extended quotient = largestSubnormal / justBelowOne;
    EXPECT_TRUE(SameBits(product, FromHardware(ToHardware(largestSubnormal) * ToHardware(justAboveOne))))
        << ::testing::PrintToString(product);
    EXPECT_TRUE(SameBits(quotient, FromHardware(ToHardware(largestSubnormal) / ToHardware(justBelowOne))))
        << ::testing::PrintToString(quotient);
    EXPECT_TRUE(SameBits(product, Extended::FromBits(1, 0x8000000000000000)));
}

TEST(ExtendedAgainstX87, Arithmetic) {
    Operands operands(20261216);
    int failures = 0;
    for (int i = 0; i < kPairs && failures < 10; ++i) {
        const Extended a = operands.Any();
        const Extended b = (i & 1) != 0 ? operands.Partner(a) : operands.Any();
        const volatile long double ha = ToHardware(a);
        const volatile long double hb = ToHardware(b);
        struct {
            const char* name;
            Extended mine;
            long double hardware;
        } const results[] = {
            {"+", a + b, ha + hb},
            {"-", a - b, ha - hb},
            {"*", a * b, ha * hb},
            {"/", a / b, ha / hb},
        };
        for (const auto& r : results) {
            if (!SameBits(r.mine, FromHardware(r.hardware))) {
                ADD_FAILURE() << ::testing::PrintToString(a) << " " << r.name << " "
                              << ::testing::PrintToString(b) << ": " << ::testing::PrintToString(r.mine)
                              << ", x87 " << ::testing::PrintToString(FromHardware(r.hardware));
                ++failures;
            }
        }
    }
}

TEST(ExtendedAgainstX87, Comparison) {
    Operands operands(11);
    int failures = 0;
    for (int i = 0; i < kPairs / 2 && failures < 10; ++i) {
        const Extended a = operands.Any();
        const Extended b = (i & 1) != 0 ? operands.Partner(a) : (i & 2) != 0 ? a : operands.Any();
        const volatile long double ha = ToHardware(a);
        const volatile long double hb = ToHardware(b);
        const bool mine[] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
        const bool hardware[] = {ha == hb, ha != hb, ha<hb, ha <= hb, ha> hb, ha >= hb};
        if (std::memcmp(mine, hardware, sizeof mine) != 0) {
            ADD_FAILURE() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
            ++failures;
        }
    }
}

TEST(ExtendedAgainstX87, Conversions) {
    Operands operands(7);
    int failures = 0;
    for (int i = 0; i < kPairs && failures < 10; ++i) {
        // To double, to an integer, to a 64-bit integer.
        const Extended a =
            (i & 1) != 0 ? operands.Any()
                         : operands.Canonical(16383 + operands.Below(1100) - 1100 + (i & 2 ? 1100 : 0),
                                              operands.FewBits() | (operands.Bits() >> 40), (i & 4) != 0);
        const volatile long double ha = ToHardware(a);
        const double hd = static_cast<double>(ha);
        if (DoubleBits(a.ToDouble()) != DoubleBits(hd)) {
            ADD_FAILURE() << "to double " << ::testing::PrintToString(a) << ": " << a.ToDouble() << " x87 "
                          << hd;
            ++failures;
        }
        const Extended integral = a.RoundToIntegral();
        if (!SameBits(integral, FromHardware(std::rint(ha)))) {
            ADD_FAILURE() << "rint " << ::testing::PrintToString(a) << ": "
                          << ::testing::PrintToString(integral);
            ++failures;
        }
        const Extended small =
            operands.Canonical(16383 + operands.Below(66) - 2, operands.Bits(), (i & 8) != 0);
        const volatile long double hs = ToHardware(small);
        if (small.RoundToInt64() != std::llrint(hs)) {
            ADD_FAILURE() << "to int64 " << ::testing::PrintToString(small) << ": " << small.RoundToInt64()
                          << " x87 " << std::llrint(hs);
            ++failures;
        }

        // From a double (any bits) and from integers.
        const std::uint64_t bits = operands.Bits() >> ((i & 1) != 0 ? 0 : operands.Below(64));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        const volatile double vd = d;
        if (!SameBits(Extended(d), FromHardware(static_cast<long double>(vd)))) {
            ADD_FAILURE() << "from double " << d << " (" << bits << ")";
            ++failures;
        }
        const auto n64 = static_cast<std::int64_t>(operands.Bits() >> operands.Below(64));
        const auto n32 = static_cast<std::int32_t>(n64);
        const volatile std::int64_t v64 = n64;
        const volatile std::int32_t v32 = n32;
        if (!SameBits(Extended(n64), FromHardware(static_cast<long double>(v64))) ||
            !SameBits(Extended(n32), FromHardware(static_cast<long double>(v32)))) {
            ADD_FAILURE() << "from integer " << n64;
            ++failures;
        }
    }
    EXPECT_TRUE(SameBits(Extended(INT64_MIN), FromHardware(static_cast<long double>(INT64_MIN))));
    EXPECT_TRUE(SameBits(Extended(INT32_MIN), FromHardware(static_cast<long double>(INT32_MIN))));
}

}  // namespace
}  // namespace chemistry
