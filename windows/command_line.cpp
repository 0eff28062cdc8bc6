/*
 * Answers the help and version options before the application object exists, then refuses what Qt
 * has not taken. Both functions declare the same options to a fresh parser, so neither treats the
 * program's own options as unknown. A returned number is the exit code; an empty result lets the
 * program go on.
 */
#include "windows/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "windows/translations.h"

namespace windows {
namespace {

// The program's options, declared to a parser.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Affiche cette aide et quitte.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Affiche la version et quitte.")};

    Options(QCommandLineParser& parser, const CommandLine& commandLine) {
        // "-platform" is one unknown option, not -p -l -a -t...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(commandLine.description);
        parser.addOption(help);
        parser.addOption(version);
    }
};

// Flushed at once, so the text is out before the program ends.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The parser gives names without dashes: "x" becomes "-x" and "foo" becomes "--foo", even when
// "-foo" was typed.
QString OptionAsTyped(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

std::optional<int> AnswerCommandLine(int& argc, char** argv, const CommandLine& commandLine) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    const Options options(parser, commandLine);
    // Errors wait for RefuseUnknownArguments: they may be Qt's own options.
    parser.parse(arguments);

    if (parser.isSet(options.version)) {
        Print(stdout, commandLine.version + u'\n');
        return 0;
    }
    if (parser.isSet(options.help)) {
        QCoreApplication console(argc, argv);  // no display; the help's usage line names argv[0]
        // Must precede helpText(), which looks up its translated headings when called.
        LoadQtTranslations(console, QLocale(QLocale::French, QLocale::France));
        Print(stdout, parser.helpText());
        return 0;
    }
    return std::nullopt;
}

std::optional<int> RefuseUnknownArguments(const QStringList& arguments, const CommandLine& commandLine) {
    QCommandLineParser parser;
    const Options options(parser, commandLine);
    parser.parse(arguments);

    // Only the first offender is named, and an unknown option goes before a stray argument.
    QString refused;
    if (!parser.unknownOptionNames().isEmpty()) {
        refused = QStringLiteral("option inconnue « %1 »")
                      .arg(OptionAsTyped(parser.unknownOptionNames().constFirst()));
    } else if (!parser.positionalArguments().isEmpty()) {
        refused = QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().constFirst());
    } else {
        return std::nullopt;
    }
    // The two-text arg() fills both places in one pass, so a "%1" typed by the user stays as
    // typed.
    Print(stderr, QStringLiteral("%1 : %2\nSaisissez « %1 --help » pour plus d'informations.\n")
                      .arg(commandLine.program, refused));
    return 1;
}

}  // namespace windows
