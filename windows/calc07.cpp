#include "windows/calc07.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "labels/CLabels.h"
#include "qtlayer/application.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tool_face.h"
#include "sheets/sheet_printer.h"

using windows::Font;
using windows::FontSpec;
using windows::FormDesign;
using windows::Text;

namespace {

// The tool's texts, written once in its fields.
const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::SolutionTool::Fields());
    return texts;
}

}  // namespace

const QStringList& TForm2::HelpText() {
    static const QStringList lines = windows::Lines(tools::SolutionTool::HelpText());
    return lines;
}

const QStringList& TForm2::ResetText() {
    static const QStringList lines = windows::Lines(tools::SolutionTool::ResetText());
    return lines;
}

FormDesign TForm2::Design() {
    const FontSpec bold19 = Font(19, true);

    FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = Texts().Label("title");
    // Wider than its 798 pixels of design: the name of the solution at the right of the data.
    d.clientSize = {900, 585};
    d.maximized = true;
    // In creation order; the data boxes are tabbed from the molar mass up to the volume.
    d.controls = {
        {.name = "Label22", .bounds = {40, 70, 255, 24}, .text = Texts().Label("volume"), .font = Font(19)},
        {.name = "Label26",
         .bounds = {64, 110, 230, 24},
         .text = Texts().Label("concentration"),
         .font = Font(19)},
        {.name = "Label24",
         .bounds = {40, 150, 259, 24},
         .text = Texts().Label("molar-mass"),
         .font = Font(19)},
        {.name = "Label23", .bounds = {432, 78, 12, 24}, .text = Texts().Unit("volume"), .font = bold19},
        {.name = "Label25", .bounds = {552, 112, 64, 24}, .text = "  mol/L", .font = bold19},
        {.name = "Label41", .bounds = {544, 150, 71, 24}, .text = "   g/mol", .font = bold19},
        {.name = "ZtSymbLabel1",
         .bounds = {432, 112, 127, 24},
         .text = "$mol.L$>-$>1",
         .font = bold19,
         .accessibleName = "mol.L-1"},
        {.name = "ZtSymbLabel3",
         .bounds = {432, 152, 128, 24},
         .text = "$g.mol$>-$>1",
         .font = bold19,
         .accessibleName = "g.mol-1"},
        {.name = "Label15",
         .bounds = {508, 113, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Label4",
         .bounds = {508, 153, 25, 24},
         .text = "ou",
         .font = Font(19, true, windows::clRed)},
        {.name = "Button25",
         .bounds = {528, 224, 217, 63},
         .text = Texts().Label("validate"),
         .font = bold19,
         .tabOrder = 0},
        {.name = "Button21",
         .bounds = {24, 278, 441, 25},
         .text = Texts().Label("molar-mass-window"),
         .font = bold19,
         .tabOrder = 1},
        {.name = "Edit23",
         .bounds = {304, 150, 121, 32},
         .text = Texts().Opening("molar-mass"),
         .font = Font(19),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("molar-mass")},
        {.name = "Edit22",
         .bounds = {304, 110, 121, 32},
         .text = Texts().Opening("concentration"),
         .font = Font(19),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("concentration")},
        {.name = "Edit21",
         .bounds = {304, 70, 121, 32},
         .text = Texts().Opening("volume"),
         .font = Font(19),
         .tabOrder = 4,
         .accessibleName = Texts().AccessibleName("volume")},
        {.name = "Button22", .bounds = {624, 62, 89, 25}, .text = "Quitter", .font = Font(19), .tabOrder = 5},
        {.name = "Button31",
         .bounds = {32, 22, 545, 35},
         .text = Texts().Label("reset"),
         .font = bold19,
         .tabOrder = 6},
        {.name = "GroupBox1",
         .bounds = {16, 320, 753, 121},
         .text = Texts().Label("results"),
         .font = Font(19),
         .tabOrder = 7},
        {.name = "Label2", .bounds = {440, 40, 57, 24}, .text = Texts().Unit("kg-sci"), .font = Font(19)},
        {.name = "Label3", .bounds = {696, 40, 11, 24}, .text = Texts().Unit("g-sci"), .font = Font(19)},
        {.name = "Label1", .bounds = {16, 41, 202, 24}, .text = Texts().Label("kg-sci"), .font = Font(19)},
        {.name = "Label5", .bounds = {24, 81, 185, 24}, .text = Texts().Label("kg-dec"), .font = Font(19)},
        {.name = "Label6", .bounds = {440, 72, 57, 24}, .text = Texts().Unit("kg-dec")},
        {.name = "Label7", .bounds = {696, 80, 11, 24}, .text = Texts().Unit("g-dec"), .font = Font(19)},
        // The hints name the notation; the accessible names add the unit, so
        // that a screen reader tells the kilogram and gram boxes apart.
        {.name = "Edit24",
         .bounds = {232, 36, 193, 32},
         .text = Texts().Opening("kg-sci"),
         .hint = Texts().Hint("kg-sci"),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("kg-sci")},
        {.name = "Edit25",
         .bounds = {504, 32, 185, 32},
         .text = Texts().Opening("g-sci"),
         .hint = Texts().Hint("g-sci"),
         .tabOrder = 1,
         .accessibleName = Texts().AccessibleName("g-sci")},
        {.name = "Edit26",
         .bounds = {232, 76, 193, 32},
         .text = Texts().Opening("kg-dec"),
         .hint = Texts().Hint("kg-dec"),
         .tabOrder = 2,
         .accessibleName = Texts().AccessibleName("kg-dec")},
        {.name = "Edit27",
         .bounds = {504, 76, 185, 32},
         .text = Texts().Opening("g-dec"),
         .hint = Texts().Hint("g-dec"),
         .tabOrder = 3,
         .accessibleName = Texts().AccessibleName("g-dec")},
        {.name = "GroupBox2",
         .bounds = {24, 448, 745, 153},
         .text = Texts().Label("memo"),
         .font = Font(19),
         .tabOrder = 8},
        {.name = "aide",
         .bounds = {32, 32, 689, 113},
         .text = Texts().Opening("memo"),
         .font = bold19,
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("memo")},
        {.name = "Button52",
         .bounds = {528, 192, 217, 25},
         .text = "calculatrice WINDOWS ",
         .font = Font(19),
         .tabOrder = 9},
        {.name = "Button23",
         .bounds = {624, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 10},
        {.name = "GroupBox3",
         .bounds = {16, 192, 489, 73},
         .text = Texts().Label("p"),
         .font = bold19,
         .tabOrder = 11},
        {.name = "SpinEdit3", .bounds = {296, 24, 121, 34}, .hint = Texts().Hint("p"), .tabOrder = 0},
        {.name = "Button1",
         .bounds = {24, 32, 201, 25},
         .text = Texts().Label("check"),
         .font = Font(16),
         .tabOrder = 1},
        // Added in the free row under " valider les données".
        {.name = "Button24",
         .bounds = {528, 292, 217, 25},
         .text = Texts().Label("print"),
         .hint = sheets::PrintButtonHint(),
         .font = Font(19),
         .tabOrder = 12},
        // Added in the free space at the right of the data and their units.
        {.name = "solutionNameLabel",
         .bounds = {664, 92, 224, 24},
         .text = Texts().Label("name"),
         .font = Font(19)},
        {.name = "solutionName",
         .bounds = {664, 118, 224, 32},
         .hint = Texts().Hint("name"),
         .font = Font(19),
         .tabOrder = 13,
         .accessibleName = Texts().AccessibleName("name")},
    };
    return d;
}

TForm2::TForm2() : tool_(QCoreApplication::applicationName().toStdString()) {
    Label22 = windows::MakeControl<QLabel>(this, "Label22");
    Label26 = windows::MakeControl<QLabel>(this, "Label26");
    Label24 = windows::MakeControl<QLabel>(this, "Label24");
    Label23 = windows::MakeControl<QLabel>(this, "Label23");
    Label25 = windows::MakeControl<QLabel>(this, "Label25");
    Label41 = windows::MakeControl<QLabel>(this, "Label41");
    ZtSymbLabel1 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel1");
    ZtSymbLabel3 = windows::MakeControl<labels::TZtSymbLabel>(this, "ZtSymbLabel3");
    Label15 = windows::MakeControl<QLabel>(this, "Label15");
    Label4 = windows::MakeControl<QLabel>(this, "Label4");
    Button25 = windows::MakeControl<QPushButton>(this, "Button25");
    Button21 = windows::MakeControl<QPushButton>(this, "Button21");
    Edit23 = windows::MakeControl<QLineEdit>(this, "Edit23");
    Edit22 = windows::MakeControl<QLineEdit>(this, "Edit22");
    Edit21 = windows::MakeControl<QLineEdit>(this, "Edit21");
    Button22 = windows::MakeControl<QPushButton>(this, "Button22");
    Button31 = windows::MakeControl<QPushButton>(this, "Button31");
    GroupBox1 = windows::MakeControl<QGroupBox>(this, "GroupBox1");
    Label2 = windows::MakeControl<QLabel>(GroupBox1, "Label2");
    Label3 = windows::MakeControl<QLabel>(GroupBox1, "Label3");
    Label1 = windows::MakeControl<QLabel>(GroupBox1, "Label1");
    Label5 = windows::MakeControl<QLabel>(GroupBox1, "Label5");
    Label6 = windows::MakeControl<QLabel>(GroupBox1, "Label6");
    Label7 = windows::MakeControl<QLabel>(GroupBox1, "Label7");
    Edit24 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit24");
    Edit25 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit25");
    Edit26 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit26");
    Edit27 = windows::MakeControl<QLineEdit>(GroupBox1, "Edit27");
    GroupBox2 = windows::MakeControl<QGroupBox>(this, "GroupBox2");
    aide = windows::MakeControl<QPlainTextEdit>(GroupBox2, "aide");
    Button52 = windows::MakeControl<QPushButton>(this, "Button52");
    Button23 = windows::MakeControl<QPushButton>(this, "Button23");
    GroupBox3 = windows::MakeControl<QGroupBox>(this, "GroupBox3");
    SpinEdit3 = windows::MakeControl<windows::TSpinEdit>(GroupBox3, "SpinEdit3");
    Button1 = windows::MakeControl<QPushButton>(GroupBox3, "Button1");
    Button24 = windows::MakeControl<QPushButton>(this, "Button24");
    solutionNameLabel = windows::MakeControl<QLabel>(this, "solutionNameLabel");
    solutionName = windows::MakeControl<QLineEdit>(this, "solutionName");

    // "vérifier " and the reset go to the tool; the base's verif still reads
    // the data in the check's order, the concentration first.
    Assemble({.checkedData = {Edit22, Edit21, Edit23},
              .dataBoxes = {Edit21, Edit22, Edit23},
              .resultBoxes = {Edit24, Edit25, Edit26, Edit27},
              .memo = aide,
              .figures = SpinEdit3,
              .units = {ZtSymbLabel1, ZtSymbLabel3},
              .resetText = ResetText(),
              .checkButton = Button1,
              .resetButton = Button31,
              .companionButton = Button21,
              .calculatorButton = Button52,
              .aboutButton = Button23,
              .quitButton = Button22,
              .printButton = Button24},
             Design());

    // The tool's ids of the window's controls.
    const std::pair<const char*, QWidget*> bound[] = {
        {"volume", Edit21}, {"concentration", Edit22}, {"molar-mass", Edit23}, {"p", SpinEdit3},
        {"kg-sci", Edit24}, {"g-sci", Edit25},         {"kg-dec", Edit26},     {"g-dec", Edit27},
        {"memo", aide},     {"print", Button24},       {"name", solutionName},
    };
    for (const auto& [id, widget] : bound)
        face_.Bind(id, widget);
    windows::OnClick(Button25, [this] { Button25Click(); });
}

tools::Values TForm2::Typed() {
    return TypedWithFigures(face_);
}

void TForm2::Show(const tools::Outcome& outcome) {
    ShowOutcome(face_, outcome, tool_.LastSheet());
}

void TForm2::Button25Click() {
    // The transcript's gram decimal line quotes what the box shows of its
    // text, and the sheet what the boxes show: no more than their length.
    const std::map<std::string_view, const QLineEdit*> results{
        {"kg-sci", Edit24}, {"g-sci", Edit25}, {"kg-dec", Edit26}, {"g-dec", Edit27}};
    const auto shows = [&results](std::string_view box, const std::string& text) {
        return QString::fromStdString(text).left(results.at(box)->maxLength()).toStdString();
    };
    Show(tool_.Validate(Typed(), shows));
}

void TForm2::OnCheckFigures() {
    Show(tool_.Check(Typed()));
}

void TForm2::mazero() {
    Show(tool_.Reset());
}
