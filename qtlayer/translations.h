// Qt's own texts in the user's language: the context menu of every text box
// ("Annuler", "Couper", "Copier", "Coller"... under French settings) and the
// texts of Qt's standard dialogs and command-line parser. The windows' own
// texts are French whatever the settings and are not touched.
//
// How to use it: nothing to call in a program; windows::Application loads
// them for QLocale::system() when it is constructed. The catalogues are
// Qt's (Debian package qt6-translations-l10n), in Qt's translations folder;
// when none matches the locale (C, English) Qt's texts stay in English.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace windows {

// Installs into `app` Qt's catalogue for `locale`'s languages, the first
// one found. Returns whether one was found.
bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace windows
