// The dilution window: the user types the concentration C0 of a stock
// solution, the concentration C1 and the volume V1 of the solution to
// prepare, chooses the number p of significant figures, may have that choice
// judged ("vérifier "), and reads the volume V0 of stock solution to take, in
// litres and in millilitres, in scientific and in decimal notation, and the
// dilution factor F; the help memo `aide` receives the detail of each
// calculation, the steps at the bench and the glassware to use.
//
// How to use it:
//   auto* form6 = app.CreateForm<TForm6>();   // created once, hidden
//   form6->setAboutWindow(form5);              // "à propos"
//   form6->setSeriesWindow(series);            // "préparer une gamme de solutions"
//   form6->setBottleLabelDialog(label);        // "à partir de l'étiquette du flacon"
//   form6->setMolarMassWindow(form1);          // "calculer M", for a concentration in g/L
//   form6->ShowModal();                        // from the main menu
//
// The window holds no flow of its own: " valider les données", "vérifier ",
// the reset, a change of unit and C0 handed over by the bottle's label go to
// the dilution tool (tools/dilution_tool.h), which reads C0 and C1 in mol/L
// or in g/L with M, names a refused datum and gives it the focus, empties
// the results on a refusal or a failure, forgets the label's C0 when it is
// edited, its unit changed or the window reset, and keeps the last
// calculation for the sheet; the window shows what the tool returns
// (windows::ToolFace). A failure ends in the application's error display.
// M and "calculer M" are enabled only while a g/L is chosen. "à partir de
// l'étiquette du flacon" asks the bottle-label dialog for C0, to the
// window's p; on "utiliser" C0 goes into its box, in mol/L with all its
// figures, and the dialog's reasoning into the memo. "calculer M", here or
// in the dialog, puts the formula of the molar mass brought back into "nom
// de la solution" (under M) unless a name was typed there.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "tools/dilution_tool.h"
#include "windows/bottle_label.h"
#include "windows/solution_form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace labels {
class TZtSymbLabel;
}
namespace windows {
class TSpinEdit;
}

class TForm6 : public windows::SolutionForm {
    Q_OBJECT

public:
    TForm6();

    static windows::FormDesign Design();
    // The lines the help memo holds when the window is first shown: what a
    // dilution is, the relations, a worked example.
    static const QStringList& HelpText();
    // The lines of the help memo after a reset.
    static const QStringList& ResetText();

    // "préparer une gamme de solutions" opens it.
    void setSeriesWindow(windows::FormLink form) { setCompanionWindow(std::move(form)); }
    // "à partir de l'étiquette du flacon" asks it for C0.
    void setBottleLabelDialog(windows::Deferred<BottleLabelDialog> dialog) {
        bottleLabel_ = std::move(dialog);
    }
    // "calculer M" opens it; its total comes back into M.
    void setMolarMassWindow(windows::FormLink form) { molarMassWindow_ = std::move(form); }

    // "vérifier " and the reset (which also forgets a C0 from the bottle's
    // label), by the tool.
    void OnCheckFigures() override;
    void mazero() override;

    // " valider les données": the calculation. The other buttons are the
    // base's: "vérifier " (Button61), "préparation d'une nouvelle dilution"
    // (Button64, mazero, which empties the eight boxes), the calculator
    // (Button66), "à propos" (Button63), "Quitter" (Button62), the series
    // window (Button67) and "imprimer la fiche" (Button68).
    void Button65Click();
    // "à partir de l'étiquette du flacon": C0 from the bottle's label.
    void OnBottleLabel();
    // "calculer M": the molar-mass window, modally.
    void OnComputeMolarMass();

    // The items of the unit choices, in this order.
    enum UnitItem { kMolePerLitreItem = 0, kGramPerLitreItem = 1 };

    QLabel* Label61;
    QLabel* Label62;
    QLabel* Label63;
    QLineEdit* Edit61;  // C0, concentration of the stock solution
    QLineEdit* Edit62;  // C1, concentration of the solution to prepare
    QLineEdit* Edit63;  // V1, volume of the solution to prepare
    labels::TZtSymbLabel* ZtSymbLabel61;
    labels::TZtSymbLabel* ZtSymbLabel62;
    QLabel* Label64;  // "ou"
    QLabel* Label65;  // "ou"
    QLabel* Label66;  // "mol/L"
    QLabel* Label67;  // "mol/L"
    QLabel* Label68;  // "L"
    QGroupBox* GroupBox63;
    QPushButton* Button61;
    windows::TSpinEdit* SpinEdit6;  // p
    QPushButton* Button66;
    QPushButton* Button65;
    QGroupBox* GroupBox61;
    QLabel* Label71;
    QLabel* Label72;
    QLabel* Label73;
    QLabel* Label74;
    QLabel* Label75;
    QLabel* Label76;
    QLineEdit* Edit64;  // V0 in L, scientific
    QLineEdit* Edit65;  // V0 in mL, scientific
    QLineEdit* Edit66;  // V0 in L, decimal
    QLineEdit* Edit67;  // V0 in mL, decimal
    QGroupBox* GroupBox62;
    QLabel* Label77;
    QLineEdit* Edit68;  // F
    QGroupBox* GroupBox64;
    QPlainTextEdit* aide;
    QPushButton* Button64;
    QPushButton* Button63;
    QPushButton* Button62;
    QPushButton* Button67;  // "préparer une gamme de solutions"
    QPushButton* Button68;  // "imprimer la fiche"
    QLabel* solutionNameLabel;
    QLineEdit* solutionName;        // "nom de la solution", optional; "calculer M" prefills it
    QComboBox* stockUnit;           // C0 in mol/L or g/L
    QPushButton* bottleLabel;       // "à partir de l'étiquette du flacon"
    QComboBox* dilutedUnit;         // C1 in mol/L or g/L
    QLabel* molarMassLabel;         // "M ="
    QLineEdit* molarMass;           // M, g/mol, for a concentration in g/L
    QLabel* molarMassUnit;          // "g/mol"
    QPushButton* computeMolarMass;  // "calculer M"

private:
    // A unit chosen: the tool's unit texts and M's enabled state, the names
    // of the boxes and unit labels in that unit.
    void OnUnitChanged(QComboBox* choice);
    void Show(const tools::Outcome& outcome);
    // The boxes as typed, p as the spin edit reads it (it then shows it).
    tools::Values Typed();

    windows::Deferred<BottleLabelDialog> bottleLabel_;
    windows::FormLink molarMassWindow_;
    tools::DilutionTool tool_;
    windows::ToolFace face_;
};
