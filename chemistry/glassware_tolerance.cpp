#include "chemistry/glassware_tolerance.h"

#include <cmath>
#include <span>

#include "chemistry/number_text.h"

namespace chemistry {
namespace {

// Class A: nominal volume, tolerance and its printed places, in mL.
constexpr GlasswareToleranceEntry kFlasks[] = {
    {1, 0.025, 3},  {2, 0.025, 3},   {5, 0.025, 3},   {10, 0.025, 3}, {20, 0.04, 2},
    {25, 0.04, 2},  {50, 0.06, 2},   {100, 0.10, 2},  {200, 0.15, 2}, {250, 0.15, 2},
    {500, 0.25, 2}, {1000, 0.40, 2}, {2000, 0.60, 2},
};
constexpr GlasswareToleranceEntry kPipettes[] = {
    {0.5, 0.005, 3}, {1, 0.008, 3},   {2, 0.010, 3},  {3, 0.010, 3},  {4, 0.015, 3},
    {5, 0.015, 3},   {10, 0.020, 3},  {15, 0.025, 3}, {20, 0.030, 3}, {25, 0.030, 3},
    {50, 0.050, 3},  {100, 0.080, 3}, {200, 0.10, 2},
};
constexpr GlasswareToleranceEntry kBurettes[] = {
    {5, 0.01, 2}, {10, 0.02, 2}, {25, 0.03, 2}, {50, 0.05, 2}, {100, 0.10, 2},
};
constexpr GlasswareToleranceEntry kGraduatedPipettes[] = {
    {0.5, 0.005, 3}, {1, 0.006, 3}, {2, 0.01, 2}, {5, 0.03, 2}, {10, 0.05, 2}, {25, 0.1, 1},
};

std::span<const GlasswareToleranceEntry> TableOf(GlasswareKind kind) {
    switch (kind) {
        case GlasswareKind::VolumetricFlask:
            return kFlasks;
        case GlasswareKind::VolumetricPipette:
            return kPipettes;
        case GlasswareKind::Burette:
            return kBurettes;
        case GlasswareKind::GraduatedPipette:
            return kGraduatedPipettes;
    }
    return {};
}

}  // namespace

std::optional<GlasswareToleranceEntry> GlasswareTolerance(GlasswareKind kind, double nominalMl,
                                                          GlasswareClass glassClass) {
    // Read at 15 figures, as the dilution compares its volumes: 0.1 L x 1000
    // is the 100 mL flask even one unit of the last place away.
    if (!std::isfinite(nominalMl))
        return std::nullopt;
    const std::string text = FormatShortest(nominalMl, ".");
    const Extended read = ParseFloat(text, ".");
    for (const GlasswareToleranceEntry& entry : TableOf(kind)) {
        if (read == Extended(entry.nominalMl)) {
            GlasswareToleranceEntry found = entry;
            if (glassClass == GlasswareClass::B)
                found.toleranceMl = 2 * entry.toleranceMl;  // exact: a power of two
            return found;
        }
    }
    return std::nullopt;
}

std::string ToleranceText(const GlasswareToleranceEntry& entry) {
    return ToleranceText(entry, DecimalSeparator());
}

std::string ToleranceText(const GlasswareToleranceEntry& entry, std::string_view separator) {
    return FormatFixed(entry.toleranceMl, 6, entry.decimals, separator);
}

std::string GlasswareName(GlasswareKind kind) {
    switch (kind) {
        case GlasswareKind::VolumetricFlask:
            return "la fiole jaugée";
        case GlasswareKind::VolumetricPipette:
            return "la pipette jaugée";
        case GlasswareKind::Burette:
            return "la burette";
        case GlasswareKind::GraduatedPipette:
            return "la pipette graduée";
    }
    return {};
}

std::string GlasswareClassName(GlasswareClass glassClass) {
    return glassClass == GlasswareClass::A ? "A" : "B";
}

}  // namespace chemistry
