// The chemistry core for the web pages (embind). Every call returns what the
// desktop window would show, in the order it would show it: results, transcript
// lines and notices as a list of events, then, when the call failed, the text
// of the desktop's error display in `error` (what was delivered before the
// failure stays in the list, as it stays in the window).
//
//   const core = await createChemistryModule();
//   core.calculateMolarMass({symbols: ["Cu", "S", "O", "H", "O"],
//                            counts: ["1", "1", "4", "2", "1"], multiplier: "5"})
//     -> {events: [{kind: "line", text: " calcul partiel de  M {Cu}X 1=63.5"}, ...,
//                  {kind: "total", text: "249.6"}, ...], error: null}
//   core.calculateMolarMass({... counts: ["x", ...]})
//     -> {events: [], error: "'x' is not a valid integer value."}
//
// The check of p calls the page back synchronously: the page passes an
// object with the methods of chemistry::SignificantFiguresWindow, in
// lower camel case (dataCount(), dataText(index), showMessage(text),
// mazero(), ...).
//
// The tools of tools/ are bound too: the page renders what they return and
// writes none of their texts.
//   const fields = JSON.parse(core.molarMassFields());  // [{id, label, hint, unit, accessibleName, text},
//   ...] const tool = new core.MolarMassTool("Vialune 1.7"); JSON.parse(tool.validate({"symbol-1": "Cu",
//   "count-1": "1", ..., multiplier: "5"}))
//     -> {effects: [{effect: "lines", memo: "memo", replace: false, lines: [...]},
//                   {effect: "text", box: "result", text: "249.6"}, ...]}   (tools/outcome.h)
//   tool.fill({... formula: "CuSO4·5H2O"}), tool.reset(), tool.edited("symbol-1"): the same.
//   JSON.parse(core.aboutFields("ondrel"))  -> the About texts, [{id: "product", label: ...}, ...]
//   tool.lastSheetHtml()  -> the sheet of the last calculation as HTML (tools/sheet_html.h), "" when none
//
// The solution tool, alike: its fields and the outcome of each press as JSON
// with the texts typed by field id:
//   const tool = new core.SolutionTool("Vialune 1.7");
//   JSON.parse(tool.validate({volume: "3.0", concentration: "0.01", "molar-mass": "249.6", p: "2"}))
//     -> {effects: [{effect: "text", box: "kg-sci", text: "7.5E-03"}, ...]}
//
// The calibration curve, alike (boxes by field id; "quantity" is "absorbance",
// "conductivity" or "other", "affine" "1" or not):
//   const tool = new core.CalibrationTool("Vialune 1.7");
//   JSON.parse(tool.draw({"concentration-1": "0", "measure-1": "0.000", ..., unknown: "0.380", p: "3"}))
//   JSON.parse(tool.plot())  -> the figure's description, or null; tool.plotText(): its text alternative
//   JSON.parse(tool.lastSheetPlot())  -> the figure of the sheet tool.lastSheetHtml() gives, or null
//   tool.concentrationsQuestion(boxes, ["0.0010", "0.0020"], "mol/L")
//     -> {"text": "les concentrations de la gamme ...", "replace": "remplacer le tableau",
//         "keep": "garder les mesures"}, or null when nothing typed would be lost
//   tool.setConcentrations(boxes, ["0.0010", "0.0020"], "mol/L"), tool.headings(boxes), tool.reset()
// The series tool, alike; its table's rows come as a "table" effect:
//   const tool = new core.SeriesTool("Vialune 1.7");
//   JSON.parse(tool.validate({stock: "0.0100", flask: "0.0500", count: "5", spacing: "even",
//                             lowest: "0.0010", highest: "0.0050", p: "2"}))
//     -> {effects: [..., {effect: "table", box: "table", rows: [["1", "0.0010", "5.0", "10", ...], ...]},
//     ...]}
//   tool.concentrations() -> ["0.0010", ..., "0.0050"], tool.concentrationUnit() -> "mol/L"
// The dilution tool and the bottle's label, alike; a unit is chosen by its
// item's text, and "utiliser" hands the label's C0 to the dilution:
//   const dilution = new core.DilutionTool("Vialune 1.7");
//   JSON.parse(dilution.setUnit("stock-unit", "g/L"))   -> the unit texts, M enabled
//   const label = new core.BottleLabelTool();
//   label.open(3); label.compute({"mass-percent": "37", density: "1.19", "molar-mass": "36.5"});
//   JSON.parse(dilution.handOver(label))                -> C0 "12.0630136986301", the reasoning
//
// After VALIDER, the page marks each element box the table does not know:
//   core.unknownSymbolMark("na")
//     -> "symbole inconnu : « na » (attention aux majuscules)"   (no-break spaces)
//   core.unknownSymbolMark("Na") -> null
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/dilution.h"
#include "chemistry/element_table.h"
#include "chemistry/error_display.h"
#include "chemistry/formula_text.h"
#include "chemistry/molar_mass.h"
#include "chemistry/number_text.h"
#include "chemistry/significant_figures.h"
#include "chemistry/solution.h"
#include "tools/about.h"
#include "tools/bottle_label_tool.h"
#include "tools/calibration_tool.h"
#include "tools/dilution_tool.h"
#include "tools/field.h"
#include "tools/molar_mass_tool.h"
#include "tools/outcome.h"
#include "tools/series_tool.h"
#include "tools/sheet_html.h"
#include "tools/solution_tool.h"

namespace {

using emscripten::val;

// One thing the window shows: a transcript line, a notice, a result.
val Event(const char* kind, const std::string& text) {
    val event = val::object();
    event.set("kind", kind);
    event.set("text", text);
    return event;
}

val ResultEvent(const char* box, const std::string& text) {
    val event = Event("result", text);
    event.set("box", box);
    return event;
}

// Runs the calculation; a failure ends it with the error display's text.
val Run(const val& events, const std::function<void()>& calculation) {
    val outcome = val::object();
    outcome.set("events", events);
    outcome.set("error", val::null());
    try {
        calculation();
    } catch (...) {
        outcome.set("error",
                    chemistry::ErrorDisplayText(chemistry::FailureMessage(std::current_exception())));
    }
    return outcome;
}

// Text of a property of a page object; missing or not a string reads as "".
std::string TextOf(const val& object, const char* name) {
    const val value = object[name];
    return value.isString() ? value.as<std::string>() : std::string();
}

std::string TextAt(const val& array, std::size_t index) {
    const val value = array[index];
    return value.isString() ? value.as<std::string>() : std::string();
}

// {symbols: [5 texts], counts: [5 texts], multiplier: text}, as typed.
val CalculateMolarMass(const val& slots) {
    chemistry::FormulaSlots formula;
    const val symbols = slots["symbols"];
    const val counts = slots["counts"];
    for (std::size_t k = 0; k < formula.symbols.size(); ++k) {
        formula.symbols[k] = symbols.isArray() ? TextAt(symbols, k) : std::string();
        formula.counts[k] = counts.isArray() ? TextAt(counts, k) : std::string();
    }
    formula.multiplier = TextOf(slots, "multiplier");

    val events = val::array();
    const chemistry::MolarMassOutput output{
        .appendLine = [&events](const std::string& line) { events.call<void>("push", Event("line", line)); },
        .showNotice =
            [&events](const std::string& text) { events.call<void>("push", Event("notice", text)); },
        .putTotal =
            [&events](const std::string& total) {
                // The page's result box shows the text as it is.
                events.call<void>("push", Event("total", total));
                return total;
            },
    };
    return Run(events, [&] { chemistry::CalculateMolarMass(formula, output); });
}

// {refusal, symbols, counts, multiplier, note}: refusal is "" when the text was read.
val ReadFormulaText(const std::string& text) {
    const chemistry::FormulaReading reading = chemistry::ReadFormulaText(text);
    val result = val::object();
    result.set("refusal", reading.refusal);
    val symbols = val::array();
    val counts = val::array();
    for (std::size_t k = 0; k < reading.formula.symbols.size(); ++k) {
        symbols.call<void>("push", reading.formula.symbols[k]);
        counts.call<void>("push", reading.formula.counts[k]);
    }
    result.set("symbols", symbols);
    result.set("counts", counts);
    result.set("multiplier", reading.formula.multiplier);
    result.set("note", reading.note);
    return result;
}

const char* BoxOf(chemistry::SoluteMassText which) {
    switch (which) {
        case chemistry::SoluteMassText::KilogramScientific:
            return "kilogramScientific";
        case chemistry::SoluteMassText::GramScientific:
            return "gramScientific";
        case chemistry::SoluteMassText::KilogramDecimal:
            return "kilogramDecimal";
        case chemistry::SoluteMassText::GramDecimal:
            return "gramDecimal";
    }
    return "";
}

const char* BoxOf(chemistry::DilutionText which) {
    switch (which) {
        case chemistry::DilutionText::LitreScientific:
            return "litreScientific";
        case chemistry::DilutionText::MillilitreScientific:
            return "millilitreScientific";
        case chemistry::DilutionText::LitreDecimal:
            return "litreDecimal";
        case chemistry::DilutionText::MillilitreDecimal:
            return "millilitreDecimal";
        case chemistry::DilutionText::Factor:
            return "factor";
    }
    return "";
}

val ComputeSoluteMass(const std::string& volume, const std::string& concentration,
                      const std::string& molarMass, int p) {
    val events = val::array();
    const chemistry::SoluteMassOutput output{
        .putResult =
            [&events](chemistry::SoluteMassText which, const std::string& text) {
                events.call<void>("push", ResultEvent(BoxOf(which), text));
                return text;
            },
        .appendLine = [&events](const std::string& line) { events.call<void>("push", Event("line", line)); },
    };
    return Run(events, [&] { chemistry::ComputeSoluteMass(volume, concentration, molarMass, p, output); });
}

// As ComputeSoluteMass, and `refusal`: the message of a refused dilution, "" when computed.
val ComputeDilution(const std::string& stockConcentration, const std::string& targetConcentration,
                    const std::string& targetVolume, int p) {
    val events = val::array();
    const chemistry::DilutionOutput output{
        .putResult =
            [&events](chemistry::DilutionText which, const std::string& text) {
                events.call<void>("push", ResultEvent(BoxOf(which), text));
            },
        .appendLine = [&events](const std::string& line) { events.call<void>("push", Event("line", line)); },
    };
    auto refusal = chemistry::DilutionRefusal::None;
    val outcome = Run(events, [&] {
        refusal =
            chemistry::ComputeDilution(stockConcentration, targetConcentration, targetVolume, p, output);
    });
    outcome.set("refusal", chemistry::RefusalMessage(refusal));
    return outcome;
}

// The page as the check of p sees a window: each call goes to the page's
// method of that name and returns when the page has done it.
class PageWindow final : public chemistry::SignificantFiguresWindow {
public:
    explicit PageWindow(val page) : page_(std::move(page)) {}

    int DataCount() const override { return page_.call<int>("dataCount"); }
    std::string DataText(int index) const override {
        const val text = page_.call<val>("dataText", index);
        return text.isString() ? text.as<std::string>() : std::string();
    }
    int SignificantFigures() const override { return page_.call<int>("significantFigures"); }
    void SetSignificantFigures(int p) override { page_.call<void>("setSignificantFigures", p); }
    void ShowMessage(const std::string& text) override { page_.call<void>("showMessage", text); }
    void ShowInformation(const std::string& text) override { page_.call<void>("showInformation", text); }
    void mazero() override { page_.call<void>("mazero"); }
    void EmptyDataBoxes() override { page_.call<void>("emptyDataBoxes"); }

private:
    val page_;
};

// The "vérifier " button on the page; the error display's text when the
// check stopped on a failure (a datum beyond the 64-bit range), else null.
val CheckSignificantFigures(val page) {
    PageWindow window(std::move(page));
    const val outcome = Run(val::array(), [&] { chemistry::CheckSignificantFigures(window); });
    return outcome["error"];
}

// The mark of an element box VALIDER left out, or null for a known symbol
// and an empty box.
val UnknownSymbolMark(const std::string& symbol) {
    const std::optional<std::string> mark = chemistry::UnknownSymbolMark(symbol);
    return mark ? val(*mark) : val::null();
}

// ---- The tools: what the page shows, as JSON (tools/outcome.h) -----------------

// The texts of a page object's properties, by name: {"volume": "3.0", "p": "2"}.
tools::Values ValuesOf(const val& typed) {
    tools::Values values;
    if (typed.isUndefined() || typed.isNull())
        return values;
    const val keys = val::global("Object").call<val>("keys", typed);
    const auto count = keys["length"].as<std::size_t>();
    for (std::size_t k = 0; k < count; ++k) {
        const std::string key = keys[k].as<std::string>();
        values[key] = TextOf(typed, key.c_str());
    }
    return values;
}

// The longest text of a one-line box (tools/field.h); a field that takes
// more says so in its "maxLength".
int BoxMaxLength() {
    return tools::kBoxMaxLength;
}

std::string SolutionFields() {
    return tools::ToJson(tools::SolutionTool::Fields());
}

// The solution tool of a page: each press takes the texts typed, by field
// id, and gives the outcome as JSON; the tool keeps its state between presses.
class SolutionTool {
public:
    SolutionTool() = default;
    // `program` names the program on the sheet: "Vialune 1.7".
    explicit SolutionTool(std::string program) : tool_(std::move(program)) {}
    std::string Validate(const val& typed) { return tools::ToJson(tool_.Validate(ValuesOf(typed))); }
    std::string Check(const val& typed) { return tools::ToJson(tool_.Check(ValuesOf(typed))); }
    std::string Reset() { return tools::ToJson(tool_.Reset()); }
    const std::optional<tools::Sheet>& LastSheet() const { return tool_.LastSheet(); }

private:
    tools::SolutionTool tool_;
};

std::string DecimalSeparator() {
    return chemistry::DecimalSeparator();
}

void SetDecimalSeparator(const std::string& separator) {
    chemistry::SetDecimalSeparator(separator);
}

// ---- The tools -------------------------------------------------------------------

// The boxes of a tool as the page gives them, {id: text}: a missing or
// non-text value reads as "".
tools::Values ValuesOf(const val& boxes, const std::vector<tools::Field>& fields) {
    tools::Values typed;
    for (const tools::Field& field : fields)
        typed[field.id] = TextOf(boxes, field.id.c_str());
    return typed;
}

// The About texts of "vialune" or "ondrel" (tools/about.h), as fields; [] for another name.
std::string AboutFields(const std::string& program) {
    if (program == "vialune")
        return tools::ToJson(tools::VialuneAbout());
    if (program == "ondrel")
        return tools::ToJson(tools::OndrelAbout());
    return "[]";
}

std::string MolarMassFields() {
    return tools::ToJson(tools::MolarMassTool::Fields());
}

std::string MolarMassValidate(tools::MolarMassTool& tool, const val& boxes) {
    return tools::ToJson(tool.Validate(ValuesOf(boxes, tools::MolarMassTool::Fields())));
}

std::string MolarMassFill(tools::MolarMassTool& tool, const val& boxes) {
    return tools::ToJson(tool.Fill(ValuesOf(boxes, tools::MolarMassTool::Fields())));
}

std::string MolarMassReset(tools::MolarMassTool& tool) {
    return tools::ToJson(tool.Reset());
}

std::string MolarMassEdited(tools::MolarMassTool& tool, const std::string& box) {
    return tools::ToJson(tool.Edited(box));
}

// The formula of the last calculation, to name a solution whose M comes from it.
std::string MolarMassFormulaText(const tools::MolarMassTool& tool) {
    return tool.FormulaText();
}

// ---- The calibration curve ---------------------------------------------------------

std::string CalibrationFields() {
    return tools::ToJson(tools::CalibrationTool::Fields());
}

// The units of the concentrations offered, as a JSON list: ["mol/L", "mmol/L", ...].
std::string CalibrationUnits() {
    std::string list;
    for (const std::string& unit : tools::CalibrationTool::ConcentrationUnits())
        list += (list.empty() ? "" : ",") + tools::JsonString(unit);
    return "[" + list + "]";
}

std::string CalibrationDraw(tools::CalibrationTool& tool, const val& boxes) {
    return tools::ToJson(tool.Draw(ValuesOf(boxes, tools::CalibrationTool::Fields())));
}

std::string CalibrationReset(tools::CalibrationTool& tool) {
    return tools::ToJson(tool.Reset());
}

std::string CalibrationHeadings(tools::CalibrationTool& tool, const val& boxes) {
    return tools::ToJson(tool.Headings(ValuesOf(boxes, tools::CalibrationTool::Fields())));
}

// The series' concentrations, a list of texts (anything else in it reads as "").
std::vector<std::string> ConcentrationsOf(const val& texts) {
    std::vector<std::string> concentrations;
    const std::size_t count = texts.isArray() ? texts["length"].as<std::size_t>() : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const val text = texts[k];
        concentrations.push_back(text.isString() ? text.as<std::string>() : "");
    }
    return concentrations;
}

std::string CalibrationSetConcentrations(tools::CalibrationTool& tool, const val& boxes, const val& texts,
                                         const std::string& unit) {
    return tools::ToJson(tool.SetConcentrations(ValuesOf(boxes, tools::CalibrationTool::Fields()),
                                                ConcentrationsOf(texts), unit));
}

// The question to ask before setConcentrations, as JSON, or "null".
std::string CalibrationConcentrationsQuestion(const tools::CalibrationTool& tool, const val& boxes,
                                              const val& texts, const std::string& unit) {
    const std::optional<tools::CalibrationQuestion> question = tool.ConcentrationsQuestion(
        ValuesOf(boxes, tools::CalibrationTool::Fields()), ConcentrationsOf(texts), unit);
    if (!question)
        return "null";
    return "{\"text\":" + tools::JsonString(question->text) +
           ",\"replace\":" + tools::JsonString(question->replace) +
           ",\"keep\":" + tools::JsonString(question->keep) + "}";
}

// The figure of the last curve drawn (tools/calibration_plot.h), or "null".
std::string CalibrationPlot(const tools::CalibrationTool& tool) {
    return tool.Plot() ? tools::ToJson(*tool.Plot()) : "null";
}

// The figure of the last sheet, to print beside it, or "null".
std::string CalibrationSheetPlot(const tools::CalibrationTool& tool) {
    const std::optional<tools::Sheet>& sheet = tool.LastSheet();
    return sheet && sheet->plot ? tools::ToJson(*sheet->plot) : "null";
}

std::string CalibrationPlotText(const tools::CalibrationTool& tool) {
    return tool.PlotText();
}

// The sheet of a tool's last calculation as HTML, "" when there is none (before
// a calculation, after the reset). Bound on every tool with LastSheet():
//   .function("lastSheetHtml", &LastSheetHtml<tools::DilutionTool>)
template <typename Tool>
std::string LastSheetHtml(const Tool& tool) {
    const std::optional<tools::Sheet>& sheet = tool.LastSheet();
    return sheet ? tools::SheetHtml(*sheet) : std::string();
}

// The series tool of a page: each press takes the texts typed, by field id
// (with "spacing": "listed" or "even"), and gives the outcome as JSON; the
// concentrations of the table go to the calibration curve.
std::string SeriesFields() {
    return tools::ToJson(tools::SeriesTool::Fields());
}

class SeriesTool {
public:
    explicit SeriesTool(std::string program) : tool_(std::move(program)) {}
    std::string Validate(const val& typed) { return tools::ToJson(tool_.Validate(ValuesOf(typed))); }
    std::string Check(const val& typed) { return tools::ToJson(tool_.Check(ValuesOf(typed))); }
    std::string Reset() { return tools::ToJson(tool_.Reset()); }
    val Concentrations() const {
        val texts = val::array();
        for (const std::string& text : tool_.Concentrations())
            texts.call<void>("push", text);
        return texts;
    }
    std::string ConcentrationUnit() const { return tools::SeriesTool::ConcentrationUnit(); }
    std::string LastSheetHtml() const { return ::LastSheetHtml(tool_); }

private:
    tools::SeriesTool tool_;
};

std::string DilutionFields() {
    return tools::ToJson(tools::DilutionTool::Fields());
}

std::string BottleLabelFields() {
    return tools::ToJson(tools::BottleLabelTool::Fields());
}

// The two units of a concentration: [{symbol, symbolName, plain}, ...], mol/L first.
std::string DilutionUnits() {
    std::string json = "[";
    for (const auto unit :
         {chemistry::ConcentrationUnit::MolePerLitre, chemistry::ConcentrationUnit::GramPerLitre}) {
        const tools::ConcentrationUnitTexts& texts = tools::DilutionTool::UnitTexts(unit);
        json += (json.size() > 1 ? "," : "") + std::string("{\"symbol\":") + tools::JsonString(texts.symbol) +
                ",\"symbolName\":" + tools::JsonString(texts.symbolName) +
                ",\"plain\":" + tools::JsonString(texts.plain) + "}";
    }
    return json + "]";
}

bool IsMolarMass(const std::string& total) {
    return tools::BottleLabelTool::IsMolarMass(total);
}

// The bottle's label of a page.
class BottleLabelTool {
public:
    std::string Open(int p) { return tools::ToJson(tool_.Open(p)); }
    std::string Compute(const val& typed) {
        return tools::ToJson(tool_.Compute(ValuesOf(typed, tools::BottleLabelTool::Fields())));
    }
    std::string Edited(const std::string& box) { return tools::ToJson(tool_.Edited(box)); }
    void MolarMassFrom(const std::string& formula) { tool_.MolarMassFrom(formula); }
    bool CanUse() const { return tool_.Use().has_value(); }
    const tools::BottleLabelTool& tool() const { return tool_; }

private:
    tools::BottleLabelTool tool_;
};

// The dilution tool of a page; its unit choices give their item's text.
class DilutionTool {
public:
    explicit DilutionTool(std::string program) : tool_(std::move(program)) {}
    std::string Validate(const val& typed) { return tools::ToJson(tool_.Validate(ValuesOf(typed))); }
    std::string Check(const val& typed) { return tools::ToJson(tool_.Check(ValuesOf(typed))); }
    std::string Reset() { return tools::ToJson(tool_.Reset()); }
    std::string SetUnit(const std::string& choice, const std::string& unit) {
        const auto grams = tools::DilutionTool::UnitTexts(chemistry::ConcentrationUnit::GramPerLitre);
        return tools::ToJson(tool_.SetUnit(choice, unit == grams.plain
                                                       ? chemistry::ConcentrationUnit::GramPerLitre
                                                       : chemistry::ConcentrationUnit::MolePerLitre));
    }
    std::string ShowUnits() const { return tools::ToJson(tool_.ShowUnits()); }
    std::string NameOf(const std::string& id) const { return tool_.NameOf(id); }
    // "utiliser" of `label`: nothing while it has no result; `typed`, the
    // dilution's boxes, gives the name of the solution as it stands.
    std::string HandOver(const BottleLabelTool& label, const val& typed) {
        if (!label.tool().Use())
            return tools::ToJson(tools::Outcome{});
        return tools::ToJson(tool_.HandOver(*label.tool().Use(), ValuesOf(typed)));
    }
    void Edited(const std::string& box, const std::string& text) { tool_.Edited(box, text); }
    // "calculer M" brought a total back: its formula may name the solution.
    std::string MolarMassFrom(const std::string& formula, const val& typed) {
        return tools::ToJson(tool_.MolarMassFrom(formula, ValuesOf(typed)));
    }
    std::string LastSheetHtml() const { return ::LastSheetHtml(tool_); }

private:
    tools::DilutionTool tool_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(chemistry_core) {
    // Once, when the module starts, before any page calls it.
    chemistry::FillElementTable();

    emscripten::function("calculateMolarMass", &CalculateMolarMass);
    emscripten::function("readFormulaText", &ReadFormulaText);
    emscripten::function("computeSoluteMass", &ComputeSoluteMass);
    emscripten::function("computeDilution", &ComputeDilution);
    emscripten::function("checkSignificantFigures", &CheckSignificantFigures);
    emscripten::function("unknownSymbolMark", &UnknownSymbolMark);
    // The solution tool: its fields, and the outcome of each press, as JSON.
    emscripten::function("solutionFields", &SolutionFields);
    emscripten::class_<SolutionTool>("SolutionTool")
        .constructor<>()
        .constructor<std::string>()
        .function("validate", &SolutionTool::Validate)
        .function("check", &SolutionTool::Check)
        .function("reset", &SolutionTool::Reset)
        .function("lastSheetHtml", &LastSheetHtml<SolutionTool>);
    emscripten::function("decimalSeparator", &DecimalSeparator);
    emscripten::function("boxMaxLength", &BoxMaxLength);
    emscripten::function("setDecimalSeparator", &SetDecimalSeparator);

    emscripten::function("aboutFields", &AboutFields);
    emscripten::function("molarMassFields", &MolarMassFields);
    emscripten::class_<tools::MolarMassTool>("MolarMassTool")
        .constructor<std::string>()
        .function("validate", &MolarMassValidate)
        .function("fill", &MolarMassFill)
        .function("reset", &MolarMassReset)
        .function("edited", &MolarMassEdited)
        .function("formulaText", &MolarMassFormulaText)
        .function("lastSheetHtml", &LastSheetHtml<tools::MolarMassTool>);

    // The calibration curve: its fields, the outcome of each press as JSON,
    // the figure's description and its text alternative.
    emscripten::function("calibrationFields", &CalibrationFields);
    emscripten::function("calibrationUnits", &CalibrationUnits);
    emscripten::class_<tools::CalibrationTool>("CalibrationTool")
        .constructor<std::string>()
        .function("draw", &CalibrationDraw)
        .function("reset", &CalibrationReset)
        .function("headings", &CalibrationHeadings)
        .function("setConcentrations", &CalibrationSetConcentrations)
        .function("concentrationsQuestion", &CalibrationConcentrationsQuestion)
        .function("plot", &CalibrationPlot)
        .function("plotText", &CalibrationPlotText)
        .function("lastSheetPlot", &CalibrationSheetPlot)
        .function("lastSheetHtml", &LastSheetHtml<tools::CalibrationTool>);

    // The series tool: its fields, the outcome of each press as JSON, and
    // the standards' concentrations as the table shows them.
    emscripten::function("seriesFields", &SeriesFields);
    emscripten::class_<SeriesTool>("SeriesTool")
        .constructor<std::string>()
        .function("validate", &SeriesTool::Validate)
        .function("check", &SeriesTool::Check)
        .function("reset", &SeriesTool::Reset)
        .function("concentrations", &SeriesTool::Concentrations)
        .function("concentrationUnit", &SeriesTool::ConcentrationUnit)
        .function("lastSheetHtml", &SeriesTool::LastSheetHtml);

    // The dilution tool and the bottle's label.
    emscripten::function("dilutionFields", &DilutionFields);
    emscripten::function("bottleLabelFields", &BottleLabelFields);
    emscripten::function("dilutionUnits", &DilutionUnits);
    emscripten::function("isMolarMass", &IsMolarMass);
    emscripten::class_<BottleLabelTool>("BottleLabelTool")
        .constructor<>()
        .function("open", &BottleLabelTool::Open)
        .function("compute", &BottleLabelTool::Compute)
        .function("edited", &BottleLabelTool::Edited)
        .function("molarMassFrom", &BottleLabelTool::MolarMassFrom)
        .function("canUse", &BottleLabelTool::CanUse);
    emscripten::class_<DilutionTool>("DilutionTool")
        .constructor<std::string>()
        .function("validate", &DilutionTool::Validate)
        .function("check", &DilutionTool::Check)
        .function("reset", &DilutionTool::Reset)
        .function("setUnit", &DilutionTool::SetUnit)
        .function("showUnits", &DilutionTool::ShowUnits)
        .function("nameOf", &DilutionTool::NameOf)
        .function("handOver", &DilutionTool::HandOver)
        .function("edited", &DilutionTool::Edited)
        .function("molarMassFrom", &DilutionTool::MolarMassFrom)
        .function("lastSheetHtml", &DilutionTool::LastSheetHtml);
}
