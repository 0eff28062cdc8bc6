// The formatting operations as they were computed before they wrote their
// digits into buffers on the stack: std::string at every step, the generic
// extended multiply, divide and round for each scaling. Kept so that the
// tests compare the present code with it over many values, and the core
// benchmark times both in one run; the product never uses it.
#include "chemistry/tests/previous_number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace chemistry::previous {
namespace {

constexpr Extended kTenToThe17 = Extended(100000000000000000);
constexpr Extended kTenToThe18 = Extended(1000000000000000000);

std::string PrecisionDigits(const DecimalForm& form, int count) {
    // The first `count` digits of the form, "0" where it has none.
    std::string digits = form.digits.substr(0, static_cast<std::size_t>(std::max(count, 0)));
    digits.append(static_cast<std::size_t>(std::max(count, 0)) - digits.size(), '0');
    return digits;
}

// "E", the sign when the exponent is negative (or always, with `alwaysSign`),
// and the exponent padded on the left with "0" to `width` digits.
std::string ExponentText(int exponent, bool alwaysSign, int width) {
    std::string text = "E";
    if (exponent < 0) {
        text += '-';
    } else if (alwaysSign) {
        text += '+';
    }
    std::string digits = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return text + digits;
}

// Steps shared by FormatGeneral and the scientific fallback of FormatFixed.
std::string GeneralText(const DecimalForm& form, int precision, std::string_view separator) {
    std::string text = form.negative ? "-" : "";
    const int n = form.exponent;
    const std::string& digits = form.digits;
    if (digits.empty()) {
        return "0";
    }
    if (n > precision || n < -3) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        return text + ExponentText(n - 1, false, 0);
    }
    if (n > 0) {
        text += PrecisionDigits(form, n);
        if (static_cast<int>(digits.size()) > n) {
            text += separator;
            text += digits.substr(static_cast<std::size_t>(n));
        }
        return text;
    }
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-n), '0');
    return text + digits;
}

int LimitPrecision(int precision) {
    return std::clamp(precision, 2, 18);
}

std::string NonFiniteText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

DecimalForm ToDecimalForm(double value, int precision, int decimals) {
    DecimalForm form;
    if (value == 0 || !std::isfinite(value)) {
        return form;
    }
    const Extended a = Extended(value).Abs();
    // 2^e <= a < 2^(e+1); the exponent estimate is floor(e * 19728 / 65536) + 1.
    const int e = std::ilogb(value);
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
    form.negative = value < 0;
    return form;
}

// ---- Formatting --------------------------------------------------------------
std::string FormatGeneral(double value, int precision, int /*exponentDigits*/, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    return GeneralText(ToDecimalForm(value, p, kUnlimitedDecimals), p, separator);
}

std::string FormatFixed(double value, int precision, int decimals, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    const int d = decimals >= 0 && decimals <= 17 ? decimals : 18;
    const DecimalForm form = ToDecimalForm(value, p, decimals);
    const int n = form.exponent;
    if (n > p) {
        return GeneralText(form, p, separator);
    }
    std::string text = form.negative ? "-" : "";
    text += n <= 0 ? std::string("0") : PrecisionDigits(form, n);
    if (d > 0) {
        std::string fraction(static_cast<std::size_t>(n < 0 ? std::min(-n, d) : 0), '0');
        if (static_cast<int>(form.digits.size()) > std::max(n, 0)) {
            fraction += form.digits.substr(static_cast<std::size_t>(std::max(n, 0)));
        }
        fraction.resize(static_cast<std::size_t>(d), '0');
        text += separator;
        text += fraction;
    }
    return text;
}

std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = LimitPrecision(precision);
    const int width = exponentDigits >= 0 && exponentDigits <= 3 ? exponentDigits : 0;
    const DecimalForm form = ToDecimalForm(value, p, kUnlimitedDecimals);
    const std::string digits = PrecisionDigits(form, p);
    std::string text = form.negative ? "-" : "";
    text += digits[0];
    text += separator;
    text += digits.substr(1);
    // The zero form is written with exponent 0.
    return text + ExponentText(form.digits.empty() ? 0 : form.exponent - 1, true, std::max(width, 1));
}

std::string FormatPattern(double value, std::string_view /*pattern*/) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const DecimalForm form = ToDecimalForm(value, 1, kUnlimitedDecimals);
    std::string text = form.negative ? "-" : "";
    text += form.digits.empty() ? '0' : form.digits[0];
    return text + ExponentText(form.digits.empty() ? 0 : form.exponent - 1, true, 1);
}

std::string FormatShortest(double value, std::string_view separator) {
    return FormatGeneral(value, 15, 0, separator);
}

std::string FormatDatum(double value, std::string_view separator) {
    std::string text = FormatShortest(value, separator);
    if (!std::isfinite(value) || std::isfinite(ParseFloat(text, separator).ToDouble()))
        return text;
    // Rounded up past the largest 64-bit value: the first 15 of the 18 digits
    // instead, in the same scientific form (the value has 309 integer digits).
    DecimalForm form = ToDecimalForm(value, 18, kUnlimitedDecimals);
    form.digits.resize(std::min<std::size_t>(form.digits.size(), 15));
    while (!form.digits.empty() && form.digits.back() == '0')
        form.digits.pop_back();
    return GeneralText(form, 15, separator);
}

std::string FormatDecimalFigures(double value, int precision, std::string_view separator) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int p = FiguresInRange(precision);
    const DecimalForm form = ToDecimalForm(value, p, kUnlimitedDecimals);
    const int n = form.exponent;
    if (n > 6) {
        // 10^6 or more once rounded: the scientific boxes' text.
        return FormatScientificFigures(value, p, separator);
    }
    // The p figures, with the zeros that carry them; zero is "0" followed by
    // p - 1 zeros, the point after the first.
    const std::string digits = PrecisionDigits(form, p);
    const int integerDigits = form.digits.empty() ? 1 : n;
    std::string text = form.negative ? "-" : "";
    if (integerDigits >= p) {
        text += digits;
        text.append(static_cast<std::size_t>(integerDigits - p), '0');
    } else if (integerDigits > 0) {
        text += digits.substr(0, static_cast<std::size_t>(integerDigits));
        text += separator;
        text += digits.substr(static_cast<std::size_t>(integerDigits));
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += digits;
    }
    return text;
}

std::string FormatScientificFigures(double value, int precision, std::string_view separator) {
    const int p = FiguresInRange(precision);
    return p == 1 ? FormatPattern(value, "#.E+") : FormatExponent(value, p, 2, separator);
}

}  // namespace chemistry::previous
