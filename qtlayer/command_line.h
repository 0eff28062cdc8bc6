// The programs' command line: -h/--help and -v/--version, answered in French
// on standard output without a display or a window; anything else that
// neither Qt nor the program takes is refused with a French message, before
// the application object is made, so the same whether a display exists or not.
//
// How to use it (a program's main):
//   const windows::CommandLine commandLine{.program = "vialune", .version = "Vialune 1.7",
//                                          .description = "Utilitaire de chimie..."};
//   if (auto exitCode = windows::AnswerCommandLine(argc, argv, commandLine))
//       return *exitCode;                  // 0 when answered, 1 when refused or unwritable
//   windows::Application app(argc, argv, title);   // takes Qt's own options (-platform, -style...)
//
// The help, whatever the user's settings:
//   Usage : vialune [options]
//   Utilitaire de chimie...
//
//   Options :
//     -h, --help     Affiche cette aide et quitte.
//     -v, --version  Affiche la version et quitte.
//
// A refusal, on standard error:
//   vialune : option inconnue « --bogus »
//   Saisissez « vialune --help » pour plus d'informations.
//
// When the help or the version cannot be written (standard output closed, a
// full disk, /dev/full), the program says so on standard error and gives 1:
//   vialune : impossible d'écrire la version sur la sortie standard : plus de place sur le périphérique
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

// Answers --help or --version (--version first when both are given, and
// either before any refusal) and gives the exit code 0, or 1 when the answer
// could not be written; refuses an unknown option or any argument with a
// French message on standard error and the exit code 1; otherwise nothing,
// and the program goes on. Needs no application object and opens no
// display; the help's own headings are Qt's, in French.
std::optional<int> AnswerCommandLine(int& argc, char** argv, const CommandLine& commandLine);

// `arguments` (the program's name first) without the options that Qt's
// application object takes for itself, each with its value when it has one:
// -platform, -style, -display, -geometry, -qwindowgeometry, -reverse,
// -plugin... written with one dash or two, and -style=..., -stylesheet=...
QStringList WithoutQtOptions(const QStringList& arguments);

// The refusal of `arguments` (the program's name first), Qt's own options
// set aside: "option inconnue « --bogus »" or "argument inattendu « x »",
// naming the first one; nothing when everything is known.
std::optional<QString> RefusedArgument(const QStringList& arguments);

}  // namespace windows
