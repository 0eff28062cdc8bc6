#include "chemistry/commercial_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/tests/scoped_separator.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');
const std::string kSafety =
    "attention : une solution commerciale à 10 % ou plus est concentrée; porter des gants et des lunettes de "
    "protection, et pour diluer verser toujours la solution concentrée dans l'eau, jamais l'eau dans la "
    "solution concentrée.";

// ---- Results -----------------------------------------------------------------

struct LabelCase {
    const char* why;
    const char* separator;
    const char* w;
    const char* d;
    const char* M;
    int p;
    // C0 in mol/L, then Cm0 in g/L, scientific then decimal.
    const char* concentrationScientific;
    const char* concentrationDecimal;
    const char* massScientific;
    const char* massDecimal;
};

TEST(ComputeStockFromLabel, TheFiveBottlesOfTheLabToPFigures) {
    // Cm0 = (w / 100) x d x 1000 g/L, C0 = Cm0 / M, worked by hand:
    // clang-format off
    const LabelCase cases[] = {
        // HCl 37 %, d 1.19: Cm0 = 0.37 x 1190 = 440.3 g/L; C0 = 440.3 / 36.5 = 12.0630136986... mol/L.
        {"HCl, three figures", ".", "37", "1.19", "36.5", 3, "1.21E+01", "12.1", "4.40E+02", "440"},
        // One figure: 12.06 -> 1E+1 = 10; 440.3 -> 4E+2 = 400.
        {"HCl, one figure", ".", "37", "1.19", "36.5", 1, "1E+1", "10", "4E+2", "400"},
        // Ten figures: 12.06301369|86 rounds up; 440.3 keeps its zeros.
        {"HCl, ten figures", ".", "37", "1.19", "36.5", 10, "1.206301370E+01", "12.06301370",
         "4.403000000E+02", "440.3000000"},
        // The same typed with the comma in force; the one-digit texts have no separator.
        {"HCl, comma", ",", "37", "1,19", "36,5", 3, "1,21E+01", "12,1", "4,40E+02", "440"},
        {"HCl, comma, one figure", ",", "37", "1,19", "36,5", 1, "1E+1", "10", "4E+2", "400"},
        {"HCl, comma, ten figures", ",", "37", "1,19", "36,5", 10, "1,206301370E+01", "12,06301370",
         "4,403000000E+02", "440,3000000"},
        // H2SO4 96 %, d 1.84: Cm0 = 0.96 x 1840 = 1766.4 g/L; C0 = 1766.4 / 98.1 = 18.0061162079... mol/L.
        {"H2SO4, three figures", ".", "96", "1.84", "98.1", 3, "1.80E+01", "18.0", "1.77E+03", "1770"},
        {"H2SO4, one figure", ".", "96", "1.84", "98.1", 1, "2E+1", "20", "2E+3", "2000"},
        {"H2SO4, ten figures", ".", "96", "1.84", "98.1", 10, "1.800611621E+01", "18.00611621",
         "1.766400000E+03", "1766.400000"},
        // NH3 28 %, d 0.90: Cm0 = 0.28 x 900 = 252 g/L; C0 = 252 / 17.0 = 14.8235294117... mol/L.
        {"NH3, three figures", ".", "28", "0.90", "17.0", 3, "1.48E+01", "14.8", "2.52E+02", "252"},
        {"NH3, one figure", ".", "28", "0.90", "17.0", 1, "1E+1", "10", "3E+2", "300"},
        {"NH3, ten figures", ".", "28", "0.90", "17.0", 10, "1.482352941E+01", "14.82352941",
         "2.520000000E+02", "252.0000000"},
        // H2O2 30 %, d 1.11: Cm0 = 0.30 x 1110 = 333 g/L; C0 = 333 / 34.0 = 9.79411764705... mol/L.
        {"H2O2, three figures", ".", "30", "1.11", "34.0", 3, "9.79E+00", "9.79", "3.33E+02", "333"},
        // One figure: 9.79 carries to 1E+1 = 10, one more integer digit.
        {"H2O2, one figure", ".", "30", "1.11", "34.0", 1, "1E+1", "10", "3E+2", "300"},
        {"H2O2, ten figures", ".", "30", "1.11", "34.0", 10, "9.794117647E+00", "9.794117647",
         "3.330000000E+02", "333.0000000"},
        // Acetic acid 100 %, d 1.05: Cm0 = 1 x 1050 = 1050 g/L; C0 = 1050 / 60.1 = 17.4708818635... mol/L.
        {"acetic acid, three figures", ".", "100", "1.05", "60.1", 3, "1.75E+01", "17.5", "1.05E+03", "1050"},
        // One figure: 1050 -> 1E+3 (the second digit, 0, rounds down).
        {"acetic acid, one figure", ".", "100", "1.05", "60.1", 1, "2E+1", "20", "1E+3", "1000"},
        {"acetic acid, ten figures", ".", "100", "1.05", "60.1", 10, "1.747088186E+01", "17.47088186",
         "1.050000000E+03", "1050.000000"},
        // The limits themselves are accepted: d = 25, w = 100: Cm0 = 25000 g/L, C0 = 25000 / 250 = 100 mol/L.
        {"at both limits", ".", "100", "25", "250", 2, "1.0E+02", "100", "2.5E+04", "25000"},
        // p is any int, taken as its nearest in 1 to 18. Data exact in binary,
        // so that 18 figures show no rounding: w 50, d 1: Cm0 = 0.5 x 1000 =
        // 500 g/L; M 4: C0 = 125 mol/L.
        {"p = 0 counts as 1", ".", "50", "1", "4", 0, "1E+2", "100", "5E+2", "500"},
        {"p = -1 counts as 1", ".", "50", "1", "4", -1, "1E+2", "100", "5E+2", "500"},
        {"INT_MIN counts as 1", ".", "50", "1", "4", INT_MIN, "1E+2", "100", "5E+2", "500"},
        {"eleven figures", ".", "50", "1", "4", 11, "1.2500000000E+02", "125.00000000", "5.0000000000E+02",
         "500.00000000"},
        {"INT_MAX counts as 18", ".", "50", "1", "4", INT_MAX, "1.25000000000000000E+02", "125.000000000000000",
         "5.00000000000000000E+02", "500.000000000000000"},
    };
    // clang-format on
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        StockFromLabel result;
        ASSERT_EQ(ComputeStockFromLabel(c.w, c.d, c.M, c.p, result), ConcentrationRefusal::None);
        EXPECT_EQ(result.concentrationScientific, c.concentrationScientific);
        EXPECT_EQ(result.concentrationDecimal, c.concentrationDecimal);
        EXPECT_EQ(result.massConcentrationScientific, c.massScientific);
        EXPECT_EQ(result.massConcentrationDecimal, c.massDecimal);
    }
}

TEST(ComputeStockFromLabel, KeepsTheUnroundedValues) {
    ScopedSeparator scoped(".");
    StockFromLabel result;
    ASSERT_EQ(ComputeStockFromLabel("37", "1.19", "36.5", 1, result), ConcentrationRefusal::None);
    // 440.3 / 36.5, not the 10 mol/L shown with one figure.
    EXPECT_DOUBLE_EQ(result.massConcentration, 440.3);
    EXPECT_DOUBLE_EQ(result.concentration, 440.3 / 36.5);
}

// ---- Transcript ----------------------------------------------------------------

TEST(ComputeStockFromLabel, HydrochloricAcidTranscriptLineByLine) {
    ScopedSeparator scoped(".");
    StockFromLabel result;
    ComputeStockFromLabel("37", "1.19", "36.5", 3, result);
    const std::vector<std::string> expected{
        "voici le détail des calculs effectués par l'ordinateur",
        kRule,
        "vous avez relevé sur l'étiquette du flacon de solution commerciale:",
        "le pourcentage massique w = 37 %",
        "la densité d = 1.19",
        "et vous avez entré la masse molaire du soluté suivante:",
        "M = 36.5 g/mol",
        kRule,
        "1 L d'eau a une masse de 1000 g; la densité d compare la masse d'un volume de solution",
        "à celle du même volume d'eau:",
        "1 L de solution commerciale a une masse de d x 1000 g = 1.19 x 1000 g = 1190 g",
        "le pourcentage massique w est la masse de soluté contenue dans 100 g de solution:",
        "elle contient 37 / 100 x 1190 g = 440.3 g de soluté",
        "la concentration massique de la solution commerciale est donc: Cm0 = 440.3 g/L",
        "Soit : Cm0 = 4.40E+02 g/L en notation scientifique normalisée",
        "ou Cm0 = 440 g/L en notation décimale",
        kRule,
        "la concentration de la solution commerciale est donnée par: C0 = Cm0 / M",
        "C0 = Cm0 / M = 440.3 g/L / 36.5 g/mol",
        "Soit : C0 = 1.21E+01 mol/L en notation scientifique normalisée",
        "ou C0 = 12.1 mol/L en notation décimale",
        "pour la dilution, C0 est gardée avec tous ses chiffres, arrondie seulement à l'affichage:",
        "C0 = 12.0630136986301 mol/L (affichée à 3 chiffres significatifs)",
        kRule,
        kSafety,
    };
    EXPECT_EQ(result.lines, expected);
}

// C0 goes to the dilution unrounded: rounded to p figures, the stock of HCl
// 37 % would read 10 mol/L at p = 1 (20 % too much acid taken) and 12.1 at p = 3.
TEST(ComputeStockFromLabel, HandsC0OverWithAllItsFiguresWhateverP) {
    struct Case {
        const char* why;
        const char* separator;
        const char* w;
        const char* d;
        const char* M;
        int p;
        const char* shown;       // the decimal result, to p figures
        const char* handedOver;  // concentrationText, 15 figures
        const char* lastLine;    // of the two that say so
    } const cases[] = {
        {"HCl, one figure", ".", "37", "1.19", "36.5", 1, "10", "12.0630136986301",
         "C0 = 12.0630136986301 mol/L (affichée à 1 chiffre significatif)"},
        {"HCl, three figures", ".", "37", "1.19", "36.5", 3, "12.1", "12.0630136986301",
         "C0 = 12.0630136986301 mol/L (affichée à 3 chiffres significatifs)"},
        {"HCl, comma", ",", "37", "1,19", "36,5", 2, "12", "12,0630136986301",
         "C0 = 12,0630136986301 mol/L (affichée à 2 chiffres significatifs)"},
        // 333 / 34.0 = 9.79411764705882352...: 15 figures, the last rounded up.
        {"H2O2, ten figures", ".", "30", "1.11", "34.0", 10, "9.794117647", "9.79411764705882",
         "C0 = 9.79411764705882 mol/L (affichée à 10 chiffres significatifs)"},
        // 25000 / 1.3906711615670013E-304 lies between 1.797693134862315E308
        // and the largest 64-bit value: rounded to 15 figures, 1.79769313486232E308
        // would not read back; the figures are cut instead.
        {"C0 at the top of the 64-bit range", ".", "100", "25", "1.3906711615670013e-304", 3, "1.80E+308",
         "1.79769313486231E308", "C0 = 1.79769313486231E308 mol/L (affichée à 3 chiffres significatifs)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        StockFromLabel result;
        ASSERT_EQ(ComputeStockFromLabel(c.w, c.d, c.M, c.p, result), ConcentrationRefusal::None);
        EXPECT_EQ(result.concentrationDecimal, c.shown);
        EXPECT_EQ(result.concentrationText, c.handedOver);
        // The text reads back as the value kept, to 15 figures.
        const double readBack = StoreDouble(ParseFloat(result.concentrationText));
        EXPECT_NEAR(readBack, result.concentration, 1e-14 * result.concentration);
        const auto said = std::find(result.lines.begin(), result.lines.end(), c.lastLine);
        ASSERT_NE(said, result.lines.end());
        EXPECT_EQ(
            *(said - 1),
            "pour la dilution, C0 est gardée avec tous ses chiffres, arrondie seulement à l'affichage:");
        EXPECT_EQ(*(said - 2), "ou C0 = " + std::string(c.shown) + " mol/L en notation décimale");
        // The typed data travel with it, for the dilution's sheet.
        EXPECT_EQ(result.massPercentText, c.w);
        EXPECT_EQ(result.densityText, c.d);
        EXPECT_EQ(result.molarMassText, c.M);
    }
}

TEST(ComputeStockFromLabel, TypedTextsAreQuotedAsTypedAndNumbersUseTheSeparator) {
    ScopedSeparator scoped(",");
    StockFromLabel result;
    // Spaces around a number are read by ParseFloat and kept in the quotes.
    ComputeStockFromLabel(" 28", "0,90 ", "17,0", 2, result);
    ASSERT_GE(result.lines.size(), 21u);
    EXPECT_EQ(result.lines.at(3), "le pourcentage massique w =  28 %");
    EXPECT_EQ(result.lines.at(4), "la densité d = 0,90 ");
    EXPECT_EQ(result.lines.at(6), "M = 17,0 g/mol");
    // 0.90 x 1000 = 900 g; 0.28 x 900 = 252 g; 252 / 17 = 14.8... -> 15 with two figures.
    EXPECT_EQ(result.lines.at(10),
              "1 L de solution commerciale a une masse de d x 1000 g = 0,90  x 1000 g = 900 g");
    EXPECT_EQ(result.lines.at(12), "elle contient  28 / 100 x 900 g = 252 g de soluté");
    EXPECT_EQ(result.lines.at(18), "C0 = Cm0 / M = 252 g/L / 17,0 g/mol");
    EXPECT_EQ(result.lines.at(20), "ou C0 = 15 mol/L en notation décimale");
    // Intermediate values keep 15 figures with the comma: 0.96 x 1.84 x 1000 = 1766.4.
    ComputeStockFromLabel("96", "1,84", "98,1", 2, result);
    EXPECT_EQ(result.lines.at(12), "elle contient 96 / 100 x 1840 g = 1766,4 g de soluté");
}

TEST(ComputeStockFromLabel, TheSafetyLineFromTenPercentOn) {
    struct Case {
        const char* w;
        bool safety;
    } const cases[] = {
        {"9.99", false}, {"10", true}, {"37", true}, {"3", false},  // the hydrogen peroxide of the pharmacy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ScopedSeparator scoped(".");
        StockFromLabel result;
        ASSERT_EQ(ComputeStockFromLabel(c.w, "1.01", "34.0", 3, result), ConcentrationRefusal::None);
        const bool endsWithSafety = result.lines.back() == kSafety;
        EXPECT_EQ(endsWithSafety, c.safety);
        // The dilution takes its steps for a concentrated stock from the same threshold.
        EXPECT_EQ(result.concentrated, c.safety);
        // Without it the transcript ends on C0, with it one rule and the line follow.
        EXPECT_EQ(result.lines.size(), c.safety ? 25u : 23u);
    }
}

// ---- Refusals and failures -------------------------------------------------------

struct RefusalCase {
    const char* why;
    const char* w;
    const char* d;
    const char* M;
    ConcentrationRefusal refusal;
    LabelDatum datum;  // the one at fault, named by the message
};

TEST(ComputeStockFromLabel, RefusalsLeaveTheResultUntouched) {
    const RefusalCase cases[] = {
        {"empty mass percent", "", "1.19", "36.5", ConcentrationRefusal::EmptyDatum, LabelDatum::MassPercent},
        // d is refused before M is read, so the letters of M do not matter.
        {"empty density", "37", "", "abc", ConcentrationRefusal::EmptyDatum, LabelDatum::Density},
        {"empty molar mass", "37", "1.19", "", ConcentrationRefusal::EmptyDatum, LabelDatum::MolarMass},
        {"zero mass percent", "0", "1.19", "36.5", ConcentrationRefusal::NotPositive,
         LabelDatum::MassPercent},
        {"negative density", "37", "-1.19", "36.5", ConcentrationRefusal::NotPositive, LabelDatum::Density},
        {"minus zero molar mass", "37", "1.19", "-0", ConcentrationRefusal::NotPositive,
         LabelDatum::MolarMass},
        {"mass percent just above 100", "100.01", "1.05", "60.1", ConcentrationRefusal::PercentAbove100,
         LabelDatum::MassPercent},
        // w is judged before d is read.
        {"mass percent checked before the density", "101", "", "36.5", ConcentrationRefusal::PercentAbove100,
         LabelDatum::MassPercent},
        {"density just above 25", "37", "25.01", "36.5", ConcentrationRefusal::ImplausibleDensity,
         LabelDatum::Density},
        // 1.19 g/mL typed as 1190 g/L.
        {"density typed in g/L", "37", "1190", "36.5", ConcentrationRefusal::ImplausibleDensity,
         LabelDatum::Density},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(".");
        StockFromLabel result;
        result.concentrationDecimal = "untouched";
        LabelDatum refused =
            c.datum == LabelDatum::MolarMass ? LabelDatum::MassPercent : LabelDatum::MolarMass;
        EXPECT_EQ(ComputeStockFromLabel(c.w, c.d, c.M, 3, result, &refused), c.refusal);
        EXPECT_EQ(refused, c.datum);
        EXPECT_EQ(result.concentrationDecimal, "untouched");
        EXPECT_TRUE(result.lines.empty());
    }
}

TEST(ComputeStockFromLabel, ARefusalsMessageNamesItsDatumFirst) {
    // French punctuation: a no-break space before the colon.
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::EmptyDatum, LabelDatum::MassPercent),
              "w\u00A0: il faut entrer des nombres positifs");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::NotPositive, LabelDatum::Density),
              "d\u00A0: nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::EmptyDatum, LabelDatum::MolarMass),
              "M\u00A0: il faut entrer des nombres positifs");
    EXPECT_EQ(
        RefusalMessage(ConcentrationRefusal::PercentAbove100, LabelDatum::MassPercent),
        "w\u00A0: le pourcentage massique w ne peut pas dépasser 100 % : vérifiez l'étiquette du flacon.");
    // A conversion names the concentration by its symbol, or M.
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::NotPositive, ConversionDatum::Concentration, "C1"),
              "C1\u00A0: nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::EmptyDatum, ConversionDatum::MolarMass, "C0"),
              "M\u00A0: il faut entrer des nombres positifs");
}

TEST(ComputeStockFromLabel, EachRefusalHasItsMessage) {
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::None), "");
    // The same texts as the check of positive numbers and the dilution.
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::EmptyDatum), "il faut entrer des nombres positifs");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::NotPositive), "nombre négatif ou nul  non autorisé ");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::PercentAbove100),
              "le pourcentage massique w ne peut pas dépasser 100 % : vérifiez l'étiquette du flacon.");
    EXPECT_EQ(RefusalMessage(ConcentrationRefusal::ImplausibleDensity),
              "une densité d supérieure à 25 n'est pas vraisemblable : vérifiez l'étiquette du flacon. La "
              "densité s'écrit sans unité, ou en g/mL ou en kg/L (pas en g/L) : 1,19 pour l'acide "
              "chlorhydrique à 37 %.");
}

TEST(ComputeStockFromLabel, UnreadableDataAndOverflowsThrowWithTheResultUntouched) {
    struct Case {
        const char* why;
        const char* separator;
        const char* w;
        const char* d;
        const char* M;
        const char* message;
    } const cases[] = {
        {"letters", ".", "37 %", "1.19", "36.5", "'37 %' is not a valid floating point value"},
        // A comma or a point is read as the decimal separator, never both in one number.
        {"a comma and a point, the point in force", ".", "37", "1,1.9", "36.5",
         "'1,1.9' is not a valid floating point value"},
        {"a point and a comma, the comma in force", ",", "37", "1,19", "36.5,1",
         "'36.5,1' is not a valid floating point value"},
        {"a datum beyond the 64-bit range", ".", "37", "1.19", "1e400", "Floating point overflow"},
        // C0 = 440.3 / 1e-307 = 4.4E309, beyond the 64-bit range.
        {"a concentration beyond the 64-bit range", ".", "37", "1.19", "1e-307", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        StockFromLabel result;
        try {
            ComputeStockFromLabel(c.w, c.d, c.M, 3, result);
            ADD_FAILURE() << "no failure";
        } catch (const ChemistryError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(result.lines.empty());
        EXPECT_EQ(result.concentrationDecimal, "");
    }
}

// ---- Conversions between mol/L and g/L ---------------------------------------------

struct ConversionCase {
    const char* why;
    const char* separator;
    const char* typed;
    ConcentrationUnit unit;
    const char* M;
    const char* name;
    double concentration;
    double massConcentration;
    std::vector<std::string> lines;
};

TEST(ConvertConcentration, OneConversionEachWay) {
    // clang-format off
    const ConversionCase cases[] = {
        // 3.65 g/L of HCl (M = 36.5 g/mol): C1 = 3.65 / 36.5 = 0.1 mol/L.
        {"g/L to mol/L", ".", "3.65", ConcentrationUnit::GramPerLitre, "36.5", "C1", 0.1, 3.65,
         {"vous avez entré la concentration C1 en g/L: Cm1 = 3.65 g/L",
          "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C1 = Cm1 / M = 3.65 g/L / 36.5 g/mol = "
          "0.1 mol/L"}},
        // 0.100 mol/L of CuSO4·5H2O (M = 249.6 g/mol): Cm0 = 0.1 x 249.6 = 24.96 g/L.
        {"mol/L to g/L", ".", "0.100", ConcentrationUnit::MolePerLitre, "249.6", "C0", 0.1, 24.96,
         {"vous avez entré la concentration C0 en mol/L: C0 = 0.100 mol/L",
          "avec la masse molaire M = 249.6 g/mol, elle vaut en g/L: Cm0 = C0 x M = 0.100 mol/L x 249.6 g/mol = "
          "24.96 g/L"}},
        // 10 g/L of NaCl (M = 58.5): 10 / 58.5 = 0.170940170940170940..., 15 figures.
        {"g/L to mol/L, comma, 15 figures", ",", "10", ConcentrationUnit::GramPerLitre, "58,5", "C0",
         10 / 58.5, 10,
         {"vous avez entré la concentration C0 en g/L: Cm0 = 10 g/L",
          "avec la masse molaire M = 58,5 g/mol, elle vaut en mol/L: C0 = Cm0 / M = 10 g/L / 58,5 g/mol = "
          "0,170940170940171 mol/L"}},
    };
    // clang-format on
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        ConvertedConcentration result;
        ASSERT_EQ(ConvertConcentration(c.typed, c.unit, c.M, c.name, result), ConcentrationRefusal::None);
        EXPECT_DOUBLE_EQ(result.concentration, c.concentration);
        EXPECT_DOUBLE_EQ(result.massConcentration, c.massConcentration);
        EXPECT_EQ(result.lines, c.lines);
    }
}

// The converted concentration is the next calculation's datum: its text must
// read back, also at the top of the 64-bit range.
TEST(ConvertConcentration, TheConvertedTextReadsBackAsTheDatum) {
    struct Case {
        const char* why;
        const char* separator;
        const char* typed;
        const char* M;
        const char* text;
        const char* line;
    } const cases[] = {
        {"HCl", ".", "3.65", "36.5", "0.1",
         "avec la masse molaire M = 36.5 g/mol, elle vaut en mol/L: C1 = Cm1 / M = 3.65 g/L / 36.5 g/mol = "
         "0.1 "
         "mol/L"},
        {"15 figures, comma", ",", "10", "58,5", "0,170940170940171",
         "avec la masse molaire M = 58,5 g/mol, elle vaut en mol/L: C1 = Cm1 / M = 10 g/L / 58,5 g/mol = "
         "0,170940170940171 mol/L"},
        // The largest 64-bit value: its 15 figures rounded (1.79769313486232E308)
        // lie beyond it, and the dilution could not read them.
        {"the largest 64-bit value", ".", "1.7976931348623157e308", "1", "1.79769313486231E308",
         "avec la masse molaire M = 1 g/mol, elle vaut en mol/L: C1 = Cm1 / M = 1.7976931348623157e308 g/L / "
         "1 "
         "g/mol = 1.79769313486231E308 mol/L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedSeparator scoped(c.separator);
        ConvertedConcentration result;
        ASSERT_EQ(ConvertConcentration(c.typed, ConcentrationUnit::GramPerLitre, c.M, "C1", result),
                  ConcentrationRefusal::None);
        EXPECT_EQ(result.concentrationText, c.text);
        EXPECT_EQ(result.lines.at(1), c.line);
        EXPECT_NEAR(StoreDouble(ParseFloat(result.concentrationText)), result.concentration,
                    1e-14 * result.concentration);
    }
}

TEST(ConvertConcentration, RefusalsAndFailures) {
    ScopedSeparator scoped(".");
    ConvertedConcentration result;
    ConversionDatum refused = ConversionDatum::MolarMass;
    EXPECT_EQ(ConvertConcentration("", ConcentrationUnit::GramPerLitre, "36.5", "C1", result, &refused),
              ConcentrationRefusal::EmptyDatum);
    EXPECT_EQ(refused, ConversionDatum::Concentration);
    EXPECT_EQ(ConvertConcentration("3.65", ConcentrationUnit::GramPerLitre, "", "C1", result, &refused),
              ConcentrationRefusal::EmptyDatum);
    EXPECT_EQ(refused, ConversionDatum::MolarMass);
    EXPECT_EQ(ConvertConcentration("0", ConcentrationUnit::MolePerLitre, "36.5", "C1", result, &refused),
              ConcentrationRefusal::NotPositive);
    EXPECT_EQ(refused, ConversionDatum::Concentration);
    EXPECT_EQ(ConvertConcentration("3.65", ConcentrationUnit::GramPerLitre, "-36.5", "C1", result, &refused),
              ConcentrationRefusal::NotPositive);
    EXPECT_EQ(refused, ConversionDatum::MolarMass);
    EXPECT_TRUE(result.lines.empty());
    // 1e300 mol/L x 1e10 g/mol leaves the 64-bit range.
    EXPECT_THROW(ConvertConcentration("1e300", ConcentrationUnit::MolePerLitre, "1e10", "C0", result),
                 EOverflow);
    EXPECT_THROW(ConvertConcentration("abc", ConcentrationUnit::MolePerLitre, "36.5", "C0", result),
                 EConvertError);
    EXPECT_TRUE(result.lines.empty());
}

}  // namespace
}  // namespace chemistry
