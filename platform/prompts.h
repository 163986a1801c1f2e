#pragma once
// Every prompt the module shows goes through one service: message boxes,
// yes/no questions, file dialogs and opening a file with its associated
// program. Tests install a recorder that answers from a script, so no test
// ever blocks on a modal window.
#include <QString>

class QWidget;

namespace platform {

enum class BoxKind { Info, Error, Question };

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void message(BoxKind kind, const QString &text) = 0;
    // True exactly when the user chose Yes.
    virtual bool confirmYesNo(const QString &text) = 0;
    // Empty when the user cancelled. filter is in Qt's form ("Excel 파일(*.xls)").
    // An existing file is replaced without asking when overwritePrompt is false.
    virtual QString saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                                 const QString &filter, bool overwritePrompt = false) = 0;
    virtual QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // Opens a file (or URL) with the program the desktop associates with it.
    virtual bool openWithProgram(const QString &pathOrUrl) = 0;

    // The service in force; the Qt message-box service unless one was installed.
    static Prompts &instance();
    // Installs a service (tests); nullptr restores the default. Not owned.
    static void install(Prompts *prompts);
};

// The application title every box carries.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The module's three boxes.
void InfoBox(const QString &text);
void ErrorBox(const QString &text);
bool ConfirmYesNo(const QString &text);

} // namespace platform
