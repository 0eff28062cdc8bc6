/*
 * Builds the main menu form and lets its buttons open the other windows or quit. Design describes
 * the controls as data, the constructor creates them under the same names and applies that
 * description, then connects each button to its click handler. The handlers go through window
 * links set from outside: opening asks for the window itself, while quitting touches only windows
 * that have been built.
 */
#include "windows/utilit7.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qtlayer/application.h"
#include "windows/apropos7.h"

using windows::FontSpec;
using windows::FormDesign;

namespace {

// Uses get() where Close uses ifBuilt(), because here the window is wanted even if it was never
// opened before. A link that yields no window makes the click do nothing.
void ShowModally(const windows::FormLink& link) {
    if (windows::Form* form = link.get())
        form->ShowModal();
}

// A window never opened has nothing to close, and is not built for it.
void Close(const windows::FormLink& link) {
    if (windows::Form* form = link.ifBuilt())
        form->close();
}

}  // namespace

const QStringList& TForm4::RemarkText() {
    // Built once and kept until the program ends, so the returned reference stays valid. The blank
    // entries count: the memo is expected to show eleven lines, with the contact at index 4.
    static const QStringList lines{
        "merci à  tous les collègues qui m'aident par leurs conseils, ",
        "",
        "suggestions et remarques à améliorer ce petit utilitaire.",
        "",
        QStringLiteral("contact :") + QString::fromUtf8(vialune::kContactAddress),
        "",
        "",
        "",
        "",
        "",
        "",
    };
    return lines;
}

// Bounds and tab order are relative to the parent, which is chosen in the constructor and not
// here. That is why tab order 0 appears three times: on the form, in GroupBox41 and in GroupBox42.
// Button43 at y 184 in a group box at y 6 stands at 190 in the window, the y given to Button47 to
// line the two up.
FormDesign TForm4::Design() {
    FormDesign d;
    d.name = QStringLiteral("Form4");
    d.caption = QStringLiteral("Vialune : un utilitaire  pour  laboratoire  d'enseignement");
    d.clientSize = {776, 571};
    d.maximized = true;
    // In stored order. The lower, taller menu button comes first in the tab order.
    d.controls = {
        {.name = "Button45",
         .bounds = {653, 110, 84, 25},
         .text = "Quitter",
         .font = FontSpec{.height = 19},
         .tabOrder = 0},
        {.name = "Button42",
         .bounds = {656, 62, 88, 25},
         .text = "à propos",
         .font = FontSpec{.height = 19},
         .tabOrder = 1},
        {.name = "GroupBox41",
         .bounds = {32, 6, 617, 353},
         .text = "  MENU",
         .hint = "CLIQUER sur un des boutons pour choisir ",
         .font = FontSpec{.height = 19, .bold = true},
         .tabOrder = 2},
        {.name = "Button43",
         .bounds = {24, 184, 569, 113},
         .text = "préparer une solution de concentration donnée",
         .tabOrder = 0},
        {.name = "Button44",
         .bounds = {24, 40, 569, 97},
         .text = "calculer une masse molaire",
         .tabOrder = 1},
        // Added below the two original buttons, in the group box's free space,
        // tall enough for its caption to breathe as in the other two.
        {.name = "Button46",
         .bounds = {24, 304, 569, 41},
         .text = "préparer une solution par dilution",
         .tabOrder = 2},
        // Right of the menu, under "Quitter", as tall as the solution's button:
        // the menu's group box has no room left below the dilution's, and the
        // window keeps its size.
        {.name = "Button47",
         .bounds = {656, 190, 112, 113},
         .text = "courbe\nd'étalonnage",
         .hint = "CLIQUER sur un des boutons pour choisir ",
         .font = FontSpec{.height = 16, .bold = true},
         .tabOrder = 3,
         .accessibleName = "courbe d'étalonnage"},
        {.name = "GroupBox42",
         .bounds = {32, 366, 625, 187},
         .text = "remarque préliminaire",
         .font = FontSpec{.height = 19, .bold = true},
         .tabOrder = 4},
        {.name = "aide",
         .bounds = {16, 32, 601, 129},
         .text = RemarkText().join(QLatin1Char('\n')),
         .font = FontSpec{.height = 16, .bold = true},
         .tabOrder = 0,
         .accessibleName = "remarque préliminaire"},
    };
    return d;
}

// The names passed here must stay the same as those in Design. The controls are created first, so
// that they exist when ApplyDesign runs.
TForm4::TForm4() {
    Button45 = windows::MakeControl<QPushButton>(this, "Button45");
    Button42 = windows::MakeControl<QPushButton>(this, "Button42");
    GroupBox41 = windows::MakeControl<QGroupBox>(this, "GroupBox41");
    // The parent decides where the bounds are measured from, and the buttons inside the group box
    // also show its hint without having one of their own.
    Button43 = windows::MakeControl<QPushButton>(GroupBox41, "Button43");
    Button44 = windows::MakeControl<QPushButton>(GroupBox41, "Button44");
    Button46 = windows::MakeControl<QPushButton>(GroupBox41, "Button46");
    // A child of the form, since it stands beside the group box. It cannot get the hint from
    // there, so Design gives it its own copy.
    Button47 = windows::MakeControl<QPushButton>(this, "Button47");
    GroupBox42 = windows::MakeControl<QGroupBox>(this, "GroupBox42");
    aide = windows::MakeControl<QPlainTextEdit>(GroupBox42, "aide");

    // Read-only stops the user's typing but not text set by the program, so the remark can still
    // be filled in afterwards.
    aide->setReadOnly(true);
    aide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ApplyDesign(Design());

    windows::OnClick(Button44, [this] { Button44Click(); });
    windows::OnClick(Button43, [this] { Button43Click(); });
    windows::OnClick(Button46, [this] { Button46Click(); });
    windows::OnClick(Button47, [this] { Button47Click(); });
    windows::OnClick(Button42, [this] { Button42Click(); });
    windows::OnClick(Button45, [this] { Button45Click(); });
}

void TForm4::Button44Click() {
    ShowModally(molarMassWindow_);
}

void TForm4::Button43Click() {
    ShowModally(solutionWindow_);
}

void TForm4::Button46Click() {
    ShowModally(dilutionWindow_);
}

void TForm4::Button47Click() {
    ShowModally(calibrationWindow_);
}

void TForm4::Button42Click() {
    ShowModally(aboutWindow_);
}

// The order matters: the tools close first, then the menu, then the about window. Close is the
// helper above and skips windows never built, while close() is the form's own method. The results
// are not checked, so a window that refuses to close does not stop the rest.
void TForm4::Button45Click() {
    Close(molarMassWindow_);
    Close(solutionWindow_);
    Close(dilutionWindow_);
    Close(calibrationWindow_);
    close();
    Close(aboutWindow_);
}
