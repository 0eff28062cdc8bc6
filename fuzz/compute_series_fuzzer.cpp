// ComputeSeries on any texts: "." or "," as separator (first byte), p (second
// byte: 1 to 10, and from 240 up the edges of an int: 0, negative, above 18,
// INT_MIN, INT_MAX), listed or evenly spaced concentrations and n from 0 to
// 14 (third byte), then C0, Vf, the list or the lowest, and the highest,
// separated by NUL bytes. Checks that:
// - a refusal, EConvertError or EOverflow delivers nothing; EConvertError
//   quotes C0, Vf, the lowest or the highest, never a number of the list;
// - C0 and Vf are read first: the first refused, beyond the 64-bit range,
//   empty or not above zero decides the outcome; then n out of 2 to 12;
// - otherwise the n standards come numbered 1 to n, then the stock once,
//   then the transcript, which quotes C0 and Vf as typed;
// - every concentration, as computed from the data (the list as read, or
//   Cmin + (i - 1) x (Cmax - Cmin) / (n - 1)), is above zero and below C0; an
//   evenly spaced series never decreases;
// - C, V0 = C x Vf / C0 in mL, F = C0 / C and the stock (the sum of the V0,
//   and 120 % of it) are each the rounding to p figures (p brought into 1 to
//   18) of that value, computed here in 80-bit long double from the data:
//   within half a unit of the last figure shown, and the few 64-bit roundings
//   the core makes when it stores a value (it stores each result once); the
//   texts are read back with strtold, so that a text at the top of the 64-bit
//   range is checked too;
// - V0 is 0.1 mL or more;
// - a volumetric pipette is a standard one and V0 reads as its volume; the
//   burette never measures more than its volume.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// p as the byte gives it: mostly 1 to 10, as the window does; from 240 up,
// the values a library caller may pass.
int FiguresAsked(std::uint8_t byte) {
    static constexpr int kEdges[] = {0,  -1, -2, 11, 12,  13,      14,      15,
                                     16, 17, 18, 19, 100, INT_MIN, INT_MAX, INT_MIN + 1};
    return byte >= 240 ? kEdges[byte - 240] : byte % 10 + 1;
}

// The number a text written by the core stands for, read independently of
// it: strtold, "." for the separator, in the 80-bit range where a rounding
// past the top of the 64-bit range still exists.
long double ReadShown(const std::string& text, const std::string& separator) {
    std::string c = text;
    if (separator != ".") {
        const std::size_t at = c.find(separator);
        if (at != std::string::npos) {
            c.replace(at, separator.size(), ".");
        }
    }
    char* end = nullptr;
    const long double value = std::strtold(c.c_str(), &end);
    FUZZ_EXPECT(!c.empty() && end == c.c_str() + c.size() && std::isfinite(value),
                "written text " + Shown(text) + " does not read back");
    return value;
}

// Whether `shown` is `exact` to `figures` significant figures: within half a
// unit of its last figure, and `storings` relative 64-bit roundings (the core
// stores intermediate values as 64-bit doubles, each within 2^-53 of the
// value it stands for), and 1e-17 for the 18 digits its rounding starts from;
// to 15 figures or fewer, half a unit of the 15th figure too, from which the
// core rounds a result (5 x 10^-15 of the value at most).
bool IsRoundingOf(long double shown, long double exact, int figures, int storings) {
    if (exact == 0) {
        return shown == 0;
    }
    // The decade of `exact` from its decimal text (never below the true one).
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le", exact);
    const int decade = std::atoi(std::strchr(text, 'e') + 1);
    const long double unit = std::pow(10.0L, decade - figures + 1);
    const long double slack =
        std::fabs(exact) * (storings * 0x1p-53L + 1e-17L + (figures <= 15 ? 5e-15L : 0.0L));
    return std::fabs(shown - exact) <= unit / 2 + slack;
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
    const int p = FiguresAsked(data[1]);
    // The rule every calculation follows for p.
    const int figures = std::clamp(p, 1, 18);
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
        const FloatReading reading = fuzz::ReadTypedFloat(*text);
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

    const long double C0 = fuzz::ReadTypedBack(texts[0]);
    const long double Vf = fuzz::ReadTypedBack(texts[1]);
    const int n = series.count;
    FUZZ_EXPECT(static_cast<int>(delivered.standards.size()) == n && delivered.stockCount == 1,
                context + ": " + std::to_string(delivered.standards.size()) + " standards");
    FUZZ_EXPECT(!delivered.lines.empty() && delivered.lines[3] == "C0 = " + texts[0] + " mol/L" &&
                    delivered.lines[5] == "Vf = " + texts[1] + " L",
                context + ": the data quoted");

    // The concentrations from the data: the list read by its own rule
    // (numbers between runs of ";" and blanks), each stored as read; or
    // evenly spaced from the bounds as read, each stored once (one rounding).
    std::vector<long double> C;
    int concentrationStorings = 0;
    if (listed) {
        std::string item;
        for (const char c : texts[2] + ";") {
            if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                if (!item.empty()) {
                    C.push_back(fuzz::ReadTypedBack(item));
                }
                item.clear();
            } else {
                item += c;
            }
        }
        FUZZ_EXPECT(static_cast<int>(C.size()) == n, context + ": a list of " + std::to_string(C.size()));
    } else {
        const long double lowest = fuzz::ReadTypedBack(texts[2]);
        const long double highest = fuzz::ReadTypedBack(texts[3]);
        // Stored as the core stores them, so that a tiny C (a denormal value,
        // whose rounding is no longer relative) is the same value; one
        // storing more covers a double rounding.
        for (int i = 0; i < n; ++i) {
            C.push_back(
                static_cast<double>(i == n - 1 ? highest : lowest + (highest - lowest) * i / (n - 1)));
        }
        concentrationStorings = 1;
    }

    long double previous = 0;
    long double totalMl = 0;
    for (int i = 0; i < n; ++i) {
        const SeriesStandard& s = delivered.standards[static_cast<std::size_t>(i)];
        const std::string which = context + ", standard " + std::to_string(i + 1);
        const long double c = C[static_cast<std::size_t>(i)];
        FUZZ_EXPECT(s.index == i + 1, which + ": numbered " + std::to_string(s.index));
        FUZZ_EXPECT(c > 0 && c < C0, which + ": C " + fuzz::Figures(static_cast<double>(c)) + " for C0");

        const long double shownC = ReadShown(s.concentration, separator);
        FUZZ_EXPECT(
            IsRoundingOf(shownC, c, figures, concentrationStorings),
            which + ": C " + Shown(s.concentration) + " for " + fuzz::Figures(static_cast<double>(c)));
        if (!listed) {
            FUZZ_EXPECT(shownC >= previous, which + ": C decreases in an evenly spaced series");
            previous = shownC;
        }
        // V0 stored in L, then in mL; F stored once; each from C as the core has it.
        const long double V0ml = c * Vf / C0 * 1000;
        const long double F = C0 / c;
        const long double shownV0 = ReadShown(s.stockMillilitres, separator);
        const long double shownF = ReadShown(s.factor, separator);
        FUZZ_EXPECT(IsRoundingOf(shownV0, V0ml, figures, concentrationStorings + 2),
                    which + ": V0 " + Shown(s.stockMillilitres) + " mL for " +
                        fuzz::Figures(static_cast<double>(V0ml)));
        FUZZ_EXPECT(IsRoundingOf(shownF, F, figures, concentrationStorings + 1),
                    which + ": F " + Shown(s.factor) + " for " + fuzz::Figures(static_cast<double>(F)));
        // The core refuses a V0 below 0.1 mL to 15 figures.
        FUZZ_EXPECT(V0ml >= 0.1L * (1 - 1e-14L), which + ": V0 " + fuzz::Figures(static_cast<double>(V0ml)));
        totalMl += V0ml;
        switch (s.glassware) {
            case SeriesGlassware::VolumetricPipette:
                FUZZ_EXPECT(
                    IsStandardPipette(s.pipetteMl) && shownV0 == s.pipetteMl,
                    which + ": pipette " + std::to_string(s.pipetteMl) + " for " + Shown(s.stockMillilitres));
                break;
            case SeriesGlassware::Burette:
                FUZZ_EXPECT(s.pipetteMl == 0 && shownV0 <= chemistry::kBuretteMl,
                            which + ": burette for " + Shown(s.stockMillilitres));
                break;
            case SeriesGlassware::GraduatedPipette:
                FUZZ_EXPECT(s.pipetteMl == 0, which);
                break;
        }
    }
    // The stock: the V0 in L summed and stored, then in mL; with the margin, once more.
    const long double used = ReadShown(delivered.stock[0], separator);
    const long double needed = ReadShown(delivered.stock[1], separator);
    const long double neededMl = totalMl * (100 + chemistry::kStockMarginPercent) / 100;
    FUZZ_EXPECT(IsRoundingOf(used, totalMl, figures, concentrationStorings + 4),
                context + ": stock " + Shown(delivered.stock[0]) + " for " +
                    fuzz::Figures(static_cast<double>(totalMl)));
    FUZZ_EXPECT(IsRoundingOf(needed, neededMl, figures, concentrationStorings + 5),
                context + ": stock with its margin " + Shown(delivered.stock[1]) + " for " +
                    fuzz::Figures(static_cast<double>(neededMl)));
    return 0;
}
