/*
 * Lists the groups whose number starts with "40", whose end date is after today and whose name
 * contains the typed text, ordered by name. The list is shown in the FZI020 grid base with every
 * column read-only. Hidden columns carry the contact data, which fillPanel copies into a panel of
 * always read-only edits. Search sets the name pattern and today's date before the base runs the
 * query. fillPanel runs after a search, after a cancel and on every row change.
 */
#include "customers/ffi011_group_contacts.h"

#include "app/module_routines.h"
#include "customers/register_support.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

namespace ffi011_detail {

namespace cols = platform::cols;

// Each value is a column position in contactColumns, from MemberNo at 0 to Remarks at 10.
// fillPanel reads cells by these positions, so the two lists must keep the same order.
enum Column { MemberNo, MemberName, ValidTo, EMail, Post, Address1, Address2, Phone, Fax, Mobile, Remarks };

QList<platform::GridColumn> contactColumns() {
    QList<platform::GridColumn> c = {
        cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 100),
        cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 300),
        cols::Date(QStringLiteral("USE_DATE_TO"), QStringLiteral("종료일자"), 100),
        cols::Text(QStringLiteral("E_MAIL"), QStringLiteral("E-MAIL 주소")).withHidden(),
        cols::Text(QStringLiteral("OFFICE_POST"), QStringLiteral("우편번호")).withHidden(),
        cols::Text(QStringLiteral("OFFICE_ADDRESS1"), QStringLiteral("주소")).withHidden(),
        cols::Text(QStringLiteral("OFFICE_ADDRESS2"), QStringLiteral("주소2")).withHidden(),
        cols::Text(QStringLiteral("OFFICE_TEL"), QStringLiteral("전화번호")).withHidden(),
        cols::Text(QStringLiteral("OFFICE_FAX"), QStringLiteral("FAX 번호")).withHidden(),
        cols::Text(QStringLiteral("MOBILE_TEL"), QStringLiteral("HP 번호")).withHidden(),
        cols::Text(QStringLiteral("MEMBER_REMARK"), QStringLiteral("비고")).withHidden()};
    // Every column is marked read-only, the hidden ones included. No procedure name is given to
    // the base.
    for (platform::GridColumn &col : c)
        col.readOnly = true;
    return c;
}

} // namespace ffi011_detail

using namespace ffi011_detail;

// As text, MEMBER_NO >= '40' AND < '41' selects exactly the numbers that begin with "40".
// USE_DATE_TO must be strictly after :today.
TfrmFFI011::TfrmFFI011(QWidget *parent)
    : app::TfrmFZI020(
          {.sql = QStringLiteral(
               "SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_TO, FN_ZA010MS_04(E_MAIL) AS E_MAIL, OFFICE_POST, "
               "OFFICE_ADDRESS1, OFFICE_ADDRESS2, FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, OFFICE_FAX, "
               "FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, MEMBER_REMARK FROM BA040MS "
               "WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND USE_DATE_TO > :today AND MEMBER_NAME LIKE :member_name "
               "ORDER BY MEMBER_NAME, MEMBER_NO"),
           .columns = contactColumns(),
           .procName = QString()},
          parent) {
    setObjectName(QStringLiteral("frmFFI011"));
    setWindowTitle(objectName());
    addSearchField(new QLabel(QStringLiteral("단 체 명")));
    edt_member_name = RegisterEdit("edt_member_name", QString(), 60, 220);
    edt_member_name->setKoreanInput(true);
    edt_member_name->setAlignment(Qt::AlignCenter);
    addSearchField(edt_member_name);
    offerSearchOnly({bbtSave});

    auto *panel = new platform::Panel(Panel1);
    panel->setObjectName(QStringLiteral("panContact"));
    RegisterForm form(panel);
    edt_EMail = RegisterEdit("edt_EMail", QString(), 0, 300);
    form.line(QStringLiteral("E-MAIL 주소"), false, {edt_EMail});
    edt_Post = RegisterMaskEdit("edt_Post", QString(), RegisterPostMask(), 70);
    edt_Office_Address1 = RegisterEdit("edt_Office_Address1", QString(), 0, 0);
    form.line(QStringLiteral("주소"), false, {edt_Post, edt_Office_Address1}, edt_Office_Address1);
    edt_Office_Address2 = RegisterEdit("edt_Office_Address2", QString(), 0, 0);
    form.line(QString(), false, {edt_Office_Address2}, edt_Office_Address2);
    edt_Phone = RegisterEdit("edt_Phone", QString(), 0, 160);
    form.line(QStringLiteral("전화번호"), false, {edt_Phone});
    edt_Fax = RegisterEdit("edt_Fax", QString(), 0, 160);
    form.line(QStringLiteral("FAX 번호"), false, {edt_Fax});
    edt_HP = RegisterEdit("edt_HP", QString(), 0, 160);
    form.line(QStringLiteral("HP 번호"), false, {edt_HP});
    edt_Remarks = RegisterEdit("edt_Remarks", QString(), 0, 0);
    form.line(QStringLiteral("비고"), false, {edt_Remarks}, edt_Remarks);
    static_cast<QVBoxLayout *>(Panel1->layout())->addWidget(panel);
    // Every panel edit is set read-only for good, so the panel only displays the selected row.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edt_EMail, edt_Post, edt_Office_Address1, edt_Office_Address2,
                                                          edt_Phone, edt_Fax, edt_HP, edt_Remarks})
        readOnlyAlways(e);

    // Refills the panel whenever the grid's row changes.
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this] { runHandler([this] { fillPanel(); }); });
}

void TfrmFFI011::FormShow() {
    TfrmFZI020::FormShow();
    edt_member_name->setFocus();
}

// The trimmed text is escaped by likeText and wrapped in % signs. An empty field gives "%%", which
// matches every non-null name. Both parameters are set before the base search runs the query.
void TfrmFFI011::bbtSearchClick() {
    qryQuery().setParam(QStringLiteral("member_name"),
                        QStringLiteral("%") + db::dialect::likeText(edt_member_name->text().trimmed()) + QStringLiteral("%"));
    qryQuery().setParam(QStringLiteral("today"), app::DbTodayYmd());
    TfrmFZI020::bbtSearchClick();
    fillPanel();
}

void TfrmFFI011::bbtCancelClick() {
    TfrmFZI020::bbtCancelClick();
    fillPanel();
}

// With no current row (r < 0) every field gets an empty string, so the panel clears.
void TfrmFFI011::fillPanel() {
    const int r = rgrGrid->currentRow();
    const auto cell = [&](int c) { return r >= 0 ? rgrGrid->cell(r, c) : QString(); };
    edt_EMail->setText(cell(EMail));
    edt_Post->setText(cell(Post));
    edt_Office_Address1->setText(cell(Address1));
    edt_Office_Address2->setText(cell(Address2));
    edt_Phone->setText(cell(Phone));
    edt_Fax->setText(cell(Fax));
    edt_HP->setText(cell(Mobile));
    edt_Remarks->setText(cell(Remarks));
}

} // namespace customers
