// The core's number rules as they were computed before Extended: on the
// compiler's long double (the x87 format here). Kept only so that the
// benchmark measures both in the same run; the product never uses it.
#include "chemistry/bench/legacy_long_double.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chemistry/element_table.h"
#include "chemistry/errors.h"

namespace chemistry::legacy {
namespace {

const std::string kRule(45, '_');

// The first slot's line has one space less after the brace than the others.
const char* CountJoint(int slot) {
    return slot == 0 ? "}X " : "}  X ";
}

// Powers of ten rounded to the nearest extended value (the compiler rounds
// decimal literals correctly).
constexpr long double kSmallPowers[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};
// The medium table steps by 32 and the large one by 512 (16 x 32), so one entry from each table
// makes any power up to 31 + 480 + 4608 = 5119.
constexpr long double kMediumPowers[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
constexpr long double kLargePowers[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

// An integer s with 1e17 <= s < 1e18 has exactly 18 digits. Such integers fit the 64-bit
// significand of the x87 format without rounding.
constexpr long double kTenToThe17 = 1e17L;
constexpr long double kTenToThe18 = 1e18L;

std::string PrecisionDigits(const DecimalForm& form, int count) {
    // The first `count` digits of the form, "0" where it has none.
    std::string digits = form.digits.substr(0, static_cast<std::size_t>(std::max(count, 0)));
    // The digits taken are at most `count`, so the subtraction cannot wrap. "25" with count 4
    // gives "2500".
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
    // Exponent 5 with width 2 gives "05"; width 0 adds nothing.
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
    // The zero form is written without a sign.
    if (digits.empty()) {
        return "0";
    }
    // The form stands for 0.d1d2d3... x 10^n, so the exponent written after one leading digit is n
    // - 1. With precision 6, 1234567 has n = 7 and gives "1.23457E6".
    if (n > precision || n < -3) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        return text + ExponentText(n - 1, false, 0);
    }
    if (n > 0) {
        // 1234.5 has digits "12345" and n = 4: four digits go before the separator and "5" after
        // it.
        text += PrecisionDigits(form, n);
        if (static_cast<int>(digits.size()) > n) {
            text += separator;
            text += digits.substr(static_cast<std::size_t>(n));
        }
        return text;
    }
    // Here n lies between -3 and 0, and -n zeros follow the separator. 0.0012 has digits "12" and
    // n = -2, which gives "0.0012".
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-n), '0');
    return text + digits;
}

// 18 is the number of digits ToDecimalForm works out. The minimum of 2 leaves FormatExponent a
// digit to write after its separator.
int LimitPrecision(int precision) {
    return std::clamp(precision, 2, 18);
}

[[noreturn]] void RefuseFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Splits |n| into one entry from each table. For n = 600 the factors are 1e24, 1e64 and 1e512,
// since 24 + 64 + 512 = 600.
long double ScaleByPowerOfTen(long double x, int n) {
    if (n == 0) {
        return x;
    }
    const long m = n < 0 ? -static_cast<long>(n) : n;
    // From 5120 on, the index into kLargePowers would pass its end. The result is then zero or
    // infinity, with the sign of x kept; a zero stays zero whatever n is.
    if (m >= 5120) {
        if (x == 0 || n < 0) {
            return std::copysign(0.0L, x);
        }
        return std::copysign(std::numeric_limits<long double>::infinity(), x);
    }
    const long double factors[3] = {kSmallPowers[m % 32], kMediumPowers[(m / 32) % 16],
                                    kLargePowers[m / 512]};
    // Medium and large factors equal to 1 are skipped, which saves a multiplication or division.
    const bool used[3] = {true, (m / 32) % 16 != 0, m / 512 != 0};
    for (int i = 0; i < 3; ++i) {
        if (!used[i])
            continue;
        // Negative powers divide instead of multiplying by an inverse. The powers up to 1e27 are
        // exact in this format while 0.1 or 0.001 is not, so a small negative power costs a single
        // rounding.
        x = n > 0 ? x * factors[i] : x / factors[i];
    }
    return x;
}

// Writes |value| as 0.digits x 10^exponent, without trailing zeros and with at most `precision`
// digits and `decimals` places after the point. Zero, a non-finite value and a value that rounds
// to zero all give the default form, so the sign of a rounded-away negative is lost.
DecimalForm ToDecimalForm(double value, int precision, int decimals) {
    DecimalForm form;
    if (value == 0 || !std::isfinite(value)) {
        return form;
    }
    const long double a = std::fabs(static_cast<long double>(value));
    // 2^e <= a < 2^(e+1); the exponent estimate is floor(e * 19728 / 65536) + 1.
    const int e = std::ilogb(value);
    // For 249.6, e = 7 and 7 x 19728 / 65536 is about 2.1, so n = 3; scaling by 10^15 then gives
    // 249600000000000000, which has the wanted 18 digits.
    int n = static_cast<int>(std::floor(static_cast<double>(e) * 19728.0 / 65536.0)) + 1;

    long double s = std::rint(ScaleByPowerOfTen(a, 18 - n));
    if (s < kTenToThe17) {
        // The estimate was one too high (possible for tiny values): start
        // again one power lower so that the first digit is never "0".
        --n;
        s = std::rint(ScaleByPowerOfTen(a, 18 - n));
    }
    // The estimate can also be one too low. For 1000, e = 9 gives n = 3 and s = 1e18; dividing by
    // 10 brings s back to 18 digits and n becomes 4.
    if (s >= kTenToThe18) {
        s = std::rint(s / 10.0L);
        ++n;
    }
    std::string d = std::to_string(static_cast<unsigned long long>(s));
    d.insert(0, 18 - std::min<std::size_t>(d.size(), 18), '0');

    // k is the number of digits kept: those before the point plus the decimals. A negative k means
    // that even the first digit lies beyond the place after the last one kept: 0.004 to one
    // decimal has n = -2 and k = -1, hence zero.
    int k = n + decimals;
    if (k < 0) {
        return DecimalForm{};
    }
    k = std::min(k, precision);
    std::string digits;
    // All 18 digits are kept. The test also keeps the next branch from reading d[18], past the
    // last digit.
    if (k >= 18) {
        digits = d;
    } else if (d[static_cast<std::size_t>(k)] >= '5') {
        digits = d.substr(0, static_cast<std::size_t>(k));
        int i = k - 1;
        // Rounding up carries through the nines. 9.996 to three figures keeps "999", loses all
        // three and becomes "1" with n raised from 1 to 2, that is 10. With k = 0 the same path
        // turns 0.06 to one decimal into 0.1.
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
    // Nothing is left when k is 0 and the first digit is below 5, such as 0.04 to one decimal.
    if (digits.empty()) {
        return DecimalForm{};
    }
    form.digits = digits;
    form.exponent = n;
    form.negative = value < 0;
    return form;
}

std::string FormatGeneral(double value, int precision, int /*exponentDigits*/, std::string_view separator) {
    if (!std::isfinite(value))
        return "";
    const int p = LimitPrecision(precision);
    return GeneralText(ToDecimalForm(value, p, kUnlimitedDecimals), p, separator);
}

// Writes a fixed number of decimals, but turns to GeneralText when the integer part has more
// digits than the precision. 249.68 with precision 6 and one decimal keeps "2497" with exponent 3
// and gives "249.7".
std::string FormatFixed(double value, int precision, int decimals, std::string_view separator) {
    if (!std::isfinite(value))
        return "";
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
        // A value below 0.1 needs zeros between the separator and its first digit. 0.0012 to four
        // decimals starts the fraction with "00", then adds "12".
        std::string fraction(static_cast<std::size_t>(n < 0 ? std::min(-n, d) : 0), '0');
        if (static_cast<int>(form.digits.size()) > std::max(n, 0)) {
            fraction += form.digits.substr(static_cast<std::size_t>(std::max(n, 0)));
        }
        // The form has lost its trailing zeros, so they are put back here up to the number of
        // decimals asked for.
        fraction.resize(static_cast<std::size_t>(d), '0');
        text += separator;
        text += fraction;
    }
    return text;
}

std::string FormatExponent(double value, int precision, int exponentDigits, std::string_view separator) {
    if (!std::isfinite(value))
        return "";
    const int p = LimitPrecision(precision);
    const int width = exponentDigits >= 0 && exponentDigits <= 3 ? exponentDigits : 0;
    const DecimalForm form = ToDecimalForm(value, p, kUnlimitedDecimals);
    // The digits are padded to the full precision: 1 with precision 4 gives "1.000E+00", and 249.6
    // with two exponent digits gives "2.496E+02".
    const std::string digits = PrecisionDigits(form, p);
    std::string text = form.negative ? "-" : "";
    text += digits[0];
    text += separator;
    text += digits.substr(1);
    // The zero form is written with exponent 0.
    return text + ExponentText(form.digits.empty() ? 0 : form.exponent - 1, true, std::max(width, 1));
}

// A decimal of up to 15 significant figures survives the trip through a double in its normal
// range, so 0.1 comes back as "0.1" without binary noise.
std::string FormatShortest(double value, std::string_view separator) {
    return FormatGeneral(value, 15, 0, separator);
}

// Reads the digits as one integer and scales once at the end. For "6.02214076e23" the integer is
// 602214076 with 8 fraction digits, scaled by 10^(23 - 8). The whole text must be used up, apart
// from spaces at either end.
long double ParseFloat(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t length = text.size();
    while (i < length && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long double x = 0;
    bool consumed = false;
    int fractionDigits = 0;
    for (; i < length && IsDigit(text[i]); ++i) {
        x = x * 10.0L + static_cast<long double>(text[i] - '0');
        consumed = true;
    }
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        // The separator alone counts as a number, so "." reads as 0 while an empty text is
        // refused.
        consumed = true;
        for (; i < length && IsDigit(text[i]); ++i) {
            x = x * 10.0L + static_cast<long double>(text[i] - '0');
            ++fractionDigits;
        }
    }
    // A digit run long enough to reach infinity is refused here, before a negative exponent could
    // hide it.
    if (!consumed || !std::isfinite(x)) {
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
            // The exponent can reach 4999 at most. A further digit stays unread and makes the text
            // fail the length test below. An "E" without digits counts as exponent 0.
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
    long double value = ScaleByPowerOfTen(x, exponent - fractionDigits);
    if (!std::isfinite(value)) {
        RefuseFloat(text);
    }
    return negative ? -value : value;
}

// Rounds to double. NaN throws EInvalidOp and a finite value too large for a double throws
// EOverflow, but an infinity passed in is returned as it is.
double StoreDouble(long double value) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw EOverflow();
    }
    return stored;
}

void CalculateMolarMass(const FormulaSlots& slots, const MolarMassOutput& output,
                        std::string_view separator) {
    // All six texts are converted before anything else; a refused one ends
    // the calculation with nothing delivered.
    std::int32_t counts[5];
    for (int k = 0; k < 5; ++k) {
        counts[k] = ParseInteger(slots.counts[k]);
    }
    const std::int32_t multiplier = ParseInteger(slots.multiplier);

    double total = 0;
    for (int k = 0; k < 5; ++k) {
        const std::optional<int> entry = FindElement(slots.symbols[k]);
        if (!entry) {
            continue;  // an unknown symbol is left out silently
        }
        try {
            // The multiplier applies to the last two slots only: with "5", H2 counts 10 and O
            // counts 5. A multiplier below 2 leaves the typed counts.
            const bool grouped = k >= 3 && multiplier >= 2;
            const std::int32_t effectiveCount = grouped ? MultiplyInt32(counts[k], multiplier) : counts[k];
            const std::string countText = FormatInteger(effectiveCount);
            const long double countValue = ParseFloat(countText, separator);
            const double slotMass = ElementTable::Entry(*entry).molarMass;
            // Product and sum in extended precision, rounded once when stored.
            total = StoreDouble(static_cast<long double>(total) + countValue * slotMass);
            const double partialMass = StoreDouble(countValue * slotMass);
            const std::string partialText = FormatGeneral(partialMass, 6, 3, separator);
            // A grouped slot shows the multiplied count; the others show their count as typed.
            output.appendLine(" calcul partiel de  M {" + slots.symbols[k] + CountJoint(k) +
                              (grouped ? countText : slots.counts[k]) + "=" + partialText);
        } catch (...) {
            // An error in one slot gives a notice, and the loop goes on with the next slot.
            output.showNotice("attention erreur");
        }
    }

    // The last lines show the text that putTotal returns, not the one passed to it.
    const std::string shown = output.putTotal(FormatFixed(total, 6, 1, separator));
    output.appendLine(kRule);
    output.appendLine(" en additionnant les résultats partiels ");
    output.appendLine(" et en arrondissant au dixième ");
    output.appendLine("on trouve M =" + shown + " g/mol");
    output.appendLine(kRule);
}

}  // namespace chemistry::legacy
