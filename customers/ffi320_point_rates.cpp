/*
 * Lists the site's point-rate outlets in a fixed-width list beside the rate grid and loads the
 * menu rates of the selected outlet for the kind of day taken at the last search; only the points
 * column of a rate can be edited. A search reads the kind of day from the combo, fills the outlet
 * list with row-change handling switched off, selects its first row and then loads the rates once.
 * Afterwards, each row change in the outlet list reloads the rates outside search mode. A save
 * checks the points of every logged change before the base save runs, and a cancel also empties
 * the outlet list.
 */
#include "customers/ffi320_point_rates.h"

#include "app/module_routines.h"
#include "app/screen_support.h"
#include "app/site_settings.h"
#include "customers/register_support.h"
#include "db/db_error.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

namespace ffi320_detail {

namespace cols = platform::cols;

// Returns a copy of the column marked read-only; every rate column except the points goes through
// it.
platform::GridColumn fixed(platform::GridColumn c) {
    c.readOnly = true;
    return c;
}

// The order must match the SELECT list and RateColumn. The outlet, room type and day-kind columns
// are hidden but stay in each row, and the points column is the only one left editable.
QList<platform::GridColumn> rateColumns() {
    platform::GridColumn points = cols::Text(QStringLiteral("APPLY_POINT"), QStringLiteral("적용 Point"), 90);
    points.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {fixed(cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"))).withHidden(),
            fixed(cols::Text(QStringLiteral("MENU_CODE"), QStringLiteral("메뉴 코드"), 90)),
            fixed(cols::Text(QStringLiteral("MENU_NAME"), QStringLiteral("메뉴 명"), 200)),
            fixed(cols::Text(QStringLiteral("MENU_ITEM3"), QStringLiteral("MENU_ITEM3"))).withHidden(),
            points,
            fixed(cols::Text(QStringLiteral("MENU_ITEM2"), QStringLiteral("MENU_ITEM2"))).withHidden()};
}

// A whole number of points, 0 or more (at most 18 digits).
bool validRate(const QString &text) {
    // Accepts 1 to 18 digits after trimming: "0" and "120" pass, while "", "-5", "1.5" and "1,000"
    // fail. Eighteen nines is still below the qint64 maximum, so a valid rate always fits.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace ffi320_detail

using namespace ffi320_detail;

// The query's :UPJANG_CODE and :MENU_ITEM2 are bound by loadRates before each load.
TfrmFFI320::TfrmFFI320(QWidget *parent)
    : app::TfrmZZI090({.sql = QStringLiteral("SELECT UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_ITEM3, APPLY_POINT, MENU_ITEM2 "
                                             "FROM FF030MS WHERE UPJANG_CODE = :UPJANG_CODE AND MENU_ITEM2 = :MENU_ITEM2 "
                                             "ORDER BY MENU_CODE, MENU_ITEM3"),
                       .columns = rateColumns(),
                       .procName = QStringLiteral("PR_FF030MS_01")},
                      parent) {
    setObjectName(QStringLiteral("frmFFI320"));
    setWindowTitle(objectName());
    buildLayout();
    // While m_loading is set, row changes are ignored, so filling and selecting the outlet list
    // during a search does not load rates once per row.
    connect(rgrPointUpjang, &platform::Grid::rowChanged, this, [this] {
        if (!m_loading)
            runHandler([this] { rgrPointUpjangRowChange(); });
    });
}

void TfrmFFI320::buildLayout() {
    addSearchField(new QLabel(QStringLiteral("주 말 구 분")));
    cmb_WeekGubun = new QComboBox(panSearch);
    cmb_WeekGubun->setObjectName(QStringLiteral("cmb_WeekGubun"));
    cmb_WeekGubun->setMinimumWidth(100);
    addSearchField(cmb_WeekGubun);

    offerChangesOnly();

    // The base grid is taken out of Panel1's vertical layout and put back beside the outlet list
    // in a new horizontal row that takes the remaining height. The cast assumes Panel1 has a
    // QVBoxLayout.
    auto *outer = static_cast<QVBoxLayout *>(Panel1->layout());
    outer->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(6);
    outer->addLayout(columns, 1);
    rgrPointUpjang = RegisterListGrid(Panel1, "rgrPointUpjang",
                                      {platform::cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장 코드"), 80),
                                       platform::cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장 명"), 150)});
    rgrPointUpjang->setFixedWidth(260);
    columns->addWidget(rgrPointUpjang);
    columns->addWidget(rgrGrid, 1);
}

void TfrmFFI320::FormShow() {
    TfrmZZI090::FormShow();
    // Refilled on every show from the Z0010 codes '1' and '2': the item text is DETAIL_NAME and
    // the item data is DETAIL.
    cmb_WeekGubun->clear();
    try {
        db::Query q(app::Db(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0010' "
                                              "AND DETAIL IN ('1', '2') ORDER BY DETAIL"));
        for (q.open(); !q.eof(); q.next())
            cmb_WeekGubun->addItem(q.str(QStringLiteral("DETAIL_NAME")), q.str(QStringLiteral("DETAIL")));
    } catch (const db::DbError &) {
        // The list stays as far as it was filled.
    }
    // With no items read, nothing is selected and bbtSearchClick falls back to "1".
    if (cmb_WeekGubun->count() > 0)
        cmb_WeekGubun->setCurrentIndex(0);
}

void TfrmFFI320::loadRates() {
    // With no current outlet row, the outlet code is bound as an empty string.
    const int r = rgrPointUpjang->currentRow();
    qryQuery().setParam(QStringLiteral("UPJANG_CODE"), r >= 0 ? rgrPointUpjang->cell(r, 0) : QString());
    qryQuery().setParam(QStringLiteral("MENU_ITEM2"), m_dayKind);
    // If the outlet list or one of its children had focus, it gets the focus back after the load.
    const bool listHadFocus = rgrPointUpjang->isAncestorOf(QApplication::focusWidget()) || rgrPointUpjang->hasFocus();
    // In search mode the base search runs; otherwise only the query rows are reloaded.
    if (isSearchMode())
        TfrmZZI090::bbtSearchClick();
    else
        loadQueryRows();
    if (listHadFocus)
        rgrPointUpjang->setFocus();
}

void TfrmFFI320::bbtSearchClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSearch);
    // The kind of day is the chosen item's code, whatever its name reads.
    m_dayKind = cmb_WeekGubun->currentData().toString();
    // An empty combo or an item without data falls back to "1".
    if (m_dayKind.isEmpty())
        m_dayKind = QStringLiteral("1");
    // Each outlet code gets its own bound placeholder; three outlets give "IN (:o0, :o1, :o2)".
    const QStringList outlets = app::SiteSettings::codes(app::site::PointRateOutlets);
    QStringList marks;
    for (int i = 0; i < outlets.size(); ++i)
        marks << QStringLiteral(":o%1").arg(i);
    // The flag is cleared again before any exception is rethrown, so a failed search does not
    // leave row changes ignored for good.
    m_loading = true;
    try {
        // With no outlets configured, the list is emptied without a query, since "IN ()" would not
        // be valid SQL.
        if (outlets.isEmpty()) {
            rgrPointUpjang->clearRows();
        } else {
            db::Query q(app::Db(), QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE IN (%1) "
                                                  "ORDER BY UPJANG_CODE")
                                       .arg(marks.join(QStringLiteral(", "))));
            for (int i = 0; i < outlets.size(); ++i)
                q.setParam(QStringLiteral("o%1").arg(i), outlets.at(i));
            FillListGrid(rgrPointUpjang, q);
        }
        if (rgrPointUpjang->rowCount() > 0)
            rgrPointUpjang->setCurrentRow(0);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    // Runs once after the list settles, for row 0 or, with an empty list, for an empty outlet
    // code.
    loadRates();
}

void TfrmFFI320::rgrPointUpjangRowChange() {
    // An empty outlet list or search mode leaves the rate grid as it is.
    if (rgrPointUpjang->rowCount() == 0 || isSearchMode())
        return;
    loadRates();
}

void TfrmFFI320::bbtSaveClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtSave);
    // Posts the edit in progress so that it is in the change log before the check.
    rgrGrid->post();
    // For each logged change whose points fail validRate, the row whose last cell equals the
    // entry's rowId becomes current with the points column selected. The message is then shown and
    // app::silentAbort is called.
    for (const app::ChangeLogEntry &e : changeLog().entries()) {
        if (validRate(e.cells.value(RatePoints)))
            continue;
        for (int r = 0; r < rgrGrid->rowCount(); ++r)
            if (rgrGrid->cell(r, rgrGrid->columnCount() - 1).toLongLong() == e.rowId) {
                rgrGrid->setCurrentRow(r);
                rgrGrid->setCurrentColumn(RatePoints);
            }
        platform::InfoBox(QStringLiteral("적용 Point를 확인하세요."));
        app::silentAbort();
    }
    // Each row carries the kind of day it was loaded with; this is the one of
    // the last search, for a row without.
    prcProc().setParam(QStringLiteral("aMENU_ITEM2"), m_dayKind);
    TfrmZZI090::bbtSaveClick();
}

// The outlet list is emptied too, so rates can only be loaded again after a new search refills it.
void TfrmFFI320::bbtCancelClick() {
    TfrmZZI090::bbtCancelClick();
    rgrPointUpjang->clearRows();
}

} // namespace customers
