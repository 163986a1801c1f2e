#pragma once
// TfrmZZI010: the input screen. Adds the search panel `panSearch` with the
// Search button, Save and Cancel on the button row, the hot keys F3, F2 and
// F8, and the switch between search mode (only the search panel is usable)
// and edit mode (the working area and the buttons are usable).
#include "app/record_form.h"
#include "app/zzi000_screen_base.h"

#include <QPointer>
#include <functional>
#include <vector>

class QHBoxLayout;
class QPushButton;

namespace app {

class TfrmZZI010 : public TfrmZZI000 {
    Q_OBJECT
public:
    explicit TfrmZZI010(QWidget *parent = nullptr);

    platform::Panel *panSearch = nullptr;
    QPushButton *bbtSearch = nullptr;
    QPushButton *bbtSave = nullptr;
    QPushButton *bbtCancel = nullptr;
    QAction *popHotkeySearch = nullptr;
    QAction *popHotkeySave = nullptr;
    QAction *popHotkeyCancel = nullptr;

    // The search conditions: controls added here stand left of bbtSearch.
    void addSearchField(QWidget *widget, int stretch = 0);
    QHBoxLayout *searchLayout() const { return m_searchLayout; }

    // True for search mode, false for edit mode. The screen's dynamic
    // property "inEditMode" follows (the frame reads it). The mode rules
    // below are applied on every switch.
    void SetSearchMode(bool searchMode);
    void EnterEditMode();
    bool isSearchMode() const { return m_searchMode; }

    // Mode rules: declared once (usually in the constructor), honoured by
    // every mode switch, so a screen never re-disables its controls by hand.
    //   markNotOffered  the control stays disabled in every mode;
    //   enableOnlyWhen  the control is enabled only while the mode enables
    //                   it and the condition holds;
    //   readOnlyWhen    while the condition holds the control is read-only
    //                   (a control without a read-only state is disabled).
    // A rule never enables what the screen disabled by hand except to lift
    // its own restriction; a switch gives every control the mode's state
    // first. applyModeRules() re-applies the rules after the state their
    // conditions read has changed.
    void markNotOffered(QWidget *control);
    void enableOnlyWhen(QWidget *control, std::function<bool()> condition);
    void readOnlyWhen(QWidget *control, std::function<bool()> condition);
    void readOnlyAlways(QWidget *control) { readOnlyWhen(control, [] { return true; }); }
    bool isNotOffered(const QWidget *control) const;
    void applyModeRules();

    // The screen's record form (app/record_form.h): declared once in the
    // constructor; the screen's search loads it and its save saves it.
    void declareRecord(RecordDeclaration declaration) {
        m_record = RecordForm(std::move(declaration), [this](const std::function<void()> &f) { runHandler(f); });
    }
    RecordForm &record() { return m_record; }
    const RecordForm &record() const { return m_record; }
    // In edit mode, with the record form showing what it did not load.
    bool hasUnsavedChanges() const override;

    void FormCreate() override;
    virtual void bbtSearchClick();
    virtual void bbtSaveClick();
    virtual void bbtCancelClick();

private:
    struct ModeRule {
        enum class Kind { NotOffered, EnableOnlyWhen, ReadOnlyWhen };
        QPointer<QWidget> control;
        Kind kind;
        std::function<bool()> condition;   // true: the rule restricts the control
        bool restricting = false;          // as last applied
    };
    void addModeRule(QWidget *control, ModeRule::Kind kind, std::function<bool()> restricts);
    // The enabled state the current mode gives the control.
    bool modeEnables(const QWidget *control) const;
    bool modeEnables(const QWidget *control, bool belowMain) const;   // belowMain: panMain->isAncestorOf(control)
    void applyRule(ModeRule &rule, bool afterSwitch);
    bool disabledByAnotherRule(const ModeRule &rule) const;

    QHBoxLayout *m_searchLayout = nullptr;
    bool m_searchMode = true;
    std::vector<ModeRule> m_modeRules;
    RecordForm m_record;
};

} // namespace app
