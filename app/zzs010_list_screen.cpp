/*
 * Builds the frame of a list screen: the search panel from buildSearchPanel, then the Print and
 * Preview bar buttons, with F3, F11 and Shift+F11 hotkeys wired to the same click handlers as the
 * buttons. Search fields added later go into the panel's row ahead of its stretch. The click
 * handlers only clear the status message and run guardButton, and derived screens override them
 * and call these first.
 */
#include "app/zzs010_list_screen.h"

#include "app/screen_support.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmZZS010::TfrmZZS010(QWidget *parent) : TfrmZZI000(parent) {
    // The panel, its row layout and its Search button come back together and are kept as members,
    // so addSearchWidget can place fields into that row later.
    const SearchPanel search = buildSearchPanel(this, rootLayout());
    panSearch = search.panel;
    m_searchLayout = search.layout;
    bbtSearch = search.bbtSearch;

    bbtPrint = makeBarButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
    addButton(bbtPrint);
    bbtPreview = makeBarButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
    addButton(bbtPreview);

    // Buttons and hotkeys call the same virtual handlers, so a derived screen's override runs
    // whether the user clicks or presses the key.
    bindButton(bbtSearch, [this] { bbtSearchClick(); });
    bindButton(bbtPrint, [this] { bbtPrintClick(); });
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
    popHotkeySearch = addHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), QKeySequence(Qt::Key_F3),
                                [this] { bbtSearchClick(); });
    popHotkeyPrint = addHotkey(QStringLiteral("popHotkeyPrint"), QStringLiteral("출력"), QKeySequence(Qt::Key_F11),
                               [this] { bbtPrintClick(); });
    popHotkeyPreview = addHotkey(QStringLiteral("popHotkeyPreview"), QStringLiteral("미리보기"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPreviewClick(); });
}

void TfrmZZS010::addSearchWidget(QWidget *widget) {
    widget->setParent(panSearch);
    // Before the stretch that keeps bbtSearch at the right.
    int at = 0;
    // The stretch is the first spacer item in the row. If the row has none, at stays 0 and the new
    // widget goes first.
    for (int i = 0; i < m_searchLayout->count(); ++i)
        if (m_searchLayout->itemAt(i)->spacerItem()) {
            at = i;
            break;
        }
    m_searchLayout->insertWidget(at, widget);
    // Tab order is rebuilt after each insert so that focus moves through the search fields in the
    // order they appear.
    tabOrderFollowsLayout(panSearch);
}

void TfrmZZS010::bbtSearchClick() {
    // The message is cleared before the guard runs, so it is cleared even when the guard ends the
    // click early.
    SetStatusMessage(QString());
    guardButton(bbtSearch);
}

void TfrmZZS010::bbtPrintClick() {
    SetStatusMessage(QString());
    guardButton(bbtPrint);
}

void TfrmZZS010::bbtPreviewClick() {
    SetStatusMessage(QString());
    guardButton(bbtPreview);
}

} // namespace app
