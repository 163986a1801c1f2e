#pragma once
// Qt's own texts in Korean: the standard dialogs (file dialogs, message box
// buttons) speak Korean instead of "Look in", "Save", "Cancel". The module
// speaks Korean whatever the desktop's locale is, so Qt's Korean translation
// is loaded by name from Qt's translations folder (Debian's
// qt6-translations-l10n); without the file the texts stay English.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace platform {

// Installs Qt's Korean translation on the application, which owns it; null
// when the file is not there or cannot be read. `folder` overrides Qt's
// translations folder (tests).
QTranslator *installQtTranslations(QCoreApplication &app, const QString &folder = QString());

} // namespace platform
