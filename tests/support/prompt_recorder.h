#pragma once
// Replaces every prompt during a test: records each box and answers questions
// and file dialogs from a script. An unscripted question fails the test (or
// answers No, when asked to).
#include "platform/prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace test_support {

struct RecordedPrompt {
    platform::BoxKind kind;     // Question for yes/no questions
    QString text;
    bool answer = false;        // the scripted answer to a question
};

class PromptRecorder : public platform::Prompts {
public:
    enum class Unscripted { Fail, AnswerNo };
    explicit PromptRecorder(Unscripted mode = Unscripted::Fail);
    ~PromptRecorder() override;

    // Installs itself for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(PromptRecorder &r);
        ~Scope();

    private:
        platform::Prompts *m_previous;
    };

    // Scripted answers, consumed in order.
    void answerYes(int times = 1);
    void answerNo(int times = 1);
    // The answer to the next save / discard / stay question.
    void answerChoice(platform::SaveChoice choice);
    void answerSaveFile(const QString &path);     // "" = cancelled
    void answerOpenFile(const QString &path);

    const QList<RecordedPrompt> &prompts() const { return m_prompts; }
    QStringList texts() const;                    // every box and question, in order
    QString lastText() const;
    bool empty() const { return m_prompts.isEmpty(); }
    void clear();
    QStringList opened() const { return m_opened; }   // files "opened with their program"
    QStringList fileDialogCaptions() const { return m_dialogs; }
    QStringList fileDialogFilters() const { return m_filters; }
    QStringList fileDialogDefaults() const { return m_defaults; }

    void message(platform::BoxKind kind, const QString &text) override;
    bool confirmYesNo(const QString &text) override;
    platform::SaveChoice askSaveDiscardStay(const QString &text) override;
    QString saveFileName(QWidget *owner, const QString &caption, const QString &defaultName,
                         const QString &filter, bool overwritePrompt) override;
    QString openFileName(QWidget *owner, const QString &caption, const QString &folder,
                         const QString &filter) override;
    bool openWithProgram(const QString &pathOrUrl) override;

private:
    Unscripted m_mode;
    std::deque<bool> m_answers;
    std::deque<platform::SaveChoice> m_choices;
    std::deque<QString> m_saveFiles;
    std::deque<QString> m_openFiles;
    QList<RecordedPrompt> m_prompts;
    QStringList m_opened, m_dialogs, m_filters, m_defaults;
};

} // namespace test_support
