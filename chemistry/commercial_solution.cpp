#include "chemistry/commercial_solution.h"

#include <optional>

#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');

const std::string kNoMessage;
const std::string kPercentAbove100 = "le pourcentage massique w ne peut pas dépasser " +
                                     FormatInteger(kLargestMassPercent) +
                                     " % : vérifiez l'étiquette du flacon.";
const std::string kImplausibleDensity =
    "une densité d supérieure à " + FormatInteger(kLargestDensity) +
    " n'est pas vraisemblable : vérifiez l'étiquette du flacon. La densité s'écrit sans unité, ou en g/mL "
    "ou en kg/L (pas en g/L) : 1,19 pour l'acide chlorhydrique à 37 %.";

// The mass of 1 L of water, in g: a density d makes 1 L of solution weigh d x 1000 g.
constexpr int kWaterGramsPerLitre = 1000;

struct Rounded {
    std::string scientific;
    std::string decimal;
};

// A result to p significant figures from its 15 figures, as the dilution writes its own.
Rounded RoundToFigures(double x, int p) {
    const double shown = FromFifteenFigures(x, p);
    return {FormatScientificFigures(shown, p), FormatDecimalFigures(shown, p)};
}

// "3 chiffres significatifs", "1 chiffre significatif".
std::string FiguresInWords(int p) {
    return FormatInteger(p) + (p == 1 ? " chiffre significatif" : " chiffres significatifs");
}

// The name of the mass concentration of concentration `name`: "C1" -> "Cm1".
std::string MassName(const std::string& name) {
    return name.empty() ? "Cm" : name.substr(0, 1) + "m" + name.substr(1);
}

}  // namespace

ConcentrationRefusal ComputeStockFromLabel(const std::string& massPercentText, const std::string& densityText,
                                           const std::string& molarMassText, int p, StockFromLabel& result,
                                           LabelDatum* refused) {
    p = FiguresInRange(p);
    double w = 0;
    double d = 0;
    double M = 0;
    auto refuse = [refused](LabelDatum datum, ConcentrationRefusal refusal) {
        if (refused)
            *refused = datum;
        return refusal;
    };
    if (const auto refusal = ReadPositiveDatum<ConcentrationRefusal>(massPercentText, w)) {
        return refuse(LabelDatum::MassPercent, *refusal);
    }
    if (w > kLargestMassPercent) {
        return refuse(LabelDatum::MassPercent, ConcentrationRefusal::PercentAbove100);
    }
    if (const auto refusal = ReadPositiveDatum<ConcentrationRefusal>(densityText, d)) {
        return refuse(LabelDatum::Density, *refusal);
    }
    if (d > kLargestDensity) {
        return refuse(LabelDatum::Density, ConcentrationRefusal::ImplausibleDensity);
    }
    if (const auto refusal = ReadPositiveDatum<ConcentrationRefusal>(molarMassText, M)) {
        return refuse(LabelDatum::MolarMass, *refusal);
    }

    // In extended precision, one rounding when stored; C0 (the one that can
    // overflow, for a tiny M) before anything is handed over.
    const Extended massConcentration = Extended(w) / 100 * d * kWaterGramsPerLitre;
    const double Cm0 = StoreDouble(massConcentration);
    const double C0 = StoreDouble(massConcentration / M);
    const double litreMass = StoreDouble(Extended(d) * kWaterGramsPerLitre);

    const Rounded molar = RoundToFigures(C0, p);
    const Rounded mass = RoundToFigures(Cm0, p);
    const std::string& wText = massPercentText;
    const std::string& dText = densityText;
    const std::string& mText = molarMassText;
    const std::string water = FormatInteger(kWaterGramsPerLitre) + " g";
    const std::string litreGrams = FormatShortest(litreMass) + " g";
    const std::string solute = FormatShortest(Cm0);

    StockFromLabel out;
    out.concentration = C0;
    out.massConcentration = Cm0;
    out.concentrationScientific = molar.scientific;
    out.concentrationDecimal = molar.decimal;
    out.massConcentrationScientific = mass.scientific;
    out.massConcentrationDecimal = mass.decimal;
    out.concentrationText = FormatDatum(C0);
    out.massPercentText = massPercentText;
    out.densityText = densityText;
    out.molarMassText = molarMassText;
    out.concentrated = w >= kConcentratedMassPercent;
    auto line = [&out](std::string text) { out.lines.push_back(std::move(text)); };

    line("voici le détail des calculs effectués par l'ordinateur");
    line(kRule);
    line("vous avez relevé sur l'étiquette du flacon de solution commerciale:");
    line("le pourcentage massique w = " + wText + " %");
    line("la densité d = " + dText);
    line("et vous avez entré la masse molaire du soluté suivante:");
    line("M = " + mText + " g/mol");
    line(kRule);
    line("1 L d'eau a une masse de " + water + "; la densité d compare la masse d'un volume de solution");
    line("à celle du même volume d'eau:");
    line("1 L de solution commerciale a une masse de d x " + water + " = " + dText + " x " + water + " = " +
         litreGrams);
    line("le pourcentage massique w est la masse de soluté contenue dans 100 g de solution:");
    line("elle contient " + wText + " / 100 x " + litreGrams + " = " + solute + " g de soluté");
    line("la concentration massique de la solution commerciale est donc: Cm0 = " + solute + " g/L");
    line("Soit : Cm0 = " + mass.scientific + " g/L en notation scientifique normalisée");
    line("ou Cm0 = " + mass.decimal + " g/L en notation décimale");
    line(kRule);
    line("la concentration de la solution commerciale est donnée par: C0 = Cm0 / M");
    line("C0 = Cm0 / M = " + solute + " g/L / " + mText + " g/mol");
    line("Soit : C0 = " + molar.scientific + " mol/L en notation scientifique normalisée");
    line("ou C0 = " + molar.decimal + " mol/L en notation décimale");
    line("pour la dilution, C0 est gardée avec tous ses chiffres, arrondie seulement à l'affichage:");
    line("C0 = " + out.concentrationText + " mol/L (affichée à " + FiguresInWords(p) + ")");
    if (out.concentrated) {
        line(kRule);
        line("attention : une solution commerciale à " + FormatInteger(kConcentratedMassPercent) +
             " % ou plus est concentrée; porter des gants et des lunettes de protection, et pour diluer "
             "verser toujours la solution concentrée dans l'eau, jamais l'eau dans la solution concentrée.");
    }
    result = std::move(out);
    return ConcentrationRefusal::None;
}

ConcentrationRefusal ConvertConcentration(const std::string& concentrationText, ConcentrationUnit unit,
                                          const std::string& molarMassText, const std::string& name,
                                          ConvertedConcentration& result, ConversionDatum* refused) {
    double typed = 0;
    double M = 0;
    if (const auto refusal = ReadPositiveDatum<ConcentrationRefusal>(concentrationText, typed)) {
        if (refused)
            *refused = ConversionDatum::Concentration;
        return *refusal;
    }
    if (const auto refusal = ReadPositiveDatum<ConcentrationRefusal>(molarMassText, M)) {
        if (refused)
            *refused = ConversionDatum::MolarMass;
        return *refusal;
    }

    const std::string massName = MassName(name);
    const std::string molarMass = "M = " + molarMassText + " g/mol";
    ConvertedConcentration out;
    if (unit == ConcentrationUnit::GramPerLitre) {
        out.massConcentration = typed;
        out.concentration = StoreDouble(Extended(typed) / M);
        out.concentrationText = FormatDatum(out.concentration);
        out.lines = {
            "vous avez entré la concentration " + name + " en g/L: " + massName + " = " + concentrationText +
                " g/L",
            "avec la masse molaire " + molarMass + ", elle vaut en mol/L: " + name + " = " + massName +
                " / M = " + concentrationText + " g/L / " + molarMassText +
                " g/mol = " + out.concentrationText + " mol/L",
        };
    } else {
        out.concentration = typed;
        out.concentrationText = FormatDatum(typed);
        out.massConcentration = StoreDouble(Extended(typed) * M);
        out.lines = {
            "vous avez entré la concentration " + name + " en mol/L: " + name + " = " + concentrationText +
                " mol/L",
            "avec la masse molaire " + molarMass + ", elle vaut en g/L: " + massName + " = " + name +
                " x M = " + concentrationText + " mol/L x " + molarMassText +
                " g/mol = " + FormatShortest(out.massConcentration) + " g/L",
        };
    }
    result = std::move(out);
    return ConcentrationRefusal::None;
}

std::string RefusalMessage(ConcentrationRefusal refusal, LabelDatum datum) {
    switch (datum) {
        case LabelDatum::MassPercent:
            return NamedRefusal("w", RefusalMessage(refusal));
        case LabelDatum::Density:
            return NamedRefusal("d", RefusalMessage(refusal));
        case LabelDatum::MolarMass:
            break;
    }
    return NamedRefusal("M", RefusalMessage(refusal));
}

std::string RefusalMessage(ConcentrationRefusal refusal, ConversionDatum datum, const std::string& name) {
    return NamedRefusal(datum == ConversionDatum::Concentration ? name : "M", RefusalMessage(refusal));
}

const std::string& RefusalMessage(ConcentrationRefusal refusal) {
    switch (refusal) {
        case ConcentrationRefusal::None:
            break;
        case ConcentrationRefusal::EmptyDatum:
            return kNotANumber;
        case ConcentrationRefusal::NotPositive:
            return kNotPositive;
        case ConcentrationRefusal::PercentAbove100:
            return kPercentAbove100;
        case ConcentrationRefusal::ImplausibleDensity:
            return kImplausibleDensity;
    }
    return kNoMessage;
}

}  // namespace chemistry
