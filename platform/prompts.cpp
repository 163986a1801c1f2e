/*
 * Provides the Qt implementation of the prompt service and the module's box functions.
 * Prompts::instance returns an installed service or a static QtPrompts. Each free box function
 * first runs the hook set by setBeforeBox and then asks the service in force. Every box is titled
 * with the text kept by setApplicationTitle.
 */
#include "platform/prompts.h"

#include "platform/desktop_open.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace platform {
namespace {

// Read by every box through applicationTitle, and replaced by setApplicationTitle.
QString g_title = QStringLiteral("단체 관리");

// Carriage returns alone separate lines in the module's texts.
QString displayText(const QString &text) {
    QString t = text;
    // "\r\n" is replaced first, so a Windows line end becomes one newline rather than two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

class QtPrompts final : public Prompts {
public:
    void message(BoxKind kind, const QString &text) override {
        // With NoButton and buttons added by hand, the labels are the module's own whatever Qt's
        // translation is. The active window, or none, is the parent.
        QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                        applicationTitle(), displayText(text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
        box.exec();
    }
    bool confirmYesNo(const QString &text) override {
        QMessageBox box(QMessageBox::Question, applicationTitle(), displayText(text),
                        QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton *yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("아니요(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Enter chooses Yes; Escape maps to No, so Escape returns false.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    SaveChoice askSaveDiscardStay(const QString &text) override {
        QMessageBox box(QMessageBox::Question, applicationTitle(), displayText(text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        QPushButton *yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("아니요(&N)"), QMessageBox::NoRole);
        QPushButton *stay = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape maps to Cancel and gives Stay; any other close without a clicked Yes or No also
        // ends in Stay.
        box.setEscapeButton(stay);
        box.exec();
        return box.clickedButton() == yes ? SaveChoice::Save
               : box.clickedButton() == no ? SaveChoice::Discard
                                           : SaveChoice::Stay;
    }
    QString saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                         const QString &filter, bool overwritePrompt) override {
        QFileDialog::Options opts;
        // The overwrite confirmation is turned off unless the caller asks for it.
        if (!overwritePrompt)
            opts |= QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(owner, caption, defaultName, filter, nullptr, opts);
    }
    QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                         const QString &filter) override {
        return QFileDialog::getOpenFileName(owner, caption, folder, filter);
    }
    bool openWithProgram(const QString &pathOrUrl) override {
        QUrl url = QUrl::fromUserInput(pathOrUrl);
        // A plain path may come back relative or without a scheme; it is then taken as a local
        // file.
        if (url.isRelative() || url.scheme().isEmpty())
            url = QUrl::fromLocalFile(pathOrUrl);
        return QDesktopServices::openUrl(url);
    }
    void openWithProgramThen(const QString &path, QObject *context, std::function<void(bool)> done) override {
        openWithDesktopProgram(path, context, std::move(done));
    }
};

Prompts *g_installed = nullptr;
std::function<void()> g_beforeBox;

void beforeBox() {
    if (g_beforeBox)
        g_beforeBox();
}

} // namespace

Prompts &Prompts::instance() {
    // The default service is built on first use and is used only while none is installed.
    static QtPrompts defaultPrompts;
    return g_installed ? *g_installed : defaultPrompts;
}

// Passing nullptr restores the default, because instance tests g_installed.
void Prompts::install(Prompts *prompts) { g_installed = prompts; }

QString applicationTitle() { return g_title; }
void setApplicationTitle(const QString &title) { g_title = title; }

// An empty function removes the hook, because beforeBox tests it before calling.
void setBeforeBox(std::function<void()> hook) { g_beforeBox = std::move(hook); }

void InfoBox(const QString &text) {
    beforeBox();
    Prompts::instance().message(BoxKind::Info, text);
}
void ErrorBox(const QString &text) {
    beforeBox();
    Prompts::instance().message(BoxKind::Error, text);
}
bool ConfirmYesNo(const QString &text) {
    beforeBox();
    return Prompts::instance().confirmYesNo(text);
}
SaveChoice AskSaveDiscardStay(const QString &text) {
    beforeBox();
    return Prompts::instance().askSaveDiscardStay(text);
}

} // namespace platform
