#pragma once
// Test doubles of hosted screens: they follow the hosting rules of
// app/program_registry.h (close request answered with CloseProgramEvent,
// hand-over read when shown) and record what reached them.
#include "app/program_handover.h"
#include "platform/window_messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace frame_test {

// created and destroyed count constructions and destructions. resizes and lastResize hold the
// count and the last size of resize events. cards holds the RFID card numbers received.
struct ScreenLog {
    int created = 0;
    int destroyed = 0;
    int resizes = 0;
    QSize lastResize;
    QStringList cards;
    QStringList keysRead;   // hand-over values read when shown
};

// A function-local static, built on first call and shared by every screen and test.
inline ScreenLog &Log() {
    static ScreenLog log;
    return log;
}

class TestScreen : public QWidget {
public:
    enum class OnClose { AskFrame, Refuse, Accept };
    explicit TestScreen(QWidget *parent = nullptr, OnClose onClose = OnClose::AskFrame)
        : QWidget(parent), m_onClose(onClose) {
        auto *l = new QVBoxLayout(this);
        edtKey = new QLineEdit(this);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        l->addWidget(edtKey);
        ++Log().created;
    }
    ~TestScreen() override { ++Log().destroyed; }

    QLineEdit *edtKey = nullptr;
    bool touchedAfterClose = false;

    // The screen's own Close button: asks the frame and then carries on in
    // its handler, as a handler may.
    void closeFromOwnHandler() {
        // The event is sent synchronously, so the frame has handled the close request before the
        // next line runs. touchedAfterClose then shows that the handler carried on after the
        // request.
        platform::CloseProgramEvent ev;
        QCoreApplication::sendEvent(window(), &ev);
        touchedAfterClose = edtKey->text().isEmpty() || true;
    }
    void requestOpen(const QString &caption, const QString &id) {
        platform::OpenProgramEvent ev(caption, id);
        QCoreApplication::sendEvent(window(), &ev);
    }

protected:
    // m_shown limits the hand-over read to the first show, so a screen that is hidden and shown
    // again (as on a tab switch) does not read again. The value is taken from the list, not
    // copied.
    void showEvent(QShowEvent *e) override {
        QWidget::showEvent(e);
        if (m_shown)
            return;
        m_shown = true;
        if (auto key = app::HandOverList().take(property("programId").toString())) {
            edtKey->setText(*key);
            Log().keysRead << *key;
        }
    }
    // Accept lets Qt close the widget. Refuse ignores the close. AskFrame also ignores it, but
    // passes the decision to the frame through CloseProgramEvent.
    void closeEvent(QCloseEvent *e) override {
        switch (m_onClose) {
        case OnClose::Accept:
            e->accept();
            return;
        case OnClose::Refuse:
            e->ignore();
            return;
        case OnClose::AskFrame: {
            e->ignore();
            platform::CloseProgramEvent ev;
            QCoreApplication::sendEvent(window(), &ev);
            return;
        }
        }
    }
    // The two custom types are matched through platform::eventType, recorded and marked handled by
    // returning true. Every other event goes to QWidget::event.
    bool event(QEvent *e) override {
        if (e->type() == platform::eventType(platform::UM_RESIZE_PROGRAM)) {
            ++Log().resizes;
            Log().lastResize = static_cast<platform::ResizeProgramEvent *>(e)->size();
            return true;
        }
        if (e->type() == platform::eventType(platform::UM_RFID_CARD)) {
            Log().cards << static_cast<platform::RfidCardEvent *>(e)->cardNo();
            return true;
        }
        return QWidget::event(e);
    }

private:
    OnClose m_onClose;
    bool m_shown = false;
};

} // namespace frame_test
