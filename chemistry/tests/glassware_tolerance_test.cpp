#include "chemistry/glassware_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace chemistry {
namespace {

struct ToleranceCase {
    const char* why;
    GlasswareKind kind;
    double nominalMl;
    GlasswareClass glassClass;
    double toleranceMl;
    const char* text;  // with ","
};

const ToleranceCase kToleranceCases[] = {
    {"100 mL flask, class A", GlasswareKind::VolumetricFlask, 100, GlasswareClass::A, 0.10, "0,10"},
    {"100 mL flask, class B: twice", GlasswareKind::VolumetricFlask, 100, GlasswareClass::B, 0.20, "0,20"},
    {"10 mL flask: three places", GlasswareKind::VolumetricFlask, 10, GlasswareClass::A, 0.025, "0,025"},
    {"10 mL flask, class B", GlasswareKind::VolumetricFlask, 10, GlasswareClass::B, 0.05, "0,050"},
    {"50 mL flask", GlasswareKind::VolumetricFlask, 50, GlasswareClass::A, 0.06, "0,06"},
    {"250 mL flask", GlasswareKind::VolumetricFlask, 250, GlasswareClass::A, 0.15, "0,15"},
    {"1000 mL flask, class B", GlasswareKind::VolumetricFlask, 1000, GlasswareClass::B, 0.80, "0,80"},
    {"2000 mL flask, class B", GlasswareKind::VolumetricFlask, 2000, GlasswareClass::B, 1.20, "1,20"},
    {"10 mL pipette, class A", GlasswareKind::VolumetricPipette, 10, GlasswareClass::A, 0.020, "0,020"},
    {"10 mL pipette, class B", GlasswareKind::VolumetricPipette, 10, GlasswareClass::B, 0.040, "0,040"},
    {"1 mL pipette", GlasswareKind::VolumetricPipette, 1, GlasswareClass::A, 0.008, "0,008"},
    {"0,5 mL pipette", GlasswareKind::VolumetricPipette, 0.5, GlasswareClass::A, 0.005, "0,005"},
    {"25 mL pipette", GlasswareKind::VolumetricPipette, 25, GlasswareClass::A, 0.030, "0,030"},
    {"100 mL pipette, class B", GlasswareKind::VolumetricPipette, 100, GlasswareClass::B, 0.160, "0,160"},
    {"25 mL burette", GlasswareKind::Burette, 25, GlasswareClass::A, 0.03, "0,03"},
    {"25 mL burette, class B", GlasswareKind::Burette, 25, GlasswareClass::B, 0.06, "0,06"},
    {"50 mL burette", GlasswareKind::Burette, 50, GlasswareClass::A, 0.05, "0,05"},
    {"10 mL graduated pipette", GlasswareKind::GraduatedPipette, 10, GlasswareClass::A, 0.05, "0,05"},
    {"1 mL graduated pipette", GlasswareKind::GraduatedPipette, 1, GlasswareClass::A, 0.006, "0,006"},
    {"25 mL graduated pipette, class B", GlasswareKind::GraduatedPipette, 25, GlasswareClass::B, 0.2, "0,2"},
    {"0,1 L read as 100 mL", GlasswareKind::VolumetricFlask, 0.1 * 1000, GlasswareClass::A, 0.10, "0,10"},
    {"one unit of the last place above 100 mL", GlasswareKind::VolumetricFlask, std::nextafter(100.0, 200.0),
     GlasswareClass::A, 0.10, "0,10"},
};

TEST(GlasswareToleranceTable, FindsEachToleranceWithItsPrintedPlaces) {
    for (const ToleranceCase& c : kToleranceCases) {
        SCOPED_TRACE(c.why);
        const auto entry = GlasswareTolerance(c.kind, c.nominalMl, c.glassClass);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->toleranceMl, c.toleranceMl);
        EXPECT_EQ(ToleranceText(*entry, ","), c.text);
    }
}

TEST(GlasswareToleranceTable, AnswersNotInTheTable) {
    struct Missing {
        const char* why;
        GlasswareKind kind;
        double nominalMl;
    };
    const Missing cases[] = {
        {"300 mL is no standard flask", GlasswareKind::VolumetricFlask, 300},
        {"12 mL is no pipette", GlasswareKind::VolumetricPipette, 12},
        {"a burette of 20 mL", GlasswareKind::Burette, 20},
        {"a graduated pipette of unknown capacity", GlasswareKind::GraduatedPipette, 0},
        {"a flask of 100.001 mL", GlasswareKind::VolumetricFlask, 100.001},
        {"a negative volume", GlasswareKind::VolumetricFlask, -100},
        {"infinity", GlasswareKind::VolumetricFlask, std::numeric_limits<double>::infinity()},
        {"not a number", GlasswareKind::VolumetricPipette, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(GlasswareTolerance(c.kind, c.nominalMl, GlasswareClass::A).has_value());
        EXPECT_FALSE(GlasswareTolerance(c.kind, c.nominalMl, GlasswareClass::B).has_value());
    }
}

TEST(GlasswareToleranceTable, ClassBIsTwiceClassAForEveryEntry) {
    const GlasswareKind kinds[] = {GlasswareKind::VolumetricFlask, GlasswareKind::VolumetricPipette,
                                   GlasswareKind::Burette, GlasswareKind::GraduatedPipette};
    int found = 0;
    for (GlasswareKind kind : kinds) {
        for (int halves = 1; halves <= 4000; ++halves) {
            const double nominal = halves / 2.0;
            const auto a = GlasswareTolerance(kind, nominal, GlasswareClass::A);
            const auto b = GlasswareTolerance(kind, nominal, GlasswareClass::B);
            ASSERT_EQ(a.has_value(), b.has_value()) << nominal;
            if (!a)
                continue;
            ++found;
            EXPECT_EQ(b->toleranceMl, 2 * a->toleranceMl) << nominal;
            // A tolerance is always far smaller than the volume it holds.
            EXPECT_LT(b->toleranceMl, nominal / 10) << nominal;
        }
    }
    EXPECT_EQ(found, 13 + 13 + 5 + 6);
}

TEST(GlasswareToleranceTable, NamesTheGlassware) {
    EXPECT_EQ(GlasswareName(GlasswareKind::VolumetricFlask), "la fiole jaugée");
    EXPECT_EQ(GlasswareName(GlasswareKind::VolumetricPipette), "la pipette jaugée");
    EXPECT_EQ(GlasswareName(GlasswareKind::Burette), "la burette");
    EXPECT_EQ(GlasswareName(GlasswareKind::GraduatedPipette), "la pipette graduée");
    EXPECT_EQ(GlasswareClassName(GlasswareClass::A), "A");
    EXPECT_EQ(GlasswareClassName(GlasswareClass::B), "B");
}

}  // namespace
}  // namespace chemistry
