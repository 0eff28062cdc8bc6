#include "windows/apropos7.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string_view>

#include "qtlayer/application.h"

using windows::ControlDesign;
using windows::FontSpec;
using windows::FormDesign;

TForm5::TForm5() {
    Panel1 = windows::MakeControl<QFrame>(this, "Panel1");
    Lumerol = windows::MakeControl<QLabel>(Panel1, "Lumerol");
    Version1 = windows::MakeControl<QLabel>(Panel1, "Version1");
    Copyright = windows::MakeControl<QLabel>(Panel1, "Copyright");
    Comments = windows::MakeControl<QLabel>(Panel1, "Comments");
    Label1 = windows::MakeControl<QLabel>(Panel1, "Label1");
    Label2 = windows::MakeControl<QLabel>(Panel1, "Label2");
    Label3 = windows::MakeControl<QLabel>(Panel1, "Label3");
    OKButton = windows::MakeControl<QPushButton>(this, "OKButton");

    // A raised bevel inside a lowered one: an etched frame on the window's colour.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Comments->setWordWrap(true);

    ApplyDesign(Design());
    setDefaultButton(OKButton);
    windows::OnClick(OKButton, [this] { setModalResult(mrOk); });
}

FormDesign TForm5::Design() {
    const FontSpec bold19{.height = 19, .bold = true};
    const FontSpec bold16{.height = 16, .bold = true};
    // The texts are the tools' (tools/about.h).
    const auto text = [](std::string_view id) {
        return QString::fromStdString(tools::FindField(tools::VialuneAbout(), id).label);
    };

    FormDesign d;
    d.name = QStringLiteral("Form5");
    d.caption = text("title");
    d.clientSize = {589, 319};
    d.border = windows::BorderStyle::Dialog;
    d.controls = {
        {.name = "Panel1", .bounds = {32, 8, 529, 201}, .tabOrder = 0},
        {.name = "Lumerol", .bounds = {24, 16, 190, 24}, .text = text("product"), .font = bold19},
        {.name = "Version1", .bounds = {424, 16, 84, 24}, .text = text("version"), .font = bold19},
        {.name = "Copyright", .bounds = {16, 72, 87, 20}, .text = text("copyright"), .font = bold16},
        {.name = "Comments",
         .bounds = {16, 112, 433, 20},
         .text = text("comments"),
         .font = bold16,
         .autoSize = false},
        {.name = "Label1", .bounds = {136, 72, 132, 20}, .text = text("author"), .font = bold16},
        {.name = "Label2", .bounds = {112, 48, 351, 20}, .text = text("purpose"), .font = bold16},
        {.name = "Label3", .bounds = {24, 152, 340, 20}, .text = text("contact"), .font = bold16},
        {.name = "OKButton",
         .bounds = {263, 228, 75, 25},
         .text = text("ok"),
         .font = FontSpec{},
         .tabOrder = 1},
    };
    return d;
}
