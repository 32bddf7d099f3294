#pragma once
// Qt's own texts (the message boxes' Yes and No, the edits' context menus) in
// the user's language, from the system's Qt translations, as the system's own
// boxes are.
#include <QLocale>

class QCoreApplication;

// True when a translation for `locale` was found and installed.
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
