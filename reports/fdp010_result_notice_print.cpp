/*
 * Prints a result notice for one event. The constructor builds a fixed header band of captioned
 * boxes and keeps their value labels as members. Before the first print pass, the notice for the
 * event number shown in that header is read once and turned into a flat list of cells. Contract
 * sections stack down the left column, sales sections down the right, and the settlement section
 * goes below both. The cells are then cut into one child band per 20-pixel row under the header
 * band, and later passes reuse them.
 */
#include "reports/fdp010_result_notice_print.h"

#include "app/running_values.h"
#include "reports/result_notice_queries.h"

#include <algorithm>

namespace reports {

using platform::print::Band;
using platform::print::BandKind;
using platform::print::Element;
using platform::print::Font;
using platform::print::px;
namespace rn = result_notice;

namespace fdp010_detail {

// Header lines, body cells and body bands are all one row high. Every cell top stays a multiple of
// this.
constexpr int kPrintRowH = 20;
constexpr int kL0 = 14;             // left edge of qrl_Main_Buttom
constexpr int kMainBottomTop = 150; // top of qrl_Main_Buttom in the header block
// The header band is 210 high. Its rows end at 144, the grey bars sit at 150 to 154, and the
// column headings run from 170 to 190.
constexpr int kT0 = kMainBottomTop + 60;
// Sales sections are placed 480 to the right, under the right bar and heading at kL0 + 480.
constexpr int kRightShift = 480;
constexpr int kLeftTitle = 50;
constexpr int kRightTitle = 70;
// The gap is a multiple of kPrintRowH, so the settlement section still starts on a band boundary.
constexpr int kPrintSettlementGap = 40;
const QColor kGrey(238, 240, 240);   // 15790318
const Font kCellFont{QStringLiteral("굴림"), 8};

// Passes every coordinate through px, so the layout is written in the same units as the constants.
QRectF mm(double x, double y, double w, double h) { return {px(x), px(y), px(w), px(h)}; }

} // namespace fdp010_detail
using namespace fdp010_detail;

TfrmFDP010::TfrmFDP010() {
    setObjectName(QStringLiteral("frmFDP010"));
    buildHeaderBlock();
}

int TfrmFDP010::originLeft() const { return kL0; }
int TfrmFDP010::originTop() const { return kT0; }

void TfrmFDP010::FormCreate() {
    TfrmZZP020::FormCreate();
    qrlTitle->text = QStringLiteral("연회 결과 통보서");
}

void TfrmFDP010::buildHeaderBlock() {
    // The row bands that layOut adds are attached to this band as children.
    QRBand1 = &qrpReport.addBand(BandKind::Summary, QStringLiteral("QRBand1"), px(kT0));
    Band &b = *QRBand1;
    // n gives each caption's rect and label a distinct name.
    int n = 0;
    const auto caption = [&](const QString &text, int x, int y, int w, int h = kPrintRowH) {
        b.addRect(QStringLiteral("qrsCaption%1").arg(n), mm(x, y, w, h), kGrey, Qt::black, px(1));
        b.addLabel(QStringLiteral("qrlCaption%1").arg(n++), mm(x + 1, y + 1, w - 2, h - 2), text, Font{QStringLiteral("굴림"), 9},
                   Qt::AlignCenter);
    };
    // The created label is stored through e, so its text can be set later through the member. It
    // sits 4 pixels inside its box on each side.
    const auto value = [&](Element *&e, const char *name, int x, int y, int w) {
        b.addRect(QStringLiteral("qrs_") + QLatin1String(name), mm(x, y, w, kPrintRowH), Qt::transparent, Qt::black, px(1));
        e = &b.addLabel(QStringLiteral("qrl_") + QLatin1String(name), mm(x + 4, y + 1, w - 8, kPrintRowH - 2), QString(),
                        Font{QStringLiteral("굴림"), 9}, Qt::AlignLeft | Qt::AlignVCenter);
    };
    // Row r starts at 4 + 20r, so row 6 ends at 144, above the bars.
    const auto y = [](int row) { return 4 + row * kPrintRowH; };
    // Captions start at 14, 354 and 664, with their values 100 or 90 further on, and all rows end
    // at 1014. For example, the event number box spans 114 to 354, 240 wide.
    constexpr int a = kL0, av = a + 100, bcap = 354, bv = bcap + 90, ccap = 664, cv = ccap + 90, end = 1014;
    caption(QStringLiteral("연회번호"), a, y(0), 100);
    value(qrl_Event_No, "Event_No", av, y(0), bcap - av);
    caption(QStringLiteral("연회명"), bcap, y(0), 90);
    value(qrl_Event_Name, "Event_Name", bv, y(0), end - bv);
    caption(QStringLiteral("단체번호"), a, y(1), 100);
    value(qrl_Member_No, "Member_No", av, y(1), bcap - av);
    caption(QStringLiteral("단체명"), bcap, y(1), 90);
    value(qrl_Member_Name, "Member_Name", bv, y(1), end - bv);
    caption(QStringLiteral("확정일자"), a, y(2), 100);
    value(qrl_Confirm_Date, "Confirm_Date", av, y(2), bcap - av);
    caption(QStringLiteral("변경일자"), bcap, y(2), 90);
    value(qrl_Change_Date, "Change_Date", bv, y(2), ccap - bv);
    caption(QStringLiteral("인원"), ccap, y(2), 90);
    value(qrl_Cnt, "Cnt", cv, y(2), end - cv);
    // Two-part captions: the group at the left, the item beside it.
    const auto pair = [&](const QString &group, const QString &left, Element *&lv, const char *ln,
                          const QString &right, Element *&rv, const char *rname, int row) {
        // The two 50-wide captions together fill one 100-wide caption. The right value stops at
        // ccap, leaving the third column empty.
        caption(group, a, y(row), 50);
        caption(left, a + 50, y(row), 50);
        value(lv, ln, av, y(row), bcap - av);
        caption(right, bcap, y(row), 90);
        value(rv, rname, bv, y(row), ccap - bv);
    };
    pair(QStringLiteral("단체"), QStringLiteral("부서"), qrl_Cust_Buseo_Name, "Cust_Buseo_Name",
         QStringLiteral("담당자"), qrl_Cust_Emp_Name, "Cust_Emp_Name", 3);
    pair(QStringLiteral("판촉"), QStringLiteral("부서"), qrl_Emp_Contract_No, "Emp_Contract_No",
         QStringLiteral("담당자"), qrl_Emp_Facing_No, "Emp_Facing_No", 4);
    pair(QStringLiteral("행사기간"), QStringLiteral("시작일자"), qrl_Date_From, "Date_From",
         QStringLiteral("종료일자"), qrl_Date_To, "Date_To", 5);
    caption(QStringLiteral("비고"), a, y(6), 100);
    value(qrl_Remarks, "Remarks", av, y(6), end - av);
    // The left bar is 470 wide from 14, and the right bar runs from 494 to 1014. The 10-pixel gap
    // splits the two columns.
    qrl_Main_Buttom = &b.addRect(QStringLiteral("qrl_Main_Buttom"), mm(kL0, kMainBottomTop, kRightShift - 10, 4), kGrey,
                                 Qt::black, px(1));
    qrl_Main_Buttom1 = &b.addRect(QStringLiteral("qrl_Main_Buttom1"),
                                  mm(kL0 + kRightShift, kMainBottomTop, end - kL0 - kRightShift, 4), kGrey, Qt::black,
                                  px(1));
    b.addLabel(QStringLiteral("qrlContract"), mm(kL0, kMainBottomTop + 20, 200, kPrintRowH), QStringLiteral("계약사항"),
               Font{QStringLiteral("굴림"), 10, true});
    b.addLabel(QStringLiteral("qrlEvent"), mm(kL0 + kRightShift, kMainBottomTop + 20, 200, kPrintRowH),
               QStringLiteral("실행사항"), Font{QStringLiteral("굴림"), 10, true});
}

void TfrmFDP010::qrpReportBeforePrint() {
    TfrmZZP020::qrpReportBeforePrint();
    // Laid out once per form: every later pass (the count of pages, then the
    // output) reuses the same rows.
    if (m_laidOut)
        return;
    m_laidOut = true;
    layOut();
}

void TfrmFDP010::layOut() {
    // The event number comes from the header label's text, so it must already be set when this
    // runs.
    const rn::Notice notice = rn::readNotice(app::Db(), qrl_Event_No->text);
    m_cells.clear();
    // Places a section by the section rule at (left, top); returns the new top.
    const auto place = [this](const rn::Section &s, int left, int top, int titleWidth) {
        // An empty section adds no cells and takes no height.
        if (s.isEmpty())
            return top;
        const int rows = static_cast<int>(s.rows.size());
        // The title spans the heading row and every value row, so 3 rows make it 80 high.
        m_cells << Cell{left, top, titleWidth, kPrintRowH * (rows + 1), s.spec->printTitle, Cell::Role::Title};
        int x = left + titleWidth;
        for (int i = 0; i < s.captions.size(); ++i) {
            // A column without a print width is 60 wide.
            const int w = s.spec->printWidths.value(i, 60);
            // The spec's print captions, when it has any, replace the section's own.
            const QString caption = s.spec->printCaptions.isEmpty() ? s.captions[i] : s.spec->printCaptions.value(i);
            m_cells << Cell{x, top, w, kPrintRowH, caption, Cell::Role::Heading};
            for (int r = 0; r < rows; ++r)
                m_cells << Cell{x, top + kPrintRowH * (r + 1), w, kPrintRowH,
                                rn::formatForPrint(s.spec->kinds.value(i), s.rows[r].value(i)), Cell::Role::Value};
            x += w;
        }
        // The next section starts right below this one with no gap. For example, 2 rows from top 0
        // return 60.
        return top + kPrintRowH * (rows + 1);
    };
    // Each column keeps its own running top, so the two columns grow independently.
    int left = 0, right = 0;
    for (const rn::Section &s : notice.contract)
        left = place(s, 0, left, kLeftTitle);
    for (const rn::Section &s : notice.sales)
        right = place(s, kRightShift, right, kRightTitle);
    int bottom = std::max(left, right);
    // For example, a left column ending at 100 and a right one at 140 put the settlement at 180.
    if (notice.header.found)
        bottom = place(notice.settlement, 0, bottom + kPrintSettlementGap, kRightTitle);

    // One band per row of the layout, under the header block.
    int n = 0;
    // A bottom of 180 gives nine bands, qrbRow0 to qrbRow8. With nothing placed, no band is added.
    for (int top = 0; top < bottom; top += kPrintRowH) {
        Band &band = qrpReport.addBand(BandKind::Child, QStringLiteral("qrbRow%1").arg(top / kPrintRowH), px(kPrintRowH));
        band.setParentBand(QRBand1);
        for (const Cell &c : m_cells) {
            // A cell goes into every band whose row it covers: a heading or value into one, a
            // title into one per row it spans.
            if (c.y > top || c.y + c.height <= top)
                continue;
            // Cell x is relative to the body. Adding kL0 lines it up under the header's left edge.
            const int x = kL0 + c.x;
            // n runs across all bands, so element names stay unique in the whole report.
            const QString id = QString::number(n++);
            if (c.role == Cell::Role::Title) {
                // The spanning frame, drawn row by row: fill, sides, its top
                // and bottom edge, the caption in its first line.
                band.addRect(QStringLiteral("qrsTitle") + id, mm(x, 0, c.width, kPrintRowH), kGrey, Qt::black, 0);
                band.addLine(QStringLiteral("qrsTitleL") + id, mm(x, 0, 0, kPrintRowH), px(1));
                band.addLine(QStringLiteral("qrsTitleR") + id, mm(x + c.width, 0, 0, kPrintRowH), px(1));
                // For example, a title at 0 that is 60 high gets its caption and top edge in band
                // 0 and its bottom edge in band 40.
                if (c.y == top) {
                    band.addLine(QStringLiteral("qrsTitleT") + id, mm(x, 0, c.width, 0), px(1));
                    band.addLabel(QStringLiteral("qrlTitle") + id, mm(x + 1, 1, c.width - 2, kPrintRowH - 2), c.text,
                                  kCellFont, Qt::AlignCenter);
                }
                if (c.y + c.height == top + kPrintRowH)
                    band.addLine(QStringLiteral("qrsTitleB") + id, mm(x, kPrintRowH, c.width, 0), px(1));
                continue;
            }
            // Headings are grey and values unfilled, and both have a one-pixel outline.
            band.addRect(QStringLiteral("qrsCell") + id, mm(x, 0, c.width, kPrintRowH),
                         c.role == Cell::Role::Heading ? kGrey : Qt::transparent, Qt::black, px(1));
            // Text starts 4 pixels below the row top, top-aligned and inset one pixel on each
            // side.
            band.addLabel(QStringLiteral("qrlCell") + id, mm(x + 1, 4, c.width - 2, kPrintRowH - 5), c.text, kCellFont,
                          Qt::AlignHCenter | Qt::AlignTop);
        }
    }
}

} // namespace reports
