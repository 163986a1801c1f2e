/*
 * Puts a search strip above the base dialog's content, holding a stretch, the Search button and
 * its F3 hot key. It also makes the dialog's query on the module connection on first use.
 */
#include "app/zzh010_search_dialog.h"

#include "app/running_values.h"
#include "db/query.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmZZH010::TfrmZZH010(QWidget *parent) : TfrmZZH000(parent) {
    panSearch = new platform::Panel(this);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    panSearch->setFixedHeight(40);
    m_searchLayout = new QHBoxLayout(panSearch);
    m_searchLayout->setContentsMargins(6, 6, 6, 6);
    m_searchLayout->setSpacing(4);
    m_searchLayout->addStretch(1);
    bbtSearch = new QPushButton(QStringLiteral("조회(F3)"), panSearch);
    bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
    bbtSearch->setAutoDefault(false);
    bbtSearch->setMinimumWidth(90);
    m_searchLayout->addWidget(bbtSearch);
    rootLayout()->insertWidget(0, panSearch);

    bindButton(bbtSearch, [this] { bbtSearchClick(); });
    popHotkeySearch = addHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), QKeySequence(Qt::Key_F3),
                                [this] { bbtSearchClick(); });
}

TfrmZZH010::~TfrmZZH010() = default;

db::Query &TfrmZZH010::qryQuery() {
    // The query is made on first call, so a dialog that never searches never creates one.
    if (!m_query)
        m_query = std::make_unique<db::Query>(Db());
    return *m_query;
}

void TfrmZZH010::addSearchField(QWidget *widget, int stretch) {
    widget->setParent(panSearch);
    // The count()-2 index puts each field before the stretch, left of bbtSearch. Starting from
    // [stretch, button], the first field goes to 0; with [field1, stretch, button], the next goes
    // to 1, after field1.
    m_searchLayout->insertWidget(m_searchLayout->count() - 2, widget, stretch);
    tabOrderFollowsLayout(panSearch);
}

void TfrmZZH010::bbtSearchClick() { guardButton(bbtSearch); }

} // namespace app
