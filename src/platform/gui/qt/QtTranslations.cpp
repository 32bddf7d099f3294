/*
 * Finds Qt's qtbase catalogue for a locale and installs it for the application.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    // Owned by the application, since installing a translator takes no ownership.
    auto* translator = new QTranslator(&app);
    // For fr_FR, a plain qtbase_fr.qm also matches.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
