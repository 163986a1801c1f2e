#pragma once
// Every prompt the module shows goes through one service: message boxes,
// yes/no questions, file dialogs and opening a file with its associated
// program. Tests install a recorder that answers from a script, so no test
// ever blocks on a modal window.
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace platform {

enum class BoxKind { Info, Error, Question };
// The answer to a question about input that is not saved yet.
enum class SaveChoice { Save, Discard, Stay };

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void message(BoxKind kind, const QString &text) = 0;
    // True exactly when the user chose Yes.
    virtual bool confirmYesNo(const QString &text) = 0;
    // Unsaved input that an action would drop: "예" saves it, "아니요" drops
    // it, "취소" (and Escape) stays where the user was. A service without
    // its own box asks yes/no: Yes saves, No stays (nothing is dropped).
    virtual SaveChoice askSaveDiscardStay(const QString &text) {
        return confirmYesNo(text) ? SaveChoice::Save : SaveChoice::Stay;
    }
    // Empty when the user cancelled. filter is in Qt's form ("Excel 파일(*.xls)").
    // An existing file is replaced without asking when overwritePrompt is false.
    virtual QString saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                                 const QString &filter, bool overwritePrompt = false) = 0;
    virtual QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // Opens a file (or URL) with the program the desktop associates with it.
    virtual bool openWithProgram(const QString &pathOrUrl) = 0;
    // Opens a local file with its program and tells through `done`, later
    // on the event loop and only while `context` is there, whether a program
    // took it (platform/desktop_open.h). A service without its own opener
    // answers with openWithProgram at once.
    virtual void openWithProgramThen(const QString &path, QObject *context, std::function<void(bool opened)> done) {
        (void)context;
        done(openWithProgram(path));
    }

    // The service in force; the Qt message-box service unless one was installed.
    static Prompts &instance();
    // Installs a service (tests); nullptr restores the default. Not owned.
    static void install(Prompts *prompts);
};

// The application title every box carries.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Called before each box of InfoBox, ErrorBox, ConfirmYesNo and
// AskSaveDiscardStay is shown (the module lifts its wait cursor there and
// drops what was typed while the window waited); empty removes it.
void setBeforeBox(std::function<void()> hook);

// The module's three boxes.
void InfoBox(const QString &text);
void ErrorBox(const QString &text);
bool ConfirmYesNo(const QString &text);
SaveChoice AskSaveDiscardStay(const QString &text);

} // namespace platform
