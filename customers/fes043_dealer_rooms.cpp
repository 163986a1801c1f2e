/*
 * Shows the room nights and room sales of dealer reservations that overlap a period, per office,
 * dealer and hotel. The figures appear in total and split into twelve check-in-month column pairs,
 * and a report of the same period can be opened. dealerRoomsSql wraps the per-reservation query in
 * a grouped select that spreads months with CASE sums and adds the office name from ZX010MS.
 * roomColumns declares grid columns under the same aliases. bbtSearchClick fills company_code,
 * date_from and date_to before the base runs the query. The office field looks up its name as it
 * changes, and the lookup button fills in the code.
 */
#include "customers/fes043_dealer_rooms.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "customers/coupon_support.h"
#include "customers/fes_report_viewers.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace customers {

namespace fes043_detail {

namespace cols = platform::cols;

// The reservations counted, one row each: the dealer's office, number and
// name, the hotel, the check-in month, room nights and amount.
const char *kReservations =
    "SELECT D.COMPANY_CODE, A.MEMBER_NO, B.MEMBER_NAME, J.UPJANG_NAME, SUBSTR(A.CHECKIN_DATE, 5, 2) AS "
    "CHECKIN_MONTH, "
    "CAST(A.NIGHTS AS BIGINT) * A.ROOM_CNT AS ROOM_NIGHTS, FN_CAI010_04(A.RSV_NO, A.ROOM_CNT) AS ROOM_AMT "
    "FROM CA010MS A JOIN AD010MS D ON D.SALES_EMP_NO = A.MEMBER_NO "
    "LEFT JOIN BB010MS B ON B.MEMBER_NO = A.MEMBER_NO LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "WHERE A.STATUS_CODE IN ('R', 'U') AND A.CHECKOUT_DATE >= :date_from AND A.CHECKIN_DATE <= :date_to "
    "AND A.MEMBER_NO LIKE '23%' AND (D.COMPANY_CODE = :company_code OR :company_code IS NULL)";

// The month is zero-padded to two digits, so 3 gives "03". This matches SUBSTR(CHECKIN_DATE, 5, 2)
// of a yyyymmdd date.
QString month(int m) {
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// There are six fixed columns plus a 객실수/매출 pair for each month, 30 in all, and every one is
// read-only. The field names ROOMS_01 through AMT_12 must match the aliases built in
// dealerRoomsSql.
QList<platform::GridColumn> roomColumns() {
    const QString head = QStringLiteral("구분"), total = QStringLiteral("합계매출");
    QList<platform::GridColumn> c = {
        cols::Text(QStringLiteral("LOCAL_NAME"), QStringLiteral("지역"), 80).withGroup(head),
        cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("딜러번호"), 92).withGroup(head),
        cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("딜러명"), 120).withGroup(head),
        cols::Text(QStringLiteral("UPJANG_NAME"), QStringLiteral("호텔"), 90).withGroup(head),
        cols::Money(QStringLiteral("TOT_ROOMS"), QStringLiteral("객실수"), 55).withGroup(total),
        cols::Money(QStringLiteral("TOT_AMT"), QStringLiteral("매출"), 95).withGroup(total),
    };
    for (int m = 1; m <= 12; ++m) {
        const QString group = QStringLiteral("%1월").arg(m);
        c << cols::Money(QStringLiteral("ROOMS_") + month(m), QStringLiteral("객실수"), 50).withGroup(group)
          << cols::Money(QStringLiteral("AMT_") + month(m), QStringLiteral("매출"), 85).withGroup(group);
    }
    for (platform::GridColumn &col : c)
        col.readOnly = true;
    return c;
}

} // namespace fes043_detail
using namespace fes043_detail;

// Each month fragment uses %1 four times, and arg replaces every occurrence. For month 3 this
// gives "R.CHECKIN_MONTH = '03' … AS ROOMS_03". The two-argument arg fills %1 and %2 in one pass,
// so the '%' of the LIKE pattern in kReservations is not taken as a placeholder. The LEFT JOIN
// keeps offices that have no ZX010MS name, with a null 지역. COMPANY_CODE is grouped so the rows can
// be ordered by it.
QString fes043::dealerRoomsSql() {
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral(
                      "CAST(SUM(CASE WHEN R.CHECKIN_MONTH = '%1' THEN R.ROOM_NIGHTS ELSE 0 END) AS BIGINT) "
                      "AS ROOMS_%1, "
                      "CAST(SUM(CASE WHEN R.CHECKIN_MONTH = '%1' THEN R.ROOM_AMT ELSE 0 END) AS BIGINT) "
                      "AS AMT_%1")
                      .arg(month(m));
    return QStringLiteral(
               "SELECT Z.DETAIL_NAME AS LOCAL_NAME, R.MEMBER_NO, R.MEMBER_NAME, R.UPJANG_NAME, "
               "CAST(SUM(R.ROOM_NIGHTS) AS BIGINT) AS TOT_ROOMS, CAST(SUM(R.ROOM_AMT) AS BIGINT) AS TOT_AMT, "
               "%1 FROM (%2) R LEFT JOIN ZX010MS Z ON Z.HEAD = 'A0020' AND Z.DETAIL = R.COMPANY_CODE "
               "GROUP BY R.COMPANY_CODE, Z.DETAIL_NAME, R.MEMBER_NO, R.MEMBER_NAME, R.UPJANG_NAME "
               "ORDER BY R.COMPANY_CODE, R.MEMBER_NO, R.UPJANG_NAME")
        .arg(months.join(QStringLiteral(", ")), QLatin1String(kReservations));
}

// The names in the parameter string are the ones bbtPreviewClick sets through setReportValue.
app::ReportDeclaration fes043::report() {
    return {.file = QStringLiteral("여행사객실실적조회.mrd"),
            .params = QStringLiteral("/rp [:aFrom] [:aTo] [:aOffice]")};
}

TfrmFER043::TfrmFER043(QWidget *parent) : TfrmFZP010(parent, fes043::report()) {
    setObjectName(QStringLiteral("frmFER043"));
    setWindowTitle(QStringLiteral("여행사 객실 실적"));
}

// The list has no procName. The window title is set to the object name.
TfrmFES043::TfrmFES043(QWidget *parent)
    : TfrmFZI020({.sql = fes043::dealerRoomsSql(), .columns = roomColumns(), .procName = QString()}, parent) {
    setObjectName(QStringLiteral("frmFES043"));
    setWindowTitle(QStringLiteral("frmFES043"));
    wedt_Date_From = coupons::PeriodEdit("wedt_Date_From", QStringLiteral("!9999-!99-99;0; "));
    wedt_Date_To = coupons::PeriodEdit("wedt_Date_To", QStringLiteral("!9999-!99-99;0; "));
    wedt_Local_Office = new platform::TwEdit;
    wedt_Local_Office->setObjectName(QStringLiteral("wedt_Local_Office"));
    // The office code is limited to three bytes.
    wedt_Local_Office->setMaxBytes(3);
    wedt_Local_Office->setFixedWidth(50);
    bbt_Local_Office = app::lookupButton(QStringLiteral("bbt_Local_Office"));
    wlbl_Local_Office = new QLabel;
    wlbl_Local_Office->setObjectName(QStringLiteral("wlbl_Local_Office"));
    wlbl_Local_Office->setMinimumWidth(120);
    addSearchField(new QLabel(QStringLiteral("* 조회기간")));
    addSearchField(wedt_Date_From);
    addSearchField(new QLabel(QStringLiteral("~")));
    addSearchField(wedt_Date_To);
    addSearchField(new QLabel(QStringLiteral("영업소")));
    addSearchField(wedt_Local_Office);
    addSearchField(bbt_Local_Office);
    addSearchField(wlbl_Local_Office, 1);
    for (QWidget *w : {static_cast<QWidget *>(wedt_Date_From), static_cast<QWidget *>(wedt_Date_To),
                       static_cast<QWidget *>(wedt_Local_Office)})
        bindEditField(w);
    setTabOrder(wedt_Date_From, wedt_Date_To);
    setTabOrder(wedt_Date_To, wedt_Local_Office);

    bbtPreview = new QPushButton(QStringLiteral("미리보기"));
    bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
    insertButtonBefore(bbtClose, bbtPreview);
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
    bindButton(bbt_Local_Office, [this] { bbt_Local_OfficeClick(); });
    // Each text change runs wedt_Local_OfficeChange through runHandler, so the name label follows
    // every keystroke and every code set by the lookup.
    connect(wedt_Local_Office, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { wedt_Local_OfficeChange(); }); });
    // Search and show only: Save, Add and Delete are not offered.
    offerSearchOnly({bbtSave});
}

// The period starts on January 1 of the current year, built from today's first four characters
// plus "0101", and ends today.
void TfrmFES043::FormShow() {
    TfrmFZI020::FormShow();
    const QString today = app::TodayYmd();
    wedt_Date_From->setValue(today.left(4) + QStringLiteral("0101"));
    wedt_Date_To->setValue(today);
}

void TfrmFES043::bbtSaveClick() {
    // Nothing is saved here; the key does nothing.
}

// Without a database this returns at once; otherwise the label shows the name found for the
// trimmed code.
void TfrmFES043::wedt_Local_OfficeChange() {
    if (!app::HasDb())
        return;
    app::LookupNameToLabel(wlbl_Local_Office, OfficeNameSql(), wedt_Local_Office->text().trimmed());
}

// The lookup opens with the current text. An empty result, as from a cancel, leaves the field
// unchanged. A chosen code goes into the field, which also refreshes the name label, and focus
// moves to the search button.
void TfrmFES043::bbt_Local_OfficeClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("영업소"), OfficeLookupSql(), code, name,
                    wedt_Local_Office->text().trimmed());
    if (code.isEmpty())
        return;
    wedt_Local_Office->setText(code);
    bbtSearch->setFocus();
}

// Both dates must be valid yyyymmdd dates. Focus goes to the first bad one: if From is valid, To
// must be the bad one. An empty office is bound as a null QVariant, so the query's company_code IS
// NULL branch admits every office.
void TfrmFES043::bbtSearchClick() {
    ensureCreated();
    const QString from = wedt_Date_From->value(), to = wedt_Date_To->value();
    if (!app::IsYmdDate(from) || !app::IsYmdDate(to)) {
        platform::ErrorBox(QStringLiteral("조회기간을 확인하세요."));
        (app::IsYmdDate(from) ? wedt_Date_To : wedt_Date_From)->setFocus();
        throw app::SilentAbort{};
    }
    const QString office = wedt_Local_Office->text().trimmed();
    db::Query &q = qryQuery();
    q.setParam(QStringLiteral("company_code"), office.isEmpty() ? QVariant() : QVariant(office));
    q.setParam(QStringLiteral("date_from"), from);
    q.setParam(QStringLiteral("date_to"), to);
    TfrmFZI020::bbtSearchClick();
}

// The report receives the dates and office exactly as typed, without the checks of bbtSearchClick.
// Each press opens a new window.
void TfrmFES043::bbtPreviewClick() {
    SetStatusMessage(QString());
    app::guardButton(bbtPreview);
    auto *window = new TfrmFER043;
    window->setReportValue(QStringLiteral("aFrom"), wedt_Date_From->value());
    window->setReportValue(QStringLiteral("aTo"), wedt_Date_To->value());
    window->setReportValue(QStringLiteral("aOffice"), wedt_Local_Office->text().trimmed());
    window->show();
}

} // namespace customers
