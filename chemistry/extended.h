// Extended: the 80-bit extended floating-point format, computed in software.
//
// The number rules are defined by this format: products and sums rounded to a
// 64-bit significand, the 18 digits of every formatted number, the values that
// ParseFloat reads. The compiler's `long double` is that format only on x86
// with GCC or Clang; elsewhere it is the 64-bit double (MSVC, Apple arm64) or
// 128-bit quad precision (Linux on ARM), and the same texts would show other
// digits. So the format is ours, and gives the same bits on every compiler.
//
// The value is stored as the format lays it out:
//   sign (1 bit) | biased exponent (15 bits, bias 16383) | significand (64 bits,
//   with an explicit integer bit, bit 63).
//   exponent 1..32766, integer bit 1: (-1)^s x 1.f x 2^(e-16383);
//   exponent 0: zero (significand 0) or subnormal, significand x 2^(1-16383-63);
//   exponent 32767, integer bit 1: infinity (fraction 0) or not-a-number
//   (bit 62 set: quiet, clear: signalling).
// Encodings the x87 unit refuses as operands (a clear integer bit with a
// non-zero exponent) behave as an invalid operation, as there.
//
// Every operation is computed exactly and rounded once to the nearest value
// of the format, ties to even, with its range: gradual underflow to subnormal
// values, overflow to infinity, invalid operations to the default
// not-a-number. Nothing traps; callers turn infinities and not-a-numbers
// into the errors they raise (see StoreDouble). Results match the x87 unit
// with 64-bit precision control, not-a-number bits included.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "chemistry/bit_cast.h"

namespace chemistry {

class Extended {
public:
    // +0.
    constexpr Extended() = default;

    // Exact: every 64-bit integer and every double is a value of the format.
    template <std::integral T>
    constexpr Extended(T value) {  // NOLINT(google-explicit-constructor): exact, like the built-in types
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(value);
            SetInteger(wide < 0,
                       wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide));
        } else {
            SetInteger(false, static_cast<std::uint64_t>(value));
        }
    }
    constexpr Extended(double value) {  // NOLINT(google-explicit-constructor): exact
        const auto bits = BitCast<std::uint64_t>(value);
        const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
        const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            // Infinity, or a not-a-number made quiet with its payload kept.
            signExponent_ = static_cast<std::uint16_t>(sign | kMaxExponent);
            significand_ = kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0);
        } else if (exponent == 0) {
            if (fraction != 0) {
                // A subnormal double is a normal extended value.
                const int shift = std::countl_zero(fraction);
                signExponent_ = static_cast<std::uint16_t>(sign | (kBias - 1022 - 52 + 63 - shift));
                significand_ = fraction << shift;
            } else {
                signExponent_ = sign;
            }
        } else {
            signExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
            significand_ = kIntegerBit | (fraction << 11);
        }
    }

    // The value with exactly these 80 bits.
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponentBits() const { return signExponent_; }
    constexpr std::uint64_t SignificandBits() const { return significand_; }

    static constexpr Extended Infinity(bool negative = false) {
        return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kMaxExponent), kIntegerBit);
    }
    // The x87 default not-a-number ("real indefinite"), result of an invalid operation.
    static constexpr Extended DefaultNaN() {
        return FromBits(kSignBit | kMaxExponent, kIntegerBit | kQuietBit);
    }

    constexpr bool SignBit() const { return (signExponent_ & kSignBit) != 0; }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsInfinite() const {
        return BiasedExponent() == kMaxExponent && significand_ == kIntegerBit;
    }
    // Not-a-number, or an encoding the x87 unit refuses (it computes as one).
    constexpr bool IsNaN() const { return !IsFinite() && !IsInfinite(); }
    constexpr bool IsFinite() const {
        const int e = BiasedExponent();
        return e == 0 || (e != kMaxExponent && (significand_ & kIntegerBit) != 0);
    }

    constexpr Extended operator-() const { return FromBits(signExponent_ ^ kSignBit, significand_); }
    constexpr Extended Abs() const { return FromBits(signExponent_ & ~kSignBit & 0xFFFF, significand_); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    // IEEE comparison: -0 == +0; a not-a-number is unordered, even with itself.
    friend bool operator==(Extended a, Extended b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(Extended a, Extended b) { return Compare(a, b); }

    // The nearest double, ties to even: beyond the double range +-infinity,
    // below it a subnormal double or zero. No failure (see StoreDouble).
    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }

    // The nearest integer, ties to even, as a value of the format (keeps the sign of zero).
    Extended RoundToIntegral() const;
    // The nearest 64-bit integer, ties to even; outside the 64-bit range and
    // for not-a-number INT64_MIN (the x87 "integer indefinite").
    std::int64_t RoundToInt64() const;

private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr int kMaxExponent = 0x7FFF;
    static constexpr int kBias = 16383;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    constexpr int BiasedExponent() const { return signExponent_ & kMaxExponent; }
    constexpr void SetInteger(bool negative, std::uint64_t magnitude) {
        const std::uint16_t sign = negative ? kSignBit : 0;
        if (magnitude == 0) {
            signExponent_ = sign;
            significand_ = 0;
            return;
        }
        const int shift = std::countl_zero(magnitude);
        signExponent_ = static_cast<std::uint16_t>(sign | (kBias + 63 - shift));
        significand_ = magnitude << shift;
    }
    static std::partial_ordering Compare(Extended a, Extended b);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// (x * y) or (x / y) rounded to the format, then rounded to the nearest
// integer, ties to even: the same two roundings as the operator followed by
// RoundToIntegral, in one pass that does not pack the value in between. For
// x and y positive, finite, not zero and normalized (every double and every
// power of ten is); false, with `whole` left alone, for other operands or a
// rounded value of 2^64 or more, which take the two steps one by one.
bool MultiplyToWhole(Extended x, Extended y, std::uint64_t& whole);
bool DivideToWhole(Extended x, Extended y, std::uint64_t& whole);

}  // namespace chemistry
