#include "chemistry/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/exact_rational.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

using exact::Rational;

const std::string kRule(55, '_');

// The standards of the worked example, in mmol/L and absorbance.
CalibrationData WorkedExample(const std::string& separator, CalibrationLine line) {
    CalibrationData data;
    const char* concentrations[] = {"0", "1.0", "2.0", "3.0", "4.0", "5.0"};
    const char* absorbances[] = {"0.000", "0.152", "0.298", "0.455", "0.602", "0.748"};
    auto typed = [&](std::string text) {
        for (char& c : text) {
            c = c == '.' ? separator[0] : c;
        }
        return text;
    };
    for (int i = 0; i < 6; ++i) {
        data.standards.push_back({typed(concentrations[i]), typed(absorbances[i])});
    }
    data.unknownMeasure = typed("0.380");
    data.line = line;
    return data;
}

// The data with each standard given as "C|y".
CalibrationData Standards(const std::vector<std::string>& rows, const std::string& unknown,
                          CalibrationLine line = CalibrationLine::ThroughOrigin) {
    CalibrationData data;
    for (const std::string& row : rows) {
        const std::size_t bar = row.find('|');
        data.standards.push_back({row.substr(0, bar), row.substr(bar + 1)});
    }
    data.unknownMeasure = unknown;
    data.line = line;
    return data;
}

// ---- The worked example ----------------------------------------------------

TEST(ComputeCalibration, WorkedExampleTexts) {
    struct Case {
        const char* name;
        const char* separator;
        CalibrationLine line;
        const char* slope;
        const char* slopeBase;
        const char* slopeFigures;
        const char* slopeBaseFigures;
        const char* intercept;
        const char* r2;
        const char* equation;
        const char* concentration;
    };
    const Case cases[] = {
        {"through the origin", ".", CalibrationLine::ThroughOrigin, "0.1502", "150.2", "0.150", "150", "",
         "0.99990", "A = 0.1502 x C", "2.53"},
        {"through the origin, comma", ",", CalibrationLine::ThroughOrigin, "0,1502", "150,2", "0,150", "150",
         "", "0,99990", "A = 0,1502 x C", "2,53"},
        {"affine", ".", CalibrationLine::Affine, "0.14991", "149.91", "0.150", "150", "0.00105", "0.99991",
         "A = 0.14991 x C + 0.00105", "2.53"},
        {"affine, comma", ",", CalibrationLine::Affine, "0,14991", "149,91", "0,150", "150", "0,00105",
         "0,99991", "A = 0,14991 x C + 0,00105", "2,53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSeparator separator(c.separator);
        const CalibrationResult r = ComputeCalibration(WorkedExample(c.separator, c.line), 3);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        EXPECT_EQ(r.slopeText, c.slope);
        EXPECT_EQ(r.slopeUnit, "L/mmol");
        EXPECT_EQ(r.slopeBaseText, c.slopeBase);
        EXPECT_EQ(r.slopeBaseUnit, "L/mol");
        EXPECT_EQ(r.slopeFigures, c.slopeFigures);
        EXPECT_EQ(r.slopeBaseFigures, c.slopeBaseFigures);
        EXPECT_EQ(r.interceptText, c.intercept);
        EXPECT_EQ(r.r2Text, c.r2);
        EXPECT_EQ(r.equation, c.equation);
        EXPECT_EQ(r.unknownConcentrationText, c.concentration);
        EXPECT_EQ(r.concentrationUnit, "mmol/L");
        EXPECT_TRUE(r.cautions.empty());
        EXPECT_EQ(r.points.size(), 6U);
    }
}

TEST(ComputeCalibration, WorkedExampleTranscriptThroughTheOrigin) {
    const ScopedSeparator separator(".");
    const CalibrationResult r = ComputeCalibration(WorkedExample(".", CalibrationLine::ThroughOrigin), 3);
    const std::vector<std::string> expected = {
        "voici le détail des calculs effectués par l'ordinateur",
        kRule,
        "loi de Beer-Lambert : l'absorbance est proportionnelle à la concentration, A = k x C",
        "vous avez entré 6 solutions étalons:",
        "solution 1 : C = 0 mmol/L ; A = 0.000",
        "solution 2 : C = 1.0 mmol/L ; A = 0.152",
        "solution 3 : C = 2.0 mmol/L ; A = 0.298",
        "solution 4 : C = 3.0 mmol/L ; A = 0.455",
        "solution 5 : C = 4.0 mmol/L ; A = 0.602",
        "solution 6 : C = 5.0 mmol/L ; A = 0.748",
        "et la mesure de l'échantillon : A = 0.380",
        kRule,
        "la droite passant par l'origine la plus proche des points (méthode des moindres carrés) a pour "
        "coefficient directeur:",
        "k = Σ C x A / Σ C²",
        "Σ C x A = 0 x 0.000 + 1.0 x 0.152 + 2.0 x 0.298 + 3.0 x 0.455 + 4.0 x 0.602 + 5.0 x 0.748 = 8.261",
        "Σ C² = 0² + 1.0² + 2.0² + 3.0² + 4.0² + 5.0² = 55",
        "k = 8.261 / 55 = 0.1502 L/mmol (150.2 L/mol)",
        "droite d'étalonnage : A = 0.1502 x C (C en mmol/L)",
        "coefficient de détermination : R² = 1 - Σ (A - A de la droite)² / Σ (A - A moyen)²",
        "R² = 1 - 3.88E-5 / 0.39334 = 0.99990",
        "ce R² est calculé autour de A moyen, comme pour une droite affine ; un tableur (courbe de tendance "
        "passant par l'origine) calcule R² autour de 0, ce qui le rapproche de 1 :",
        "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 3.88E-5 / 1.2408 = 0.99997",
        kRule,
        "concentration de l'échantillon : C = A / k = 0.380 / 0.1502 = 2.53 mmol/L",
        "à 3 chiffres significatifs : k = 0.150 L/mmol (150 L/mol) et C = 2.53 mmol/L",
        "vous pouvez utiliser une calculatrice pour vérifier les calculs",
    };
    EXPECT_EQ(r.transcript, expected);
}

TEST(ComputeCalibration, WorkedExampleTranscriptAffine) {
    const ScopedSeparator separator(",");
    const CalibrationResult r = ComputeCalibration(WorkedExample(",", CalibrationLine::Affine), 3);
    const std::vector<std::string> expected = {
        "voici le détail des calculs effectués par l'ordinateur",
        kRule,
        "loi de Beer-Lambert : l'absorbance est proportionnelle à la concentration, A = k x C",
        "vous avez choisi une droite affine, qui ne passe pas forcément par l'origine : A = a x C + b",
        "vous avez entré 6 solutions étalons:",
        "solution 1 : C = 0 mmol/L ; A = 0,000",
        "solution 2 : C = 1,0 mmol/L ; A = 0,152",
        "solution 3 : C = 2,0 mmol/L ; A = 0,298",
        "solution 4 : C = 3,0 mmol/L ; A = 0,455",
        "solution 5 : C = 4,0 mmol/L ; A = 0,602",
        "solution 6 : C = 5,0 mmol/L ; A = 0,748",
        "et la mesure de l'échantillon : A = 0,380",
        kRule,
        "la droite la plus proche des points (méthode des moindres carrés) a pour coefficient directeur a et "
        "pour ordonnée à l'origine b:",
        "moyennes : C moyen = 2,5 mmol/L ; A moyen = 0,375833333333333",
        "a = Σ (C - C moyen) x (A - A moyen) / Σ (C - C moyen)² = 2,6235 / 17,5 = 0,14991 L/mmol (149,91 "
        "L/mol)",
        "b = A moyen - a x C moyen = 0,00105",
        "droite d'étalonnage : A = 0,14991 x C + 0,00105 (C en mmol/L)",
        "coefficient de détermination : R² = 1 - Σ (A - A de la droite)² / Σ (A - A moyen)²",
        "R² = 1 - 3,6705E-5 / 0,39334 = 0,99991",
        kRule,
        "concentration de l'échantillon : C = (A - b) / a = (0,380 - 0,00105) / 0,14991 = 2,53 mmol/L",
        "à 3 chiffres significatifs : a = 0,150 L/mmol (150 L/mol) et C = 2,53 mmol/L",
        "vous pouvez utiliser une calculatrice pour vérifier les calculs",
    };
    EXPECT_EQ(r.transcript, expected);
}

// ---- Against an exact computation --------------------------------------------

// The exact line, R² and unknown of the values the core read (each datum's
// double, itself checked against the decimal text typed), so that only the
// arithmetic is judged, not the conditioning of the data.
struct ExactFit {
    Rational slope;
    Rational intercept;
    bool r2Defined = false;
    Rational r2;
    Rational r2AboutZero;  // through the origin
    Rational concentration;
};

ExactFit FitExactly(const CalibrationResult& r) {
    std::vector<Rational> C;
    std::vector<Rational> y;
    for (const CalibrationPoint& point : r.points) {
        C.push_back(Rational::FromDouble(point.concentration));
        y.push_back(Rational::FromDouble(point.measure));
    }
    const Rational yu = Rational::FromDouble(r.unknownMeasure);
    const Rational n(static_cast<std::int64_t>(C.size()));
    Rational sc, sy, scy, scc, syy;
    for (std::size_t i = 0; i < C.size(); ++i) {
        sc = sc + C[i];
        sy = sy + y[i];
        scy = scy + C[i] * y[i];
        scc = scc + C[i] * C[i];
        syy = syy + y[i] * y[i];
    }
    ExactFit fit;
    const Rational ssTot = syy - sy * sy / n;
    fit.r2Defined = !ssTot.IsZero();
    if (r.line == CalibrationLine::Affine) {
        const Rational sxy = n * scy - sc * sy;
        const Rational sxx = n * scc - sc * sc;
        fit.slope = sxy / sxx;
        fit.intercept = (sy - fit.slope * sc) / n;
        if (fit.r2Defined) {
            fit.r2 = sxy * sxy / (sxx * (n * syy - sy * sy));
        }
    } else {
        fit.slope = scy / scc;
        if (fit.r2Defined) {
            fit.r2 = Rational(1) - (syy - scy * scy / scc) / ssTot;
        }
        fit.r2AboutZero = Rational(1) - (syy - scy * scy / scc) / syy;
    }
    fit.concentration = (yu - fit.intercept) / fit.slope;
    return fit;
}

// The double nearest to the decimal text: within half a unit of its last place.
bool ReadAsTyped(double read, const std::string& text, char separator) {
    const Rational typed = *exact::ReadDecimal(text, separator);
    return (Rational::FromDouble(read) - typed).Abs() <= typed.Abs() * Rational(1, std::int64_t{1} << 53);
}

// The core's double is the exact value to within a few units of its last
// place (2^-50 relative), or `absolute`.
bool Near(double core, const Rational& exact, const Rational& absolute = Rational(0)) {
    const Rational error = (Rational::FromDouble(core) - exact).Abs();
    return error <= exact.Abs() * Rational(1, std::int64_t{1} << 50) + absolute;
}

// The text rounds the exact value to `figures` significant figures.
bool ToFigures(const std::string& text, char separator, const Rational& q, int figures) {
    const Rational slack = q.Abs() * Rational(1, std::int64_t{1} << 48);
    if (q.IsZero()) {
        return exact::ReadDecimal(text, separator) == Rational(0);
    }
    const std::optional<Rational> shown = exact::ReadDecimal(text, separator);
    if (!shown || shown->IsZero()) {
        return false;
    }
    // The unit of the last figure, from the text's own leading digit, which
    // a carry may have moved one place up.
    return exact::RoundsTo(text, separator, q, exact::LeadingPlace(*shown) - figures + 1, slack);
}

// A text with `decimals` decimals rounds the exact value.
bool ToDecimals(const std::string& text, char separator, const Rational& q, int decimals) {
    return exact::RoundsTo(text, separator, q, -decimals, Rational(1, std::int64_t{1} << 50));
}

void ExpectExact(const CalibrationData& data, int p, const std::string& separator, const std::string& label) {
    SCOPED_TRACE(label);
    const char sep = separator[0];
    const ScopedSeparator scoped(separator);
    const CalibrationResult r = ComputeCalibration(data, p);
    ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
    const ExactFit fit = FitExactly(r);
    std::size_t next = 0;
    for (const CalibrationStandard& s : data.standards) {
        if (s.concentration.empty() && s.measure.empty()) {
            continue;
        }
        ASSERT_LT(next, r.points.size());
        EXPECT_TRUE(ReadAsTyped(r.points[next].concentration, s.concentration, sep)) << s.concentration;
        EXPECT_TRUE(ReadAsTyped(r.points[next].measure, s.measure, sep)) << s.measure;
        ++next;
    }
    EXPECT_EQ(next, r.points.size());
    EXPECT_TRUE(ReadAsTyped(r.unknownMeasure, data.unknownMeasure, sep));
    double largestMeasure = 0;
    for (const CalibrationPoint& point : r.points) {
        largestMeasure = std::max(largestMeasure, std::fabs(point.measure));
    }
    const int figures = std::clamp(p, 1, 18);
    const int guard = std::min(figures + 2, 18);

    EXPECT_TRUE(Near(r.slope, fit.slope)) << r.slope;
    // b = ȳ - a C̄ may cancel: its error is relative to the measures.
    EXPECT_TRUE(Near(r.intercept, fit.intercept,
                     Rational::FromDouble(largestMeasure) * Rational(1, std::int64_t{1} << 50)))
        << r.intercept;
    EXPECT_TRUE(Near(r.unknownConcentration, fit.concentration)) << r.unknownConcentration;
    ASSERT_EQ(r.r2Defined, fit.r2Defined);
    if (fit.r2Defined) {
        EXPECT_TRUE(Near(r.r2, fit.r2, Rational(1, std::int64_t{1} << 48))) << r.r2;
        EXPECT_TRUE(ToDecimals(r.r2Text, sep, fit.r2, guard)) << r.r2Text;
    }
    if (r.line == CalibrationLine::ThroughOrigin) {
        EXPECT_TRUE(Near(r.r2AboutZero, fit.r2AboutZero, Rational(1, std::int64_t{1} << 48)))
            << r.r2AboutZero;
        EXPECT_TRUE(ToDecimals(r.r2AboutZeroText, sep, fit.r2AboutZero, guard)) << r.r2AboutZeroText;
    } else {
        EXPECT_EQ(r.r2AboutZeroText, "");
    }
    EXPECT_TRUE(ToFigures(r.unknownConcentrationText, sep, fit.concentration, figures))
        << r.unknownConcentrationText;
    EXPECT_TRUE(ToFigures(r.slopeFigures, sep, fit.slope, figures)) << r.slopeFigures;
    EXPECT_TRUE(ToFigures(r.slopeText, sep, fit.slope, guard)) << r.slopeText;
    EXPECT_TRUE(ToFigures(r.slopeBaseFigures, sep, fit.slope * Rational(1000), figures))
        << r.slopeBaseFigures;
}

TEST(ComputeCalibration, WorkedExampleAgainstExactForEveryP) {
    for (const char* separator : {".", ","}) {
        for (const CalibrationLine line : {CalibrationLine::ThroughOrigin, CalibrationLine::Affine}) {
            for (int p = 1; p <= 10; ++p) {
                ExpectExact(WorkedExample(separator, line), p, separator,
                            std::string("separator ") + separator + ", p " + std::to_string(p));
            }
        }
    }
}

// A decimal text of `digits` digits after the separator for a value near x.
std::string Decimal(double x, int digits, char separator) {
    std::string text = FormatFixed(x, 18, digits, std::string(1, separator));
    return text;
}

TEST(ComputeCalibration, GeneratedDataAgainstExact) {
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 400; ++trial) {
        const char separator = trial % 2 == 0 ? '.' : ',';
        const int n = 2 + static_cast<int>(random() % 9);
        // Scales from 10^-6 to 10^5, for both the concentrations and the measures.
        const double cScale = std::pow(10.0, static_cast<int>(random() % 8) - 6);
        const double slope = std::pow(10.0, static_cast<int>(random() % 8) - 3) * (0.2 + unit(random));
        const double noise = trial % 5 == 0 ? 0.3 : 0.01;
        const int cDigits = 1 + static_cast<int>(random() % 4);
        CalibrationData data;
        data.line = trial % 3 == 0 ? CalibrationLine::Affine : CalibrationLine::ThroughOrigin;
        for (int i = 0; i < n; ++i) {
            // Whole steps of the scale, so that no two standards coincide.
            const double C = (i + (trial % 4 == 0 ? 0 : 1)) * cScale * (1 + 0.1 * unit(random));
            const double y =
                slope * C * (1 + noise * (unit(random) - 0.5)) + (trial % 7 == 0 ? 0.02 * slope * cScale : 0);
            const int cPlaces = cDigits - static_cast<int>(std::floor(std::log10(cScale)));
            const int yPlaces = 4 - static_cast<int>(std::floor(std::log10(slope * cScale)));
            data.standards.push_back(
                {Decimal(C, std::max(cPlaces, 0), separator), Decimal(y, std::max(yPlaces, 0), separator)});
        }
        data.unknownMeasure =
            Decimal(slope * cScale * n * unit(random) * 1.3,
                    std::max(5 - static_cast<int>(std::floor(std::log10(slope * cScale))), 0), separator);
        const int p = 1 + trial % 10;
        const CalibrationResult check = [&] {
            const ScopedSeparator scoped(std::string(1, separator));
            return ComputeCalibration(data, p);
        }();
        if (check.refusal.reason != CalibrationRefusalReason::None) {
            continue;  // two standards rounded to one concentration, a zero slope: refusals tested below
        }
        std::string label = "trial " + std::to_string(trial) + ", p " + std::to_string(p) + ":";
        for (const CalibrationStandard& s : data.standards) {
            label += " (" + s.concentration + ", " + s.measure + ")";
        }
        label += " unknown " + data.unknownMeasure;
        ExpectExact(data, p, std::string(1, separator), label);
    }
}

// ---- p, two points, the intercept --------------------------------------------

TEST(ComputeCalibration, PBeyondOneToEighteenActsAsTheNearest) {
    const ScopedSeparator separator(".");
    const CalibrationData data = WorkedExample(".", CalibrationLine::ThroughOrigin);
    const CalibrationResult one = ComputeCalibration(data, 1);
    const CalibrationResult eighteen = ComputeCalibration(data, 18);
    for (const int p : {0, -5}) {
        const CalibrationResult r = ComputeCalibration(data, p);
        EXPECT_EQ(r.unknownConcentrationText, one.unknownConcentrationText);
        EXPECT_EQ(r.unknownConcentrationText, "3");
        EXPECT_EQ(r.slopeText, "0.15");
        EXPECT_EQ(r.transcript, one.transcript);
    }
    const CalibrationResult r = ComputeCalibration(data, 25);
    EXPECT_EQ(r.transcript, eighteen.transcript);
    EXPECT_EQ(r.r2Text.size(), 2U + 18U);  // "0." and eighteen decimals
}

TEST(ComputeCalibration, TwoPointsAndTheIntercept) {
    const ScopedSeparator separator(".");
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* unknown;
        CalibrationLine line;
        int p;
        const char* slope;
        const char* intercept;
        const char* r2;
        const char* concentration;
    };
    const Case cases[] = {
        // Two points through the origin: not on one line with it, R² below 1.
        {"two points through the origin",
         {"1|0.10", "2|0.22"},
         "0.16",
         CalibrationLine::ThroughOrigin,
         3,
         "0.108",
         "",
         "0.98889",
         "1.48"},
        // Two points, affine: the line through both, R² = 1.
        {"two points, affine",
         {"1|0.10", "2|0.22"},
         "0.16",
         CalibrationLine::Affine,
         3,
         "0.12",
         "-0.02000",
         "1.00000",
         "1.50"},
        // A negative intercept is written with its sign, to the measures' resolution.
        {"negative intercept",
         {"0|-0.010", "2|0.190", "4|0.390"},
         "0.290",
         CalibrationLine::Affine,
         2,
         "0.1",
         "-0.0100",
         "1.0000",
         "3.0"},
        // Measures in thousands: b to units.
        {"large measures",
         {"1|1210", "2|2390", "3|3620"},
         "3000",
         CalibrationLine::Affine,
         2,
         "1205",
         "-3",
         "0.9999",
         "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult r = ComputeCalibration(Standards(c.rows, c.unknown, c.line), c.p);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        EXPECT_EQ(r.slopeText, c.slope);
        EXPECT_EQ(r.interceptText, c.intercept);
        EXPECT_EQ(r.r2Text, c.r2);
        EXPECT_EQ(r.unknownConcentrationText, c.concentration);
        ExpectExact(Standards(c.rows, c.unknown, c.line), c.p, ".", c.name);
    }
}

// ---- The transcript's line of R² ------------------------------------------------

// SS_res and SS_tot (and Σ y² through the origin) to p + 2 figures, as the
// slope, where their 15 figures would show the binary rounding of the data
// ("3.88000000000001E-5 / 0.393336833333333"); R² about zero beside R²
// through the origin, checked against the exact values.
TEST(ComputeCalibration, RSquaredLinesToPPlusTwoFigures) {
    struct Case {
        const char* name;
        CalibrationLine line;
        int p;
        const char* r2Line;
        const char* r2AboutZeroLine;  // through the origin
    };
    const Case cases[] = {
        {"through the origin, p 1", CalibrationLine::ThroughOrigin, 1, "R² = 1 - 3.88E-5 / 0.393 = 1.000",
         "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 3.88E-5 / 1.24 = 1.000"},
        {"through the origin, p 3", CalibrationLine::ThroughOrigin, 3, "R² = 1 - 3.88E-5 / 0.39334 = 0.99990",
         "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 3.88E-5 / 1.2408 = 0.99997"},
        {"through the origin, p 8", CalibrationLine::ThroughOrigin, 8,
         "R² = 1 - 3.88E-5 / 0.3933368333 = 0.9999013568",
         "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 3.88E-5 / 1.240841 = 0.9999687309"},
        {"affine, p 3", CalibrationLine::Affine, 3, "R² = 1 - 3.6705E-5 / 0.39334 = 0.99991", nullptr},
        {"affine, p 8", CalibrationLine::Affine, 8, "R² = 1 - 3.67047619E-5 / 0.3933368333 = 0.9999066836",
         nullptr},
    };
    const ScopedSeparator separator(".");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult r = ComputeCalibration(WorkedExample(".", c.line), c.p);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        const auto r2Line =
            std::find_if(r.transcript.begin(), r.transcript.end(),
                         [](const std::string& line) { return line.starts_with("R² = 1 - "); });
        ASSERT_NE(r2Line, r.transcript.end());
        EXPECT_EQ(*r2Line, c.r2Line);
        if (c.r2AboutZeroLine != nullptr) {
            ASSERT_LT(r2Line + 2, r.transcript.end());
            EXPECT_EQ(
                *(r2Line + 1),
                "ce R² est calculé autour de A moyen, comme pour une droite affine ; un tableur (courbe de "
                "tendance passant par l'origine) calcule R² autour de 0, ce qui le rapproche de 1 :");
            EXPECT_EQ(*(r2Line + 2), c.r2AboutZeroLine);
        } else {
            EXPECT_TRUE(r2Line + 1 < r.transcript.end() && *(r2Line + 1) == kRule);
        }
        ExpectExact(WorkedExample(".", c.line), c.p, ".", c.name);
    }
}

// ---- Zero reads as zero ----------------------------------------------------------

// A concentration, an intercept or a residual that only the binary rounding
// of the data makes non-zero is 0, written to the decimal place the data
// justify; a small value that the data do tell stays.
TEST(ComputeCalibration, ZeroReadsAsZero) {
    struct Case {
        const char* name;
        const char* separator;
        std::vector<std::string> rows;
        const char* unknown;
        CalibrationLine line;
        int p;
        const char* concentration;
        const char* intercept;
        const char* r2Line;
    };
    const std::vector<std::string> exact = {"0|0.010", "1|0.160", "2|0.310",
                                            "3|0.460"};  // A = 0.15 C + 0.010
    const Case cases[] = {
        // Was "0.0000000000000000196" beside "R² = 1 - 1.5784E-34 / 0.1125".
        {"the blank as the sample, affine", ".", exact, "0.010", CalibrationLine::Affine, 3, "0.00",
         "0.01000", "R² = 1 - 0 / 0.1125 = 1.00000"},
        {"the blank as the sample, comma",
         ",",
         {"0|0,010", "1|0,160", "2|0,310", "3|0,460"},
         "0,010",
         CalibrationLine::Affine,
         3,
         "0,00",
         "0,01000",
         "R² = 1 - 0 / 0,1125 = 1,00000"},
        // 3 to one figure is 3: no decimal.
        {"the blank as the sample, p 1", ".", exact, "0.010", CalibrationLine::Affine, 1, "0", "0.010",
         "R² = 1 - 0 / 0.113 = 1.000"},
        // 0.003 to 3 figures is 0.00300.
        {"the blank in mol/L",
         ".",
         {"0|0.010", "0.001|0.160", "0.002|0.310", "0.003|0.460"},
         "0.010",
         CalibrationLine::Affine,
         3,
         "0.00000",
         "0.01000",
         "R² = 1 - 0 / 0.1125 = 1.00000"},
        // A real difference, far above the rounding, keeps its figures.
        {"just above the blank", ".", exact, "0.0100000001", CalibrationLine::Affine, 3, "0.000000000667",
         "0.01000", "R² = 1 - 0 / 0.1125 = 1.00000"},
        // Was "R² = 1 - 2.754E-34 / 0.1125".
        {"a zero measure through the origin",
         ".",
         {"0|0", "1|0.15", "2|0.30", "3|0.45"},
         "0",
         CalibrationLine::ThroughOrigin,
         3,
         "0.00",
         "",
         "R² = 1 - 0 / 0.1125 = 1.00000"},
        // Was b = "2.0072E-36" beside "R² = 1 - 1.5093E-72 / 4.5E-40".
        {"an intercept of the rounding alone, tiny measures",
         ".",
         {"1|1.5e-20", "2|3.0e-20", "3|4.5e-20"},
         "3e-20",
         CalibrationLine::Affine,
         3,
         "2.00",
         "0",
         "R² = 1 - 0 / 4.5E-40 = 1.00000"},
        // Was b = "-31456".
        {"an intercept of the rounding alone, large measures",
         ".",
         {"0.1|1.7e20", "0.2|3.4e20", "0.3|5.1e20"},
         "3e20",
         CalibrationLine::Affine,
         3,
         "0.176",
         "0",
         "R² = 1 - 0 / 5.78E40 = 1.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedSeparator separator(c.separator);
        const CalibrationResult r = ComputeCalibration(Standards(c.rows, c.unknown, c.line), c.p);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        EXPECT_EQ(r.unknownConcentrationText, c.concentration);
        EXPECT_EQ(r.interceptText, c.intercept);
        EXPECT_EQ(r.unknownConcentration == 0, exact::ReadDecimal(c.concentration, c.separator[0])->IsZero());
        EXPECT_EQ(r.intercept == 0, c.line == CalibrationLine::ThroughOrigin ||
                                        exact::ReadDecimal(c.intercept, c.separator[0])->IsZero());
        EXPECT_NE(std::find(r.transcript.begin(), r.transcript.end(), c.r2Line), r.transcript.end());
        // Zero is within the range that starts at the blank: no extrapolation.
        EXPECT_TRUE(std::none_of(r.cautions.begin(), r.cautions.end(), [](const CalibrationCaution& caution) {
            return caution.kind == CalibrationCautionKind::Extrapolation;
        }));
        // Against the exact values: the rounding of the data is all that the zeros hide.
        const ExactFit fit = FitExactly(r);
        const Rational shownC = *exact::ReadDecimal(r.unknownConcentrationText, c.separator[0]);
        const Rational unit = Rational(1, std::int64_t{1} << 48);
        if (shownC.IsZero()) {
            EXPECT_TRUE(fit.concentration.Abs() <= Rational::FromDouble(3) * unit) << "C is not 0";
        } else {
            EXPECT_TRUE(ToFigures(r.unknownConcentrationText, c.separator[0], fit.concentration, c.p));
        }
        if (r.intercept == 0 && c.line == CalibrationLine::Affine) {
            EXPECT_TRUE(fit.intercept.Abs() <= Rational::FromDouble(r.points.back().measure) * unit)
                << "b is not 0";
        }
    }
}

// ---- Sums beyond the double's range --------------------------------------------

// Σ C², Σ C y and the sums of squares lie beyond the 64-bit range, or below
// it, though the data and the results do not: they are written from their
// extended value, to 15 figures (p + 2 in the line of R²), against the exact sums.
TEST(ComputeCalibration, SumsBeyondTheDoubleRange) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* unknown;
        CalibrationLine line;
        std::vector<std::string> lines;  // lines of the transcript
        std::string concentration;
    };
    const Case cases[] = {
        // Was "Floating point overflow".
        {"concentrations of 1E160",
         {"1e160|1", "2e160|2"},
         "1.5",
         CalibrationLine::ThroughOrigin,
         {"Σ C x A = 1e160 x 1 + 2e160 x 2 = 5E160", "Σ C² = 1e160² + 2e160² = 5E320",
          "k = 5E160 / 5E320 = 1E-160 L/mmol (1E-157 L/mol)", "R² = 1 - 0 / 0.5 = 1.00000",
          "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 0 / 5 = 1.00000"},
         "1.50E+160"},
        // Was "Σ C² = ... = 0" and "k = 5E-200 / 0 = 1E200".
        {"concentrations of 1E-200",
         {"1E-200|1", "2E-200|2"},
         "1.5",
         CalibrationLine::ThroughOrigin,
         {"Σ C x A = 1E-200 x 1 + 2E-200 x 2 = 5E-200", "Σ C² = 1E-200² + 2E-200² = 5E-400",
          "k = 5E-200 / 5E-400 = 1E200 L/mmol (1E203 L/mol)"},
         "0." + std::string(199, '0') + "150"},  // 1.50E-200, with its leading zeros
        {"concentrations of 1E160, affine",
         {"1e160|1", "2e160|2", "3e160|3.1"},
         "1.5",
         CalibrationLine::Affine,
         {"moyennes : C moyen = 2E160 mmol/L ; A moyen = 2.03333333333333",
          "a = Σ (C - C moyen) x (A - A moyen) / Σ (C - C moyen)² = 2.1E160 / 2E320 = 1.05E-160 L/mmol "
          "(1.05E-157 L/mol)",
          "R² = 1 - 0.0016667 / 2.2067 = 0.99924"},
         "1.49E+160"},
        {"measures of 1E200",
         {"1|1e200", "2|2.1e200"},
         "1.5e200",
         CalibrationLine::ThroughOrigin,
         {"Σ C x A = 1 x 1e200 + 2 x 2.1e200 = 5.2E200", "R² = 1 - 2E397 / 6.05E399 = 0.99669",
          "R² autour de 0 = 1 - Σ (A - A de la droite)² / Σ A² = 1 - 2E397 / 5.41E400 = 0.99963"},
         "1.44"},
        {"measures of 1E-200, affine",
         {"1|1e-200", "2|2.1e-200", "3|2.9e-200"},
         "1.5e-200",
         CalibrationLine::Affine,
         {"moyennes : C moyen = 2 mmol/L ; A moyen = 2E-200",
          "a = Σ (C - C moyen) x (A - A moyen) / Σ (C - C moyen)² = 1.9E-200 / 2 = 9.5E-201 L/mmol "
          "(9.5E-198 L/mol)",
          "R² = 1 - 1.5E-402 / 1.82E-400 = 0.99176"},
         "1.47"},
    };
    const ScopedSeparator separator(".");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationData data = Standards(c.rows, c.unknown, c.line);
        const CalibrationResult r = ComputeCalibration(data, 3);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(r.transcript.begin(), r.transcript.end(), line), r.transcript.end()) << line;
        }
        EXPECT_EQ(r.unknownConcentrationText, c.concentration);
        ExpectExact(data, 3, ".", c.name);

        // Every number of the lines of the sums rounds its exact sum.
        std::vector<Rational> C;
        std::vector<Rational> y;
        Rational sumC, sumY;
        for (const CalibrationPoint& point : r.points) {
            C.push_back(Rational::FromDouble(point.concentration));
            y.push_back(Rational::FromDouble(point.measure));
            sumC = sumC + C.back();
            sumY = sumY + y.back();
        }
        const Rational n(static_cast<std::int64_t>(C.size()));
        const bool affine = c.line == CalibrationLine::Affine;
        const Rational meanC = affine ? sumC / n : Rational(0);
        const Rational meanY = affine ? sumY / n : Rational(0);
        Rational sxy, sxx;
        for (std::size_t i = 0; i < C.size(); ++i) {
            sxy = sxy + (C[i] - meanC) * (y[i] - meanY);
            sxx = sxx + (C[i] - meanC) * (C[i] - meanC);
        }
        // "k = Σ C y / Σ C² = ..." or "a = Σ ... / Σ (C - C moyen)² = Σ (C - C̄)(y - ȳ) / Σ (C - C̄)² = ..."
        const std::string prefix = affine ? "a = Σ" : "k = ";
        const auto slopeLine =
            std::find_if(r.transcript.begin(), r.transcript.end(), [&](const std::string& line) {
                return line.starts_with(prefix) && (affine || line.find("Σ") == std::string::npos);
            });
        ASSERT_NE(slopeLine, r.transcript.end());
        const std::string afterEquals =
            affine ? slopeLine->substr(slopeLine->find("² = ") + std::string("² = ").size())
                   : slopeLine->substr(prefix.size());
        const std::string sxyText = afterEquals.substr(0, afterEquals.find(" / "));
        const std::string rest = afterEquals.substr(afterEquals.find(" / ") + 3);
        const std::string sxxText = rest.substr(0, rest.find(' '));
        for (const auto& [text, exactSum] : {std::pair{sxyText, sxy}, std::pair{sxxText, sxx}}) {
            const std::optional<Rational> shown = exact::ReadDecimal(text, '.');
            ASSERT_TRUE(shown.has_value()) << text;
            EXPECT_TRUE(exact::RoundsTo(text, '.', exactSum, exact::LeadingPlace(*shown) - 14,
                                        exactSum.Abs() * Rational(1, std::int64_t{1} << 50)))
                << text;
        }
    }
}

// ---- Refusals ----------------------------------------------------------------

TEST(ComputeCalibration, Refusals) {
    const ScopedSeparator separator(",");
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* unknown;
        CalibrationLine line;
        CalibrationRefusalReason reason;
        int standard;
        const char* message;
    };
    const std::string notANumber =
        "\u00A0: écrivez-la en chiffres, avec la virgule ou le point comme séparateur décimal.";
    const Case cases[] = {
        {"a measure without its concentration",
         {"1|0,1", "|0,2"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::MissingConcentration,
         2,
         "il manque la concentration de la solution étalon 2."},
        {"a concentration with both separators",
         {"1|0,1", "2,0.5|0,2"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::UnreadableConcentration,
         2,
         nullptr},
        {"a negative concentration",
         {"1|0,1", "-2|0,2", "3|0,3"},
         "0,1",
         CalibrationLine::Affine,
         CalibrationRefusalReason::NegativeConcentration,
         2,
         "la concentration de la solution étalon 2 est négative\u00A0: une concentration est positive, ou "
         "nulle "
         "pour le blanc."},
        {"a concentration without its measure",
         {"1|0,1", "2|", "3|0,3"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::MissingMeasure,
         2,
         "il manque la mesure de la solution étalon 2."},
        {"an unreadable measure",
         {"1|0,1", "2|abc"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::UnreadableMeasure,
         2,
         nullptr},
        {"no unknown",
         {"1|0,1", "2|0,2"},
         "",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::MissingUnknown,
         0,
         "il manque la mesure de l'échantillon."},
        {"an unreadable unknown",
         {"1|0,1", "2|0,2"},
         "0,1 ",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::None,
         0,
         nullptr},  // spaces around a number are read, as everywhere
        {"an unknown with a letter",
         {"1|0,1", "2|0,2"},
         "0,1a",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::UnreadableUnknown,
         0,
         nullptr},
        {"one standard with C not zero",
         {"0|0", "1|0,1"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::TooFewPoints,
         0,
         "il faut au moins 2 solutions étalons de concentration non nulle pour tracer la droite "
         "d'étalonnage."},
        {"only blanks",
         {"0|0", "0|0,01", "0|0,02"},
         "0,1",
         CalibrationLine::Affine,
         CalibrationRefusalReason::TooFewPoints,
         0,
         nullptr},
        {"no standard at all",
         {},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::TooFewPoints,
         0,
         nullptr},
        {"the same concentration",
         {"2|0,1", "2,0|0,2", "2|0,3"},
         "0,1",
         CalibrationLine::Affine,
         CalibrationRefusalReason::SameConcentrations,
         0,
         "toutes les solutions étalons ont la même concentration\u00A0: la droite d'étalonnage ne peut pas "
         "être "
         "tracée. Préparez des solutions de concentrations différentes."},
        {"the same concentration, through the origin",
         {"2|0,1", "2|0,2"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::SameConcentrations,
         0,
         nullptr},
        {"every measure zero",
         {"0|0", "1|0", "2|0"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::HorizontalLine,
         0,
         "la droite d'étalonnage est horizontale (coefficient directeur nul)\u00A0: la mesure ne dépend pas "
         "de "
         "la concentration, et la concentration de l'échantillon ne peut pas être lue. Vérifiez les "
         "mesures."},
        {"measures that cancel",
         {"1|0,2", "2|-0,1"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::HorizontalLine,
         0,
         nullptr},
        // 0.3 - 3 x 0.1 is -2.8E-17 with the doubles read: rounding, not a slope.
        {"measures that cancel in decimal only",
         {"1|0,3", "3|-0,1"},
         "0,1",
         CalibrationLine::ThroughOrigin,
         CalibrationRefusalReason::HorizontalLine,
         0,
         nullptr},
        {"measures that do not follow C, affine",
         {"1|0,1", "2|0,2", "4|0,4", "7|0,1"},
         "0,1",
         CalibrationLine::Affine,
         CalibrationRefusalReason::HorizontalLine,
         0,
         nullptr},
        {"equal measures, affine",
         {"1|0,3", "2|0,3", "3|0,3"},
         "0,1",
         CalibrationLine::Affine,
         CalibrationRefusalReason::HorizontalLine,
         0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult r = ComputeCalibration(Standards(c.rows, c.unknown, c.line), 3);
        EXPECT_EQ(r.refusal.reason, c.reason);
        EXPECT_EQ(r.refusal.standard, c.standard);
        if (c.reason != CalibrationRefusalReason::None) {
            EXPECT_TRUE(r.transcript.empty() && r.unknownConcentrationText.empty() && r.points.empty());
        }
        if (c.message != nullptr) {
            EXPECT_EQ(CalibrationRefusalMessage(r.refusal), c.message);
        }
    }
    // The unreadable texts are quoted as typed.
    const CalibrationResult concentration = ComputeCalibration(Standards({"1|0,1", "2,0.5|0,2"}, "0,1"), 3);
    EXPECT_EQ(CalibrationRefusalMessage(concentration.refusal),
              "la concentration de la solution étalon 2, «\u00A02,0.5\u00A0»," +
                  std::string(" n'est pas un nombre") + notANumber);
    const CalibrationResult measure = ComputeCalibration(Standards({"1|0,1", "2|abc"}, "0,1"), 3);
    EXPECT_EQ(CalibrationRefusalMessage(measure.refusal),
              "la mesure de la solution étalon 2, «\u00A0abc\u00A0», n'est pas un nombre" + notANumber);
    const CalibrationResult unknown = ComputeCalibration(Standards({"1|0,1", "2|0,2"}, " x"), 3);
    EXPECT_EQ(CalibrationRefusalMessage(unknown.refusal),
              "la mesure de l'échantillon, «\u00A0 x\u00A0», n'est pas un nombre" + notANumber);
    EXPECT_EQ(CalibrationRefusalMessage({}), "");
}

TEST(ComputeCalibration, EmptyRowsAreSkippedAndRowsKeepTheirNumbers) {
    const ScopedSeparator separator(".");
    CalibrationData data = Standards({"|", "1|0.1", "|", "2|-0.2", "3|0.3"}, "0.2");
    const CalibrationResult r = ComputeCalibration(data, 2);
    ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
    ASSERT_EQ(r.points.size(), 3U);
    EXPECT_EQ(r.points[1].row, 4);
    EXPECT_EQ(r.transcript[3], "vous avez entré 3 solutions étalons:");
    EXPECT_EQ(r.transcript[5], "solution 4 : C = 2 mmol/L ; A = -0.2");
    ASSERT_FALSE(r.cautions.empty());
    EXPECT_EQ(r.cautions[0].kind, CalibrationCautionKind::NegativeMeasure);
    EXPECT_EQ(r.cautions[0].standard, 4);
}

TEST(ComputeCalibration, BeyondTheDoubleRangeThrowsOverflow) {
    const ScopedSeparator separator(".");
    EXPECT_THROW(ComputeCalibration(Standards({"1|0.1", "2|1e400"}, "0.1"), 3), EOverflow);
    EXPECT_THROW(ComputeCalibration(Standards({"1|0.1", "2|0.2"}, "1e400"), 3), EOverflow);
    // The unknown's concentration beyond the range.
    EXPECT_THROW(ComputeCalibration(Standards({"1|1e-300", "2|2e-300"}, "1e300"), 3), EOverflow);
}

// ---- Cautions ----------------------------------------------------------------

TEST(ComputeCalibration, Cautions) {
    const ScopedSeparator separator(".");
    const std::string attention = "attention\u00A0: ";
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* unknown;
        CalibrationLine line;
        std::vector<std::string> lines;  // the cautions' lines, in order
        std::vector<CalibrationCautionKind> kinds;
    };
    const std::vector<std::string> example = {"0|0.000",   "1.0|0.152", "2.0|0.298",
                                              "3.0|0.455", "4.0|0.602", "5.0|0.748"};
    const std::string notAligned = "\u00A0; les points ne sont pas alignés\u00A0: vérifiez les mesures.";
    const Case cases[] = {
        {"above the range",
         example,
         "0.931",
         CalibrationLine::ThroughOrigin,
         {attention +
          "C = 6.20 mmol/L est en dehors de la gamme des solutions étalons (de 0 à 5.0 mmol/L)\u00A0: "
          "c'est une extrapolation, la loi n'a pas été vérifiée à cette concentration. Diluez "
          "l'échantillon, ou complétez la gamme."},
         {CalibrationCautionKind::Extrapolation}},
        // 5.0 mmol/L to p figures is the top of the range itself: no caution.
        {"at the top of the range as written", example, "0.7513", CalibrationLine::ThroughOrigin, {}, {}},
        {"below the range",
         {"1.0|0.152", "2.0|0.298", "3.0|0.455"},
         "0.100",
         CalibrationLine::ThroughOrigin,
         {attention + "C = 0.663 mmol/L est en dehors de la gamme des solutions étalons (de 1.0 à 3.0 "
                      "mmol/L)\u00A0: c'est une extrapolation, la loi n'a pas été vérifiée à cette "
                      "concentration. Complétez la gamme par des solutions moins concentrées."},
         {CalibrationCautionKind::Extrapolation}},
        // b = -0.00233, so that -0.010 reads below 0: an extrapolation too.
        {"negative measures",
         {"0|-0.004", "1.0|0.152", "2.0|0.298"},
         "-0.010",
         CalibrationLine::Affine,
         {attention +
              "la mesure de la solution étalon 1 est négative (A = -0.004)\u00A0: vérifiez le réglage du "
              "zéro (le blanc) et la mesure.",
          attention +
              "la mesure de l'échantillon est négative (A = -0.010)\u00A0: vérifiez le réglage du zéro "
              "(le blanc) et la mesure.",
          attention + "C = -0.0508 mmol/L est en dehors de la gamme des solutions étalons (de 0 à 2.0 "
                      "mmol/L)\u00A0: c'est une extrapolation, la loi n'a pas été vérifiée à cette "
                      "concentration. Complétez la gamme par des solutions moins concentrées."},
         {CalibrationCautionKind::NegativeMeasure, CalibrationCautionKind::NegativeMeasure,
          CalibrationCautionKind::Extrapolation}},
        {"points not aligned",
         {"1|0.10", "2|0.30", "3|0.25", "4|0.45"},
         "0.2",
         CalibrationLine::ThroughOrigin,
         {attention + "R² = 0.79333 est inférieur à 0.99" + notAligned},
         {CalibrationCautionKind::NotAligned}},
        // Far from a line through the origin: R² about the mean is below 0.
        {"R² below zero",
         {"1|1.0", "2|1.1", "3|1.0"},
         "1.05",
         CalibrationLine::ThroughOrigin,
         {attention + "R² = -68.64286 est inférieur à 0.99" + notAligned},
         {CalibrationCautionKind::NotAligned}},
        {"every measure the same",
         {"1|0.5", "2|0.5"},
         "0.5",
         CalibrationLine::ThroughOrigin,
         {attention + "toutes les mesures sont égales, R² n'est pas défini" + notAligned},
         {CalibrationCautionKind::NotAligned}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult r = ComputeCalibration(Standards(c.rows, c.unknown, c.line), 3);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        std::vector<std::string> lines;
        std::vector<CalibrationCautionKind> kinds;
        for (const CalibrationCaution& caution : r.cautions) {
            lines.push_back(caution.line);
            kinds.push_back(caution.kind);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(kinds, c.kinds);
        // The cautions close the transcript.
        ASSERT_GE(r.transcript.size(), lines.size());
        EXPECT_EQ(std::vector<std::string>(r.transcript.end() - static_cast<std::ptrdiff_t>(lines.size()),
                                           r.transcript.end()),
                  lines);
    }
}

TEST(ComputeCalibration, RSquaredCautionFollowsTheWrittenValue) {
    const ScopedSeparator separator(".");
    // R² = 0.98999963...: "0.990" to "0.990000" for p = 1 to 4, no caution;
    // "0.9899996" from p = 5 on, the caution.
    const CalibrationData data = Standards({"1|1", "2|1.978", "3|2.765"}, "2");
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const CalibrationResult r = ComputeCalibration(data, p);
        const ExactFit fit = FitExactly(r);
        const bool caution =
            !r.cautions.empty() && r.cautions.back().kind == CalibrationCautionKind::NotAligned;
        const Rational shown = *exact::ReadDecimal(r.r2Text, '.');
        EXPECT_EQ(caution, shown < Rational(99, 100)) << r.r2Text;
        EXPECT_EQ(caution, p >= 5) << r.r2Text;
        EXPECT_TRUE(ToDecimals(r.r2Text, '.', fit.r2, p + 2));
    }
}

// ---- Units and measures --------------------------------------------------------

TEST(ComputeCalibration, UnitsAndMeasures) {
    const ScopedSeparator separator(".");
    struct Case {
        const char* name;
        CalibrationMeasure measure;
        const char* measureName;
        const char* measureUnit;
        CalibrationUnit unit;
        const char* law;
        const char* slope;  // the line "k = ..."
        const char* standard;
        const char* result;
    };
    const Case cases[] = {
        {"conductivity in mmol/L", CalibrationMeasure::Conductivity, "", "",
         CalibrationUnit::MillimolPerLitre,
         "loi de Kohlrausch : aux faibles concentrations, la conductivité est proportionnelle à la "
         "concentration, σ = k x C",
         "k = 0.5 / 5 = 0.1 (mS/cm)/(mmol/L) (100 (mS/cm)/(mol/L))",
         "solution 1 : C = 1 mmol/L ; σ = 0.1 mS/cm",
         "à 2 chiffres significatifs : k = 0.10 (mS/cm)/(mmol/L) (100 (mS/cm)/(mol/L)) et C = 1.5 mmol/L"},
        {"absorbance in mol/L", CalibrationMeasure::Absorbance, "", "", CalibrationUnit::MolPerLitre,
         "loi de Beer-Lambert : l'absorbance est proportionnelle à la concentration, A = k x C",
         "k = 0.5 / 5 = 0.1 L/mol", "solution 1 : C = 1 mol/L ; A = 0.1",
         "à 2 chiffres significatifs : k = 0.10 L/mol et C = 1.5 mol/L"},
        {"a measure typed, in µmol/L", CalibrationMeasure::Other, "I", "µA",
         CalibrationUnit::MicromolPerLitre,
         "la mesure est supposée proportionnelle à la concentration : I = k x C",
         // p + 2 = 4 figures: more integer digits than that, the general form's "1E5".
         "k = 0.5 / 5 = 0.1 (µA)/(µmol/L) (1E5 (µA)/(mol/L))", "solution 1 : C = 1 µmol/L ; I = 0.1 µA",
         "à 2 chiffres significatifs : k = 0.10 (µA)/(µmol/L) (100000 (µA)/(mol/L)) et C = 1.5 µmol/L"},
        {"a measure without unit, in mg/L", CalibrationMeasure::Other, "F", "",
         CalibrationUnit::MilligramPerLitre,
         "la mesure est supposée proportionnelle à la concentration : F = k x C",
         "k = 0.5 / 5 = 0.1 L/mg (100 L/g)", "solution 1 : C = 1 mg/L ; F = 0.1",
         "à 2 chiffres significatifs : k = 0.10 L/mg (100 L/g) et C = 1.5 mg/L"},
        {"in g/L", CalibrationMeasure::Absorbance, "", "", CalibrationUnit::GramPerLitre,
         "loi de Beer-Lambert : l'absorbance est proportionnelle à la concentration, A = k x C",
         "k = 0.5 / 5 = 0.1 L/g", "solution 1 : C = 1 g/L ; A = 0.1",
         "à 2 chiffres significatifs : k = 0.10 L/g et C = 1.5 g/L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationData data = Standards({"1|0.1", "2|0.2"}, "0.15");
        data.measure = c.measure;
        data.measureName = c.measureName;
        data.measureUnit = c.measureUnit;
        data.unit = c.unit;
        const CalibrationResult r = ComputeCalibration(data, 2);
        ASSERT_EQ(r.refusal.reason, CalibrationRefusalReason::None);
        EXPECT_EQ(r.transcript[2], c.law);
        EXPECT_EQ(r.transcript[4], c.standard);
        EXPECT_EQ(r.transcript[12], c.slope);
        EXPECT_EQ(r.transcript[r.transcript.size() - 2], c.result);
    }
}

}  // namespace
}  // namespace chemistry
