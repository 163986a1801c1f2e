/*
 * Builds the day's group board: the confirmed, uncancelled banquets whose period holds a chosen
 * day, with a second grid listing the selected banquet's lines in use under five kinds (rooms, the
 * three outlet function codes, seminar rooms). One banquet query (banquetSql, banquetOf) and one
 * line query (TodayDetailRows) feed three outputs: the screen grids of TfrmFAS050, the printed
 * report TfrmFAP050, and a hidden grid exported to Excel for a range chosen in TfrmFAS052.
 * TfrmFAS051 edits the day's remark, which is saved by a stored procedure inside a transaction
 * whose commit is checked against the remark row read before and after. The print form takes the
 * date, excluded numbers, room counts and remark from the screen, so it shows what the last search
 * loaded.
 */
#include "operations/fas050_today_groups.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/site_settings.h"
#include "db/commit_check.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "operations/board_fields.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QDate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace operations {

namespace {

using namespace platform::cols;

// Takes a yyyyMMdd text and returns "MM/dd"; a shorter or empty text gives shorter parts, never an
// error, because QString::mid clips.
QString monthDay(const QString &ymd) { return ymd.mid(4, 2) + QLatin1Char('/') + ymd.mid(6, 2); }
// Turns "HHmm" into "HH:mm"; a NULL time from the line query reads as an empty text and gives ":"
// alone.
QString hourMinute(const QString &hhmm) { return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2); }
// Empty only when both parts are empty; if one part is missing the result is still bracketed, e.g.
// "name()" or "(x)".
QString bracketed(const QString &name, const QString &inner) {
    return name.isEmpty() && inner.isEmpty() ? QString() : name + QLatin1Char('(') + inner + QLatin1Char(')');
}

// The banquets the board lists: confirmed, not cancelled, none of the
// site's excluded numbers; names, staff and market outer-joined so that a
// banquet missing one of them is still listed. `period` is the condition on
// the dates.
QString banquetSql(const QString &period, int excluded) {
    // One placeholder per excluded number, :aEx0 to :aEx(n-1), in the order bindExcluded binds
    // them; with zero numbers the NOT IN clause is left out entirely.
    QStringList marks;
    for (int i = 0; i < excluded; ++i)
        marks << QStringLiteral(":aEx%1").arg(i);
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the period text
    // is not substituted again.
    return QStringLiteral(
               "SELECT A.EVENT_NO, A.EVENT_NAME, B.MEMBER_NAME, Z.DETAIL_NAME AS MARKET_NAME, "
               "       Z.ITEM1 AS MARKET_ITEM1, COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0) AS PERSONS, "
               "       A.DATE_FROM, A.DATE_TO, A.CHARGE_CODE, A.ADMIT_PAY_CODE, A.CONTRACT_TOT_AMT, "
               "       C1.SALES_EMP_NAME AS CONTRACT_NAME, C2.SALES_EMP_NAME AS FACING_NAME "
               "  FROM FA010MS A "
               "  LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO "
               "  LEFT JOIN AD010MS C1 ON C1.SALES_EMP_NO = A.EMP_CONTRACT_NO "
               "  LEFT JOIN AD010MS C2 ON C2.SALES_EMP_NO = A.EMP_FACING_NO "
               "  LEFT JOIN ZX010MS Z ON Z.HEAD = 'F0004' AND Z.DETAIL = A.MARKET_CODE "
               " WHERE A.CONFIRM_DATE IS NOT NULL AND A.CONFIRM_DATE <> '' "
               "   AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') AND %1 %2"
               // Ordered by the number as a text: SQLite would otherwise walk
               // the whole number index for the order instead of the dates'.
               " ORDER BY A.EVENT_NO || ''")
        .arg(period, marks.isEmpty() ? QString() : QStringLiteral("AND A.EVENT_NO NOT IN (%1)").arg(marks.join(", ")));
}

// The count given to banquetSql must be ex.size(), or placeholders are left unbound or names are
// bound that the statement lacks.
void bindExcluded(db::Query &q, const QStringList &ex) {
    for (int i = 0; i < ex.size(); ++i)
        q.setParam(QStringLiteral("aEx%1").arg(i), ex[i]);
}

// Payment label for the screen's CHARGE column; any other code, or an empty one, gives an empty
// cell.
QString chargeName(const QString &code) {
    if (code == QLatin1String("001")) return QStringLiteral("현장직불");
    if (code == QLatin1String("002")) return QStringLiteral("단체후불");
    if (code == QLatin1String("003")) return QStringLiteral("기    타");
    if (code == QLatin1String("004")) return QStringLiteral("외    상");
    return QString();
}

// Admission payment label, used by the print and Excel outputs where the screen shows chargeName.
QString admitPayName(const QString &code) {
    if (code == QLatin1String("001")) return QStringLiteral("직불(Eftpos)");
    if (code == QLatin1String("002")) return QStringLiteral("후불(Deferred)");
    if (code == QLatin1String("003")) return QStringLiteral("키타");
    return QString();
}

// One banquet with every value already formatted as a cell text; personCount keeps the number so
// the print can sum it.
struct Banquet {
    QString eventNo, eventText, classText, persons, period, charge, admitPay, amount, staff;
    qint64 personCount = 0;
    // The amount as printed: thousands separated, empty without one.
    QString amountText() const { return amount.isEmpty() ? QString() : ThousandsText(amount.toLongLong()); }
};

// Reads the query's current row, so the caller must position it first; the event text is always
// parenthesised, giving "name()" when the member join found nothing.
Banquet banquetOf(const db::Query &q) {
    Banquet b;
    b.eventNo = q.str(QStringLiteral("EVENT_NO"));
    b.eventText = q.str(QStringLiteral("EVENT_NAME")) + QLatin1Char('(') + q.str(QStringLiteral("MEMBER_NAME")) +
                  QLatin1Char(')');
    b.classText = bracketed(q.str(QStringLiteral("MARKET_NAME")), q.str(QStringLiteral("MARKET_ITEM1")));
    // PERSONS is adults plus children with NULLs counted as zero, so a banquet with neither set
    // shows 0.
    b.personCount = q.int64(QStringLiteral("PERSONS"));
    b.persons = QString::number(b.personCount);
    b.period = DashedDate(q.str(QStringLiteral("DATE_FROM"))) + QLatin1Char('~') +
               DashedDate(q.str(QStringLiteral("DATE_TO")));
    b.charge = chargeName(q.str(QStringLiteral("CHARGE_CODE")));
    b.admitPay = admitPayName(q.str(QStringLiteral("ADMIT_PAY_CODE")));
    b.amount = q.str(QStringLiteral("CONTRACT_TOT_AMT"));
    b.staff = q.str(QStringLiteral("CONTRACT_NAME")) + QLatin1Char('/') + q.str(QStringLiteral("FACING_NAME"));
    return b;
}

// BETWEEN includes both ends, so a banquet running up to the day and one starting on it are both
// listed.
QList<Banquet> banquetsOn(db::Connection &c, const QString &day, const QStringList &ex) {
    db::Query q(c, banquetSql(QStringLiteral(":aDate BETWEEN A.DATE_FROM AND A.DATE_TO"), int(ex.size())));
    q.setParam(QStringLiteral("aDate"), day);
    bindExcluded(q, ex);
    QList<Banquet> out;
    for (q.open(); !q.eof(); q.next())
        out << banquetOf(q);
    return out;
}

// A line's cell text with its KEY_SEQ, used to order lines whose texts are equal.
struct Line {
    QString text;
    qint64 seq = 0;
};

// One kind's lines of the banquet, numbered by text and then line number.
QStringList numbered(QList<Line> lines) {
    // The text starts with the month and day, so sorting by text puts lines roughly in date order;
    // equal texts fall back to KEY_SEQ, which makes the order fixed although std::sort is not
    // stable.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.text != b.text ? a.text < b.text : a.seq < b.seq;
    });
    QStringList out;
    for (const Line &l : lines)
        out << l.text;
    return out;
}

// All lines in use of a banquet in one statement: KIND is "R" for rooms,
// the function code ("1", "2", "3") for food and beverage, ancillary and
// sports, "S" for the seminar rooms. A menu is one row of JB010MS (outlet
// and menu are its key).
const char *kLinesSql =
    "SELECT 'R' AS KIND, A.KEY_SEQ, A.CHECKIN_DATE AS DAY, NULL AS TIME_FROM, NULL AS TIME_TO, "
    "       J.UPJANG_NAME, NULL AS UPJANG_SHORT_NAME, T.DETAIL_NAME AS ITEM_NAME, A.NIGHTS, A.ROOM_CNT, "
    "       A.SALE_AMT, A.SALE_AMT_WEEKEND "
    "  FROM FA011MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.HOTEL_CODE "
    "  LEFT JOIN ZX010MS T ON T.HEAD = 'DA009' AND T.DETAIL = A.ROOM_TYPE "
    " WHERE A.EVENT_NO = :aEventNo AND A.STATUS_CODE = 'Y' "
    "UNION ALL "
    "SELECT A.FUNC_CODE, A.KEY_SEQ, A.START_DATE, A.START_TIME, NULL, J.UPJANG_NAME, NULL, N.MENU_NAME, "
    "       NULL, NULL, A.SALE_AMT, NULL "
    "  FROM FA013MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "  LEFT JOIN JB010MS N ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE "
    " WHERE A.EVENT_NO = :aEventNo AND A.FUNC_CODE IN ('1', '2', '3') AND A.STATUS_CODE = 'Y' "
    "UNION ALL "
    "SELECT 'S', A.KEY_SEQ, A.START_DATE, A.START_TIME, A.END_TIME, J.UPJANG_NAME, J.UPJANG_SHORT_NAME, "
    "       N.MENU_NAME, NULL, NULL, A.SALE_AMT, NULL "
    "  FROM FA012MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "  LEFT JOIN JB010MS N ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE "
    " WHERE A.EVENT_NO = :aEventNo AND A.STATUS_CODE = 'Y'";

// The kinds in the order of the board's columns.
constexpr int kKinds = 5;
// Any kind other than "R" and "1" to "3" goes to the last column; the line query yields only "S"
// there.
int kindColumn(const QString &kind) {
    if (kind == QLatin1String("R")) return 0;
    if (kind == QLatin1String("1")) return 1;
    if (kind == QLatin1String("2")) return 2;
    if (kind == QLatin1String("3")) return 3;
    return 4;
}

// Gives "MM/dd N박 hotel(type)-M실"; for Excel the weekday and weekend prices follow as
// "@price/weekendprice".
QString roomText(const db::Query &q, DetailUse use) {
    QString t = monthDay(q.str(QStringLiteral("DAY"))) + QLatin1Char(' ') + q.str(QStringLiteral("NIGHTS")) +
                QStringLiteral("박 ") + q.str(QStringLiteral("UPJANG_NAME")) + QLatin1Char('(') +
                q.str(QStringLiteral("ITEM_NAME")) + QStringLiteral(")-") + q.str(QStringLiteral("ROOM_CNT")) +
                QStringLiteral("실");
    if (use == DetailUse::Excel)
        t += QLatin1Char('@') + q.str(QStringLiteral("SALE_AMT")) + QLatin1Char('/') +
             q.str(QStringLiteral("SALE_AMT_WEEKEND"));
    return t;
}

// Gives "MM/dd(HH:mm)outlet-menu", shared by the three function codes; Excel adds "@amount" at the
// end.
QString outletText(const db::Query &q, DetailUse use) {
    QString t = monthDay(q.str(QStringLiteral("DAY"))) + QLatin1Char('(') +
                hourMinute(q.str(QStringLiteral("TIME_FROM"))) + QLatin1Char(')') +
                q.str(QStringLiteral("UPJANG_NAME")) + QLatin1Char('-') + q.str(QStringLiteral("ITEM_NAME"));
    if (use == DetailUse::Excel)
        t += QLatin1Char('@') + q.str(QStringLiteral("SALE_AMT"));
    return t;
}

// The print uses the outlet's short name where the screen and Excel use the full one; Excel's
// amount goes inside the menu's parentheses.
QString seminarText(const db::Query &q, DetailUse use) {
    QString menu = q.str(QStringLiteral("ITEM_NAME"));
    if (use == DetailUse::Excel)
        menu += QLatin1Char('@') + q.str(QStringLiteral("SALE_AMT"));
    const QString outlet =
        q.str(use == DetailUse::Print ? QStringLiteral("UPJANG_SHORT_NAME") : QStringLiteral("UPJANG_NAME"));
    return monthDay(q.str(QStringLiteral("DAY"))) + QLatin1Char('(') + hourMinute(q.str(QStringLiteral("TIME_FROM"))) +
           QLatin1Char('~') + hourMinute(q.str(QStringLiteral("TIME_TO"))) + QLatin1Char(')') + outlet +
           QLatin1Char('(') + menu + QLatin1Char(')');
}

} // namespace

// Sorts each kind's lines into a bucket, then zips the buckets by position: row i holds the i-th
// line of each kind. Example: two room lines, three F&B_1 lines and nothing else give three rows
// of five cells, the third with an empty room cell.
QList<QStringList> TodayDetailRows(db::Connection &c, const QString &eventNo, DetailUse use) {
    QList<Line> lines[kKinds];
    db::Query q(c, QString::fromLatin1(kLinesSql));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    for (q.open(); !q.eof(); q.next()) {
        const int kind = kindColumn(q.str(QStringLiteral("KIND")));
        // Only column 0 gets room text and only column 4 seminar text; columns 1 to 3 share the
        // outlet format.
        const QString t = kind == 0 ? roomText(q, use) : kind == 4 ? seminarText(q, use) : outletText(q, use);
        lines[kind] << Line{t, q.int64(QStringLiteral("KEY_SEQ"))};
    }
    QList<QStringList> kinds;
    for (const QList<Line> &l : lines)
        kinds << numbered(l);
    // The row count is the longest kind's length; a banquet with no lines in use yields no rows at
    // all.
    qsizetype count = 0;
    for (const QStringList &k : kinds)
        count = std::max(count, k.size());
    QList<QStringList> rows;
    for (qsizetype i = 0; i < count; ++i) {
        QStringList row;
        for (const QStringList &k : kinds)
            row << k.value(i);
        rows << row;
    }
    return rows;
}

// ---- TfrmFAS051, TfrmFAS052 ----

TfrmFAS051::TfrmFAS051(QWidget *parent) : TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS051"));
    setWindowTitle(QStringLiteral("Remarks"));
    resize(480, 300);
    // The caller reads mem_Remarks after the dialog closes; nothing here loads or saves.
    auto *l = new QVBoxLayout(panMain);
    mem_Remarks = new QPlainTextEdit;
    mem_Remarks->setObjectName(QStringLiteral("mem_Remarks"));
    l->addWidget(mem_Remarks);
}

TfrmFAS052::TfrmFAS052(QWidget *parent) : TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS052"));
    setWindowTitle(QStringLiteral("금일단체 일자 범위"));
    auto *l = new QHBoxLayout(panMain);
    med_From_Date = MakeDateEdit("med_From_Date");
    med_To_Date = MakeDateEdit("med_To_Date");
    l->addWidget(new QLabel(QStringLiteral("일  자")));
    l->addWidget(med_From_Date);
    l->addWidget(new QLabel(QStringLiteral("~")));
    l->addWidget(med_To_Date);
    l->addStretch();
    // OK is no default button, so Enter in a date edit does not accept the dialog; with the filter
    // set up on the next lines, Enter in the first date moves to the second.
    bbtOK->setDefault(false);
    bbtOK->setAutoDefault(false);
    med_From_Date->installEventFilter(this);
}

// The static_cast relies on MakeDateEdit having made a TwMaskEdit; value() is what fromDate and
// toDate hand back.
QString TfrmFAS052::fromDate() const { return static_cast<platform::TwMaskEdit *>(med_From_Date)->value(); }
QString TfrmFAS052::toDate() const { return static_cast<platform::TwMaskEdit *>(med_To_Date)->value(); }

// Consumes Enter in the first date and moves focus to the second; every other event goes to the
// base filter.
bool TfrmFAS052::eventFilter(QObject *watched, QEvent *event) {
    if (watched == med_From_Date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            med_To_Date->setFocus();
            return true;
        }
    }
    return TfrmZZH000::eventFilter(watched, event);
}

// ---- TfrmFAP050 ----

TfrmFAP050::TfrmFAP050() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFAP050"));
    qrlTitle->text = QStringLiteral("TODAY'S GROUP LIST");
    // The header is two lines high: the printed columns on top and the five kind labels placed at
    // y = 26 below them.
    qrbColumnHeader->setHeight(px(50));
    qrbDetail->setHeight(px(22));
    const QList<PrintColumn> head = {{"NO", "ROW_NO", 34, Qt::AlignRight},       {"G-NO", "EVENT_NO", 84},
                                     {"G-NAME", "EVENT_TEXT", 230},              {"DIV", "CLASS_TEXT", 130},
                                     {"PER", "PERSONS", 44, Qt::AlignRight},     {"DATE", "PERIOD", 170},
                                     {"A.F", "PAY_TEXT", 90},                    {"AMOUNT", "AMOUNT", 100, Qt::AlignRight},
                                     {"IN-C / COORDI", "STAFF", 140}};
    // Sets up the master row's columns from head; the ROW_NO to STAFF names must match the columns
    // load() gives cdsQuery.
    layoutPrintColumns(*this, head);
    // Line 2 of the column header: the kinds of the sub-detail.
    qrbSubDetail = &qrpReport.addBand(BandKind::SubDetail, QStringLiteral("qrbSubDetail"), px(18));
    const QList<QPair<const char *, const char *>> kinds = {{"[ ROOM ]", "ROOM"},     {"[ F&B_1 ]", "FB1"},
                                                            {"[ F&B_2 ]", "FB2"},     {"[ SPORTS ]", "SPORTS"},
                                                            {"[ SEMINAR ]", "SEMINAR"}};
    // Each kind gets an equal share of the band: with a width of 1000 every column is 200 wide,
    // its field inset half a unit on both sides.
    const double w = qrpReport.bandWidth() / kinds.size();
    for (int i = 0; i < kinds.size(); ++i) {
        qrbColumnHeader->addLabel(QStringLiteral("qrlKind%1").arg(i), {i * w, px(26), w, px(22)},
                                  QString::fromUtf8(kinds[i].first), Qt::AlignCenter);
        qrbSubDetail->addField(QStringLiteral("qrdKind%1").arg(i), {i * w + 0.5, 0.2, w - 1, px(18) - 0.4},
                               QString::fromLatin1(kinds[i].second), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The summary band holds the total persons, the day's remark and the room counts; load() fills
    // their texts.
    qrbSummary = &qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), px(60));
    qrbSummary->addLabel(QStringLiteral("qrlTotalPersons"), {0, px(4), px(300), px(18)}, QString(),
                         Qt::AlignLeft | Qt::AlignVCenter);
    qrbSummary->addLabel(QStringLiteral("qrlMemo"), {px(310), px(4), px(500), px(50)}, QString(),
                         Qt::AlignLeft | Qt::AlignTop);
    qrbSummary->addLabel(QStringLiteral("qrlRooms"), {px(820), px(4), px(220), px(50)}, QString(),
                         Qt::AlignLeft | Qt::AlignTop);
}

// Must run before the report is shown: fills the master table with the day's banquets and the
// detail table with their lines, linked by EVENT_NO.
void TfrmFAP050::load(TfrmFAS050 &screen) {
    using namespace platform::print;
    ensureCreated();
    qrlCompany->text = QStringLiteral("필로타모산리조트");
    qrlCompanyEng->text = QStringLiteral("PILO TAMSAN RESORT");
    const QString day = screen.boardDate();
    // The heading date comes from the screen's date field, so it matches the banquets listed below
    // it.
    qrlCondition->text = QStringLiteral("일 자 :%1년%2월%3일").arg(day.left(4), day.mid(4, 2), day.mid(6, 2));
    cdsQuery = DataTable({QStringLiteral("ROW_NO"), QStringLiteral("EVENT_NO"), QStringLiteral("EVENT_TEXT"),
                          QStringLiteral("CLASS_TEXT"), QStringLiteral("PERSONS"), QStringLiteral("PERIOD"),
                          QStringLiteral("PAY_TEXT"), QStringLiteral("AMOUNT"), QStringLiteral("STAFF")});
    cdsDetail = DataTable({QStringLiteral("EVENT_NO"), QStringLiteral("ROOM"), QStringLiteral("FB1"),
                           QStringLiteral("FB2"), QStringLiteral("SPORTS"), QStringLiteral("SEMINAR")});
    qint64 persons = 0;
    int n = 0;
    for (const Banquet &b : banquetsOn(app::Db(), day, screen.excludedEvents())) {
        // The PAY_TEXT column gets the admission payment, not the charge label the screen shows; n
        // numbers rows from 1.
        cdsQuery.addRow({++n, b.eventNo, b.eventText, b.classText, b.persons, b.period, b.admitPay,
                         b.amountText(), b.staff});
        persons += b.personCount;
        for (const QStringList &r : TodayDetailRows(app::Db(), b.eventNo, DetailUse::Print))
            cdsDetail.addRow({b.eventNo, r[0], r[1], r[2], r[3], r[4]});
    }
    qrpReport.setData(&cdsQuery);
    qrbSubDetail->setData(&cdsDetail);
    // Links each detail row to the master row with the same EVENT_NO, which is why cdsDetail
    // repeats the number.
    qrbSubDetail->setMasterLink(QStringLiteral("EVENT_NO"), QStringLiteral("EVENT_NO"));
    const QStringList rooms = screen.roomCounts();
    qrbSummary->element(QStringLiteral("qrlTotalPersons"))->text = QStringLiteral("총인원 : %1").arg(persons);
    qrbSummary->element(QStringLiteral("qrlMemo"))->text = screen.remark();
    qrbSummary->element(QStringLiteral("qrlRooms"))->text =
        QStringLiteral("F/H : %1\nB/H : %2\nH/H : %3").arg(rooms.value(1), rooms.value(0), rooms.value(2));
}

// ---- TfrmFAS050 ----

TfrmFAS050::TfrmFAS050(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("금일 단체 현황"),
          .search = {app::list::DateField(QStringLiteral("From_Date"), QStringLiteral("일  자"))},
          .columns = {Integer(QStringLiteral("ROW_NO"), QStringLiteral("순번"), 40).withFooter(platform::FooterKind::Count),
                      Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 80),
                      Text(QStringLiteral("EVENT_TEXT"), QStringLiteral("연회명"), 220),
                      Text(QStringLiteral("CLASS_TEXT"), QStringLiteral("분류"), 120),
                      Integer(QStringLiteral("PERSONS"), QStringLiteral("인원"), 50).withFooter(platform::FooterKind::Sum),
                      Text(QStringLiteral("PERIOD"), QStringLiteral("일정"), 170),
                      Text(QStringLiteral("CHARGE"), QStringLiteral("결재방법"), 70),
                      Money(QStringLiteral("AMOUNT"), QStringLiteral("총계약금액"), 100),
                      Text(QStringLiteral("STAFF"), QStringLiteral("계약/현장담당"), 130)},
          .excelName = QStringLiteral("FAS050"),
          .landscape = true,
          .printForm = [](app::TfrmFZS010 &screen) -> std::unique_ptr<app::TfrmZZP010> {
              auto form = std::make_unique<TfrmFAP050>();
              // The static_cast holds because this form is only set up for TfrmFAS050.
              form->load(static_cast<TfrmFAS050 &>(screen));
              return form;
          },
      }) {
    setObjectName(QStringLiteral("frmFAS050"));
    // The site's lists are read once, when the board opens.
    m_excludedEvents = app::SiteSettings::codes(app::site::TodayBoardExcludedEvents);
    m_hotels = app::SiteSettings::codes(app::site::TodayBoardHotels);
    med_From_Date = searchField(QStringLiteral("From_Date"));
    wlbl_Yoil = addWeekdayLabel(*this, QStringLiteral("From_Date"), true);
    // RealGrid1 and RealGrid10 name the same grid, the banquet list.
    RealGrid1 = RealGrid10;

    // Takes the list grid out of the layout and puts it, under a title, in a vertical splitter
    // above the detail grid; the cast expects panMain's layout to be a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(panMain->layout());
    layout->removeWidget(RealGrid10);
    auto *title = new QLabel(QStringLiteral("금 일 연 회 현 황"));
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; background: #6fa8dc; font-weight: bold; padding: 3px;"));
    layout->addWidget(title);
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(RealGrid10);
    RealGrid2 = new platform::Grid;
    RealGrid2->setObjectName(QStringLiteral("RealGrid2"));
    platform::GridOptions opts;
    opts.rowSelect = true;
    RealGrid2->setOptions(opts);
    // The hidden EVENT_NO comes first because fillDetail adds each row as the event number
    // followed by the five kind cells.
    RealGrid2->setColumns({Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 0).withHidden(),
                           Text(QStringLiteral("ROOM"), QStringLiteral("Hotel"), 230),
                           Text(QStringLiteral("FB1"), QStringLiteral("F&B_1"), 200),
                           Text(QStringLiteral("FB2"), QStringLiteral("F&B_2"), 180),
                           Text(QStringLiteral("SPORTS"), QStringLiteral("Sports"), 160),
                           Text(QStringLiteral("SEMINAR"), QStringLiteral("Marketing"), 220)});
    split->addWidget(RealGrid2);
    layout->addWidget(split, 1);

    // Holds master and detail rows in the same eight columns, so each header names the master
    // meaning and the line meaning.
    rgr_Excel = new platform::Grid(this);
    rgr_Excel->setObjectName(QStringLiteral("rgr_Excel"));
    rgr_Excel->hide();
    rgr_Excel->setColumns({Text(QStringLiteral("C0"), QStringLiteral("연회번호")),
                           Text(QStringLiteral("C1"), QStringLiteral("연회명/호텔")),
                           Text(QStringLiteral("C2"), QStringLiteral("분류/F&B_1")),
                           Text(QStringLiteral("C3"), QStringLiteral("인원/F&B_2")),
                           Text(QStringLiteral("C4"), QStringLiteral("행사기간/스포츠")),
                           Text(QStringLiteral("C5"), QStringLiteral("입장료/세미나실")),
                           Text(QStringLiteral("C6"), QStringLiteral("계약총액")),
                           Text(QStringLiteral("C7"), QStringLiteral("계약/담당자"))});

    bbtRemarks = new QPushButton(QStringLiteral("Remarks"));
    bbtRemarks->setObjectName(QStringLiteral("bbtRemarks"));
    bbtRemarks->setStyleSheet(QStringLiteral("color: blue;"));
    bbtRemarks->setMinimumWidth(90);
    insertButtonBefore(bbtExcel, bbtRemarks);
    // Inserted before the Excel button; its click goes to bbtRemarksClick.
    bindButton(bbtRemarks, [this] { bbtRemarksClick(); });
    // F11 and Shift+F11 print nothing here; the buttons do.
    popHotkeyPrint->setShortcut(QKeySequence());
    popHotkeyPreview->setShortcut(QKeySequence());
    // Each change of the list's current row refills the detail grid through runHandler.
    connect(RealGrid10, &platform::Grid::rowChanged, this,
            [this](int row) { runHandler([this, row] { RealGrid1RowChange(row); }); });
}

QString TfrmFAS050::boardDate() const { return static_cast<platform::TwMaskEdit *>(med_From_Date)->value(); }

// Sets the date to today and searches at once, so the board opens already filled.
void TfrmFAS050::FormShow() {
    TfrmFZS010::FormShow();
    static_cast<platform::TwMaskEdit *>(med_From_Date)->setValue(app::TodayYmd());
    runHandler([this] { bbtSearchClick(); });
}

void TfrmFAS050::bbtSearchClick() {
    TfrmZZS010::bbtSearchClick();
    // The base search runs first; a disabled or hidden Search button stops here as well.
    if (!bbtSearch->isEnabled() || bbtSearch->isHidden())
        return;
    const QString day = boardDate();
    // Only a real yyyyMMdd day passes; a rejected date leaves the grids as they were and puts
    // focus back on the field.
    if (!QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid()) {
        app::ErrorBox(QStringLiteral("일자가 잘못되엇습니다"));
        med_From_Date->setFocus();
        return;
    }
    SetResultMode(true);
    app::WaitCursor wait;
    db::Connection &c = app::Db();
    {
        db::Query q(c, QStringLiteral("SELECT REMARKS FROM FA920MS WHERE REMARK_DATE = :aDate"));
        q.setParam(QStringLiteral("aDate"), day);
        q.open();
        // No remark row for the day gives an empty remark; a pending unsaved text is dropped on
        // every new search.
        m_remark = q.eof() ? QString() : q.str(QStringLiteral("REMARKS"));
        m_hasUnsaved = false;
    }
    {
        // Rooms in use of the contracts (not cancelled) whose period holds the day:
        // empty without any room line that day, 0 when only other hotels have them.
        const QStringList &hotels = m_hotels;
        // One SUM per site hotel, aliased H0, H1, and so on; with two hotels the statement selects
        // two sums bound to :aHotel0 and :aHotel1.
        QStringList sums;
        for (int i = 0; i < hotels.size(); ++i)
            sums << QStringLiteral("SUM(CASE WHEN L.HOTEL_CODE = :aHotel%1 THEN L.ROOM_CNT ELSE 0 END) AS H%1").arg(i);
        m_roomCounts.clear();
        // With no hotels configured no query runs and m_roomCounts stays empty.
        if (!hotels.isEmpty()) {
            // The banquets of the day first (by their end date's index), then
            // their lines: CROSS JOIN keeps that order on SQLite, which would
            // otherwise read every room line of every year.
            db::Query q(c, QStringLiteral("SELECT %1 FROM FA010MS A CROSS JOIN FA011MS L "
                                          "WHERE L.EVENT_NO = A.EVENT_NO "
                                          "AND L.STATUS_CODE = 'Y' AND :aDate BETWEEN A.DATE_FROM AND A.DATE_TO "
                                          "AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '')")
                               .arg(sums.join(QStringLiteral(", "))));
            q.setParam(QStringLiteral("aDate"), day);
            for (int i = 0; i < hotels.size(); ++i)
                q.setParam(QStringLiteral("aHotel%1").arg(i), hotels[i]);
            q.open();
            // An aggregate without GROUP BY returns one row even when nothing matches; SUM over no
            // rows is NULL, shown as empty, while lines that belong only to other hotels give 0.
            for (int i = 0; i < hotels.size(); ++i) {
                const QVariant v = q.value(i);
                m_roomCounts << (v.isNull() ? QString() : ThousandsText(v.toLongLong()));
            }
        }
    }
    RealGrid10->clearRows();
    RealGrid10->beginLoad();
    int n = 0;
    for (const Banquet &b : banquetsOn(c, day, m_excludedEvents))
        RealGrid10->addRow({QString::number(++n), b.eventNo, b.eventText, b.classText, b.persons, b.period, b.charge,
                            b.amount, b.staff});
    RealGrid10->endLoad();
    RealGrid10->calcFooters();
    // An empty list leaves the detail grid as it was, already cleared by the base search or not.
    if (RealGrid10->rowCount() > 0) {
        // The row change fills the detail; a grid already on row 0 does not signal one.
        m_detailFilled = false;
        // setCurrentRow fills the detail through the row-change signal only when the row actually
        // changes; the flag tells whether that happened.
        RealGrid10->setCurrentRow(0);
        if (!m_detailFilled)
            fillDetail();
    }
}

// A negative row means the list has no current row, so the detail grid is only cleared.
void TfrmFAS050::RealGrid1RowChange(int row) {
    // No current row (the list emptied): no lines.
    if (row < 0)
        RealGrid2->clearRows();
    else
        fillDetail();
}

void TfrmFAS050::fillDetail() {
    // A current row of -1 is read as row 0; column 1 is EVENT_NO, column 0 being the row number.
    const int row = std::max(0, RealGrid10->currentRow());
    const QString eventNo = RealGrid10->cell(row, 1);
    RealGrid2->clearRows();
    RealGrid2->beginLoad();
    for (const QStringList &r : TodayDetailRows(app::Db(), eventNo, DetailUse::Screen))
        RealGrid2->addRow(QStringList{eventNo} + r);
    RealGrid2->endLoad();
    m_detailFilled = true;
}

// Besides the base reset, clears both extra grids, the remark and the unsaved flag, and sets the
// row height back to 23.
void TfrmFAS050::bbtCancelClick() {
    TfrmFZS010::bbtCancelClick();
    RealGrid2->clearRows();
    rgr_Excel->clearRows();
    RealGrid10->setRowHeight(23);
    m_remark.clear();
    m_hasUnsaved = false;
}

void TfrmFAS050::bbtRemarksClick() {
    TfrmFAS051 dialog(this);
    // A text whose save failed is offered again.
    dialog.mem_Remarks->setPlainText(m_hasUnsaved ? m_unsavedRemark : m_remark);
    // When runRemarks is set it replaces the modal exec and its result decides whether the text is
    // saved.
    const bool ok = runRemarks ? runRemarks(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return;
    const QString text = dialog.mem_Remarks->toPlainText();
    bool saved = false;
    QString unknown;
    QString why;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            db::Connection &c = app::Db();
            db::Transaction tx(c, true);
            // The day's remark row, before and after: a COMMIT that may have
            // written is read back.
            db::StoredRows stored{.sql = QStringLiteral("SELECT REMARKS, U_EMP_NO, U_IP, U_DATE FROM FA920MS "
                                                        "WHERE REMARK_DATE = :d"),
                                  .params = {{QStringLiteral("d"), boardDate()}},
                                  .what = QStringLiteral("%1 일자의 비고").arg(app::FormatYmd(boardDate()))};
            // The remark row is read before the procedure runs and again after it, and commit
            // receives the check of the two reads.
            stored.takeBefore(c);
            db::StoredProc p(c, QStringLiteral("PR_FAS051_01"));
            p.setParam(QStringLiteral("AREMARK_DATE"), boardDate());
            p.setParam(QStringLiteral("AREMARKS"), text);
            p.setParam(QStringLiteral("AU_EMP_NO"), app::Running().LoginEmpNo);
            p.setParam(QStringLiteral("AU_IP"), app::Running().LocalIp);
            p.exec();
            stored.takeAfter(c);
            tx.commit(db::checkStoredRows(stored));
            saved = true;
        } catch (const db::CommitOutcomeUnknown &e) {
            unknown = e.message();
        } catch (const db::DbError &e) {
            saved = false;   // the transaction rolled back
            // Only errors of a known kind add their user text to the failure message.
            if (e.kind() != db::DbErrorKind::Other)
                why = QLatin1Char('\n') + e.userText();
        }
        // Restored after whichever of the two catches ran, so the wait cursor does not stay up
        // after a failed save.
        QApplication::restoreOverrideCursor();
    }
    if (saved) {
        // Only a confirmed save replaces the remark the next dialog starts from.
        m_remark = text;
        m_hasUnsaved = false;
        app::InfoBox(QStringLiteral("자료를 정상적으로 저장했습니다."));
    } else {
        // Offered again as typed, stored or not.
        m_unsavedRemark = text;
        m_hasUnsaved = true;
        if (!unknown.isEmpty())
            app::ErrorBox(unknown);
        else
            app::InfoBox(QStringLiteral("자료를 저장하지 못했습니다") + why);
    }
}

void TfrmFAS050::bbtExcelClick() {
    if (!bbtExcel->isEnabled() || bbtExcel->isHidden())
        return;
    TfrmFAS052 range(this);
    // As with the remarks, runRange replaces exec when set; without acceptance both bounds are
    // empty texts.
    const bool ok = runRange ? runRange(range) : range.exec() == QDialog::Accepted;
    const QString from = ok ? range.fromDate() : QString();
    const QString to = ok ? range.toDate() : QString();
    app::WaitCursor wait;
    rgr_Excel->clearRows();
    {
        db::Connection &c = app::Db();
        const QStringList &ex = m_excludedEvents;
        // This period takes banquets lying wholly inside the range, unlike the screen, which takes
        // every banquet whose period holds the day.
        db::Query q(c, banquetSql(QStringLiteral("A.DATE_FROM >= :aFrom AND A.DATE_TO <= :aTo"), int(ex.size())));
        q.setParam(QStringLiteral("aFrom"), from).setParam(QStringLiteral("aTo"), to);
        bindExcluded(q, ex);
        // All banquets are read before any line query runs on the same connection.
        QList<Banquet> banquets;
        for (q.open(); !q.eof(); q.next())
            banquets << banquetOf(q);
        rgr_Excel->beginLoad();
        for (const Banquet &b : banquets) {
            // The master row has eight cells: number, name, class, persons, period, admission
            // payment, formatted amount and staff.
            rgr_Excel->addRow({b.eventNo, b.eventText, b.classText, b.persons, b.period, b.admitPay,
                               b.amountText(), b.staff});
            for (const QStringList &r : TodayDetailRows(c, b.eventNo, DetailUse::Excel))
                rgr_Excel->addRow(QStringList{b.eventNo} + r + QStringList{QStringLiteral("0"), QString()});
        }
        rgr_Excel->endLoad();
    }
    bbtExcel->setFocus();
    // Exports the hidden grid under the window title and the FAS050 name.
    app::ExcelButtonExport(rgr_Excel, windowTitle(), QStringLiteral("FAS050"));
}

} // namespace operations
