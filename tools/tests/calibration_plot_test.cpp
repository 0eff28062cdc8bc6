#include "tools/calibration_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace tools {
namespace {

using chemistry::CalibrationData;
using chemistry::CalibrationLine;
using chemistry::CalibrationMeasure;
using chemistry::CalibrationRefusalReason;
using chemistry::CalibrationResult;
using chemistry::CalibrationUnit;
using chemistry::ComputeCalibration;
using chemistry::FormatShortest;
using chemistry::ScopedSeparator;

CalibrationData Standards(const std::vector<std::pair<std::string, std::string>>& rows,
                          const std::string& unknown, CalibrationLine line = CalibrationLine::ThroughOrigin) {
    CalibrationData data;
    for (const auto& [C, y] : rows) {
        data.standards.push_back({C, y});
    }
    data.unknownMeasure = unknown;
    data.line = line;
    return data;
}

const std::vector<std::pair<std::string, std::string>> kExample = {
    {"0", "0.000"}, {"1.0", "0.152"}, {"2.0", "0.298"}, {"3.0", "0.455"}, {"4.0", "0.602"}, {"5.0", "0.748"}};

std::vector<std::string> Labels(const PlotAxis& axis) {
    std::vector<std::string> labels;
    for (const PlotTick& tick : axis.ticks) {
        labels.push_back(tick.label);
    }
    return labels;
}

TEST(DescribeCalibrationPlot, Axes) {
    struct Case {
        const char* name;
        const char* separator;
        CalibrationData data;
        std::vector<std::string> x;
        std::string xTitle;
        std::vector<std::string> y;
        std::string yTitle;
    };
    CalibrationData conductivity = Standards({{"0.00002", "1200"}, {"0.00005", "2900"}}, "2000");
    conductivity.measure = CalibrationMeasure::Conductivity;
    conductivity.unit = CalibrationUnit::MolPerLitre;
    CalibrationData typed = Standards({{"10", "3"}, {"20", "7"}, {"40", "13"}}, "26");
    typed.measure = CalibrationMeasure::Other;
    typed.measureName = "I";
    typed.measureUnit = "µA";
    typed.unit = CalibrationUnit::MilligramPerLitre;
    const Case cases[] = {
        // 5.25 over 8 intervals: steps of 1; 0.7854: steps of 0.1.
        {"the worked example",
         ".",
         Standards(kExample, "0.380"),
         {"0", "1", "2", "3", "4", "5", "6"},
         "C (mmol/L)",
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"},
         "A"},
        {"the labels take the separator",
         ",",
         Standards({{"0", "0"}, {"1,0", "0,152"}, {"2,0", "0,298"}}, "0,2"),
         {"0", "0,5", "1", "1,5", "2", "2,5"},
         "C (mmol/L)",
         {"0", "0,05", "0,1", "0,15", "0,2", "0,25", "0,3", "0,35"},
         "A"},
        // Below 0 on both axes: the margin on that side too, steps of 1 and 0.2.
        {"a negative unknown",
         ".",
         Standards(kExample, "-0.05", CalibrationLine::Affine),
         {"-1", "0", "1", "2", "3", "4", "5", "6"},
         "C (mmol/L)",
         {"-0.2", "0", "0.2", "0.4", "0.6", "0.8"},
         "A"},
        // The unknown beyond the standards stretches the axes to it.
        {"an extrapolation",
         ".",
         Standards(kExample, "1.5"),
         {"0", "2", "4", "6", "8", "10", "12"},
         "C (mmol/L)",
         {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6"},
         "A"},
        {"conductivity in mol/L",
         ".",
         conductivity,
         {"0", "1E-5", "2E-5", "3E-5", "4E-5", "5E-5", "6E-5"},
         "C (mol/L)",
         {"0", "500", "1000", "1500", "2000", "2500", "3000", "3500"},
         "σ (mS/cm)"},
        // The unknown at 26 µA reads 79 mg/L: 83 over 8 intervals, steps of 20; 27.3, steps of 5.
        {"a measure typed",
         ".",
         typed,
         {"0", "20", "40", "60", "80", "100"},
         "C (mg/L)",
         {"0", "5", "10", "15", "20", "25", "30"},
         "I (µA)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSeparator separator(c.separator);
        const CalibrationResult result = ComputeCalibration(c.data, 3);
        ASSERT_EQ(result.refusal.reason, CalibrationRefusalReason::None);
        const CalibrationPlot plot = DescribeCalibrationPlot(c.data, result);
        EXPECT_EQ(Labels(plot.x), c.x);
        EXPECT_EQ(plot.x.title, c.xTitle);
        EXPECT_EQ(Labels(plot.y), c.y);
        EXPECT_EQ(plot.y.title, c.yTitle);
        EXPECT_EQ(plot.x.minimum, plot.x.ticks.front().value);
        EXPECT_EQ(plot.x.maximum, plot.x.ticks.back().value);
        EXPECT_EQ(plot.y.minimum, plot.y.ticks.front().value);
        EXPECT_EQ(plot.y.maximum, plot.y.ticks.back().value);
    }
}

TEST(DescribeCalibrationPlot, PointsLineAndReadings) {
    const ScopedSeparator separator(".");
    {
        SCOPED_TRACE("the worked example");
        const CalibrationData data = Standards(kExample, "0.380");
        const CalibrationResult result = ComputeCalibration(data, 3);
        const CalibrationPlot plot = DescribeCalibrationPlot(data, result);
        ASSERT_EQ(plot.points.size(), 6U);
        EXPECT_EQ(plot.points[1].x, 1.0);
        EXPECT_EQ(plot.points[1].y, 0.152);
        // From the origin to the largest standard, 5 x 0.1502.
        EXPECT_EQ(plot.line.from.x, 0);
        EXPECT_EQ(plot.line.from.y, 0);
        EXPECT_EQ(plot.line.to.x, 5);
        EXPECT_DOUBLE_EQ(plot.line.to.y, 0.751);
        EXPECT_NEAR(plot.unknown.x, 0.380 / 0.1502, 1e-12);
        EXPECT_EQ(plot.unknown.y, 0.380);
        // Down to the concentration axis, across to the measure axis.
        EXPECT_EQ(plot.readingToX.from.x, plot.unknown.x);
        EXPECT_EQ(plot.readingToX.from.y, plot.unknown.y);
        EXPECT_EQ(plot.readingToX.to.x, plot.unknown.x);
        EXPECT_EQ(plot.readingToX.to.y, 0);
        EXPECT_EQ(plot.readingToY.to.x, 0);
        EXPECT_EQ(plot.readingToY.to.y, 0.380);
        EXPECT_EQ(plot.equation, "A = 0.1502 x C");
        EXPECT_EQ(plot.r2, "R² = 0.99990");
    }
    {
        SCOPED_TRACE("affine, a negative unknown");
        const CalibrationData data = Standards(kExample, "-0.05", CalibrationLine::Affine);
        const CalibrationResult result = ComputeCalibration(data, 3);
        const CalibrationPlot plot = DescribeCalibrationPlot(data, result);
        // The line starts at the unknown, below 0, and goes through it.
        EXPECT_EQ(plot.line.from.x, plot.unknown.x);
        EXPECT_LT(plot.unknown.x, 0);
        EXPECT_NEAR(plot.line.from.y, -0.05, 1e-15);
        EXPECT_EQ(plot.line.to.x, 5);
        // The readings end on the axes, at the lower ends of the ranges.
        EXPECT_EQ(plot.readingToX.to.y, -0.2);
        EXPECT_EQ(plot.readingToY.to.x, -1);
        EXPECT_EQ(plot.equation, "A = 0.14991 x C + 0.00105");
        EXPECT_EQ(plot.r2, "R² = 0.99991");
    }
    {
        SCOPED_TRACE("R² not defined");
        const CalibrationData data = Standards({{"1", "0.5"}, {"2", "0.5"}}, "0.5");
        const CalibrationPlot plot = DescribeCalibrationPlot(data, ComputeCalibration(data, 3));
        EXPECT_EQ(plot.r2, "R² non défini");
    }
}

// Over many data: every value inside its axis, steps of 1, 2 or 5 x 10^k,
// at most kPlotMaxIntervals intervals over the values and their margin, the
// ticks evenly spaced from the lower to the upper end, labels as FormatShortest.
TEST(DescribeCalibrationPlot, AxesHoldEveryValueWithNiceSteps) {
    const ScopedSeparator separator(".");
    std::mt19937 random(16122026);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 300; ++trial) {
        const double cScale = std::pow(10.0, static_cast<int>(random() % 12) - 6);
        const double yScale = std::pow(10.0, static_cast<int>(random() % 12) - 6);
        CalibrationData data;
        data.line = trial % 2 == 0 ? CalibrationLine::ThroughOrigin : CalibrationLine::Affine;
        const int n = 2 + static_cast<int>(random() % 6);
        for (int i = 0; i < n; ++i) {
            data.standards.push_back(
                {FormatShortest((i + 1) * cScale * (0.5 + unit(random))),
                 FormatShortest((i + 1) * yScale * (0.5 + unit(random)) - 0.3 * yScale)});
        }
        data.unknownMeasure = FormatShortest(yScale * (4 * unit(random) - 1) * n);
        const CalibrationResult result = ComputeCalibration(data, 3);
        if (result.refusal.reason != CalibrationRefusalReason::None) {
            continue;
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const CalibrationPlot plot = DescribeCalibrationPlot(data, result);
        std::vector<double> xs{plot.line.from.x, plot.line.to.x, plot.unknown.x, 0};
        std::vector<double> ys{plot.line.from.y, plot.line.to.y, plot.unknown.y, 0};
        for (const PlotPosition& point : plot.points) {
            xs.push_back(point.x);
            ys.push_back(point.y);
        }
        for (const auto& [axis, values] : {std::pair{&plot.x, xs}, std::pair{&plot.y, ys}}) {
            double low = 0;
            double high = 0;
            for (const double v : values) {
                EXPECT_LE(axis->minimum, v);
                EXPECT_GE(axis->maximum, v);
                low = std::min(low, v);
                high = std::max(high, v);
            }
            // The margin: 5 % of the span beyond the largest value.
            EXPECT_GE(axis->maximum, high + 0.05 * (high - low) * (1 - 1e-9));
            // The step: 1, 2 or 5 x 10^k.
            const double mantissa = axis->step / std::pow(10.0, std::floor(std::log10(axis->step) + 1e-9));
            EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                        std::fabs(mantissa - 5) < 1e-9)
                << axis->step;
            // The smallest such step: half the step (or 2/5 of it) would need more intervals.
            const double smaller = std::fabs(mantissa - 5) < 1e-9 ? axis->step * 0.4 : axis->step * 0.5;
            const double needed = (high + (high - low) * 0.05 - (low < 0 ? low - (high - low) * 0.05 : 0));
            EXPECT_GT(needed / smaller, kPlotMaxIntervals * (1 - 1e-9));
            EXPECT_LE(needed / axis->step, kPlotMaxIntervals * (1 + 1e-9));
            ASSERT_GE(axis->ticks.size(), 2U);
            for (std::size_t i = 0; i < axis->ticks.size(); ++i) {
                const double expected = axis->minimum + static_cast<double>(i) * axis->step;
                EXPECT_NEAR(axis->ticks[i].value, expected, axis->step * 1e-9);
                EXPECT_EQ(axis->ticks[i].label, FormatShortest(axis->ticks[i].value));
            }
        }
        EXPECT_EQ(plot.readingToX.to.y, plot.y.minimum);
        EXPECT_EQ(plot.readingToY.to.x, plot.x.minimum);
    }
}

}  // namespace
}  // namespace tools
