#pragma once
// TfrmZZS010: the base of the list and print screens. An embedded screen with
// the search panel `panSearch` and its Search button above the working area,
// and Print and Preview below it; F3, F11 and Shift+F11 follow the buttons.
// There is no search or edit mode: the derived screen searches, fills and
// prints in its own handlers, which call the base handler (the guard) first.
#include "app/zzi000_screen_base.h"

class QHBoxLayout;
class QPushButton;

namespace app {

class TfrmZZS010 : public TfrmZZI000 {
    Q_OBJECT
public:
    explicit TfrmZZS010(QWidget *parent = nullptr);

    platform::Panel *panSearch = nullptr;
    QPushButton *bbtSearch = nullptr;
    QPushButton *bbtPrint = nullptr;
    QPushButton *bbtPreview = nullptr;
    QAction *popHotkeySearch = nullptr;
    QAction *popHotkeyPrint = nullptr;
    QAction *popHotkeyPreview = nullptr;

    // The search panel's row: search fields added here stand left of bbtSearch.
    QHBoxLayout *searchLayout() const { return m_searchLayout; }
    void addSearchWidget(QWidget *widget);

    // Each clears the status message and ends silently when its button is
    // hidden or disabled.
    virtual void bbtSearchClick();
    virtual void bbtPrintClick();
    virtual void bbtPreviewClick();

private:
    QHBoxLayout *m_searchLayout = nullptr;
};

} // namespace app
