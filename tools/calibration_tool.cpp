#include "tools/calibration_tool.h"

#include <algorithm>
#include <utility>

#include "chemistry/number_text.h"
#include "tools/figures_check.h"

namespace tools {
namespace {

const std::string kMemo = "memo";
const std::string kPrint = "print";
const std::string kUnknown = "unknown";
const std::string kMeasureName = "measure-name";
const std::string kMeasureUnit = "measure-unit";
const std::string kCautions = "cautions";
// French punctuation: a no-break space before ":".
const std::string kColon = "\u00A0:";

// The result boxes, in the order "tracer la courbe" and the reset empty them.
const std::vector<std::string>& ResultBoxes() {
    static const std::vector<std::string> boxes = {"equation", "r2", "result", kCautions};
    return boxes;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += (k == 0 ? "" : "\n") + lines[k];
    return text;
}

chemistry::CalibrationUnit UnitOf(const std::string& text, bool& known) {
    const std::vector<std::string>& units = CalibrationTool::ConcentrationUnits();
    const auto found = std::find(units.begin(), units.end(), Trimmed(text));
    known = found != units.end();
    return known ? static_cast<chemistry::CalibrationUnit>(found - units.begin())
                 : chemistry::CalibrationUnit::MillimolPerLitre;
}

chemistry::CalibrationMeasure MeasureOf(const std::string& text) {
    const std::string quantity = Trimmed(text);
    if (quantity == "conductivity")
        return chemistry::CalibrationMeasure::Conductivity;
    if (quantity == "other")
        return chemistry::CalibrationMeasure::Other;
    return chemistry::CalibrationMeasure::Absorbance;
}

// The measure's name and unit as the headings write them: "A", "σ (mS/cm)",
// "I (µA)"; a typed quantity not yet named is "mesure".
std::string MeasureTitle(const chemistry::CalibrationData& data) {
    std::string name = chemistry::CalibrationMeasureName(data);
    if (name.empty())
        name = "mesure";
    const std::string unit = chemistry::CalibrationMeasureUnit(data);
    return unit.empty() ? name : name + " (" + unit + ")";
}

// The box a refusal is about, and whether the refusal names it (a row of
// the table or the unknown) rather than the table as a whole.
std::pair<std::string, bool> BoxOf(const chemistry::CalibrationRefusal& refusal) {
    using Reason = chemistry::CalibrationRefusalReason;
    switch (refusal.reason) {
        case Reason::MissingConcentration:
        case Reason::UnreadableConcentration:
        case Reason::NegativeConcentration:
            return {ConcentrationBox(refusal.standard), true};
        case Reason::MissingMeasure:
        case Reason::UnreadableMeasure:
            return {MeasureBox(refusal.standard), true};
        case Reason::MissingUnknown:
        case Reason::UnreadableUnknown:
            return {kUnknown, true};
        case Reason::TooFewPoints:
        case Reason::SameConcentrations:
        case Reason::None:
            return {ConcentrationBox(1), false};
        case Reason::HorizontalLine:
            return {MeasureBox(1), false};
    }
    return {ConcentrationBox(1), false};
}

std::vector<Field> MakeFields() {
    std::vector<Field> fields = {
        {.id = "title", .label = "dosage par étalonnage\u00A0: courbe d'étalonnage"},
        {.id = "reset", .label = "nouvelle courbe d'étalonnage"},
        {.id = "concentration-unit",
         .label = "unité des concentrations",
         .hint = "CHOISIR l'unité des concentrations des solutions étalons",
         .text = "mmol/L"},
        {.id = "quantity", .label = "grandeur mesurée", .text = "absorbance"},
        {.id = "quantity-absorbance", .label = "absorbance A (sans unité)"},
        {.id = "quantity-conductivity", .label = "conductivité σ (en mS/cm)"},
        {.id = "quantity-other", .label = "autre grandeur\u00A0:"},
        {.id = kMeasureName,
         .label = "nom",
         .hint = "le symbole de la grandeur mesurée, par exemple I",
         .accessibleName = "nom de la grandeur mesurée"},
        {.id = kMeasureUnit,
         .label = "unité",
         .hint = "l'unité de la grandeur mesurée, par exemple µA (vide si elle n'en a pas)",
         .accessibleName = "unité de la grandeur mesurée"},
        {.id = "standards", .label = "solutions étalons : concentration et mesure"},
        {.id = "number-heading", .label = "n°"},
        {.id = "concentration-heading", .label = "C (mmol/L)"},
        {.id = "measure-heading", .label = "A"},
    };
    for (int row = 1; row <= kCalibrationRows; ++row) {
        const std::string n = chemistry::FormatInteger(row);
        fields.push_back({.id = ConcentrationBox(row),
                          .hint = "la concentration de la solution étalon " + n,
                          .accessibleName = "concentration de la solution étalon " + n});
        fields.push_back({.id = MeasureBox(row),
                          .hint = "la mesure de la solution étalon " + n,
                          .accessibleName = "mesure de la solution étalon " + n});
    }
    const std::string p = "choisir le nombre de chiffres significatifs à afficher";
    std::vector<Field> rest = {
        {.id = kUnknown,
         .label = "mesure de l'échantillon",
         .hint = "la mesure de l'échantillon de concentration inconnue",
         .accessibleName = "mesure de l'échantillon"},
        {.id = "unknown-unit"},
        {.id = "affine",
         .label = "droite affine (ne passant pas forcément par l'origine)",
         .hint = "sans cette case, la droite passe par l'origine, comme le disent les lois"},
        {.id = "p",
         .label = p,
         .hint = " D'après les données, CHOISIR le nombre de CHIFFRES SIGNIFICATIFS",
         .accessibleName = "nombre de chiffres significatifs",
         .text = "3"},
        {.id = "draw", .label = "tracer la courbe"},
        {.id = "results", .label = "résultats"},
        {.id = "equation",
         .label = "droite d'étalonnage",
         .hint = "AFFICHE l'équation de la droite d'étalonnage"},
        {.id = "r2",
         .label = "coefficient de détermination R²",
         .hint = "AFFICHE le coefficient de détermination R²"},
        {.id = "result",
         .label = "concentration de l'échantillon C",
         .hint = "AFFICHE la concentration de l'échantillon",
         .accessibleName = "concentration de l'échantillon C"},
        {.id = "result-unit", .text = ""},
        {.id = kCautions, .accessibleName = "mises en garde"},
        {.id = "plot", .label = "courbe d'étalonnage"},
        {.id = kMemo,
         .label = "aide",
         .accessibleName = "aide : détail des calculs",
         .text = Joined(CalibrationTool::HelpText())},
        {.id = kPrint, .label = "imprimer la fiche"},
        SolutionNameField(),
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

}  // namespace

std::string ConcentrationBox(int row) {
    return "concentration-" + std::to_string(row);
}

std::string MeasureBox(int row) {
    return "measure-" + std::to_string(row);
}

CalibrationTool::CalibrationTool(std::string program) : program_(std::move(program)) {}

const std::vector<std::string>& CalibrationTool::ConcentrationUnits() {
    // In the order of chemistry::CalibrationUnit.
    static const std::vector<std::string> units = [] {
        std::vector<std::string> texts;
        for (const chemistry::CalibrationUnit unit :
             {chemistry::CalibrationUnit::MolPerLitre, chemistry::CalibrationUnit::MillimolPerLitre,
              chemistry::CalibrationUnit::MicromolPerLitre, chemistry::CalibrationUnit::GramPerLitre,
              chemistry::CalibrationUnit::MilligramPerLitre})
            texts.push_back(chemistry::CalibrationUnitText(unit));
        return texts;
    }();
    return units;
}

const std::vector<std::string>& CalibrationTool::Quantities() {
    static const std::vector<std::string> quantities = {"absorbance", "conductivity", "other"};
    return quantities;
}

const std::vector<std::string>& CalibrationTool::HelpText() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "",
        "le séparateur décimal est celui des autres fenêtres: d'abord celui",
        "de l'ordinateur (la virgule en France), le point une fois que la",
        "préparation d'une solution l'a choisi.",
        "les nombres peuvent être tapés avec la virgule ou le point.",
        "",
        "Vous trouverez ici le détail des calculs effectués par l'ordinateur.",
        "",
        "on mesure chaque solution étalon de la gamme (l'absorbance A au",
        "spectrophotomètre, ou la conductivité σ au conductimètre), puis",
        "l'échantillon. La mesure est proportionnelle à la concentration",
        "(loi de Beer-Lambert; loi de Kohlrausch aux faibles concentrations):",
        "les points sont alignés sur une droite qui passe par l'origine.",
        "",
        "les relations utilisées sont les suivantes.",
        "",
        "A = k x C",
        "",
        "k = Σ C x A / Σ C²  (méthode des moindres carrés)",
        "",
        "C = A / k pour l'échantillon",
        "",
        "un exemple complet:",
        "",
        "C = 0, 1.0, 2.0, 3.0, 4.0 et 5.0 mmol/L",
        "A = 0.000, 0.152, 0.298, 0.455, 0.602 et 0.748",
        "échantillon: A = 0.380",
        "",
        "k = 8.261 / 55 = 0.1502 L/mmol (150.2 L/mol)",
        "",
        "C = 0.380 / 0.1502 = 2.53 mmol/L",
    };
    return lines;
}

const std::vector<std::string>& CalibrationTool::ResetText() {
    static const std::vector<std::string> lines{
        "remarque préliminaire:",
        "le séparateur décimal est celui des autres fenêtres: d'abord celui",
        "de l'ordinateur (la virgule en France), le point une fois que la",
        "préparation d'une solution l'a choisi.",
        "les nombres peuvent être tapés avec la virgule ou le point.",
    };
    return lines;
}

const std::vector<Field>& CalibrationTool::Fields() {
    static const std::vector<Field> fields = MakeFields();
    return fields;
}

chemistry::CalibrationData CalibrationDataOf(const Values& typed) {
    chemistry::CalibrationData data;
    // Each text without the blanks around it, as a face trims a box: a row
    // of blanks is an empty row.
    for (int row = 1; row <= kCalibrationRows; ++row)
        data.standards.push_back(
            {Trimmed(ValueOf(typed, ConcentrationBox(row))), Trimmed(ValueOf(typed, MeasureBox(row)))});
    data.unknownMeasure = Trimmed(ValueOf(typed, kUnknown));
    data.line = Trimmed(ValueOf(typed, "affine")) == "1" ? chemistry::CalibrationLine::Affine
                                                         : chemistry::CalibrationLine::ThroughOrigin;
    bool known = false;
    data.unit = UnitOf(ValueOf(typed, "concentration-unit"), known);
    data.measure = MeasureOf(ValueOf(typed, "quantity"));
    data.measureName = Trimmed(ValueOf(typed, kMeasureName));
    data.measureUnit = Trimmed(ValueOf(typed, kMeasureUnit));
    return data;
}

Outcome CalibrationTool::Draw(const Values& typed) {
    Outcome shown;
    plot_.reset();
    plotText_.clear();
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
    for (const std::string& box : marked_)
        shown.Unmark(box);
    marked_.clear();

    const int p = FiguresOf(typed);
    const chemistry::CalibrationData data = CalibrationDataOf(typed);
    // A refusal or a failure: no sheet of another curve to print.
    const auto forget = [&] {
        sheet_.reset();
        shown.Enable(kPrint, false);
    };
    const auto refuse = [&](const std::string& box, bool named, const std::string& message) {
        forget();
        if (named) {
            shown.Mark(box, message);
            marked_.push_back(box);
        }
        shown.Message(MessageKind::Plain, message);
        shown.Focus(box);
        return shown;
    };
    if (data.measure == chemistry::CalibrationMeasure::Other && data.measureName.empty())
        return refuse(kMeasureName, true,
                      "indiquez le nom de la grandeur mesurée" + kColon + " son symbole, par exemple I.");

    chemistry::CalibrationResult result;
    CalibrationPlot plot;
    // A datum or a result beyond the 64-bit range ends in the error display.
    if (!shown.Run([&] {
            try {
                result = chemistry::ComputeCalibration(data, p);
                if (result.refusal.reason == chemistry::CalibrationRefusalReason::None)
                    plot = DescribeCalibrationPlot(data, result);
            } catch (...) {
                forget();
                throw;
            }
        }))
        return shown;
    if (result.refusal.reason != chemistry::CalibrationRefusalReason::None) {
        const auto [box, named] = BoxOf(result.refusal);
        return refuse(box, named, chemistry::CalibrationRefusalMessage(result.refusal));
    }

    shown.Text("equation", result.equation);
    shown.Text("r2", result.r2Text);
    shown.Text("result", result.unknownConcentrationText);
    shown.Text("result-unit", result.concentrationUnit);
    std::vector<std::string> cautions;
    for (const chemistry::CalibrationCaution& caution : result.cautions)
        cautions.push_back(caution.line);
    shown.Text(kCautions, Joined(cautions));
    const std::string name = SolutionName(typed);
    if (!name.empty())
        shown.Append(kMemo, SolutionNameLine(name));
    for (const std::string& line : result.transcript)
        shown.Append(kMemo, line);
    sheet_ = CalibrationSheet(data, p, result, plot, program_);
    sheet_->name = name;
    if (!name.empty())
        sheet_->transcript.insert(sheet_->transcript.begin(), SolutionNameLine(name));
    plot_ = std::move(plot);
    plotText_ = tools::PlotText(data, result);
    shown.Enable(kPrint, true);
    return shown;
}

Outcome CalibrationTool::Reset() {
    Outcome shown;
    plot_.reset();
    plotText_.clear();
    sheet_.reset();
    shown.Enable(kPrint, false);
    for (const std::string& box : marked_)
        shown.Unmark(box);
    marked_.clear();
    for (int row = 1; row <= kCalibrationRows; ++row) {
        shown.Text(ConcentrationBox(row), "");
        shown.Text(MeasureBox(row), "");
    }
    shown.Text(kUnknown, "");
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
    shown.Replace(kMemo, ResetText());
    // A new curve: the name of its solution too is to be typed.
    shown.Text(kSolutionNameId, "");
    return shown;
}

Outcome CalibrationTool::Headings(const Values& typed) {
    const chemistry::CalibrationData data = CalibrationDataOf(typed);
    const bool other = data.measure == chemistry::CalibrationMeasure::Other;
    std::vector<std::string> headings = {"C (" + chemistry::CalibrationUnitText(data.unit) + ")",
                                         MeasureTitle(data), chemistry::CalibrationMeasureUnit(data)};
    Outcome shown;
    if (!headings_.empty() && headings != headings_) {
        // The results were those of other units or of another quantity.
        plot_.reset();
        plotText_.clear();
        sheet_.reset();
        for (const std::string& box : ResultBoxes())
            shown.Text(box, "");
        shown.Text("result-unit", "");
        shown.Enable(kPrint, false);
    }
    shown.Text("concentration-heading", headings[0]);
    shown.Text("measure-heading", headings[1]);
    shown.Text("unknown-unit", headings[2]);
    headings_ = std::move(headings);
    shown.Enable(kMeasureName, other);
    shown.Enable(kMeasureUnit, other);
    return shown;
}

namespace {

// Whether the table as typed already holds the series' concentrations, in its unit.
bool HoldsSeries(const Values& typed, const std::vector<std::string>& texts, const std::string& unit) {
    bool known = false;
    UnitOf(unit, known);
    if (known && Trimmed(unit) != Trimmed(ValueOf(typed, "concentration-unit")))
        return false;
    for (int row = 1; row <= kCalibrationRows; ++row) {
        const auto k = static_cast<std::size_t>(row - 1);
        if (Trimmed(ValueOf(typed, ConcentrationBox(row))) != (k < texts.size() ? Trimmed(texts[k]) : ""))
            return false;
    }
    return true;
}

// "a, b et c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k)
        text += (k == 0 ? "" : k + 1 == items.size() ? " et " : ", ") + items[k];
    return text;
}

}  // namespace

std::optional<CalibrationQuestion> CalibrationTool::ConcentrationsQuestion(
    const Values& typed, const std::vector<std::string>& texts, const std::string& unit) const {
    if (HoldsSeries(typed, texts, unit))
        return std::nullopt;
    std::vector<int> measured;
    for (int row = 1; row <= kCalibrationRows; ++row)
        if (!Trimmed(ValueOf(typed, MeasureBox(row))).empty())
            measured.push_back(row);
    const bool unknown = !Trimmed(ValueOf(typed, kUnknown)).empty();
    if (measured.empty() && !unknown)
        return std::nullopt;

    std::vector<std::string> lost;
    if (measured.size() == 1)
        lost.push_back("la mesure de la solution étalon " + chemistry::FormatInteger(measured.front()));
    else if (measured.size() > 1)
        lost.push_back("les " + chemistry::FormatInteger(static_cast<int>(measured.size())) +
                       " mesures des solutions étalons");
    if (unknown)
        lost.push_back("la mesure de l'échantillon");
    if (plot_)
        lost.push_back("la courbe tracée");
    bool known = false;
    UnitOf(unit, known);
    const std::string shownUnit = Trimmed(ValueOf(typed, "concentration-unit"));
    const std::string unitChange =
        known && Trimmed(unit) != shownUnit ? " (en " + Trimmed(unit) + " au lieu de " + shownUnit + ")" : "";
    return CalibrationQuestion{
        .text = "les concentrations de la gamme ne sont pas celles du tableau" + kColon +
                " les prendre remplace celles du tableau" + unitChange + " et efface " + Listed(lost) +
                ".\n«\u00A0garder les mesures\u00A0» laisse le tableau tel qu'il est.",
        .replace = "remplacer le tableau",
        .keep = "garder les mesures",
    };
}

Outcome CalibrationTool::SetConcentrations(const Values& typed, const std::vector<std::string>& texts,
                                           const std::string& unit) {
    Outcome shown;
    if (HoldsSeries(typed, texts, unit)) {
        // The same series again: what was typed and drawn from it stays.
        for (int row = 1; row <= kCalibrationRows; ++row) {
            const auto k = static_cast<std::size_t>(row - 1);
            if (k < texts.size() && Trimmed(ValueOf(typed, MeasureBox(row))).empty()) {
                shown.Focus(MeasureBox(row));
                return shown;
            }
        }
        if (Trimmed(ValueOf(typed, kUnknown)).empty())
            shown.Focus(kUnknown);
        return shown;
    }
    plot_.reset();
    plotText_.clear();
    // The sheet's curve is no longer the table's.
    sheet_.reset();
    shown.Enable(kPrint, false);
    for (const std::string& box : marked_)
        shown.Unmark(box);
    marked_.clear();
    for (int row = 1; row <= kCalibrationRows; ++row) {
        const auto k = static_cast<std::size_t>(row - 1);
        shown.Text(ConcentrationBox(row), k < texts.size() ? texts[k] : "");
        shown.Text(MeasureBox(row), "");
    }
    shown.Text(kUnknown, "");
    bool known = false;
    UnitOf(unit, known);
    if (known)
        shown.Text("concentration-unit", Trimmed(unit));
    for (const std::string& box : ResultBoxes())
        shown.Text(box, "");
    shown.Focus(MeasureBox(1));
    return shown;
}

std::string PlotText(const chemistry::CalibrationData& data, const chemistry::CalibrationResult& result) {
    const std::string name = chemistry::CalibrationMeasureName(data);
    const std::string unit = chemistry::CalibrationMeasureUnit(data);
    const std::string cUnit = " " + result.concentrationUnit;
    const auto measure = [&](const std::string& text) {
        return name + " = " + Trimmed(text) + (unit.empty() ? "" : " " + unit);
    };
    std::string text = "courbe d'étalonnage" + kColon + " " + result.equation + " (C en " +
                       result.concentrationUnit + "), R² " + (result.r2Defined ? "= " : "") + result.r2Text +
                       ". l'échantillon, " + measure(data.unknownMeasure) +
                       ", se lit à C = " + result.unknownConcentrationText + cUnit + ". points" + kColon;
    for (std::size_t k = 0; k < result.points.size(); ++k) {
        const chemistry::CalibrationPoint& point = result.points[k];
        const chemistry::CalibrationStandard& row =
            data.standards.at(static_cast<std::size_t>(point.row - 1));
        text += std::string(k == 0 ? " " : " ; ") + "solution " + chemistry::FormatInteger(point.row) +
                ", C = " + Trimmed(row.concentration) + cUnit + ", " + measure(row.measure);
    }
    return text + ".";
}

Sheet CalibrationSheet(const chemistry::CalibrationData& data, int p,
                       const chemistry::CalibrationResult& result, const CalibrationPlot& plot,
                       std::string program) {
    const std::string name = chemistry::CalibrationMeasureName(data);
    const std::string unit = chemistry::CalibrationMeasureUnit(data);
    const auto withUnit = [](const std::string& text, const std::string& unitText) {
        return unitText.empty() ? text : text + " " + unitText;
    };
    Sheet sheet;
    sheet.kind = SheetKind::Calibration;
    sheet.program = std::move(program);
    sheet.date = Today();
    sheet.data = {
        {"mesure de l'échantillon", name, withUnit(Trimmed(data.unknownMeasure), unit)},
        {"droite tracée", "",
         data.line == chemistry::CalibrationLine::Affine ? "affine, y = a x C + b"
                                                         : "passant par l'origine, y = k x C"},
    };
    sheet.p = p;
    sheet.results = {
        {"droite d'étalonnage",
         {{"droite d'étalonnage", "", result.equation + " (C en " + result.concentrationUnit + ")"}}},
        {"coefficient de détermination", {{"coefficient de détermination", "R²", result.r2Text}}},
        {"concentration de l'échantillon",
         {{"concentration de l'échantillon", "C",
           withUnit(result.unknownConcentrationText, result.concentrationUnit)}}},
    };
    sheet.pointHeadings = {"n°", "C (" + result.concentrationUnit + ")", MeasureTitle(data)};
    for (const chemistry::CalibrationPoint& point : result.points) {
        const chemistry::CalibrationStandard& row =
            data.standards.at(static_cast<std::size_t>(point.row - 1));
        sheet.points.push_back(
            {chemistry::FormatInteger(point.row), Trimmed(row.concentration), Trimmed(row.measure)});
    }
    sheet.plot = plot;
    // The table of points beside the figure leaves less room for the transcript.
    sheet.crowded = true;
    // The table beside the figure says each standard: the transcript's line
    // of each one ("solution 3 : C = ...") is left out, so that twelve
    // standards still leave the sheet on one page.
    for (const std::string& line : result.transcript) {
        bool standard = false;
        for (const chemistry::CalibrationPoint& point : result.points)
            standard =
                standard || line.rfind("solution " + chemistry::FormatInteger(point.row) + " : ", 0) == 0;
        if (!standard)
            sheet.transcript.push_back(line);
    }
    return sheet;
}

}  // namespace tools
