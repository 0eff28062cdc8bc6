// Vialune: opens maximised on its main menu, from which the molar-mass
// window, the solution-preparation window and the About window are opened.
// Reads no command line, file or setting of its own.

#include "chemistry/element_table.h"
#include "vialune/program.h"

int main(int argc, char** argv) {
    chemistry::FillElementTable();  // before any window exists
    windows::Application app(argc, argv, QString::fromUtf8(kVialuneTitle));
    CreateVialuneWindows(app);
    return app.Run();
}
