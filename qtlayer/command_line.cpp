#include "qtlayer/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <initializer_list>

#include "qtlayer/translations.h"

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

// The options that QGuiApplication, QApplication and the X11 platform take
// out of argv when the application object is made (Qt 6), each written with
// one dash or two. Those of the X11 platform (-display, -geometry, -title...)
// are taken only there; they are accepted whatever the platform, as Qt's.
constexpr std::initializer_list<const char*> kQtOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowtitle",
    "qwindowicon",
    "style",
    "stylesheet",
    "session",
    "qmljsdebugger",
    "display",
    "geometry",
    "title",
    "icon",
    "name",
    "visual",
};
constexpr std::initializer_list<const char*> kQtFlags = {
    "reverse", "testability", "widgetcount", "qdevel", "nograb", "dograb",
};
// Written with their value after "=": -style=Fusion.
constexpr std::initializer_list<const char*> kQtOptionsWithInlineValue = {
    "style=",
    "stylesheet=",
    "qmljsdebugger=",
};

// The option's name without its one or two dashes, or an empty text.
QString QtStyleName(const QString& argument) {
    if (argument.startsWith(QStringLiteral("--")))
        return argument.mid(2);
    if (argument.startsWith(u'-'))
        return argument.mid(1);
    return {};
}

bool IsOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* known : names) {
        if (name == QLatin1StringView(known))
            return true;
    }
    return false;
}

bool StartsWithOneOf(const QString& name, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (name.startsWith(QLatin1StringView(prefix)))
            return true;
    }
    return false;
}

// The unknown option `name` as it was typed among `arguments`: "-bogus" or
// "--bogus", without a value after "=".
QString OptionAsTyped(const QString& name, const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString typed = arguments[i].section(u'=', 0, 0);
        if (QtStyleName(typed) == name)
            return typed;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// What went wrong in writing, from errno, in the user's words.
QString WriteFailure(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("plus de place sur le périphérique");
        case EBADF:
            return QStringLiteral("la sortie standard est fermée");
        case EPIPE:
            return QStringLiteral("la sortie standard ne reçoit plus rien");
        case EIO:
            return QStringLiteral("erreur d'entrée-sortie");
        case EFBIG:
            return QStringLiteral("fichier trop volumineux");
        default:
            return QStringLiteral("erreur d'écriture n° %1").arg(error);
    }
}

// Writes `text` and flushes it; gives 0 when it was all written, else errno
// (EIO when the library did not say).
int Write(std::FILE* stream, const QString& text) {
    errno = 0;
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stream) == std::size_t(bytes.size());
    const bool flushed = std::fflush(stream) == 0;
    if (written && flushed && !std::ferror(stream))
        return 0;
    return errno != 0 ? errno : EIO;
}

// Writes an answer to standard output: 0, or 1 with a French message on
// standard error (when standard error can take it) naming what was lost.
int Answer(const QString& text, const QString& what, const CommandLine& commandLine) {
    const int error = Write(stdout, text);
    if (error == 0)
        return 0;
    Write(stderr, QStringLiteral("%1 : impossible d'écrire %2 sur la sortie standard : %3\n")
                      .arg(commandLine.program, what, WriteFailure(error)));
    return 1;
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = i == 0 ? QString() : QtStyleName(arguments[i]);
        if (IsOneOf(name, kQtOptionsWithValue))
            ++i;  // and its value, when there is one
        else if (!IsOneOf(name, kQtFlags) && !StartsWithOneOf(name, kQtOptionsWithInlineValue))
            kept.append(arguments[i]);
    }
    return kept;
}

std::optional<QString> RefusedArgument(const QStringList& arguments) {
    const QStringList own = WithoutQtOptions(arguments);
    QCommandLineParser parser;
    const Options options(parser, CommandLine{});
    const bool parsed = parser.parse(own);

    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("option inconnue « %1 »")
            .arg(OptionAsTyped(parser.unknownOptionNames().constFirst(), own));
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().constFirst());
    if (!parsed) {
        // "--help=x", "--=x": a known option with a value, or no name at all.
        for (qsizetype i = 1; i < own.size(); ++i) {
            if (own[i].contains(u'='))
                return QStringLiteral("option mal formée « %1 »").arg(own[i]);
        }
        return QStringLiteral("option mal formée");
    }
    return std::nullopt;
}

std::optional<int> AnswerCommandLine(int& argc, char** argv, const CommandLine& commandLine) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    const Options options(parser, commandLine);
    parser.parse(WithoutQtOptions(arguments));  // errors are refused below, after --help and --version

    if (parser.isSet(options.version))
        return Answer(commandLine.version + u'\n', QStringLiteral("la version"), commandLine);
    if (parser.isSet(options.help)) {
        QCoreApplication console(argc, argv);  // no display; the help's usage line names argv[0]
        LoadQtTranslations(console, QLocale(QLocale::French, QLocale::France));
        return Answer(parser.helpText(), QStringLiteral("l'aide"), commandLine);
    }
    if (const std::optional<QString> refused = RefusedArgument(arguments)) {
        Write(stderr, QStringLiteral("%1 : %2\nSaisissez « %1 --help » pour plus d'informations.\n")
                          .arg(commandLine.program, *refused));
        return 1;
    }
    return std::nullopt;
}

}  // namespace windows
