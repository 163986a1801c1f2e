#pragma once
// TfrmZZI010: the input screen. Adds the search panel `panSearch` with the
// Search button, Save and Cancel on the button row, the hot keys F3, F2 and
// F8, and the switch between search mode (only the search panel is usable)
// and edit mode (the working area and the buttons are usable).
#include "app/zzi000_screen_base.h"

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
    // property "inEditMode" follows (the frame reads it).
    void SetSearchMode(bool searchMode);
    void EnterEditMode();
    bool isSearchMode() const { return m_searchMode; }

    void FormCreate() override;
    virtual void bbtSearchClick();
    virtual void bbtSaveClick();
    virtual void bbtCancelClick();

private:
    QHBoxLayout *m_searchLayout = nullptr;
    bool m_searchMode = true;
};

} // namespace app
