// Vialune, the teaching-lab utility: its windows and how they are created at
// start-up. main() and the tests use the same code.
//
//   chemistry::FillElementTable();
//   windows::Application app(argc, argv, QStringLiteral("Vialune 1.7"));
//   CreateVialuneWindows(app);   // Form4 (the main menu); the others on first opening
//   return app.Run();            // the menu, maximised, "Quitter" focused
#pragma once

#include <QIcon>
#include <functional>

#include "qtlayer/application.h"
#include "qtlayer/form_link.h"
#include "windows/apropos7.h"
#include "windows/bottle_label.h"
#include "windows/calc07.h"
#include "windows/dilu07.h"
#include "windows/etalonnage.h"
#include "windows/gamme.h"
#include "windows/massamole7.h"
#include "windows/utilit7.h"

// The application's title, also that of its message boxes and error display.
inline constexpr char kVialuneTitle[] = "Vialune 1.7";

// "sc" in black across the top, a beaker and a sun below, 32 x 32.
QIcon VialuneIcon();

struct VialuneWindows {
    TForm4* Form4;                                     // the main menu, the main window
    windows::Deferred<TForm2> Form2;                   // solution preparation
    windows::Deferred<TForm1> Form1;                   // molar mass, in Vialune's layout
    windows::Deferred<TForm5> Form5;                   // the About window of all three
    windows::Deferred<TForm6> Form6;                   // solution preparation by dilution
    windows::Deferred<StandardSeriesForm> Series;      // a series of standards, from the dilution window
    windows::Deferred<CalibrationForm> Calibration;    // the calibration curve, from the menu
    windows::Deferred<BottleLabelDialog> BottleLabel;  // C0 from a bottle's label, from the dilution window
};

// Creates the main menu, hidden and owned by `app`, links each button that
// opens another window to it, and gives the application its icon. The other
// six windows are built, hidden and owned by `app` as well, the first time
// they are opened or used through the returned links, and kept from then on;
// so only the menu is built before it is first painted.
VialuneWindows CreateVialuneWindows(windows::Application& app);

// The program's main(): answers --help and --version, refuses any other
// option or argument (exit code 1), else fills the element table, creates the
// application (a platform that cannot start, as without a display, ends the
// program with a French message and exit code 1) and the windows as above,
// and runs until the main window is closed. `beforeFirstWindow`, when given,
// runs once the application object exists and before any window is created
// (the start-up probe uses it to watch for the first paint).
int RunVialune(int& argc, char** argv, const std::function<void()>& beforeFirstWindow = {});
