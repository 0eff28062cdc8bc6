// The programs' command line: -h/--help and -v/--version, answered in French
// on standard output without a display or a window; anything else that
// neither Qt nor the program takes is refused with a French message.
//
// How to use it (a program's main):
//   const windows::CommandLine commandLine{.program = "vialune", .version = "Vialune 1.7",
//                                          .description = "Utilitaire de chimie..."};
//   if (auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
//       return *exitCode;                  // --help or --version answered: 0
//   windows::Application app(argc, argv, title);   // takes Qt's own options (-platform, -style...)
//   if (auto exitCode = windows::RefuseUnknownArguments(app.arguments(), commandLine))
//       return *exitCode;                  // 1, before any window exists
//
// The help, whatever the user's settings:
//   Usage : vialune [options]
//   Utilitaire de chimie...
//
//   Options :
//     -h, --help     Affiche cette aide et quitte.
//     -v, --version  Affiche la version et quitte.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace windows {

struct CommandLine {
    QString program;      // the command's name, "vialune"
    QString version;      // the answer to --version, "Vialune 1.7"
    QString description;  // the help's second line
};

// Answers --help or --version (--version first when both are given) and
// gives the exit code 0; otherwise nothing, and the program goes on. Needs
// no application object and opens no display; the help's own headings are
// Qt's, in French.
std::optional<int> AnswerCommandLine(int& argc, char** argv, const CommandLine& commandLine);

// After the application object has taken Qt's own options from `arguments`
// (QCoreApplication::arguments()): an unknown option or any argument gives
// a French message on standard error and the exit code 1.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments, const CommandLine& commandLine);

}  // namespace windows
