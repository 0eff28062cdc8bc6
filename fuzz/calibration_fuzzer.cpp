// ComputeCalibration and DescribeCalibrationPlot on any texts: "." or ","
// as separator (first byte), p from -2 to 19 (second byte), the line, the
// measure and the unit (third byte), then the unknown's measure and up to
// twelve rows of a concentration and a measure, separated by NUL bytes.
// Checks that:
// - the refusal is the first of the rules, row by row (a row with both texts
//   empty skipped): a concentration missing, unreadable or negative, a
//   measure missing or unreadable, then the unknown's measure, then fewer
//   than two concentrations not zero, then all concentrations equal; a datum
//   beyond the 64-bit range throws EOverflow instead, in the same order;
// - a refusal returns nothing else, and its message is not empty;
// - the slope is horizontal (refused) when exactly so; refused when it is
//   not only if it is lost in the rounding of its terms;
// - otherwise, against exact rational arithmetic on the values read (when
//   the data are of moderate size and the fit is not ill-conditioned): the
//   slope, the intercept, R² and the unknown's concentration to within the
//   roundings the condition of the data allows, and the concentration's text
//   is the exact value rounded to p figures (p brought into 1 to 18);
// - the cautions are exactly those the rules give, from the values as
//   written, and close the transcript; the transcript quotes every datum as
//   typed;
// - the plot's axes hold every point, the line's ends and the unknown, their
//   ticks step by 1, 2 or 5 x 10^k from the lower end to the upper one, and
//   the reading lines end on the axes (a subnormal step, whose multiples
//   cannot all be exact, set aside). EOverflow is the only failure allowed
//   there, for values at the top of the 64-bit range.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/calibration.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/exact_rational.h"
#include "float_reading.h"
#include "fuzz_support.h"
#include "tools/calibration_plot.h"

namespace {

using chemistry::CalibrationCautionKind;
using chemistry::CalibrationLine;
using chemistry::CalibrationRefusalReason;
using exact::Rational;
using fuzz::FloatReading;
using fuzz::Shown;

constexpr std::size_t kMaxRows = 12;

struct Expected {
    enum { Refusal, Overflow, Computed } ending = Computed;
    CalibrationRefusalReason reason = CalibrationRefusalReason::None;
    int standard = 0;
};

struct Point {
    int row;
    double C;
    double y;
};

// The refusal the rules give, read with the fuzz's own ParseFloat check ("," or ".").
Expected ExpectedEnding(const chemistry::CalibrationData& data, std::vector<Point>& points, double& unknown) {
    auto refused = [](CalibrationRefusalReason reason, int standard = 0) {
        return Expected{Expected::Refusal, reason, standard};
    };
    for (std::size_t i = 0; i < data.standards.size(); ++i) {
        const auto& row = data.standards[i];
        const int number = static_cast<int>(i) + 1;
        if (row.concentration.empty() && row.measure.empty()) {
            continue;
        }
        if (row.concentration.empty()) {
            return refused(CalibrationRefusalReason::MissingConcentration, number);
        }
        const FloatReading C = fuzz::ReadTypedFloat(row.concentration);
        if (!C.accepted) {
            return refused(CalibrationRefusalReason::UnreadableConcentration, number);
        }
        if (C.beyondDouble) {
            return {Expected::Overflow};
        }
        if (C.value < 0) {
            return refused(CalibrationRefusalReason::NegativeConcentration, number);
        }
        if (row.measure.empty()) {
            return refused(CalibrationRefusalReason::MissingMeasure, number);
        }
        const FloatReading y = fuzz::ReadTypedFloat(row.measure);
        if (!y.accepted) {
            return refused(CalibrationRefusalReason::UnreadableMeasure, number);
        }
        if (y.beyondDouble) {
            return {Expected::Overflow};
        }
        points.push_back({number, C.value, y.value});
    }
    if (data.unknownMeasure.empty()) {
        return refused(CalibrationRefusalReason::MissingUnknown);
    }
    const FloatReading u = fuzz::ReadTypedFloat(data.unknownMeasure);
    if (!u.accepted) {
        return refused(CalibrationRefusalReason::UnreadableUnknown);
    }
    if (u.beyondDouble) {
        return {Expected::Overflow};
    }
    unknown = u.value;
    if (std::count_if(points.begin(), points.end(), [](const Point& q) { return q.C != 0; }) < 2) {
        return refused(CalibrationRefusalReason::TooFewPoints);
    }
    if (std::all_of(points.begin(), points.end(), [&](const Point& q) { return q.C == points.front().C; })) {
        return refused(CalibrationRefusalReason::SameConcentrations);
    }
    return {};
}

// Values whose exact arithmetic stays small enough for a fuzz run.
bool Moderate(double x) {
    return x == 0 || (std::fabs(x) > 1e-30 && std::fabs(x) < 1e30);
}

Rational Exact(double x) {
    return Rational::FromDouble(x);
}

// |core - exact| <= relative x |exact| + absolute, the bounds as doubles.
bool Within(double core, const Rational& exactValue, double relative, double absolute = 0) {
    const Rational error = (Exact(core) - exactValue).Abs();
    return error <= exactValue.Abs() * Exact(relative) + Exact(absolute);
}

double ToDouble(const Rational& q) {
    return q.Approximate();
}

void CheckExactly(const chemistry::CalibrationResult& r, CalibrationLine line,
                  const std::vector<Point>& points, double unknown, int p, char separator,
                  const std::string& context) {
    const bool affine = line == CalibrationLine::Affine;
    const auto n = static_cast<std::int64_t>(points.size());
    Rational sc, sy;
    for (const Point& q : points) {
        sc = sc + Exact(q.C);
        sy = sy + Exact(q.y);
    }
    const Rational meanC = affine ? sc / Rational(n) : Rational(0);
    const Rational meanY = sy / Rational(n);
    Rational sxy, sxx, syy, sumYY;
    double sxyAbs = 0;
    double scale = 0;  // the sizes the rounding of the terms is relative to
    for (const Point& q : points) {
        const Rational dc = Exact(q.C) - meanC;
        const Rational dy = affine ? Exact(q.y) - meanY : Exact(q.y);
        sxy = sxy + dc * dy;
        sxx = sxx + dc * dc;
        syy = syy + (Exact(q.y) - meanY) * (Exact(q.y) - meanY);
        sumYY = sumYY + Exact(q.y) * Exact(q.y);
        sxyAbs +=
            (std::fabs(q.C) + std::fabs(ToDouble(meanC))) * (std::fabs(q.y) + std::fabs(ToDouble(meanY)));
        scale = std::max(scale, std::fabs(q.y));
    }
    const double kappa = sxy.IsZero() ? INFINITY : sxyAbs / std::fabs(ToDouble(sxy));
    const double unit = std::ldexp(1.0, -56) * static_cast<double>(n);
    if (r.refusal.reason == CalibrationRefusalReason::HorizontalLine) {
        FUZZ_EXPECT(sxy.IsZero() || kappa > std::ldexp(1.0, 46) || std::fabs(ToDouble(sxy / sxx)) < 1e-300,
                    context + ": a slope refused as horizontal, condition " + fuzz::Figures(kappa));
        return;
    }
    FUZZ_EXPECT(r.refusal.reason == CalibrationRefusalReason::None, context + ": refused");
    FUZZ_EXPECT(!sxy.IsZero(), context + ": a horizontal line computed");
    const Rational slope = sxy / sxx;
    const Rational intercept = affine ? meanY - slope * meanC : Rational(0);
    const double slopeTolerance = std::ldexp(1.0, -51) + kappa * unit;
    if (slopeTolerance > 1e-6) {
        return;  // ill-conditioned: nothing exact to say of the digits
    }
    FUZZ_EXPECT(Within(r.slope, slope, slopeTolerance), context + ": slope " + fuzz::Figures(r.slope));
    const double bScale = scale + std::fabs(ToDouble(slope * meanC));
    // An intercept lost in the rounding of ȳ - a C̄ is 0.
    const double zeroIntercept =
        r.intercept == 0
            ? (std::fabs(ToDouble(meanY)) + std::fabs(ToDouble(slope * meanC))) * std::ldexp(1.0, -49)
            : 0;
    FUZZ_EXPECT(Within(r.intercept, intercept, 0, bScale * (slopeTolerance + unit) + zeroIntercept),
                context + ": intercept " + fuzz::Figures(r.intercept));
    // R²: the roundings of the squares, relative to the spread of the measures.
    FUZZ_EXPECT(r.r2Defined == !syy.IsZero(), context + ": R² defined or not");
    if (!syy.IsZero()) {
        // Σ (y - ŷ)² of the least squares line, without the residuals'
        // growing denominators.
        const Rational ssRes = (affine ? syy : sumYY) - sxy * sxy / sxx;
        const double slopeValue = ToDouble(slope);
        double squares = 0;
        for (const Point& q : points) {
            squares += q.y * q.y + (slopeValue * q.C) * (slopeValue * q.C);
        }
        const Rational r2 = Rational(1) - ssRes / syy;
        const double r2Tolerance =
            std::ldexp(1.0, -50) + (kappa + 1) * unit * 8 * (squares + n * scale * scale) / ToDouble(syy);
        if (r2Tolerance < 1e-6) {
            FUZZ_EXPECT(Within(r.r2, r2, 0, r2Tolerance * std::max(1.0, std::fabs(ToDouble(r2)))),
                        context + ": R² " + fuzz::Figures(r.r2));
        }
    }
    // The unknown: (y - b) / a, with the cancellation of y - b. Written 0
    // only when y - b is lost in the rounding of its terms (2^-50 of their
    // sizes, the core's share, doubled for the slope's own rounding).
    const Rational numerator = Exact(unknown) - intercept;
    const std::optional<Rational> written = exact::ReadDecimal(r.unknownConcentrationText, separator);
    FUZZ_EXPECT(written.has_value(), context + ": C written " + Shown(r.unknownConcentrationText));
    if (written->IsZero()) {
        const double sizes = std::fabs(unknown) + std::fabs(ToDouble(meanY)) * (affine ? 1 : 0) +
                             std::fabs(ToDouble(slope * meanC));
        FUZZ_EXPECT(r.unknownConcentration == 0 && numerator.Abs() <= Exact(sizes * std::ldexp(1.0, -49) +
                                                                            bScale * (slopeTolerance + unit)),
                    context + ": C written 0 for " + fuzz::Figures(ToDouble(numerator / slope)));
        return;
    }
    if (numerator.IsZero()) {
        FUZZ_EXPECT(r.unknownConcentration == 0 || std::fabs(r.unknownConcentration) < 1e-290 ||
                        Within(r.unknownConcentration, Rational(0), 0,
                               bScale * (slopeTolerance + unit) / std::fabs(ToDouble(slope))),
                    context + ": C " + fuzz::Figures(r.unknownConcentration));
        return;
    }
    const double cancellation = (std::fabs(unknown) + bScale) / std::fabs(ToDouble(numerator));
    const double tolerance = std::ldexp(1.0, -51) + slopeTolerance + cancellation * (slopeTolerance + unit);
    if (tolerance > 1e-6) {
        return;
    }
    const Rational C = numerator / slope;
    if (std::fabs(ToDouble(C)) < 1e-280 || std::fabs(ToDouble(C)) > 1e280) {
        return;
    }
    FUZZ_EXPECT(Within(r.unknownConcentration, C, tolerance),
                context + ": C " + fuzz::Figures(r.unknownConcentration));
    // The text: C rounded to p figures, up to that tolerance at a tie, and to
    // 15 figures or fewer half a unit of the 15th figure, from which the core
    // rounds a result.
    const int figures = std::clamp(p, 1, 18);
    const std::string& text = r.unknownConcentrationText;
    const std::optional<Rational> shown = exact::ReadDecimal(text, separator);
    FUZZ_EXPECT(shown && !shown->IsZero(), context + ": C written " + Shown(text));
    FUZZ_EXPECT(exact::RoundsTo(text, separator, C, exact::LeadingPlace(*shown) - figures + 1,
                                C.Abs() * Exact(tolerance + (figures <= 15 ? 5e-15 : 0))),
                context + ": C written " + Shown(text));
}

// Whether the line's results (slope, slope per mol/L or g/L, intercept, the
// unknown's concentration) are surely within the 64-bit range, computed in
// the x87 extended format (long double), which holds every sum of squares of
// 64-bit values: only a well-conditioned fit whose results are below half the
// largest double, or with a line lost in rounding (refused, not computed).
struct ResultsInRange {
    bool surely = false;
    long double largest = 0;
};

ResultsInRange FitsInRange(const std::vector<Point>& points, double unknown,
                           const chemistry::CalibrationData& data) {
    const bool affine = data.line == CalibrationLine::Affine;
    const auto n = static_cast<long double>(points.size());
    long double sc = 0, sy = 0;
    for (const Point& q : points) {
        sc += q.C;
        sy += q.y;
    }
    const long double meanC = affine ? sc / n : 0;
    const long double meanY = affine ? sy / n : 0;
    long double sxy = 0, sxx = 0, sxyAbs = 0;
    for (const Point& q : points) {
        sxy += (q.C - meanC) * (q.y - meanY);
        sxyAbs += std::fabs((q.C - meanC) * (q.y - meanY));
        sxx += (q.C - meanC) * (q.C - meanC);
    }
    ResultsInRange fit;
    if (sxy == 0 || sxyAbs > std::fabs(sxy) * 1e6L) {
        return fit;  // ill-conditioned: nothing sure
    }
    const long double slope = sxy / sxx;
    const long double intercept = meanY - slope * meanC;
    const long double numerator = unknown - intercept;
    if (std::fabs(numerator) * 1e6L < std::fabs(unknown) + std::fabs(intercept)) {
        return fit;
    }
    static constexpr long double kPerBase[] = {1, 1000, 1000000, 1, 1000};
    const long double perBase = kPerBase[static_cast<int>(data.unit) % 5];
    const long double concentration = numerator / slope;
    fit.largest = std::max(
        {std::fabs(slope), std::fabs(slope * perBase), std::fabs(intercept), std::fabs(concentration)});
    fit.surely = fit.largest < DBL_MAX / 2 && std::fabs(slope) > DBL_MIN;
    return fit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::string separator = fuzz::SeparatorFor(data[0]);
    const int p = data[1] % 22 - 2;
    chemistry::CalibrationData calibration;
    calibration.line = (data[2] & 1) != 0 ? CalibrationLine::Affine : CalibrationLine::ThroughOrigin;
    calibration.measure = static_cast<chemistry::CalibrationMeasure>((data[2] >> 1) % 3);
    calibration.unit = static_cast<chemistry::CalibrationUnit>((data[2] >> 3) % 5);
    calibration.measureName = "I";
    calibration.measureUnit = (data[2] & 0x80) != 0 ? "µA" : "";
    const std::vector<std::string> texts = fuzz::Fields(fuzz::Text(data + 3, size - 3), 1 + 2 * kMaxRows);
    calibration.unknownMeasure = texts[0];
    std::size_t rows = kMaxRows;
    while (rows > 0 && texts[2 * rows - 1].empty() && texts[2 * rows].empty()) {
        --rows;
    }
    std::string context = "unknown " + Shown(texts[0]);
    for (std::size_t i = 0; i < rows; ++i) {
        calibration.standards.push_back({texts[2 * i + 1], texts[2 * i + 2]});
        context += ", (" + Shown(texts[2 * i + 1]) + ", " + Shown(texts[2 * i + 2]) + ")";
    }
    context +=
        ", p " + std::to_string(p) + ", separator " + Shown(separator) + ", flags " + std::to_string(data[2]);

    chemistry::SetDecimalSeparator(separator);
    std::vector<Point> points;
    double unknown = 0;
    const Expected expected = ExpectedEnding(calibration, points, unknown);

    chemistry::SetDecimalSeparator(separator);
    chemistry::CalibrationResult r;
    try {
        r = chemistry::ComputeCalibration(calibration, p);
    } catch (const chemistry::EOverflow& overflow) {
        FUZZ_EXPECT(overflow.message() == "Floating point overflow", context);
        // A datum beyond the range, or a result (a slope, C) beyond it.
        FUZZ_EXPECT(expected.ending == Expected::Overflow || expected.ending == Expected::Computed,
                    context + ": overflow where a refusal was due");
        if (expected.ending == Expected::Computed) {
            const ResultsInRange fit = FitsInRange(points, unknown, calibration);
            FUZZ_EXPECT(!fit.surely, context +
                                         ": overflow though the results are within the range (largest " +
                                         fuzz::Figures(static_cast<double>(fit.largest)) + ")");
        }
        return 0;
    }
    FUZZ_EXPECT(expected.ending != Expected::Overflow,
                context + ": no overflow for a datum beyond the range");
    if (expected.ending == Expected::Refusal) {
        FUZZ_EXPECT(r.refusal.reason == expected.reason && r.refusal.standard == expected.standard,
                    context + ": refusal " + std::to_string(static_cast<int>(r.refusal.reason)) + " of row " +
                        std::to_string(r.refusal.standard) + ", expected " +
                        std::to_string(static_cast<int>(expected.reason)));
    } else {
        FUZZ_EXPECT(r.refusal.reason == CalibrationRefusalReason::None ||
                        r.refusal.reason == CalibrationRefusalReason::HorizontalLine,
                    context + ": refusal " + std::to_string(static_cast<int>(r.refusal.reason)));
    }
    if (r.refusal.reason != CalibrationRefusalReason::None) {
        FUZZ_EXPECT(r.transcript.empty() && r.cautions.empty() && r.points.empty() &&
                        !chemistry::CalibrationRefusalMessage(r.refusal).empty(),
                    context + ": a refusal with results");
    }
    const bool moderate = points.size() <= 8 && Moderate(unknown) &&
                          std::all_of(points.begin(), points.end(),
                                      [](const Point& q) { return Moderate(q.C) && Moderate(q.y); });
    if (expected.ending == Expected::Computed && moderate) {
        CheckExactly(r, calibration.line, points, unknown, p, separator[0], context);
    }
    if (r.refusal.reason != CalibrationRefusalReason::None) {
        return 0;
    }

    // The values read are the rules' own.
    FUZZ_EXPECT(r.points.size() == points.size(), context + ": points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        FUZZ_EXPECT(r.points[i].row == points[i].row && r.points[i].concentration == points[i].C &&
                        r.points[i].measure == points[i].y,
                    context + ": point " + std::to_string(i + 1));
    }

    // The cautions, from the values as written.
    std::vector<CalibrationCautionKind> kinds;
    for (const Point& q : points) {
        if (q.y < 0) {
            kinds.push_back(CalibrationCautionKind::NegativeMeasure);
        }
    }
    if (unknown < 0) {
        kinds.push_back(CalibrationCautionKind::NegativeMeasure);
    }
    const long double shownC = fuzz::ShownValue(r.unknownConcentrationText);
    double lowest = points.front().C;
    double highest = points.front().C;
    for (const Point& q : points) {
        lowest = std::min(lowest, q.C);
        highest = std::max(highest, q.C);
    }
    if (shownC < lowest || shownC > highest) {
        kinds.push_back(CalibrationCautionKind::Extrapolation);
    }
    if (!r.r2Defined || fuzz::ReadBack(r.r2Text) < chemistry::kAlignedR2) {
        kinds.push_back(CalibrationCautionKind::NotAligned);
    }
    FUZZ_EXPECT(r.cautions.size() == kinds.size(),
                context + ": " + std::to_string(r.cautions.size()) + " cautions");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        FUZZ_EXPECT(r.cautions[i].kind == kinds[i], context + ": caution " + std::to_string(i + 1));
        FUZZ_EXPECT(r.transcript[r.transcript.size() - kinds.size() + i] == r.cautions[i].line,
                    context + ": the transcript ends with the cautions");
    }
    // Every datum quoted as typed.
    std::string all;
    for (const std::string& line : r.transcript) {
        all += line + "\n";
    }
    for (const auto& row : calibration.standards) {
        if (!row.concentration.empty()) {
            FUZZ_EXPECT(all.find("C = " + row.concentration + " ") != std::string::npos,
                        context + ": C " + Shown(row.concentration) + " quoted");
            FUZZ_EXPECT(all.find(" = " + row.measure) != std::string::npos,
                        context + ": measure " + Shown(row.measure) + " quoted");
        }
    }

    // The plot.
    tools::CalibrationPlot plot;
    try {
        plot = tools::DescribeCalibrationPlot(calibration, r);
    } catch (const chemistry::EOverflow&) {
        return 0;
    }
    std::vector<double> xs{plot.line.from.x, plot.line.to.x, plot.unknown.x};
    std::vector<double> ys{plot.line.from.y, plot.line.to.y, plot.unknown.y};
    for (const auto& point : plot.points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    for (const auto& [axis, values] : {std::pair{&plot.x, xs}, std::pair{&plot.y, ys}}) {
        FUZZ_EXPECT(axis->ticks.size() >= 2 && axis->ticks.size() <= tools::kPlotMaxIntervals + 3,
                    context + ": " + std::to_string(axis->ticks.size()) + " ticks");
        FUZZ_EXPECT(axis->minimum <= 0 && axis->maximum >= 0, context + ": 0 on the axis");
        for (const double v : values) {
            FUZZ_EXPECT(axis->minimum <= v && v <= axis->maximum,
                        context + ": " + fuzz::Figures(v) + " off the axis");
        }
        // A subnormal step is set aside: its multiples cannot all be exact, nor evenly spaced.
        if (axis->step >= DBL_MIN) {
            const double mantissa = axis->step / std::pow(10.0, std::floor(std::log10(axis->step) + 1e-9));
            FUZZ_EXPECT(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                            std::fabs(mantissa - 5) < 1e-6,
                        context + ": step " + fuzz::Figures(axis->step));
            for (std::size_t i = 1; i < axis->ticks.size(); ++i) {
                const double gap = axis->ticks[i].value - axis->ticks[i - 1].value;
                FUZZ_EXPECT(std::fabs(gap - axis->step) <= axis->step * 1e-6,
                            context + ": ticks evenly spaced");
            }
        }
        FUZZ_EXPECT(axis->minimum == axis->ticks.front().value && axis->maximum == axis->ticks.back().value,
                    context + ": the ends are ticks");
    }
    FUZZ_EXPECT(plot.readingToX.to.y == plot.y.minimum && plot.readingToY.to.x == plot.x.minimum &&
                    plot.readingToX.from.x == plot.unknown.x && plot.readingToY.from.y == plot.unknown.y,
                context + ": the reading lines");
    return 0;
}
