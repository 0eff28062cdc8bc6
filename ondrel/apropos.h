// Ondrel's About window: the product, its version, what it is for and a
// contact. It has no button: the user closes it through its title bar, which
// hides it until the next opening; Enter and Escape do nothing.
//
// How to use it: create it once (app.CreateForm<TForm2>()) and hand it to
// the molar-mass window (TForm1::setAboutWindow), whose "à propos" shows it
// modally.
#pragma once

#include "qtlayer/form.h"

class QGroupBox;
class QLabel;

class TForm2 : public windows::Form {
    Q_OBJECT

public:
    static windows::FormDesign Design();

    TForm2();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
};
