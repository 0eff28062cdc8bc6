// What the calibration plot shows, as numbers and texts, so that a window and
// a page draw the same figure from it: the axes with their ranges, ticks and
// titles, the standards' points, the line, the unknown's point with its two
// dashed reading lines, and the equation and R².
//
// The axes. Each range holds 0, every point, the unknown's point and the
// line's two ends, with a margin of 5 % of the span beyond the largest value
// (and beyond the smallest when it is below 0). The tick step is the smallest
// of 1, 2 or 5 x 10^k that cuts that span into at most kPlotMaxIntervals
// intervals; the range is then widened to the multiples of the step around it,
// and a tick stands at each multiple, its label written with the separator in
// force (FormatShortest of the multiple). The axes are drawn at the range's
// lower ends (the frame's left and bottom), which is 0 whenever no value is
// negative.
//
// The line runs from C = 0 (or the unknown's concentration, when below 0) to
// the largest concentration (or the unknown's, when beyond it). The reading
// lines go from the unknown's point straight down (or up) to the concentration
// axis and straight across to the measure axis.
//
// Worked example (the calibration's own, through the origin, "." in force):
//   x from 0 to 6, step 1, ticks "0" "1" ... "6", title "C (mmol/L)";
//   y from 0 to 0.8, step 0.1, ticks "0" "0.1" ... "0.8", title "A";
//   the line from (0, 0) to (5, 0.751); the unknown at (2.5299..., 0.38), its
//   readings to (2.5299..., 0) and to (0, 0.38);
//   texts "A = 0.1502 x C" and "R² = 0.99990".
//
// Throws EOverflow when an end of a range leaves the 64-bit range.
#pragma once

#include <string>
#include <vector>

#include "chemistry/calibration.h"

namespace tools {

// At most this many intervals between the ticks of an axis.
inline constexpr int kPlotMaxIntervals = 8;
// The margin beyond the values, in hundredths of their span.
inline constexpr int kPlotMarginPercent = 5;

struct PlotPosition {
    double x = 0;  // concentration
    double y = 0;  // measure
};

struct PlotSegment {
    PlotPosition from;
    PlotPosition to;
};

struct PlotTick {
    double value = 0;
    std::string label;
};

struct PlotAxis {
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    std::vector<PlotTick> ticks;  // from minimum to maximum
    std::string title;            // "C (mmol/L)", "σ (mS/cm)", "A"
};

struct CalibrationPlot {
    PlotAxis x;  // concentration
    PlotAxis y;  // measure
    std::vector<PlotPosition> points;
    PlotSegment line;
    PlotPosition unknown;
    PlotSegment readingToX;  // dashed, down to the concentration axis
    PlotSegment readingToY;  // dashed, across to the measure axis
    std::string equation;    // "A = 0.1502 x C"
    std::string r2;          // "R² = 0.99990"
};

// The description of a calibration that was computed (its refusal None).
CalibrationPlot DescribeCalibrationPlot(const chemistry::CalibrationData& data,
                                        const chemistry::CalibrationResult& result);

// The description as the page reads it: {"x": axis, "y": axis, "points": [[x, y], ...],
// "line": [[x, y], [x, y]], "unknown": [x, y], "readingToX": [[x, y], [x, y]],
// "readingToY": ..., "equation": "...", "r2": "..."}, an axis being
// {"minimum", "maximum", "step", "title", "ticks": [[value, "label"], ...]};
// numbers written so that they read back as the same doubles.
std::string ToJson(const CalibrationPlot& plot);

}  // namespace tools
