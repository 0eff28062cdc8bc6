#include "chemistry/calibration_uncertainty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chemistry/number_text.h"
#include "chemistry/tests/calibration_uncertainty_cases.inc"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

CalibrationData Data(const std::vector<const char*>& concentrations, const std::vector<const char*>& measures,
                     const char* unknown, CalibrationLine line, CalibrationUnit unit) {
    CalibrationData data;
    for (std::size_t i = 0; i < concentrations.size(); ++i) {
        data.standards.push_back({concentrations[i], measures[i]});
    }
    data.unknownMeasure = unknown;
    data.line = line;
    data.unit = unit;
    return data;
}

CalibrationData ExampleA() {
    return Data({"1,0", "2,0", "3,0", "4,0", "5,0", "6,0"},
                {"0,101", "0,183", "0,282", "0,364", "0,468", "0,549"}, "0,320", CalibrationLine::Affine,
                CalibrationUnit::MicromolPerLitre);
}

CalibrationData ExampleB() {
    return Data({"0", "1,0", "2,0", "3,0", "4,0", "5,0"},
                {"0,000", "0,152", "0,298", "0,455", "0,602", "0,748"}, "0,380",
                CalibrationLine::ThroughOrigin, CalibrationUnit::MillimolPerLitre);
}

// Relative agreement with the worked figures, given to 5 figures.
void ExpectFigures(double actual, double expected) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-4) << expected;
}

TEST(CalibrationUncertaintyExamples, WorkedExamples) {
    const ScopedSeparator comma(",");
    struct Case {
        const char* name;
        CalibrationData data;
        const char* readings;
        const char* reference;
        double sy, sx0, c, u, t, U;
        const char* resultLine;
        const char* intervalLine;
        const char* z;
        const char* verdict;
    };
    const Case cases[] = {
        {"A, one reading", ExampleA(), "", "", 0.0059809, 0.065890, 3.45042, 0.071174, 2.776, 0.19758,
         "C = 3,450 µmol/L ; u(C) = 0,071 µmol/L", "à 95 % : 3,45 ± 0,20 µmol/L, soit [3,25 ; 3,65]", "", ""},
        {"A, three readings", ExampleA(), "0,318 ; 0,322 ; 0,320", "", 0.0059809, 0.065890, 3.45042, 0.046598,
         2.776, 0.12936, "C = 3,450 µmol/L ; u(C) = 0,047 µmol/L",
         "à 95 % : 3,45 ± 0,13 µmol/L, soit [3,32 ; 3,58]", "", ""},
        {"B, one reading", ExampleB(), "0,380", "", 0.0027857, 0.0027857 / 0.1502, 2.52996, 0.019596, 2.571,
         0.050381, "C = 2,530 mmol/L ; u(C) = 0,020 mmol/L",
         "à 95 % : 2,530 ± 0,050 mmol/L, soit [2,480 ; 2,580]", "", ""},
        {"B, three readings and a reference", ExampleB(), "0,378 0,380 0,382", "2,50", 0.0027857,
         0.0027857 / 0.1502, 2.52996, 0.012437, 2.571, 2.571 * 0.012437,
         "C = 2,530 mmol/L ; u(C) = 0,012 mmol/L", "à 95 % : 2,530 ± 0,032 mmol/L, soit [2,498 ; 2,562]",
         "2,4", "résultat non compatible avec la valeur de référence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult line = ComputeCalibration(c.data, 3);
        ASSERT_EQ(line.refusal.reason, CalibrationRefusalReason::None);
        const CalibrationUncertainty u =
            ComputeCalibrationUncertainty(c.data, line, c.readings, c.reference, 3);
        ASSERT_EQ(u.refusal.reason, CalibrationUncertaintyRefusalReason::None);
        ASSERT_TRUE(u.defined);
        ExpectFigures(u.sy, c.sy);
        ExpectFigures(u.sx0, c.sx0);
        ExpectFigures(u.concentration, c.c);
        ExpectFigures(u.uncertainty, c.u);
        EXPECT_EQ(u.t, c.t);
        ExpectFigures(u.halfWidth, c.U);
        EXPECT_EQ(u.resultLine, c.resultLine);
        EXPECT_EQ(u.intervalLine, c.intervalLine);
        EXPECT_EQ(u.zText, c.z);
        EXPECT_EQ(u.verdict, c.verdict);
        EXPECT_TRUE(u.slopeSignificant);
        EXPECT_TRUE(u.cautions.empty());
        // The line's own transcript and results are the ComputeCalibration ones, untouched.
        EXPECT_EQ(ComputeCalibration(c.data, 3).transcript, line.transcript);
    }
}

// The same bits in every build (the extended type is software): the values
// of the worked examples as this build stores them.
TEST(CalibrationUncertaintyExamples, SameBitsInEveryBuild) {
    const ScopedSeparator comma(",");
    struct Case {
        const char* name;
        CalibrationData data;
        const char* readings;
        double sy, sx0, c, u, U, low, high;
    };
    const Case cases[] = {
        {"A, one reading", ExampleA(), "", 0x1.87f7389b18883p-8, 0x1.0de296605096dp-4, 0x1.b9a7862a0ff46p+1,
         0x1.2386dae88be68p-4, 0x1.94a3a07c1e578p-3, 0x1.a05d4c224e0efp+1, 0x1.d2f1c031d1d9ep+1},
        {"A, three readings", ExampleA(), "0,318 ; 0,322 ; 0,320", 0x1.87f7389b18883p-8, 0x1.0de296605096dp-4,
         0x1.b9a7862a0ff46p+1, 0x1.7dba9123126dep-5, 0x1.08eb76221165dp-3, 0x1.a918cec7eede1p+1,
         0x1.ca363d8c310acp+1},
        {"B, one reading", ExampleB(), "", 0x1.6d1fd4dac6f3ep-9, 0x1.2fdd793d0f3eep-6, 0x1.43d5bb24795a5p+1,
         0x1.410f5af065d17p-6, 0x1.9cb8fcb5cc9d8p-5, 0x1.3d62d731a227ep+1, 0x1.4a489f17508cdp+1},
        {"B, three readings", ExampleB(), "0,378 ; 0,380 ; 0,382", 0x1.6d1fd4dac6f3ep-9, 0x1.2fdd793d0f3eep-6,
         0x1.43d5bb24795a5p+1, 0x1.978bdb4849f21p-7, 0x1.05f34d01fbd1p-5, 0x1.3fbdedf0716b1p+1,
         0x1.47ed88588149ap+1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationUncertainty u =
            ComputeCalibrationUncertainty(c.data, ComputeCalibration(c.data, 3), c.readings, "", 3);
        EXPECT_EQ(u.sy, c.sy);
        EXPECT_EQ(u.sx0, c.sx0);
        EXPECT_EQ(u.concentration, c.c);
        EXPECT_EQ(u.uncertainty, c.u);
        EXPECT_EQ(u.halfWidth, c.U);
        EXPECT_EQ(u.low, c.low);
        EXPECT_EQ(u.high, c.high);
    }
}

TEST(CalibrationUncertaintyExamples, ExampleALineAsWorked) {
    const ScopedSeparator comma(",");
    const CalibrationResult line = ComputeCalibration(ExampleA(), 3);
    ExpectFigures(line.slope, 0.0907714);
    ExpectFigures(line.intercept, 0.0068);
    EXPECT_EQ(line.r2Text, "0,99901");
}

TEST(CalibrationUncertaintyTranscript, StepsAndReadings) {
    const ScopedSeparator comma(",");
    const CalibrationData data = ExampleA();
    const CalibrationResult line = ComputeCalibration(data, 3);
    const CalibrationUncertainty u =
        ComputeCalibrationUncertainty(data, line, "0,318 ; 0,322 ; 0,320", "", 3);
    ASSERT_EQ(u.refusal.reason, CalibrationUncertaintyRefusalReason::None);
    EXPECT_EQ(u.readingsCount, 3);
    ExpectFigures(u.readingsMean, 0.320);
    ASSERT_TRUE(u.readingsSpreadDefined);
    ExpectFigures(u.readingsStandardDeviation, 0.002);
    ExpectFigures(u.readingsTypeA, 0.002 / std::sqrt(3.0));
    auto has = [&](const std::string& part) {
        return std::any_of(u.transcript.begin(), u.transcript.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("les concentrations des solutions étalons sont prises comme exactes"));
    EXPECT_TRUE(has("mesures de l'échantillon : N̂ = 3 (0,318 ; 0,322 ; 0,320)"));
    EXPECT_TRUE(has("A moyen de l'échantillon = Σ A / N̂ = 0,32 : c'est la mesure utilisée"));
    EXPECT_TRUE(
        has("s = √(Σ (A - A moyen de l'échantillon)² / (N̂ - 1)) = 0,002 ; incertitude-type de la "
            "moyenne : s / √N̂ = 0,0011547"));
    EXPECT_TRUE(has("s_y = √(Σ (A - A de la droite)² / (N - 2)) = √(0,00014309 / 4) = 0,0059809"));
    EXPECT_TRUE(has("s_x0 = s_y / |a| = 0,0059809 / 0,090771 = 0,06589 µmol/L"));
    EXPECT_TRUE(has("1/N̂ = 0,33333 ; 1/N = 0,16667 ; "));
    EXPECT_TRUE(has("t de Student (95 %, ν = N - 2 = 4) : t = 2,776"));
    EXPECT_TRUE(has("U = t x u(C) = 2,776 x 0,046598 = 0,12936 µmol/L"));
    EXPECT_TRUE(has("C = 3,450 µmol/L ; u(C) = 0,047 µmol/L"));
    EXPECT_TRUE(has("à 95 % : 3,45 ± 0,13 µmol/L, soit [3,32 ; 3,58]"));
    EXPECT_TRUE(has("Avec p = 3, C = 3,45 µmol/L s'arrête aux centièmes"));
}

TEST(CalibrationUncertaintyCases, TwoStandardsAffineHasNoUncertainty) {
    const ScopedSeparator comma(",");
    const CalibrationData data =
        Data({"1", "2"}, {"0,1", "0,2"}, "0,15", CalibrationLine::Affine, CalibrationUnit::MillimolPerLitre);
    const CalibrationResult line = ComputeCalibration(data, 3);
    ASSERT_EQ(line.refusal.reason, CalibrationRefusalReason::None);
    const CalibrationUncertainty u = ComputeCalibrationUncertainty(data, line, "", "1", 3);
    EXPECT_EQ(u.refusal.reason, CalibrationUncertaintyRefusalReason::None);
    EXPECT_FALSE(u.defined);
    EXPECT_EQ(u.degreesOfFreedom, 0);
    EXPECT_TRUE(u.resultLine.empty());
    EXPECT_EQ(u.intervalLine.rfind("pas d'incertitude", 0), 0u) << u.intervalLine;
}

// Beyond the table (ν = 12, thirteen standards through the origin), t is ν = 11's, and said so.
TEST(CalibrationUncertaintyCases, BeyondTheTableTakesElevenAndSaysSo) {
    const ScopedSeparator comma(",");
    std::vector<std::string> c;
    std::vector<std::string> y;
    for (int i = 1; i <= 13; ++i) {
        c.push_back(FormatInteger(i));
        y.push_back(FormatFixed(0.1 * i + (i % 2 == 0 ? 0.002 : -0.002), 18, 3));
    }
    CalibrationData data;
    for (int i = 0; i < 13; ++i) {
        data.standards.push_back({c[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]});
    }
    data.unknownMeasure = "0,65";
    const CalibrationUncertainty u =
        ComputeCalibrationUncertainty(data, ComputeCalibration(data, 3), "", "", 3);
    EXPECT_EQ(u.degreesOfFreedom, 12);
    EXPECT_EQ(u.t, 2.201);
    EXPECT_NE(
        std::find(u.transcript.begin(), u.transcript.end(),
                  "la table s'arrête à ν = 11 : t est celui de ν = 11, un peu plus grand, et l'intervalle "
                  "un peu plus large"),
        u.transcript.end());
}

TEST(CalibrationUncertaintyCases, SlopeNotSignificantIsCautioned) {
    const ScopedSeparator comma(",");
    const CalibrationData data = Data({"1", "2", "3", "4"}, {"0,10", "0,30", "0,05", "0,25"}, "0,2",
                                      CalibrationLine::Affine, CalibrationUnit::MillimolPerLitre);
    const CalibrationResult line = ComputeCalibration(data, 3);
    ASSERT_EQ(line.refusal.reason, CalibrationRefusalReason::None);
    const CalibrationUncertainty u = ComputeCalibrationUncertainty(data, line, "", "", 3);
    ASSERT_TRUE(u.defined);
    EXPECT_FALSE(u.slopeSignificant);
    ASSERT_EQ(u.cautions.size(), 1u);
    EXPECT_NE(u.cautions[0].find("n'est pas significativement différent de zéro"), std::string::npos);
    EXPECT_EQ(u.transcript.back(), u.cautions[0]);
}

TEST(CalibrationUncertaintyCases, ReferenceCompatible) {
    const ScopedSeparator comma(",");
    const CalibrationData data = ExampleB();
    const CalibrationResult line = ComputeCalibration(data, 3);
    const CalibrationUncertainty u = ComputeCalibrationUncertainty(data, line, "", "2,52", 3);
    EXPECT_EQ(u.zText, "0,51");
    EXPECT_TRUE(u.compatible);
    EXPECT_EQ(u.verdict, "résultat compatible avec la valeur de référence");
}

TEST(CalibrationUncertaintyRefusals, ARefusedLineGivesNothing) {
    const CalibrationData data =
        Data({"1", "2"}, {"0,1", "x"}, "0,15", CalibrationLine::Affine, CalibrationUnit::MillimolPerLitre);
    const CalibrationResult line = ComputeCalibration(data, 3);
    ASSERT_NE(line.refusal.reason, CalibrationRefusalReason::None);
    const CalibrationUncertainty u = ComputeCalibrationUncertainty(data, line, "0,1", "1", 3);
    EXPECT_FALSE(u.defined);
    EXPECT_TRUE(u.transcript.empty());
    EXPECT_TRUE(u.resultLine.empty());
}

TEST(CalibrationUncertaintyRefusals, NamedAndNothingComputed) {
    const ScopedSeparator comma(",");
    const CalibrationData data = ExampleB();
    const CalibrationResult line = ComputeCalibration(data, 3);
    struct Case {
        const char* readings;
        const char* reference;
        CalibrationUncertaintyRefusalReason reason;
        const char* message;
    };
    const Case cases[] = {
        {"0,38 ; abc", "", CalibrationUncertaintyRefusalReason::UnreadableReading,
         "la mesure 2 de l'échantillon, «\u00A0abc\u00A0», n'est pas un nombre\u00A0: écrivez-la en "
         "chiffres, "
         "avec la virgule ou le point comme séparateur décimal."},
        {"1 2 3 4 5 6 7 8 9 10 11", "", CalibrationUncertaintyRefusalReason::TooManyReadings,
         "vous avez entré 11 mesures de l'échantillon\u00A0: entrez-en au plus 10, séparées par "
         "«\u00A0;\u00A0»."},
        {"", "x", CalibrationUncertaintyRefusalReason::UnreadableReference,
         "la valeur de référence, «\u00A0x\u00A0», n'est pas un nombre\u00A0: écrivez-la en chiffres, avec "
         "la "
         "virgule ou le point comme séparateur décimal."},
        {"", "-1", CalibrationUncertaintyRefusalReason::NegativeReference,
         "la valeur de référence est négative\u00A0: une concentration est positive, ou nulle pour le "
         "blanc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CalibrationUncertainty u =
            ComputeCalibrationUncertainty(data, line, c.readings, c.reference, 3);
        EXPECT_EQ(u.refusal.reason, c.reason);
        EXPECT_EQ(CalibrationUncertaintyRefusalMessage(u.refusal), c.message);
        EXPECT_TRUE(u.transcript.empty());
    }
    EXPECT_EQ(ComputeCalibrationUncertainty(data, line, "1 2 3 4 5 6 7 8 9 10", "", 3).refusal.reason,
              CalibrationUncertaintyRefusalReason::None);
}

// ---- Against exact arithmetic ----------------------------------------------------

struct ExactCase {
    int affine;
    const char* standards;  // "C|y;C|y;..."
    const char* readings;
    const char* reference;
    int figures;
    double u;  // u(C) exactly, stored once
    const char* resultLine;
    const char* intervalLine;
    const char* z;
};

TEST(CalibrationUncertaintyExact, GeneratedDataAgreeWithFractions) {
    const ScopedSeparator comma(",");
    const ExactCase cases[] = {CALIBRATION_UNCERTAINTY_CASES};
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(std::string(c.standards) + " / " + c.readings + " / " + c.reference);
        CalibrationData data;
        const std::string standards = c.standards;
        std::size_t start = 0;
        while (start < standards.size()) {
            std::size_t end = standards.find(';', start);
            end = end == std::string::npos ? standards.size() : end;
            const std::string row = standards.substr(start, end - start);
            const std::size_t bar = row.find('|');
            data.standards.push_back({row.substr(0, bar), row.substr(bar + 1)});
            start = end + 1;
        }
        data.unknownMeasure = "1";
        data.line = c.affine != 0 ? CalibrationLine::Affine : CalibrationLine::ThroughOrigin;
        const CalibrationResult line = ComputeCalibration(data, 3);
        ASSERT_EQ(line.refusal.reason, CalibrationRefusalReason::None);
        const CalibrationUncertainty u =
            ComputeCalibrationUncertainty(data, line, c.readings, c.reference, 3, c.figures);
        ASSERT_EQ(u.refusal.reason, CalibrationUncertaintyRefusalReason::None);
        EXPECT_LE(std::fabs(u.uncertainty - c.u), std::fabs(c.u) * 1e-15);
        EXPECT_EQ(u.resultLine, c.resultLine);
        EXPECT_EQ(u.intervalLine, c.intervalLine);
        EXPECT_EQ(u.zText, c.z);
    }
}

}  // namespace
}  // namespace chemistry
