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
//   form6->ShowModal();                        // from the main menu
//
// The window holds no chemistry: " valider les données" runs
// chemistry::ComputeDilution, whose refusals it shows in a plain message box
// (after emptying the result boxes, as it does before a failure's message),
// and "vérifier " runs chemistry::CheckSignificantFigures, the solution
// window's check, on C0, C1 and V1 (see the private section). A failure
// neither of them catches (an unreadable datum, "Floating point overflow")
// reaches the application's default error display.
#pragma once

#include <QStringList>
#include <string>

#include "chemistry/significant_figures.h"
#include "windows/form.h"
#include "windows/form_link.h"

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

class TForm6 : public windows::Form, private chemistry::SignificantFiguresWindow {
    Q_OBJECT

public:
    TForm6();

    static windows::FormDesign Design();
    // The lines the help memo holds when the window is first shown: what a
    // dilution is, the relations, a worked example.
    static const QStringList& HelpText();
    // The lines of the help memo after a reset.
    static const QStringList& ResetText();

    void setAboutWindow(windows::FormLink form) { aboutWindow_ = std::move(form); }

    // Handlers of the buttons.
    void Button65Click();  // " valider les données": the calculation
    void Button61Click();  // "vérifier ": the check of p
    void Button64Click();  // "préparation d'une nouvelle dilution": mazero
    void Button66Click();  // the system calculator
    void Button63Click();  // "à propos": the About window, modally
    void Button62Click();  // "Quitter": close the window

    // Empties the eight boxes and puts the reset lines into the help memo;
    // p keeps its value.
    void mazero() override;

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

private:
    // The solution window's check read on this window: the concentration to
    // prepare stands for the solution's concentration, the volume to prepare
    // for its volume, and the stock concentration for the third datum. So
    // "vérifier " checks p, C1, V1, C0 positive, in this order, counts V1, C1,
    // C0, and judges p against the smallest count.
    std::string VolumeText() const override;         // V1
    std::string ConcentrationText() const override;  // C1
    std::string MolarMassText() const override;      // C0
    int SignificantFigures() const override;
    void SetSignificantFigures(int p) override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void EmptyDataBoxes() override;
    // Empties the five result boxes (V0 and F).
    void EmptyResultBoxes();

    windows::FormLink aboutWindow_;
};
