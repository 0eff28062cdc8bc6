/*
 * Passes the system locale's decimal separator to the chemistry core, cut to one character because
 * decimalPoint() may return a longer string.
 */
#include "qtlayer/regional_settings.h"

#include "chemistry/number_text.h"

namespace windows {

QString DecimalSeparatorOf(const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator.left(1);
}

void ReadRegionalDecimalSeparator() {
    chemistry::SetDecimalSeparator(DecimalSeparatorOf(QLocale::system()).toStdString());
}

}  // namespace windows
