#include "app/zzi010_input_screen.h"

#include "app/screen_support.h"
#include "platform/widgets/panels.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace app {

namespace zzi010_detail {

// Containers whose children are the screen's own controls; anything else is
// a control whose insides belong to it (a grid's scroll bars, a combo box's
// list) and are left alone.
bool isContainer(const QWidget *w) {
    // One walk up the class chain for the six container classes (as
    // qobject_cast would find them), after the exact plain classes.
    const QMetaObject *m = w->metaObject();
    if (m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QScrollArea::staticMetaObject)
        return true;
    for (; m; m = m->superClass())
        if (m == &platform::Panel::staticMetaObject || m == &QGroupBox::staticMetaObject ||
            m == &QSplitter::staticMetaObject || m == &QStackedWidget::staticMetaObject ||
            m == &QTabWidget::staticMetaObject || m == &QToolBox::staticMetaObject)
            return true;
    return false;
}

struct Control {
    QWidget *widget;
    bool belowArea;   // below the area widget, at any depth
};

// Every control of the form, containers included, but not the insides of
// other controls and not windows of their own; each with whether it stands
// below `area` (found on the way down, not asked of each control).
void collectControls(QWidget *parent, const QWidget *area, bool belowArea, QList<Control> &out) {
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        out.append({w, belowArea});
        if (isContainer(w))
            collectControls(w, area, belowArea || w == area, out);
    }
}

} // namespace zzi010_detail

TfrmZZI010::TfrmZZI010(QWidget *parent) : TfrmZZI000(parent) {
    const SearchPanel search = buildSearchPanel(this, rootLayout());
    panSearch = search.panel;
    m_searchLayout = search.layout;
    bbtSearch = search.bbtSearch;

    bbtSave = makeBarButton(QStringLiteral("bbtSave"), QStringLiteral("저장(F2)"));
    addButton(bbtSave);
    bbtCancel = makeBarButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
    addButton(bbtCancel);

    bindButton(bbtSearch, [this] { bbtSearchClick(); });
    bindButton(bbtSave, [this] { bbtSaveClick(); });
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    popHotkeySearch = addHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), QKeySequence(Qt::Key_F3),
                                [this] { bbtSearchClick(); });
    popHotkeySave = addHotkey(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), QKeySequence(Qt::Key_F2),
                              [this] { bbtSaveClick(); });
    popHotkeyCancel = addHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8),
                                [this] { bbtCancelClick(); });
}

void TfrmZZI010::addSearchField(QWidget *widget, int stretch) {
    widget->setParent(panSearch);
    m_searchLayout->insertWidget(m_searchLayout->count() - 2, widget, stretch);
    tabOrderFollowsLayout(panSearch);
}

bool TfrmZZI010::hasUnsavedChanges() const {
    return !m_searchMode && m_record.isDeclared() && m_record.hasChanges();
}

void TfrmZZI010::FormCreate() {
    TfrmZZI000::FormCreate();
    SetSearchMode(true);
}

void TfrmZZI010::SetSearchMode(bool searchMode) {
    m_searchMode = searchMode;
    // The frame asks before it replaces a tab whose screen may hold input.
    setProperty("inEditMode", !searchMode);
    QList<zzi010_detail::Control> controls;
    zzi010_detail::collectControls(this, panMain, false, controls);
    for (const zzi010_detail::Control &c : controls)
        c.widget->setEnabled(modeEnables(c.widget, c.belowArea));
    bbtClose->setEnabled(true);
    panMain->setEnabled(true);
    panButtons->setEnabled(true);
    for (ModeRule &rule : m_modeRules)
        applyRule(rule, true);
    if (searchMode && isVisible()) {
        // The focus goes to the search panel's first field.
        if (!focusFirstInside(panSearch))
            panSearch->setFocus();
    }
}

bool TfrmZZI010::modeEnables(const QWidget *w) const { return modeEnables(w, panMain->isAncestorOf(w)); }

bool TfrmZZI010::modeEnables(const QWidget *w, bool belowMain) const {
    if (w == bbtClose || w == panMain || w == panButtons)
        return true;
    // Inside the working area: below panMain at any depth, or directly on
    // the button row.
    const bool inside = belowMain || w->parentWidget() == panButtons;
    return inside ? !m_searchMode : m_searchMode;
}

void TfrmZZI010::addModeRule(QWidget *control, ModeRule::Kind kind, std::function<bool()> restricts) {
    if (!control)
        return;
    m_modeRules.push_back({control, kind, std::move(restricts), false});
    applyRule(m_modeRules.back(), false);
}

void TfrmZZI010::markNotOffered(QWidget *control) {
    addModeRule(control, ModeRule::Kind::NotOffered, [] { return true; });
}

void TfrmZZI010::enableOnlyWhen(QWidget *control, std::function<bool()> condition) {
    addModeRule(control, ModeRule::Kind::EnableOnlyWhen, [c = std::move(condition)] { return !c(); });
}

void TfrmZZI010::readOnlyWhen(QWidget *control, std::function<bool()> condition) {
    addModeRule(control, ModeRule::Kind::ReadOnlyWhen, std::move(condition));
}

bool TfrmZZI010::isNotOffered(const QWidget *control) const {
    for (const ModeRule &r : m_modeRules)
        if (r.control == control && r.kind == ModeRule::Kind::NotOffered)
            return true;
    return false;
}

void TfrmZZI010::applyModeRules() {
    for (ModeRule &rule : m_modeRules)
        applyRule(rule, false);
}

// After a switch the control holds the mode's state and the rule restricts
// it again; otherwise the rule only restricts, or lifts what it restricted.
void TfrmZZI010::applyRule(ModeRule &rule, bool afterSwitch) {
    QWidget *w = rule.control;
    if (!w)
        return;
    const bool restrict = rule.condition();
    const bool lifted = !restrict && rule.restricting;
    rule.restricting = restrict;
    // Edit fields, memos and spin boxes have a read-only state of their own
    // (looked up only for a read-only rule).
    if (rule.kind == ModeRule::Kind::ReadOnlyWhen && w->metaObject()->indexOfProperty("readOnly") >= 0) {
        if (restrict || lifted)
            w->setProperty("readOnly", restrict);
        return;
    }
    if (restrict)
        w->setEnabled(false);
    else if (lifted && !afterSwitch)
        w->setEnabled(modeEnables(w) && !disabledByAnotherRule(rule));
}

bool TfrmZZI010::disabledByAnotherRule(const ModeRule &rule) const {
    for (const ModeRule &r : m_modeRules)
        if (&r != &rule && r.control == rule.control && r.restricting &&
            (r.kind != ModeRule::Kind::ReadOnlyWhen || r.control->metaObject()->indexOfProperty("readOnly") < 0))
            return true;
    return false;
}

void TfrmZZI010::EnterEditMode() {
    SetSearchMode(false);
    if (isVisible() && !focusFirstInside(panMain))
        panMain->setFocus();
}

void TfrmZZI010::bbtSearchClick() {
    SetStatusMessage(QString());
    guardButton(bbtSearch);
    EnterEditMode();
}

void TfrmZZI010::bbtSaveClick() {
    SetStatusMessage(QString());
    guardButton(bbtSave);
}

void TfrmZZI010::bbtCancelClick() {
    SetStatusMessage(QString());
    guardButton(bbtCancel);
    SetSearchMode(true);
}

} // namespace app
