/*
 * Loads Qt's qtbase translation for Korean (South Korea) from `folder`, or from Qt's translations
 * folder when `folder` is empty, and installs it on the application, which owns it as the
 * translator's parent.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QTranslator *installQtTranslations(QCoreApplication &app, const QString &folder) {
    auto *translator = new QTranslator(&app);
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                          QStringLiteral("_"), where)) {
        // On failure the translator is deleted, so nothing empty is installed and the caller gets
        // null.
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}

} // namespace platform
