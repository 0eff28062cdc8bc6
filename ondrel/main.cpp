// Ondrel: opens maximised on the molar-mass window; "à propos" shows its
// About window. Reads no file or setting of its own; its command line
// answers only --help and --version, in French, without opening a window.

#include "chemistry/element_table.h"
#include "ondrel/program.h"
#include "windows/command_line.h"

int main(int argc, char** argv) {
    const windows::CommandLine commandLine{
        .program = QStringLiteral("ondrel"),
        .version = QStringLiteral("Ondrel 3.0"),  // as its About window says
        .description = QStringLiteral("Calcul d'une masse molaire, pour les élèves."),
    };
    if (const auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
        return *exitCode;

    chemistry::FillElementTable();  // before any window exists
    QApplication::setDesktopFileName(QStringLiteral("org.vialune.Ondrel"));  // its menu entry and icon
    windows::Application app(argc, argv, QStringLiteral("Ondrel"));
    if (const auto exitCode = windows::RefuseUnknownArguments(app.arguments(), commandLine))
        return *exitCode;
    CreateOndrelWindows(app);
    return app.Run();
}
