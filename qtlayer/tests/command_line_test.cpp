// The command line read before the application object is made: Qt's own
// options set aside, everything else refused in French; and the French
// message that ends a platform that cannot start, from what Qt 6 says in
// each case (the lines below are Qt's own, as it prints them).

#include <QTest>
#include <optional>

#include "qtlayer/command_line.h"
#include "qtlayer/platform_start.h"

using windows::PlatformStartReport;

namespace {

// The list ends in a period and a newline, which the reading must strip: the last name expected is
// "minimalegl".
const QString kNoPlugin = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, linuxfb, offscreen, xcb, "
    "eglfs, vnc, vkkhrdisplay, minimalegl.\n");

// Ends up in missingPlugins. The empty second pair of quotes must not be read as the plugin's
// name.
QString NotFound(const char* plugin) {
    return QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"")
        .arg(QLatin1StringView(plugin));
}
QString NotLoaded(const char* plugin) {
    return QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it was found.")
        .arg(QLatin1StringView(plugin));
}

// Sets or removes an environment variable for the life of the object.
class ScopedVariable {
public:
    // A null value removes the variable, while an empty one sets it to an empty string; the rows
    // below need both.
    ScopedVariable(const char* name, const QString& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            previous_ = qEnvironmentVariable(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    // previous_ without a value means the variable was not set, so it is removed rather than left
    // empty.
    ~ScopedVariable() {
        if (previous_)
            qputenv(name_, previous_->toLocal8Bit());
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time when destroyed.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Kept as a pointer, not copied, so the text must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<QString> previous_;
};

}  // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name without that
// ending once per row, where QFETCH reads the columns by name.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void an_argument_is_refused_or_set_aside_as_qt_s_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        // Puts the program's name first, as in argv, so the rows list just what the user types.
        const auto row = [](const char* name, QStringList arguments, const char* refusal) {
            arguments.prepend(QStringLiteral("vialune"));
            QTest::newRow(name) << arguments << QString::fromUtf8(refusal);
        };
        row("nothing", {}, "");
        row("help and version", {"-h", "--help", "-v", "--version"}, "");
        row("unknown long option", {"--bogus"}, "option inconnue « --bogus »");
        row("unknown option with one dash", {"-bogus"}, "option inconnue « -bogus »");
        row("unknown letter", {"-x"}, "option inconnue « -x »");
        row("letters run together", {"-hv"}, "option inconnue « -hv »");
        row("unknown option with a value", {"--bogus=3"}, "option inconnue « --bogus »");
        row("three dashes", {"---x"}, "option inconnue « ---x »");
        row("extra argument", {"extra"}, "argument inattendu « extra »");
        row("a file name", {"/tmp/a b.txt"}, "argument inattendu « /tmp/a b.txt »");
        row("empty argument", {""}, "argument inattendu «  »");
        row("a lone dash", {"-"}, "argument inattendu « - »");
        // After "--", "-x" is no longer an option, so the refusal calls it an argument.
        row("after the end of the options", {"--", "-x"}, "argument inattendu « -x »");
        // The unknown option is named even though "extra" comes before it.
        row("the first of two is named", {"extra", "--bogus"}, "option inconnue « --bogus »");
        row("a known option with a value", {"--help=x"}, "option mal formée « --help=x »");
        row("-platform and its value", {"-platform", "offscreen"}, "");
        row("--platform and its value", {"--platform", "xcb"}, "");
        row("-platform with options", {"-platform", "offscreen:size=800x600"}, "");
        row("-platform at the end", {"-platform"}, "");
        // The word after -platform is taken as its value, so "--bogus" is not refused as an
        // option.
        row("-platform takes any value", {"-platform", "--bogus"}, "");
        // One value is taken, not more: "extra" is judged on its own.
        row("extra argument after -platform's value", {"-platform", "offscreen", "extra"},
            "argument inattendu « extra »");
        row("unknown option before -platform", {"--bogus", "-platform", "offscreen"},
            "option inconnue « --bogus »");
        row("-platformx is not -platform", {"-platformx"}, "option inconnue « -platformx »");
        // Each value must be consumed with its option; left over, "/p" or "gtk3" would be refused
        // as an unexpected argument.
        row("Qt's options with a value",
            {"-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevmouse",
             "-qwindowgeometry", "800x600", "-qwindowtitle", "t", "-qwindowicon", "i.png", "-session", "s",
             "-qmljsdebugger", "port:1"},
            "");
        row("Qt's styles",
            {"-style", "Fusion", "--stylesheet", "a.qss", "-style=Windows", "--stylesheet=b.qss"}, "");
        row("Qt's flags",
            {"-reverse", "--reverse", "-testability", "-widgetcount", "-qdevel", "-nograb", "-dograb"}, "");
        row("X11's options",
            {"-display", ":0", "-geometry", "800x600+0+0", "-title", "t", "-icon", "i.png", "-name", "n",
             "-visual", "33"},
            "");
        row("X11's options with two dashes", {"--display", ":0", "--geometry", "800x600"}, "");
        row("Qt's options and ours", {"-platform", "offscreen", "-v", "-style", "Fusion"}, "");
    }
    void an_argument_is_refused_or_set_aside_as_qt_s() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        // An accepted line gives no value, which value_or turns into a null string; QString
        // compares null and empty as equal, so it matches the row's "".
        QCOMPARE(windows::RefusedArgument(arguments).value_or(QString()), refusal);
    }

    void qt_s_options_are_taken_out_with_their_values_only() {
        // Removed are "-platform offscreen", "-reverse", "-style=Fusion", "--display :1" and the
        // last "-style", which has no value after it. "extra" stays because "-style=Fusion"
        // carries its value and takes no following word.
        const QStringList arguments{"vialune", "-platform", "offscreen", "-reverse", "-v",    "-style=Fusion",
                                    "extra",   "--display", ":1",        "--bogus",  "-style"};
        QCOMPARE(windows::WithoutQtOptions(arguments), (QStringList{"vialune", "-v", "extra", "--bogus"}));
        // The program's own name is never taken for an option.
        QCOMPARE(windows::WithoutQtOptions({"-reverse"}), QStringList{"-reverse"});
    }

    void a_platform_that_cannot_start_is_named_in_french_data() {
        QTest::addColumn<QStringList>("messages");  // what Qt says, in order
        QTest::addColumn<QString>("display");       // DISPLAY (null: not set)
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("text");
        // Null, not empty: ScopedVariable unsets the variable for it.
        const QString none;
        const QString noDisplay = QStringLiteral(
            "vialune : aucun affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini.\n"
            "Lancez vialune depuis une session graphique ouverte, ou choisissez une plateforme graphique "
            "avec la "
            "variable QT_QPA_PLATFORM ou l'option -platform.\n");
        const QString noJunk = QStringLiteral(
            "vialune : plateforme graphique « junk » introuvable ; plateformes disponibles : minimal, "
            "linuxfb, "
            "offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl.\n"
            "Choisissez-en une autre avec la variable QT_QPA_PLATFORM ou l'option -platform, ou lancez "
            "vialune sans "
            "elles depuis une session graphique ouverte.\n");
        const auto refused = [](const char* display) {
            return QStringLiteral(
                       "vialune : connexion impossible à l'affichage graphique « %1 » (plateforme « xcb »).\n"
                       "Vérifiez que la session graphique est ouverte et que DISPLAY (ou l'option -display) "
                       "la "
                       "désigne, ou choisissez une autre plateforme avec la variable QT_QPA_PLATFORM ou "
                       "l'option "
                       "-platform.\n")
                .arg(QLatin1StringView(display));
        };
        // The trailing space belongs to the message when there is no name to print; the captured
        // name is then empty.
        const QString xcbNone = QStringLiteral("could not connect to display ");

        // xcb was tried with an empty name, it alone failed and neither variable is set, so
        // noDisplay holds.
        QTest::newRow("no display at all")
            << QStringList{xcbNone, NotLoaded("xcb"), kNoPlugin} << none << none << noDisplay;
        QTest::newRow("empty DISPLAY")
            << QStringList{xcbNone, NotLoaded("xcb"), kNoPlugin} << QString("") << none << noDisplay;
        // missingPlugins holds "wayland" here, yet the text about the display wins because it is
        // tested first.
        QTest::newRow("wayland then xcb, no display")
            << QStringList{NotFound("wayland"), xcbNone, NotLoaded("xcb"), kNoPlugin} << none << none
            << noDisplay;
        QTest::newRow("-platform junk")
            << QStringList{NotFound("junk"), kNoPlugin} << QString(":0") << none << noJunk;
        // failedPlugins is empty, so the missing display is not blamed: "junk" is still the cause
        // named.
        QTest::newRow("-platform junk, no display")
            << QStringList{NotFound("junk"), kNoPlugin} << none << none << noJunk;
        // displaySet is true, which rules out the first case and leaves the refused connection.
        QTest::newRow("a display that refuses")
            << QStringList{QStringLiteral("could not connect to display :78"), NotLoaded("xcb"), kNoPlugin}
            << QString(":78") << none << refused(":78");
        // Neither variable is set, but the name "host:5" shows that a display was asked for, so
        // this counts as a refused connection.
        QTest::newRow("-display given, DISPLAY not set")
            << QStringList{QStringLiteral("could not connect to display host:5"), NotLoaded("xcb"), kNoPlugin}
            << none << none << refused("host:5");
        // The plugin was found and no xcb connection was tried, so the last, general text applies.
        QTest::newRow("a plugin that cannot be initialised")
            << QStringList{NotLoaded("eglfs"), kNoPlugin} << QString(":0") << none
            << QStringLiteral(
                   "vialune : la plateforme graphique « eglfs » n'a pas pu démarrer.\n"
                   "Vérifiez que la session graphique est ouverte (DISPLAY, WAYLAND_DISPLAY), ou choisissez "
                   "une "
                   "autre plateforme avec la variable QT_QPA_PLATFORM ou l'option -platform.\n");
        // The wl_display line matches no pattern and leaves the report as it was. WAYLAND_DISPLAY
        // is set, so the text for no display is passed over and the general one names the plugin.
        QTest::newRow("wayland without its compositor")
            << QStringList{QStringLiteral("Failed to create wl_display (No such file or directory)"),
                           NotLoaded("wayland"), kNoPlugin}
            << none << QString("wayland-9")
            << QStringLiteral(
                   "vialune : la plateforme graphique « wayland » n'a pas pu démarrer.\n"
                   "Vérifiez que la session graphique est ouverte (DISPLAY, WAYLAND_DISPLAY), ou choisissez "
                   "une "
                   "autre plateforme avec la variable QT_QPA_PLATFORM ou l'option -platform.\n");
    }
    void a_platform_that_cannot_start_is_named_in_french() {
        QFETCH(QStringList, messages);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, text);
        // Both variables must be in place before the messages are read, since the closing one
        // makes ReadPlatformMessage look at the environment. The destructors put them back even
        // when a QCOMPARE fails and leaves the slot early.
        const ScopedVariable x11("DISPLAY", display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", waylandDisplay);

        // One report for the whole row: the clues add up from message to message.
        PlatformStartReport report;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            // Only Qt's closing fatal message ends the start.
            QCOMPARE(windows::ReadPlatformMessage(messages[i], report), i == messages.size() - 1);
        }
        QCOMPARE(windows::PlatformFailureText(QStringLiteral("vialune"), report), text);
    }

    // The word "plugin" alone, as in the second message, must not match: the patterns ask for Qt's
    // fuller wording.
    void other_messages_of_qt_are_not_a_failed_start() {
        PlatformStartReport report;
        for (const QString& message :
             {QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"),
              QStringLiteral("This plugin does not support propagateSizeHints()"),
              QStringLiteral("QWidget: Must construct a QApplication before a QWidget")})
            QVERIFY(!windows::ReadPlatformMessage(message, report));
        QVERIFY(report.missingPlugins.isEmpty() && report.failedPlugins.isEmpty() && !report.xcbDisplayTried);
    }
};

// No application object is made, so the test itself starts no platform. The .moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
