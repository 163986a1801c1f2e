#pragma once
// TfrmZZH010: a dialog with a search panel `panSearch` and a Search button
// ("조회(F3)", hot key F3) above its content, and a query for the derived
// dialog.
#include "app/zzh000_dialog_base.h"

#include <memory>

class QHBoxLayout;

namespace db {
class Query;
}

namespace app {

class TfrmZZH010 : public TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmZZH010(QWidget *parent = nullptr);
    ~TfrmZZH010() override;

    platform::Panel *panSearch = nullptr;
    QPushButton *bbtSearch = nullptr;
    QAction *popHotkeySearch = nullptr;
    // The dialog's query on the module's connection (made on first use).
    db::Query &qryQuery();

    void addSearchField(QWidget *widget, int stretch = 0);
    QHBoxLayout *searchLayout() const { return m_searchLayout; }

    // The guard: ends silently when bbtSearch is hidden or disabled.
    virtual void bbtSearchClick();

private:
    QHBoxLayout *m_searchLayout = nullptr;
    std::unique_ptr<db::Query> m_query;
};

} // namespace app
