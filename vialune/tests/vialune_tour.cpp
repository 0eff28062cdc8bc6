// Takes one screenshot of Vialune for the README, the windows driven as a
// user drives them: docs/screenshots.sh runs it under a virtual display.
//
//   vialune_tour <scene> <file.png>
//   scenes: menu, solution, dilution, masse-molaire, apropos, formule, gamme,
//           gamme-douze, gamme-refus, etiquette, etalonnage, etalonnage-garde
//
// Exit status 0 when the screenshot is saved, 1 otherwise, 2 on a bad scene.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <map>

#include "chemistry/element_table.h"
#include "qtlayer/spin_edit.h"
#include "qtlayer/tests/support/window_test_support.h"
#include "vialune/program.h"

using windows::testing::TourStep;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vialune_tour <scene> <file.png>\n");
        return 2;
    }
    const QString scene = QString::fromUtf8(argv[1]);
    const QString png = QString::fromUtf8(argv[2]);
    chemistry::FillElementTable();
    windows::Application app(argc, argv, QString::fromUtf8(kVialuneTitle));
    const VialuneWindows w = CreateVialuneWindows(app);

    const int settle = 1000;  // the window manager maximises and the windows paint
    const TourStep shoot{settle,
                         [&png] { QCoreApplication::exit(windows::testing::SaveScreen(png) ? 0 : 1); }};
    const TourStep molarMass{settle, [&w] { w.Form4->Button44->click(); }};
    const std::map<QString, std::vector<TourStep>> scenes{
        {"menu", {shoot}},
        {"solution",
         {{settle, [&w] { w.Form4->Button43->click(); }},
          {settle,
           [&w] {
               w.Form2->Edit21->setText(QStringLiteral("3.0"));
               w.Form2->Edit22->setText(QStringLiteral("0.01"));
               w.Form2->Edit23->setText(QStringLiteral("249.6"));
               w.Form2->SpinEdit3->SetValue(2);
               w.Form2->Button25->click();
           }},
          shoot}},
        {"dilution",
         {{settle, [&w] { w.Form4->Button46->click(); }},
          {settle,
           [&w] {
               w.Form6->Edit61->setText(QStringLiteral("0.10"));
               w.Form6->Edit62->setText(QStringLiteral("0.010"));
               w.Form6->Edit63->setText(QStringLiteral("0.100"));
               w.Form6->SpinEdit6->SetValue(2);
               w.Form6->Button65->click();
           }},
          shoot}},
        {"gamme",
         {{settle, [&w] { w.Form4->Button46->click(); }},
          {settle, [&w] { w.Form6->Button67->click(); }},
          {settle,
           [&w] {
               w.Series->stockConcentration->setText(QStringLiteral("0.0100"));
               w.Series->flaskVolume->setText(QStringLiteral("0.0500"));
               w.Series->standardCount->SetValue(5);
               w.Series->evenSpacing->click();
               w.Series->lowestConcentration->setText(QStringLiteral("0.0010"));
               w.Series->highestConcentration->setText(QStringLiteral("0.0050"));
               w.Series->figures->SetValue(2);
               w.Series->validateButton->click();
           }},
          shoot}},
        // Twelve standards, the most a series holds.
        {"gamme-douze",
         {{settle, [&w] { w.Form4->Button46->click(); }},
          {settle, [&w] { w.Form6->Button67->click(); }},
          {settle,
           [&w] {
               w.Series->stockConcentration->setText(QStringLiteral("0.1"));
               w.Series->flaskVolume->setText(QStringLiteral("0.1"));
               w.Series->standardCount->SetValue(12);
               w.Series->evenSpacing->click();
               w.Series->lowestConcentration->setText(QStringLiteral("0.001"));
               w.Series->highestConcentration->setText(QStringLiteral("0.012"));
               w.Series->figures->SetValue(2);
               w.Series->validateButton->click();
           }},
          shoot}},
        // n typed as 13: refused in words, the box focused, 13 kept.
        {"gamme-refus",
         {{settle, [&w] { w.Form4->Button46->click(); }},
          {settle, [&w] { w.Form6->Button67->click(); }},
          {settle,
           [&w] {
               w.Series->stockConcentration->setText(QStringLiteral("0.0100"));
               w.Series->flaskVolume->setText(QStringLiteral("0.0500"));
               w.Series->lowestConcentration->setText(QStringLiteral("0.0010"));
               w.Series->highestConcentration->setText(QStringLiteral("0.0050"));
               w.Series->standardCount->findChild<QLineEdit*>()->setText(QStringLiteral("13"));
               w.Series->validateButton->click();
           }},
          shoot}},
        {"etiquette",
         {{settle, [&w] { w.Form4->Button46->click(); }},
          {settle, [&w] { w.Form6->bottleLabel->click(); }},
          {settle,
           [&w] {
               w.BottleLabel->massPercent->setText(QStringLiteral("37"));
               w.BottleLabel->density->setText(QStringLiteral("1.19"));
               w.BottleLabel->molarMass->setText(QStringLiteral("36.5"));
               w.BottleLabel->compute->click();
           }},
          shoot}},
        // The calibration curve's worked example, from the menu.
        {"etalonnage",
         {{settle, [&w] { w.Form4->Button47->click(); }},
          {settle,
           [&w] {
               const char* concentrations[] = {"0", "1.0", "2.0", "3.0", "4.0", "5.0"};
               const char* absorbances[] = {"0.000", "0.152", "0.298", "0.455", "0.602", "0.748"};
               for (std::size_t k = 0; k < 6; ++k) {
                   w.Calibration->concentrations[k]->setText(QString::fromUtf8(concentrations[k]));
                   w.Calibration->measures[k]->setText(QString::fromUtf8(absorbances[k]));
               }
               w.Calibration->unknown->setText(QStringLiteral("0.380"));
               w.Calibration->drawButton->click();
           }},
          shoot}},
        // Two cautions beside the result: beyond the standards, points not aligned.
        {"etalonnage-garde",
         {{settle, [&w] { w.Form4->Button47->click(); }},
          {settle,
           [&w] {
               const char* concentrations[] = {"1.0", "2.0", "3.0"};
               const char* absorbances[] = {"0.100", "0.250", "0.280"};
               for (std::size_t k = 0; k < 3; ++k) {
                   w.Calibration->concentrations[k]->setText(QString::fromUtf8(concentrations[k]));
                   w.Calibration->measures[k]->setText(QString::fromUtf8(absorbances[k]));
               }
               w.Calibration->unknown->setText(QStringLiteral("0.900"));
               w.Calibration->drawButton->click();
               w.Calibration->ScrollIntoView(w.Calibration->cautions);
           }},
          shoot}},
        {"masse-molaire", {molarMass, shoot}},
        {"apropos", {molarMass, {settle, [&w] { w.Form1->Button4->click(); }}, shoot}},
        {"formule",
         {molarMass,
          {settle,
           [&w] {
               w.Form1->Edit13->setText(QStringLiteral("CH3COOH"));
               w.Form1->Button5->click();
           }},
          shoot}},
    };
    const auto found = scenes.find(scene);
    if (found == scenes.end()) {
        std::fprintf(stderr, "vialune_tour: unknown scene %s\n", argv[1]);
        return 2;
    }
    windows::testing::RunTour(found->second);
    w.Form4->ShowAsMainWindow();
    return app.exec();
}
