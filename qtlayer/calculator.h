// Starting the system calculator from a window's calculator button.
//
// How to use it: windows::LaunchCalculator(); from the button's handler.
// It starts the calculator as a separate process, does not wait for it and
// reports nothing: when no calculator can be started, nothing happens.
//
// On Windows the calculator is C:\Windows\Calc.exe. Elsewhere it is the first
// program of KnownCalculators() found on the PATH. The command is always one
// of these fixed names; no text typed by the user ever reaches it.
#pragma once

#include <QString>
#include <QStringList>

namespace windows {

void LaunchCalculator();

// Calculator programs of the usual desktops, in the order they are tried.
// The package recommends their packages, in the same order (packaging/Package.cmake).
const QStringList& KnownCalculators();

// The full path of the calculator LaunchCalculator starts, or an empty text.
QString FindCalculator();

}  // namespace windows
