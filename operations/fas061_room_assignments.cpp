/*
 * Builds one room-assignment query for an event and reads it in three ways, each with its own
 * room-number form: a presence check, the dialog's grid and the print form. The dialog expects
 * EventNo, EventName, MemberNo and MemberName to be set before it is shown. FormShow then copies
 * them to the labels and loads the grid. The print button fills TfrmFAP061 from the same fields
 * and previews it, and the Excel button opens the report viewer for the event number shown in the
 * label.
 */
#include "operations/fas061_room_assignments.h"

#include "app/excel_export.h"
#include "app/running_values.h"
#include "db/query.h"
#include "operations/board_fields.h"
#include "operations/far040_board_reports.h"
#include "platform/grid/grid.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

// Picks the ROOM_NO expression and splices it into %1, so the rest of the query is identical for
// all three uses. For example, the Short form turns ROOM_NO 'XY123' into '123'.
QString RoomAssignmentSql(RoomNumber number) {
    QString room = QStringLiteral("R.ROOM_NO");
    if (number == RoomNumber::Short)
        room = QStringLiteral("SUBSTR(R.ROOM_NO, 3, 3)");
    else if (number == RoomNumber::Print)
        room = QStringLiteral("CASE WHEN R.DONG_GUBUN IN ('05', '06') THEN R.ROOM_NO ELSE SUBSTR(R.ROOM_NO, 3, 3) END");
    // RANK1 counts within a date in building-name order, so only a date's first row shows the
    // date. RANK2 restarts for each building code within the date, so each building's first row
    // shows its name. Rows tied on every ordering key share a rank, and each of them shows the
    // value. Only reservations named in the event's FA011MS lines are read.
    return QStringLiteral(
               "SELECT CASE WHEN R.RANK1 = 1 THEN R.TASK_DATE ELSE '' END AS CHECKIN_DATE, "
               "       CASE WHEN R.RANK2 = 1 THEN R.DONG_SHORT_NAME ELSE '' END AS DONG_SHORT_NAME, "
               "       %1 AS ROOM_NO, R.UPJANG_NAME, R.TYPE_NAME, R.RSV_NO "
               "  FROM (SELECT D.TASK_DATE, D.ROOM_NO, D.RSV_NO, W.DONG_GUBUN, W.DONG_SHORT_NAME, J.UPJANG_NAME, "
               "               T.DETAIL_NAME AS TYPE_NAME, "
               "               RANK() OVER (PARTITION BY D.TASK_DATE ORDER BY W.DONG_SHORT_NAME, D.ROOM_NO, "
               "                            J.UPJANG_NAME, T.DETAIL_NAME) AS RANK1, "
               "               RANK() OVER (PARTITION BY D.TASK_DATE, W.DONG_GUBUN ORDER BY D.ROOM_NO, "
               "                            J.UPJANG_NAME, T.DETAIL_NAME) AS RANK2 "
               "          FROM DA100MS D "
               "          JOIN DZ020MS Z ON Z.ROOM_NO = D.ROOM_NO "
               "          JOIN DZ022MS Y ON Y.UPJANG_CODE = Z.UPJANG_CODE AND Y.ROOM_TYPE = Z.ROOM_TYPE "
               "          JOIN JA010MS J ON J.UPJANG_CODE = Z.UPJANG_CODE "
               "          JOIN ZX010MS T ON T.HEAD = 'DA009' AND T.DETAIL = Z.ROOM_TYPE "
               "          JOIN DZ021MS W ON W.DONG_GUBUN = SUBSTR(D.ROOM_NO, 1, 2) "
               "         WHERE D.RSV_NO IN (SELECT L.RSV_NO FROM FA011MS L WHERE L.EVENT_NO = :aEventNo)) R "
               " ORDER BY R.TASK_DATE, R.RANK1, R.ROOM_NO")
        .arg(room);
}

bool HasRoomAssignment(db::Connection &c, const QString &eventNo) {
    // The Whole form is used because only whether a row exists, and what it holds, matters here.
    db::Query q(c, RoomAssignmentSql(RoomNumber::Whole));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    q.open();
    // An event with no assigned room gives no row and returns false. Otherwise the first row,
    // ordered by date and RANK1, is the one that carries the date.
    return !q.eof() && !q.str(QStringLiteral("CHECKIN_DATE")).isEmpty();
}

// ---- TfrmFAP061 ----

TfrmFAP061::TfrmFAP061() {
    using namespace platform::print;
    setObjectName(QStringLiteral("qrpFAP061"));
    qrlTitle->text = QStringLiteral("룸지정 현황");
    qrlCondition->text.clear();
    // Enlarges the header by px(40) to make room for two lines. The first label starts 38 above
    // the new bottom and the second 18 below it, so the second ends 4 above the bottom.
    qrbHeader->setHeight(qrbHeader->height() + px(40));
    const double top = qrbHeader->height() - px(38);
    qrlEvent = &qrbHeader->addLabel(QStringLiteral("qrlEvent"), {0, top, px(700), px(16)}, QString(),
                                    Qt::AlignLeft | Qt::AlignVCenter);
    qrlMember = &qrbHeader->addLabel(QStringLiteral("qrlMember"), {0, top + px(18), px(700), px(16)}, QString(),
                                     Qt::AlignLeft | Qt::AlignVCenter);
    layoutPrintColumns(*this, {{"일 자", "CHECKIN_VIEW", 100, Qt::AlignCenter},
                               {"동이름", "DONG_SHORT_NAME", 110},
                               {"객실번호", "ROOM_NO", 100, Qt::AlignCenter},
                               {"호텔구분", "UPJANG_NAME", 140},
                               {"객실타입", "TYPE_NAME", 130},
                               {"예약번호", "RSV_NO", 110, Qt::AlignCenter}});
}

void TfrmFAP061::load(db::Connection &c, const QString &eventNo, const QString &eventName, const QString &memberNo,
                      const QString &memberName) {
    ensureCreated();
    qrlCompany->text = QStringLiteral("필로타모산리조트");
    qrlCompanyEng->text = QStringLiteral("PILO TAMSAN RESORT");
    qrlEvent->text = QStringLiteral("연회번호 : %1  %2").arg(eventNo, eventName);
    qrlMember->text = QStringLiteral("단체번호 : %1  %2").arg(memberNo, memberName);
    // The event is bound to the query; nothing is defined in the database,
    // so two workstations printing at once each read their own event.
    db::Query q(c, RoomAssignmentSql(RoomNumber::Print));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    cdsQuery = platform::print::DataTable(
        {QStringLiteral("CHECKIN_VIEW"), QStringLiteral("DONG_SHORT_NAME"), QStringLiteral("ROOM_NO"),
         QStringLiteral("UPJANG_NAME"), QStringLiteral("TYPE_NAME"), QStringLiteral("RSV_NO")});
    for (q.open(); !q.eof(); q.next()) {
        const QString d = q.str(QStringLiteral("CHECKIN_DATE"));
        // Cells are added in the order of the table's columns; only the date is reformatted.
        cdsQuery.addRow({DashedDate(d),
                         q.str(QStringLiteral("DONG_SHORT_NAME")), q.str(QStringLiteral("ROOM_NO")),
                         q.str(QStringLiteral("UPJANG_NAME")), q.str(QStringLiteral("TYPE_NAME")),
                         q.str(QStringLiteral("RSV_NO"))});
    }
    qrpReport.setData(&cdsQuery);
}

// ---- TfrmFAS061 ----

TfrmFAS061::TfrmFAS061(QWidget *parent) : TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS061"));
    setWindowTitle(QStringLiteral("룸지정 현황"));
    resize(640, 480);
    auto *root = new QVBoxLayout(panMain);
    auto *head = new QGridLayout;
    // Each value label gets the same blue text and an object name matching its member.
    const auto blue = [](const char *name) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QStringLiteral("color: blue;"));
        return l;
    };
    lbl_Event_No = blue("lbl_Event_No");
    lbl_Event_Name = blue("lbl_Event_Name");
    lbl_Member_No = blue("lbl_Member_No");
    lbl_Member_Name = blue("lbl_Member_Name");
    head->addWidget(new QLabel(QStringLiteral("연회번호")), 0, 0);
    head->addWidget(lbl_Event_No, 0, 1);
    head->addWidget(lbl_Event_Name, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("단체번호")), 1, 0);
    head->addWidget(lbl_Member_No, 1, 1);
    head->addWidget(lbl_Member_Name, 1, 2);
    // The name column takes the spare width.
    head->setColumnStretch(2, 1);
    root->addLayout(head);
    rgr_Room = new platform::Grid;
    rgr_Room->setObjectName(QStringLiteral("rgr_Room"));
    platform::GridOptions opts;
    // Clicks select whole rows.
    opts.rowSelect = true;
    rgr_Room->setOptions(opts);
    using namespace platform::cols;
    rgr_Room->setColumns({Date(QStringLiteral("CHECKIN_DATE"), QStringLiteral("일자"), 85),
                          Text(QStringLiteral("DONG_SHORT_NAME"), QStringLiteral("동이름"), 90),
                          Text(QStringLiteral("ROOM_NO"), QStringLiteral("객실번호"), 70).withAlign(Qt::AlignCenter),
                          Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("호텔구분"), 120),
                          Text(QStringLiteral("TYPE_NAME"), QStringLiteral("객실타입"), 110),
                          Text(QStringLiteral("RSV_NO"), QStringLiteral("예약번호"), 100)});
    root->addWidget(rgr_Room);
    bbtExcel = app::makeBarButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
    bbtPrint = app::makeBarButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
    addButton(bbtExcel);
    addButton(bbtPrint);
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
    bindButton(bbtPrint, [this] { bbtPrintClick(); });
    // F11 runs the same print as the button.
    addHotkey(QStringLiteral("popHotkeyPrint"), QStringLiteral("출력"), QKeySequence(Qt::Key_F11),
              [this] { bbtPrintClick(); });
}

// The four event fields must already be set, as TfrmFAS060 does before showing. FormShow copies
// them to the labels and rereads the rooms each time the dialog is shown.
void TfrmFAS061::FormShow() {
    TfrmZZH000::FormShow();
    lbl_Event_No->setText(EventNo);
    lbl_Event_Name->setText(EventName);
    lbl_Member_No->setText(MemberNo);
    lbl_Member_Name->setText(MemberName);
    // The dialog uses the Short room numbers, while the print uses the Print form.
    db::Query q(app::Db(), RoomAssignmentSql(RoomNumber::Short));
    q.setParam(QStringLiteral("aEventNo"), EventNo);
    // Rows are cleared first so a second showing does not append; beginLoad and endLoad bracket
    // the additions.
    rgr_Room->clearRows();
    rgr_Room->beginLoad();
    for (q.open(); !q.eof(); q.next())
        rgr_Room->addRow({q.str(QStringLiteral("CHECKIN_DATE")), q.str(QStringLiteral("DONG_SHORT_NAME")),
                          q.str(QStringLiteral("ROOM_NO")), q.str(QStringLiteral("UPJANG_NAME")),
                          q.str(QStringLiteral("TYPE_NAME")), q.str(QStringLiteral("RSV_NO"))});
    rgr_Room->endLoad();
}

void TfrmFAS061::bbtExcelClick() {
    // The report server's version of the list, in a window of its own.
    auto *viewer = new TfrmFAR061(lbl_Event_No->text());
    viewer->show();
}

void TfrmFAS061::bbtPrintClick() {
    // The wait cursor stays up through the query and the preview, until the function returns.
    app::WaitCursor wait;
    TfrmFAP061 form;
    // The print is read on the application's connection with the dialog's own fields, not the
    // label texts.
    form.load(app::Db(), EventNo, EventName, MemberNo, MemberName);
    form.preview(this);
}

} // namespace operations
