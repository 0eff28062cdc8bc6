#include "tools/series_tool.h"

#include <utility>

#include "chemistry/errors.h"
#include "chemistry/number_text.h"
#include "tools/figures_check.h"
#include "tools/series_sheet.h"

namespace tools {
namespace {

const std::string kStock = "stock";
const std::string kFlask = "flask";
const std::string kCount = "count";
const std::string kSpacing = "spacing";
const std::string kLowest = "lowest";
const std::string kHighest = "highest";
const std::string kList = "list";
const std::string kTable = "table";
const std::string kStockUsed = "stock-used";
const std::string kStockNeeded = "stock-needed";
const std::string kMemo = "memo";
const std::string kPrint = "print";
const std::string kCalibrate = "calibrate";

// The columns of the table, in order.
const std::string kColumns[] = {"column-number", "column-concentration", "column-stock", "column-factor",
                                "column-glassware"};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += (k == 0 ? "" : "\n") + lines[k];
    return text;
}

chemistry::SeriesSpacing SpacingOf(const Values& typed) {
    return ValueOf(typed, kSpacing) == "listed" ? chemistry::SeriesSpacing::Listed
                                                : chemistry::SeriesSpacing::Even;
}

// n as the face hands it over; one that is no whole number counts as 0,
// which the calculation refuses as out of range.
int CountOf(const Values& typed) {
    try {
        return chemistry::ParseInteger(Trimmed(ValueOf(typed, kCount)));
    } catch (const chemistry::EConvertError&) {
        return 0;
    }
}

// The box of the datum a refusal or a failure is about; "" for None.
const std::string& BoxOf(chemistry::SeriesDatum datum) {
    static const std::string none;
    switch (datum) {
        case chemistry::SeriesDatum::None:
            break;
        case chemistry::SeriesDatum::StockConcentration:
            return kStock;
        case chemistry::SeriesDatum::FlaskVolume:
            return kFlask;
        case chemistry::SeriesDatum::Count:
            return kCount;
        case chemistry::SeriesDatum::ConcentrationList:
            return kList;
        case chemistry::SeriesDatum::LowestConcentration:
            return kLowest;
        case chemistry::SeriesDatum::HighestConcentration:
            return kHighest;
    }
    return none;
}

// The numbers of a list as the calculation splits it: ";" and blanks
// separate, a run of them counting as one.
std::vector<std::string> ListNumbers(const std::string& list) {
    std::vector<std::string> numbers;
    std::string number;
    for (const char c : list) {
        if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!number.empty())
                numbers.push_back(std::exchange(number, {}));
        } else {
            number += c;
        }
    }
    if (!number.empty())
        numbers.push_back(number);
    return numbers;
}

// What "vérifier " reads: C0, Vf, then the lowest and the highest, or each
// number of the list (an empty list is one empty datum).
std::vector<std::string> CheckedTexts(const Values& boxes) {
    std::vector<std::string> texts{ValueOf(boxes, kStock), ValueOf(boxes, kFlask)};
    if (SpacingOf(boxes) == chemistry::SeriesSpacing::Even) {
        texts.push_back(ValueOf(boxes, kLowest));
        texts.push_back(ValueOf(boxes, kHighest));
    } else {
        const std::vector<std::string> numbers = ListNumbers(ValueOf(boxes, kList));
        if (numbers.empty())
            texts.emplace_back();
        texts.insert(texts.end(), numbers.begin(), numbers.end());
    }
    return texts;
}

// The table, the stock boxes, and the standards handed over: emptied.
void EmptyResults(Outcome& shown, std::vector<std::string>& concentrations) {
    shown.Text(kStockUsed, "");
    shown.Text(kStockNeeded, "");
    shown.Table(kTable, {});
    shown.Enable(kCalibrate, false);
    concentrations.clear();
}

}  // namespace

SeriesTool::SeriesTool(std::string program) : program_(std::move(program)) {}

const std::vector<std::string>& SeriesTool::HelpText() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "",
        "le séparateur décimal est d'abord celui de l'ordinateur",
        "(la virgule en France); après un appui sur \"vérifier\",",
        "c'est le point, dans toutes les fenêtres.",
        "les nombres peuvent être tapés avec la virgule ou le point.",
        "",
        "Vous trouverez ici le détail des calculs effectués par l'ordinateur.",
        "",
        "une gamme de solutions étalons se prépare à partir d'une même",
        "solution mère: pour chaque solution étalon, on prélève un volume V0",
        "de solution mère, on le verse dans une fiole jaugée de volume Vf,",
        "puis on complète avec de l'eau distillée jusqu'au trait de jauge.",
        "",
        "les concentrations se donnent soit régulièrement espacées (la plus",
        "basse et la plus haute), soit en liste, séparées par des",
        "points-virgules (;) ou des espaces.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "la quantité de matière de soluté ne change pas:",
        "C0 x V0 = C x Vf",
        "",
        "V0 = C x Vf / C0",
        "",
        "F = C0 / C = Vf / V0",
        "",
        "C0 désigne la concentration de la solution mère (en mol/L).",
        "C désigne la concentration d'une solution étalon (en mol/L).",
        "Vf est le volume de chaque solution étalon (en L).",
        "V0 est le volume de solution mère à prélever (en mL).",
        "F est le facteur de dilution (sans unité).",
        "",
        "un exemple complet:",
        "",
        "C0 = 0.0100 mol/L",
        "Vf = 0.0500 L",
        "n = 5, de C = 0.0010 mol/L à C = 0.0050 mol/L",
        "",
        "V0 = 5.0 mL, 10 mL, 15 mL, 20 mL et 25 mL",
        "F = 10, 5.0, 3.3, 2.5 et 2.0",
        "",
        "on prélève 5, 10, 20 et 25 mL avec des pipettes jaugées,",
        "15 mL avec la burette de 25 mL; on utilise 75 mL de solution",
        "mère: avec une marge de 20 %, on en prévoit 90 mL.",
    };
    return lines;
}

const std::vector<std::string>& SeriesTool::ResetText() {
    return SeparatorRemark();
}

const std::vector<Field>& SeriesTool::Fields() {
    using chemistry::FormatInteger;
    static const std::vector<Field> fields = {
        {.id = "title", .label = "préparation d'une gamme de solutions étalons"},
        {.id = "reset", .label = "préparation d'une nouvelle gamme"},
        {.id = kStock,
         .label = "concentration de la solution mère C0",
         .unit = "mol/L",
         .accessibleName = "concentration de la solution mère C0 (mol/L)",
         .text = "0"},
        {.id = kFlask,
         .label = "volume de chaque solution étalon Vf",
         .unit = "L",
         .accessibleName = "volume de chaque solution étalon Vf (L)",
         .text = "0"},
        {.id = kCount,
         .label = "nombre de solutions étalons n",
         .hint = "le nombre de solutions étalons de la gamme, de " +
                 FormatInteger(chemistry::kSeriesMinStandards) + " à " +
                 FormatInteger(chemistry::kSeriesMaxStandards),
         .text = "5"},
        {.id = "concentrations", .label = "concentrations des solutions étalons (en mol/L)"},
        {.id = "even", .label = "régulièrement espacées, de"},
        {.id = kLowest, .accessibleName = "concentration la plus basse (mol/L)", .text = "0"},
        {.id = "to", .label = "à"},
        {.id = kHighest, .accessibleName = "concentration la plus haute (mol/L)", .text = "0"},
        {.id = "listed", .label = "en liste, séparées par ;"},
        {.id = kList,
         .accessibleName = "liste des concentrations (mol/L), séparées par des points-virgules",
         .maxLength = kListBoxMaxLength},
        {.id = "p",
         .label = "choisir le nombre de chiffres significatifs à afficher",
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .text = "2"},
        {.id = "check", .label = "vérifier "},
        {.id = "validate", .label = " valider les données"},
        {.id = "standards", .label = "solutions étalons"},
        {.id = kTable, .accessibleName = "tableau des solutions étalons"},
        {.id = kColumns[0], .label = "n°"},
        {.id = kColumns[1], .label = "C (mol/L)", .unit = "mol/L"},
        {.id = kColumns[2], .label = "V0 (mL)", .unit = "mL"},
        {.id = kColumns[3], .label = "F"},
        {.id = kColumns[4], .label = "verrerie"},
        {.id = kStockUsed,
         .label = "solution mère utilisée :",
         .hint = "AFFICHE le volume de solution mère utilisé pour toute la gamme",
         .unit = "mL"},
        {.id = kStockNeeded,
         .label = "avec " + FormatInteger(chemistry::kStockMarginPercent) + " % de marge :",
         .hint = "AFFICHE le volume de solution mère à prévoir dans le bécher",
         .unit = "mL"},
        {.id = kMemo,
         .label = "aide",
         .accessibleName = "aide : détail des calculs",
         .text = Joined(HelpText())},
        {.id = kPrint, .label = "imprimer la fiche"},
        {.id = kCalibrate, .label = "exploiter la gamme : courbe d'étalonnage"},
        SolutionNameField(),
    };
    return fields;
}

std::vector<std::string> SeriesTool::TableHeadings() {
    std::vector<std::string> headings;
    for (const std::string& column : kColumns)
        headings.push_back(FindField(Fields(), column).label);
    return headings;
}

std::string SeriesTool::ConcentrationUnit() {
    return FindField(Fields(), kColumns[1]).unit;
}

Outcome SeriesTool::Validate(const Values& typed) {
    // Nothing of the last calculation stays: a refusal or a failure leaves
    // the table and the stock empty, and a calculation fills them afresh.
    Outcome shown;
    EmptyResults(shown, shownConcentrations_);
    const chemistry::SeriesData data{
        .stockConcentration = ValueOf(typed, kStock),
        .flaskVolume = ValueOf(typed, kFlask),
        .count = CountOf(typed),
        .spacing = SpacingOf(typed),
        .concentrationList = ValueOf(typed, kList),
        .lowestConcentration = ValueOf(typed, kLowest),
        .highestConcentration = ValueOf(typed, kHighest),
    };
    const int p = FiguresOf(typed);
    const std::string name = SolutionName(typed);
    // A refusal or a failure: no sheet of another series to print.
    const auto forget = [&] {
        sheet_.reset();
        shown.Enable(kPrint, false);
    };

    // The sheet keeps the standards, the stock and the lines of this press;
    // the name, when given, comes before the first line.
    std::vector<chemistry::SeriesStandard> standards;
    std::string used;
    std::string needed;
    chemistry::Transcript lines;
    std::vector<std::vector<std::string>> rows;
    const chemistry::SeriesOutput output{
        .putStandard =
            [&](const chemistry::SeriesStandard& standard) {
                standards.push_back(standard);
                rows.push_back({chemistry::FormatInteger(standard.index), standard.concentration,
                                standard.stockMillilitres, standard.factor, standard.glasswareText});
            },
        .putStock =
            [&](const std::string& stockUsed, const std::string& stockNeeded) {
                // Every standard is delivered before the stock.
                shown.Table(kTable, rows);
                shown.Text(kStockUsed, stockUsed);
                shown.Text(kStockNeeded, stockNeeded);
                used = stockUsed;
                needed = stockNeeded;
            },
        .appendLine =
            [&](const std::string& line) {
                if (lines.empty() && !name.empty()) {
                    shown.Append(kMemo, SolutionNameLine(name));
                    lines.push_back(SolutionNameLine(name));
                }
                shown.Append(kMemo, line);
                lines.push_back(line);
            },
    };
    // A refusal names its datum; a failure (an unreadable datum, an
    // overflow) reaches the error display. Either way the sheet is dropped
    // and the datum's box takes the focus first, for the user to correct it.
    chemistry::SeriesDatum datum = chemistry::SeriesDatum::None;
    chemistry::SeriesRefusal refusal = chemistry::SeriesRefusal::None;
    const auto focusDatum = [&] {
        if (datum != chemistry::SeriesDatum::None)
            shown.Focus(BoxOf(datum));
    };
    const bool computed = shown.Run([&] {
        try {
            refusal = chemistry::ComputeSeries(data, p, output, &datum);
        } catch (...) {
            forget();
            focusDatum();
            throw;
        }
    });
    if (!computed)
        return shown;
    if (refusal != chemistry::SeriesRefusal::None) {
        forget();
        focusDatum();
        shown.Message(MessageKind::Plain, chemistry::SeriesRefusalMessage(refusal, datum));
        return shown;
    }
    for (const chemistry::SeriesStandard& standard : standards)
        shownConcentrations_.push_back(standard.concentration);
    sheet_ = SeriesSheet(data, p, standards, used, needed, lines, program_);
    sheet_->name = name;
    shown.Enable(kPrint, true);
    shown.Enable(kCalibrate, true);
    return shown;
}

Outcome SeriesTool::Check(const Values& typed) {
    return CheckFigures(typed, {.read = CheckedTexts,
                                .dataBoxes = {kStock, kFlask, kLowest, kHighest, kList},
                                .eitherSeparator = true,
                                .reset = [this] { return Reset(); }});
}

Outcome SeriesTool::Reset() {
    Outcome shown;
    sheet_.reset();
    shown.Enable(kPrint, false);
    for (const std::string* box : {&kStock, &kFlask, &kLowest, &kHighest, &kList})
        shown.Text(*box, "");
    EmptyResults(shown, shownConcentrations_);
    shown.Replace(kMemo, ResetText());
    // A new series: its name too is to be typed.
    shown.Text(kSolutionNameId, "");
    return shown;
}

std::vector<std::string> SeriesTool::Concentrations() const {
    return shownConcentrations_;
}

}  // namespace tools
