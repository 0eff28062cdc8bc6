// Vialune: opens maximised on its main menu, from which the molar-mass
// window, the solution-preparation window and the About window are opened.
// Reads no file or setting of its own; its command line answers only
// --help and --version, in French, without opening a window.

#include "chemistry/element_table.h"
#include "vialune/program.h"
#include "windows/command_line.h"

int main(int argc, char** argv) {
    const windows::CommandLine commandLine{
        .program = QStringLiteral("vialune"),
        .version = QString::fromUtf8(kVialuneTitle),
        .description = QStringLiteral("Utilitaire de chimie pour le laboratoire d'enseignement : calcul d'une masse "
                                      "molaire et préparation d'une solution de concentration donnée."),
    };
    if (const auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
        return *exitCode;

    chemistry::FillElementTable();  // before any window exists
    QApplication::setDesktopFileName(QStringLiteral("org.vialune.Vialune"));  // its menu entry and icon
    windows::Application app(argc, argv, QString::fromUtf8(kVialuneTitle));
    if (const auto exitCode = windows::RefuseUnknownArguments(app.arguments(), commandLine))
        return *exitCode;
    CreateVialuneWindows(app);
    return app.Run();
}
