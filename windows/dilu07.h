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
//   form6->ShowModal();                        // from the main menu
//
// The window holds no chemistry: " valider les données" runs
// chemistry::ComputeDilution, whose refusals it shows in a plain message box
// (after emptying the result boxes, as it does before a failure's message),
// and "vérifier " runs chemistry::CheckSignificantFigures, the solution
// window's check, on C1, V1 and C0 (windows::SolutionForm owns it and the
// other handlers the solution windows share). A failure
// neither of them catches (an unreadable datum, "Floating point overflow")
// reaches the application's default error display.
#pragma once

#include <QStringList>
#include <string>

#include "windows/form.h"
#include "windows/form_link.h"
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

    // " valider les données": the calculation. The other buttons are the
    // base's: "vérifier " (Button61), "préparation d'une nouvelle dilution"
    // (Button64, mazero, which empties the eight boxes), the calculator
    // (Button66), "à propos" (Button63), "Quitter" (Button62), the series
    // window (Button67) and "imprimer la fiche" (Button68).
    void Button65Click();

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
};
