/*
 * Sets up the leased outlets' banquet sales list on the shared list screen TfrmFZS040 and puts a
 * weekday label beside each of its two date fields. salesList declares the query, the search
 * fields and the grid columns. The constructor finds the date editors that the base built from
 * that declaration, looking them up by parameter name. FormShow starts both dates at today,
 * edtExit checks a date when its editor is left, and bbtSearchClick checks both dates before the
 * base search runs.
 */
#include "outlet_sales/fcs150_leased_banquet_sales.h"

#include "app/common_routines.h"
#include "app/list_declaration.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/screen_support.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace outlet_sales {

namespace cols = platform::cols;

namespace fcs150_detail {

app::list::Declaration salesList() {
    // Lookup for the outlet field: it lists only outlets with USE_YN 'Y', matching either code or
    // name against the same :aParam pattern.
    const QString lookup = app::TitledLookupSql(
        {QStringLiteral("영업장 코드"), QStringLiteral("영업장 명")}, {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")},
        QStringLiteral("FROM JA010MS WHERE USE_YN = 'Y' AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)"),
        QStringLiteral("C0"));
    // Only SALE_CODE 'S' lines in the date range are listed; a null outlet parameter lets every
    // outlet through. The LEFT JOINs keep lines whose outlet or event has no master row, and those
    // lines show empty names.
    return {.caption = QStringLiteral("임대업장 연회 매출 조회"),
            .sql = QStringLiteral(
                "SELECT A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME, A.EVENT_NO, F.EVENT_NAME, A.MENU_GUBUN, A.SALE_QTY, "
                "A.SALE_AMT FROM FA060MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
                "LEFT JOIN FA010MS F ON F.EVENT_NO = A.EVENT_NO WHERE A.SALE_CODE = 'S' "
                "AND A.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE "
                "AND (:UPJANG_CODE IS NULL OR A.UPJANG_CODE = :UPJANG_CODE)"),
            .search = {app::list::CodeField(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"), QStringLiteral("영업장"),
                                            lookup,
                                            QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param")),
                       app::list::DateField(QStringLiteral("FROM_DATE"), QStringLiteral("일 자")),
                       app::list::DateField(QStringLiteral("TO_DATE"), QStringLiteral("∼"))},
            .columns = {cols::Date("SALE_DATE", QStringLiteral("판매일자"), 90),
                        cols::Text("UPJANG_CODE", QStringLiteral("업장코드"), 70),
                        cols::Text("UPJANG_NAME", QStringLiteral("임대업장명"), 130),
                        cols::Text("EVENT_NO", QStringLiteral("연회번호"), 90),
                        cols::Text("EVENT_NAME", QStringLiteral("연회명"), 200),
                        cols::Text("MENU_GUBUN", QStringLiteral("메뉴구분"), 70),
                        cols::Money("SALE_QTY", QStringLiteral("수량"), 70),
                        cols::Money("SALE_AMT", QStringLiteral("판매금액"), 110)},
            .excelName = QStringLiteral("FCS150")};
}

const QString kSalesBadDate = QStringLiteral("일자가 잘못되엇습니다");

// Weekday label for a date field; FormShow and dateValid set its text.
QLabel *weekday(const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(46);
    return l;
}

} // namespace fcs150_detail

using namespace fcs150_detail;

// The base receives the declaration first and builds the search fields from it, so only afterwards
// can the editors be fetched as FROM_DATE and TO_DATE. qobject_cast leaves a pointer null when
// that widget is not a TwMaskEdit, and the loop below skips that date.
TfrmFCS150::TfrmFCS150(QWidget *parent) : TfrmFZS040(parent, salesList()) {
    setObjectName(QStringLiteral("frmFCS150"));
    med_From_Date = qobject_cast<platform::TwMaskEdit *>(searchFields()->widget(QStringLiteral("FROM_DATE")));
    med_To_Date = qobject_cast<platform::TwMaskEdit *>(searchFields()->widget(QStringLiteral("TO_DATE")));
    wlbl_From_Yoil = weekday("wlbl_From_Yoil");
    wlbl_To_Yoil = weekday("wlbl_To_Yoil");
    for (const auto &[date, label] : {std::pair{med_From_Date, wlbl_From_Yoil}, std::pair{med_To_Date, wlbl_To_Yoil}}) {
        if (!date)
            continue;
        // The label is placed right after its date, at the date's index plus one, but only when
        // the date's parent lays it out with a QHBoxLayout.
        auto *layout = date->parentWidget() ? qobject_cast<QHBoxLayout *>(date->parentWidget()->layout()) : nullptr;
        if (layout)
            layout->insertWidget(layout->indexOf(date) + 1, label);
    }
}

void TfrmFCS150::FormShow() {
    TfrmFZS040::FormShow();
    const QString today = app::TodayYmd();
    for (const auto &[date, label] : {std::pair{med_From_Date, wlbl_From_Yoil}, std::pair{med_To_Date, wlbl_To_Yoil}}) {
        if (!date)
            continue;
        date->setValue(today);
        label->setText(app::WeekdayNameDb(today));
    }
}

bool TfrmFCS150::dateValid(platform::TwMaskEdit *date, QLabel *label) {
    // A date passes only if it is eight characters after trimming and IsValidDateDb accepts it. On
    // success the weekday label is refreshed from it; on failure the message is shown and the
    // focus goes back to the editor.
    const QString value = date->value().trimmed();
    if (value.size() == 8 && app::IsValidDateDb(value)) {
        label->setText(app::WeekdayNameDb(value));
        return true;
    }
    platform::ErrorBox(kSalesBadDate);
    date->setFocus();
    return false;
}

void TfrmFCS150::edtExit(QWidget *control) {
    // The base exit handling runs first; only the two date editors are then checked.
    TfrmFZS040::edtExit(control);
    if (control == med_From_Date)
        dateValid(med_From_Date, wlbl_From_Yoil);
    else if (control == med_To_Date)
        dateValid(med_To_Date, wlbl_To_Yoil);
}

void TfrmFCS150::bbtSearchClick() {
    // The from date is checked first, and the check short-circuits, so a bad from date shows one
    // message and leaves the to date unchecked.
    if (!dateValid(med_From_Date, wlbl_From_Yoil) || !dateValid(med_To_Date, wlbl_To_Yoil))
        return;
    TfrmFZS040::bbtSearchClick();
}

} // namespace outlet_sales
