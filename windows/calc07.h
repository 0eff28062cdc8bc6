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
// The window holds no chemistry: " valider les données" runs
// chemistry::ComputeSoluteMass and "vérifier " chemistry::CheckSignificantFigures
// on this window. A failure neither of them catches (an unreadable datum,
// "Floating point overflow") reaches the application's default error display.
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

class TForm2 : public windows::Form, private chemistry::SignificantFiguresWindow {
    Q_OBJECT

public:
    TForm2();

    static windows::FormDesign Design();
    // The 55 lines the help memo holds when the window is first shown.
    static const QStringList& HelpText();
    // The six lines of the help memo after a reset.
    static const QStringList& ResetText();

    void setMolarMassWindow(windows::FormLink form) { molarMassWindow_ = std::move(form); }
    void setAboutWindow(windows::FormLink form) { aboutWindow_ = std::move(form); }

    // Handlers of the buttons.
    void Button25Click();  // " valider les données": the calculation
    void Button1Click();   // "vérifier ": the check of p
    void Button31Click();  // "préparation d'une nouvelle solution": mazero
    void Button21Click();  // the molar-mass window, modally
    void Button52Click();  // the system calculator
    void Button23Click();  // "à propos": the About window, modally
    void Button22Click();  // "Quitter": close the window

    // Empties the seven boxes and puts the six reset lines into the help memo;
    // p keeps its value.
    void mazero() override;
    // Judges whether `text` is a positive number; reports by message boxes
    // and may reset the window (mazero).
    void verif(const QString& text);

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

private:
    // What the check of p reads and does in this window.
    std::string VolumeText() const override;
    std::string ConcentrationText() const override;
    std::string MolarMassText() const override;
    int SignificantFigures() const override;
    void SetSignificantFigures(int p) override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void EmptyDataBoxes() override;

    windows::FormLink molarMassWindow_;
    windows::FormLink aboutWindow_;
};

// The segment fonts of a unit label such as mol.L⁻¹, as the solution windows
// draw them: small segments in "Small Fonts" 8, the strong one red, symbols in
// "Symbol".
void SetUnitSegmentFonts(labels::TZtSymbLabel* unit);
