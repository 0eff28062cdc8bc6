/*
 * Makes the application object while a temporary Qt message handler listens for a platform that
 * fails to start. StartApplication publishes its local record through `start`, then installs
 * OnStartMessage, which hands each message to ReadPlatformMessage to gather clues until the fatal
 * one arrives. PlatformFailureText then picks the wording and the process ends with code 1. Those
 * two functions work on a report passed in, so they can also be called with no handler installed.
 */
#include "qtlayer/platform_start.h"

#include <QRegularExpression>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace windows {
namespace {

// The start in progress: the handler's only state, set while the
// application object is being made.
struct PlatformStart {
    QString program;
    PlatformStartReport report;
    QtMessageHandler previous = nullptr;
};
// Points at StartApplication's local variable and is null at other times. The handler dereferences
// it unchecked, so it must be set for as long as the handler is installed.
PlatformStart* start = nullptr;

// Flushes at once because std::_Exit does not promise to write out buffered streams.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Read before the type is tested: the plugin and display names come in earlier, non-fatal
    // messages, and the fatal one alone would not give the cause.
    const bool platformFailed = ReadPlatformMessage(message, start->report);
    if (type != QtFatalMsg) {
        start->previous(type, context, message);  // Qt's diagnostic lines stay as they are
        return;
    }
    if (!platformFailed)
        start->previous(type, context, message);  // some other fatal message: shown, then ours
    // Output still buffered for stdout could be lost at _Exit.
    std::fflush(stdout);
    Print(stderr, platformFailed
                      ? PlatformFailureText(start->program, start->report)
                      : QStringLiteral("%1 : le programme n'a pas pu démarrer.\n").arg(start->program));
    // Not exit(): the application object is half made; nothing of it may run
    // again, and nothing is left to save.
    std::_Exit(1);
}

bool IsSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

QString Quoted(const QString& text) {
    return QStringLiteral("« %1 »").arg(text);
}

const QString kOtherPlatform = QStringLiteral("la variable QT_QPA_PLATFORM ou l'option -platform");

}  // namespace

bool ReadPlatformMessage(const QString& message, PlatformStartReport& report) {
    static const QRegularExpression plugin(
        QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    // The lazy capture stops before the closing period, so "Available platform plugins are:
    // minimal, xcb." gives "minimal, xcb", which is split at ", " below.
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\\s*$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression xcbDisplay(QStringLiteral("^could not connect to display ?(.*)$"));

    if (const auto match = plugin.match(message); match.hasMatch()) {
        QStringList& list = match.captured(1) == u"find" ? report.missingPlugins : report.failedPlugins;
        list.append(match.captured(2));
    }
    if (const auto match = xcbDisplay.match(message); match.hasMatch()) {
        report.xcbDisplayTried = true;
        report.xcbDisplay = match.captured(1).trimmed();
    }
    const bool fatal = message.contains(QStringLiteral("no Qt platform plugin could be initialized"));
    if (fatal) {
        // The environment is read only at the fatal message; until then displaySet keeps its
        // default, false.
        report.displaySet = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
        if (const auto match = available.match(message); match.hasMatch())
            report.availablePlugins = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    return fatal;
}

// The order of the cases matters: a missing display is tested first, so that a report with
// "wayland" missing and "xcb" failed for want of a display speaks of the display, not of the
// plugin.
QString PlatformFailureText(const QString& program, const PlatformStartReport& report) {
    // Only the session's own platforms failed, for want of a display to connect to.
    bool sessionPlatformsOnly = !report.failedPlugins.isEmpty();
    for (const QString& name : report.failedPlugins)
        sessionPlatformsOnly =
            sessionPlatformsOnly && (name.startsWith(u"xcb") || name.startsWith(u"wayland"));
    // A non-empty xcbDisplay means that a display was named in some other way, such as -display
    // host:5 with DISPLAY unset; that is a refused connection, handled further down.
    const bool noDisplay = !report.displaySet && sessionPlatformsOnly &&
                           (!report.xcbDisplayTried || report.xcbDisplay.isEmpty());

    if (noDisplay) {
        return QStringLiteral(
                   "%1 : aucun affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini.\n"
                   "Lancez %1 depuis une session graphique ouverte, ou choisissez une plateforme graphique "
                   "avec %2.\n")
            .arg(program, kOtherPlatform);
    }
    if (!report.missingPlugins.isEmpty()) {
        const QString available = report.availablePlugins.isEmpty()
                                      ? QString()
                                      : QStringLiteral(" ; plateformes disponibles : %1")
                                            .arg(report.availablePlugins.join(QStringLiteral(", ")));
        // The values go in through one arg() call, so a "%1" inside a plugin name typed by the
        // user is not itself replaced.
        return QStringLiteral(
                   "%1 : plateforme graphique %2 introuvable%3.\n"
                   "Choisissez-en une autre avec %4, ou lancez %1 sans elles depuis une session graphique "
                   "ouverte.\n")
            .arg(program, Quoted(report.missingPlugins.constFirst()), available, kOtherPlatform);
    }
    if (report.xcbDisplayTried && report.failedPlugins.contains(QStringLiteral("xcb"))) {
        // The name can be empty here when WAYLAND_DISPLAY is set but DISPLAY is not; the text then
        // leaves it out.
        const QString display = report.xcbDisplay.isEmpty() ? QString() : u' ' + Quoted(report.xcbDisplay);
        return QStringLiteral(
                   "%1 : connexion impossible à l'affichage graphique%2 (plateforme « xcb »).\n"
                   "Vérifiez que la session graphique est ouverte et que DISPLAY (ou l'option -display) la "
                   "désigne, ou choisissez une autre plateforme avec %3.\n")
            .arg(program, display, kOtherPlatform);
    }
    const QString name =
        report.failedPlugins.isEmpty() ? QString() : u' ' + Quoted(report.failedPlugins.constFirst());
    return QStringLiteral(
               "%1 : la plateforme graphique%2 n'a pas pu démarrer.\n"
               "Vérifiez que la session graphique est ouverte (DISPLAY, WAYLAND_DISPLAY), ou choisissez une "
               "autre plateforme avec %3.\n")
        .arg(program, name, kOtherPlatform);
}

std::unique_ptr<Application> StartApplication(int& argc, char** argv, const QString& title,
                                              const QString& program) {
    PlatformStart starting;
    starting.program = program;
    start = &starting;
    starting.previous = qInstallMessageHandler(OnStartMessage);
    auto app = std::make_unique<Application>(argc, argv, title);
    // Restored before `start` is cleared: in the other order a message in between would reach the
    // handler with a null pointer.
    qInstallMessageHandler(starting.previous);
    start = nullptr;
    return app;
}

}  // namespace windows
