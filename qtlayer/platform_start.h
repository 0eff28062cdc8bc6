// Making the application object when the platform may not start: no display
// at all, a display that refuses the connection, a platform plugin that does
// not exist (-platform junk, QT_QPA_PLATFORM=junk) or cannot be initialised.
// Qt reports each of these with a fatal message and would abort the program
// with a core dump; here the program ends instead with a French message on
// standard error that names the cause and what to try, and the exit code 1.
// Qt's own diagnostic lines ("qt.qpa.xcb: could not connect to display")
// stay before it; Qt's closing English paragraph is replaced by it.
//
// How to use it (a program's main, once the command line is answered):
//   auto app = windows::StartApplication(argc, argv, title, QStringLiteral("vialune"));
//   ... *app as the application object; the program goes on only if the platform started.
//
// The messages, "vialune" being the program's name:
//   vialune : aucun affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini.
//   Lancez vialune depuis une session graphique ouverte, ou choisissez une plateforme
//   graphique avec la variable QT_QPA_PLATFORM ou l'option -platform.
// and, for the other causes, "plateforme graphique « junk » introuvable",
// "connexion impossible à l'affichage graphique « :5 »", "la plateforme
// graphique « eglfs » n'a pas pu démarrer" (see PlatformFailureText).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "qtlayer/application.h"

namespace windows {

// Constructs the application object with a message handler that turns Qt's
// fatal platform message into the French message and exit code 1 (no
// abort); the previous handler is back once the object exists.
std::unique_ptr<Application> StartApplication(int& argc, char** argv, const QString& title,
                                              const QString& program);

// What Qt said while the platform was starting, as far as the message needs it.
struct PlatformStartReport {
    QStringList missingPlugins;  // "Could not find the Qt platform plugin "junk""
    QStringList failedPlugins;   // "Could not load the Qt platform plugin "xcb" ... even though it was found"
    QStringList availablePlugins;
    bool xcbDisplayTried = false;  // "could not connect to display <name>"
    QString xcbDisplay;            // that name, empty when there was none
    bool displaySet = false;       // DISPLAY or WAYLAND_DISPLAY is set and not empty
};

// Reads one message of Qt's into `report`; gives whether it was the fatal
// message that ends a failed platform start.
bool ReadPlatformMessage(const QString& message, PlatformStartReport& report);

// The French message for `report`, two lines, each ending with a newline.
QString PlatformFailureText(const QString& program, const PlatformStartReport& report);

}  // namespace windows
