// Ondrel's start-up as its main() runs it, up to its first painted window.
#include "chemistry/element_table.h"
#include "ondrel/program.h"
#include "windows/bench/first_paint.h"

int main(int argc, char** argv) {
    chemistry::FillElementTable();
    windows::Application app(argc, argv, QStringLiteral("Ondrel"));
    bench::QuitAfterFirstPaint();
    CreateOndrelWindows(app);
    return app.Run();
}
