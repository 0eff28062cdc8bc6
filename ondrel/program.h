// Ondrel, the molar-mass calculator on its own: its windows and how they are
// created at start-up. main() and the tests use the same code.
//
//   chemistry::FillElementTable();
//   windows::Application app(argc, argv, QStringLiteral("Ondrel"));
//   CreateOndrelWindows(app);     // Form1 (the main window); Form2 on first opening
//   return app.Run();
#pragma once

#include <QIcon>
#include <functional>

#include "ondrel/apropos.h"
#include "qtlayer/application.h"
#include "qtlayer/form_link.h"
#include "windows/massamole7.h"

// The molar-mass window as Ondrel shows it: Vialune's layout with Ondrel's
// differences.
MolarMassOptions OndrelMolarMassOptions();

// A flask in blue, yellow, white and green, 32 x 32.
QIcon OndrelIcon();

struct OndrelWindows {
    TForm1* Form1;                    // the molar-mass window, the main window
    windows::Deferred<TForm2> Form2;  // the About window
};

// Creates the molar-mass window, hidden and owned by `app`, and gives the
// application its icon. The About window is built, hidden and owned by `app`
// as well, the first time it is opened or used through the returned link, and
// kept from then on.
OndrelWindows CreateOndrelWindows(windows::Application& app);

// The program's main(): answers --help and --version, refuses any other
// option or argument (exit code 1), else fills the element table, creates the
// application (a platform that cannot start, as without a display, ends the
// program with a French message and exit code 1) and the windows as above,
// and runs until the main window is closed. `beforeFirstWindow`, when given,
// runs once the application object exists and before any window is created
// (the start-up probe uses it to watch for the first paint).
int RunOndrel(int& argc, char** argv, const std::function<void()>& beforeFirstWindow = {});
