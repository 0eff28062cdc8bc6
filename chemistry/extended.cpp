#include "chemistry/extended.h"

#include <climits>
#include <utility>

namespace chemistry {
namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// ---- 128-bit helpers: unsigned __int128 where the compiler has it, 64-bit
// halves elsewhere (MSVC). CHEMISTRY_EXTENDED_PORTABLE_128 forces the
// portable code, so that it is built and tested here too.

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(CHEMISTRY_EXTENDED_PORTABLE_128)
__extension__ typedef unsigned __int128 UInt128;

U128 Multiply64(std::uint64_t a, std::uint64_t b) {
    const UInt128 p = static_cast<UInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

// (hi:lo) / d and its remainder, for hi < d (the quotient fits 64 bits).
std::uint64_t Divide128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
    const UInt128 n = (static_cast<UInt128>(hi) << 64) | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    remainder = static_cast<std::uint64_t>(n - static_cast<UInt128>(q) * d);
    return q;
}
#else
U128 Multiply64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// Long division in 32-bit digits (Knuth's algorithm D, two quotient digits);
// d has its top bit set, as every normalized significand does, and hi < d.
std::uint64_t Divide128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
    const std::uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFFu;

    std::uint64_t q1 = hi / d1;
    std::uint64_t rhat = hi - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((rhat << 32) | n1)) {
        --q1;
        rhat += d1;
        if (rhat >= kBase)
            break;
    }
    const std::uint64_t middle = (hi << 32) + n1 - q1 * d;  // modulo 2^64, exact

    std::uint64_t q0 = middle / d1;
    rhat = middle - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((rhat << 32) | n0)) {
        --q0;
        rhat += d1;
        if (rhat >= kBase)
            break;
    }
    remainder = (middle << 32) + n0 - q0 * d;
    return (q1 << 32) + q0;
}
#endif

int CountLeadingZeros(U128 x) {
    return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

U128 ShiftLeft(U128 x, int n) {
    if (n == 0)
        return x;
    if (n >= 64)
        return {x.lo << (n - 64), 0};
    return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

// x >> n, with every bit shifted out folded into bit 0 ("sticky").
U128 ShiftRightSticky(U128 x, int n) {
    if (n == 0)
        return x;
    if (n >= 128)
        return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
    if (n >= 64) {
        const std::uint64_t lost = (n == 64 ? 0 : x.hi << (128 - n)) | x.lo;
        return {0, (x.hi >> (n - 64)) | (lost != 0 ? 1u : 0u)};
    }
    const std::uint64_t lost = x.lo << (64 - n);
    return {x.hi >> n, (x.hi << (64 - n)) | (x.lo >> n) | (lost != 0 ? 1u : 0u)};
}

// m / 2^shift rounded to the nearest integer, ties to even (shift >= 1).
std::uint64_t RoundShift(std::uint64_t m, int shift) {
    if (shift > 64)
        return 0;  // below one half
    if (shift == 64)
        return m > kTopBit ? 1 : 0;
    const std::uint64_t q = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return q + ((rest > half || (rest == half && (q & 1) != 0)) ? 1 : 0);
}

// ---- Operands ------------------------------------------------------------------

enum class Kind { Zero, Finite, Infinite, NaN, Unsupported };

// A finite non-zero operand as significand x 2^exponent, significand normalized (top bit set).
struct Unpacked {
    Kind kind = Kind::Zero;
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

Unpacked Unpack(Extended x) {
    Unpacked u;
    const std::uint16_t se = x.SignExponentBits();
    const std::uint64_t m = x.SignificandBits();
    u.negative = (se & kSignBit) != 0;
    const int e = se & kMaxExponent;
    if (e == kMaxExponent) {
        if ((m & kTopBit) == 0) {
            u.kind = Kind::Unsupported;  // pseudo-infinity or pseudo-not-a-number
        } else {
            u.kind = (m << 1) == 0 ? Kind::Infinite : Kind::NaN;
        }
        return u;
    }
    if (e == 0) {
        if (m == 0)
            return u;
        // Subnormal (or pseudo-denormal, which the x87 unit reads with exponent 1).
        const int shift = std::countl_zero(m);
        u.kind = Kind::Finite;
        u.significand = m << shift;
        u.exponent = 1 - kBias - 63 - shift;
        return u;
    }
    if ((m & kTopBit) == 0) {
        u.kind = Kind::Unsupported;  // unnormal
        return u;
    }
    u.kind = Kind::Finite;
    u.significand = m;
    u.exponent = e - kBias - 63;
    return u;
}

Extended Zero(bool negative) {
    return Extended::FromBits(negative ? kSignBit : 0, 0);
}

// Rounds sig x 2^exponent (sig != 0, plus a sticky remainder below bit 0) to
// the format: nearest, ties to even; subnormal below the normal range,
// infinity above it.
Extended RoundPack(bool negative, int exponent, U128 sig, bool sticky = false) {
    const int leading = CountLeadingZeros(sig);
    sig = ShiftLeft(sig, leading);
    if (sticky)
        sig.lo |= 1;
    // The value is now 1.f x 2^(exponent - leading + 127).
    int biased = exponent - leading + 127 + kBias;
    if (biased >= kMaxExponent)
        return Extended::Infinity(negative);
    if (biased < 1) {
        sig = ShiftRightSticky(sig, 1 - biased);
        biased = 0;
    }
    std::uint64_t m = sig.hi;
    if (sig.lo > kTopBit || (sig.lo == kTopBit && (m & 1) != 0)) {
        ++m;
        if (m == 0) {  // carried out of the significand
            m = kTopBit;
            if (++biased >= kMaxExponent)
                return Extended::Infinity(negative);
        }
    }
    if (biased == 0 && (m & kTopBit) != 0)
        biased = 1;  // a subnormal rounded up to the smallest normal value
    const std::uint16_t sign = negative ? kSignBit : 0;
    return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), m);
}

Extended Quiet(Extended x) {
    return Extended::FromBits(x.SignExponentBits(), x.SignificandBits() | kQuietBit);
}

// The x87 rules when an operand is not a number: an unsupported encoding is
// an invalid operation; else a quiet one wins over a signalling one, and of
// two of a kind the larger significand (on a tie, the positive one).
Extended PropagateNaN(Extended a, const Unpacked& ua, Extended b, const Unpacked& ub) {
    if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported)
        return Extended::DefaultNaN();
    if (ua.kind != Kind::NaN)
        return Quiet(b);
    if (ub.kind != Kind::NaN)
        return Quiet(a);
    const bool quietA = (a.SignificandBits() & kQuietBit) != 0;
    const bool quietB = (b.SignificandBits() & kQuietBit) != 0;
    if (quietA != quietB)
        return quietA ? a : b;
    if (a.SignificandBits() != b.SignificandBits())
        return Quiet(b.SignificandBits() > a.SignificandBits() ? b : a);
    return Quiet(b.SignExponentBits() < a.SignExponentBits() ? b : a);
}

bool IsSpecial(const Unpacked& u) {
    return u.kind == Kind::NaN || u.kind == Kind::Unsupported;
}

Extended Add(Extended a, Extended b, bool subtract) {
    Unpacked ua = Unpack(a);
    Unpacked ub = Unpack(b);
    if (IsSpecial(ua) || IsSpecial(ub))
        return PropagateNaN(a, ua, b, ub);
    ub.negative = ub.negative != subtract;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Infinite && ub.kind == Kind::Infinite && ua.negative != ub.negative)
            return Extended::DefaultNaN();
        return Extended::Infinity(ua.kind == Kind::Infinite ? ua.negative : ub.negative);
    }
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero)
        return Zero(ua.negative && ub.negative);
    if (ua.kind == Kind::Zero)
        return RoundPack(ub.negative, ub.exponent, {0, ub.significand});
    if (ub.kind == Kind::Zero)
        return RoundPack(ua.negative, ua.exponent, {0, ua.significand});

    if (ua.exponent < ub.exponent || (ua.exponent == ub.exponent && ua.significand < ub.significand)) {
        std::swap(ua, ub);
    }
    // |a| >= |b|: a's significand in the high half, b's aligned below it.
    const U128 x{ua.significand, 0};
    const U128 y = ShiftRightSticky({ub.significand, 0},
                                    ua.exponent - ub.exponent < 200 ? ua.exponent - ub.exponent : 200);
    U128 sum;
    if (ua.negative == ub.negative) {
        sum.lo = x.lo + y.lo;
        sum.hi = x.hi + y.hi + (sum.lo < x.lo ? 1 : 0);
        if (sum.hi < x.hi) {  // carry out of 128 bits
            const bool lost = (sum.lo & 1) != 0;
            sum = {(sum.hi >> 1) | kTopBit, (sum.hi << 63) | (sum.lo >> 1) | (lost ? 1u : 0u)};
            return RoundPack(ua.negative, ua.exponent - 64 + 1, sum);
        }
    } else {
        sum.lo = x.lo - y.lo;
        sum.hi = x.hi - y.hi - (x.lo < y.lo ? 1 : 0);
        if (sum.hi == 0 && sum.lo == 0)
            return Zero(false);  // exact cancellation gives +0 when rounding to nearest
    }
    return RoundPack(ua.negative, ua.exponent - 64, sum);
}

// A positive normalized finite operand as significand x 2^exponent.
bool PositiveNormal(Extended x, int& exponent, std::uint64_t& significand) {
    const std::uint16_t se = x.SignExponentBits();
    const int e = se & kMaxExponent;
    if ((se & kSignBit) != 0 || e == 0 || e == kMaxExponent || (x.SignificandBits() & kTopBit) == 0)
        return false;
    exponent = e - kBias - 63;
    significand = x.SignificandBits();
    return true;
}

// significand x 2^exponent (top bit set), with `rest` the bits below it as
// RoundPack reads them, rounded to 64 bits and then to an integer. The value
// lies in the normal range, or below it where its integer is 0 either way.
bool RoundedWhole(std::uint64_t significand, std::uint64_t rest, int exponent, std::uint64_t& whole) {
    if (rest > kTopBit || (rest == kTopBit && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kTopBit;
            ++exponent;
        }
    }
    if (exponent > 0)
        return false;
    whole = exponent == 0 ? significand : RoundShift(significand, -exponent);
    return true;
}

// The remainder r of a division by d, as far as rounding needs it: zero,
// below, at or above one half.
std::uint64_t RemainderRest(std::uint64_t r, std::uint64_t d) {
    return r == 0 ? 0 : r == d - r ? kTopBit : r > d - r ? kTopBit | (kTopBit >> 1) : kTopBit >> 1;
}

}  // namespace

bool MultiplyToWhole(Extended x, Extended y, std::uint64_t& whole) {
    int ex = 0, ey = 0;
    std::uint64_t mx = 0, my = 0;
    if (!PositiveNormal(x, ex, mx) || !PositiveNormal(y, ey, my))
        return false;
    const U128 p = Multiply64(mx, my);
    if ((p.hi & kTopBit) != 0)
        return RoundedWhole(p.hi, p.lo, ex + ey + 64, whole);
    return RoundedWhole((p.hi << 1) | (p.lo >> 63), p.lo << 1, ex + ey + 63, whole);
}

bool DivideToWhole(Extended x, Extended y, std::uint64_t& whole) {
    int ex = 0, ey = 0;
    std::uint64_t mx = 0, my = 0;
    if (!PositiveNormal(x, ex, mx) || !PositiveNormal(y, ey, my))
        return false;
    // As operator/ does: the quotient placed to have exactly 64 bits.
    const bool smaller = mx < my;
    const int shift = smaller ? 64 : 63;
    std::uint64_t r = 0;
    const std::uint64_t q = Divide128(smaller ? mx : mx >> 1, smaller ? 0 : mx << 63, my, r);
    return RoundedWhole(q, RemainderRest(r, my), ex - ey - shift, whole);
}

Extended operator+(Extended a, Extended b) {
    return Add(a, b, false);
}

Extended operator-(Extended a, Extended b) {
    return Add(a, b, true);
}

Extended operator*(Extended a, Extended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsSpecial(ua) || IsSpecial(ub))
        return PropagateNaN(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero)
            return Extended::DefaultNaN();
        return Extended::Infinity(negative);
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero)
        return Zero(negative);
    return RoundPack(negative, ua.exponent + ub.exponent, Multiply64(ua.significand, ub.significand));
}

Extended operator/(Extended a, Extended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsSpecial(ua) || IsSpecial(ub))
        return PropagateNaN(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite)
        return ub.kind == Kind::Infinite ? Extended::DefaultNaN() : Extended::Infinity(negative);
    if (ub.kind == Kind::Infinite)
        return Zero(negative);
    if (ub.kind == Kind::Zero)
        return ua.kind == Kind::Zero ? Extended::DefaultNaN() : Extended::Infinity(negative);
    if (ua.kind == Kind::Zero)
        return Zero(negative);

    // a/b = q x 2^-shift x 2^(ea-eb) with q in [2^63, 2^64): the dividend is
    // placed so that the quotient has exactly 64 bits.
    const bool smaller = ua.significand < ub.significand;
    const int shift = smaller ? 64 : 63;
    const std::uint64_t hi = smaller ? ua.significand : ua.significand >> 1;
    const std::uint64_t lo = smaller ? 0 : ua.significand << 63;
    std::uint64_t r = 0;
    const std::uint64_t q = Divide128(hi, lo, ub.significand, r);
    // The remainder, as far as rounding needs it: below, at or above one half.
    return RoundPack(negative, ua.exponent - ub.exponent - shift - 64, {q, RemainderRest(r, ub.significand)});
}

std::partial_ordering Extended::Compare(Extended a, Extended b) {
    if (a.IsNaN() || b.IsNaN())
        return std::partial_ordering::unordered;
    // Magnitudes order as (exponent, significand), a pseudo-denormal read with exponent 1.
    auto magnitude = [](Extended x) {
        int e = x.BiasedExponent();
        if (e == 0 && (x.significand_ & kIntegerBit) != 0)
            e = 1;
        return U128{static_cast<std::uint64_t>(e), x.significand_};
    };
    const U128 ma = magnitude(a);
    const U128 mb = magnitude(b);
    const bool zeroA = ma.hi == 0 && ma.lo == 0;
    const bool zeroB = mb.hi == 0 && mb.lo == 0;
    if (zeroA && zeroB)
        return std::partial_ordering::equivalent;
    const bool negativeA = a.SignBit() && !zeroA;
    const bool negativeB = b.SignBit() && !zeroB;
    if (negativeA != negativeB)
        return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
    std::partial_ordering order = std::partial_ordering::equivalent;
    if (ma.hi != mb.hi)
        order = ma.hi < mb.hi ? std::partial_ordering::less : std::partial_ordering::greater;
    else if (ma.lo != mb.lo)
        order = ma.lo < mb.lo ? std::partial_ordering::less : std::partial_ordering::greater;
    if (negativeA)
        order = 0 <=> order;
    return order;
}

double Extended::ToDouble() const {
    const Unpacked u = Unpack(*this);
    const std::uint64_t sign = u.negative ? kTopBit : 0;
    std::uint64_t bits = 0;
    switch (u.kind) {
        case Kind::Zero:
            break;
        case Kind::Infinite:
            bits = std::uint64_t{0x7FF} << 52;
            break;
        case Kind::NaN:
            // Made quiet, the payload cut to 52 bits.
            bits = (std::uint64_t{0x7FF} << 52) |
                   (((significand_ | kQuietBit) >> 11) & ((std::uint64_t{1} << 52) - 1));
            break;
        case Kind::Unsupported:
            return DefaultNaN().ToDouble();
        case Kind::Finite: {
            // value = m x 2^e, m with its top bit set; biased double exponent:
            const int biased = u.exponent + 63 + 1023;
            if (biased >= 0x7FF) {
                bits = std::uint64_t{0x7FF} << 52;
            } else if (biased >= 1) {
                // Adding the 53-bit significand (its hidden bit included) to
                // exponent - 1 carries a rounding overflow into the exponent,
                // up to infinity.
                bits = (static_cast<std::uint64_t>(biased - 1) << 52) + RoundShift(u.significand, 11);
            } else {
                // Subnormal; a value rounded up to 2^52 is the smallest normal.
                bits = RoundShift(u.significand, 11 + 1 - biased);
            }
            break;
        }
    }
    return BitCast<double>(sign | bits);
}

Extended Extended::RoundToIntegral() const {
    const Unpacked u = Unpack(*this);
    switch (u.kind) {
        case Kind::Zero:
        case Kind::Infinite:
            return *this;
        case Kind::NaN:
            return Quiet(*this);
        case Kind::Unsupported:
            return DefaultNaN();
        case Kind::Finite:
            break;
    }
    if (u.exponent >= 0)
        return RoundPack(u.negative, u.exponent, {0, u.significand});
    const std::uint64_t rounded = RoundShift(u.significand, -u.exponent);
    return rounded == 0 ? Zero(u.negative) : RoundPack(u.negative, 0, {0, rounded});
}

std::int64_t Extended::RoundToInt64() const {
    const Unpacked u = Unpack(*this);
    if (u.kind == Kind::Zero)
        return 0;
    if (u.kind != Kind::Finite || u.exponent > 0)
        return INT64_MIN;  // not a number, infinite, or at least 2^64
    const std::uint64_t magnitude = u.exponent == 0 ? u.significand : RoundShift(u.significand, -u.exponent);
    if (u.negative)
        return magnitude <= kTopBit ? static_cast<std::int64_t>(0 - magnitude) : INT64_MIN;
    return magnitude < kTopBit ? static_cast<std::int64_t>(magnitude) : INT64_MIN;
}

}  // namespace chemistry
