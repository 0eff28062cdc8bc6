// The process-wide decimal separator of the chemistry core, taken from the
// user's regional settings.
//
// How to use it: nothing to call in a program; windows::Application reads
// the separator when it is constructed (before any window exists) and again
// on every QEvent::LocaleChange. A window that must force "." (the solution
// window's check of significant figures) calls chemistry::SetDecimalSeparator
// itself; the next locale change undoes it.
#pragma once

#include <QLocale>
#include <QString>

namespace windows {

// The first character of the locale's decimal separator, "." when it has none.
QString DecimalSeparatorOf(const QLocale& locale);

// Sets the core's decimal separator from QLocale::system().
void ReadRegionalDecimalSeparator();

}  // namespace windows
