// Exact rational arithmetic on big integers, written for the tests: an
// oracle that shares nothing with the core's extended type or its number
// rules. Decimal texts and doubles are read exactly; + - x / and comparison
// are exact. Slow and simple (schoolbook products, no greatest common
// divisor), which is enough for the few dozen terms of a test.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exact {

// A signed integer of any size: magnitude in base 2^32, least significant first.
class Integer {
public:
    Integer() = default;
    Integer(std::int64_t value) {  // NOLINT(google-explicit-constructor)
        negative_ = value < 0;
        std::uint64_t m =
            negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        while (m != 0) {
            digits_.push_back(static_cast<std::uint32_t>(m));
            m >>= 32;
        }
    }

    bool IsZero() const { return digits_.empty(); }
    bool Negative() const { return negative_; }
    Integer Abs() const {
        Integer r = *this;
        r.negative_ = false;
        return r;
    }
    Integer operator-() const {
        Integer r = *this;
        r.negative_ = !r.negative_ && !r.IsZero();
        return r;
    }

    friend Integer operator+(const Integer& a, const Integer& b) {
        if (a.negative_ == b.negative_) {
            return Make(a.negative_, AddMagnitudes(a.digits_, b.digits_));
        }
        if (CompareMagnitudes(a.digits_, b.digits_) >= 0) {
            return Make(a.negative_, SubtractMagnitudes(a.digits_, b.digits_));
        }
        return Make(b.negative_, SubtractMagnitudes(b.digits_, a.digits_));
    }
    friend Integer operator-(const Integer& a, const Integer& b) { return a + (-b); }
    friend Integer operator*(const Integer& a, const Integer& b) {
        std::vector<std::uint32_t> product(a.digits_.size() + b.digits_.size(), 0);
        for (std::size_t i = 0; i < a.digits_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.digits_.size(); ++j) {
                const std::uint64_t t = std::uint64_t{a.digits_[i]} * b.digits_[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            std::size_t k = i + b.digits_.size();
            while (carry != 0) {
                const std::uint64_t t = std::uint64_t{product[k]} + carry;
                product[k++] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
        }
        return Make(a.negative_ != b.negative_, std::move(product));
    }
    // a x 2^bits, bits >= 0.
    Integer ShiftLeft(int bits) const {
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        std::vector<std::uint32_t> shifted(words, 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t d : digits_) {
            shifted.push_back(rest == 0 ? d : (d << rest) | carry);
            carry = rest == 0 ? 0 : d >> (32 - rest);
        }
        shifted.push_back(carry);
        return Make(negative_, std::move(shifted));
    }

    // How many times 2 divides it (0 for zero).
    int TrailingZeroBits() const {
        int bits = 0;
        for (const std::uint32_t d : digits_) {
            if (d != 0) {
                return bits + std::countr_zero(d);
            }
            bits += 32;
        }
        return 0;
    }
    // a / 2^bits, for bits no more than TrailingZeroBits().
    Integer ShiftRight(int bits) const {
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        std::vector<std::uint32_t> shifted;
        for (std::size_t i = words; i < digits_.size(); ++i) {
            const std::uint32_t high = i + 1 < digits_.size() ? digits_[i + 1] : 0;
            shifted.push_back(rest == 0 ? digits_[i] : (digits_[i] >> rest) | (high << (32 - rest)));
        }
        return Make(negative_, std::move(shifted));
    }

    // Close to the value (the leading 96 bits), as m x 2^exponent.
    double Approximate(int& exponent) const {
        const std::size_t words = digits_.size();
        const std::size_t kept = std::min<std::size_t>(words, 3);
        double m = 0;
        for (std::size_t i = words; i-- > words - kept;) {
            m = m * 4294967296.0 + digits_[i];
        }
        exponent = static_cast<int>(32 * (words - kept));
        return negative_ ? -m : m;
    }

    friend int Compare(const Integer& a, const Integer& b) {
        if (a.negative_ != b.negative_) {
            return a.negative_ ? -1 : 1;
        }
        const int c = CompareMagnitudes(a.digits_, b.digits_);
        return a.negative_ ? -c : c;
    }
    int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }

private:
    static Integer Make(bool negative, std::vector<std::uint32_t> digits) {
        while (!digits.empty() && digits.back() == 0) {
            digits.pop_back();
        }
        Integer r;
        r.digits_ = std::move(digits);
        r.negative_ = negative && !r.digits_.empty();
        return r;
    }
    static int CompareMagnitudes(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) {
            return a.size() < b.size() ? -1 : 1;
        }
        for (std::size_t i = a.size(); i-- > 0;) {
            if (a[i] != b[i]) {
                return a[i] < b[i] ? -1 : 1;
            }
        }
        return 0;
    }
    static std::vector<std::uint32_t> AddMagnitudes(const std::vector<std::uint32_t>& a,
                                                    const std::vector<std::uint32_t>& b) {
        std::vector<std::uint32_t> sum(std::max(a.size(), b.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < sum.size(); ++i) {
            const std::uint64_t t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
            sum[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        return sum;
    }
    // a - b for |a| >= |b|.
    static std::vector<std::uint32_t> SubtractMagnitudes(const std::vector<std::uint32_t>& a,
                                                         const std::vector<std::uint32_t>& b) {
        std::vector<std::uint32_t> difference(a.size(), 0);
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::int64_t t = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0) {
                t += std::int64_t{1} << 32;
            }
            difference[i] = static_cast<std::uint32_t>(t);
        }
        return difference;
    }

    std::vector<std::uint32_t> digits_;
    bool negative_ = false;
};

inline Integer PowerOfTen(int n) {
    Integer r = 1;
    for (int i = 0; i < n; ++i) {
        r = r * 10;
    }
    return r;
}

// numerator / denominator, the denominator above zero; only the powers of
// two they share are taken out.
class Rational {
public:
    Rational() = default;
    Rational(std::int64_t value) : numerator_(value) {}  // NOLINT(google-explicit-constructor)
    Rational(Integer numerator, Integer denominator) {
        if (denominator.Negative()) {
            numerator = -numerator;
            denominator = -denominator;
        }
        // The powers of two the two share: the doubles' denominators.
        const int shared = numerator.IsZero()
                               ? denominator.TrailingZeroBits()
                               : std::min(numerator.TrailingZeroBits(), denominator.TrailingZeroBits());
        numerator_ = numerator.ShiftRight(shared);
        denominator_ = denominator.ShiftRight(shared);
    }

    // The exact value of a finite double, over the one denominator 2^1130
    // that every double fits, so that sums of doubles and of their products
    // keep one denominator and stay small.
    static Rational FromDouble(double x) {
        static const Integer denominator = Integer(1).ShiftLeft(kDoubleScale);
        int exponent = 0;
        const double mantissa =
            std::frexp(x, &exponent);  // x = mantissa x 2^exponent, |mantissa| in [0.5, 1)
        const auto m = static_cast<std::int64_t>(std::ldexp(mantissa, 53));
        exponent -= 53;  // x = m x 2^exponent, exponent >= -1126 for a subnormal x
        if (m == 0) {
            return {Integer(0), denominator};
        }
        const Integer magnitude = Integer(m < 0 ? -m : m).ShiftLeft(exponent + kDoubleScale);
        return {m < 0 ? -magnitude : magnitude, denominator};
    }

    // Close to the value, to about 15 figures (for the size of a tolerance);
    // 0 or infinity outside the double range.
    double Approximate() const {
        int numeratorExponent = 0;
        int denominatorExponent = 0;
        const double n = numerator_.Approximate(numeratorExponent);
        const double d = denominator_.Approximate(denominatorExponent);
        return std::ldexp(n / d, numeratorExponent - denominatorExponent);
    }

    const Integer& Numerator() const { return numerator_; }
    const Integer& Denominator() const { return denominator_; }
    int Sign() const { return numerator_.Sign(); }
    bool IsZero() const { return numerator_.IsZero(); }
    Rational Abs() const { return {numerator_.Abs(), denominator_}; }

    friend Rational operator+(const Rational& a, const Rational& b) {
        if (Compare(a.denominator_, b.denominator_) == 0) {
            return {a.numerator_ + b.numerator_, a.denominator_};
        }
        return {a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_,
                a.denominator_ * b.denominator_};
    }
    friend Rational operator-(const Rational& a, const Rational& b) {
        if (Compare(a.denominator_, b.denominator_) == 0) {
            return {a.numerator_ - b.numerator_, a.denominator_};
        }
        return {a.numerator_ * b.denominator_ - b.numerator_ * a.denominator_,
                a.denominator_ * b.denominator_};
    }
    friend Rational operator*(const Rational& a, const Rational& b) {
        return {a.numerator_ * b.numerator_, a.denominator_ * b.denominator_};
    }
    // b must not be zero.
    friend Rational operator/(const Rational& a, const Rational& b) {
        return {a.numerator_ * b.denominator_, a.denominator_ * b.numerator_};
    }
    friend int Compare(const Rational& a, const Rational& b) {
        return Compare(a.numerator_ * b.denominator_, b.numerator_ * a.denominator_);
    }
    friend bool operator<(const Rational& a, const Rational& b) { return Compare(a, b) < 0; }
    friend bool operator<=(const Rational& a, const Rational& b) { return Compare(a, b) <= 0; }
    friend bool operator==(const Rational& a, const Rational& b) { return Compare(a, b) == 0; }

private:
    static constexpr int kDoubleScale = 1130;

    Integer numerator_ = 0;
    Integer denominator_ = 1;
};

// 10^n, n of either sign.
inline Rational TenTo(int n) {
    return n >= 0 ? Rational(PowerOfTen(n), 1) : Rational(1, PowerOfTen(-n));
}

// A decimal text, read exactly: optional "-" or "+", digits with at most one
// `separator`, then optionally "E" and a signed exponent; blanks around are
// allowed. Nothing else: nullopt.
inline std::optional<Rational> ReadDecimal(std::string_view text, char separator) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Integer digits = 0;
    int scale = 0;
    bool any = false;
    bool point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + Integer(c - '0');
            any = true;
            scale -= point ? 1 : 0;
        } else if (c == separator && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e') {
            return std::nullopt;
        }
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size() || text.size() - i > 4) {
            return std::nullopt;
        }
        int exponent = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            exponent = exponent * 10 + (text[i] - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    Rational value = Rational(digits, 1) * TenTo(scale);
    return negative ? Rational(0) - value : value;
}

// The place of the leading digit: 10^L <= |q| < 10^(L + 1); q not zero.
inline int LeadingPlace(const Rational& q) {
    const Rational a = q.Abs();
    int place = 0;
    while (a < TenTo(place)) {
        --place;
    }
    while (TenTo(place + 1) <= a) {
        ++place;
    }
    return place;
}

// The place of the last non-zero digit of a decimal text as ReadDecimal
// reads it ("0.00105" -> -5, "150" -> 1, "1.2E+06" -> 5); zero: nullopt.
inline std::optional<int> LastPlace(std::string_view text, char separator) {
    std::size_t end = text.find_first_of("Ee");
    int exponent = 0;
    if (end != std::string_view::npos) {
        exponent = std::stoi(std::string(text.substr(end + 1)));
    } else {
        end = text.size();
    }
    const std::string_view mantissa = text.substr(0, end);
    const std::size_t point = mantissa.find(separator);
    const std::size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    std::optional<int> last;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (c < '1' || c > '9') {
            continue;
        }
        last = i < integerEnd ? static_cast<int>(integerEnd - i) - 1 : -static_cast<int>(i - integerEnd);
    }
    if (last) {
        *last += exponent;
    }
    return last;
}

// Whether the text `shown` is q rounded to a multiple of 10^unitPlace: no
// digit below that place, and within half of it of q, with `slack` more for
// the roundings of the value the text was written from.
inline bool RoundsTo(std::string_view shown, char separator, const Rational& q, int unitPlace,
                     const Rational& slack) {
    const std::optional<Rational> value = ReadDecimal(shown, separator);
    if (!value) {
        return false;
    }
    const std::optional<int> last = LastPlace(shown, separator);
    if (last && *last < unitPlace) {
        return false;
    }
    return (*value - q).Abs() <= TenTo(unitPlace) * Rational(1, 2) + slack;
}

}  // namespace exact
