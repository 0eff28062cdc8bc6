// BitCast and the portable path behind it, against bit patterns written out,
// so that the path a library without std::bit_cast takes is checked here too.
#include "chemistry/bit_cast.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace chemistry {
namespace {

struct DoubleBitsCase {
    const char* name;
    double value;
    std::uint64_t bits;
};

const DoubleBitsCase kDoubleCases[] = {
    {"one", 1.0, 0x3FF0000000000000},
    {"minus zero", -0.0, 0x8000000000000000},
    {"molar mass 249.6", 249.6, 0x406F333333333333},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 0x0000000000000001},
    {"largest", std::numeric_limits<double>::max(), 0x7FEFFFFFFFFFFFFF},
    {"minus infinity", -std::numeric_limits<double>::infinity(), 0xFFF0000000000000},
};

TEST(BitCastTest, DoublesGiveTheirIeeeBitsBothWaysOnEveryPath) {
    for (const DoubleBitsCase& c : kDoubleCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BitCast<std::uint64_t>(c.value), c.bits);
        EXPECT_EQ(PortableBitCast<std::uint64_t>(c.value), c.bits);
        // Compared as bits: -0.0 == 0.0 would hide a lost sign.
        const double back = PortableBitCast<double>(c.bits);
        std::uint64_t backBits;
        std::memcpy(&backBits, &back, sizeof backBits);
        EXPECT_EQ(backBits, c.bits);
        EXPECT_EQ(BitCast<std::uint64_t>(BitCast<double>(c.bits)), c.bits);
    }
}

TEST(BitCastTest, QuietNotANumberKeepsItsPayload) {
    constexpr std::uint64_t kPayloadNaN = 0x7FF8000000012345;
    EXPECT_EQ(PortableBitCast<std::uint64_t>(PortableBitCast<double>(kPayloadNaN)), kPayloadNaN);
}

TEST(BitCastTest, ByteArraysKeepTheirOrder) {
    const std::array<unsigned char, 4> bytes{0x01, 0x02, 0x03, 0x04};
    const auto word = PortableBitCast<std::uint32_t>(bytes);
    std::uint32_t expected;
    std::memcpy(&expected, bytes.data(), sizeof expected);
    EXPECT_EQ(word, expected);
    EXPECT_EQ((PortableBitCast<std::array<unsigned char, 4>>(word)), bytes);
}

#if defined(CHEMISTRY_HAS_BUILTIN_BIT_CAST)
// Extended's constructor from a double is constexpr through BitCast.
static_assert(PortableBitCast<std::uint64_t>(1.0) == 0x3FF0000000000000);
static_assert(PortableBitCast<std::uint64_t>(-2.5) == 0xC004000000000000);
#endif
#if defined(__cpp_lib_bit_cast) || defined(CHEMISTRY_HAS_BUILTIN_BIT_CAST)
static_assert(BitCast<std::uint64_t>(0.5) == 0x3FE0000000000000);
#endif

}  // namespace
}  // namespace chemistry
