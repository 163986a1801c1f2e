/*
 * Records each travel agency's bus quantity and passenger count for one day. The constructor gives
 * the base grid screen the columns and the save procedure PR_FE020MS_01 with empty SQL. The first
 * search builds the SQL for the connection's driver, and every search sets the parameters from the
 * search fields before the base search runs. Only the quantity and people columns are editable,
 * and the sort-order column is editable while Chk_OrderChange is checked.
 */
#include "customers/fei020_bus_counts.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace customers {

namespace fei020_detail {

namespace cols = platform::cols;

// The zero-based index of NATION_CODE (정렬순서), the tenth entry of busColumns; it has to move with
// that list.
constexpr int kOrderColumn = 9;

// The agencies with their counts of the day. A sort order of digits orders
// by its number; the others (a text, none) come last, by number.
QString searchSql(db::Driver driver) {
    // Trimming every digit leaves '' only for an all-digit code. "12" becomes '' and sorts first
    // by the number 12, while "A1" leaves "A" and sorts last. The CAST sits inside the same CASE,
    // so only all-digit codes are ever cast.
    const QString digitsOnly = driver == db::Driver::Postgres
                                   ? QStringLiteral("BTRIM(A.NATION_CODE, '0123456789') = ''")
                                   : QStringLiteral("TRIM(A.NATION_CODE, '0123456789') = ''");
    return QStringLiteral(
               "SELECT :SALE_DATE AS SALE_DATE, :SEASON AS SEASON, A.MEMBER_NO, A.MEMBER_NAME, B.BUS_QTY, "
               "B.BUS_INWON, B.REMARKS, A.USE_DATE_FROM, A.USE_DATE_TO, A.NATION_CODE "
               "FROM BA040MS A LEFT JOIN FE020MS B ON B.MEMBER_NO = A.MEMBER_NO AND B.SALE_DATE = :SALE_DATE "
               "WHERE A.MEMBER_NO >= '42' AND A.MEMBER_NO < '43' AND (:MEMBER_NAME IS NULL OR A.MEMBER_NAME LIKE :MEMBER_NAME) "
               "AND (:APPLY_DATE IS NULL OR A.USE_DATE_TO > :APPLY_DATE) "
               "ORDER BY CASE WHEN A.NATION_CODE <> '' AND %1 THEN 0 ELSE 1 END, "
               "CASE WHEN A.NATION_CODE <> '' AND %1 THEN CAST(A.NATION_CODE AS BIGINT) END, A.MEMBER_NO")
        .arg(digitsOnly);
}

// Every column except quantity and people is read-only. The sort-order column is opened later by
// Chk_OrderChangeClick through kOrderColumn.
QList<platform::GridColumn> busColumns() {
    auto ro = [](platform::GridColumn c) {
        c.readOnly = true;
        return c;
    };
    platform::GridColumn qty = cols::Text(QStringLiteral("BUS_QTY"), QStringLiteral("수량"), 60);
    qty.alignment = Qt::AlignRight | Qt::AlignVCenter;
    platform::GridColumn people = cols::Text(QStringLiteral("BUS_INWON"), QStringLiteral("인원"), 60);
    people.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {ro(cols::Date(QStringLiteral("SALE_DATE"), QStringLiteral("일자"), 90)),
            ro(cols::Text(QStringLiteral("SEASON"), QStringLiteral("시즌"), 50)),
            ro(cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("여행사번호"), 90)),
            ro(cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("여행사명"), 180)),
            qty,
            people,
            ro(cols::Text(QStringLiteral("REMARKS"), QStringLiteral("Remarks"), 200)),
            ro(cols::Date(QStringLiteral("USE_DATE_FROM"), QStringLiteral("시작일자"), 90)),
            ro(cols::Date(QStringLiteral("USE_DATE_TO"), QStringLiteral("종료일자"), 90)),
            ro(cols::Text(QStringLiteral("NATION_CODE"), QStringLiteral("정렬순서"), 60))};
}

} // namespace fei020_detail

using namespace fei020_detail;

// The SQL is left empty because it depends on the driver; bbtSearchClick sets it on the first
// search.
TfrmFEI020::TfrmFEI020(QWidget *parent)
    : app::TfrmFZI020({.sql = QString(), .columns = busColumns(), .procName = QStringLiteral("PR_FE020MS_01"), .footer = false}, parent) {
    setObjectName(QStringLiteral("frmFEI020"));
    setWindowTitle(QStringLiteral("여행사 일일스키 버스 수량 등록"));

    addSearchField(new QLabel(QStringLiteral("Standard Date")));
    edt_Sale_Date = new platform::TwMaskEdit;
    edt_Sale_Date->setObjectName(QStringLiteral("edt_Sale_Date"));
    edt_Sale_Date->setEditMask(QStringLiteral("!9999-!99-99;0; "));
    edt_Sale_Date->setFixedWidth(90);
    addSearchField(edt_Sale_Date);
    addSearchField(new QLabel(QStringLiteral("여행사명")));
    edt_Member_Name = new platform::TwEdit;
    edt_Member_Name->setObjectName(QStringLiteral("edt_Member_Name"));
    edt_Member_Name->setMaxLength(10);
    edt_Member_Name->setKoreanInput(true);
    edt_Member_Name->setFixedWidth(120);
    addSearchField(edt_Member_Name);
    // The choice and its title on one line, as the search row is one line high.
    grpContract = new QFrame;
    grpContract->setObjectName(QStringLiteral("grpContract"));
    static_cast<QFrame *>(grpContract)->setFrameShape(QFrame::StyledPanel);
    auto *radios = new QHBoxLayout(grpContract);
    radios->setContentsMargins(6, 0, 6, 0);
    radios->addWidget(new QLabel(QStringLiteral("[여행사 계약여부]"), grpContract));
    rbtCurrent = new QRadioButton(QStringLiteral("현재 계약 여행사"), grpContract);
    rbtCurrent->setObjectName(QStringLiteral("rbtCurrent"));
    rbtCurrent->setChecked(true);
    rbtAll = new QRadioButton(QStringLiteral("전체"), grpContract);
    rbtAll->setObjectName(QStringLiteral("rbtAll"));
    radios->addWidget(rbtCurrent);
    radios->addWidget(rbtAll);
    addSearchField(grpContract);

    // The rows are edited in place; none is added or removed here.
    EditRowsInPlace(this);

    Chk_OrderChange = new QCheckBox(QStringLiteral("정렬순서 변경"));
    Chk_OrderChange->setObjectName(QStringLiteral("Chk_OrderChange"));
    insertButtonBefore(bbtSave, Chk_OrderChange);
    // Each toggle reapplies the order column's read-only state.
    connect(Chk_OrderChange, &QCheckBox::toggled, this, [this] { runHandler([this] { Chk_OrderChangeClick(); }); });
}

// A season starts in July. Months 07 to 12 give their own year, and months 01 to 06 give the year
// before, so month 03 of year N gives N-1. A value shorter than six characters, such as an empty
// date, gives an empty season.
QString TfrmFEI020::SeasonOf(const QString &ymd) {
    if (ymd.size() < 6)
        return QString();
    const int year = ymd.left(4).toInt();
    const int month = ymd.mid(4, 2).toInt();
    return QString::number(month >= 7 ? year : year - 1);
}

// Opens on today, so the first search shows today's counts.
void TfrmFEI020::FormShow() {
    TfrmFZI020::FormShow();
    edt_Sale_Date->setValue(app::TodayYmd());
}

void TfrmFEI020::bbtSearchClick() {
    const QString day = edt_Sale_Date->value();
    db::Query &q = qryQuery();
    // Only the first search finds the SQL empty.
    if (q.sql().isEmpty())
        q.setSql(searchSql(app::Db().driver()));
    const QString name = edt_Member_Name->text().trimmed();
    q.setParam(QStringLiteral("SALE_DATE"), day);
    q.setParam(QStringLiteral("SEASON"), SeasonOf(day));
    // An empty name sends a null QString instead of a pattern, for the SQL's IS NULL branch. A
    // name is escaped by likeText and wrapped in % so it matches anywhere in MEMBER_NAME.
    q.setParam(QStringLiteral("MEMBER_NAME"),
               name.isEmpty() ? QString() : QStringLiteral("%") + db::dialect::likeText(name) + QStringLiteral("%"));
    // For current contracts, the contract has to end after today; for all contracts, the date is
    // null and no contract filter applies.
    q.setParam(QStringLiteral("APPLY_DATE"), rbtCurrent->isChecked() ? app::TodayYmd() : QString());
    TfrmFZI020::bbtSearchClick();
}

// Unchecking fires toggled only when the box was checked, and that makes the order column
// read-only again.
void TfrmFEI020::bbtCancelClick() {
    TfrmFZI020::bbtCancelClick();
    Chk_OrderChange->setChecked(false);
}

void TfrmFEI020::Chk_OrderChangeClick() { rgrGrid->setColumnReadOnly(kOrderColumn, !Chk_OrderChange->isChecked()); }

} // namespace customers
