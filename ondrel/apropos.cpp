/*
 * Builds an about box: a group box with five bold labels whose wording comes from a shared table
 * of texts. Design() describes the form as data, and the constructor creates the widgets and then
 * applies that description to them.
 */
#include "ondrel/apropos.h"

#include <QGroupBox>
#include <QLabel>
#include <string_view>

#include "tools/about.h"

windows::FormDesign TForm2::Design() {
    const windows::FontSpec bold{.height = 19, .bold = true};
    // The texts are the tools' (tools/about.h).
    const auto text = [](std::string_view id) {
        // Looks up a text by its id and converts it from UTF-8.
        return QString::fromStdString(tools::FindField(tools::OndrelAbout(), id).label);
    };
    windows::FormDesign d;
    d.name = QStringLiteral("Form2");
    d.caption = text("title");
    d.clientSize = {553, 307};
    // The names are the same as those given to the widgets in the constructor.
    d.controls = {
        {.name = "GroupBox1", .bounds = {48, 16, 497, 265}, .text = text("frame"), .tabOrder = 0},
        {.name = "Label1", .bounds = {24, 32, 347, 24}, .text = text("product"), .font = bold},
        {.name = "Label2", .bounds = {40, 80, 335, 24}, .text = text("licence"), .font = bold},
        {.name = "Label3", .bounds = {40, 120, 335, 24}, .text = text("author"), .font = bold},
        {.name = "Label4", .bounds = {48, 216, 223, 24}, .text = text("contact"), .font = bold},
        {.name = "Label5", .bounds = {40, 160, 408, 24}, .text = text("audience"), .font = bold},
    };
    return d;
}

TForm2::TForm2() {
    GroupBox1 = windows::MakeControl<QGroupBox>(this, "GroupBox1");
    // The labels are children of the group box, so Qt counts their positions from its corner.
    Label1 = windows::MakeControl<QLabel>(GroupBox1, "Label1");
    Label2 = windows::MakeControl<QLabel>(GroupBox1, "Label2");
    Label3 = windows::MakeControl<QLabel>(GroupBox1, "Label3");
    Label4 = windows::MakeControl<QLabel>(GroupBox1, "Label4");
    Label5 = windows::MakeControl<QLabel>(GroupBox1, "Label5");
    // Comes last, once all six controls exist.
    ApplyDesign(Design());
}
