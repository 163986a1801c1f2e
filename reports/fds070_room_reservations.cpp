/*
 * Builds the room-reservation list on the shared list frame TfrmFZS010. The constructor hands the
 * frame the query, six search fields, the grid columns and an extra binding, then fetches the
 * generated widgets by parameter name into the header's members. A search first checks both dates
 * and only then lets the frame run the query. Cancelling also empties both member fields and their
 * name labels. The start date drives the end date: each change of the start is copied into the
 * end, so the end has to be set after the start.
 */
#include "reports/fds070_room_reservations.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace fds070_detail {

using namespace platform::cols;

// Reservations "R" and "U" whose stay overlaps the period; package and
// dealer names outer-joined, the way and status names from the common
// codes, the amount and rooms from the room module's functions.
const char *kReservationsSql = R"SQL(
SELECT SUBSTR(C1.RSV_NO, 3, 8) AS RSV_NO, C1.ACCEPT_NO, B1.MEMBER_NAME, C1.MEMBER_NO, C1.ACCEPT_NAME,
       C1.GUEST_NAME, C1.GUEST_TEL_NO, C1.GUEST_TYPE, C1.ROOM_TYPE, C1.CHECKIN_DATE, C1.NIGHTS, C1.ROOM_CNT,
       FN_CAI010_04(C1.RSV_NO, C1.ROOM_CNT) AS USE_AMT, FN_CAI010_05(C1.RSV_NO) AS ROOM_NO,
       Z2.DETAIL_NAME AS RSV_WAY_NAME,
       CASE WHEN C1.CHECKIN_YN = 'Y' THEN '투숙' ELSE Z3.DETAIL_NAME END AS STATUS_NAME,
       REPLACE(C1.REMARKS, :crlf, ' ') AS REMARKS,
       CASE WHEN C1.U_DATE IS NULL THEN NULL
            ELSE SUBSTR(C1.U_DATE, 3, 2) || '/' || SUBSTR(C1.U_DATE, 5, 2) || '/' || SUBSTR(C1.U_DATE, 7, 2) || ' ' ||
                 SUBSTR(C1.U_DATE, 9, 2) || ':' || SUBSTR(C1.U_DATE, 11, 2) || ', ' || COALESCE(E.EMP_NAME, '') END
           AS U_DATE_NAME
  FROM CA010MS C1
  LEFT JOIN BB010MS B1 ON B1.MEMBER_NO = C1.MEMBER_NO
  LEFT JOIN ZX010MS Z2 ON Z2.HEAD = 'C0017' AND Z2.DETAIL = C1.RSV_WAY
  LEFT JOIN ZX010MS Z3 ON Z3.HEAD = 'C0001' AND Z3.DETAIL = C1.STATUS_CODE
  LEFT JOIN ZA010MS E ON E.EMP_NO = C1.U_EMP_NO
 WHERE C1.STATUS_CODE IN ('R', 'U')
   AND C1.CHECKIN_DATE <= :checkdate_to AND C1.CHECKOUT_DATE > :checkdate_from
   AND (CAST(:pkg AS VARCHAR) IS NULL OR C1.ACCEPT_NO LIKE '53%')
   AND (CAST(:dealer AS VARCHAR) IS NULL OR C1.MEMBER_NO LIKE '23%')
   AND (:accept_no IS NULL OR C1.ACCEPT_NO = :accept_no)
   AND (:member_no IS NULL OR C1.MEMBER_NO = :member_no)
 ORDER BY C1.CHECKIN_DATE, C1.RSV_NO
)SQL";

// Packages ("53") or dealers ("23") still in use (:param is today).
QString nameLookupSql(const char *codeTitle, const char *nameTitle, const char *prefix) {
    // The title row (ORD 0) always sorts first, followed by the members in code order. With prefix
    // "53" the condition reads MEMBER_NO LIKE '53%'. Only members whose USE_DATE_TO is on or after
    // :param are offered, and the typed text in :aParam is matched against both the number and the
    // name.
    return QStringLiteral("SELECT C0, C1 FROM (SELECT 0 AS ORD, '%1' AS C0, '%2' AS C1 FROM DUAL "
                          "UNION ALL SELECT 1, MEMBER_NO, MEMBER_NAME FROM BB010MS "
                          "WHERE MEMBER_NO LIKE '%3%' AND USE_DATE_TO >= :param "
                          "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)) L ORDER BY ORD, C0")
        .arg(QString::fromUtf8(codeTitle), QString::fromUtf8(nameTitle), QLatin1String(prefix));
}
// Fills the field's name label with the member whose number equals the typed text exactly; the
// package field and the dealer field share this query.
const char *kNameSql = "SELECT MEMBER_NAME AS name FROM BB010MS WHERE MEMBER_NO = :param";

app::list::SearchField memberField(const char *param, const char *caption, const char *title, const char *codeTitle,
                                   const char *nameTitle, const char *prefix) {
    // The field is 80 wide. Its lookup carries the prefix, so the package field lists only "53"
    // members and the dealer field only "23" members.
    auto f = app::list::CodeField(QLatin1String(param), QString::fromUtf8(caption), QString::fromUtf8(title),
                                  nameLookupSql(codeTitle, nameTitle, prefix), QString::fromUtf8(kNameSql), 80);
    // The lookup's :param is today's date, worked out each time the lambda is called, so members
    // whose USE_DATE_TO has already passed are not offered.
    f.lookupParam = [] { return app::TodayYmd(); };
    return f;
}

// A plain date field with no initial value of its own. The start date gets today in FormShow, and
// the end date follows the start.
app::list::SearchField checkDate(const char *param, const char *caption) {
    auto f = app::list::DateField(QLatin1String(param), QString::fromUtf8(caption));
    return f;
}

// Every column is a text column, USE_AMT included. Only its alignment is set to the right, so the
// amount shows exactly as the function returns it.
QList<platform::GridColumn> reservationColumns() {
    return {Text(QStringLiteral("RSV_NO"), QStringLiteral("예약번호"), 75),
            Text(QStringLiteral("ACCEPT_NO"), QStringLiteral("패키지번호"), 80),
            Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("패키지/회원명"), 110),
            Text(QStringLiteral("MEMBER_NO"), QStringLiteral("딜러번호"), 80),
            Text(QStringLiteral("ACCEPT_NAME"), QStringLiteral("신청자/딜러명"), 100),
            Text(QStringLiteral("GUEST_NAME"), QStringLiteral("고객명"), 70),
            Text(QStringLiteral("GUEST_TEL_NO"), QStringLiteral("고객전화번호"), 100),
            Text(QStringLiteral("GUEST_TYPE"), QStringLiteral("우대구분"), 60),
            Text(QStringLiteral("ROOM_TYPE"), QStringLiteral("객실형"), 50),
            Text(QStringLiteral("CHECKIN_DATE"), QStringLiteral("입실일자"), 75),
            Text(QStringLiteral("NIGHTS"), QStringLiteral("박수"), 40),
            Text(QStringLiteral("ROOM_CNT"), QStringLiteral("객실수"), 45),
            Text(QStringLiteral("USE_AMT"), QStringLiteral("사용요금"), 80).withAlign(Qt::AlignRight | Qt::AlignVCenter),
            Text(QStringLiteral("ROOM_NO"), QStringLiteral("객실번호"), 90),
            Text(QStringLiteral("RSV_WAY_NAME"), QStringLiteral("예약방법"), 70),
            Text(QStringLiteral("STATUS_NAME"), QStringLiteral("상태"), 50),
            Text(QStringLiteral("REMARKS"), QStringLiteral("비  고"), 160),
            Text(QStringLiteral("U_DATE_NAME"), QStringLiteral("입력일시"), 130)};
}

} // namespace fds070_detail
using namespace fds070_detail;

// Binding :crlf to CR LF lets the query replace each line break in a remark with a space. The
// period keeps stays with CHECKIN_DATE <= end and CHECKOUT_DATE > start, so a guest checking out
// on the first day is left out and a guest checking in on the last day is counted. The "전체" items
// of both combos carry QString(). The query drops the package or dealer condition when its
// parameter is null, and with "Y" it keeps only numbers starting "53" or "23".
TfrmFDS070::TfrmFDS070(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("frmFDS070"),
          .sql = QString::fromUtf8(kReservationsSql),
          .search = {checkDate("checkdate_from", "* 입실/유숙"), checkDate("checkdate_to", "∼"),
                     app::list::ComboField(QStringLiteral("pkg"), QStringLiteral("예약구분"),
                                           {{QString(), QStringLiteral("전체")}, {QStringLiteral("Y"), QStringLiteral("패키지")}}, 80),
                     app::list::ComboField(QStringLiteral("dealer"), QStringLiteral("딜러구분"),
                                           {{QString(), QStringLiteral("전체")}, {QStringLiteral("Y"), QStringLiteral("딜러")}}, 70),
                     memberField("accept_no", "패키지 No", "패키지", "패키지", "패키지명", "53"),
                     memberField("member_no", "딜러 No", "딜러", "딜러번호", "딜러명", "23")},
          .columns = reservationColumns(),
          .excelName = QStringLiteral("FDS070"),
          .landscape = true,
          .bindMore = [](db::Query &q) { q.setParam(QStringLiteral("crlf"), QStringLiteral("\r\n")); },
      }) {
    setObjectName(QStringLiteral("frmFDS070"));
    app::list::SearchFields &f = searchFields();
    // The widgets are found by the parameter names given to the frame above. Both date fields are
    // taken as TwMaskEdit, whose value() and setValue() the handlers below use.
    wmeCheckDateFrom = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("checkdate_from")));
    wmeCheckDateTo = static_cast<platform::TwMaskEdit *>(searchField(QStringLiteral("checkdate_to")));
    wmeCheckDateFrom->setObjectName(QStringLiteral("wmeCheckDateFrom"));
    wmeCheckDateTo->setObjectName(QStringLiteral("wmeCheckDateTo"));
    cmbPkg = qobject_cast<QComboBox *>(searchWidget(QStringLiteral("pkg")));
    CmbDealer = qobject_cast<QComboBox *>(searchWidget(QStringLiteral("dealer")));
    cmbPkg->setObjectName(QStringLiteral("cmbPkg"));
    CmbDealer->setObjectName(QStringLiteral("CmbDealer"));
    // Each member field comes with the lookup button and name label the frame built for it.
    // wedMember pairs with accept_no (the package), and WedMemberDealer pairs with member_no (the
    // dealer).
    wedMember = searchField(QStringLiteral("accept_no"));
    sbtMemberPkg = f.lookupButton(QStringLiteral("accept_no"));
    wlbMember = f.nameLabel(QStringLiteral("accept_no"));
    WedMemberDealer = searchField(QStringLiteral("member_no"));
    sbtMemberDealer = f.lookupButton(QStringLiteral("member_no"));
    WlbMemberDealer = f.nameLabel(QStringLiteral("member_no"));
    wedMember->setObjectName(QStringLiteral("wedMember"));
    WedMemberDealer->setObjectName(QStringLiteral("WedMemberDealer"));
    // Member numbers are limited to ten characters.
    wedMember->setMaxLength(10);
    WedMemberDealer->setMaxLength(10);
    // Six fields on one line at the frame's smallest width.
    for (QWidget *w : {static_cast<QWidget *>(wmeCheckDateFrom), static_cast<QWidget *>(wmeCheckDateTo)})
        w->setFixedWidth(80);
    cmbPkg->setFixedWidth(64);
    CmbDealer->setFixedWidth(56);
    wedMember->setFixedWidth(80);
    WedMemberDealer->setFixedWidth(80);
    wlbMember->setMinimumWidth(36);
    WlbMemberDealer->setMinimumWidth(36);
    // Every text change of the start date, whether typed or set in code, rewrites the end date. A
    // longer period therefore needs the start to be entered first and the end afterwards.
    connect(wmeCheckDateFrom, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { wmeCheckDateFromChange(); }); });
}

// Overwrites any end date already entered; an empty start empties the end as well.
void TfrmFDS070::wmeCheckDateFromChange() { wmeCheckDateTo->setValue(wmeCheckDateFrom->value()); }

void TfrmFDS070::FormShow() {
    TfrmFZS010::FormShow();
    // Setting today here also reaches the end date through the textChanged connection, and both
    // combos go back to their first item, "전체".
    wmeCheckDateFrom->setValue(app::TodayYmd());
    cmbPkg->setCurrentIndex(0);
    CmbDealer->setCurrentIndex(0);
}

void TfrmFDS070::bbtSearchClick() {
    for (platform::TwMaskEdit *d : {wmeCheckDateFrom, wmeCheckDateTo}) {
        const QString v = d->value();
        // An empty date passes unchanged. Any other value must be exactly eight characters and a
        // valid date; a seven-character value, for example, fails before the date check runs.
        if (!v.isEmpty() && (v.size() != 8 || !app::IsValidDateDb(v))) {
            // On the first bad date (the start is checked before the end), the status is cleared,
            // the search button guarded, the message shown and that date focused; no search runs.
            SetStatusMessage(QString());
            app::guardButton(bbtSearch);
            platform::ErrorBox(QStringLiteral("일자가 잘못되었습니다."));
            d->setFocus();
            return;
        }
    }
    // Only empty or valid dates reach the frame's own search.
    TfrmFZS010::bbtSearchClick();
}

void TfrmFDS070::bbtCancelClick() {
    // After the frame's own cancel, the two member codes and their names are emptied and focus
    // returns to the package field.
    TfrmFZS010::bbtCancelClick();
    wedMember->clear();
    WedMemberDealer->clear();
    wlbMember->clear();
    WlbMemberDealer->clear();
    wedMember->setFocus();
}

} // namespace reports
