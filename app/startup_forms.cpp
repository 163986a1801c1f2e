#include "app/startup_forms.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

namespace app {

StartupFormBuilder::StartupFormBuilder(QList<StartupFormMaker> makers, QObject *parent)
    : QObject(parent), m_makers(std::move(makers)) {
    // The last window closed ends the application: what is still to be
    // built would only be freed again.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::lastWindowClosed, this, &StartupFormBuilder::stop);
}

StartupFormBuilder::~StartupFormBuilder() { clear(); }

void StartupFormBuilder::start() {
    if (m_started)
        return;
    m_started = true;
    scheduleNext();
}

void StartupFormBuilder::stop() { m_stopped = true; }

void StartupFormBuilder::clear() {
    // Taken out first: a form's destructor that reaches the builder finds it
    // consistent.
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.swap(m_forms);
    for (auto &w : forms)
        w.reset();
}

QList<QWidget *> StartupFormBuilder::forms() const {
    QList<QWidget *> out;
    out.reserve(static_cast<qsizetype>(m_forms.size()));
    for (const auto &w : m_forms)
        out.append(w.get());
    return out;
}

void StartupFormBuilder::rethrowFailure() const {
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void StartupFormBuilder::scheduleNext() {
    // A posted call: the events already waiting (paints, input, what the
    // last form posted) are served first. Destroying the builder drops it.
    QMetaObject::invokeMethod(this, &StartupFormBuilder::buildNext, Qt::QueuedConnection);
}

void StartupFormBuilder::buildNext() {
    if (m_stopped || m_finished)
        return;
    if (m_next < makerCount()) {
        const StartupFormMaker &maker = m_makers[m_next];
        const int index = m_next++;
        QWidget *form = nullptr;
        try {
            form = maker.second ? maker.second() : nullptr;
        } catch (...) {
            // Kept for the caller; it must not unwind through the event loop.
            m_failure = std::current_exception();
            m_stopped = true;
            emit failed();
            return;
        }
        if (form) {
            form->hide();
            m_forms.emplace_back(form);
            emit formBuilt(maker.first, index);
        }
        if (m_stopped)
            return;
    }
    if (m_next < makerCount()) {
        scheduleNext();
        return;
    }
    m_finished = true;
    emit finished();
}

} // namespace app
