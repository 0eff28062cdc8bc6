// Vialune's start-up as its main() runs it, up to its first painted window.
#include "chemistry/element_table.h"
#include "vialune/program.h"
#include "windows/bench/first_paint.h"

int main(int argc, char** argv) {
    chemistry::FillElementTable();
    windows::Application app(argc, argv, QString::fromUtf8(kVialuneTitle));
    bench::QuitAfterFirstPaint();
    CreateVialuneWindows(app);
    return app.Run();
}
