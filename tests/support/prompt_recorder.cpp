/*
 * Stands in for platform::Prompts during a test. Scripted answers pushed by the answer methods
 * wait in four FIFO queues, and each kind of prompt consumes its own queue. Every box and question
 * is appended to m_prompts, and each file dialog's caption and filter go to separate lists for the
 * test to read. When a queue is empty, Fail mode adds a gtest failure, and both modes fall back to
 * No, Stay or an empty path. Scope installs the recorder and restores the previous instance when
 * it ends.
 */
#include "tests/support/prompt_recorder.h"

#include <gtest/gtest.h>

namespace test_support {

PromptRecorder::PromptRecorder(Unscripted mode) : m_mode(mode) {}
PromptRecorder::~PromptRecorder() = default;

// Remembering the instance that was installed before lets nested scopes unwind in reverse order.
PromptRecorder::Scope::Scope(PromptRecorder &r) : m_previous(&platform::Prompts::instance()) {
    platform::Prompts::install(&r);
}
PromptRecorder::Scope::~Scope() { platform::Prompts::install(m_previous); }

// A count of 0 or below queues nothing; answerYes(2) then answerNo() answers Yes, Yes, No.
void PromptRecorder::answerYes(int times) {
    for (int i = 0; i < times; ++i)
        m_answers.push_back(true);
}
void PromptRecorder::answerNo(int times) {
    for (int i = 0; i < times; ++i)
        m_answers.push_back(false);
}
void PromptRecorder::answerSaveFile(const QString &path) { m_saveFiles.push_back(path); }
void PromptRecorder::answerOpenFile(const QString &path) { m_openFiles.push_back(path); }

QStringList PromptRecorder::texts() const {
    QStringList out;
    for (const RecordedPrompt &p : m_prompts)
        out << p.text;
    return out;
}

QString PromptRecorder::lastText() const { return m_prompts.isEmpty() ? QString() : m_prompts.last().text; }

// Only the records are emptied; scripted answers not yet consumed stay queued.
void PromptRecorder::clear() {
    m_prompts.clear();
    m_opened.clear();
    m_dialogs.clear();
    m_filters.clear();
    m_defaults.clear();
}

void PromptRecorder::message(platform::BoxKind kind, const QString &text) {
    m_prompts.append({kind, text, false});
}

bool PromptRecorder::confirmYesNo(const QString &text) {
    // Without a scripted answer the question is answered No in both modes.
    bool answer = false;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else if (m_mode == Unscripted::Fail) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
    }
    m_prompts.append({platform::BoxKind::Question, text, answer});
    return answer;
}

void PromptRecorder::answerChoice(platform::SaveChoice choice) { m_choices.push_back(choice); }

platform::SaveChoice PromptRecorder::askSaveDiscardStay(const QString &text) {
    platform::SaveChoice choice = platform::SaveChoice::Stay;
    if (!m_choices.empty()) {
        choice = m_choices.front();
        m_choices.pop_front();
    } else if (m_mode == Unscripted::Fail) {
        ADD_FAILURE() << "unscripted save / discard / stay question: " << text.toStdString();
    }
    // The recorded answer is true only for Save; Discard and Stay both record false.
    m_prompts.append({platform::BoxKind::Question, text, choice == platform::SaveChoice::Save});
    return choice;
}

QString PromptRecorder::saveFileName(QWidget *, const QString &caption, const QString &defaultName,
                                     const QString &filter, bool) {
    m_dialogs << caption;
    m_filters << filter;
    // Only save dialogs record a default name, so this list lines up with the captions only when
    // no open dialog came in between.
    m_defaults << defaultName;
    if (m_saveFiles.empty()) {
        if (m_mode == Unscripted::Fail)
            ADD_FAILURE() << "unscripted save dialog: " << caption.toStdString();
        // An empty path reads as a cancelled dialog.
        return QString();
    }
    QString p = m_saveFiles.front();
    m_saveFiles.pop_front();
    return p;
}

QString PromptRecorder::openFileName(QWidget *, const QString &caption, const QString &,
                                     const QString &filter) {
    m_dialogs << caption;
    m_filters << filter;
    if (m_openFiles.empty()) {
        if (m_mode == Unscripted::Fail)
            ADD_FAILURE() << "unscripted open dialog: " << caption.toStdString();
        return QString();
    }
    QString p = m_openFiles.front();
    m_openFiles.pop_front();
    return p;
}

// Records the path and reports success without opening anything.
bool PromptRecorder::openWithProgram(const QString &pathOrUrl) {
    m_opened << pathOrUrl;
    return true;
}

} // namespace test_support
