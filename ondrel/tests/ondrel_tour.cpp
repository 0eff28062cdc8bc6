// Takes one screenshot of Ondrel for the README, the window driven as a user
// drives it: docs/screenshots.sh runs it under a virtual display.
//
//   ondrel_tour <scene> <file.png>
//   scenes: ondrel, apropos, formule, refus
//
// Exit status 0 when the screenshot is saved, 1 otherwise, 2 on a bad scene.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <map>

#include "chemistry/element_table.h"
#include "ondrel/program.h"
#include "qtlayer/tests/support/window_test_support.h"

using windows::testing::TourStep;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ondrel_tour <scene> <file.png>\n");
        return 2;
    }
    const QString scene = QString::fromUtf8(argv[1]);
    const QString png = QString::fromUtf8(argv[2]);
    chemistry::FillElementTable();
    windows::Application app(argc, argv, QStringLiteral("Ondrel"));
    const OndrelWindows w = CreateOndrelWindows(app);

    const int settle = 1000;  // the window manager maximises and the windows paint
    const TourStep shoot{settle,
                         [&png] { QCoreApplication::exit(windows::testing::SaveScreen(png) ? 0 : 1); }};
    auto typeFormula = [&w](const char* formula) {
        return TourStep{settle, [&w, formula] {
                            w.Form1->Edit13->setText(QString::fromUtf8(formula));
                            w.Form1->Button5->click();
                        }};
    };
    const std::map<QString, std::vector<TourStep>> scenes{
        {"ondrel", {shoot}},
        {"apropos", {{settle, [&w] { w.Form1->Button4->click(); }}, shoot}},
        {"formule", {typeFormula("(NH4)2SO4"), shoot}},
        {"refus", {typeFormula("SO4 2-"), shoot}},
    };
    const auto found = scenes.find(scene);
    if (found == scenes.end()) {
        std::fprintf(stderr, "ondrel_tour: unknown scene %s\n", argv[1]);
        return 2;
    }
    windows::testing::RunTour(found->second);
    w.Form1->ShowAsMainWindow();
    return app.exec();
}
