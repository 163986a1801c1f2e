#include "contracts/fai010_header.h"

#include "contracts/fai010_contract_data.h"

namespace contracts::fai010 {

namespace fai010_header_detail {

using K = app::RecordField::Kind;
using C = HeaderField::Control;
constexpr unsigned kLoaded = HeaderField::Loaded, kShown = HeaderField::Shown, kSent = HeaderField::SentAsShown,
                   kFocused = HeaderField::Focused, kWalked = HeaderField::Walked;
// Most fields: loaded, in the snapshot, sent as shown, focused by a refusal.
constexpr unsigned kPlain = kLoaded | kShown | kSent | kFocused;
// The values the save sends back as they were loaded or set by the approval.
constexpr unsigned kKept = kLoaded | kShown | kSent;

QList<HeaderField> declare() {
    const auto code = [](const char *control, const char *column, const char *button, const char *label,
                         const QString &caption, const QString &nameSql, int maxChars = 3) {
        HeaderField f;
        f.control = QLatin1String(control);
        f.column = QLatin1String(column);
        f.kind = K::Code;
        f.maxChars = maxChars;
        f.caption = caption;
        f.uses = kPlain;
        f.button = QLatin1String(button);
        f.label = QLatin1String(label);
        f.nameSql = nameSql;
        return f;
    };
    const auto field = [](const char *control, const char *column, K kind, C made, int maxChars,
                          const QString &caption, unsigned uses) {
        HeaderField f;
        f.control = QLatin1String(control);
        f.column = QLatin1String(column);
        f.kind = kind;
        f.made = made;
        f.maxChars = maxChars;
        f.caption = caption;
        f.uses = uses;
        return f;
    };
    const auto text = [&](const char *control, const char *column, int maxChars, const QString &caption,
                          unsigned uses = kPlain) { return field(control, column, K::Text, C::Edit, maxChars, caption, uses); };
    const auto refusingText = [&](const char *control, const char *column, int maxChars, const QString &caption,
                                  bool korean) {
        HeaderField f = text(control, column, maxChars, caption);
        f.refuseLonger = true;
        f.koreanInput = korean;
        return f;
    };
    const auto date = [&](const char *control, const char *column, const QString &caption, unsigned uses) {
        return field(control, column, K::Date, C::DateEdit, 0, caption, uses);
    };
    const auto number = [&](const char *control, const char *column, const QString &caption, unsigned uses) {
        return field(control, column, K::Number, C::NumEdit, 0, caption, uses);
    };
    const auto choice = [&](const char *control, const char *column, const QString &caption, unsigned uses) {
        HeaderField f = field(control, column, K::Choice, C::Combo, 0, caption, uses);
        f.firstWhenUnknown = true;
        return f;
    };
    const auto required = [](HeaderField f, const QString &message, SaveFocus focus) {
        f.requiredMessage = message;
        f.requiredFocus = focus;
        return f;
    };
    const auto commonName = [](const char *head) { return name_sql::commonCode(QLatin1String(head)); };
    const auto staff = [&](const char *control, const char *column, const char *button, const char *label,
                           const QString &caption, const QString &nameSql) {
        HeaderField f = code(control, column, button, label, caption, nameSql, 10);
        f.nameKeyChars = nameSql.isEmpty() ? 0 : 8;
        return f;
    };
    // Read by the search through an expression of its own.
    const auto readAs = [](HeaderField f, const char *expression) {
        f.loadExpression = QLatin1String(expression);
        return f;
    };
    // A protected column of the customer, decoded as it is read.
    const auto decoded = [&](HeaderField f) {
        f.loadExpression = QStringLiteral("FN_ZA010MS_04(a.%1)").arg(f.column);
        return f;
    };
    // In the walk of Tab and Enter.
    const auto walked = [](HeaderField f) {
        f.uses |= kWalked;
        return f;
    };

    QList<HeaderField> fields;
    // ---- The walk, down each column of the header in turn: the event (the
    // group first: its name and fill are the screen's own), ...
    fields << walked(required(code("wedt_Member_No", "MEMBER_NO", "bbt_Member_No", "wlbl_Member_Name",
                                   QStringLiteral("단체번호"), QString(), 10),
                              QStringLiteral("* 단체번호 필수입력사항입니다"), SaveFocus::GroupNo))
           << walked(required(refusingText("wedt_Event_Name", "EVENT_NAME", 30, QStringLiteral("연회명"), true),
                              QStringLiteral("* 연회명 필수입력사항입니다"), SaveFocus::EventName))
           << walked(refusingText("wedt_Cust_Buseo_Name", "CUST_BUSEO_NAME", 30, QStringLiteral("연회영문명"), false))
           // ... its dates and persons, ...
           << walked(date("msk_Date_From", "DATE_FROM", QStringLiteral("행사일자"), kPlain))
           << walked(date("msk_Date_To", "DATE_TO", QStringLiteral("행사일자"), kPlain))
           << walked(number("edt_Adult_Cnt", "ADULT_CNT", QStringLiteral("인원(대)"), kPlain))
           << walked(number("edt_Child_Cnt", "CHILD_CNT", QStringLiteral("인원(소)"), kPlain))
           // ... the pay method, the admission and its payment (the admission's
           // amounts are sent as whole numbers by the save; the comment's
           // length is the profile's, which the screen sets with its caption), ...
           << walked(choice("cmb_Charge_Code", "CHARGE_CODE", QStringLiteral("결재방법"), kPlain))
           << walked(choice("cmb_Admit_Pay_Code", "ADMIT_PAY_CODE", QString(), kLoaded | kShown | kSent))
           << walked(field("edt_cmb_Admit_Charge", "ADMIT_PAY_CODE_COMMANT", K::Text, C::Memo, 0,
                           QStringLiteral("외상상세"), kPlain))
           << walked(number("edt_Admit_Amt", "ADMIT_AMT", QString(), kLoaded | kShown))
           // ... the customer (the key-person button follows the name), ...
           << walked(refusingText("wedt_Cust_Emp_Name", "CUST_EMP_NAME", 20, QStringLiteral("고객명"), true))
           << walked(decoded(text("wedt_Cust_Tel_No", "CUST_TEL_NO", 20, QStringLiteral("TEL"))))
           << walked(decoded(text("wedt_Cust_Mobile_No", "CUST_MOBILE_NO", 20, QStringLiteral("H.P"))))
           << walked(refusingText("wedt_Cust_Fax_No", "CUST_FAX_NO", 20, QStringLiteral("FAX"), false))
           << walked(decoded(text("wedt_Cust_Email", "CUST_EMAIL", 50, QStringLiteral("E-Mail"))))
           // ... the classification (the second market's name follows the
           // ski-camp rule of the screen; the room rate type is the event's
           // own account's), ...
           << walked(code("wedt_Event_Gubun", "EVENT_CODE", "bbt_Event_Gubun", "wlbl_Event_Gubun",
                          QStringLiteral("행사구분"), commonName("F0001")))
           << walked(code("wedt_Area_Gubun", "AREA_CODE", "bbt_Area_Gubun", "wlbl_Area_Gubun",
                          QStringLiteral("지역구분"), commonName("F0002")))
           << walked(code("wedt_sphere_gubun", "SPHERE_CODE", "bbt_sphere_gubun", "wlbl_sphere_gubun",
                          QStringLiteral("영역구분"), commonName("F0026")))
           << walked(code("wedt_Market_Gubun1", "MARKET_CODE1", "bbt_Market_Gubun1", "wlbl_Market_Gubun1",
                          QStringLiteral("시장구분1"), commonName("F0027")))
           << walked(code("wedt_Market_Gubun", "MARKET_CODE", "bbt_Market_Gubun", "wlbl_Market_Gubun",
                          QStringLiteral("시장구분2"), QString()))
           << walked(readAs(code("edt_GuestType", "GUEST_TYPE", "bbt_GuestType", "wlbl_GuestType",
                                 QStringLiteral("객실요금구분"), commonName("Z0006")),
                            "e.GUEST_TYPE"))
           << walked(choice("cmb_Ticket_Chk", "TICKET_CHK", QStringLiteral("쿠폰사용여부"), kPlain))
           // Stored "F" and "Y" (the screen's own, beside the load and the snapshot).
           << walked(field("chkYusNotax", "YUS_NOTAX", K::Check, C::CheckBox, 0, QString(), kSent))
           // ... "[ 필로 정보 ]" (the contract staff's name and block are the screen's own), ...
           << walked(required(staff("wedt_Emp_Contract_No", "EMP_CONTRACT_NO", "bbt_Emp_Contract_No",
                                    "wlbl_Emp_Contract_Name", QStringLiteral("계약직원"), QString()),
                              QStringLiteral("* 계약직원 필수입력사항입니다"), SaveFocus::ContractStaff))
           << walked(required(staff("wedt_Emp_Facing_No", "EMP_FACING_NO", "bbt_Emp_Facing_No", "wlbl_Emp_Facing_Name",
                                    QStringLiteral("대응직원"), name_sql::salesStaff()),
                              QStringLiteral("* 대응직원 필수입력사항입니다"), SaveFocus::FacingStaff))
           << walked(staff("wedt_Emp_Operating_No", "EMP_OPERATING_NO", "bbt_Emp_Operating_No",
                           "wlbl_Emp_Operating_Name", QStringLiteral("영업활동"), name_sql::operatingStaff()))
           // ... "[ 일자 정보 ]": shown, never typed (a refusal names them, the focus stays), ...
           << walked(date("msk_Accept_Date", "ACCEPT_DATE", QStringLiteral("등록일자"), kKept))
           << walked(date("msk_Confirm_Date", "CONFIRM_DATE", QStringLiteral("확정일자"), kLoaded | kShown))
           << walked(date("msk_Cancel_Date", "CANCEL_DATE", QStringLiteral("취소일자"), kKept))
           << walked(date("msk_Change_Date", "CHANGE_DATE", QStringLiteral("최종변경"), kLoaded))
           << walked(date("edt_Block_CancelDate", "BLOCK_CANCELDATE", QStringLiteral("블럭취소일자"), kPlain))
           // ... and the money: the total is the save's own, the deposit the
           // payment's (the remaining amount, worked out, ends the walk).
           << walked(number("edt_Contract_Tot_Amt", "CONTRACT_TOT_AMT", QString(), kLoaded))
           << walked(number("edt_Pre_Accept_Amt", "PRE_ACCEPT_AMT", QString(), kLoaded | kShown));
    // ---- Outside the walk.
    // The admission's total after the admission (its persons and amount work it out first).
    fields << number("edt_Tot_Admit_Amt", "TOT_ADMIT_AMT", QString(), kLoaded | kShown)
           << date("msk_Finish_Date", "FINISH_DATE", QString(), kKept)
           // The REVISE memo: sent trimmed by the save.
           << [&] {
                  HeaderField f = field("mem_Remarks", "REMARKS", K::Text, C::Memo, 2000, QStringLiteral("REVISE"),
                                        kLoaded | kShown | kFocused);
                  f.refuseLonger = true;
                  return f;
              }()
           // What the approval left, sent back as loaded.
           << text("PassWord", "CONFIRM_EMP_NO", 10, QString(), kKept)
           << text("Confirm_Remarks", "CONFIRM_REMARKS", 200, QString(), kKept)
           << text("wedt_mid_confirm_no", "MID_CONFIRM_NO", 10, QString(), kKept)
           << text("wedt_mid_confirm_date", "MID_CONFIRM_DATE", 8, QString(), kKept)
           // The save counts it on.
           << text("edt_Save_Cnt", "SAVE_CNT", 5, QStringLiteral("저장횟수"), kLoaded | kShown)
           << text("edt_Market_Confirm_Emp", "MARKET_CONFIRM_EMP", 10, QString(), kKept)
           // The group's point flag.
           << readAs(text("edt_Point_Chk", "POINT_CHK", 1, QString(), kLoaded), "g.HOME_FAX")
           << field("chkReturnAmt", "RETURNAMT_YN", K::Check, C::CheckBox, 0, QString(), kSent)
           << choice("cmb_Tax_Yn", "TAX_YN", QString(), kLoaded)
           // Shown by the level's rule of the screen; the save works out what
           // it sends. A contract stored without one reads as the first level.
           << readAs(field("Level_Approve", "LEVEL_APPROVE", K::Choice, C::Combo, 0, QStringLiteral("결재수준"),
                           kShown | kFocused),
                     "COALESCE(a.LEVEL_APPROVE, '1')");
    return fields;
}

} // namespace fai010_header_detail

const QList<HeaderField> &headerFields() {
    static const QList<HeaderField> fields = fai010_header_detail::declare();
    return fields;
}

const HeaderField *headerFieldOfColumn(const QString &column) {
    for (const HeaderField &f : headerFields())
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const HeaderField *headerFieldOfControl(const QString &objectName) {
    for (const HeaderField &f : headerFields())
        if (f.control == objectName)
            return &f;
    return nullptr;
}

} // namespace contracts::fai010
