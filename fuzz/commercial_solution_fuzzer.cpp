// ComputeStockFromLabel on any mass-percent, density and molar-mass texts
// (the input after two bytes, cut at NULs), with "." or "," as separator
// (first byte) and p from 1 to 10 (second byte). Checks that:
// - the data are read in the order w, d, M, each judged as it is read: the
//   first that ParseFloat refuses (with "," or ".") ends the calculation with EConvertError
//   quoting it, the first beyond the 64-bit range with EOverflow; an empty
//   text refuses with EmptyDatum, a value not above zero with NotPositive,
//   a w above 100 with PercentAbove100, a d above 25 with ImplausibleDensity;
// - EOverflow is the only other failure, when C0 = w x d x 10 / M leaves the
//   64-bit range; after any refusal or failure the result is untouched;
// - otherwise the four texts show Cm0 = w x d x 10 and C0 rounded to p
//   digits, the decimal and the scientific text the same number (compared
//   by their figures where p figures round past the 64-bit range); C0
//   handed over to the dilution reads back as C0 to 15 figures, also at the
//   top of the 64-bit range; the transcript quotes the data exactly as typed,
//   gives the C0 handed over, and ends on the safety line exactly when w is
//   10 or more.
// The expected values are computed in the x87 extended format (long double),
// whose range holds every product and quotient of 64-bit values: a tiny w x d
// keeps its figures there, where a computation in double would lose them in
// the denormal range and report a right result as a fault.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chemistry/commercial_solution.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using chemistry::ConcentrationRefusal;
using fuzz::FloatReading;
using fuzz::Shown;

struct Outcome {
    enum { Returned, ConvertError, Overflow } ending = Returned;
    ConcentrationRefusal refusal = ConcentrationRefusal::None;
    std::string message;
};

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "the oracle needs the x87 extended format");

// |read - stored| is within the rounding of `stored` (the 64-bit value the
// core keeps) to `digits` significant digits: half a unit of the last digit,
// 5 x 10^-digits of the value at most, plus the rounding of the text read
// back into 64 bits (one denormal step at the bottom of the range), plus half
// a unit of the 15th figure, from which the core rounds a result (5 x 10^-15
// of the value at most).
bool RoundsTo(long double read, double stored, int digits) {
    const long double tolerance =
        (5 * std::pow(10.0L, -digits) + 6e-15L) * std::fabs(static_cast<long double>(stored)) + DBL_TRUE_MIN;
    return std::fabs(read - stored) <= tolerance;
}

// What the rules expect of one datum read in turn, or nothing when it passes.
bool Judge(const std::string& text, const FloatReading& reading, double largest,
           ConcentrationRefusal aboveLargest, const Outcome& outcome, const chemistry::StockFromLabel& result,
           const std::string& context) {
    auto untouched = [&] {
        FUZZ_EXPECT(result.lines.empty() && result.concentrationDecimal.empty(),
                    context + ": a result after " + Shown(text));
    };
    if (text.empty()) {
        FUZZ_EXPECT(
            outcome.ending == Outcome::Returned && outcome.refusal == ConcentrationRefusal::EmptyDatum,
            context + ": " + Shown(text) + " is empty");
    } else if (!reading.accepted) {
        FUZZ_EXPECT(outcome.ending == Outcome::ConvertError && outcome.message == fuzz::FloatMessage(text),
                    context + " ends with " + Shown(outcome.message));
    } else if (reading.beyondDouble) {
        FUZZ_EXPECT(
            outcome.ending == Outcome::Overflow && outcome.message == "Floating point overflow",
            context + ": " + Shown(text) + " beyond the 64-bit range, ends with " + Shown(outcome.message));
    } else if (reading.value <= 0) {
        FUZZ_EXPECT(
            outcome.ending == Outcome::Returned && outcome.refusal == ConcentrationRefusal::NotPositive,
            context + ": " + Shown(text) + " is not positive");
    } else if (reading.value > largest) {
        FUZZ_EXPECT(outcome.ending == Outcome::Returned && outcome.refusal == aboveLargest,
                    context + ": " + Shown(text) + " is above " + std::to_string(largest));
    } else {
        return false;
    }
    untouched();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const int p = data[1] % 10 + 1;
    const std::vector<std::string> texts = fuzz::Fields(fuzz::Text(data + 2, size - 2), 3);
    const std::string& w = texts[0];
    const std::string& d = texts[1];
    const std::string& M = texts[2];
    const std::string context = "w " + Shown(w) + ", d " + Shown(d) + ", M " + Shown(M) + ", p " +
                                std::to_string(p) + ", separator " + Shown(separator);

    chemistry::SetDecimalSeparator(separator);
    chemistry::StockFromLabel result;
    Outcome outcome;
    try {
        outcome.refusal = chemistry::ComputeStockFromLabel(w, d, M, p, result);
    } catch (const chemistry::EConvertError& refused) {
        outcome.ending = Outcome::ConvertError;
        outcome.message = refused.message();
    } catch (const chemistry::EOverflow& overflow) {
        outcome.ending = Outcome::Overflow;
        outcome.message = overflow.message();
    }

    chemistry::SetDecimalSeparator(separator);
    const FloatReading wRead = fuzz::ReadTypedFloat(w);
    const FloatReading dRead = fuzz::ReadTypedFloat(d);
    const FloatReading mRead = fuzz::ReadTypedFloat(M);
    if (Judge(w, wRead, chemistry::kLargestMassPercent, ConcentrationRefusal::PercentAbove100, outcome,
              result, context) ||
        Judge(d, dRead, chemistry::kLargestDensity, ConcentrationRefusal::ImplausibleDensity, outcome, result,
              context) ||
        Judge(M, mRead, HUGE_VAL, ConcentrationRefusal::None, outcome, result, context)) {
        return 0;
    }

    // Cm0 = w / 100 x d x 1000 and C0 = Cm0 / M in extended precision, each
    // rounded once to 64 bits, as the rules say. Cm0 is at most
    // 100 x 25 x 10 = 25000 g/L: only C0 can leave the range.
    const long double massExtended = static_cast<long double>(wRead.value) / 100 * dRead.value * 1000;
    const long double concentrationExtended = massExtended / mRead.value;
    const double massConcentration = static_cast<double>(massExtended);
    const double concentration = static_cast<double>(concentrationExtended);
    const std::string aboutC0 = ": C0 of " + std::to_string(std::log10(concentrationExtended)) + " decades";
    if (outcome.ending == Outcome::Overflow) {
        FUZZ_EXPECT(outcome.message == "Floating point overflow" && std::isinf(concentration),
                    context + ": overflow" + aboutC0);
        FUZZ_EXPECT(result.lines.empty(), context + ": a result with the overflow");
        return 0;
    }
    FUZZ_EXPECT(outcome.ending == Outcome::Returned && outcome.refusal == ConcentrationRefusal::None,
                context + " refused or failed with " + Shown(outcome.message));
    FUZZ_EXPECT(!std::isinf(concentration), context + ": no overflow" + aboutC0);
    FUZZ_EXPECT(result.concentration == concentration && result.massConcentration == massConcentration,
                context + ": C0 " + fuzz::Figures(result.concentration) + " for " +
                    fuzz::Figures(concentration) + ", Cm0 " + fuzz::Figures(result.massConcentration) +
                    " for " + fuzz::Figures(massConcentration));

    chemistry::SetDecimalSeparator(separator);
    // A text rounded to p figures may pass the top of the range: its figures are compared.
    const long double molarScientific = fuzz::ShownValue(result.concentrationScientific);
    const long double massScientific = fuzz::ShownValue(result.massConcentrationScientific);
    FUZZ_EXPECT(RoundsTo(molarScientific, concentration, p),
                context + ": C0 " + Shown(result.concentrationScientific));
    FUZZ_EXPECT(RoundsTo(massScientific, massConcentration, p),
                context + ": Cm0 " + Shown(result.massConcentrationScientific));
    FUZZ_EXPECT(fuzz::ShownValue(result.concentrationDecimal) == molarScientific,
                context + ": " + Shown(result.concentrationDecimal) + " and " +
                    Shown(result.concentrationScientific));
    FUZZ_EXPECT(fuzz::ShownValue(result.massConcentrationDecimal) == massScientific,
                context + ": " + Shown(result.massConcentrationDecimal) + " and " +
                    Shown(result.massConcentrationScientific));

    // C0 for the dilution: 15 figures that read back, cut toward zero at the top of the range.
    const double handedOver = fuzz::ReadBack(result.concentrationText);
    FUZZ_EXPECT(std::fabs(static_cast<long double>(handedOver) - concentration) <=
                    1e-14L * concentration + DBL_TRUE_MIN,
                context + ": C0 handed over as " + Shown(result.concentrationText));

    const std::vector<std::string>& lines = result.lines;
    const bool concentrated = wRead.value >= chemistry::kConcentratedMassPercent;
    FUZZ_EXPECT(result.concentrated == concentrated, context + ": concentrated or not");
    FUZZ_EXPECT(lines.size() == (concentrated ? 25u : 23u),
                context + ": " + std::to_string(lines.size()) + " lines");
    FUZZ_EXPECT(lines[3] == "le pourcentage massique w = " + w + " %",
                context + ": line 4 " + Shown(lines[3]));
    FUZZ_EXPECT(lines[4] == "la densité d = " + d, context + ": line 5 " + Shown(lines[4]));
    FUZZ_EXPECT(lines[6] == "M = " + M + " g/mol", context + ": line 7 " + Shown(lines[6]));
    FUZZ_EXPECT(lines[20] == "ou C0 = " + result.concentrationDecimal + " mol/L en notation décimale",
                context + ": line 21 " + Shown(lines[20]));
    FUZZ_EXPECT(lines[22].starts_with("C0 = " + result.concentrationText + " mol/L (affichée à "),
                context + ": line 23 " + Shown(lines[22]));
    return 0;
}
