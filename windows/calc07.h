// The solution-preparation window: the user types the volume V (L), the
// concentration c (mol/L) and the molar mass M (g/mol) of a solid solute,
// chooses the number p of significant figures, may have that choice judged
// ("vérifier "), and reads the mass to weigh out in kilograms and in grams,
// in scientific and in decimal notation; the help memo `aide` receives the
// detail of each calculation.
//
// How to use it:
//   auto* form2 = app.CreateForm<TForm2>();   // created once, hidden
//   form2->setMolarMassWindow(form1);          // "utiliser le calculateur de masse molaire"
//   form2->setAboutWindow(form5);              // "à propos"
//   form2->ShowModal();                        // from the main menu
//
// The window holds no flow of its own: " valider les données", "vérifier "
// and the reset go to the solution tool (tools/solution_tool.h), which keeps
// the sheet of the last calculation, and the window shows what the tool
// returns (windows::ToolFace): results, the help memo's
// lines, the message boxes in their order, p, and the error display for an
// unreadable datum or "Floating point overflow". A negative datum is refused
// before calculating. A refusal or a failure empties the four results and
// leaves nothing to print before its message shows. The box "nom de la
// solution", added at the right of the data, names what to prepare on the
// sheet's first line and in the transcript.
#pragma once

#include <QStringList>
#include <string>

#include "qtlayer/form.h"
#include "qtlayer/form_link.h"
#include "qtlayer/tool_face.h"
#include "tools/solution_tool.h"
#include "windows/solution_form.h"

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

class TForm2 : public windows::SolutionForm {
    Q_OBJECT

public:
    TForm2();

    static windows::FormDesign Design();
    // The 55 lines the help memo holds when the window is first shown.
    static const QStringList& HelpText();
    // The six lines of the help memo after a reset.
    static const QStringList& ResetText();

    // "utiliser le calculateur de masse molaire" opens it.
    void setMolarMassWindow(windows::FormLink form) { setCompanionWindow(std::move(form)); }

    // " valider les données": the calculation. The other buttons are the
    // base's: "vérifier " (Button1), "préparation d'une nouvelle solution"
    // (Button31, mazero, which empties the seven boxes), the molar-mass window
    // (Button21), the calculator (Button52), "à propos" (Button23) and
    // "Quitter" (Button22), "imprimer la fiche" (Button24).
    void Button25Click();
    // "vérifier " and the reset, by the tool.
    void OnCheckFigures() override;
    void mazero() override;

    QLabel* Label22;
    QLabel* Label26;
    QLabel* Label24;
    QLabel* Label23;
    QLabel* Label25;
    QLabel* Label41;
    labels::TZtSymbLabel* ZtSymbLabel1;
    labels::TZtSymbLabel* ZtSymbLabel3;
    QLabel* Label15;
    QLabel* Label4;
    QPushButton* Button25;
    QPushButton* Button21;
    QLineEdit* Edit23;  // M, molar mass
    QLineEdit* Edit22;  // c, concentration
    QLineEdit* Edit21;  // V, volume
    QPushButton* Button22;
    QPushButton* Button31;
    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Edit24;  // mass in kg, scientific
    QLineEdit* Edit25;  // mass in g, scientific
    QLineEdit* Edit26;  // mass in kg, decimal
    QLineEdit* Edit27;  // mass in g, decimal
    QGroupBox* GroupBox2;
    QPlainTextEdit* aide;
    QPushButton* Button52;
    QPushButton* Button23;
    QGroupBox* GroupBox3;
    windows::TSpinEdit* SpinEdit3;  // p
    QPushButton* Button1;
    QPushButton* Button24;  // "imprimer la fiche"
    QLabel* solutionNameLabel;
    QLineEdit* solutionName;  // "nom de la solution", optional: the sheet's first line

private:
    // The boxes as typed, p as the spin edit reads it (it then shows it).
    tools::Values Typed();
    // Shows the tool's outcome, then keeps the tool's sheet for "imprimer la fiche".
    void Show(const tools::Outcome& outcome);

    tools::SolutionTool tool_;
    windows::ToolFace face_;
};
