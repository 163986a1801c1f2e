/*
 * Builds the room-line list of group banquets on the TfrmFZS010 list-screen framework from one
 * declaration: the SQL, the search fields, the grid columns, the Excel name and a factory for the
 * print form. The constructor then rebuilds the search panel into two rows, pairs each date field
 * with a weekday label and adds a hint that appears after a search that finds rows. A double click
 * reads the banquet from the hidden key column, checks for assigned rooms and opens TfrmFAS061
 * with names taken from the banquet's first row. TfrmFAP060 reruns the screen's query with its
 * current search values and formats the date and amounts for print.
 */
#include "operations/fas060_group_rooms.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/running_values.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/fas061_room_assignments.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace {

using namespace platform::cols;

// Every filter restricts only when its field has a value. The front desk's
// room is looked up only for a line that has a reservation number (no other
// can match one).
const char *kGroupRoomsSql = R"SQL(
SELECT A.EVENT_NO, B.EVENT_NAME, B.MEMBER_NO, M.MEMBER_NAME, A.KEY_SEQ, A.CHECKIN_DATE, A.NIGHTS,
       J.UPJANG_NAME, T.DETAIL_NAME, A.ROOM_CNT, A.UNIT_AMT, A.SALE_AMT, A.CONFIRM,
       CASE A.CONFIRM WHEN '1' THEN '승인' WHEN '2' THEN '거부' WHEN '3' THEN '보류' ELSE '' END AS CONFIRM_NAME,
       A.RSV_NO, A.REMARKS,
       CASE WHEN A.RSV_NO IS NOT NULL THEN
            (SELECT MAX(D.ROOM_NO) FROM DA100MS D WHERE D.DATE_FROM = A.CHECKIN_DATE AND D.RSV_NO = A.RSV_NO)
       END AS ROOM_NO
  FROM FA011MS A
  JOIN FA010MS B ON B.EVENT_NO = A.EVENT_NO
  JOIN JA010MS J ON J.UPJANG_CODE = A.HOTEL_CODE
  JOIN ZX010MS T ON T.HEAD = 'DA009' AND T.DETAIL = A.ROOM_TYPE
  JOIN BA040MS M ON M.MEMBER_NO = B.MEMBER_NO
 WHERE (:aEvent_No IS NULL OR A.EVENT_NO = :aEvent_No)
   AND (:aCheckin_From IS NULL OR A.CHECKIN_DATE >= :aCheckin_From)
   AND (:aCheckin_To IS NULL OR A.CHECKIN_DATE <= :aCheckin_To)
   AND (:aMember_No IS NULL OR B.MEMBER_NO = :aMember_No)
   AND (:aAccept_From IS NULL OR B.ACCEPT_DATE >= :aAccept_From)
   AND (:aAccept_To IS NULL OR B.ACCEPT_DATE <= :aAccept_To)
 ORDER BY A.EVENT_NO, A.KEY_SEQ
)SQL";

// Lookup list for the banquet field: the header row has ORD 0 and so always sorts first, followed
// by banquets whose number or name matches :aParam, ordered by number and then name.
const char *kEventLookupSql =
    "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '연회번호' AS C0, '연회명' AS C1, '단체번호' AS C2 FROM DUAL "
    "UNION ALL SELECT 1, EVENT_NO, EVENT_NAME, MEMBER_NO FROM FA010MS "
    "WHERE EVENT_NO LIKE :aParam OR EVENT_NAME LIKE :aParam) L ORDER BY ORD, C0, C1";
// Turns a typed banquet number into its name; a number with no banquet gives no row.
const char *kEventNameSql = "SELECT EVENT_NAME AS name FROM FA010MS WHERE EVENT_NO = :param";
// Groups of the "40" range still in use (:param is today).
const char *kMemberLookupSql =
    "SELECT C0, C1, C2 FROM (SELECT 0 AS ORD, '단체번호' AS C0, '단체명' AS C1, '지역코드' AS C2 FROM DUAL "
    "UNION ALL SELECT 1, MEMBER_NO, MEMBER_NAME, NATION_CODE FROM BA040MS "
    "WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND USE_DATE_TO > :param "
    "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)) L ORDER BY ORD, C0";
// Turns a typed group number into its name, with no date or range filter, unlike the lookup list
// above.
const char *kMemberNameSql = "SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param";

// The order of these four names fixes the order of dateFields and weekdayLabels in the
// constructor, and so the index edtExit uses to pair a date field with its label.
const QStringList kDateParams = {QStringLiteral("aAccept_From"), QStringLiteral("aAccept_To"),
                                 QStringLiteral("aCheckin_From"), QStringLiteral("aCheckin_To")};

// The first four columns repeat the banquet; a repeat in the next row is blank.
constexpr int kRepeatColumns = 4;
// Counting from zero, the seventeen declared columns put the hidden EVENT_KEY last, at index 16.
// The double click reads the banquet from this column because the visible number may be blank on
// repeat rows.
constexpr int kKeyColumn = 16;   // the hidden event number of every row

// The search panel in two rows, so that it fits the frame's 1024 pixels: the
// two date ranges above, the banquet and the group (from the caption before
// `firstBelow`) below; Tab and Enter go through them in that order, then to
// the Search button.
void searchInTwoRows(app::TfrmFZS010 &screen, QWidget *firstBelow) {
    // The panel arrives as a single row of search widgets; they are moved into a two-line block
    // below.
    QHBoxLayout *row = screen.searchLayout();
    QList<QWidget *> fields;
    // Takes the widgets off the front of the row in order and stops at the first item that is not
    // a widget (a stretch or nested layout) or when the row is empty. Deleting the layout item
    // leaves its widget alive so it can be added again.
    while (row->count() > 0 && row->itemAt(0)->widget()) {
        QLayoutItem *item = row->takeAt(0);
        fields << item->widget();
        delete item;
    }
    // Widgets before the caption of `firstBelow` stay in the upper line, and that caption and
    // everything after it go to the lower one. If `firstBelow` is not in the list, indexOf gives
    // -1, `below` becomes -2 and every widget lands in the lower line.
    const qsizetype below = fields.indexOf(firstBelow) - 1;   // its caption
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    for (int part = 0; part < 2; ++part) {
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        // Part 0 takes the indices under `below` and part 1 those at or past it, so each widget is
        // added exactly once and keeps its original order.
        for (qsizetype i = 0; i < fields.size(); ++i)
            if ((i >= below) == (part == 1))
                line->addWidget(fields[i]);
        line->addStretch(1);
        rows->addLayout(line);
    }
    // The block goes in at position 0 with stretch 1, ahead of whatever non-widget items were left
    // in the row.
    row->insertLayout(0, rows, 1);
    // Two lines of 28 pixels plus 12 of margin: 68 pixels.
    screen.panSearch->setFixedHeight(12 + 2 * 28);
    QWidget *previous = nullptr;
    for (QWidget *w : fields + QList<QWidget *>{screen.bbtSearch}) {
        // Captions and any other widget without Tab focus are left out of the chain, so Tab goes
        // from field to field, and the Search button closes the chain.
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace

TfrmFAS060::TfrmFAS060(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("단체연회 객실 예약사항 조회"),
          .sql = QString::fromUtf8(kGroupRoomsSql),
          .search = {app::list::DateField(kDateParams[0], QStringLiteral("접수일자")),
                     app::list::DateField(kDateParams[1], QStringLiteral("∼")),
                     app::list::DateField(kDateParams[2], QStringLiteral("입실일자")),
                     app::list::DateField(kDateParams[3], QStringLiteral("∼")),
                     [] {
                         auto f = app::list::CodeField(QStringLiteral("aEvent_No"), QStringLiteral("연회번호"),
                                                       QStringLiteral("연회번호"), QString::fromUtf8(kEventLookupSql),
                                                       QString::fromUtf8(kEventNameSql), 80);
                         return f;
                     }(),
                     [] {
                         auto f = app::list::CodeField(QStringLiteral("aMember_No"), QStringLiteral("단체번호"),
                                                       QStringLiteral("단체번호"), QString::fromUtf8(kMemberLookupSql),
                                                       QString::fromUtf8(kMemberNameSql), 80);
                         // The group lookup's :param is supplied by a function returning today's
                         // date, so it only offers groups whose USE_DATE_TO is after the date
                         // taken when the function is called.
                         f.lookupParam = [] { return app::TodayYmd(); };
                         return f;
                     }()},
          .columns = {Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 80),
                      Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 130),
                      Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 80),
                      Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 110),
                      Integer(QStringLiteral("KEY_SEQ"), QStringLiteral("순번"), 40),
                      Date(QStringLiteral("CHECKIN_DATE"), QStringLiteral("입실일자"), 80),
                      Integer(QStringLiteral("NIGHTS"), QStringLiteral("박수"), 40),
                      Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장"), 90),
                      Text(QStringLiteral("DETAIL_NAME"), QStringLiteral("객실타입"), 80),
                      Integer(QStringLiteral("ROOM_CNT"), QStringLiteral("객실수"), 50),
                      Money(QStringLiteral("UNIT_AMT"), QStringLiteral("정상단가"), 80),
                      Money(QStringLiteral("SALE_AMT"), QStringLiteral("판매단가"), 80),
                      Text(QStringLiteral("CONFIRM_NAME"), QStringLiteral("승인여부"), 60).withAlign(Qt::AlignCenter),
                      Text(QStringLiteral("RSV_NO"), QStringLiteral("예약번호"), 90),
                      Text(QStringLiteral("REMARKS"), QStringLiteral("비고"), 120),
                      Text(QStringLiteral("ROOM_NO"), QStringLiteral("객실번호"), 70),
                      Text(QStringLiteral("EVENT_NO"), QStringLiteral("EVENT_KEY"), 0).withHidden()},
          .excelName = QStringLiteral("FAS060"),
          .landscape = true,
          .printForm = [](app::TfrmFZS010 &screen) -> std::unique_ptr<app::TfrmZZP010> {
              // The factory receives the base screen; the cast relies on this declaration being
              // used only by TfrmFAS060's constructor.
              auto form = std::make_unique<TfrmFAP060>();
              form->load(static_cast<TfrmFAS060 &>(screen));
              return form;
          },
          // Repeated banquets shown blank in the first four columns.
          .blankRepeats = kRepeatColumns,
          .repeatKey = kKeyColumn,
      }) {
    setObjectName(QStringLiteral("frmFAS060"));
    // Search fields are found by their parameter names, so these strings must match the
    // declaration above.
    wedt_Event_No = searchField(QStringLiteral("aEvent_No"));
    edt_Member_No = searchField(QStringLiteral("aMember_No"));
    wedt_Event_No->setMaxLength(10);
    edt_Member_No->setMaxLength(10);
    for (const QString &p : kDateParams) {
        dateFields << searchField(p);
        // Added in the order of kDateParams, so dateFields[i] and weekdayLabels[i] always belong
        // together.
        weekdayLabels << addWeekdayLabel(*this, p, false);
    }
    // The split runs after the weekday labels are added, so it sees the search row as finally
    // built.
    searchInTwoRows(*this, wedt_Event_No);
    // Keeps the four banquet columns in view while scrolling; these are the same columns that are
    // blanked on repeat rows.
    RealGrid10->setFrozenColumns(kRepeatColumns);
    lblHint = new QLabel(QStringLiteral("[ 룸정보 확인은 해당 자료를 더블 클릭 하세요 ]"));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setStyleSheet(QStringLiteral("color: red;"));
    lblHint->hide();
    addLeftButton(lblHint);
    // F11 and Shift+F11 print nothing here; the buttons do.
    popHotkeyPrint->setShortcut(QKeySequence());
    popHotkeyPreview->setShortcut(QKeySequence());
    // The clicked row is passed on, and the handler is wrapped in runHandler.
    connect(RealGrid10, &platform::Grid::cellDoubleClicked, this,
            [this](int row, int) { runHandler([this, row] { RealGrid10DblClick(row); }); });
}

void TfrmFAS060::edtExit(QWidget *control) {
    // The base handler runs first. Then, for a date field only, its weekday label is refreshed
    // from the field's value.
    TfrmFZS010::edtExit(control);
    // Any other control gives index -1, so no label changes.
    const int i = static_cast<int>(dateFields.indexOf(static_cast<QLineEdit *>(control)));
    if (i >= 0)
        showWeekday(weekdayLabels[i], static_cast<platform::TwMaskEdit *>(dateFields[i])->value());
}

void TfrmFAS060::bbtSearchClick() {
    TfrmFZS010::bbtSearchClick();
    // The double-click hint appears only when the search found rows.
    if (RealGrid10->rowCount() == 0)
        return;
    lblHint->show();
}

void TfrmFAS060::bbtCancelClick() {
    TfrmFZS010::bbtCancelClick();
    // Cancel always hides the hint, whatever the list held.
    lblHint->hide();
}

void TfrmFAS060::RealGrid10DblClick(int row) {
    // Rejects any row index outside the grid's rows.
    if (row < 0 || row >= RealGrid10->rowCount())
        return;
    const QString eventNo = RealGrid10->cell(row, kKeyColumn);
    // The dialog only opens for a banquet with at least one assigned room; otherwise an error box
    // is shown and nothing opens.
    if (!HasRoomAssignment(app::Db(), eventNo)) {
        app::ErrorBox(QStringLiteral("룸지정 정보가 업습니다."));
        return;
    }
    // The banquet's own row holds its names.
    int first = row;
    // Walks up while the row above has the same hidden key, because repeat rows have their first
    // four cells blanked. For example, if banquet rows are 3 to 5 and row 5 is clicked, first
    // becomes 3, whose cells 1 to 3 hold the banquet name, group number and group name.
    while (first > 0 && RealGrid10->cell(first - 1, kKeyColumn) == eventNo)
        --first;
    TfrmFAS061 dialog(this);
    dialog.EventNo = eventNo;
    dialog.EventName = RealGrid10->cell(first, 1);
    dialog.MemberNo = RealGrid10->cell(first, 2);
    dialog.MemberName = RealGrid10->cell(first, 3);
    // Tests set showModal so no blocking exec runs; without it the dialog runs modally here.
    if (showModal)
        showModal(dialog);
    else
        dialog.exec();
}

// ---- TfrmFAP060 ----

TfrmFAP060::TfrmFAP060() {
    setObjectName(QStringLiteral("qrpFAP060"));
    qrlTitle->text = QStringLiteral("객실현황 조회");
    // These columns name fields of the data table built in load. The three _VIEW fields are
    // formatted there and the others are copied as text.
    layoutPrintColumns(*this, {{"연회번호", "EVENT_NO", 78},
                               {"연회명", "EVENT_NAME", 120},
                               {"단체번호", "MEMBER_NO", 78},
                               {"단체명", "MEMBER_NAME", 100},
                               {"순번", "KEY_SEQ", 32, Qt::AlignRight},
                               {"입실일자", "CHECKIN_VIEW", 72, Qt::AlignCenter},
                               {"박수", "NIGHTS", 32, Qt::AlignRight},
                               {"영업장", "UPJANG_NAME", 80},
                               {"객실타입", "DETAIL_NAME", 70},
                               {"객실수", "ROOM_CNT", 40, Qt::AlignRight},
                               {"정상단가", "UNIT_VIEW", 66, Qt::AlignRight},
                               {"판매단가", "SALE_VIEW", 66, Qt::AlignRight},
                               {"승인", "CONFIRM_NAME", 34, Qt::AlignCenter},
                               {"예약번호", "RSV_NO", 76},
                               {"비고", "REMARKS", 96}});
}

void TfrmFAP060::load(TfrmFAS060 &screen) {
    ensureCreated();
    // The print heading shows the same search conditions the screen uses.
    qrlCondition->text = screen.searchConditions();
    // The report reruns the screen's own SQL with its current search values instead of copying the
    // grid, so every printed row carries its banquet fields in full.
    db::Query q(app::Db(), screen.declaration().sql);
    screen.searchFields().bind(q);
    const QStringList plain = {QStringLiteral("EVENT_NO"),    QStringLiteral("EVENT_NAME"), QStringLiteral("MEMBER_NO"),
                               QStringLiteral("MEMBER_NAME"), QStringLiteral("KEY_SEQ"),    QStringLiteral("NIGHTS"),
                               QStringLiteral("UPJANG_NAME"), QStringLiteral("DETAIL_NAME"), QStringLiteral("ROOM_CNT"),
                               QStringLiteral("CONFIRM_NAME"), QStringLiteral("RSV_NO"),    QStringLiteral("REMARKS")};
    // The table holds the twelve plain fields followed by the three formatted ones, and each row
    // is filled in this same order.
    cdsQuery = platform::print::DataTable(plain + QStringList{QStringLiteral("CHECKIN_VIEW"), QStringLiteral("UNIT_VIEW"),
                                                              QStringLiteral("SALE_VIEW")});
    for (q.open(); !q.eof(); q.next()) {
        QVariantList row;
        for (const QString &f : plain)
            row << q.str(f);
        const QString d = q.str(QStringLiteral("CHECKIN_DATE"));
        // The check-in date and the two amounts are formatted for print; the amounts are read as
        // 64-bit integers first.
        row << DashedDate(d) << ThousandsText(q.int64(QStringLiteral("UNIT_AMT")))
            << ThousandsText(q.int64(QStringLiteral("SALE_AMT")));
        cdsQuery.addRow(row);
    }
    qrpReport.setData(&cdsQuery);
}

} // namespace operations
