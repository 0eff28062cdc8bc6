#include "tools/calibration_plot.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "chemistry/extended.h"
#include "chemistry/number_text.h"
#include "tools/outcome.h"

namespace tools {
namespace {

using chemistry::Extended;
using chemistry::StoreDouble;

// m x 10^place, read from its decimal text so that 0.1, 0.2, 0.3 are the
// doubles nearest to them and their labels read as typed.
double Multiple(std::int64_t m, int place) {
    return StoreDouble(chemistry::ParseFloat(std::to_string(m) + "E" + std::to_string(place), "."));
}

// The greatest integer not above q, and the least not below it, forgiving the
// last bits of a quotient that should be a whole number.
std::int64_t Floor(Extended q) {
    const Extended r = q.RoundToIntegral();
    const Extended slack = Extended(1e-9) * (r.Abs() + Extended(1));
    return (r - q > slack) ? r.RoundToInt64() - 1 : r.RoundToInt64();
}
std::int64_t Ceiling(Extended q) {
    return -Floor(-q);
}

// An axis over the values: 0 and all of them, with the margin, cut by a step
// of 1, 2 or 5 x 10^k.
PlotAxis MakeAxis(const std::vector<double>& values, std::string title) {
    double low = 0;
    double high = 0;
    for (const double v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    Extended span = Extended(high) - low;
    if (span.IsZero()) {
        span = high != 0 ? Extended(high).Abs() : Extended(1);
    }
    const Extended margin = span * kPlotMarginPercent / 100;
    const Extended top = Extended(high) + margin;
    const Extended bottom = low < 0 ? Extended(low) - margin : Extended(0);

    // The smallest 1, 2 or 5 x 10^place not below the span / kPlotMaxIntervals.
    const Extended raw = (top - bottom) / kPlotMaxIntervals;
    const chemistry::DecimalForm form =
        chemistry::ToDecimalForm(StoreDouble(raw), 18, chemistry::kUnlimitedDecimals);
    int place = form.exponent - 1;  // 10^place <= raw < 10^(place + 1)
    std::int64_t m = 1;
    for (const std::int64_t candidate : {1, 2, 5, 10}) {
        m = candidate;
        if (Extended(Multiple(candidate, place)) >= raw) {
            break;
        }
    }
    if (m == 10) {
        m = 1;
        ++place;
    }
    const double step = Multiple(m, place);
    const std::int64_t first = Floor(bottom / step);
    const std::int64_t last = Ceiling(top / step);

    PlotAxis axis;
    axis.step = step;
    axis.title = std::move(title);
    for (std::int64_t j = first; j <= last; ++j) {
        const double value = j == 0 ? 0.0 : Multiple(j * m, place);
        axis.ticks.push_back({value, chemistry::FormatShortest(value)});
    }
    axis.minimum = axis.ticks.front().value;
    axis.maximum = axis.ticks.back().value;
    return axis;
}

}  // namespace

CalibrationPlot DescribeCalibrationPlot(const chemistry::CalibrationData& data,
                                        const chemistry::CalibrationResult& result) {
    CalibrationPlot plot;
    const double Cu = result.unknownConcentration;
    double highestC = Cu;
    for (const chemistry::CalibrationPoint& q : result.points) {
        plot.points.push_back({q.concentration, q.measure});
        highestC = std::max(highestC, q.concentration);
    }
    auto lineAt = [&](double C) {
        return StoreDouble(Extended(result.slope) * C + Extended(result.intercept));
    };
    const double x0 = std::min(0.0, Cu);
    plot.line = {{x0, lineAt(x0)}, {highestC, lineAt(highestC)}};
    plot.unknown = {Cu, result.unknownMeasure};

    std::vector<double> xs{x0, highestC};
    std::vector<double> ys{plot.line.from.y, plot.line.to.y, result.unknownMeasure};
    for (const PlotPosition& point : plot.points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    const std::string unit = chemistry::CalibrationMeasureUnit(data);
    plot.x = MakeAxis(xs, "C (" + result.concentrationUnit + ")");
    plot.y = MakeAxis(ys, chemistry::CalibrationMeasureName(data) + (unit.empty() ? "" : " (" + unit + ")"));

    plot.readingToX = {plot.unknown, {Cu, plot.y.minimum}};
    plot.readingToY = {plot.unknown, {plot.x.minimum, result.unknownMeasure}};
    plot.equation = result.equation;
    plot.r2 = result.r2Defined ? "R² = " + result.r2Text : "R² " + result.r2Text;
    return plot;
}

namespace {

// A double with the 17 figures that read back as itself, "." whatever the locale.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::string written(text);
    for (char& c : written)
        if (c == ',')
            c = '.';
    return written;
}

std::string Position(const PlotPosition& at) {
    return "[" + Number(at.x) + "," + Number(at.y) + "]";
}

std::string Segment(const PlotSegment& segment) {
    return "[" + Position(segment.from) + "," + Position(segment.to) + "]";
}

std::string Axis(const PlotAxis& axis) {
    std::string ticks;
    for (const PlotTick& tick : axis.ticks)
        ticks += (ticks.empty() ? "[" : ",[") + Number(tick.value) + "," + JsonString(tick.label) + "]";
    return "{\"minimum\":" + Number(axis.minimum) + ",\"maximum\":" + Number(axis.maximum) +
           ",\"step\":" + Number(axis.step) + ",\"title\":" + JsonString(axis.title) + ",\"ticks\":[" +
           ticks + "]}";
}

}  // namespace

std::string ToJson(const CalibrationPlot& plot) {
    std::string points;
    for (const PlotPosition& point : plot.points)
        points += (points.empty() ? "" : ",") + Position(point);
    return "{\"x\":" + Axis(plot.x) + ",\"y\":" + Axis(plot.y) + ",\"points\":[" + points +
           "],\"line\":" + Segment(plot.line) + ",\"unknown\":" + Position(plot.unknown) +
           ",\"readingToX\":" + Segment(plot.readingToX) + ",\"readingToY\":" + Segment(plot.readingToY) +
           ",\"equation\":" + JsonString(plot.equation) + ",\"r2\":" + JsonString(plot.r2) + "}";
}

}  // namespace tools
