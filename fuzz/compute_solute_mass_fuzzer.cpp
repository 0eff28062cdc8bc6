// ComputeSoluteMass on any volume, concentration and molar-mass texts (the
// input after two bytes, cut at NULs), with "." or "," as separator (first
// byte) and p from -1 to 20 (second byte). Checks that:
// - the data are read and stored in the order concentration, volume, molar
//   mass; the first that ParseFloat refuses ends the calculation with
//   EConvertError quoting it, the first beyond the 64-bit range with
//   EOverflow ("Floating point overflow"), and nothing is delivered;
// - EOverflow is the only other failure: before anything is delivered when
//   m leaves the 64-bit range, after the four results and transcript lines
//   1 to 7 when only c x V does, or, for p = 1, after three results when
//   the gram scientific text rounds m past the top of the range ("2E+308"
//   for 1.5E308 g: the gram decimal text is written from it read back);
// - otherwise the four results come in the order the rules give for p, then
//   21 lines, the data quoted exactly as typed;
// - the results read back (by their figures where p figures round past the
//   top of the range): each is m (or m / 1000) rounded to p digits
//   (one digit for p = 1); for p = 1 the decimal text reads as the same
//   number as the scientific one; for p from 2 to 15 the decimal text is the
//   scientific one's value written in general format (when that value is not
//   subnormal: read back, it keeps fewer figures than p);
// - the amount n quoted in line 11 reads back as c x V to six digits;
// - a p below 2 (other than 1) or above 18 acts as 2 or 18.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/solution.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using chemistry::SoluteMassText;
using fuzz::FloatReading;
using fuzz::Shown;

struct Delivered {
    std::vector<std::pair<SoluteMassText, std::string>> results;
    std::vector<std::string> lines;
    enum { Completed, ConvertError, Overflow } ending = Completed;
    std::string message;

    friend bool operator==(const Delivered&, const Delivered&) = default;
};

Delivered Run(const std::string& volume, const std::string& concentration, const std::string& molarMass,
              int p) {
    Delivered delivered;
    chemistry::SoluteMassOutput output;
    output.putResult = [&](SoluteMassText which, const std::string& text) {
        delivered.results.emplace_back(which, text);
        return text;
    };
    output.appendLine = [&](const std::string& line) { delivered.lines.push_back(line); };
    try {
        chemistry::ComputeSoluteMass(volume, concentration, molarMass, p, output);
    } catch (const chemistry::EConvertError& refused) {
        delivered.ending = Delivered::ConvertError;
        delivered.message = refused.message();
    } catch (const chemistry::EOverflow& overflow) {
        delivered.ending = Delivered::Overflow;
        delivered.message = overflow.message();
    }
    return delivered;
}

const std::string& Result(const Delivered& delivered, SoluteMassText which) {
    for (const auto& [kind, text] : delivered.results) {
        if (kind == which)
            return text;
    }
    static const std::string none;
    return none;
}

// Decimal exponent of a product of factors, far enough from the 64-bit limit
// to say whether it fits; 0 factors give minus infinity.
double Log10Product(std::initializer_list<double> factors) {
    double sum = 0;
    for (const double f : factors) {
        sum += std::log10(std::fabs(f));
    }
    return sum;
}

// The product of the factors in 64 bits, without overflow or underflow on
// the way (the mantissas and the exponents are multiplied apart).
double Product(std::initializer_list<double> factors) {
    double mantissa = 1;
    int exponent = 0;
    for (const double f : factors) {
        int e = 0;
        mantissa *= std::frexp(f, &e);
        exponent += e;
    }
    return std::ldexp(mantissa, exponent);
}

// |read - exact| is within the rounding of `exact` to `digits` significant
// digits, give or take the few roundings of the estimate itself and half a
// unit of the 15th figure, from which the core rounds a result.
bool RoundsTo(long double read, double exact, int digits) {
    if (!std::isfinite(exact) || std::fabs(exact) < 1e-290) {
        return true;  // no estimate to be trusted at the edges of the range
    }
    const long double tolerance = (5 * std::pow(10.0L, -digits) + 6e-15L) * std::fabs(exact);
    return std::fabs(read - exact) <= tolerance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const int p = static_cast<int>(data[1] % 22) - 1;
    const std::vector<std::string> texts = fuzz::Fields(fuzz::Text(data + 2, size - 2), 3);
    const std::string& volume = texts[0];
    const std::string& concentration = texts[1];
    const std::string& molarMass = texts[2];
    const std::string context = "V " + Shown(volume) + ", c " + Shown(concentration) + ", M " +
                                Shown(molarMass) + ", p " + std::to_string(p) + ", separator " +
                                Shown(separator);

    chemistry::SetDecimalSeparator(separator);
    const Delivered delivered = Run(volume, concentration, molarMass, p);

    chemistry::SetDecimalSeparator(separator);
    const FloatReading c = fuzz::ReadFloat(concentration);
    const FloatReading V = fuzz::ReadFloat(volume);
    const FloatReading M = fuzz::ReadFloat(molarMass);

    // Each datum is read and stored in turn, in the order c, V, M: the first
    // that is refused or does not fit 64 bits ends the calculation.
    for (const auto& [text, reading] :
         {std::pair{&concentration, &c}, std::pair{&volume, &V}, std::pair{&molarMass, &M}}) {
        if (reading->Fits()) {
            continue;
        }
        if (!reading->accepted) {
            FUZZ_EXPECT(
                delivered.ending == Delivered::ConvertError && delivered.message == fuzz::FloatMessage(*text),
                context + " ends with " + Shown(delivered.message));
        } else {
            FUZZ_EXPECT(
                delivered.ending == Delivered::Overflow && delivered.message == "Floating point overflow",
                context + ": " + Shown(*text) + " beyond the 64-bit range, ends with " +
                    Shown(delivered.message));
        }
        FUZZ_EXPECT(delivered.results.empty() && delivered.lines.empty(),
                    context + ": delivered before the failure");
        return 0;
    }
    FUZZ_EXPECT(delivered.ending != Delivered::ConvertError,
                context + " refused with " + Shown(delivered.message));

    const double logMass = Log10Product({c.value, V.value, M.value});
    const double logAmount = Log10Product({c.value, V.value});
    if (delivered.ending == Delivered::Overflow) {
        FUZZ_EXPECT(delivered.message == "Floating point overflow", context);
        const bool early = delivered.results.empty() && delivered.lines.empty();
        const bool afterLine7 = delivered.results.size() == 4 && delivered.lines.size() == 7;
        // p = 1: the gram decimal text is written from the scientific one read
        // back, which one figure may round past the top of the range ("2E+308"
        // for 1.5E308 g): that number, stored as a 64-bit value, overflows.
        const bool gramsReadBack = p == 1 && delivered.results.size() == 3 && delivered.lines.empty() &&
                                   !fuzz::ReadFloat(delivered.results[2].second).Fits();
        FUZZ_EXPECT(early || afterLine7 || gramsReadBack,
                    context + ": overflow after " + std::to_string(delivered.results.size()) +
                        " results and " + std::to_string(delivered.lines.size()) + " lines");
        FUZZ_EXPECT(early        ? logMass > 307
                    : afterLine7 ? logAmount > 307 && logMass < 309
                                 : logMass > 308,
                    context + ": overflow for a mass of about 1E" + std::to_string(logMass));
        return 0;
    }
    FUZZ_EXPECT(logMass < 309 && logAmount < 309,
                context + ": no overflow for a mass of about 1E" + std::to_string(logMass));

    const std::vector<SoluteMassText> order =
        p == 1 ? std::vector{SoluteMassText::KilogramScientific, SoluteMassText::KilogramDecimal,
                             SoluteMassText::GramScientific, SoluteMassText::GramDecimal}
               : std::vector{SoluteMassText::KilogramScientific, SoluteMassText::GramScientific,
                             SoluteMassText::KilogramDecimal, SoluteMassText::GramDecimal};
    FUZZ_EXPECT(delivered.results.size() == 4 && delivered.lines.size() == 21, context);
    for (std::size_t i = 0; i < 4; ++i) {
        FUZZ_EXPECT(delivered.results[i].first == order[i],
                    context + ": result " + std::to_string(i + 1) + " out of order");
    }

    const std::string& kgScientific = Result(delivered, SoluteMassText::KilogramScientific);
    const std::string& gScientific = Result(delivered, SoluteMassText::GramScientific);
    const std::string& kgDecimal = Result(delivered, SoluteMassText::KilogramDecimal);
    const std::string& gDecimal = Result(delivered, SoluteMassText::GramDecimal);
    const std::vector<std::string>& lines = delivered.lines;
    FUZZ_EXPECT(lines[3] == "V=" + volume + "L", context + ": line 4 " + Shown(lines[3]));
    FUZZ_EXPECT(lines[6] == " c =" + concentration + "mol/L", context + ": line 7 " + Shown(lines[6]));
    FUZZ_EXPECT(lines[9] == "ici , on a : n=" + concentration + "mol/L x" + volume + "L",
                context + ": line 10 " + Shown(lines[9]));
    FUZZ_EXPECT(lines[13] == "M=" + molarMass + "g/mol", context + ": line 14 " + Shown(lines[13]));
    FUZZ_EXPECT(lines[17].starts_with("ici on a : m =" + molarMass + "g/mol" + "x"),
                context + ": line 18 " + Shown(lines[17]));
    const std::string gramsLine =
        p == 1 ? "Soit : m = " + gScientific + " g  en notation scientifique normalisée"
               : "Soit : m = " + gScientific + "g  en notation scientfique normalisée";
    FUZZ_EXPECT(lines[18] == gramsLine, context + ": line 19 " + Shown(lines[18]));
    FUZZ_EXPECT(lines[19] == "ou m =" + gDecimal + " g en notation décimale",
                context + ": line 20 " + Shown(lines[19]));

    const std::string amountPrefix = " Soit n=";
    FUZZ_EXPECT(lines[10].starts_with(amountPrefix) && lines[10].ends_with("mol"),
                context + ": line 11 " + Shown(lines[10]));
    const std::string amountText =
        lines[10].substr(amountPrefix.size(), lines[10].size() - amountPrefix.size() - 3);
    FUZZ_EXPECT(lines[17].ends_with("x" + amountText + "mol"), context + ": line 18 " + Shown(lines[17]));

    chemistry::SetDecimalSeparator(separator);
    const double amount = fuzz::ReadBack(amountText);
    FUZZ_EXPECT(RoundsTo(amount, Product({c.value, V.value}), 6), context + ": n " + Shown(amountText));

    const int digits = p == 1 ? 1 : std::clamp(p, 2, 18);
    const double grams = Product({c.value, V.value, M.value});
    // A text rounded to p figures may pass the top of the range ("1.8E+308"
    // for 1.797E308 g to two figures): its figures are compared there.
    const long double gScientificShown = fuzz::ShownValue(gScientific);
    const long double kgScientificShown = fuzz::ShownValue(kgScientific);
    const bool gFits = std::fabs(gScientificShown) <= DBL_MAX;
    const bool kgFits = std::fabs(kgScientificShown) <= DBL_MAX;
    const double gScientificRead = gFits ? static_cast<double>(gScientificShown) : 0;
    const double kgScientificRead = kgFits ? static_cast<double>(kgScientificShown) : 0;
    FUZZ_EXPECT(RoundsTo(gScientificShown, grams, digits), context + ": m " + Shown(gScientific));
    FUZZ_EXPECT(RoundsTo(kgScientificShown, grams / 1000, digits), context + ": kg " + Shown(kgScientific));
    if (!gFits || !kgFits) {
        // Beyond the range the decimal text is the same number written in general format.
        FUZZ_EXPECT(gFits || fuzz::ShownValue(gDecimal) == gScientificShown,
                    context + ": " + Shown(gDecimal) + " and " + Shown(gScientific));
        FUZZ_EXPECT(kgFits || fuzz::ShownValue(kgDecimal) == kgScientificShown,
                    context + ": " + Shown(kgDecimal) + " and " + Shown(kgScientific));
    } else if (p == 1) {
        FUZZ_EXPECT(fuzz::ReadBack(gDecimal) == gScientificRead,
                    context + ": " + Shown(gDecimal) + " and " + Shown(gScientific));
        FUZZ_EXPECT(fuzz::ReadBack(kgDecimal) == kgScientificRead,
                    context + ": " + Shown(kgDecimal) + " and " + Shown(kgScientific));
    } else if (digits <= 15) {
        const std::string gWritten = chemistry::FormatGeneral(gScientificRead, p, 2);
        const std::string kgWritten = chemistry::FormatGeneral(kgScientificRead, p, 2);
        // A subnormal value read back keeps fewer figures than p: set aside.
        auto normal = [](double x) { return x == 0 || std::fabs(x) >= DBL_MIN; };
        FUZZ_EXPECT(
            !normal(gScientificRead) || gDecimal == gWritten,
            context + ": " + Shown(gDecimal) + " but " + Shown(gScientific) + " reads as " + Shown(gWritten));
        FUZZ_EXPECT(!normal(kgScientificRead) || kgDecimal == kgWritten, context + ": " + Shown(kgDecimal) +
                                                                             " but " + Shown(kgScientific) +
                                                                             " reads as " + Shown(kgWritten));
    }

    if (p != 1 && p != std::clamp(p, 2, 18)) {
        chemistry::SetDecimalSeparator(separator);
        FUZZ_EXPECT(Run(volume, concentration, molarMass, std::clamp(p, 2, 18)) == delivered,
                    context + ": p does not act as " + std::to_string(std::clamp(p, 2, 18)));
    }
    return 0;
}
