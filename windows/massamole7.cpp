#include "windows/massamole7.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qtlayer/application.h"
#include "qtlayer/calculator.h"
#include "qtlayer/message_boxes.h"
#include "qtlayer/tool_face.h"
#include "sheets/sheet_printer.h"

using windows::ControlDesign;
using windows::Font;
using windows::FontSpec;
using windows::FormDesign;

namespace {

// The tool's texts, written once in its fields.
const windows::FieldTexts& Texts() {
    static const windows::FieldTexts texts(tools::MolarMassTool::Fields());
    return texts;
}

}  // namespace

FormDesign MolarMassDesign() {
    const FontSpec parenthesis{.family = QStringLiteral("Nashville Medium"), .height = 96};
    FormDesign d;
    d.name = QStringLiteral("Form1");
    d.caption = Texts().Label("title");
    // Wide enough for the formula box at the right of the slots (718 before it).
    d.clientSize = {905, 585};
    d.maximized = true;
    // In creation order. Nothing is anchored: Edit3 keeps its width when the
    // window is maximised, and it is in the tab cycle at its tab order.
    d.controls = {
        {.name = "Label2", .bounds = {8, 288, 414, 24}, .text = Texts().Label("result"), .font = Font(19)},
        {.name = "Label3", .bounds = {568, 288, 61, 29}, .text = Texts().Unit("result"), .font = Font(24)},
        {.name = "Label4", .bounds = {336, 96, 32, 125}, .text = "(", .font = parenthesis},
        {.name = "Label5", .bounds = {568, 96, 32, 125}, .text = ")", .font = parenthesis},
        {.name = "Button1",
         .bounds = {120, 40, 393, 41},
         .text = Texts().Label("reset"),
         .font = Font(19, true),
         .tabOrder = 0},
        {.name = "Edit1",
         .bounds = {40, 136, 65, 54},
         .text = Texts().Opening("symbol-1"),
         .hint = Texts().Hint("symbol-1"),
         .font = Font(40),
         .tabOrder = 1},
        {.name = "Edit2",
         .bounds = {104, 192, 33, 37},
         .text = Texts().Opening("count-1"),
         .hint = Texts().Hint("count-1"),
         .font = Font(24),
         .tabOrder = 3},
        {.name = "Edit3",
         .bounds = {136, 136, 64, 54},
         .text = Texts().Opening("symbol-2"),
         .hint = Texts().Hint("symbol-2"),
         .font = Font(40),
         .tabOrder = 2},
        {.name = "Edit4",
         .bounds = {200, 192, 33, 37},
         .text = Texts().Opening("count-2"),
         .hint = Texts().Hint("count-2"),
         .font = Font(24),
         .tabOrder = 4},
        {.name = "Edit5",
         .bounds = {232, 136, 65, 54},
         .text = Texts().Opening("symbol-3"),
         .hint = Texts().Hint("symbol-3"),
         .font = Font(40),
         .tabOrder = 5},
        {.name = "Edit6",
         .bounds = {296, 192, 33, 37},
         .text = Texts().Opening("count-3"),
         .hint = Texts().Hint("count-3"),
         .font = Font(24),
         .tabOrder = 6},
        {.name = "Edit7",
         .bounds = {368, 136, 65, 54},
         .text = Texts().Opening("symbol-4"),
         .hint = Texts().Hint("symbol-4"),
         .font = Font(40),
         .tabOrder = 7},
        {.name = "Edit8",
         .bounds = {432, 192, 33, 37},
         .text = Texts().Opening("count-4"),
         .hint = Texts().Hint("count-4"),
         .font = Font(24),
         .tabOrder = 8},
        {.name = "Button2",
         .bounds = {440, 240, 113, 25},
         .text = Texts().Label("validate"),
         .hint = Texts().Hint("validate"),
         .font = Font(16, true),
         .tabOrder = 9},
        {.name = "Edit9",
         .bounds = {432, 288, 121, 32},
         .text = Texts().Opening("result"),
         .font = Font(19),
         .tabOrder = 10,
         .accessibleName = Texts().AccessibleName("result")},
        {.name = "GroupBox1", .bounds = {16, 368, 625, 217}, .text = Texts().Label("memo"), .tabOrder = 11},
        {.name = "Memo1",
         .bounds = {48, 32, 489, 169},
         .text = Texts().Opening("memo"),
         .font = Font(16, true),
         .tabOrder = 0,
         .accessibleName = Texts().AccessibleName("memo")},
        {.name = "Button3",
         .bounds = {600, 72, 89, 25},
         .text = "Quitter",
         .font = Font(16, true),
         .tabOrder = 12},
        {.name = "Button4",
         .bounds = {600, 24, 89, 25},
         .text = "à propos",
         .font = Font(16, true),
         .tabOrder = 13},
        {.name = "Edit10",
         .bounds = {472, 136, 65, 54},
         .text = Texts().Opening("symbol-5"),
         .hint = Texts().Hint("symbol-5"),
         .font = Font(40),
         .tabOrder = 14},
        {.name = "Edit11",
         .bounds = {536, 192, 33, 37},
         .text = Texts().Opening("count-5"),
         .hint = Texts().Hint("count-5"),
         .font = Font(24),
         .tabOrder = 15},
        {.name = "Edit12",
         .bounds = {600, 192, 33, 37},
         .text = Texts().Opening("multiplier"),
         .font = Font(24),
         .tabOrder = 16,
         .accessibleName = Texts().AccessibleName("multiplier")},
        {.name = "Button53",
         .bounds = {64, 328, 313, 25},
         .text = "calculatrice WINDOWS",
         .font = Font(19),
         .tabOrder = 17},
        // The formula typed as text, in the free space at the right of the slots.
        {.name = "Label6", .bounds = {648, 136, 65, 24}, .text = Texts().Label("formula"), .font = Font(19)},
        {.name = "Edit13",
         .bounds = {648, 160, 249, 37},
         .hint = Texts().Hint("formula"),
         .font = Font(24),
         .tabOrder = 18,
         .accessibleName = Texts().AccessibleName("formula")},
        {.name = "Button5",
         .bounds = {648, 204, 161, 25},
         .text = Texts().Label("fill"),
         .hint = Texts().Hint("fill"),
         .font = Font(16, true),
         .tabOrder = 19},
        {.name = "Label7", .bounds = {648, 236, 249, 96}, .font = Font(16), .autoSize = false},
        // In the free space at the right of the memo's group box.
        {.name = "Button6",
         .bounds = {648, 376, 161, 25},
         .text = Texts().Label("print"),
         .hint = sheets::PrintButtonHint(),
         .font = Font(16, true),
         .tabOrder = 20},
    };
    return d;
}

TForm1::TForm1(const MolarMassOptions& options)
    : quitClosesAboutWindow_(options.quitClosesAboutWindow),
      tool_(QCoreApplication::applicationName().toStdString()) {
    using windows::MakeControl;
    Label2 = MakeControl<QLabel>(this, "Label2");
    Label3 = MakeControl<QLabel>(this, "Label3");
    Label4 = MakeControl<QLabel>(this, "Label4");
    Label5 = MakeControl<QLabel>(this, "Label5");
    Button1 = MakeControl<QPushButton>(this, "Button1");
    Edit1 = MakeControl<QLineEdit>(this, "Edit1");
    Edit2 = MakeControl<QLineEdit>(this, "Edit2");
    Edit3 = MakeControl<QLineEdit>(this, "Edit3");
    Edit4 = MakeControl<QLineEdit>(this, "Edit4");
    Edit5 = MakeControl<QLineEdit>(this, "Edit5");
    Edit6 = MakeControl<QLineEdit>(this, "Edit6");
    Edit7 = MakeControl<QLineEdit>(this, "Edit7");
    Edit8 = MakeControl<QLineEdit>(this, "Edit8");
    Button2 = MakeControl<QPushButton>(this, "Button2");
    Edit9 = MakeControl<QLineEdit>(this, "Edit9");
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    Memo1 = MakeControl<QPlainTextEdit>(GroupBox1, "Memo1");
    Button3 = MakeControl<QPushButton>(this, "Button3");
    Button4 = MakeControl<QPushButton>(this, "Button4");
    Edit10 = MakeControl<QLineEdit>(this, "Edit10");
    Edit11 = MakeControl<QLineEdit>(this, "Edit11");
    Edit12 = MakeControl<QLineEdit>(this, "Edit12");
    Button53 = MakeControl<QPushButton>(this, "Button53");
    Label6 = MakeControl<QLabel>(this, "Label6");
    Edit13 = MakeControl<QLineEdit>(this, "Edit13");
    Button5 = MakeControl<QPushButton>(this, "Button5");
    Label7 = MakeControl<QLabel>(this, "Label7");
    Button6 = MakeControl<QPushButton>(this, "Button6");

    ApplyDesign(options.design);
    // The memo keeps every line of the transcript: no length limit.
    Memo1->setReadOnly(options.memoReadOnly);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    windows::OnClick(Button1, [this] { Button1Click(); });
    windows::OnClick(Button2, [this] { Button2Click(); });
    windows::OnClick(Button3, [this] { Button3Click(); });
    windows::OnClick(Button4, [this] { Button4Click(); });
    windows::OnClick(Button53, [this] { Button53Click(); });
    windows::OnClick(Button5, [this] { Button5Click(); });
    windows::OnClick(Button6, [this] { Button6Click(); });
    Button6->setEnabled(false);  // nothing to print before a calculation
    connect(Edit13, &QLineEdit::returnPressed, this,
            [this] { windows::RunHandler([this] { Button5Click(); }); });
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The tool's ids of the window's controls.
    const std::pair<const char*, QWidget*> bound[] = {
        {"reset", Button1},    {"symbol-1", Edit1},  {"count-1", Edit2},  {"symbol-2", Edit3},
        {"count-2", Edit4},    {"symbol-3", Edit5},  {"count-3", Edit6},  {"symbol-4", Edit7},
        {"count-4", Edit8},    {"symbol-5", Edit10}, {"count-5", Edit11}, {"multiplier", Edit12},
        {"validate", Button2}, {"result", Edit9},    {"memo", Memo1},     {"formula", Edit13},
        {"fill", Button5},     {"note", Label7},     {"print", Button6},
    };
    for (const auto& [id, widget] : bound)
        face_.Bind(id, widget);
    // Typed or set by the program: a mark was about the text that was there.
    face_.ForwardEdits([this](const std::string& id) { return tool_.Edited(id); });
}

void TForm1::Button1Click() {
    face_.Apply(tool_.Reset());
}

void TForm1::Button2Click() {
    face_.Apply(tool_.Validate(face_.Values()));
}

std::optional<tools::Sheet> TForm1::lastSheet() const {
    return tool_.LastSheet();
}

void TForm1::Button3Click() {
    close();
    if (windows::Form* about = aboutWindow_.ifBuilt(); quitClosesAboutWindow_ && about)
        about->close();
}

void TForm1::Button4Click() {
    if (windows::Form* window = aboutWindow_.get())
        window->ShowModal();
}

void TForm1::Button53Click() {
    windows::LaunchCalculator();
}

void TForm1::Button5Click() {
    face_.Apply(tool_.Fill(face_.Values()));
}

void TForm1::Button6Click() {
    if (const std::optional<tools::Sheet> sheet = lastSheet())
        sheets::PrintSheet(*sheet, this, windows::ShowMessage);
}
