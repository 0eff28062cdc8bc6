// ComputeSeries on any texts: "." or "," as separator (first byte), p from 1
// to 10 (second byte), listed or evenly spaced concentrations and n from 0 to
// 14 (third byte), then C0, Vf, the list or the lowest, and the highest,
// separated by NUL bytes. Checks that:
// - a refusal, EConvertError or EOverflow delivers nothing; EConvertError
//   quotes C0, Vf, the lowest or the highest, never a number of the list;
// - C0 and Vf are read first: the first refused, beyond the 64-bit range,
//   empty or not above zero decides the outcome; then n out of 2 to 12;
// - otherwise the n standards come numbered 1 to n, then the stock once,
//   then the transcript, which quotes C0 and Vf as typed;
// - every concentration is below C0 and above zero; a listed series has the
//   numbers of the list in their order; an evenly spaced one runs from the
//   lowest to the highest, never decreasing;
// - V0, F and the stock read back as C x Vf / C0, C0 / C and their sum to p
//   figures; V0 is 0.1 mL or more;
// - a volumetric pipette is a standard one and V0 reads as its volume; the
//   burette never measures more than its volume.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chemistry/dilution.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/standard_series.h"
#include "float_reading.h"
#include "fuzz_support.h"

namespace {

using chemistry::SeriesGlassware;
using chemistry::SeriesRefusal;
using chemistry::SeriesStandard;
using fuzz::FloatReading;
using fuzz::Shown;

struct Delivered {
    std::vector<SeriesStandard> standards;
    std::vector<std::string> stock;
    int stockCount = 0;
    std::vector<std::string> lines;
    enum { Completed, ConvertError, Overflow } ending = Completed;
    SeriesRefusal refusal = SeriesRefusal::None;
    std::string message;

    bool Nothing() const { return standards.empty() && stockCount == 0 && lines.empty(); }
};

Delivered Run(const chemistry::SeriesData& data, int p) {
    Delivered delivered;
    chemistry::SeriesOutput output;
    output.putStandard = [&](const SeriesStandard& standard) {
        FUZZ_EXPECT(delivered.stockCount == 0 && delivered.lines.empty(), "a standard after the stock");
        delivered.standards.push_back(standard);
    };
    output.putStock = [&](const std::string& used, const std::string& needed) {
        FUZZ_EXPECT(delivered.lines.empty(), "the stock after a line");
        ++delivered.stockCount;
        delivered.stock = {used, needed};
    };
    output.appendLine = [&](const std::string& line) { delivered.lines.push_back(line); };
    try {
        delivered.refusal = chemistry::ComputeSeries(data, p, output);
    } catch (const chemistry::EConvertError& refused) {
        delivered.ending = Delivered::ConvertError;
        delivered.message = refused.message();
    } catch (const chemistry::EOverflow& overflow) {
        delivered.ending = Delivered::Overflow;
        delivered.message = overflow.message();
    }
    return delivered;
}

// |read - exact| is within the rounding of `exact` to `digits` significant
// digits, give or take the few roundings of the estimate itself.
bool RoundsTo(double read, double exact, int digits) {
    if (!std::isfinite(exact) || std::fabs(exact) < 1e-290 || std::fabs(exact) > 1e300) {
        return true;  // no estimate to be trusted at the edges of the range
    }
    const double tolerance = (5 * std::pow(10.0, -digits) + 1e-12) * std::fabs(exact);
    return std::fabs(read - exact) <= tolerance;
}

bool IsStandardPipette(int ml) {
    return std::ranges::find(chemistry::kStandardPipettesMl, ml) != std::end(chemistry::kStandardPipettesMl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const int p = data[1] % 10 + 1;
    chemistry::SeriesData series;
    series.spacing = data[2] % 2 == 0 ? chemistry::SeriesSpacing::Listed : chemistry::SeriesSpacing::Even;
    series.count = (data[2] / 2) % 15;
    const std::vector<std::string> texts = fuzz::Fields(fuzz::Text(data + 3, size - 3), 4);
    series.stockConcentration = texts[0];
    series.flaskVolume = texts[1];
    if (series.spacing == chemistry::SeriesSpacing::Listed) {
        series.concentrationList = texts[2];
    } else {
        series.lowestConcentration = texts[2];
        series.highestConcentration = texts[3];
    }
    const bool listed = series.spacing == chemistry::SeriesSpacing::Listed;
    const std::string context =
        "C0 " + Shown(texts[0]) + ", Vf " + Shown(texts[1]) +
        (listed ? ", list " + Shown(texts[2]) : ", from " + Shown(texts[2]) + " to " + Shown(texts[3])) +
        ", n " + std::to_string(series.count) + ", p " + std::to_string(p) + ", separator " +
        Shown(separator);

    chemistry::SetDecimalSeparator(separator);
    const Delivered delivered = Run(series, p);
    if (delivered.ending != Delivered::Completed || delivered.refusal != SeriesRefusal::None) {
        FUZZ_EXPECT(delivered.Nothing(), context + ": delivered before a refusal or a failure");
    }
    if (delivered.ending == Delivered::Overflow) {
        FUZZ_EXPECT(delivered.message == "Floating point overflow", context);
    }

    // C0 and Vf come first, in this order.
    chemistry::SetDecimalSeparator(separator);
    for (const std::string* text : {&texts[0], &texts[1]}) {
        if (text->empty()) {
            FUZZ_EXPECT(
                delivered.ending == Delivered::Completed && delivered.refusal == SeriesRefusal::EmptyDatum,
                context + ": empty datum");
            return 0;
        }
        const FloatReading reading = fuzz::ReadFloat(*text);
        if (!reading.accepted) {
            FUZZ_EXPECT(
                delivered.ending == Delivered::ConvertError && delivered.message == fuzz::FloatMessage(*text),
                context + " ends with " + Shown(delivered.message));
            return 0;
        }
        if (reading.beyondDouble) {
            FUZZ_EXPECT(delivered.ending == Delivered::Overflow, context + ": datum beyond the 64-bit range");
            return 0;
        }
        if (reading.value <= 0) {
            FUZZ_EXPECT(
                delivered.ending == Delivered::Completed && delivered.refusal == SeriesRefusal::NotPositive,
                context + ": datum not above zero");
            return 0;
        }
    }
    if (series.count < chemistry::kSeriesMinStandards || series.count > chemistry::kSeriesMaxStandards) {
        FUZZ_EXPECT(
            delivered.ending == Delivered::Completed && delivered.refusal == SeriesRefusal::CountOutOfRange,
            context + ": n out of range");
        return 0;
    }
    if (delivered.ending == Delivered::ConvertError) {
        FUZZ_EXPECT(!listed && (delivered.message == fuzz::FloatMessage(texts[2]) ||
                                delivered.message == fuzz::FloatMessage(texts[3])),
                    context + " ends with " + Shown(delivered.message));
        return 0;
    }
    if (delivered.ending == Delivered::Overflow || delivered.refusal != SeriesRefusal::None) {
        return 0;
    }

    const double C0 = fuzz::ReadBack(texts[0]);
    const double Vf = fuzz::ReadBack(texts[1]);
    const int n = series.count;
    FUZZ_EXPECT(static_cast<int>(delivered.standards.size()) == n && delivered.stockCount == 1,
                context + ": " + std::to_string(delivered.standards.size()) + " standards");
    FUZZ_EXPECT(!delivered.lines.empty() && delivered.lines[3] == "C0 = " + texts[0] + " mol/L" &&
                    delivered.lines[5] == "Vf = " + texts[1] + " L",
                context + ": the data quoted");

    // The list read by its own rule: numbers between runs of ";" and blanks.
    std::vector<double> items;
    if (listed) {
        std::string item;
        for (const char c : texts[2] + ";") {
            if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                if (!item.empty()) {
                    items.push_back(fuzz::ReadBack(item));
                }
                item.clear();
            } else {
                item += c;
            }
        }
        FUZZ_EXPECT(static_cast<int>(items.size()) == n,
                    context + ": a list of " + std::to_string(items.size()));
    }
    double total = 0;
    double previous = 0;
    for (int i = 0; i < n; ++i) {
        const SeriesStandard& s = delivered.standards[static_cast<std::size_t>(i)];
        const std::string which = context + ", standard " + std::to_string(i + 1);
        FUZZ_EXPECT(s.index == i + 1, which + ": numbered " + std::to_string(s.index));
        const double C = fuzz::ReadBack(s.concentration);
        FUZZ_EXPECT(C >= 0 && C <= C0, which + ": C " + Shown(s.concentration));
        FUZZ_EXPECT(C >= previous, which + ": C decreases in an evenly spaced series");
        if (!listed) {
            previous = C;
        }
        if (listed) {
            FUZZ_EXPECT(RoundsTo(C, items[static_cast<std::size_t>(i)], p),
                        which + ": C " + Shown(s.concentration) + " for " +
                            fuzz::Figures(items[static_cast<std::size_t>(i)]));
        }
        const double V0 = fuzz::ReadBack(s.stockMillilitres);
        const double F = fuzz::ReadBack(s.factor);
        FUZZ_EXPECT(V0 >= chemistry::kSmallestMeasurableMl, which + ": V0 " + Shown(s.stockMillilitres));
        // V0 x F = Vf: each to p figures, so within twice the rounding.
        FUZZ_EXPECT(RoundsTo(V0 * F, Vf * 1000, p - 1),
                    which + ": V0 " + Shown(s.stockMillilitres) + " x F " + Shown(s.factor));
        // Both against C as shown, itself rounded: within two roundings.
        FUZZ_EXPECT(RoundsTo(V0, C / C0 * Vf * 1000, p - 1), which + ": V0 " + Shown(s.stockMillilitres));
        FUZZ_EXPECT(C == 0 || C0 / C > 1e300 || RoundsTo(F, C0 / C, p - 1), which + ": F " + Shown(s.factor));
        total += V0;
        switch (s.glassware) {
            case SeriesGlassware::VolumetricPipette:
                FUZZ_EXPECT(
                    IsStandardPipette(s.pipetteMl) && V0 == s.pipetteMl,
                    which + ": pipette " + std::to_string(s.pipetteMl) + " for " + Shown(s.stockMillilitres));
                break;
            case SeriesGlassware::Burette:
                FUZZ_EXPECT(s.pipetteMl == 0 && V0 <= chemistry::kBuretteMl,
                            which + ": burette for " + Shown(s.stockMillilitres));
                break;
            case SeriesGlassware::GraduatedPipette:
                FUZZ_EXPECT(s.pipetteMl == 0, which);
                break;
        }
    }
    if (!listed) {
        const double lowest = fuzz::ReadBack(texts[2]);
        const double highest = fuzz::ReadBack(texts[3]);
        FUZZ_EXPECT(RoundsTo(fuzz::ReadBack(delivered.standards.front().concentration), lowest, p) &&
                        RoundsTo(fuzz::ReadBack(delivered.standards.back().concentration), highest, p),
                    context + ": the ends of the range");
    }
    // The sum of the rounded volumes and the rounded sum differ by at most n roundings.
    const double used = fuzz::ReadBack(delivered.stock[0]);
    const double needed = fuzz::ReadBack(delivered.stock[1]);
    FUZZ_EXPECT(RoundsTo(used, total, std::max(p - 2, 0)), context + ": stock " + Shown(delivered.stock[0]));
    FUZZ_EXPECT(RoundsTo(needed, used * (100 + chemistry::kStockMarginPercent) / 100, std::max(p - 1, 0)),
                context + ": stock with its margin " + Shown(delivered.stock[1]));
    return 0;
}
