/*
 * Lists every banquet line booked at one outlet between two dates, with its event, group, menu or
 * room type, quantity, prices and total. The constructor hands the base list screen the statement,
 * the search fields and the columns, then keeps pointers to the fields the base builds and adds a
 * weekday label beside each date. edtExit checks each date as it loses focus, and bbtSearchClick
 * repeats those checks. It then requires a resolved outlet name and both weekday labels, and
 * checks the outlet's type before letting the base run the declared statement.
 */
#include "operations/fas030_outlet_reservations.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "operations/board_fields.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>
#include <QPushButton>

namespace operations {

namespace {

using namespace platform::cols;

// One statement with a branch per outlet type; the outlet's type (its row
// in JA010MS) decides which branch yields rows. Menu names are taken once
// per outlet and menu code.
const char *kSql = R"SQL(
SELECT ROW_NUMBER() OVER (ORDER BY L.LINE_DATE, L.LINE_TIME, L.EVENT_NO, L.KEY_SEQ) AS ROW_SEQ,
       L.EVENT_NO, L.EVENT_NAME, L.MEMBER_NO, L.MEMBER_NAME, L.LINE_DATE, L.LINE_TIME, L.MENU_NAME,
       L.QTY, L.UNIT_AMT, L.SALE_AMT, L.TOT_AMT
  FROM (SELECT A.EVENT_NO, A.KEY_SEQ, B.EVENT_NAME, B.MEMBER_NO, M.MEMBER_NAME,
               A.CHECKIN_DATE AS LINE_DATE, ' ' AS LINE_TIME, T.DETAIL_NAME AS MENU_NAME,
               A.ROOM_CNT AS QTY, A.UNIT_AMT, A.SALE_AMT, A.ROOM_CNT * A.SALE_AMT AS TOT_AMT
          FROM FA011MS A
          JOIN JA010MS J ON J.UPJANG_CODE = A.HOTEL_CODE AND J.UPJANG_TYPE = '10'
          JOIN FA010MS B ON B.EVENT_NO = A.EVENT_NO
          LEFT JOIN BA040MS M ON M.MEMBER_NO = B.MEMBER_NO
          LEFT JOIN ZX010MS T ON T.HEAD = 'DA009' AND T.DETAIL = A.ROOM_TYPE
         WHERE A.HOTEL_CODE = :Upjang_Code
           AND A.CHECKIN_DATE BETWEEN :Date_From AND :Date_To
        UNION ALL
        SELECT A.EVENT_NO, A.KEY_SEQ, B.EVENT_NAME, B.MEMBER_NO, M.MEMBER_NAME,
               A.START_DATE, A.START_TIME, N.MENU_NAME,
               A.PERSON_CNT, A.UNIT_AMT, A.SALE_AMT, A.PERSON_CNT * A.SALE_AMT
          FROM FA013MS A
          JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE AND J.UPJANG_TYPE IN ('30', '40', '50')
          JOIN FA010MS B ON B.EVENT_NO = A.EVENT_NO
          LEFT JOIN BA040MS M ON M.MEMBER_NO = B.MEMBER_NO
          LEFT JOIN (SELECT UPJANG_CODE, MENU_CODE, MIN(MENU_NAME) AS MENU_NAME
                       FROM JB010MS GROUP BY UPJANG_CODE, MENU_CODE) N
                 ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE
         WHERE A.UPJANG_CODE = :Upjang_Code
           AND A.START_DATE BETWEEN :Date_From AND :Date_To
        UNION ALL
        SELECT A.EVENT_NO, A.KEY_SEQ, B.EVENT_NAME, B.MEMBER_NO, M.MEMBER_NAME,
               A.START_DATE, A.START_TIME, N.MENU_NAME,
               A.PERSON_CNT, A.UNIT_AMT, A.SALE_AMT, A.PERSON_CNT * A.SALE_AMT
          FROM FA012MS A
          JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE AND J.UPJANG_TYPE = '60'
          JOIN FA010MS B ON B.EVENT_NO = A.EVENT_NO
          LEFT JOIN BA040MS M ON M.MEMBER_NO = B.MEMBER_NO
          LEFT JOIN (SELECT UPJANG_CODE, MENU_CODE, MIN(MENU_NAME) AS MENU_NAME
                       FROM JB010MS GROUP BY UPJANG_CODE, MENU_CODE) N
                 ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE
         WHERE A.UPJANG_CODE = :Upjang_Code
           AND A.START_DATE BETWEEN :Date_From AND :Date_To) L
 ORDER BY 1
)SQL";

// The title row has ORD 0 so it sorts ahead of the matched outlets. Only outlets marked in use are
// offered, matched by code or by name against :aParam.
const char *kLookupSql =
    "SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL "
    "UNION ALL SELECT 1, UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE USE_YN = 'Y' "
    "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0";
// This fills the name label beside the outlet code, and bbtSearchClick refuses to search while
// that label is empty, so an unknown code never reaches the statement.
const char *kNameSql = "SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param";

// The outlet types that have lines here.
bool hasLines(const QString &type) {
    // These are the UPJANG_TYPE values the branches of kSql join on: 10 for the room lines, 30, 40
    // and 50 for the FA013MS lines and 60 for the FA012MS lines. A type added to one place must be
    // added to the other. The list is built once, on the first call.
    static const QStringList types = {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("40"),
                                      QStringLiteral("50"), QStringLiteral("60")};
    return types.contains(type);
}

} // namespace

// The search field names must match the statement's binds (:Upjang_Code, :Date_From, :Date_To),
// and the column names must match its aliases, for the base screen to bind and fill them.
TfrmFAS030::TfrmFAS030(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("업장별 예약사항 조회"),
          .sql = QString::fromUtf8(kSql),
          .search = {app::list::CodeField(QStringLiteral("Upjang_Code"), QStringLiteral("* 영업장"),
                                          QStringLiteral("영업장"), QString::fromUtf8(kLookupSql),
                                          QString::fromUtf8(kNameSql)),
                     app::list::DateField(QStringLiteral("Date_From"), QStringLiteral("일 자")),
                     app::list::DateField(QStringLiteral("Date_To"), QStringLiteral("∼"))},
          .columns = {Integer(QStringLiteral("ROW_SEQ"), QStringLiteral("순번"), 40),
                      Text(QStringLiteral("EVENT_NO"), QStringLiteral("연회번호"), 80),
                      Text(QStringLiteral("EVENT_NAME"), QStringLiteral("연회명"), 150),
                      Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 80),
                      Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 130),
                      Date(QStringLiteral("LINE_DATE"), QStringLiteral("일자"), 80),
                      Text(QStringLiteral("LINE_TIME"), QStringLiteral("시간"), 45),
                      Text(QStringLiteral("MENU_NAME"), QStringLiteral("메뉴"), 130),
                      Integer(QStringLiteral("QTY"), QStringLiteral("수량"), 45),
                      Money(QStringLiteral("UNIT_AMT"), QStringLiteral("정상단가"), 80),
                      Money(QStringLiteral("SALE_AMT"), QStringLiteral("판매단가"), 80),
                      Money(QStringLiteral("TOT_AMT"), QStringLiteral("판매금액"), 90)},
          .excelName = QStringLiteral("FAS030"),
          .landscape = true,
      }) {
    setObjectName(QStringLiteral("frmFAS030"));
    // The pointers are looked up by the same names the declaration used, so a renamed field there
    // leaves these null.
    edt_Upjang_Code = searchField(QStringLiteral("Upjang_Code"));
    wlbl_Upjang_Code = searchFields().nameLabel(QStringLiteral("Upjang_Code"));
    med_From_Date = searchField(QStringLiteral("Date_From"));
    med_To_Date = searchField(QStringLiteral("Date_To"));
    // The weekday labels double as validity flags: checkDate clears one on a bad date, and
    // bbtSearchClick treats an empty label as an unusable date.
    wlbl_From_Yoil = addWeekdayLabel(*this, QStringLiteral("Date_From"), false);
    wlbl_To_Yoil = addWeekdayLabel(*this, QStringLiteral("Date_To"), false);
}

bool TfrmFAS030::checkDate(QLineEdit *field, QLabel *weekday) {
    // The unmasked value is checked, not the displayed text with its separators.
    const QString ymd = static_cast<platform::TwMaskEdit *>(field)->value();
    if (!app::IsValidDateDb(ymd)) {
        // The label is cleared before the message, so a failed date also fails the later label
        // check in bbtSearchClick.
        weekday->clear();
        app::ErrorBox(QStringLiteral("일자가 잘못되엇습니다"));
        field->setFocus();
        return false;
    }
    showWeekday(weekday, ymd);
    return true;
}

void TfrmFAS030::edtExit(QWidget *control) {
    // The base handling runs first, and only the two date fields get the extra check.
    TfrmFZS010::edtExit(control);
    if (control == med_From_Date)
        checkDate(med_From_Date, wlbl_From_Yoil);
    else if (control == med_To_Date)
        checkDate(med_To_Date, wlbl_To_Yoil);
}

void TfrmFAS030::bbtSearchClick() {
    // The base click may disable or hide the search button to refuse the search, so its state is
    // read afterwards, not the outcome of the call.
    TfrmZZS010::bbtSearchClick();
    if (!bbtSearch->isEnabled() || bbtSearch->isHidden())
        return;
    // Both dates are checked again here because a date can be typed without its field ever losing
    // focus.
    if (!checkDate(med_From_Date, wlbl_From_Yoil) || !checkDate(med_To_Date, wlbl_To_Yoil))
        return;
    const auto refuse = [](const QString &text, QWidget *field) {
        app::InfoBox(text);
        field->setFocus();
    };
    if (wlbl_Upjang_Code->text().isEmpty())
        return refuse(QStringLiteral("영업장을 정확히 입력하여 주세요"), edt_Upjang_Code);
    if (wlbl_From_Yoil->text().isEmpty())
        return refuse(QStringLiteral("일자를 정확히 입력하여 주세요"), med_From_Date);
    if (wlbl_To_Yoil->text().isEmpty())
        return refuse(QStringLiteral("일자를 정확히 입력하여 주세요"), med_To_Date);
    // Result mode is entered before the type test, so the early return must leave it again.
    SetResultMode(true);
    // An outlet of a type without lines here (golf, or none) has nothing to list.
    if (!hasLines(app::GetOutletType(edt_Upjang_Code->text().trimmed()))) {
        RealGrid10->clearRows();
        SetResultMode(false);
        SetStatusMessage(declaration().nothingFound);
        edt_Upjang_Code->setFocus();
        return;
    }
    // This runs kSql with the three search values bound by name.
    runDeclaredSearch();
}

} // namespace operations
