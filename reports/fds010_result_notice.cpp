/*
 * Builds the screen that shows one banquet's result notice, reading the whole notice in one
 * search. The constructor lays out the search bar, the header block, the scrolling detail area and
 * the fixed settlement panel. bbtSearchClick reads the notice and copies header columns into the
 * value labels by their hint. It then places each section as bordered cells through placeSection
 * and addCell, which record every cell in m_cells. removeCells and clearHeader undo a search, and
 * SetResultMode switches which controls are enabled. printNotice copies header values into a
 * TfrmFDP010, which reads its own sections.
 */
#include "reports/fds010_result_notice.h"

#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/db_error.h"
#include "reports/fdp010_result_notice_print.h"
#include "reports/result_notice_queries.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace reports {

using platform::TwLabel;
namespace rn = result_notice;

namespace fds010_detail {

constexpr int kRowH = 20;
constexpr int kLeftOrigin = 15;
constexpr int kRightOrigin = 485;   // 15 + 470
// Sections start at 40, just under the column captions at y 12, which are one 20-pixel row high.
constexpr int kColumnsTop = 40;
// The settlement block's margin in its panel under the scroll box.
constexpr int kSettlementMargin = 6;

// Makes a gray, bordered, centred caption on the header panel; buildHeader gives it one row of
// height, or two for a group caption.
QLabel *headerCaption(QWidget *parent, const QString &text, int x, int y, int w, int h) {
    auto *l = new TwLabel(text, parent);
    l->setLineBorder(true);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(QStringLiteral("background: #EEF0F0;"));
    return l;
}

} // namespace fds010_detail
using namespace fds010_detail;

// buildHeader must run before pan_Master is added to the layout, because it is what creates that
// widget.
TfrmFDS010::TfrmFDS010(QWidget *parent) : TfrmZZS010(parent) {
    setObjectName(QStringLiteral("frmFDS010"));
    setWindowTitle(QStringLiteral("단체 결과 통보서 조회/출력"));

    const app::EventNoSearch search = app::addEventNoSearch(this, app::EventName::Hidden);
    edt_Event_No = search.edit;
    bbt_event = search.button;
    bindButton(bbt_event, [this] { bbt_eventClick(); });

    bbtCancel = app::makeBarButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
    insertButtonBefore(bbtClose, bbtCancel);
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    // F11 runs the print handler from the hot-key menu, which previews.
    disconnect(popHotkeyPrint, &QAction::triggered, nullptr, nullptr);
    // The disconnect just above removes every earlier slot on the action, so F11 runs only this
    // preview.
    connect(popHotkeyPrint, &QAction::triggered, this, [this] { runHandler([this] { bbtPreviewClick(); }); });

    auto *main = new QVBoxLayout(panMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(2);
    buildHeader();
    main->addWidget(pan_Master);
    pan_Detail = new QScrollArea;
    pan_Detail->setObjectName(QStringLiteral("pan_Detail"));
    // The content widget is not resized with the box; it keeps the size bbtSearchClick gives it,
    // so a long notice scrolls instead of being squeezed.
    pan_Detail->setWidgetResizable(false);
    pan_Detail->setBackgroundRole(QPalette::Base);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("pan_DetailContent"));
    auto *contractCaption = new QLabel(QStringLiteral("계약 내역"), m_content);
    contractCaption->setGeometry(kLeftOrigin, 12, 200, kRowH);
    contractCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *eventCaption = new QLabel(QStringLiteral("행사내역"), m_content);
    eventCaption->setGeometry(kRightOrigin, 12, 200, kRowH);
    eventCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_content->resize(960, kColumnsTop + kRowH);
    pan_Detail->setWidget(m_content);
    main->addWidget(pan_Detail, 1);
    // Under the columns, whatever their length: the block the counter
    // reads first stays in view without scrolling.
    pan_Settlement = new QWidget;
    pan_Settlement->setObjectName(QStringLiteral("pan_Settlement"));
    // 52 pixels: two rows (the settlement section's caption row and one value row) plus the
    // 6-pixel margin above and below.
    pan_Settlement->setFixedHeight(2 * kRowH + 2 * kSettlementMargin);
    pan_Settlement->setBackgroundRole(QPalette::Base);
    pan_Settlement->setAutoFillBackground(true);
    main->addWidget(pan_Settlement);
}

void TfrmFDS010::buildHeader() {
    pan_Master = new QWidget;
    pan_Master->setObjectName(QStringLiteral("pan_Master"));
    pan_Master->setFixedHeight(177);
    pan_Master->setMinimumWidth(900);
    QWidget *p = pan_Master;
    auto *title = new QLabel(QStringLiteral("행사결과 통보서"), p);
    title->setGeometry(15, 2, 400, 26);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));

    // Makes a bordered white value label named wlbl_<name> and stores its column name in the
    // property "hint", which bbtSearchClick and clearHeader match on. Each label is also appended
    // to m_values.
    const auto value = [this, p](TwLabel *&l, const char *name, const char *hint, int x, int y, int w) {
        l = new TwLabel(p);
        l->setObjectName(QStringLiteral("wlbl_") + QLatin1String(name));
        l->setLineBorder(true);
        l->setGeometry(x, y, w, kRowH);
        l->setIndent(3);
        l->setProperty("hint", QString::fromLatin1(hint));
        l->setStyleSheet(QStringLiteral("background: white;"));
        m_values << l;
    };
    // Three groups across: a caption (two parts where the item has a group
    // caption) and its value.
    constexpr int top = 32;
    // Row n starts at 32 + (n-1)*20, so row 1 is at 32 and row 7 at 152, which ends at 172 within
    // the panel's 177.
    const auto y = [](int row) { return top + (row - 1) * kRowH; };
    constexpr int ax = 15, bx = 345, cx = 655;
    constexpr int capW = 110, groupW = 50, subW = 60;
    constexpr int aw = 215, bw = 195, cw = 200;
    const auto cap = [p](const QString &text, int x, int yy, int w) { headerCaption(p, text, x, yy, w, kRowH); };
    // A group caption is 50 wide and two rows high. The sub-caption beside it is 60 wide and ends
    // at x + 110, where the value begins, so grouped and plain items line up.
    const auto group = [p](const QString &text, int x, int yy) { headerCaption(p, text, x, yy, groupW, 2 * kRowH); };

    cap(QStringLiteral("연회번호"), ax, y(1), capW);
    value(wlbl_Event_No, "Event_No", "Event_No", ax + capW, y(1), aw);
    cap(QStringLiteral("확정일자"), bx, y(1), capW);
    value(wlbl_Confirm_Date, "Confirm_Date", "Confirm_Date", bx + capW, y(1), bw);
    cap(QStringLiteral("변경일자"), cx, y(1), 80);
    value(wlbl_Change_Date, "Change_Date", "Change_Date", cx + 80, y(1), cw);

    cap(QStringLiteral("연회명(행사명)"), ax, y(2), capW);
    value(wlbl_Event_Name, "Event_Name", "Event_Name", ax + capW, y(2), aw);
    cap(QStringLiteral("인원"), bx, y(2), capW);
    value(wlbl_Cnt, "Cnt", "Cnt", bx + capW, y(2), bw);

    cap(QStringLiteral("단체번호"), ax, y(3), capW);
    value(wlbl_Member_No, "Member_No", "Member_No", ax + capW, y(3), aw);
    group(QStringLiteral("단 체"), bx, y(3));
    cap(QStringLiteral("부서"), bx + groupW, y(3), subW);
    value(wlbl_Cust_Buseo_Name, "Cust_Buseo_Name", "Cust_Buseo_Name", bx + capW, y(3), bw);
    cap(QStringLiteral("이동전화"), cx, y(3), 80);
    value(wlbl_Cust_Mobile_No, "Cust_Mobile_No", "Cust_Mobile_No", cx + 80, y(3), cw);

    cap(QStringLiteral("단체명(회사명)"), ax, y(4), capW);
    value(wlbl_Member_Name, "Member_Name", "Member_Name", ax + capW, y(4), aw);
    cap(QStringLiteral("담당자"), bx + groupW, y(4), subW);
    value(wlbl_Cust_Emp_Name, "Cust_Emp_Name", "Cust_Emp_Name", bx + capW, y(4), bw);
    cap(QStringLiteral("전화번호"), cx, y(4), 80);
    value(wlbl_Cust_Tel_No, "Cust_Tel_No", "Cust_Tel_No", cx + 80, y(4), cw);

    group(QStringLiteral("행사기간"), ax, y(5));
    cap(QStringLiteral("시작일자"), ax + groupW, y(5), subW);
    value(wlbl_Date_From, "Date_From", "Date_From", ax + capW, y(5), aw);
    group(QStringLiteral("판 촉"), bx, y(5));
    cap(QStringLiteral("판촉담당"), bx + groupW, y(5), subW);
    value(wlbl_Emp_Contract_No, "Emp_Contract_No", "Emp_Contract_No", bx + capW, y(5), bw);
    cap(QStringLiteral("전화번호"), cx, y(5), 80);
    value(wlbl_Contract_No, "Contract_No", "Contract_No", cx + 80, y(5), cw);

    cap(QStringLiteral("종료일자"), ax + groupW, y(6), subW);
    value(wlbl_Date_To, "Date_To", "Date_To", ax + capW, y(6), aw);
    cap(QStringLiteral("행사담당"), bx + groupW, y(6), subW);
    value(wlbl_Emp_Facing_No, "Emp_Facing_No", "Emp_Facing_No", bx + capW, y(6), bw);
    cap(QStringLiteral("전화번호"), cx, y(6), 80);
    value(wlbl_Facing_Tel_No, "Facing_Tel_No", "Facing_Tel_No", cx + 80, y(6), cw);

    cap(QStringLiteral("비    고"), ax, y(7), capW);
    // Width 655 + 80 + 200 - 15 - 110 = 810, so the remarks end at 935, the same right edge as the
    // third group's values.
    value(wlbl_Remarks, "Remarks", "Remarks", ax + capW, y(7), cx + 80 + cw - ax - capW);
}

// true locks the search panel and enables the header, Print, Preview and Cancel; false reverses
// that. Close stays enabled in both modes.
void TfrmFDS010::SetResultMode(bool on) {
    m_resultMode = on;
    panSearch->setEnabled(!on);
    pan_Master->setEnabled(on);
    bbtPrint->setEnabled(on);
    bbtPreview->setEnabled(on);
    bbtCancel->setEnabled(on);
    bbtClose->setEnabled(true);
}

// Creates one bordered cell, shows it at once because its parent may already be visible, and
// records it in m_cells so removeCells can delete it. Headings are top-aligned so a tall title
// cell keeps its text at the top.
TwLabel *TfrmFDS010::addCell(QWidget *on, const QString &text, int x, int y, int w, int h, bool heading) {
    auto *l = new TwLabel(text, on);
    l->setLineBorder(true);
    l->setGeometry(x, y, w, h);
    l->setAlignment(heading ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
    if (!heading && !text.isEmpty()) {
        // A value wider than its fixed cell (a long outlet or menu name) is
        // set smaller until it fits, and shown whole in its tool tip.
        QFont f = l->font();
        const int room = w - 4;
        bool shrunk = false;
        // pointSizeF is not positive for a font set in pixels. A pixel font shrinks one pixel at a
        // time down to 9 pixels; a point font shrinks half a point at a time. From 9pt it tries
        // 8.5, 8, 7.5 and 7, then stops.
        const bool inPixels = f.pointSizeF() <= 0;
        while (QFontMetrics(f).horizontalAdvance(text) > room) {
            if (inPixels ? f.pixelSize() <= 9 : f.pointSizeF() <= 7)
                break;
            if (inPixels)
                f.setPixelSize(f.pixelSize() - 1);
            else
                f.setPointSizeF(f.pointSizeF() - 0.5);
            shrunk = true;
        }
        // Only a shrunk value gets the smaller font, the tool tip and the elision check.
        if (shrunk) {
            l->setFont(f);
            l->setToolTip(text);
            // Still too wide at the smallest size: the end gives way ("…").
            const QFontMetrics fm(f);
            if (fm.horizontalAdvance(text) > room)
                l->setText(fm.elidedText(text, Qt::ElideRight, room));
        }
    }
    // A palette, not a style sheet: a notice places thousands of cells.
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, heading ? QColor(0xEE, 0xF0, 0xF0) : QColor(Qt::white));
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->show();
    m_cells << l;
    return l;
}

// An empty section places nothing and returns top unchanged. Otherwise the title goes at left,
// then captions to its right with widths from spec->screenWidths (60 where none is given), then
// one row per data row. Example: 3 rows at top 40 give a title 80 high and return 120, where the
// column's next section starts.
int TfrmFDS010::placeSection(QWidget *on, const rn::Section &section, int left, int top, int titleWidth) {
    if (section.isEmpty())
        return top;
    const int rows = static_cast<int>(section.rows.size());
    TwLabel *title = addCell(on, section.spec->title, left, top, titleWidth, kRowH, true);
    title->setIndent(0);
    QList<int> lefts;
    int x = left + titleWidth;
    for (int i = 0; i < section.captions.size(); ++i) {
        const int w = section.spec->screenWidths.value(i, 60);
        addCell(on, section.captions[i], x, top, w, kRowH, true);
        lefts << x;
        x += w;
    }
    // Amounts with thousands separators, as every other screen shows them;
    // dates and times as stored.
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < section.captions.size(); ++i) {
            const rn::CellKind kind = section.spec->kinds.value(i);
            const QString &value = section.rows[r].value(i);
            addCell(on, kind == rn::CellKind::Amount ? rn::formatForPrint(kind, value) : value, lefts[i],
                    top + kRowH * (r + 1), section.spec->screenWidths.value(i, 60), kRowH, false);
        }
    // The title is created one row high and stretched only now, to span the caption row and every
    // value row.
    title->resize(titleWidth, kRowH * (rows + 1));
    return top + kRowH * (rows + 1);
}

// Deletes every placed cell, including those on pan_Settlement, and returns the content to its
// empty size; the header labels are left alone.
void TfrmFDS010::removeCells() {
    for (TwLabel *l : m_cells)
        delete l;
    m_cells.clear();
    m_content->resize(960, kColumnsTop + kRowH);
}

// Every label made in buildHeader has a hint, so this empties all header values.
void TfrmFDS010::clearHeader() {
    for (TwLabel *l : m_values)
        if (!l->property("hint").toString().isEmpty())
            l->clear();
}

// No header row means there is nothing to show: cells and header are cleared, the screen returns
// to search mode and the user is told. Any exception resets the screen the same way and is then
// passed on.
void TfrmFDS010::bbtSearchClick() {
    TfrmZZS010::bbtSearchClick();
    const QString eventNo = edt_Event_No->text();
    const int w = pan_Detail->width();
    try {
        const rn::Notice notice = rn::readNotice(app::Db(), eventNo);
        if (!notice.header.found) {
            removeCells();
            clearHeader();
            SetResultMode(false);
            platform::InfoBox(QStringLiteral("조회할 내용이 없습니다."));
            return;
        }
        SetResultMode(true);
        m_content->setUpdatesEnabled(false);
        // Each column of the header query fills the value labels whose hint,
        // upper-cased, is its name.
        for (int i = 0; i < notice.header.columns.size(); ++i)
            for (TwLabel *l : m_values)
                if (l->property("hint").toString().toUpper() == notice.header.columns[i])
                    l->setText(notice.header.values.value(i));
        // Each column's title is a tenth of half the box: a 940-pixel box gives 470, so the title
        // is 47 wide. The settlement title is a tenth of the whole width, here 94.
        const int half = w / 2;
        const int titleWidth = static_cast<int>(half * 0.1);
        // Each column keeps its own running top, so contract and sales sections stack
        // independently.
        int tl = kColumnsTop;
        for (const rn::Section &s : notice.contract)
            tl = placeSection(m_content, s, kLeftOrigin, tl, titleWidth);
        int tr = kColumnsTop;
        for (const rn::Section &s : notice.sales)
            tr = placeSection(m_content, s, kRightOrigin, tr, titleWidth);
        // The content is at least 960 wide, or wider to reach the rightmost cell plus 15. Its
        // height is the longer column plus one row, so the scroll box reaches every cell.
        int right = 960;
        for (const TwLabel *l : m_cells)
            right = std::max(right, l->geometry().right() + 15);
        m_content->resize(right, std::max(tl, tr) + kRowH);
        placeSection(pan_Settlement, notice.settlement, kLeftOrigin, kSettlementMargin, static_cast<int>(w * 0.1));
        m_content->setUpdatesEnabled(true);
    } catch (...) {
        m_content->setUpdatesEnabled(true);
        removeCells();
        clearHeader();
        SetResultMode(false);
        throw;
    }
}

void TfrmFDS010::bbtCancelClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtCancel);
    clearHeader();
    removeCells();
    SetResultMode(false);
}

void TfrmFDS010::bbt_eventClick() {
    QString code, name;
    // The number is taken only when the lookup returns a code; a cancelled lookup leaves the edit
    // as it was.
    app::OpenLookup(QStringLiteral("연회번호"), rn::eventLookupSql(), code, name, QString());
    if (!code.isEmpty())
        edt_Event_No->setText(code);
}

void TfrmFDS010::bbtPrintClick() {
    TfrmZZS010::bbtPrintClick();
    printNotice(true);
}

void TfrmFDS010::bbtPreviewClick() {
    TfrmZZS010::bbtPreviewClick();
    printNotice(false);
}

// The print form lives only for this call. ensureCreated runs first because the form's qrl_
// pointers start null. Then the text of these fourteen header labels is copied across; direct
// prints at once, otherwise a preview opens over this screen.
void TfrmFDS010::printNotice(bool direct) {
    TfrmFDP010 form;
    form.ensureCreated();
    const QList<QPair<platform::print::Element *, TwLabel *>> copies = {
        {form.qrl_Event_No, wlbl_Event_No},           {form.qrl_Event_Name, wlbl_Event_Name},
        {form.qrl_Member_No, wlbl_Member_No},         {form.qrl_Member_Name, wlbl_Member_Name},
        {form.qrl_Date_From, wlbl_Date_From},         {form.qrl_Date_To, wlbl_Date_To},
        {form.qrl_Remarks, wlbl_Remarks},             {form.qrl_Confirm_Date, wlbl_Confirm_Date},
        {form.qrl_Change_Date, wlbl_Change_Date},     {form.qrl_Cnt, wlbl_Cnt},
        {form.qrl_Cust_Buseo_Name, wlbl_Cust_Buseo_Name}, {form.qrl_Cust_Emp_Name, wlbl_Cust_Emp_Name},
        {form.qrl_Emp_Contract_No, wlbl_Emp_Contract_No}, {form.qrl_Emp_Facing_No, wlbl_Emp_Facing_No}};
    for (const auto &c : copies)
        c.first->text = c.second->text();
    if (direct)
        form.print();
    else
        form.preview(this);
}

} // namespace reports
