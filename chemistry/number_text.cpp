#include "chemistry/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "chemistry/bit_cast.h"
#include "chemistry/errors.h"

namespace chemistry {
namespace {

std::string& SeparatorSetting() {
    static std::string separator = ".";
    return separator;
}

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// Powers of ten rounded to the nearest extended value, as exact bit patterns
// (sign and exponent, significand); exact up to 10^27.
constexpr Extended kSmallPowers[32] = {
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 1e0
    Extended::FromBits(0x4002, 0xA000000000000000),  // 1e1
    Extended::FromBits(0x4005, 0xC800000000000000),  // 1e2
    Extended::FromBits(0x4008, 0xFA00000000000000),  // 1e3
    Extended::FromBits(0x400C, 0x9C40000000000000),  // 1e4
    Extended::FromBits(0x400F, 0xC350000000000000),  // 1e5
    Extended::FromBits(0x4012, 0xF424000000000000),  // 1e6
    Extended::FromBits(0x4016, 0x9896800000000000),  // 1e7
    Extended::FromBits(0x4019, 0xBEBC200000000000),  // 1e8
    Extended::FromBits(0x401C, 0xEE6B280000000000),  // 1e9
    Extended::FromBits(0x4020, 0x9502F90000000000),  // 1e10
    Extended::FromBits(0x4023, 0xBA43B74000000000),  // 1e11
    Extended::FromBits(0x4026, 0xE8D4A51000000000),  // 1e12
    Extended::FromBits(0x402A, 0x9184E72A00000000),  // 1e13
    Extended::FromBits(0x402D, 0xB5E620F480000000),  // 1e14
    Extended::FromBits(0x4030, 0xE35FA931A0000000),  // 1e15
    Extended::FromBits(0x4034, 0x8E1BC9BF04000000),  // 1e16
    Extended::FromBits(0x4037, 0xB1A2BC2EC5000000),  // 1e17
    Extended::FromBits(0x403A, 0xDE0B6B3A76400000),  // 1e18
    Extended::FromBits(0x403E, 0x8AC7230489E80000),  // 1e19
    Extended::FromBits(0x4041, 0xAD78EBC5AC620000),  // 1e20
    Extended::FromBits(0x4044, 0xD8D726B7177A8000),  // 1e21
    Extended::FromBits(0x4048, 0x878678326EAC9000),  // 1e22
    Extended::FromBits(0x404B, 0xA968163F0A57B400),  // 1e23
    Extended::FromBits(0x404E, 0xD3C21BCECCEDA100),  // 1e24
    Extended::FromBits(0x4052, 0x84595161401484A0),  // 1e25
    Extended::FromBits(0x4055, 0xA56FA5B99019A5C8),  // 1e26
    Extended::FromBits(0x4058, 0xCECB8F27F4200F3A),  // 1e27
    Extended::FromBits(0x405C, 0x813F3978F8940984),  // 1e28
    Extended::FromBits(0x405F, 0xA18F07D736B90BE5),  // 1e29
    Extended::FromBits(0x4062, 0xC9F2C9CD04674EDF),  // 1e30
    Extended::FromBits(0x4065, 0xFC6F7C4045812296),  // 1e31
};
constexpr Extended kMediumPowers[16] = {
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 1e0
    Extended::FromBits(0x4069, 0x9DC5ADA82B70B59E),  // 1e32
    Extended::FromBits(0x40D3, 0xC2781F49FFCFA6D5),  // 1e64
    Extended::FromBits(0x413D, 0xEFB3AB16C59B14A3),  // 1e96
    Extended::FromBits(0x41A8, 0x93BA47C980E98CE0),  // 1e128
    Extended::FromBits(0x4212, 0xB616A12B7FE617AA),  // 1e160
    Extended::FromBits(0x427C, 0xE070F78D3927556B),  // 1e192
    Extended::FromBits(0x42E7, 0x8A5296FFE33CC930),  // 1e224
    Extended::FromBits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 1e256
    Extended::FromBits(0x43BB, 0xD226FC195C6A2F8C),  // 1e288
    Extended::FromBits(0x4426, 0x81842F29F2CCE376),  // 1e320
    Extended::FromBits(0x4490, 0x9FA42700DB900AD2),  // 1e352
    Extended::FromBits(0x44FA, 0xC4C5E310AEF8AA17),  // 1e384
    Extended::FromBits(0x4564, 0xF28A9C07E9B09C59),  // 1e416
    Extended::FromBits(0x45CF, 0x957A4AE1EBF7F3D4),  // 1e448
    Extended::FromBits(0x4639, 0xB83ED8DC0795A262),  // 1e480
};
constexpr Extended kLargePowers[10] = {
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 1e0
    Extended::FromBits(0x46A3, 0xE319A0AEA60E91C7),  // 1e512
    Extended::FromBits(0x4D48, 0xC976758681750C17),  // 1e1024
    Extended::FromBits(0x53ED, 0xB2B8353B3993A7E4),  // 1e1536
    Extended::FromBits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 1e2048
    Extended::FromBits(0x6137, 0x8CA554C020A1F0A6),  // 1e2560
    Extended::FromBits(0x67DB, 0xF9895D25D88B5A8B),  // 1e3072
    Extended::FromBits(0x6E80, 0xDD5DC8A2BF27F3F8),  // 1e3584
    Extended::FromBits(0x7525, 0xC46052028A20979B),  // 1e4096
    Extended::FromBits(0x7BCA, 0xAE3511626ED559F0),  // 1e4608
};

constexpr std::uint64_t kTenToThe17 = 100000000000000000;
constexpr std::uint64_t kTenToThe18 = 1000000000000000000;
// 10^0 to 10^18.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kMostFigures + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// x * 10^k rounded to an integer, as ScaleByPowerOfTen(x, k).RoundToIntegral()
// computes it, for a positive x (the rounded value lies below 10^19 here).
// One factor (|k| below 32, the values from about 10^-14 to 10^49) is one
// fused step; more factors are taken one by one.
std::uint64_t ScaledWhole(Extended x, int k) {
    std::uint64_t whole = 0;
    if (k >= 0 && k < 32 && MultiplyToWhole(x, kSmallPowers[k], whole))
        return whole;
    if (k < 0 && k > -32 && DivideToWhole(x, kSmallPowers[-k], whole))
        return whole;
    const Extended s = ScaleByPowerOfTen(x, k).RoundToIntegral();
    if (s.IsZero())
        return 0;
    // A whole number: significand x 2^(e - 63) with 0 <= e < 64.
    const int e = (s.SignExponentBits() & 0x7FFF) - 16383;
    return e >= 64 ? UINT64_MAX : s.SignificandBits() >> (63 - e);
}

// A DecimalForm whose digits stay on the stack. Every byte after the form's
// digits is "0" (the digits that the form lacks, as the texts write them),
// so that a run of up to kRun digits from any of the first kRun positions is
// copied whole, in one fixed-size copy.
constexpr int kRun = 32;
struct Figures {
    char digits[2 * kRun];
    int count = 0;  // 0: the zero form
    int exponent = 0;
    bool negative = false;

    Figures() { std::memset(digits, '0', sizeof digits); }
    std::string_view Digits() const { return {digits, static_cast<std::size_t>(count)}; }
    // Keeps the first `kept` digits (at most the present ones) without their trailing zeros.
    void Keep(int kept) {
        // A fixed-size fill from `kept` (at most 18): the bytes after kMostFigures are "0" already.
        std::memset(digits + kept, '0', kMostFigures);
        count = kept;
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
};

// e with 2^e <= |value| < 2^(e+1), for a finite value other than zero.
int BinaryExponent(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased != 0)
        return biased - 1023;
    // Subnormal: the fraction times 2^-1074.
    return 63 - std::countl_zero(bits & ((std::uint64_t{1} << 52) - 1)) - 1074;
}

// ToDecimalForm's rounding (see number_text.h), into `form`, which comes
// as constructed (the zero form); filled in place, as copying it whole
// would cost more than the rounding.
void RoundFigures(double value, int precision, int decimals, Figures& form) {
    if (value == 0 || !std::isfinite(value))
        return;
    const Extended a = Extended(std::fabs(value));
    // 2^e <= a < 2^(e+1); the exponent estimate is floor(e * 19728 / 65536) + 1.
    const int e = BinaryExponent(value);
    int n = ((e * 19728) >> 16) + 1;

    std::uint64_t s = ScaledWhole(a, 18 - n);
    if (s < kTenToThe17) {
        // The estimate was one too high (possible for tiny values): start
        // again one power lower so that the first digit is never "0".
        --n;
        s = ScaledWhole(a, 18 - n);
    }
    if (s >= kTenToThe18) {
        // s / 10 in extended precision, rounded to an integer, ties to even:
        // s / 10 lies below 2^60, so its rounding to 64 bits moves it by at
        // most 1/32, which never carries a tenth across the half; the
        // integer division gives the same whole number.
        const std::uint64_t q = s / 10, r = s % 10;
        s = q + ((r > 5 || (r == 5 && (q & 1) != 0)) ? 1 : 0);
        ++n;
        // Rounded up to 10^18 (s within 5 of 10^19): its 19 digits are "1"
        // and zeros, which keep the same figures as the 18 of 10^17.
        if (s == kTenToThe18)
            s = kTenToThe17;
    }
    // In 64 bits: any int may come as decimals.
    const std::int64_t places = std::int64_t{n} + decimals;
    if (places < 0)
        return;
    const int k = static_cast<int>(std::min<std::int64_t>(places, FiguresInRange(precision)));
    // The 18 digits D of s, padded on the left with "0": only the first k + 1
    // (the digits kept and the first one dropped, which decides) when fewer
    // than 18 are kept, as the leading digits of s / 10^(17 - k).
    const int written = std::min(k + 1, kMostFigures);
    const std::uint64_t head = written == kMostFigures ? s : s / kPowersOfTen[kMostFigures - written];
    if (head >= kPowersOfTen[written - 1]) {
        std::to_chars(form.digits, form.digits + written, head);
    } else {
        char d[kMostFigures];
        const auto length = static_cast<int>(std::to_chars(d, d + sizeof d, head).ptr - d);
        std::fill_n(form.digits, written - length, '0');
        std::copy(d, d + length, form.digits + (written - length));
    }

    if (k >= kMostFigures) {
        form.Keep(kMostFigures);
    } else if (form.digits[k] >= '5') {
        int i = k - 1;
        while (i >= 0 && form.digits[i] == '9')
            --i;
        if (i < 0) {
            form.digits[0] = '1';
            form.Keep(1);
            ++n;
        } else {
            ++form.digits[i];
            form.Keep(i + 1);
        }
    } else {
        form.Keep(k);
    }
    if (form.count == 0)
        return;
    form.exponent = n;
    form.negative = value < 0;
}

// A text built in place on the stack, made a string once at the end. Runs of
// digits and zeros go in fixed-size copies (the buffer keeps room for one
// past its end); a text longer than the buffer (the many leading zeros of a
// tiny value, a long separator passed by a caller) goes on in a string.
class TextBuilder {
public:
    void Append(char c) {
        if (Fits(1))
            buffer_[size_++] = c;
        else
            Spill().push_back(c);
    }
    void Append(std::string_view text) {
        if (Fits(text.size())) {
            for (const char c : text)
                buffer_[size_++] = c;
        } else {
            Spill().append(text);
        }
    }
    void AppendZeros(int count) {
        const auto n = static_cast<std::size_t>(std::max(count, 0));
        if (n <= kRun && Fits(n)) {
            std::memset(buffer_ + size_, '0', kRun);
            size_ += n;
        } else {
            Spill().append(n, '0');
        }
    }
    // Digits from..to-1 of the form, "0" where it has none.
    void AppendDigits(const Figures& form, int from, int to) {
        const auto n = static_cast<std::size_t>(std::max(to - from, 0));
        if (from >= 0 && from <= kRun && n <= kRun && Fits(n)) {
            std::memcpy(buffer_ + size_, form.digits + from, kRun);
            size_ += n;
            return;
        }
        for (int i = from; i < to; ++i)
            Append(i < 2 * kRun ? form.digits[i] : '0');
    }
    // "E", the sign when the exponent is negative (or always, with
    // `alwaysSign`), and the exponent padded on the left with "0" to `width`
    // digits.
    void AppendExponent(int exponent, bool alwaysSign, int width) {
        Append('E');
        if (exponent < 0)
            Append('-');
        else if (alwaysSign)
            Append('+');
        char digits[16];
        const long magnitude = exponent < 0 ? -static_cast<long>(exponent) : exponent;
        const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        AppendZeros(width - static_cast<int>(end - digits));
        Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    std::string Text() const { return spilled_ ? spill_ : std::string(buffer_, size_); }

private:
    static constexpr std::size_t kRoom = 128;

    bool Fits(std::size_t n) const { return !spilled_ && size_ + n <= kRoom; }
    std::string& Spill() {
        if (!spilled_) {
            spill_.assign(buffer_, size_);
            spilled_ = true;
        }
        return spill_;
    }

    char buffer_[kRoom + kRun];
    std::size_t size_ = 0;
    std::string spill_;
    bool spilled_ = false;
};

// Steps shared by FormatGeneral and the scientific fallback of FormatFixed.
std::string GeneralText(const Figures& form, int precision, std::string_view separator) {
    if (form.count == 0)
        return "0";
    TextBuilder text;
    if (form.negative)
        text.Append('-');
    const int n = form.exponent;
    if (n > precision || n < -3) {
        text.Append(form.digits[0]);
        if (form.count > 1) {
            text.Append(separator);
            text.AppendDigits(form, 1, form.count);
        }
        text.AppendExponent(n - 1, false, 0);
    } else if (n > 0) {
        text.AppendDigits(form, 0, n);
        if (form.count > n) {
            text.Append(separator);
            text.AppendDigits(form, n, form.count);
        }
    } else {
        text.Append('0');
        text.Append(separator);
        text.AppendZeros(-n);
        text.Append(form.Digits());
    }
    return text.Text();
}

// FormatExponent's text of a form of p figures, w the width of the exponent.
std::string ExponentText(const Figures& form, int p, int width, std::string_view separator) {
    TextBuilder text;
    if (form.negative)
        text.Append('-');
    text.Append(form.digits[0]);
    text.Append(separator);
    text.AppendDigits(form, 1, p);
    // The zero form is written with exponent 0.
    text.AppendExponent(form.count == 0 ? 0 : form.exponent - 1, true, std::max(width, 1));
    return text.Text();
}

// FormatPattern's text ("#.E+") of a form of one figure.
std::string PatternText(const Figures& form) {
    TextBuilder text;
    if (form.negative)
        text.Append('-');
    text.Append(form.digits[0]);
    text.AppendExponent(form.count == 0 ? 0 : form.exponent - 1, true, 1);
    return text.Text();
}

int LimitPrecision(int precision) {
    return std::clamp(precision, 2, 18);
}

std::string NonFiniteText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

[[noreturn]] void RefuseFloat(std::string_view text) {
    throw EConvertError("'" + QuotedPart(text) + "' is not a valid floating point value");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// x = x * 10 + digit in extended precision, digit after digit. While x is a
// whole number below 2^64 each step is exact, so it is kept as an integer
// until then (the same value, without the cost of rounding).
class DigitAccumulator {
public:
    void Add(char digit) {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        if (!rounding_) {
            if (whole_ <= (UINT64_MAX - d) / 10) {
                whole_ = whole_ * 10 + d;
                return;
            }
            value_ = Extended(whole_);
            rounding_ = true;
        }
        value_ = value_ * 10 + static_cast<int>(d);
    }
    Extended Value() const { return rounding_ ? value_ : Extended(whole_); }

private:
    std::uint64_t whole_ = 0;
    Extended value_;
    bool rounding_ = false;
};

}  // namespace

// ---- Separator ---------------------------------------------------------------

std::string DecimalSeparator() {
    return SeparatorSetting();
}

void SetDecimalSeparator(std::string_view separator) {
    if (separator.empty()) {
        SeparatorSetting() = ".";
        return;
    }
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(separator[0])), separator.size());
    SeparatorSetting() = std::string(separator.substr(0, length));
}

// ---- Rounding ----------------------------------------------------------------

Extended ScaleByPowerOfTen(Extended x, int n) {
    if (n == 0) {
        return x;
    }
    const long m = n < 0 ? -static_cast<long>(n) : n;
    if (m >= 5120) {
        if (x.IsZero() || n < 0) {
            return x.SignBit() ? -Extended() : Extended();
        }
        return Extended::Infinity(x.SignBit());
    }
    const Extended factors[3] = {kSmallPowers[m % 32], kMediumPowers[(m / 32) % 16], kLargePowers[m / 512]};
    const bool used[3] = {true, (m / 32) % 16 != 0, m / 512 != 0};
    for (int i = 0; i < 3; ++i) {
        if (!used[i])
            continue;
        x = n > 0 ? x * factors[i] : x / factors[i];
    }
    return x;
}

DecimalForm ToDecimalForm(double value, int precision, int decimals) {
    Figures figures;
    RoundFigures(value, precision, decimals, figures);
    DecimalForm form;
    form.digits.assign(figures.Digits());
    form.exponent = figures.exponent;
    form.negative = figures.negative;
    return form;
}

DecimalForm ToDecimalForm(Extended value, int precision, int decimals) {
    DecimalForm form;
    if (value.IsZero() || !value.IsFinite()) {
        return form;
    }
    const Extended a = value.Abs();
    // 2^e <= a < 2^(e+1); the exponent estimate is floor(e * 19728 / 65536) + 1.
    // (A double's own exponent: every double is a normal extended value.)
    const int biased = a.SignExponentBits();
    const int e = biased != 0 ? biased - 16383 : -16382 - std::countl_zero(a.SignificandBits());
    int n = static_cast<int>(std::floor(static_cast<double>(e) * 19728.0 / 65536.0)) + 1;

    Extended s = ScaleByPowerOfTen(a, 18 - n).RoundToIntegral();
    if (s < kTenToThe17) {
        // The estimate was one too high (possible for tiny values): start
        // again one power lower so that the first digit is never "0".
        --n;
        s = ScaleByPowerOfTen(a, 18 - n).RoundToIntegral();
    }
    if (s >= kTenToThe18) {
        s = (s / 10).RoundToIntegral();
        ++n;
    }
    std::string d = std::to_string(s.RoundToInt64());
    d.insert(0, 18 - std::min<std::size_t>(d.size(), 18), '0');

    // In 64 bits: any int may come as decimals.
    const std::int64_t places = std::int64_t{n} + decimals;
    if (places < 0) {
        return DecimalForm{};
    }
    const int k = static_cast<int>(std::min<std::int64_t>(places, FiguresInRange(precision)));
    std::string digits;
    if (k >= 18) {
        digits = d;
    } else if (d[static_cast<std::size_t>(k)] >= '5') {
        digits = d.substr(0, static_cast<std::size_t>(k));
        int i = k - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits.pop_back();
            --i;
        }
        if (i < 0) {
            digits = "1";
            ++n;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    } else {
        digits = d.substr(0, static_cast<std::size_t>(k));
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.empty()) {
        return DecimalForm{};
    }
    form.digits = digits;
    form.exponent = n;
    form.negative = value.SignBit();
    return form;
}

// ---- Formatting --------------------------------------------------------------

std::string FormatGeneral(double value, int precision, int exponentDigits) {
    return FormatGeneral(value, precision, exponentDigits, SeparatorSetting());
}

std::string FormatGeneral(double value, int precision, int /*exponentDigits*/, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    Figures form;
    RoundFigures(value, p, kUnlimitedDecimals, form);
    return GeneralText(form, p, separator);
}

std::string FormatGeneral(Extended value, int precision, std::string_view separator) {
    if (!value.IsFinite())
        return NonFiniteText(value.IsNaN() ? NAN : value.SignBit() ? -HUGE_VAL : HUGE_VAL);
    const int p = LimitPrecision(precision);
    const DecimalForm rounded = ToDecimalForm(value, p, kUnlimitedDecimals);
    Figures form;
    std::memcpy(form.digits, rounded.digits.data(), rounded.digits.size());
    form.count = static_cast<int>(rounded.digits.size());
    form.exponent = rounded.exponent;
    form.negative = rounded.negative;
    return GeneralText(form, p, separator);
}

std::string FormatFixed(double value, int precision, int decimals) {
    return FormatFixed(value, precision, decimals, SeparatorSetting());
}

std::string FormatFixed(double value, int precision, int decimals, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    const int d = decimals >= 0 && decimals <= 17 ? decimals : 18;
    Figures form;
    RoundFigures(value, p, decimals, form);
    const int n = form.exponent;
    if (n > p) {
        return GeneralText(form, p, separator);
    }
    TextBuilder text;
    if (form.negative)
        text.Append('-');
    if (n <= 0)
        text.Append('0');
    else
        text.AppendDigits(form, 0, n);
    if (d > 0) {
        // Exactly d characters: the zeros after the point, the digits that
        // follow, "0" for digits that the form lacks.
        const int zeros = n < 0 ? std::min(-n, d) : 0;
        const int from = std::max(n, 0);
        text.Append(separator);
        text.AppendZeros(zeros);
        text.AppendDigits(form, from, from + d - zeros);
    }
    return text.Text();
}

std::string FormatExponent(double value, int precision, int exponentDigits) {
    return FormatExponent(value, precision, exponentDigits, SeparatorSetting());
}

std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    const int width = exponentDigits >= 0 && exponentDigits <= 3 ? exponentDigits : 0;
    Figures form;
    RoundFigures(value, p, kUnlimitedDecimals, form);
    return ExponentText(form, p, width, separator);
}

std::string FormatPattern(double value, std::string_view /*pattern*/) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    Figures form;
    RoundFigures(value, 1, kUnlimitedDecimals, form);
    return PatternText(form);
}

std::string FormatShortest(double value) {
    return FormatGeneral(value, 15, 0);
}

std::string FormatShortest(double value, std::string_view separator) {
    return FormatGeneral(value, 15, 0, separator);
}

std::string FormatDatum(double value) {
    return FormatDatum(value, SeparatorSetting());
}

std::string FormatDatum(double value, std::string_view separator) {
    std::string text = FormatShortest(value, separator);
    if (!std::isfinite(value))
        return text;
    // Below 1.7976931348623E308 the 15 figures, rounded, stay below
    // 1.79769313486231E308 and so read back within the range: no need to
    // read them, as long as ParseFloat reads what was written (a separator
    // made of none of the characters of a number).
    const bool plainSeparator = separator.find_first_of("0123456789+-Ee ") == std::string_view::npos;
    if ((std::fabs(value) < 1.7976931348623e308 && plainSeparator) ||
        std::isfinite(ParseFloat(text, separator).ToDouble()))
        return text;
    // Rounded up past the largest 64-bit value: the first 15 of the 18 digits
    // instead, in the same scientific form (the value has 309 integer digits).
    Figures form;
    RoundFigures(value, 18, kUnlimitedDecimals, form);
    form.Keep(std::min(form.count, 15));
    return GeneralText(form, 15, separator);
}

std::string FormatDecimalFigures(double value, int precision) {
    return FormatDecimalFigures(value, precision, SeparatorSetting());
}

std::string FormatDecimalFigures(double value, int precision, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = FiguresInRange(precision);
    // The same figures as FormatScientificFigures rounds: FormatExponent's
    // for p of 2 and more, FormatPattern's one figure for p = 1.
    Figures form;
    RoundFigures(value, p, kUnlimitedDecimals, form);
    const int n = form.exponent;
    if (n > 6) {
        // 10^6 or more once rounded: the scientific boxes' text.
        return p == 1 ? PatternText(form) : ExponentText(form, p, 2, separator);
    }
    // The p figures, with the zeros that carry them; zero is "0" followed by
    // p - 1 zeros, the point after the first.
    const int integerDigits = form.count == 0 ? 1 : n;
    TextBuilder text;
    if (form.negative)
        text.Append('-');
    if (integerDigits >= p) {
        text.AppendDigits(form, 0, p);
        text.AppendZeros(integerDigits - p);
    } else if (integerDigits > 0) {
        text.AppendDigits(form, 0, integerDigits);
        text.Append(separator);
        text.AppendDigits(form, integerDigits, p);
    } else {
        text.Append('0');
        text.Append(separator);
        text.AppendZeros(-integerDigits);
        text.AppendDigits(form, 0, p);
    }
    return text.Text();
}

std::string FormatScientificFigures(double value, int precision) {
    return FormatScientificFigures(value, precision, SeparatorSetting());
}

std::string FormatScientificFigures(double value, int precision, std::string_view separator) {
    const int p = FiguresInRange(precision);
    return p == 1 ? FormatPattern(value, "#.E+") : FormatExponent(value, p, 2, separator);
}

// ---- One quantity, one rounding ----------------------------------------------

double ToFifteenFigures(double value) {
    return ParseFloat(FormatShortest(value, "."), ".").ToDouble();
}

double FromFifteenFigures(double value) {
    // A denormal value holds fewer than 15 figures of its own: as it is.
    if (!std::isnormal(value))
        return value;
    // FormatDatum reads back within the 64-bit range.
    const double read = ParseFloat(FormatDatum(value, "."), ".").ToDouble();
    if (!std::isnormal(read))
        return read;
    // The 18 digits of the value read start with its 15 figures, unless it
    // lies just below them ("...4999" for "...5"): then the next value away
    // from zero, whose 18 digits do.
    const DecimalForm fifteen = ToDecimalForm(read, 15, kUnlimitedDecimals);
    const DecimalForm eighteen = ToDecimalForm(read, 18, kUnlimitedDecimals);
    std::string figures = fifteen.digits;
    figures.resize(15, '0');
    std::string digits = eighteen.digits;
    digits.resize(15, '0');
    if (eighteen.exponent == fifteen.exponent && digits == figures)
        return read;
    const double away = std::nextafter(read, read < 0 ? -HUGE_VAL : HUGE_VAL);
    return std::isfinite(away) ? away : read;
}

double FromFifteenFigures(double value, int figures) {
    return figures > 15 ? value : FromFifteenFigures(value);
}

double ReadQuantity(std::string_view text) {
    return StoreDouble(ParseFloat(text));
}

Extended ParseFloatEitherSeparator(std::string_view text) {
    const std::string& inForce = SeparatorSetting();
    std::string_view separator = inForce;
    if (text.find(inForce) == std::string_view::npos) {
        if (text.find(',') != std::string_view::npos) {
            separator = ",";
        } else if (text.find('.') != std::string_view::npos) {
            separator = ".";
        }
    }
    return ParseFloat(text, separator);
}

double ReadTypedQuantity(std::string_view text) {
    return StoreDouble(ParseFloatEitherSeparator(text));
}

std::string FormatInteger(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// ---- Reading -----------------------------------------------------------------

IntegerScan ScanInteger(std::string_view text) {
    const int length = static_cast<int>(text.size());
    if (length == 0) {
        return {0, 1};
    }
    int i = 0;
    while (i < length && text[static_cast<std::size_t>(i)] == ' ') {
        ++i;
    }
    auto at = [&](int index) { return text[static_cast<std::size_t>(index)]; };

    bool negative = false;
    bool hexadecimal = false;
    bool haveDigit = false;
    if (i < length) {
        const char c = at(i);
        if (c == '-') {
            negative = true;
            ++i;
        } else if (c == '+') {
            ++i;
        } else if (c == '$' || c == 'x' || c == 'X') {
            hexadecimal = true;
            ++i;
        } else if (c == '0') {
            if (i + 1 == length) {
                return {0, 0};
            }
            if (at(i + 1) == 'x' || at(i + 1) == 'X') {
                hexadecimal = true;
                i += 2;
            } else {
                haveDigit = true;
                ++i;
            }
        }
    }

    std::uint32_t value = 0;
    if (hexadecimal) {
        if (i == length) {
            return {0, length + 2};
        }
        for (; i < length; ++i) {
            const char c = at(i);
            int digit;
            if (IsDigit(c)) {
                digit = c - '0';
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else {
                return {static_cast<std::int32_t>(value), i + 1};
            }
            if (value > 0x0FFFFFFFu) {
                return {static_cast<std::int32_t>(value), i + 1};
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return {static_cast<std::int32_t>(value), 0};
    }

    if (i == length && !haveDigit) {
        return {0, length + 1};
    }
    for (; i < length; ++i) {
        const char c = at(i);
        if (!IsDigit(c) || value > 214748364u) {
            return {static_cast<std::int32_t>(value), i + 1};
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    const std::uint32_t result = negative ? 0u - value : value;
    const bool inRange = negative ? value <= 2147483648u : value <= 2147483647u;
    return {static_cast<std::int32_t>(result), inRange ? 0 : length + 1};
}

std::int32_t ParseInteger(std::string_view text) {
    const IntegerScan scan = ScanInteger(text);
    if (scan.errorPosition != 0) {
        throw EConvertError("'" + QuotedPart(text) + "' is not a valid integer value");
    }
    return scan.value;
}

Extended ParseFloat(std::string_view text) {
    return ParseFloat(text, SeparatorSetting());
}

Extended ParseFloat(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t length = text.size();
    while (i < length && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    DigitAccumulator digits;
    bool consumed = false;
    int fractionDigits = 0;
    for (; i < length && IsDigit(text[i]); ++i) {
        digits.Add(text[i]);
        consumed = true;
    }
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        consumed = true;
        for (; i < length && IsDigit(text[i]); ++i) {
            digits.Add(text[i]);
            ++fractionDigits;
        }
    }
    const Extended x = digits.Value();
    if (!consumed || !x.IsFinite()) {
        RefuseFloat(text);
    }
    int exponent = 0;
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits are read while the exponent is below 500.
        while (i < length && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < length && text[i] == ' ')
        ++i;
    if (i != length) {
        RefuseFloat(text);
    }
    const Extended value = ScaleByPowerOfTen(x, exponent - fractionDigits);
    if (!value.IsFinite()) {
        RefuseFloat(text);
    }
    return negative ? -value : value;
}

FloatScan ScanFloat(std::string_view text) {
    const int length = static_cast<int>(text.size());
    if (length == 0) {
        return {0, 1};
    }
    auto at = [&](int index) { return text[static_cast<std::size_t>(index)]; };
    int i = 0;
    while (i < length && at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < length && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    if (i == length) {
        return {0, length + 1};
    }
    DigitAccumulator digits;
    int fractionDigits = 0;
    for (; i < length && IsDigit(at(i)); ++i) {
        digits.Add(at(i));
    }
    if (i < length && at(i) == '.') {
        for (++i; i < length && IsDigit(at(i)); ++i) {
            digits.Add(at(i));
            ++fractionDigits;
        }
    }
    const Extended x = digits.Value();
    long exponent = 0;
    if (i < length) {
        if (at(i) != 'E' && at(i) != 'e') {
            return {x, i + 1};
        }
        ++i;
        bool negativeExponent = false;
        if (i < length && (at(i) == '+' || at(i) == '-')) {
            negativeExponent = at(i) == '-';
            ++i;
        }
        if (i == length) {
            return {x, length + 1};
        }
        for (; i < length; ++i) {
            if (!IsDigit(at(i))) {
                return {x, i + 1};
            }
            // The exponent has no limit of its own; past 5120 the result is
            // infinite or zero anyway, so it saturates there.
            exponent = std::min(exponent * 10 + (at(i) - '0'), 100000L);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    const long scale = std::clamp(exponent - fractionDigits, -100000L, 100000L);
    const Extended value = ScaleByPowerOfTen(x, static_cast<int>(scale));
    return {negative ? -value : value, 0};
}

// ---- Checked arithmetic ------------------------------------------------------

double StoreDouble(Extended value) {
    if (value.IsNaN()) {
        throw EInvalidOp();
    }
    const double stored = value.ToDouble();
    if (std::isinf(stored) && value.IsFinite()) {
        throw EOverflow();
    }
    return stored;
}

std::int32_t MultiplyInt32(std::int32_t a, std::int32_t b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product < INT32_MIN || product > INT32_MAX) {
        throw EIntOverflow();
    }
    return static_cast<std::int32_t>(product);
}

}  // namespace chemistry
