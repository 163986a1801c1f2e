/*
 * Shows banquet sales and settlement status for a range of dates and event numbers, and prints the
 * same range. A search reads the four bounds, fills the event list from `status::listSql()` and
 * remembers the bounds in `m_searched`. Each change of the current event row reloads the sales and
 * payment detail grids for that event. Preview builds a `TfrmFDP021` from `m_searched`, so it
 * prints what the last search showed, not what the fields hold now. A double click hands the
 * current event over to the settlement screen.
 */
#include "settlement/fdi020_status_screen.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/grid_loader.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace settlement {

using platform::print::px;
namespace cols = platform::cols;

// ============================================================ TfrmFDP021

namespace fdp021_detail {

// One print column: its header text, the result field it shows, its width in form pixels, and
// whether it is a number (numbers are right-aligned, the rest left-aligned).
struct ReportColumn {
    const char *title;
    const char *field;
    double width;   // form pixels
    bool number;
};
// The columns sit left to right in this order, each starting where the previous one ended. 연회번호
// spans 0–78, 연회명 spans 78–228, and so on, for 1018 form pixels in all.
const ReportColumn kReportColumns[] = {
    {"연회번호", "EVENT_LABEL", 78, false}, {"연회명", "EVENT_NAME", 150, false}, {"매출금액", "SALE_AMT", 78, true},
    {"현장직불", "DIRECT_AMT", 74, true}, {"단체후불", "DEFER_AMT", 74, true}, {"정산금액", "SETTLE_AMT", 74, true},
    {"잔액", "REMAIN_AMT", 74, true},     {"영업장", "UPJANG_NAME", 96, false}, {"메뉴", "MENU_NAME", 120, false},
    {"수량", "SALE_QTY", 50, true},       {"단가", "UNIT_AMT", 70, true},      {"금액", "LINE_AMT", 80, true},
};

} // namespace fdp021_detail

using fdp021_detail::kReportColumns;
using fdp021_detail::ReportColumn;

TfrmFDP021::TfrmFDP021() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFDP021"));
    qrpReport.setFont(Font{QStringLiteral("굴림체"), 8});
    qrbHeader->setHeight(px(96));
    qrlCondition->rect = QRectF(px(14), px(80), px(1002), px(16));
    // The footer's Id label is moved right by `footerShift()`. Its text is filled in only by
    // `FormCreate`.
    qrlId = &qrbFooter->addLabel(QStringLiteral("qrlId"), {px(196 + footerShift()), px(10), px(110), px(14)},
                                 QStringLiteral("Id :"), Font{QStringLiteral("굴림체"), 8},
                                 Qt::AlignLeft | Qt::AlignVCenter);
    qrbColumnHeader = &qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(28));
    qrbDetail = &qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), px(20));
    // `x` is the running left edge of the current column. Each label is inset by one pixel on both
    // sides: the 150-wide 연회명 column gets a label at 79 that is 148 wide.
    double x = 0;
    int i = 0;
    for (const ReportColumn &c : kReportColumns) {
        const auto align = c.number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead%1").arg(i), {px(x + 1), px(4), px(c.width - 2), px(20)},
                                  QString::fromUtf8(c.title), Qt::AlignCenter);
        Element &e = qrbDetail->addField(QStringLiteral("qrdField%1").arg(i), {px(x + 1), px(2), px(c.width - 2), px(16)},
                                         QString::fromLatin1(c.field), align);
        // Plain numbers; a blank column of the other kind of row stays blank.
        e.format = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
        x += c.width;
        ++i;
    }
    // The rule spans the whole band width, just below the header labels, which end at 4 + 20 = 24.
    qrbColumnHeader->addLine(QStringLiteral("qrsHeadLine"), {0, px(26), px(bandPixels()), px(1)}, px(1));
}

// The base `FormCreate` runs first, so the title and Id texts set here stay as set.
void TfrmFDP021::FormCreate() {
    TfrmZZP020::FormCreate();
    qrlTitle->text = QStringLiteral("연회 매출/정산 현황");
    qrlId->text = QStringLiteral("Id : ") + app::Running().LoginEmpNo;
}

// `ensureCreated` runs before any label is touched. The query gets the same bounds, through the
// same `status::bind` the list uses, so the print and the searched list are bound alike.
void TfrmFDP021::load(const status::Bounds &bounds) {
    ensureCreated();
    // An empty bound stays empty instead of being passed to `FormatYmd`.
    const auto day = [](const QString &d) { return d.isEmpty() ? QString() : app::FormatYmd(d); };
    qrlCondition->text = QStringLiteral("일자 : %1 ~ %2   연회번호 : %3 ~ %4")
                             .arg(day(bounds.dateFrom), day(bounds.dateTo), bounds.eventFrom, bounds.eventTo);
    qryQuery().setSql(status::reportSql());
    status::bind(qryQuery(), bounds);
    openQuery();
    qrpReport.setData(&cdsQuery);
}

// ============================================================ TfrmFDI020

namespace fdi020_detail {

// Builds a detail or list grid whose selection takes whole rows.
platform::Grid *grid(const char *name, const QList<platform::GridColumn> &columns) {
    auto *g = new platform::Grid;
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns(columns);
    platform::GridOptions o = g->options();
    o.rowSelect = true;
    g->setOptions(o);
    return g;
}

// Puts a bold caption above `content`. The content takes all the stretch, so the caption keeps its
// own height.
QWidget *titled(const QString &title, QWidget *content) {
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *caption = new QLabel(title);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(caption);
    l->addWidget(content, 1);
    return box;
}

} // namespace fdi020_detail

using fdi020_detail::grid;
using fdi020_detail::titled;

TfrmFDI020::TfrmFDI020(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFDI020"));
    setWindowTitle(QStringLiteral("연회 매출/정산 현황"));

    // Both date bounds start at today, so an untouched search covers today only.
    const QString today = app::TodayYmd();
    msk_Date_From = inquiry::makeDateField(QStringLiteral("msk_Date_From"), today);
    msk_Date_To = inquiry::makeDateField(QStringLiteral("msk_Date_To"), today);
    edt_Event_No_From = inquiry::makeEventField(QStringLiteral("edt_Event_No_From"), QStringLiteral("bbt_Event_No_From"), 140);
    edt_Event_No_To = inquiry::makeEventField(QStringLiteral("edt_Event_No_To"), QStringLiteral("bbt_Event_No_To"), 140);
    addSearchField(inquiry::searchRows(
        {{new QLabel(QStringLiteral("일 자")), msk_Date_From.edit, msk_Date_From.weekday, new QLabel(QStringLiteral("~")),
          msk_Date_To.edit, msk_Date_To.weekday},
         {new QLabel(QStringLiteral("연회번호")), edt_Event_No_From.edit, edt_Event_No_From.button,
          edt_Event_No_From.label, new QLabel(QStringLiteral("~")), edt_Event_No_To.edit, edt_Event_No_To.button,
          edt_Event_No_To.label}}));
    panSearch->setFixedHeight(66);   // two rows of conditions
    for (const inquiry::EventField *f : {&edt_Event_No_From, &edt_Event_No_To}) {
        // The lambda keeps its own copy of the field rather than the loop pointer.
        const inquiry::EventField field = *f;
        bindButton(f->button, [field] { inquiry::lookupEvent(field); });
    }
    searchLayout()->addStretch(1);

    // `EVENT_NO` must stay the first column: `loadDetails` and the double click read the event
    // number as `cell(row, 0)`.
    rgr_Mkam_Info = grid("rgr_Mkam_Info", {
        cols::Text("EVENT_NO", "연회번호", 84).withFooter(platform::FooterKind::Count),
        // Narrow enough that the last column shows whole at 1024 pixels.
        cols::Text("EVENT_NAME", "연회명", 120),
        cols::Text("MEMBER_NO", "단체번호", 84),
        cols::Text("MEMBER_NAME", "단체명", 96),
        cols::Text("EMP_NAME", "계약직원", 64),
        cols::Money("SALE_AMT", "매출금액", 78, platform::FooterKind::Sum),
        cols::Money("DIRECT_AMT", "현장직불", 78, platform::FooterKind::Sum),
        cols::Money("DEFER_AMT", "단체후불", 78, platform::FooterKind::Sum),
        cols::Money("SETTLE_AMT", "정산금액", 78),
        cols::Money("REMAIN_AMT", "잔액", 78),
        cols::Money("DEPOSIT_AMT", "선수금", 78),
    });
    rgr_Mkam_Info->setFooterVisible(true);
    rgr_Mkam_Info->setFooterTitle(QStringLiteral("    건수 :"));
    rgr_Sale_Detail = grid("rgr_Sale_Detail", {
        cols::Text("UPJANG_NAME", "영업장", 110),
        cols::Text("MENU_NAME", "메뉴", 150),
        cols::Money("SALE_QTY", "수량", 60),
        cols::Money("UNIT_AMT", "판매단가", 80),
        cols::Money("SALE_AMT", "판매금액", 90),
    });
    rgr_Ipgum_Detail = grid("rgr_Ipgum_Detail", {
        cols::Text("UPJANG_NAME", "영업장", 110),
        cols::Text("PAY_NAME", "지불수단", 100),
        cols::Money("SALE_AMT", "입금금액", 100),
    });
    keepEnterKey(rgr_Mkam_Info);
    auto *outer = new QVBoxLayout(panMain);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(titled(QStringLiteral("연회 매출 입금 정보"), rgr_Mkam_Info));
    auto *details = new QSplitter(Qt::Horizontal);
    details->addWidget(titled(QStringLiteral("매출정보"), rgr_Sale_Detail));
    details->addWidget(titled(QStringLiteral("입금정보"), rgr_Ipgum_Detail));
    // The sales grid gets three parts of the width to the payment grid's two. Below, the list gets
    // three parts of the height to the details' two.
    details->setStretchFactor(0, 3);
    details->setStretchFactor(1, 2);
    split->addWidget(details);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    outer->addWidget(split, 1);

    // Moving to another event row reloads its details, inside `runHandler`.
    connect(rgr_Mkam_Info, &platform::Grid::rowChanged, this, [this](int row) {
        runHandler([this, row] { loadDetails(row); });
    });
    connect(rgr_Mkam_Info, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { rgr_Mkam_InfoDblClick(); }); });

    bbtPreview = new QPushButton(QStringLiteral("미리보기"));
    bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
    bbtExcel = new QPushButton(QStringLiteral("Excel"));
    bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
    bbtPrint = new QPushButton(QStringLiteral("출력(F11)"));
    bbtPrint->setObjectName(QStringLiteral("bbtPrint"));
    // The three buttons are put before the hidden `bbtSave`, in the order Print, Preview, Excel.
    for (QPushButton *b : {bbtPrint, bbtPreview, bbtExcel}) {
        b->setAutoDefault(false);
        insertButtonBefore(bbtSave, b);
    }
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    addHotkey(QStringLiteral("popHotkeyPreview"), QStringLiteral("미리보기"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
              [this] { bbtPreviewClick(); });
    addHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
              [this] { bbtExcelClick(); });
    // "마감(F2)" exists but is not shown; F2 finds it hidden.
    bbtSave->setText(QStringLiteral("마감(F2)"));
    bbtSave->hide();
    markNotOffered(bbtSave);
}

// Enter in the end date starts the search, and F1 in either event number field opens the event
// lookup. Every other key goes to the base handling.
bool TfrmFDI020::edt_KeyPress(QWidget *control, QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && control == msk_Date_To.edit) {
        bbtSearchClick();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        for (const inquiry::EventField *f : {&edt_Event_No_From, &edt_Event_No_To})
            if (control == f->edit) {
                inquiry::lookupEvent(*f);
                return true;
            }
    }
    return TfrmFZI010::edt_KeyPress(control, event);
}

// The bounds are taken before the date check, but they are stored in `m_searched` only once the
// check has passed and the base search has run. A rejected search leaves the previous bounds for
// preview.
void TfrmFDI020::bbtSearchClick() {
    const status::Bounds b{edt_Event_No_From.edit->text().trimmed(), edt_Event_No_To.edit->text().trimmed(),
                           msk_Date_From.edit->value(), msk_Date_To.edit->value()};
    if (!inquiry::searchDatesAreDates(*this, bbtSearch, {&msk_Date_From, &msk_Date_To}))
        return;
    TfrmFZI010::bbtSearchClick();
    m_searched = b;
    rgr_Mkam_Info->clearRows();
    rgr_Sale_Detail->clearRows();
    rgr_Ipgum_Detail->clearRows();
    db::Query q(app::Db(), status::listSql());
    status::bind(q, b);
    {
        // The list's columns are named after the result's fields.
        QSignalBlocker block(rgr_Mkam_Info);
        q.open();
        app::GridLoader rows(*rgr_Mkam_Info, q);
        rgr_Mkam_Info->beginLoad();
        try {
            for (; !q.eof(); q.next()) {
                rows.read(q);
                rows.append();
            }
        } catch (...) {
            // A result that failed on the way is not shown in part.
            rgr_Mkam_Info->endLoad();
            rgr_Mkam_Info->clearRows();
            throw;
        }
        rgr_Mkam_Info->endLoad();
    }
    // The footers (count of events, sums of sale, direct and deferred amounts) are computed once
    // the rows are in.
    rgr_Mkam_Info->calcFooters();
    if (rgr_Mkam_Info->rowCount() > 0) {
        rgr_Mkam_Info->setCurrentRow(0);
        loadDetails(0);
    }
}

// Both detail grids are cleared first, so a row out of range, such as -1 on an empty list, leaves
// them empty. The detail queries take the date fields' current values and the event number in
// column 0.
void TfrmFDI020::loadDetails(int row) {
    rgr_Sale_Detail->clearRows();
    rgr_Ipgum_Detail->clearRows();
    if (row < 0 || row >= rgr_Mkam_Info->rowCount())
        return;
    const QString eventNo = rgr_Mkam_Info->cell(row, 0);
    const auto open = [&](db::Query &q) {
        q.setParam(QStringLiteral("aEventNo"), eventNo);
        q.setParam(QStringLiteral("aDateFrom"), msk_Date_From.edit->value());
        q.setParam(QStringLiteral("aDateTo"), msk_Date_To.edit->value());
        q.open();
    };
    db::Query s(app::Db(), status::saleDetailSql());
    // `above` holds the previous row's `UPJANG_CODE`, and the outlet name is shown only where the
    // code changes. Codes A, A, B give name, blank, name; that grouping relies on the query
    // returning each outlet's rows together.
    QString above;
    rgr_Sale_Detail->beginLoad();
    for (open(s); !s.eof(); s.next()) {
        const QString upjang = s.str(QStringLiteral("UPJANG_CODE"));
        rgr_Sale_Detail->addRow({upjang == above ? QString() : s.str(QStringLiteral("UPJANG_NAME")),
                                 s.str(QStringLiteral("MENU_NAME")), s.str(QStringLiteral("SALE_QTY")),
                                 s.str(QStringLiteral("UNIT_AMT")), s.str(QStringLiteral("SALE_AMT"))});
        above = upjang;
    }
    rgr_Sale_Detail->endLoad();
    db::Query p(app::Db(), status::paymentDetailSql());
    rgr_Ipgum_Detail->beginLoad();
    for (open(p); !p.eof(); p.next())
        // Cards typed in from another terminal were never approved here.
        rgr_Ipgum_Detail->addRow({p.str(QStringLiteral("UPJANG_NAME")),
                                  p.str(QStringLiteral("MANUAL")) == QLatin1String("Y")
                                      ? p.str(QStringLiteral("PAY_NAME")) + QStringLiteral(" (수기, 서버미승인)")
                                      : p.str(QStringLiteral("PAY_NAME")),
                                  p.str(QStringLiteral("SALE_AMT"))});
    rgr_Ipgum_Detail->endLoad();
}

// Recomputing the footers after clearing makes the count and the sums show an empty list rather
// than the last search's totals.
void TfrmFDI020::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    rgr_Mkam_Info->clearRows();
    rgr_Mkam_Info->calcFooters();
    rgr_Sale_Detail->clearRows();
    rgr_Ipgum_Detail->clearRows();
}

// Prints the bounds of the last search that passed its date check, read again from the database,
// not the rows in the grid.
void TfrmFDI020::bbtPreviewClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtPreview);
    app::WaitCursor wait;
    TfrmFDP021 form;
    form.load(m_searched);
    form.preview(this);
}

// Exports the event list grid as shown, under the window title and the screen code.
void TfrmFDI020::bbtExcelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtExcel);
    app::ExcelButtonExport(rgr_Mkam_Info, windowTitle(), QStringLiteral("FDI020"));
}

// Nothing happens with no rows or no current row. Otherwise the event number in column 0 of the
// current row is handed over.
void TfrmFDI020::rgr_Mkam_InfoDblClick() {
    const int row = rgr_Mkam_Info->currentRow();
    if (rgr_Mkam_Info->rowCount() == 0 || row < 0)
        return;
    inquiry::handOverToSettlement(*this, rgr_Mkam_Info->cell(row, 0));
}

} // namespace settlement
