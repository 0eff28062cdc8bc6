#include "chemistry/solution.h"

#include "chemistry/dilution.h"
#include "chemistry/errors.h"
#include "chemistry/extended.h"
#include "chemistry/number_text.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');
// Line 8 is one underscore shorter and ends with a space.
const std::string kShortRule = std::string(54, '_') + " ";

// The single significant digit of the p = 1 results.
constexpr const char* kOneDigitPattern = "#.E+";

// The decimal form of a one-digit scientific text: the number it reads back
// as, in general format with the precision 1 asked for (which acts as 2).
std::string OneDigitDecimal(const std::string& scientific) {
    return FormatGeneral(ReadQuantity(scientific), 1, 1);
}

}  // namespace

void ComputeSoluteMass(const std::string& volumeText, const std::string& concentrationText,
                       const std::string& molarMassText, int p, const SoluteMassOutput& output) {
    const double c = ReadQuantity(concentrationText);
    const double V = ReadQuantity(volumeText);
    const double M = ReadQuantity(molarMassText);

    // Factors in the order c, V, M, in extended precision; one rounding when stored.
    const double m = StoreDouble(Extended(c) * V * M);
    const double kg = StoreDouble(Extended(m) / 1000);
    // Both units written from their 15 figures, so that they round alike.
    const double gramsShown = FromFifteenFigures(m, p);
    const double kilogramsShown = FromFifteenFigures(kg, p);

    std::string gramScientific;
    std::string gramDecimalShown;  // what line 20 quotes
    if (p == 1) {
        const std::string kgScientific = FormatPattern(kilogramsShown, kOneDigitPattern);
        output.putResult(SoluteMassText::KilogramScientific, kgScientific);
        output.putResult(SoluteMassText::KilogramDecimal, OneDigitDecimal(kgScientific));
        gramScientific = FormatPattern(gramsShown, kOneDigitPattern);
        output.putResult(SoluteMassText::GramScientific, gramScientific);
        gramDecimalShown = output.putResult(SoluteMassText::GramDecimal, OneDigitDecimal(gramScientific));
    } else {
        gramScientific = FormatExponent(gramsShown, p, 2);
        const std::string gramDecimal = FormatGeneral(gramsShown, p, 2);
        output.putResult(SoluteMassText::KilogramScientific, FormatExponent(kilogramsShown, p, 2));
        output.putResult(SoluteMassText::GramScientific, gramScientific);
        output.putResult(SoluteMassText::KilogramDecimal, FormatGeneral(kilogramsShown, p, 2));
        output.putResult(SoluteMassText::GramDecimal, gramDecimal);
        gramDecimalShown = gramDecimal;
    }

    output.appendLine("voici le détail des calculs effectués par l ordinateur");
    output.appendLine(kRule);
    output.appendLine("vous avez entré le volume de solution  suivant");
    output.appendLine("V=" + volumeText + "L");
    output.appendLine(kRule);
    output.appendLine("vous avez choisi la concentration suivante:");
    output.appendLine(" c =" + concentrationText + "mol/L");

    // c x V alone may leave the 64-bit range even when m fits.
    const double n = StoreDouble(Extended(c) * V);
    const std::string nText = FormatGeneral(FromFifteenFigures(n, 6), 6, 3);

    output.appendLine(kShortRule);
    output.appendLine("la quantité de matière est donnée par n = c xV");
    output.appendLine("ici , on a : n=" + concentrationText + "mol/L x" + volumeText + "L");
    output.appendLine(" Soit n=" + nText + "mol");
    output.appendLine(kRule);
    output.appendLine("vous avez entré la masse molaire suivante");
    output.appendLine("M=" + molarMassText + "g/mol");
    output.appendLine(kRule);
    output.appendLine("la masse de soluté solide nécessaire est donnée par:");
    output.appendLine(" m = M x n ");
    output.appendLine("ici on a : m =" + molarMassText + "g/mol" + "x" + nText + "mol");
    if (p == 1) {
        output.appendLine("Soit : m = " + gramScientific + " g  en notation scientifique normalisée");
    } else {
        output.appendLine("Soit : m = " + gramScientific + "g  en notation scientfique normalisée");
    }
    output.appendLine("ou m =" + gramDecimalShown + " g en notation décimale");
    output.appendLine("vous pouvez utiliser la calculatrice de windows pour vérifier les calculs");
}

std::vector<std::string> SolutionBenchLines(const std::string& volumeText, const std::string& gramText) {
    double Vml = 0;
    double m = 0;
    try {
        Vml = StoreDouble(Extended(ReadQuantity(volumeText)) * 1000);
        m = ReadQuantity(gramText);
    } catch (const ChemistryError&) {
        return {};
    }
    if (!(Vml > 0) || !(m > 0))
        return {};
    const std::string mass = "m = " + gramText + " g";
    const std::string flask = "la fiole jaugée de V = " + FormatShortest(Vml) + " mL";
    return {
        kRule,
        "au laboratoire:",
        "1. poser une coupelle de pesée propre et sèche sur la balance et faire la tare;",
        "2. peser " + mass + " de soluté solide dans la coupelle;",
        "3. verser le solide dans " + flask + " à l'aide d'un entonnoir;",
        "4. rincer la coupelle et l'entonnoir avec de l'eau distillée, en recueillant l'eau de rinçage dans "
        "la fiole;",
        "5. ajouter de l'eau distillée jusqu'aux trois quarts environ de la fiole, puis agiter pour "
        "dissoudre "
        "tout le solide;",
        CompleteToTheMarkStep(6),
        CloseAndMixStep(7),
        kRule,
        "verrerie à utiliser:",
        "pour peser " + mass +
            " : une balance, une coupelle de pesée et une spatule; un entonnoir pour "
            "verser le solide dans la fiole.",
        FlaskLine("V", Vml),
    };
}

}  // namespace chemistry
