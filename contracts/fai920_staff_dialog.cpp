/*
 * Builds the sales staff and dealer registration form and moves one person at a time between it
 * and AD010MS. CodeChoice turns a group of radio buttons into a stored code and back. The dialog
 * keeps two of them, one for the staff kind and one for the permission level, outside the declared
 * record because their values go to the save as separate parameters. Leaving the number field
 * loads the person through the same query the record declares, while the copy button fills the
 * form from the member master instead. Saving checks the required choices, draws a number when
 * none was typed and writes through the base class's transaction.
 */
#include "contracts/fai920_staff_dialog.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "contracts/fai010_contract_data.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace contracts {

// ------------------------------------------------------------ CodeChoice

CodeChoice::CodeChoice(QGroupBox *box, const QStringList &captions, int columns) {
    // The group is parented to the box, so it lives as long as the box does. Each caption's button
    // gets its zero-based position as its id, and code() turns that id back into the stored code.
    m_group = new QButtonGroup(box);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 2, 8, 2);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], box);
        b->setObjectName(box->objectName() + QString::number(i));
        m_group->addButton(b, i);
        m_buttons << b;
        // Position i goes to row i / columns and column i % columns. Both dialogs pass a column
        // count equal to the caption count, so all their numbered buttons share row 0.
        grid->addWidget(b, i / columns, i % columns);
    }
    // The extra entry takes the id just past the captions, so it never collides with a position.
    // It stays hidden until setCode meets a code it cannot place.
    m_extra = new QRadioButton(box);
    m_extra->setObjectName(box->objectName() + QStringLiteral("Extra"));
    m_extra->hide();
    m_group->addButton(m_extra, captions.size());
    // It sits on the row after the last caption row and spans every column: three captions in
    // three columns put it on row (3 - 1) / 3 + 1 = 1.
    grid->addWidget(m_extra, (captions.size() - 1) / columns + 1, 0, 1, columns);
}

QString CodeChoice::code() const {
    // The extra entry is tested first because its id, captions.size(), would otherwise be turned
    // into a code one past the last choice.
    if (m_extra->isChecked())
        return m_extraCode;
    const int id = m_group->checkedId();
    // checkedId() is -1 when no button is checked, which gives an empty code; otherwise id 0
    // becomes "001" and id 3 becomes "004".
    return id < 0 ? QString() : QStringLiteral("00%1").arg(id + 1);
}

void CodeChoice::clear() {
    // An exclusive group keeps its checked button checked when told to uncheck it. Exclusivity is
    // therefore lifted while everything is cleared and restored afterwards.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
    // Clearing also hides the extra entry and forgets its code, so a following code() returns
    // empty.
    dropExtra();
}

void CodeChoice::dropExtra() {
    // The same exclusivity switch is needed here. The numbered choices are left as they are, which
    // is how emptyForm keeps them for the next person.
    if (m_extra->isChecked()) {
        m_group->setExclusive(false);
        m_extra->setChecked(false);
        m_group->setExclusive(true);
    }
    m_extra->hide();
    m_extraCode.clear();
}

void CodeChoice::setCode(const QString &code) {
    // Every call starts from nothing selected, so an empty or blank code leaves the group empty.
    clear();
    const QString c = code.trimmed();
    if (c.isEmpty())
        return;
    const qint64 position = app::StrToInt64Safe(c);
    // Only the exact three-character form of a position within range selects a numbered button.
    // With four choices "003" checks the third, while "3", "03" and "005" all fall to the extra
    // entry.
    if (c.size() == 3 && position >= 1 && position <= m_buttons.size() &&
        c == QStringLiteral("00%1").arg(position)) {
        m_buttons[int(position - 1)]->setChecked(true);
        return;
    }
    // Beyond the choices: shown as it is and kept.
    m_extraCode = c;
    // The extra caption carries the code itself, so "005" shows as 기타(005), and code() returns
    // "005" at the next save.
    m_extra->setText(QStringLiteral("기타(%1)").arg(c));
    m_extra->show();
    m_extra->setChecked(true);
}

QRadioButton *CodeChoice::button(int position) const {
    // QList::value gives nullptr for a position outside the numbered buttons; the extra entry is
    // reached only through extra().
    return m_buttons.value(position);
}

// ------------------------------------------------------------ TfrmFAI920

namespace fai920_detail {

// Loads one AD010MS person by number. Several columns pass through FN_ZA010MS_04 and are aliased
// back to their own names, so the declared record fields and loadPerson's loop can match them by
// column name. SALES_EMP_CODE and LEVEL_CODE are read but are not declared fields; loadPerson
// hands them to the two choice groups.
QString personSql() {
    return QStringLiteral(
        "SELECT SALES_EMP_NAME, FN_ZA010MS_04(ID_NO) AS ID_NO, COMPANY_CODE, POST_NAME, OFFICE_POSITION, "
        "POST_NO, "
        "FN_ZA010MS_04(ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(ADDRESS2) AS ADDRESS2, "
        "FN_ZA010MS_04(OFFICE_TEL_NO) AS OFFICE_TEL_NO, FN_ZA010MS_04(MOBIL_TEL_NO) AS MOBIL_TEL_NO, FAX_NO, "
        "FN_ZA010MS_04(EMAIL_ADRESS) AS EMAIL_ADRESS, BEGIN_DATE, END_DATE, SALES_EMP_CODE, LEVEL_CODE "
        "FROM AD010MS WHERE SALES_EMP_NO = :aNo");
}

// Lookup list of the member master limited to MEMBER_GROUP_CODE values starting with '1'. The one
// :aParam is matched against both the number and the name.
QString employeeLookupSql() {
    return fai010::lookup_sql::titled(
        {QStringLiteral("사원번호"), QStringLiteral("사원명")},
        {QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NAME")},
        QStringLiteral("FROM BA040MS WHERE MEMBER_GROUP_CODE LIKE '1%' "
                       "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)"),
        QStringLiteral("C0"));
}

// Reads the chosen member back with the same group filter. A number outside that group finds no
// row, and bbt_CopyClick then changes nothing.
QString employeeSql() {
    return QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(E_MAIL) AS E_MAIL, "
        "FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, OFFICE_FAX, FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, "
        "OFFICE_POST, "
        "OFFICE_ADDRESS1, OFFICE_ADDRESS2, USE_DATE_FROM, USE_DATE_TO FROM BA040MS "
        "WHERE MEMBER_NO = :aNo AND MEMBER_GROUP_CODE LIKE '1%'");
}

} // namespace fai920_detail

using namespace fai920_detail;

TfrmFAI920::TfrmFAI920(QWidget *parent) : RegistrationDialog(parent) {
    setObjectName(QStringLiteral("frmFAI920"));
    setWindowTitle(QStringLiteral("판촉직원/딜러 등록"));
    // With focus colouring off, the base class's edtEnter and fieldLeft skip the TfrmZZH000
    // colouring and only do the deferred field-left work.
    setFocusColouring(false);

    // buildTop and buildFields must run before the record is declared and the tab order is set,
    // since both use the widgets these two create.
    auto *root = new QVBoxLayout(panMain);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildTop());
    root->addWidget(buildFields(), 1);

    bbtSave = new QPushButton(QStringLiteral("저장(F2)")); // no F2 key of its own
    bbtSave->setObjectName(QStringLiteral("bbtSave"));
    bbtSave->setMinimumWidth(90);
    addButton(bbtSave);
    bindButton(bbtSave, [this] { bbtSaveClick(); });

    // The record pairs each field with its AD010MS column and byte limit, with personSql as its
    // load query and PR_FA010MS_88 as its save procedure. The field list therefore has to stay in
    // step with the columns that query returns.
    declareRecord({
        .load = personSql(),
        .save = QStringLiteral("PR_FA010MS_88"),
        .fields = {app::Text(edt_Emp_Name, QStringLiteral("SALES_EMP_NAME"), 30),
                   app::Text(edt_ID_No, QStringLiteral("ID_NO"), 20),
                   app::Code(edt_Company_Code, QStringLiteral("COMPANY_CODE"), 3),
                   app::Text(edt_Post_Name, QStringLiteral("POST_NAME"), 50),
                   app::Text(edt_Office_Position, QStringLiteral("OFFICE_POSITION"), 50),
                   app::Date(edt_Post, QStringLiteral("POST_NO")),
                   app::Text(edt_Office_Address1, QStringLiteral("ADDRESS1"), 100),
                   app::Text(edt_Office_Address2, QStringLiteral("ADDRESS2"), 100),
                   app::Text(edt_Phone, QStringLiteral("OFFICE_TEL_NO"), 20),
                   app::Text(edt_HP, QStringLiteral("MOBIL_TEL_NO"), 20),
                   app::Text(edt_Fax, QStringLiteral("FAX_NO"), 20),
                   app::Text(edt_EMail, QStringLiteral("EMAIL_ADRESS"), 40),
                   app::Date(msk_To_Date, QStringLiteral("BEGIN_DATE")),
                   app::Date(msk_From_Date, QStringLiteral("END_DATE"))},
    });
    // Every change of the office code, whether typed, set by the lookup or loaded with a person,
    // refreshes the office name beside it. bbtSaveClick refuses to save while that name is empty.
    connect(edt_Company_Code, &QLineEdit::textChanged, this, [this] {
        runHandler([this] {
            app::LookupNameToLabel(wlbl_Company_Code, CodeNameSql(QStringLiteral("A0020")),
                                   edt_Company_Code->text().trimmed());
        });
    });
    // Tab order runs down the left fields, then the address column and the period, and finally the
    // three kind buttons and the four level buttons.
    QList<QWidget *> order = {edt_Emp_No,          edt_Emp_Name,        edt_ID_No,    edt_Company_Code,
                              edt_Post_Name,       edt_Office_Position, edt_Post,     edt_Office_Address1,
                              edt_Office_Address2, edt_Phone,           edt_HP,       edt_Fax,
                              edt_EMail,           msk_To_Date,         msk_From_Date};
    for (int i = 0; i < 3; ++i)
        order << m_kind->button(i);
    for (int i = 0; i < 4; ++i)
        order << m_level->button(i);
    // Each widget is chained to the one before it, so the 22 entries give 21 links.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(760, 420);
    // The dialog starts in the number field, so leaving that field loads a person.
    edt_Emp_No->setFocus();
}

TfrmFAI920::~TfrmFAI920() = default;

QWidget *TfrmFAI920::buildTop() {
    auto *top = new QWidget;
    auto *h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(caption(QStringLiteral("* 직원/딜러 번호"), true));
    // The number field is ten bytes and 100 pixels wide; F1 in it clicks the lookup button through
    // bindLookupKey.
    edt_Emp_No = edit("edt_Emp_No", 10, 100);
    bbt_Emp_No = lookupButton("bbt_Emp_No");
    wlbl_Emp_No = nameLabel("wlbl_Emp_No", 160);
    bindLookupKey(edt_Emp_No, bbt_Emp_No);
    bbt_Copy = new QPushButton(QStringLiteral("직원 -> 판촉직원  으로 복사"));
    bbt_Copy->setObjectName(QStringLiteral("bbt_Copy"));
    // The copy button is not auto-default and takes no focus, so Enter in a field never triggers
    // it.
    bbt_Copy->setAutoDefault(false);
    bbt_Copy->setFocusPolicy(Qt::NoFocus);
    h->addWidget(edt_Emp_No);
    h->addWidget(bbt_Emp_No);
    h->addWidget(wlbl_Emp_No);
    h->addStretch(1);
    h->addWidget(bbt_Copy);
    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    bindButton(bbt_Copy, [this] { bbt_CopyClick(); });
    return top;
}

QWidget *TfrmFAI920::buildFields() {
    auto *panel = new platform::Panel;
    panel->setObjectName(QStringLiteral("panFields"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // The two lambdas place a caption and a widget in either the left pair of grid columns (0, 1)
    // or the right pair (2, 3).
    const auto left = [&](int row, const QString &text, QWidget *w) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(w, row, 1);
    };
    const auto right = [&](int row, const QString &text, QWidget *w) {
        grid->addWidget(caption(text), row, 2);
        grid->addWidget(w, row, 3);
    };
    edt_Emp_Name = edit("edt_Emp_Name", 30);
    edt_Emp_Name->setKoreanInput(true);
    left(0, QStringLiteral("직원/딜러 명"), edt_Emp_Name);
    edt_ID_No = edit("edt_ID_No", 20);
    left(1, QStringLiteral("사업자번호/주민번호"), edt_ID_No);
    // codeLine creates the office code field, its lookup button and its name label through the
    // reference parameters, and returns them laid out as one row.
    QHBoxLayout *office = codeLine(edt_Company_Code, "edt_Company_Code", bbt_Company_Code, "bbt_Company_Code",
                                   wlbl_Company_Code, "wlbl_Company_Code");
    grid->addWidget(caption(QStringLiteral("영 업 소")), 2, 0);
    grid->addLayout(office, 2, 1);
    edt_Post_Name = edit("edt_Post_Name", 50);
    edt_Office_Position = edit("edt_Office_Position", 50);
    left(3, QStringLiteral("부 서 명"), edt_Post_Name);
    left(4, QStringLiteral("직     위"), edt_Office_Position);

    edt_Post = maskEdit("edt_Post", postMask(), 70);
    bbt_Post = lookupButton("bbt_Post"); // no action of its own
    auto *post = new QHBoxLayout;
    post->setSpacing(2);
    post->addWidget(edt_Post);
    post->addWidget(bbt_Post);
    post->addStretch(1);
    grid->addWidget(caption(QStringLiteral("주     소")), 0, 2);
    grid->addLayout(post, 0, 3);
    edt_Office_Address1 = edit("edt_Office_Address1", 100);
    edt_Office_Address2 = edit("edt_Office_Address2", 100);
    // The two address lines have empty captions so that they sit under the postcode row.
    right(1, QString(), edt_Office_Address1);
    right(2, QString(), edt_Office_Address2);
    edt_Phone = edit("edt_Phone", 20);
    edt_HP = edit("edt_HP", 20);
    edt_Fax = edit("edt_Fax", 20);
    edt_EMail = edit("edt_EMail", 40);
    right(3, QStringLiteral("전화번호"), edt_Phone);
    right(4, QStringLiteral("HP 번호"), edt_HP);
    right(5, QStringLiteral("FAX 번호"), edt_Fax);
    right(6, QStringLiteral("E-MAIL 주소"), edt_EMail);
    // The start is the field on the left, msk_To_Date.
    QHBoxLayout *period = periodLine(msk_To_Date, "msk_To_Date", msk_From_Date, "msk_From_Date");
    grid->addWidget(caption(QStringLiteral("* 사용기간"), true), 7, 2);
    grid->addLayout(period, 7, 3);
    for (platform::TwEdit *e : {edt_Post_Name, edt_Office_Position, edt_Office_Address1, edt_Office_Address2})
        e->setKoreanInput(true);

    rdo_emp_gubun = new QGroupBox(QStringLiteral("직원구분"));
    rdo_emp_gubun->setObjectName(QStringLiteral("rdo_emp_gubun"));
    // Three staff kinds share one row with codes "001" to "003"; the copy button chooses "001".
    m_kind = std::make_unique<CodeChoice>(
        rdo_emp_gubun,
        QStringList{QStringLiteral("판촉직원"), QStringLiteral("딜     러"), QStringLiteral("판촉직원외")},
        3);
    rdo_Level = new QGroupBox(QStringLiteral("권한구분"));
    rdo_Level->setObjectName(QStringLiteral("rdo_Level"));
    // Four permission levels share one row with codes "001" to "004".
    m_level = std::make_unique<CodeChoice>(rdo_Level,
                                           QStringList{QStringLiteral("사무소"), QStringLiteral("판 촉"),
                                                       QStringLiteral("파트장"), QStringLiteral("팀 장")},
                                           4);
    grid->addWidget(rdo_emp_gubun, 8, 0, 1, 2);
    grid->addWidget(rdo_Level, 8, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 9 is empty and stretches, which keeps the fields at the top when the dialog grows.
    grid->setRowStretch(9, 1);

    bindButton(bbt_Company_Code, [this] {
        // code goes in as the current text and comes back as the chosen code; name is used only as
        // an out-parameter here.
        QString code = edt_Company_Code->text(), name;
        app::OpenLookup(QStringLiteral("영업소"),
                        CodeLookupSql(QStringLiteral("A0020"), QStringLiteral("영업소"),
                                      QStringLiteral("영업소명칭"), false),
                        code, name);
        // Only a different code is written back, so the field is left untouched when the lookup
        // returns what was already there.
        if (code != edt_Company_Code->text())
            edt_Company_Code->setText(code);
        edt_Company_Code->setFocus();
    });

    return panel;
}

void TfrmFAI920::fieldLeft(QWidget *control) {
    // The base call runs first. Only the number field triggers loading, either directly from
    // edtExit or from edtEnter after focus had gone outside the dialog.
    RegistrationDialog::fieldLeft(control);
    if (control == edt_Emp_No)
        loadPerson();
}

void TfrmFAI920::bbt_Emp_NoClick() {
    QString code = edt_Emp_No->text(), name;
    // The lookup is limited by today's date as given by the database.
    app::OpenLookup(QStringLiteral("계약직원"), fai010::lookup_sql::salesStaff(), code, name,
                    app::DbTodayYmd());
    // An empty name means nothing was chosen, and the form stays as it was. Otherwise the chosen
    // name goes to both the label and the name field.
    if (!name.isEmpty()) {
        edt_Emp_No->setText(code);
        wlbl_Emp_No->setText(name);
        edt_Emp_Name->setText(name);
    }
    // No person is loaded here. Focus goes back to the number field, and leaving it then runs
    // loadPerson for the chosen number.
    edt_Emp_No->setFocus();
}

void TfrmFAI920::loadPerson() {
    // An empty number finds nobody; the name label beside it is left alone.
    const QString no = edt_Emp_No->text().trimmed();
    db::Query q(app::Db(), personSql());
    q.setParam(QStringLiteral("aNo"), no.isEmpty() ? QStringLiteral(" ") : no);
    q.open();
    // When no row is found, the declared fields and both choices are emptied. The typed number and
    // wlbl_Emp_No keep their text, so a new person can be entered under that number.
    if (q.eof()) {
        record().clear();
        m_kind->clear();
        m_level->clear();
        return;
    }
    // Each declared field is set from the column of the same name, so a field added to the
    // declaration is loaded here without further code.
    for (const app::RecordField &f : record().declaration().fields)
        record().setValue(f.column, q.str(f.column));
    // The two codes outside the record go to the choice groups; an unknown code shows as their
    // extra entry rather than being lost.
    m_kind->setCode(q.str(QStringLiteral("SALES_EMP_CODE")));
    m_level->setCode(q.str(QStringLiteral("LEVEL_CODE")));
}

void TfrmFAI920::bbt_CopyClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("계약직원"), employeeLookupSql(), code, name);
    // Both a code and a name must come back before the member is read.
    if (!name.isEmpty() && !code.isEmpty()) {
        db::Query q(app::Db(), employeeSql());
        q.setParam(QStringLiteral("aNo"), code);
        q.open();
        // A member outside the '1' group, or one gone since the lookup, finds no row, and the form
        // is left unchanged.
        if (!q.eof()) {
            edt_Emp_No->setText(q.str(QStringLiteral("MEMBER_NO")));
            wlbl_Emp_No->setText(q.str(QStringLiteral("MEMBER_NAME")));
            edt_Emp_Name->setText(q.str(QStringLiteral("MEMBER_NAME")));
            edt_ID_No->setText(q.str(QStringLiteral("ID_NO")));
            // The member's office contact details become the person's own, and the member's use
            // dates fill the period's start and end.
            edt_Post->setValue(q.str(QStringLiteral("OFFICE_POST")));
            edt_Office_Address1->setText(q.str(QStringLiteral("OFFICE_ADDRESS1")));
            edt_Office_Address2->setText(q.str(QStringLiteral("OFFICE_ADDRESS2")));
            edt_Phone->setText(q.str(QStringLiteral("OFFICE_TEL")));
            edt_HP->setText(q.str(QStringLiteral("MOBILE_TEL")));
            edt_Fax->setText(q.str(QStringLiteral("OFFICE_FAX")));
            edt_EMail->setText(q.str(QStringLiteral("E_MAIL")));
            msk_To_Date->setValue(q.str(QStringLiteral("USE_DATE_FROM")));
            msk_From_Date->setValue(q.str(QStringLiteral("USE_DATE_TO")));
            // A copied member is always set to the first kind and the first level, replacing any
            // earlier choice or extra code.
            m_kind->setCode(QStringLiteral("001"));
            m_level->setCode(QStringLiteral("001"));
        }
    }
    // Focus moves to Save whether or not anything was copied.
    bbtSave->setFocus();
}

void TfrmFAI920::emptyForm() {
    // record().clear() empties the declared fields. The number and the two name labels are not
    // declared fields, so they are cleared by hand.
    record().clear();
    edt_Emp_No->clear();
    wlbl_Emp_No->clear();
    wlbl_Company_Code->clear();
    // The choices stay for the next person; a code beyond them does not.
    m_kind->dropExtra();
    m_level->dropExtra();
}

void TfrmFAI920::bbtSaveClick() {
    app::guardButton(bbtSave);
    // The checks run in order and stop at the first failure, each moving focus to the field to
    // fix. An empty office name comes first, then a choice group with nothing checked, and only
    // then the record's own field checks.
    if (wlbl_Company_Code->text().isEmpty())
        return refuse(QStringLiteral("영업소 코드는 필수 항목입니다."), edt_Company_Code);
    if (m_kind->code().isEmpty())
        return refuse(QStringLiteral("직원구분은 필수 항목입니다."), m_kind->button(0));
    if (m_level->code().isEmpty())
        return refuse(QStringLiteral("권한구분은 필수 항목입니다."), m_level->button(0));
    if (!record().check())
        return;
    const QString typed = edt_Emp_No->text().trimmed();
    // The status says whether the typed number is also a member-master number: "Y" when the count
    // is above zero, and "N" otherwise, including for an empty number.
    QString status = QStringLiteral("N");
    if (!typed.isEmpty()) {
        db::Query q(app::Db(), QStringLiteral("SELECT COUNT(*) AS N FROM BA040MS WHERE MEMBER_NO = :aNo"));
        q.setParam(QStringLiteral("aNo"), typed);
        q.open();
        status = q.int64(QStringLiteral("N")) > 0 ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // Everything inside the lambda runs within the base class's transaction. Returning false from
    // it ends the save without the saved message.
    const bool saved = saveInTransaction([&](db::StoredRows &stored) {
        QString number = typed;
        if (number.isEmpty()) {
            // A new number, drawn inside this save: a save that fails uses none.
            db::StoredProc draw(app::Db(), QStringLiteral("PR_FA010MS_14"));
            draw.exec();
            number = draw.outputText(QStringLiteral("aMember_No"));
            // A drawn number that is empty or longer than ten characters is shown to the user as
            // it came back, and the save ends.
            if (number.size() > 10 || number.isEmpty()) {
                platform::InfoBox(number);
                return false;
            }
        }
        // The staff row under its number, before and after the save.
        stored.sql = QStringLiteral("SELECT * FROM AD010MS WHERE SALES_EMP_NO = :n");
        // The parameter is named "n" because saveInTransaction reads that name as the key of a
        // save whose commit result is unknown.
        stored.params = {{QStringLiteral("n"), number}};
        stored.what = QStringLiteral("영업사원 %1").arg(number);
        // takeBefore reads the row before the write and takeAfter reads it after; the base class
        // passes the pair to checkStoredRows at commit.
        stored.takeBefore(app::Db());
        // Besides the declared fields, the procedure gets the number, the two choice codes, the
        // status and fixed values, each by parameter name.
        const bool written = record().save({{QStringLiteral("aSALES_EMP_NO"), number},
                              {QStringLiteral("aEMP_REBATE_RATE"), QStringLiteral("0")},
                              {QStringLiteral("aHOUSE_TEL_NO"), QString()},
                              {QStringLiteral("aSALES_EMP_CODE"), m_kind->code()},
                              {QStringLiteral("aLEVEL_CODE"), m_level->code()},
                              {QStringLiteral("aStatus"), status},
                              {QStringLiteral("aGUEST_TYPE"), QStringLiteral("102")},
                              {QStringLiteral("aGOLF_CODE"), QStringLiteral("03")},
                              {QStringLiteral("aUSE_ROOM_TYPE"), QStringLiteral("99")}});
        // The after-image is taken only when the write succeeded.
        if (written)
            stored.takeAfter(app::Db());
        return written;
    });
    // A failed or refused save returns here with everything typed kept. A stored save empties the
    // form and goes back to the number field.
    if (!saved)
        return;
    emptyForm();
    edt_Emp_No->setFocus();
}

} // namespace contracts
