#include "chemistry/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chemistry/errors.h"
#include "chemistry/tests/scoped_separator.h"
#include "chemistry/tests/uncertainty_cases.inc"

namespace chemistry {
namespace {

// Relative distance, for results compared with the exact ones of the generator.
double RelativeGap(double got, double exact) {
    return std::fabs(got - exact) / std::fabs(exact);
}

// ---- Arithmetic ---------------------------------------------------------------

struct SqrtCase {
    std::uint16_t signExponent;
    std::uint64_t significand;
    std::uint16_t rootSignExponent;
    std::uint64_t rootSignificand;
};

TEST(UncertaintyArithmetic, SquareRootIsCorrectlyRoundedAsExactIntegersSay) {
    const SqrtCase cases[] = {UNCERTAINTY_SQRT_CASES};
    for (const SqrtCase& c : cases) {
        const Extended root = ExtendedSquareRoot(Extended::FromBits(c.signExponent, c.significand));
        EXPECT_EQ(root.SignExponentBits(), c.rootSignExponent)
            << std::hex << c.signExponent << " " << c.significand;
        EXPECT_EQ(root.SignificandBits(), c.rootSignificand)
            << std::hex << c.signExponent << " " << c.significand;
    }
}

TEST(UncertaintyArithmetic, SquareRootOfSpecialValues) {
    EXPECT_EQ(ExtendedSquareRoot(Extended(4.0)), Extended(2.0));
    EXPECT_EQ(ExtendedSquareRoot(Extended(0x1p-1000)), Extended(0x1p-500));
    const Extended minusZero = ExtendedSquareRoot(-Extended());
    EXPECT_TRUE(minusZero.IsZero());
    EXPECT_TRUE(minusZero.SignBit());
    EXPECT_TRUE(ExtendedSquareRoot(Extended::Infinity()).IsInfinite());
    EXPECT_TRUE(ExtendedSquareRoot(Extended(-1)).IsNaN());
    EXPECT_TRUE(ExtendedSquareRoot(Extended::Infinity(true)).IsNaN());
    EXPECT_TRUE(ExtendedSquareRoot(Extended::DefaultNaN()).IsNaN());
}

TEST(UncertaintyArithmetic, TypeBIsTheToleranceOverRootThree) {
    // a / √3 to 15 figures: 0,01 / √3 = 0,00577350269189626; 0,10 / √3 = 0,0577350269189626.
    EXPECT_EQ(FormatShortest(StoreDouble(TypeBFromTolerance(0.01)), ","), "0,00577350269189626");
    EXPECT_EQ(FormatShortest(StoreDouble(TypeBFromTolerance(0.10)), ","), "0,0577350269189626");
    EXPECT_EQ(FormatShortest(StoreDouble(TypeBFromTolerance(0.020)), ","), "0,0115470053837925");
    EXPECT_TRUE(TypeBFromTolerance(0).IsZero());
}

// ---- The writing rule ----------------------------------------------------------------

struct WritingCase {
    const char* why;
    double value;
    double u;
    double relative;
    int figures;
    const char* value_;
    const char* u_;
    const char* relative_;
    int place;
    const char* line;
};

const WritingCase kWritingCases[] = {
    {"the solution's worked example", 0.1001602564102564, 0.00023843, 0.0023805, 2, "0,10016", "0,00024",
     "0,24", -5, "c = 0,10016 mol/L ; u(c) = 0,00024 mol/L (0,24 %)"},
    {"the same with one figure", 0.1001602564102564, 0.00023843, 0.0023805, 1, "0,1002", "0,0002", "0,24", -4,
     "c = 0,1002 mol/L ; u(c) = 0,0002 mol/L"},
    {"0,000995 carries to 0,0010", 0.1234567, 0.000995, 0.00806, 2, "0,1235", "0,0010", "0,81", -4,
     "c = 0,1235 mol/L ; u(c) = 0,0010 mol/L (0,81 %)"},
    {"0,000995 with one figure", 0.1234567, 0.000995, 0.00806, 1, "0,123", "0,001", "0,81", -3,
     "c = 0,123 mol/L ; u(c) = 0,001 mol/L"},
    {"9,96 carries to 10: the value to the units", 123.456, 9.96, 0.0807, 2, "123", "10", "8,1", 0,
     "c = 123 mol/L ; u(c) = 10 mol/L (8,1 %)"},
    {"9,96 with one figure: to the tens", 123.456, 9.96, 0.0807, 1, "120", "10", "8,1", 1,
     "c = 120 mol/L ; u(c) = 10 mol/L"},
    {"a tie goes up: 0,0145", 1.23456, 0.0145, 0.0117, 2, "1,235", "0,015", "1,2", -3,
     "c = 1,235 mol/L ; u(c) = 0,015 mol/L (1,2 %)"},
    {"a tie of the value goes up: 0,100165", 0.100165, 0.00024, 0.0024, 2, "0,10017", "0,00024", "0,24", -5,
     "c = 0,10017 mol/L ; u(c) = 0,00024 mol/L (0,24 %)"},
    {"a tie of the relative uncertainty: 0,245 %", 0.1, 0.000245, 0.00245, 2, "0,10000", "0,00025", "0,25",
     -5, "c = 0,10000 mol/L ; u(c) = 0,00025 mol/L (0,25 %)"},
    {"a value that rounds to zero", 0.00004, 0.0012, 30, 2, "0,0000", "0,0012", "3000", -4,
     "c = 0,0000 mol/L ; u(c) = 0,0012 mol/L (3000 %)"},
    {"u of 120: zeros carry the tens", 12345, 123, 0.00996, 2, "12350", "120", "1,0", 1,
     "c = 12350 mol/L ; u(c) = 120 mol/L (1,0 %)"},
    {"every source exact", 0.1001602564102564, 0, 0, 2, "0,100160256410256", "0", "0", 0,
     "c = 0,100160256410256 mol/L ; u(c) = 0 mol/L (0 %)"},
};

TEST(UncertaintyWriting, WritesEachCaseByTheRule) {
    for (const WritingCase& c : kWritingCases) {
        SCOPED_TRACE(c.why);
        const WrittenUncertainty w =
            WriteWithUncertainty("c", {c.value, c.u, c.relative}, "mol/L", c.figures, ",");
        EXPECT_EQ(w.value, c.value_);
        EXPECT_EQ(w.uncertainty, c.u_);
        EXPECT_EQ(w.relative, c.relative_);
        EXPECT_EQ(w.place, c.place);
        EXPECT_EQ(w.line, c.line);
    }
}

TEST(UncertaintyWriting, FiguresOutsideOneAndTwo) {
    const UncertainValue x{0.1001602564102564, 0.00023843, 0.0023805};
    EXPECT_EQ(WriteWithUncertainty("c", x, "mol/L", 0, ",").uncertainty, "0,0002");
    EXPECT_EQ(WriteWithUncertainty("c", x, "mol/L", -5, ",").uncertainty, "0,0002");
    EXPECT_EQ(WriteWithUncertainty("c", x, "mol/L", 3, ",").uncertainty, "0,00024");
}

TEST(UncertaintyWriting, UsesTheSeparatorInForce) {
    const UncertainValue x{0.1001602564102564, 0.00023843, 0.0023805};
    {
        ScopedSeparator separator(".");
        EXPECT_EQ(WriteWithUncertainty("c", x, "mol/L", 2).line,
                  "c = 0.10016 mol/L ; u(c) = 0.00024 mol/L (0.24 %)");
    }
    {
        ScopedSeparator separator(",");
        EXPECT_EQ(WriteWithUncertainty("c", x, "mol/L", 2).line,
                  "c = 0,10016 mol/L ; u(c) = 0,00024 mol/L (0,24 %)");
    }
}

// The rule against the generator's exact decimal arithmetic, 300 inputs of
// every scale, half of them on a decimal tie as typed.
struct GeneratedWriting {
    double value;
    double u;
    double relative;
    int figures;
    const char* separator;
    const char* value_;
    const char* u_;
    const char* relative_;
    int place;
    const char* line;
};

TEST(UncertaintyWriting, AgreesWithExactDecimalArithmetic) {
    const GeneratedWriting cases[] = {UNCERTAINTY_WRITING_CASES};
    for (const GeneratedWriting& c : cases) {
        SCOPED_TRACE(c.line);
        const WrittenUncertainty w =
            WriteWithUncertainty("c", {c.value, c.u, c.relative}, "mol/L", c.figures, c.separator);
        EXPECT_EQ(w.value, c.value_);
        EXPECT_EQ(w.uncertainty, c.u_);
        EXPECT_EQ(w.relative, c.relative_);
        EXPECT_EQ(w.place, c.place);
        EXPECT_EQ(w.line, c.line);
    }
}

TEST(UncertaintyWriting, RoundsFromFifteenFigures) {
    const DecimalForm a = RoundFromFifteenFigures(0.000995, 2);
    EXPECT_EQ(a.digits, "1");
    EXPECT_EQ(a.exponent, -2);
    // 0,000245 is 2,44999999999999992e-4 as a 64-bit value: read at 15
    // figures it is the tie, and goes up, where its 18 digits alone go down.
    const DecimalForm b = RoundFromFifteenFigures(0.000245, 2);
    EXPECT_EQ(b.digits, "25");
    EXPECT_EQ(b.exponent, -3);
    EXPECT_EQ(ToDecimalForm(0.000245, 2, kUnlimitedDecimals).digits, "24");
    const DecimalForm c = RoundFromFifteenFiguresAt(0.1001602564102564, -5);
    EXPECT_EQ(c.digits, "10016");
    EXPECT_EQ(c.exponent, 0);
    EXPECT_EQ(WriteAtPlace(c, -5, ","), "0,10016");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(-0.00004, -4), -4, ","), "0,0000");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(-0.00005, -4), -4, ","), "-0,0001");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(99.96, -1), -1, ","), "100,0");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(12, 1), 1, ","), "10");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(4, 1), 1, ","), "0");
    EXPECT_EQ(WriteAtPlace(RoundFromFifteenFiguresAt(5, 1), 1, ","), "10");
}

TEST(UncertaintyWriting, Percentages) {
    EXPECT_EQ(PercentText(0.0023805, ","), "0,24");
    EXPECT_EQ(PercentText(0.94118, ","), "94");
    EXPECT_EQ(PercentText(0.05882, ","), "5,9");
    EXPECT_EQ(PercentText(1, ","), "100");
    EXPECT_EQ(PercentText(0.003, "."), "0.30");
    EXPECT_EQ(PercentText(0, ","), "0");
}

// ---- p against the uncertainty ---------------------------------------------------

TEST(UncertaintyFigures, TellsWhetherPShowsMoreOrFewerDecimals) {
    const WrittenUncertainty fine =
        WriteWithUncertainty("c", {0.1001602564102564, 0.00023843, 0.0023805}, "mol/L", 2, ",");
    const WrittenUncertainty coarse =
        WriteWithUncertainty("c", {0.1001602564102564, 0.0023843, 0.023805}, "mol/L", 2, ",");
    struct Case {
        const char* why;
        double shown;
        int p;
        const WrittenUncertainty* written;
        FiguresVerdict verdict;
        int place;
        const char* sentence;
    };
    const Case cases[] = {
        {"the worked example: p = 3 stops before u's place", 0.100, 3, &fine, FiguresVerdict::FewerDecimals,
         -3,
         "Avec p = 3, c = 0,100 mol/L s'arrête aux millièmes ; l'incertitude u(c) = 0,00024 mol/L permet "
         "d'écrire c jusqu'aux cent-millièmes : c = 0,10016 mol/L. p = 3 montre moins de décimales que "
         "l'incertitude ne le justifie : on peut en garder davantage."},
        {"p = 5 goes past u's place", 0.10016, 5, &coarse, FiguresVerdict::MoreDecimals, -5,
         "Avec p = 5, c = 0,10016 mol/L s'arrête aux cent-millièmes ; l'incertitude u(c) = 0,0024 mol/L ne "
         "permet d'écrire c que jusqu'aux dix-millièmes : c = 0,1002 mol/L. p = 5 montre plus de décimales "
         "que l'incertitude ne le justifie : les derniers chiffres ne sont pas sûrs."},
        {"p = 4 stops at u's place", 0.1002, 4, &coarse, FiguresVerdict::SameDecimals, -4,
         "Avec p = 4, c = 0,1002 mol/L s'arrête aux dix-millièmes, là où l'incertitude u(c) = 0,0024 mol/L "
         "le permet : p = 4 convient."},
        {"a carry moves p's place: 9,96 to 2 figures is 10", 9.96, 2, &fine, FiguresVerdict::FewerDecimals, 0,
         "Avec p = 2, c = 10 mol/L s'arrête aux unités ; l'incertitude u(c) = 0,00024 mol/L permet d'écrire "
         "c "
         "jusqu'aux cent-millièmes : c = 0,10016 mol/L. p = 2 montre moins de décimales que l'incertitude ne "
         "le justifie : on peut en garder davantage."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FiguresComparison f =
            CompareFiguresWithUncertainty("c", c.shown, c.p, *c.written, "mol/L", ",");
        EXPECT_EQ(f.verdict, c.verdict);
        EXPECT_EQ(f.figuresPlace, c.place);
        EXPECT_EQ(f.sentence, c.sentence);
    }
    const WrittenUncertainty exact = WriteWithUncertainty("c", {0.1, 0, 0}, "mol/L", 2, ",");
    const FiguresComparison f = CompareFiguresWithUncertainty("c", 0.100, 3, exact, "mol/L", ",");
    EXPECT_EQ(f.verdict, FiguresVerdict::ExactData);
    EXPECT_EQ(
        f.sentence,
        "Avec p = 3, c = 0,100 mol/L s'arrête aux millièmes ; toutes les données sont prises comme exactes "
        ": l'incertitude ne limite pas les chiffres de c.");
}

TEST(UncertaintyFigures, NamesEveryPlace) {
    EXPECT_EQ(PlaceName(0), "aux unités");
    EXPECT_EQ(PlaceName(-1), "aux dixièmes");
    EXPECT_EQ(PlaceName(-5), "aux cent-millièmes");
    EXPECT_EQ(PlaceName(-9), "aux milliardièmes");
    EXPECT_EQ(PlaceName(-10), "à la 10e décimale");
    EXPECT_EQ(PlaceName(1), "aux dizaines");
    EXPECT_EQ(PlaceName(6), "aux millions");
    EXPECT_EQ(PlaceName(7), "au chiffre des 10^7");
}

// ---- The models --------------------------------------------------------------------

// CuSO4·5H2O: M = 249,6 g/mol, V = 0,1000 L, m = 2,50 g; balance ±0,01 g, flask ±0,10 mL.
SolidPreparation CopperSulfate() {
    return {2.50, 249.6, 0.1000, 0.01, 0.10};
}

// C0 = 0,100 mol/L at 0,24 %, V0 = 10,0 mL (pipette ±0,020 mL), V1 = 0,1000 L (flask ±0,10 mL).
DilutionPreparation TenfoldDilution() {
    DilutionPreparation d;
    d.stockConcentration = 0.100;
    d.stockRelativePercent = 0.24;
    d.pipettedMl = 10.0;
    d.pipetteKind = GlasswareKind::VolumetricPipette;
    d.pipetteToleranceMl = 0.020;
    d.flaskLitres = 0.1000;
    d.flaskToleranceMl = 0.10;
    return d;
}

TEST(UncertaintyModels, SolutionWorkedExample) {
    const UncertaintyBudget b = PreparedFromSolid(CopperSulfate());
    EXPECT_EQ(FormatShortest(b.result.value, ","), "0,100160256410256");
    ASSERT_EQ(b.sources.size(), 2u);
    EXPECT_EQ(b.sources[0].name, "la balance");
    EXPECT_EQ(b.sources[1].name, "la fiole jaugée");
    EXPECT_EQ(b.sources[1].value, 100);
    EXPECT_EQ(FormatFixed(b.sources[0].relative * 100, 6, 4, ","), "0,2309");
    EXPECT_EQ(FormatFixed(b.sources[1].relative * 100, 6, 4, ","), "0,0577");
    EXPECT_EQ(FormatFixed(b.result.relative * 100, 6, 4, ","), "0,2380");
    EXPECT_EQ(FormatGeneral(b.result.uncertainty, 5, 3, ","), "0,00023843");
    EXPECT_EQ(FormatFixed(b.sources[0].share * 100, 6, 1, ","), "94,1");
    EXPECT_EQ(WriteWithUncertainty("c", b.result, "mol/L", 2, ",").line,
              "c = 0,10016 mol/L ; u(c) = 0,00024 mol/L (0,24 %)");
    EXPECT_EQ(WriteWithUncertainty("c", b.result, "mol/L", 1, ",").line,
              "c = 0,1002 mol/L ; u(c) = 0,0002 mol/L");
    EXPECT_EQ(LargestShareLine(b, "c", ","), "la balance : 94 % de u(c)²");
}

TEST(UncertaintyModels, DilutionWorkedExample) {
    const UncertaintyBudget b = PreparedByDilution(TenfoldDilution());
    ASSERT_EQ(b.sources.size(), 3u);
    EXPECT_EQ(b.sources[0].name, "la solution mère");
    EXPECT_EQ(b.sources[1].name, "la pipette jaugée");
    EXPECT_EQ(b.sources[2].name, "la fiole jaugée");
    EXPECT_EQ(FormatFixed(b.sources[0].relative * 100, 6, 4, ","), "0,2400");
    EXPECT_EQ(FormatFixed(b.sources[1].relative * 100, 6, 4, ","), "0,1155");
    EXPECT_EQ(FormatFixed(b.sources[2].relative * 100, 6, 4, ","), "0,0577");
    EXPECT_EQ(FormatFixed(b.result.relative * 100, 6, 4, ","), "0,2725");
    EXPECT_EQ(WriteWithUncertainty("C1", b.result, "mol/L", 2, ",").line,
              "C1 = 0,010000 mol/L ; u(C1) = 0,000027 mol/L (0,27 %)");
    EXPECT_EQ(LargestShareLine(b, "C1", ","), "la solution mère : 78 % de u(C1)²");
}

TEST(UncertaintyModels, DilutionWithAnExactStockLeavesItOut) {
    DilutionPreparation d = TenfoldDilution();
    d.stockRelativePercent.reset();
    const UncertaintyBudget b = PreparedByDilution(d);
    ASSERT_EQ(b.sources.size(), 2u);
    EXPECT_EQ(b.sources[0].symbol, "V0");
    EXPECT_EQ(FormatFixed(b.result.relative * 100, 6, 4, ","), "0,1291");
    const std::vector<std::string> lines = BudgetLines(b, "C1", 2, ",");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "C0 est pris comme exact : son incertitude n'est pas comptée.");
}

TEST(UncertaintyTolerances, RefusesANegativeToleranceOrOneNotSmallerThanItsQuantity) {
    struct Case {
        const char* why;
        double tolerance;
        double quantity;
        ToleranceRefusal refusal;
    };
    const Case cases[] = {
        {"the flask's ±0,10 mL", 0.10, 100, ToleranceRefusal::None},
        {"zero: exact", 0, 100, ToleranceRefusal::None},
        {"negative", -0.10, 100, ToleranceRefusal::Negative},
        {"as large as the flask", 100, 100, ToleranceRefusal::NotSmallerThanQuantity},
        {"larger than the mass", 3, 2.5, ToleranceRefusal::NotSmallerThanQuantity},
        {"u(C0)/C0 of 100 %", 100, 100, ToleranceRefusal::NotSmallerThanQuantity},
        {"not a number", std::nan(""), 100, ToleranceRefusal::NotSmallerThanQuantity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CheckTolerance(c.tolerance, c.quantity), c.refusal);
    }
    EXPECT_EQ(ToleranceRefusalMessage(ToleranceRefusal::None), "");
    EXPECT_EQ(ToleranceRefusalMessage(ToleranceRefusal::Negative), "une tolérance ne peut pas être négative");
    EXPECT_EQ(ToleranceRefusalMessage(ToleranceRefusal::NotSmallerThanQuantity),
              "la tolérance doit être plus petite que la grandeur mesurée");
}

TEST(UncertaintyModels, RefusesAZeroDatum) {
    SolidPreparation s = CopperSulfate();
    s.volumeLitres = 0;
    EXPECT_THROW(PreparedFromSolid(s), EZeroDivide);
    DilutionPreparation d = TenfoldDilution();
    d.pipettedMl = 0;
    EXPECT_THROW(PreparedByDilution(d), EZeroDivide);
}

struct GeneratedSolid {
    double mass, molarMass, volume, balance, flask;
    double c, relative, u, balanceShare;
};

TEST(UncertaintyModels, SolidAgreesWithExactArithmetic) {
    const GeneratedSolid cases[] = {UNCERTAINTY_SOLID_CASES};
    for (const GeneratedSolid& g : cases) {
        SCOPED_TRACE(testing::Message() << g.mass << " g, M " << g.molarMass << ", V " << g.volume);
        const UncertaintyBudget b = PreparedFromSolid({g.mass, g.molarMass, g.volume, g.balance, g.flask});
        EXPECT_LT(RelativeGap(b.result.value, g.c), 1e-15);
        EXPECT_LT(RelativeGap(b.result.relative, g.relative), 1e-15);
        EXPECT_LT(RelativeGap(b.result.uncertainty, g.u), 1e-15);
        EXPECT_LT(std::fabs(b.sources[0].share - g.balanceShare), 1e-15);
        EXPECT_LT(std::fabs(b.sources[0].share + b.sources[1].share - 1), 1e-15);
    }
}

struct GeneratedDilution {
    double C0, relativePercent, V0, pipette, V1, flask;
    double c, relative, u;
};

TEST(UncertaintyModels, DilutionAgreesWithExactArithmetic) {
    const GeneratedDilution cases[] = {UNCERTAINTY_DILUTION_CASES};
    for (const GeneratedDilution& g : cases) {
        SCOPED_TRACE(testing::Message() << "C0 " << g.C0 << " at " << g.relativePercent << " %, V0 " << g.V0
                                        << " mL, V1 " << g.V1 << " L");
        DilutionPreparation d;
        d.stockConcentration = g.C0;
        if (g.relativePercent > 0)
            d.stockRelativePercent = g.relativePercent;
        d.pipettedMl = g.V0;
        d.pipetteToleranceMl = g.pipette;
        d.flaskLitres = g.V1;
        d.flaskToleranceMl = g.flask;
        const UncertaintyBudget b = PreparedByDilution(d);
        EXPECT_LT(RelativeGap(b.result.value, g.c), 1e-15);
        EXPECT_LT(RelativeGap(b.result.relative, g.relative), 1e-15);
        EXPECT_LT(RelativeGap(b.result.uncertainty, g.u), 1e-15);
    }
}

// ---- The budget --------------------------------------------------------------------

TEST(UncertaintyBudgetLines, SolutionWorkedExample) {
    UncertaintyBudget b = PreparedFromSolid(CopperSulfate());
    b.sources[0].valueText = "2,50";
    b.sources[1].toleranceText = "0,10";
    const std::vector<std::string> expected = {
        "M = 249,6 g/mol est pris comme exact : son incertitude n'est pas comptée.",
        "la balance : m = 2,50 g ; ± 0,01 g ; u(m) = 0,01 / √3 = 0,0058 g ; u(m)/m = 0,23 % ; 94 % de u(c)²",
        "la fiole jaugée : V = 100 mL ; ± 0,10 mL ; u(V) = 0,10 / √3 = 0,058 mL ; u(V)/V = 0,058 % ; 5,9 % "
        "de "
        "u(c)²",
        "u(c)/c = √((u(m)/m)² + (u(V)/V)²) = 0,24 %",
        "u(c) = c × u(c)/c = 0,00024 mol/L",
    };
    EXPECT_EQ(BudgetLines(b, "c", 2, ","), expected);
}

TEST(UncertaintyBudgetLines, DilutionWorkedExample) {
    const UncertaintyBudget b = PreparedByDilution(TenfoldDilution());
    const std::vector<std::string> expected = {
        "la solution mère : C0 = 0,1 mol/L ; u(C0)/C0 = 0,24 % (donnée) ; u(C0) = 0,00024 mol/L ; 78 % de "
        "u(C1)²",
        "la pipette jaugée : V0 = 10 mL ; ± 0,02 mL ; u(V0) = 0,02 / √3 = 0,012 mL ; u(V0)/V0 = 0,12 % ; 18 "
        "% de "
        "u(C1)²",
        "la fiole jaugée : V1 = 100 mL ; ± 0,1 mL ; u(V1) = 0,1 / √3 = 0,058 mL ; u(V1)/V1 = 0,058 % ; 4,5 % "
        "de "
        "u(C1)²",
        "u(C1)/C1 = √((u(C0)/C0)² + (u(V0)/V0)² + (u(V1)/V1)²) = 0,27 %",
        "u(C1) = C1 × u(C1)/C1 = 0,000027 mol/L",
    };
    EXPECT_EQ(BudgetLines(b, "C1", 2, ","), expected);
}

// ---- The simulation ------------------------------------------------------------------

TEST(UncertaintySimulation, SplitMixFromItsSeed) {
    const std::uint64_t expected[] = {UNCERTAINTY_SPLITMIX_2019};
    SplitMix64 generator(kSimulationSeed);
    for (std::uint64_t x : expected)
        EXPECT_EQ(generator.Next(), x);
    SplitMix64 again(kSimulationSeed);
    EXPECT_EQ(again.NextUniform(), static_cast<double>(expected[0] >> 11) * 0x1p-53);
}

// The same bits in every build: natively, with long double as double, on
// 64-bit ARM and in WebAssembly (each tree runs this test).
TEST(UncertaintySimulation, SolutionGivesTheSameFiguresEverywhere) {
    const UncertaintyBudget b = PreparedFromSolid(CopperSulfate());
    const Simulation s = SimulatePreparation(b);
    EXPECT_EQ(s.draws, 100000);
    EXPECT_EQ(s.mean, 0x1.9a425b4ac3f48p-4);
    EXPECT_EQ(s.standardDeviation, 0x1.f49be602403fep-13);
    EXPECT_EQ(s.lowest, 0x1.9836524b0e136p-4);
    EXPECT_EQ(s.highest, 0x1.9c4e2b7d9cc8ap-4);
    const std::vector<int> counts = {877,  2466, 3827, 5518, 6141, 6130, 6271, 6343, 6099, 6227,
                                     6282, 6375, 6072, 6213, 6195, 6264, 5674, 3891, 2283, 852};
    EXPECT_EQ(s.counts, counts);
    // The same draws made again in 40-digit decimals by the generator.
    const double oracle[] = {UNCERTAINTY_SIMULATION_SOLID};
    EXPECT_LT(RelativeGap(s.mean, oracle[0]), 1e-14);
    EXPECT_LT(RelativeGap(s.standardDeviation, oracle[1]), 1e-12);
    ASSERT_EQ(s.edges.size(), 21u);
    EXPECT_EQ(s.edges.front(), s.lowest);
    EXPECT_EQ(s.edges.back(), s.highest);
    const std::vector<std::string> expected = {
        "simulation : 100\u00A0000 préparations tirées au hasard, chaque source selon sa loi rectangulaire "
        "(générateur SplitMix64, graine 2019)",
        "moyenne des c simulées : 0,10016 mol/L ; écart-type : 0,00024 mol/L",
        "la simulation donne u(c) = 0,00024 mol/L, comme le calcul",
    };
    EXPECT_EQ(SimulationLines(s, b, "c", "mol/L", 2, ","), expected);
}

TEST(UncertaintySimulation, DilutionGivesTheSameFiguresEverywhere) {
    const UncertaintyBudget b = PreparedByDilution(TenfoldDilution());
    const Simulation s = SimulatePreparation(b);
    EXPECT_EQ(s.mean, 0x1.47ad6daefd716p-7);
    EXPECT_EQ(s.standardDeviation, 0x1.ca764d8953404p-16);
    const std::vector<int> counts = {180,  859,  2047, 3587, 5069, 6313, 7683, 8420, 8515, 8330,
                                     8310, 8337, 8164, 7334, 6239, 4781, 3193, 1802, 719,  118};
    EXPECT_EQ(s.counts, counts);
    const double oracle[] = {UNCERTAINTY_SIMULATION_DILUTION};
    EXPECT_LT(RelativeGap(s.mean, oracle[0]), 1e-14);
    EXPECT_LT(RelativeGap(s.standardDeviation, oracle[1]), 1e-12);
    const std::vector<std::string> lines = SimulationLines(s, b, "C1", "mol/L", 2, ",");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "moyenne des C1 simulées : 0,010000 mol/L ; écart-type : 0,000027 mol/L");
    EXPECT_EQ(lines[2], "la simulation donne u(C1) = 0,000027 mol/L, comme le calcul");
}

TEST(UncertaintySimulation, WritesTheHistogramEdgesToTheWidthsPlace) {
    const Simulation s = SimulatePreparation(PreparedFromSolid(CopperSulfate()));
    const std::vector<std::string> edges = HistogramEdgeTexts(s, ",");
    ASSERT_EQ(edges.size(), 21u);
    // Width (0,10066 - 0,099661) / 20 = 0,0000500 to 2 figures: six places.
    EXPECT_EQ(edges.front(), "0,099661");
    EXPECT_EQ(edges[1], "0,099711");
    EXPECT_EQ(edges.back(), "0,100660");
    for (std::size_t i = 1; i < edges.size(); ++i)
        EXPECT_LT(edges[i - 1], edges[i]) << "edges written alike";
}

TEST(UncertaintySimulation, HistogramOfExactDataIsOneBin) {
    SolidPreparation d = CopperSulfate();
    d.balanceToleranceGrams = 0;
    d.flaskToleranceMl = 0;
    const Simulation s = SimulatePreparation(PreparedFromSolid(d), 1000, 10);
    EXPECT_EQ(s.standardDeviation, 0);
    EXPECT_EQ(s.counts.front(), 1000);
    EXPECT_EQ(s.lowest, s.highest);
    const std::vector<std::string> edges = HistogramEdgeTexts(s, ",");
    ASSERT_EQ(edges.size(), 11u);
    EXPECT_EQ(edges.front(), "0,100160256410256");
    EXPECT_EQ(edges.back(), "0,100160256410256");
}

}  // namespace
}  // namespace chemistry
