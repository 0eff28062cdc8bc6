// Ondrel: opens maximised on the molar-mass window; "à propos" shows its
// About window. Reads no command line, file or setting of its own.

#include "chemistry/element_table.h"
#include "ondrel/program.h"

int main(int argc, char** argv) {
    chemistry::FillElementTable();  // before any window exists
    windows::Application app(argc, argv, QStringLiteral("Ondrel"));
    CreateOndrelWindows(app);
    return app.Run();
}
