// Vialune's main window: a menu of large buttons that open the tools (the
// molar-mass window, the solution-preparation window and, below them, the
// dilution window; beside the menu, the calibration-curve window), "à propos"
// and "Quitter", which holds the keyboard focus when the program starts, so
// that Enter quits at once.
//
// How to use it (the program's start-up):
//   auto* form4 = app.CreateForm<TForm4>();   // first: the main window
//   ...                                        // Form2, Form1, Form5
//   form4->setMolarMassWindow(form1);
//   form4->setSolutionWindow(form2);
//   form4->setDilutionWindow(form6);
//   form4->setCalibrationWindow(curve);
//   form4->setAboutWindow(form5);
//   app.Run();                                 // shows the menu maximised
//
// Each tool and the About window is shown modally: the menu takes no input
// until it is closed.
#pragma once

#include <QStringList>

#include "qtlayer/form.h"
#include "qtlayer/form_link.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class TForm4 : public windows::Form {
    Q_OBJECT

public:
    TForm4();

    static windows::FormDesign Design();
    // The eleven lines of the memo: thanks and how to reach the team.
    static const QStringList& RemarkText();

    void setMolarMassWindow(windows::FormLink form) { molarMassWindow_ = std::move(form); }
    void setSolutionWindow(windows::FormLink form) { solutionWindow_ = std::move(form); }
    void setDilutionWindow(windows::FormLink form) { dilutionWindow_ = std::move(form); }
    void setCalibrationWindow(windows::FormLink form) { calibrationWindow_ = std::move(form); }
    void setAboutWindow(windows::FormLink form) { aboutWindow_ = std::move(form); }

    // Handlers of the buttons.
    void Button44Click();  // "calculer une masse molaire"
    void Button43Click();  // "préparer une solution de concentration donnée"
    void Button46Click();  // "préparer une solution par dilution"
    void Button47Click();  // "courbe d'étalonnage"
    void Button42Click();  // "à propos"
    void Button45Click();  // "Quitter": closes every window, which ends the program

    QPushButton* Button45;
    QPushButton* Button42;
    QGroupBox* GroupBox41;
    QPushButton* Button43;
    QPushButton* Button44;
    QPushButton* Button46;
    QPushButton* Button47;
    QGroupBox* GroupBox42;
    QPlainTextEdit* aide;

private:
    windows::FormLink molarMassWindow_;
    windows::FormLink solutionWindow_;
    windows::FormLink dilutionWindow_;
    windows::FormLink calibrationWindow_;
    windows::FormLink aboutWindow_;
};
