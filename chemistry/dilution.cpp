#include "chemistry/dilution.h"

#include <iterator>
#include <optional>

#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');

const std::string kNoMessage;
const std::string kNotADilution =
    "la concentration C1 de la solution fille doit être plus petite que la concentration C0 "
    "de la solution mère : une dilution ne peut pas augmenter la concentration.";
const std::string kTooSmall =
    "le volume de solution mère à prélever est inférieur à 0,1 mL : il est trop petit pour être "
    "mesuré au laboratoire. Préparez un plus grand volume V1, ou diluez d'abord la solution mère.";

// One line each, after the datum they concern.
const std::string kLargeVolumeCaution =
    "attention : V1 est plus grand que 2 L, un volume rare au laboratoire ; vérifiez l'unité : "
    "V1 est en litres.";
const std::string kSmallVolumeCaution =
    "attention : V1 est plus petit que 10 mL, un volume rare au laboratoire ; vérifiez l'unité : "
    "V1 est en litres.";
const std::string kStrongStockCaution =
    "attention : C0 dépasse 20 mol/L, aucune solution mère courante n'est aussi concentrée ; "
    "vérifiez la valeur et l'unité : C0 est en mol/L.";

// The bench steps that every dilution shares.
const std::string kFirstStep =
    "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le flacon);";
const std::string kCloseAndMix =
    ". boucher et retourner plusieurs fois la fiole pour homogénéiser la solution.";
const std::string kCompleteToTheMark = ". compléter avec de l'eau distillée jusqu'au trait de jauge;";
// A concentrated stock goes into water, never the water onto it: it may heat
// and spatter.
const std::string kConcentratedProtection =
    "la solution mère est concentrée : porter des gants et des lunettes de protection; verser la solution "
    "mère dans l'eau, jamais l'eau dans la solution mère.";
const std::string kLetCool =
    "4. agiter doucement la fiole sans la boucher; si elle s'échauffe, la laisser revenir à la température "
    "ambiante;";

// A value rounded to p significant figures from its 15 figures: its two texts.
struct Rounded {
    std::string scientific;
    std::string decimal;
};

Rounded RoundToFigures(double x, int p) {
    const double shown = FromFifteenFigures(x, p);
    Rounded r;
    r.scientific = FormatScientificFigures(shown, p);
    r.decimal = FormatDecimalFigures(shown, p);
    return r;
}

// The standard pipette that the rounded volume (its scientific text, in mL)
// names exactly, or 0. Read back in extended precision: a text at the top of
// the 64-bit range names none and needs no storing.
int StandardPipetteNamedBy(const std::string& scientificMl) {
    const Extended volume = ParseFloat(scientificMl);
    for (int v : kStandardPipettesMl) {
        if (volume == Extended(v)) {
            return v;
        }
    }
    return 0;
}

template <std::size_t N>
bool IsStandard(double volumeMl, const int (&standard)[N]) {
    for (int v : standard) {
        if (volumeMl == v) {
            return true;
        }
    }
    return false;
}

std::string Millilitres(int volume) {
    return FormatInteger(volume) + " mL";
}

// A standard flask that a standard pipette would fill at this dilution factor,
// V1' = Vp x C0 / C1, the one closest to the wanted volume (the smaller on a tie).
struct FlaskChange {
    int pipetteMl = 0;
    int flaskMl = 0;
};

// Whether flask a lies strictly closer to the target than flask b. Compared
// with their midpoint, exact for these small volumes, rather than with the
// distances, which round alike (or are all infinite) for a huge target.
bool Closer(int a, int b, double targetMl) {
    const double midpoint = (a + b) / 2.0;
    return a < b ? targetMl < midpoint : a > b && targetMl > midpoint;
}

std::optional<FlaskChange> StandardFlaskFor(double C0, double C1, double F, double targetMl) {
    // Every pipette holds 1 mL or more, so V1' >= F: far beyond the largest
    // flask none can serve (and Vp x C0 / C1 might leave the 64-bit range).
    constexpr int kLargestFlaskMl = kStandardFlasksMl[std::size(kStandardFlasksMl) - 1];
    if (F > 2 * kLargestFlaskMl) {
        return std::nullopt;
    }
    std::optional<FlaskChange> best;
    for (int pipette : kStandardPipettesMl) {
        const double flask = ToFifteenFigures(StoreDouble(Extended(pipette) * C0 / C1));
        for (int standard : kStandardFlasksMl) {
            if (flask != standard) {
                continue;
            }
            if (!best || Closer(standard, best->flaskMl, targetMl)) {
                best = FlaskChange{pipette, standard};
            }
        }
    }
    return best;
}

}  // namespace

bool IsConcentratedStock(double C0, StockOrigin origin) {
    return origin.concentratedLabel || C0 > kConcentratedStock;
}

DilutionRefusal ComputeDilution(const std::string& stockConcentrationText,
                                const std::string& targetConcentrationText,
                                const std::string& targetVolumeText, int p, const DilutionOutput& output,
                                StockOrigin origin) {
    p = FiguresInRange(p);
    double C0 = 0;
    double C1 = 0;
    double V1 = 0;
    auto refuse = [&output](DilutionDatum datum, DilutionRefusal refusal) {
        if (output.refusedDatum)
            output.refusedDatum(datum);
        return refusal;
    };
    if (const auto refusal = ReadPositiveDatum<DilutionRefusal>(stockConcentrationText, C0)) {
        return refuse(DilutionDatum::StockConcentration, *refusal);
    }
    if (const auto refusal = ReadPositiveDatum<DilutionRefusal>(targetConcentrationText, C1)) {
        return refuse(DilutionDatum::TargetConcentration, *refusal);
    }
    if (const auto refusal = ReadPositiveDatum<DilutionRefusal>(targetVolumeText, V1)) {
        return refuse(DilutionDatum::TargetVolume, *refusal);
    }
    if (C1 >= C0) {
        return refuse(DilutionDatum::TargetConcentration, DilutionRefusal::NotADilution);
    }

    // In extended precision, one rounding when stored. Whatever can overflow
    // is computed before the first delivery.
    const double V0 = StoreDouble(Extended(C1) * V1 / C0);
    const double V0ml = StoreDouble(Extended(V0) * 1000);
    const double F = StoreDouble(Extended(C0) / C1);
    const double V1mlExact = StoreDouble(Extended(V1) * 1000);
    const double V1ml = ToFifteenFigures(V1mlExact);
    if (ToFifteenFigures(V0ml) < kSmallestMeasurableMl) {
        return refuse(DilutionDatum::TargetVolume, DilutionRefusal::TooSmallToMeasure);
    }

    const Rounded litres = RoundToFigures(V0, p);
    const Rounded millilitres = RoundToFigures(V0ml, p);
    const Rounded factor = RoundToFigures(F, p);
    output.putResult(DilutionText::LitreScientific, litres.scientific);
    output.putResult(DilutionText::MillilitreScientific, millilitres.scientific);
    output.putResult(DilutionText::LitreDecimal, litres.decimal);
    output.putResult(DilutionText::MillilitreDecimal, millilitres.decimal);
    output.putResult(DilutionText::Factor, factor.decimal);

    const std::string& c0 = stockConcentrationText;
    const std::string& c1 = targetConcentrationText;
    const std::string& v1 = targetVolumeText;
    const std::string v0Ml = millilitres.decimal + " mL";
    const std::string v1Ml = FormatShortest(V1mlExact) + " mL";
    auto line = output.appendLine;

    line("voici le détail des calculs effectués par l'ordinateur");
    line(kRule);
    line("vous avez entré la concentration de la solution mère suivante:");
    line("C0 = " + c0 + " mol/L");
    if (C0 > kLargestUsualConcentration) {
        line(kStrongStockCaution);
    }
    line(kRule);
    line("vous avez choisi la concentration de la solution fille suivante:");
    line("C1 = " + c1 + " mol/L");
    line("et le volume de solution fille à préparer suivant:");
    line("V1 = " + v1 + " L");
    if (V1ml > kLargestUsualVolumeMl) {
        line(kLargeVolumeCaution);
    } else if (V1ml < kSmallestUsualVolumeMl) {
        line(kSmallVolumeCaution);
    }
    line(kRule);
    line("pendant une dilution, la quantité de matière de soluté ne change pas (n = C x V):");
    line("toute celle prélevée dans la solution mère se retrouve dans la solution fille.");
    line("C0 x V0 = C1 x V1");
    line("le volume de solution mère à prélever est donc donné par: V0 = C1 x V1 / C0");
    line("ici on a : V0 = " + c1 + " mol/L x " + v1 + " L / " + c0 + " mol/L");
    line("Soit : V0 = " + litres.scientific + " L en notation scientifique normalisée");
    line("ou V0 = " + litres.decimal + " L en notation décimale");
    line("soit en millilitres : V0 = " + millilitres.scientific + " mL ou V0 = " + v0Ml);
    line(kRule);
    line("le facteur de dilution est donné par: F = C0 / C1 = V1 / V0");
    line("ici on a : F = " + c0 + " mol/L / " + c1 + " mol/L");
    line("Soit : F = " + factor.decimal + " : la solution fille est " + factor.decimal +
         " fois moins concentrée que la solution mère.");
    line("vous pouvez utiliser une calculatrice pour vérifier les calculs");
    line(kRule);
    line("au laboratoire:");
    if (IsConcentratedStock(C0, origin)) {
        line(kConcentratedProtection);
        line(kFirstStep);
        line(
            "2. verser environ la moitié du volume de la fiole en eau distillée dans la fiole jaugée de V1 "
            "= " +
            v1Ml + ";");
        line("3. prélever V0 = " + v0Ml +
             " de solution mère et les verser lentement dans l'eau de la fiole;");
        line(kLetCool);
        line(CompleteToTheMarkStep(5));
        line(CloseAndMixStep(6));
    } else {
        line(kFirstStep);
        line("2. prélever V0 = " + v0Ml +
             " de solution mère et les verser dans la fiole jaugée de V1 = " + v1Ml + ";");
        line(CompleteToTheMarkStep(3));
        line(CloseAndMixStep(4));
    }
    line(kRule);
    line("verrerie à utiliser:");
    if (const int pipette = StandardPipetteNamedBy(millilitres.scientific)) {
        line("pour prélever V0 = " + v0Ml + " : une pipette jaugée de " + Millilitres(pipette) + ".");
    } else {
        line("aucune pipette jaugée standard ne donne V0 = " + v0Ml +
             " : utilisez une pipette graduée ou une burette graduée.");
        if (const auto change = StandardFlaskFor(C0, C1, F, V1ml)) {
            line("ou bien préparez V1 = " + Millilitres(change->flaskMl) + " (fiole jaugée de " +
                 Millilitres(change->flaskMl) + ") : il faudra prélever " + Millilitres(change->pipetteMl) +
                 " avec une pipette jaugée de " + Millilitres(change->pipetteMl) + ".");
        }
    }
    line(FlaskLine("V1", V1mlExact));
    return DilutionRefusal::None;
}

std::string RefusalMessage(DilutionRefusal refusal, DilutionDatum datum) {
    switch (datum) {
        case DilutionDatum::StockConcentration:
            return NamedRefusal("C0", RefusalMessage(refusal));
        case DilutionDatum::TargetConcentration:
            return NamedRefusal("C1", RefusalMessage(refusal));
        case DilutionDatum::TargetVolume:
            break;
    }
    return NamedRefusal("V1", RefusalMessage(refusal));
}

const std::string& RefusalMessage(DilutionRefusal refusal) {
    switch (refusal) {
        case DilutionRefusal::None:
            break;
        case DilutionRefusal::EmptyDatum:
            return kNotANumber;
        case DilutionRefusal::NotPositive:
            return kNotPositive;
        case DilutionRefusal::NotADilution:
            return kNotADilution;
        case DilutionRefusal::TooSmallToMeasure:
            return kTooSmall;
    }
    return kNoMessage;
}

std::string CompleteToTheMarkStep(int number) {
    return FormatInteger(number) + kCompleteToTheMark;
}

std::string CloseAndMixStep(int number) {
    return FormatInteger(number) + kCloseAndMix;
}

std::string FlaskLine(const std::string& symbol, double volumeMl) {
    const std::string volume = FormatShortest(volumeMl) + " mL";
    if (IsStandard(ToFifteenFigures(volumeMl), kStandardFlasksMl))
        return "pour préparer " + symbol + " = " + volume + " : une fiole jaugée de " + volume + ".";
    return "aucune fiole jaugée standard ne contient " + symbol + " = " + volume +
           " : choisissez si possible 25, 50, 100, 200, 250, 500 ou 1000 mL.";
}

}  // namespace chemistry
