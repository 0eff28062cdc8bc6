#include "chemistry/standard_series.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "chemistry/dilution.h"
#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"

namespace chemistry {
namespace {

const std::string kRule(55, '_');

// The separator of the French prose of the messages, whatever the one in force.
constexpr std::string_view kProseSeparator = ",";

// Blanks and ";" separate the numbers of a list.
constexpr std::string_view kListSeparators = "; \t\r\n";

std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = text.find_first_not_of(kListSeparators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kListSeparators, start);
        items.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = text.find_first_not_of(kListSeparators, end);
    }
    return items;
}

// The listed concentrations, in the order typed; an item ParseFloat refuses
// refuses the list, one beyond the 64-bit range throws EOverflow.
std::optional<SeriesRefusal> ReadList(const std::string& text, int count, std::vector<double>& values) {
    const std::vector<std::string_view> items = SplitList(text);
    if (items.empty()) {
        return SeriesRefusal::EmptyDatum;
    }
    for (const std::string_view item : items) {
        Extended read;
        try {
            read = ParseFloatEitherSeparator(item);
        } catch (const EConvertError&) {
            return SeriesRefusal::UnreadableList;
        }
        const double value = StoreDouble(read);
        if (value <= 0) {
            return SeriesRefusal::NotPositive;
        }
        values.push_back(value);
    }
    if (static_cast<int>(values.size()) != count) {
        return SeriesRefusal::CountMismatch;
    }
    return std::nullopt;
}

// n concentrations evenly spaced from the lowest to the highest, both kept as read.
// `datum` follows the bound being read; the order of the bounds refuses the lowest.
std::optional<SeriesRefusal> ReadRange(const SeriesData& data, std::vector<double>& values,
                                       SeriesDatum& datum) {
    double lowest = 0;
    double highest = 0;
    datum = SeriesDatum::LowestConcentration;
    if (const auto refusal = ReadPositiveDatum<SeriesRefusal>(data.lowestConcentration, lowest)) {
        return *refusal;
    }
    datum = SeriesDatum::HighestConcentration;
    if (const auto refusal = ReadPositiveDatum<SeriesRefusal>(data.highestConcentration, highest)) {
        return *refusal;
    }
    if (lowest >= highest) {
        datum = SeriesDatum::LowestConcentration;
        return SeriesRefusal::RangeNotIncreasing;
    }
    const Extended step = (Extended(highest) - lowest) / (data.count - 1);
    values.push_back(lowest);
    for (int i = 1; i < data.count - 1; ++i) {
        values.push_back(StoreDouble(Extended(lowest) + step * i));
    }
    values.push_back(highest);
    return std::nullopt;
}

// A result to p significant figures, rounded from its 15 figures.
std::string Figures(double x, int p) {
    return FormatDecimalFigures(FromFifteenFigures(x, p), p);
}

// A value rounded to p significant figures from its 15 figures: its text and
// the number it stands for, which is only compared: in extended precision, where 18 figures that
// are not a whole number never read as one; and as a 64-bit value, compared
// with the 15-figure readings, a rounding past the top of the range being
// infinity.
struct Rounded {
    std::string text;
    DecimalForm form;
    Extended exact;
    double value = 0;
};

Rounded RoundToFigures(double x, int p) {
    const double shown = FromFifteenFigures(x, p);
    Rounded r;
    r.text = FormatDecimalFigures(shown, p);
    r.form = ToDecimalForm(shown, p, kUnlimitedDecimals);
    r.exact = ParseFloat("0." + r.form.digits + "E" + std::to_string(r.form.exponent), ".");
    r.value = r.exact.ToDouble();
    return r;
}

// Digits after the decimal point of a rounded value (0 for a whole number).
int DecimalPlaces(const DecimalForm& form) {
    const int places = static_cast<int>(form.digits.size()) - form.exponent;
    return places > 0 ? places : 0;
}

// Whether the burette, read to kBuretteReadingMl, measures the rounded volume:
// a whole number of tenths, or of hundredths ending in 5.
bool BuretteReads(const Rounded& millilitres) {
    static_assert(kBuretteReadingMl == 0.05, "the test below is written for a reading of 0.05 mL");
    const int places = DecimalPlaces(millilitres.form);
    return places <= 1 || (places == 2 && millilitres.form.digits.back() == '5');
}

// The standard volume equal to `volumeMl`, or 0.
template <std::size_t N>
int StandardNamedBy(Extended volumeMl, const int (&standard)[N]) {
    for (int v : standard) {
        if (volumeMl == Extended(v)) {
            return v;
        }
    }
    return 0;
}

std::string Millilitres(int volume) {
    return FormatInteger(volume) + " mL";
}

// "25, 50, 100, 200, 250, 500 ou 1000 mL"
std::string StandardFlaskList() {
    std::string list;
    for (std::size_t i = 0; i < std::size(kStandardFlasksMl); ++i) {
        if (i > 0) {
            list += i + 1 == std::size(kStandardFlasksMl) ? " ou " : ", ";
        }
        list += FormatInteger(kStandardFlasksMl[i]);
    }
    return list + " mL";
}

// One standard, computed before anything is delivered.
struct Standard {
    SeriesStandard row;
    double V0 = 0;  // L
    std::string litres;
    std::string glasswareLine;
};

}  // namespace

SeriesRefusal ComputeSeries(const SeriesData& data, int p, const SeriesOutput& output, SeriesDatum* refused) {
    p = FiguresInRange(p);
    SeriesDatum unused = SeriesDatum::None;
    SeriesDatum& datum = refused ? *refused : unused;
    const bool listed = data.spacing == SeriesSpacing::Listed;
    double C0 = 0;
    double Vf = 0;
    datum = SeriesDatum::StockConcentration;
    if (const auto refusal = ReadPositiveDatum<SeriesRefusal>(data.stockConcentration, C0)) {
        return *refusal;
    }
    datum = SeriesDatum::FlaskVolume;
    if (const auto refusal = ReadPositiveDatum<SeriesRefusal>(data.flaskVolume, Vf)) {
        return *refusal;
    }
    const int n = data.count;
    datum = SeriesDatum::Count;
    if (n < kSeriesMinStandards || n > kSeriesMaxStandards) {
        return SeriesRefusal::CountOutOfRange;
    }
    std::vector<double> C;
    datum = listed ? SeriesDatum::ConcentrationList : SeriesDatum::LowestConcentration;
    const auto refusal = listed ? ReadList(data.concentrationList, n, C) : ReadRange(data, C, datum);
    if (refusal) {
        return *refusal;
    }
    datum = listed ? SeriesDatum::ConcentrationList : SeriesDatum::HighestConcentration;
    for (const double c : C) {
        if (c >= C0) {
            return SeriesRefusal::NotADilution;
        }
    }
    // Nothing below refuses a datum but the 0.1 mL limit, which names Vf.
    datum = SeriesDatum::None;

    // In extended precision, one rounding when stored. Whatever can overflow
    // is computed before the first delivery.
    const double VfMlExact = StoreDouble(Extended(Vf) * 1000);
    const double VfMl = ToFifteenFigures(VfMlExact);
    const std::string vfMl = FormatShortest(VfMlExact) + " mL";
    const std::string readingMl = FormatShortest(kBuretteReadingMl) + " mL";
    const std::string& c0 = data.stockConcentration;
    const std::string& vf = data.flaskVolume;
    std::vector<Standard> standards;
    Extended totalLitres = 0;
    for (int i = 0; i < n; ++i) {
        Standard s;
        s.V0 = StoreDouble(Extended(C[i]) * Vf / C0);
        const double V0ml = StoreDouble(Extended(s.V0) * 1000);
        const double F = StoreDouble(Extended(C0) / C[i]);
        if (ToFifteenFigures(V0ml) < kSmallestMeasurableMl) {
            datum = SeriesDatum::FlaskVolume;
            return SeriesRefusal::TooSmallToMeasure;
        }
        totalLitres += s.V0;

        const Rounded millilitres = RoundToFigures(V0ml, p);
        SeriesStandard& row = s.row;
        row.index = i + 1;
        row.concentration = Figures(C[i], p);
        row.stockMillilitres = millilitres.text;
        row.factor = Figures(F, p);
        s.litres = Figures(s.V0, p);

        const std::string which =
            "solution " + FormatInteger(row.index) + " : V0 = " + millilitres.text + " mL : ";
        if (const int pipette = StandardNamedBy(millilitres.exact, kStandardPipettesMl)) {
            row.glassware = SeriesGlassware::VolumetricPipette;
            row.pipetteMl = pipette;
            row.glasswareText = "pipette jaugée de " + Millilitres(row.pipetteMl);
            s.glasswareLine = which + "une " + row.glasswareText + ".";
        } else if (millilitres.value > kBuretteMl) {
            row.glassware = SeriesGlassware::GraduatedPipette;
            row.glasswareText = "pipette graduée";
            s.glasswareLine = which +
                              "aucune pipette jaugée standard ne le donne, et il dépasse la burette de " +
                              Millilitres(kBuretteMl) + " : une pipette graduée.";
        } else if (BuretteReads(millilitres)) {
            row.glassware = SeriesGlassware::Burette;
            row.glasswareText = "burette de " + Millilitres(kBuretteMl);
            s.glasswareLine = which + "aucune pipette jaugée standard ne le donne ; la burette graduée de " +
                              Millilitres(kBuretteMl) + ", lue à " + readingMl + " près, le donne.";
        } else {
            row.glassware = SeriesGlassware::GraduatedPipette;
            row.glasswareText = "pipette graduée";
            s.glasswareLine = which + "aucune pipette jaugée standard ne le donne, et la burette, lue à " +
                              readingMl + " près, ne le donne pas : une pipette graduée.";
        }
        if (ToFifteenFigures(V0ml) < kImpreciseBelowMl) {
            row.caution = SeriesCaution::Imprecise;
        } else if (millilitres.value >= VfMl) {
            row.caution = SeriesCaution::ReachesFlask;
        }
        standards.push_back(std::move(s));
    }
    const double usedMl = StoreDouble(StoreDouble(totalLitres) * Extended(1000));
    const double neededMl = StoreDouble(Extended(usedMl) * (100 + kStockMarginPercent) / 100);

    for (const Standard& s : standards) {
        output.putStandard(s.row);
    }
    const std::string used = Figures(usedMl, p);
    const std::string needed = Figures(neededMl, p);
    output.putStock(used, needed);

    auto line = output.appendLine;
    line("voici le détail des calculs effectués par l'ordinateur");
    line(kRule);
    line("vous avez entré la concentration de la solution mère suivante:");
    line("C0 = " + c0 + " mol/L");
    line("et le volume de chaque solution étalon suivant:");
    line("Vf = " + vf + " L");
    if (data.spacing == SeriesSpacing::Listed) {
        line("vous avez choisi " + FormatInteger(n) + " solutions étalons de concentrations (en mol/L):");
        line(data.concentrationList);
    } else {
        line("vous avez choisi " + FormatInteger(n) +
             " solutions étalons de concentrations régulièrement espacées, de:");
        line("C = " + data.lowestConcentration + " mol/L à C = " + data.highestConcentration + " mol/L");
    }
    line(kRule);
    line("pour chaque solution étalon, la quantité de matière de soluté ne change pas (n = C x V):");
    line("toute celle prélevée dans la solution mère se retrouve dans la fiole jaugée.");
    line("C0 x V0 = C x Vf");
    line("le volume de solution mère à prélever est donc donné par: V0 = C x Vf / C0");
    line("et le facteur de dilution par: F = C0 / C = Vf / V0");
    line(kRule);
    for (const Standard& s : standards) {
        const SeriesStandard& row = s.row;
        line("solution " + FormatInteger(row.index) + " : V0 = " + row.concentration + " mol/L x " + vf +
             " L / " + c0 + " mol/L = " + s.litres + " L = " + row.stockMillilitres + " mL ; F = " + c0 +
             " / " + row.concentration + " = " + row.factor);
    }
    line("vous pouvez utiliser une calculatrice pour vérifier les calculs");
    line(kRule);
    line("verrerie à utiliser:");
    for (const Standard& s : standards) {
        line(s.glasswareLine);
    }
    if (StandardNamedBy(Extended(VfMl), kStandardFlasksMl)) {
        line("pour préparer chaque solution étalon, Vf = " + vfMl + " : " + FormatInteger(n) +
             " fioles jaugées de " + vfMl + ", une par solution.");
    } else {
        line("aucune fiole jaugée standard ne contient Vf = " + vfMl + " : choisissez si possible " +
             StandardFlaskList() + ".");
    }
    line(kRule);
    const SeriesStandard& first = standards.front().row;
    line("au laboratoire, pour chaque solution étalon (ici la solution 1):");
    line(
        "1. verser un peu de solution mère dans un bécher propre et sec (ne jamais pipeter dans le flacon);");
    line("2. prélever V0 = " + first.stockMillilitres + " mL de solution mère (" + first.glasswareText +
         ") et les verser dans la fiole jaugée de Vf = " + vfMl + ";");
    line("3. compléter avec de l'eau distillée jusqu'au trait de jauge;");
    line("4. boucher et retourner plusieurs fois la fiole pour homogénéiser la solution;");
    line("5. écrire sur la fiole le numéro de la solution et sa concentration C = " + first.concentration +
         " mol/L.");
    line(kRule);
    line("volume de solution mère utilisé pour toute la gamme : " + used + " mL");
    line("avec une marge de " + FormatInteger(kStockMarginPercent) + " % : prévoir " + needed +
         " mL de solution mère dans le bécher.");
    for (const Standard& s : standards) {
        const SeriesStandard& row = s.row;
        const std::string which =
            "attention : solution " + FormatInteger(row.index) + " : V0 = " + row.stockMillilitres + " mL ";
        if (row.caution == SeriesCaution::Imprecise) {
            line(which + "est inférieur à " + FormatShortest(kImpreciseBelowMl) +
                 " mL : il sera mesuré avec peu de précision. Préparez un plus grand volume Vf, ou diluez "
                 "d'abord la solution mère.");
        } else if (row.caution == SeriesCaution::ReachesFlask) {
            line(which + "atteint Vf = " + vfMl + " à " + FormatInteger(p) +
                 " chiffres significatifs : cette solution ne se distingue pas de la solution mère.");
        }
    }
    return SeriesRefusal::None;
}

std::string SeriesRefusalMessage(SeriesRefusal refusal) {
    switch (refusal) {
        case SeriesRefusal::None:
            break;
        case SeriesRefusal::EmptyDatum:
            return kNotANumber;
        case SeriesRefusal::NotPositive:
            return kNotPositive;
        case SeriesRefusal::CountOutOfRange:
            return "le nombre de solutions étalons doit être compris entre " +
                   FormatInteger(kSeriesMinStandards) + " et " + FormatInteger(kSeriesMaxStandards) + ".";
        case SeriesRefusal::UnreadableList:
            return "la liste des concentrations contient un élément qui n'est pas un nombre : séparez les "
                   "concentrations par des points-virgules (;) ou des espaces, et écrivez-les avec la "
                   "virgule ou le point comme séparateur décimal.";
        case SeriesRefusal::CountMismatch:
            return "la liste doit contenir autant de concentrations que de solutions étalons demandées (n).";
        case SeriesRefusal::RangeNotIncreasing:
            return "la concentration la plus basse doit être plus petite que la concentration la plus haute.";
        case SeriesRefusal::NotADilution:
            return "chaque concentration de la gamme doit être plus petite que la concentration C0 de la "
                   "solution mère : une dilution ne peut pas augmenter la concentration.";
        case SeriesRefusal::TooSmallToMeasure:
            return "le volume de solution mère à prélever pour une solution de la gamme est inférieur à " +
                   FormatShortest(kSmallestMeasurableMl, kProseSeparator) +
                   " mL : il est trop petit pour être mesuré au laboratoire. Préparez un plus grand volume "
                   "Vf, ou diluez d'abord la solution mère.";
    }
    return {};
}

std::string SeriesDatumName(SeriesDatum datum) {
    switch (datum) {
        case SeriesDatum::None:
            break;
        case SeriesDatum::StockConcentration:
            return "C0";
        case SeriesDatum::FlaskVolume:
            return "Vf";
        case SeriesDatum::Count:
            return "n";
        case SeriesDatum::ConcentrationList:
            return "la liste";
        case SeriesDatum::LowestConcentration:
            return "la plus basse";
        case SeriesDatum::HighestConcentration:
            return "la plus haute";
    }
    return {};
}

std::string SeriesRefusalMessage(SeriesRefusal refusal, SeriesDatum datum) {
    const std::string message = SeriesRefusalMessage(refusal);
    if (message.empty() || datum == SeriesDatum::None) {
        return message;
    }
    return NamedRefusal(SeriesDatumName(datum), message);
}

}  // namespace chemistry
