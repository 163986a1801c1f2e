/*
 * Builds the group registration dialog: a top line with the group number and its lookup, a field
 * panel, and a grid of similar groups. It declares a record that loads from BA040MS and saves
 * through a stored procedure. Leaving the number field loads that group, leaving the name
 * refreshes the grid, and leaving the business number checks or proposes it. Whether a group is
 * stored is read from the name label that the number's lookup fills, and the save uses this to
 * choose insert or update. Double-clicking a grid row returns its number and name and accepts the
 * dialog.
 */
#include "contracts/fai910_group_dialog.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "contracts/fai010_contract_data.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace contracts {

namespace fai910_detail {

// Three, two and five digits; the dashes stay in the text.
const QString kIdMask = QStringLiteral("!999-!99-!99999;1; ");

// Column aliases match the record fields declared in the constructor, with NATION_CODE read as
// AREA_CODE for edt_Area. Only numbers beginning with "40" load.
QString loadSql() {
    // The area is loaded with the group so that a save keeps it.
    return QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, FN_ZA010MS_04(ID_NO) AS ID_NO, "
        "COMPANY_NAME, "
        "POST_NAME, NATION_CODE AS AREA_CODE, FN_ZA010MS_04(E_MAIL) AS E_MAIL, FN_ZA010MS_04(OFFICE_TEL) AS "
        "OFFICE_TEL, "
        "OFFICE_FAX, FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, "
        "MEMBER_REMARK FROM BA040MS WHERE MEMBER_NO = :aMemberNo AND MEMBER_NO LIKE '40%'");
}

// Name source for the number's label. A number outside the "40" range finds no row, as in loadSql.
QString groupNameSql() {
    return QStringLiteral(
        "SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param AND MEMBER_NO LIKE '40%'");
}

// Joins the three address parts with spaces: COALESCE turns missing parts into empty text and TRIM
// removes the outer spaces. The typed text is matched against any of the three parts.
QString postalLookupSql() {
    return fai010::lookup_sql::titled(
        {QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("번지(사서함)")},
        {QStringLiteral("ZIP_CODE"),
         QStringLiteral("TRIM(COALESCE(ADDRESS1, '') || ' ' || COALESCE(ADDRESS2, '') || ' ' || "
                        "COALESCE(ADDRESS3, ''))"),
         QStringLiteral("POST_BOX")},
        QStringLiteral(
            "FROM ZX030MS WHERE (ADDRESS3 LIKE :aParam OR ADDRESS2 LIKE :aParam OR ADDRESS1 LIKE :aParam)"),
        QStringLiteral("C0, C1"));
}

} // namespace fai910_detail

using namespace fai910_detail;

// Order matters here. buildTop and buildFields create the widgets before declareRecord and the
// connections take their pointers, which would otherwise still be null.
TfrmFAI910::TfrmFAI910(QWidget *parent) : RegistrationDialog(parent) {
    setObjectName(QStringLiteral("frmFAI910"));
    setWindowTitle(QStringLiteral("단체등록"));
    setFocusColouring(false);

    auto *root = new QVBoxLayout(panMain);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildTop());
    auto *body = new QHBoxLayout;
    body->addWidget(buildFields(), 3);
    auto *similar = new QVBoxLayout;
    similar->addWidget(new QLabel(QStringLiteral("유사단체")));
    rgr_Member = new platform::Grid;
    rgr_Member->setObjectName(QStringLiteral("rgr_Member"));
    platform::GridOptions options;
    options.rowSelect = true;
    rgr_Member->setOptions(options);
    rgr_Member->setColumns(
        {platform::cols::Text(QStringLiteral("MEMBER_NO"), QStringLiteral("단체번호"), 80).withReadOnly(),
         platform::cols::Text(QStringLiteral("MEMBER_NAME"), QStringLiteral("단체명"), 150).withReadOnly()});
    similar->addWidget(rgr_Member, 1);
    body->addLayout(similar, 2);
    root->addLayout(body, 1);

    bbtSave = new QPushButton(QStringLiteral("저장(F2)"));
    bbtSave->setObjectName(QStringLiteral("bbtSave"));
    bbtSave->setMinimumWidth(90);
    addButton(bbtSave);
    bindButton(bbtSave, [this] { bbtSaveClick(); });
    addHotkey(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), QKeySequence(Qt::Key_F2),
              [this] { bbtSaveClick(); });

    // Ties each widget to a column alias of loadSql and to the procedure called on save.
    declareRecord({
        .load = loadSql(),
        .save = QStringLiteral("PR_FA010MS_98"),
        .fields = {app::Code(wedt_Member_No, QStringLiteral("MEMBER_NO"), 10),
                   app::Text(edt_Group_No, QStringLiteral("MEMBER_NAME"), 60),
                   app::Date(msk_From_Date, QStringLiteral("USE_DATE_FROM")),
                   app::Date(msk_To_Date, QStringLiteral("USE_DATE_TO")),
                   app::Text(edt_ID_No, QStringLiteral("ID_NO"), 12),
                   app::Code(edt_COMPANY, QStringLiteral("COMPANY_NAME"), 3),
                   app::Text(edt_POSTNAME, QStringLiteral("POST_NAME"), 50),
                   app::Code(edt_Area, QStringLiteral("AREA_CODE"), 3),
                   app::Text(edt_EMail, QStringLiteral("E_MAIL"), 40),
                   app::Text(edt_Phone, QStringLiteral("OFFICE_TEL"), 20),
                   app::Text(edt_Fax, QStringLiteral("OFFICE_FAX"), 20),
                   app::Text(edt_HP, QStringLiteral("MOBILE_TEL"), 20),
                   app::Date(edt_Post, QStringLiteral("OFFICE_POST")),
                   app::Text(edt_Office_Address1, QStringLiteral("OFFICE_ADDRESS1"), 100),
                   app::Text(edt_Office_Address2, QStringLiteral("OFFICE_ADDRESS2"), 100),
                   app::Text(edt_Remarks, QStringLiteral("MEMBER_REMARK"), 100)},
    });

    // Runs the handler through runHandler on every text change, whether typed or set by code.
    const auto onText = [this](QLineEdit *e, std::function<void()> f) {
        connect(e, &QLineEdit::textChanged, this, [this, f = std::move(f)] { runHandler(f); });
    };
    onText(wedt_Member_No, [this] {
        app::LookupNameToLabel(wlbl_Member_No, groupNameSql(), wedt_Member_No->text().trimmed());
    });
    onText(edt_COMPANY, [this] {
        app::LookupNameToLabel(lbl_company, CodeNameSql(QStringLiteral("F0013")),
                               edt_COMPANY->text().trimmed());
        // A general group not stored yet takes the series' number; a
        // stored group keeps the one it has.
        if (isGeneral() && !isStoredGroup())
            fillBusinessNoFromSeries();
    });
    onText(edt_Area, [this] {
        app::LookupNameToLabel(lbl_AreaName, CodeNameSql(QStringLiteral("F0002")),
                               edt_Area->text().trimmed());
    });
    // Double-click passes the row to rgr_MemberDblClick, which checks its range.
    connect(rgr_Member, &platform::Grid::cellDoubleClicked, this,
            [this](int row, int) { runHandler([this, row] { rgr_MemberDblClick(row); }); });

    // Opening values, then every group in the similar-groups list.
    msk_From_Date->setValue(app::TodayYmd());
    msk_To_Date->setValue(QStringLiteral("99991231"));
    // With the name still empty, the search lists every group in the range.
    runHandler([this] { searchSimilarGroups(); });
    const QList<QWidget *> order = {
        wedt_Member_No, edt_Group_No,  msk_From_Date, msk_To_Date,         edt_ID_No,
        edt_COMPANY,    edt_POSTNAME,  edt_Area,      edt_EMail,           edt_Phone,
        edt_Fax,        edt_HP,        edt_Post,      edt_Office_Address1, edt_Office_Address2,
        edt_Remarks,    rdb_Corporate, rdb_General};
    // Links each widget to the next one in the list.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(820, 560);
    edt_Group_No->setFocus();
}

// The lookup opens at the current number and writes back only a changed number, so the textChanged
// name lookup runs only on a real change. Focus then returns to the number field.
QWidget *TfrmFAI910::buildTop() {
    auto *top = new QWidget;
    auto *h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(caption(QStringLiteral("* 단체번호"), true));
    wedt_Member_No = edit("wedt_Member_No", 10, 100);
    bbt_Member_No = lookupButton("bbt_Member_No");
    wlbl_Member_No = nameLabel("wlbl_Member_No", 220);
    bindLookupKey(wedt_Member_No, bbt_Member_No);
    h->addWidget(wedt_Member_No);
    h->addWidget(bbt_Member_No);
    h->addWidget(wlbl_Member_No);
    h->addStretch(1);
    bindButton(bbt_Member_No, [this] {
        QString code = wedt_Member_No->text();
        QString name;
        app::OpenLookup(QStringLiteral("단체번호"), fai010::lookup_sql::group(), code, name,
                        app::DbTodayYmd());
        if (code != wedt_Member_No->text())
            wedt_Member_No->setText(code);
        wedt_Member_No->setFocus();
    });
    return top;
}

// add and addLine take row by reference and advance it, so fields stack in call order; the row
// after the last field gets the spare height.
QWidget *TfrmFAI910::buildFields() {
    auto *panel = new platform::Panel;
    panel->setObjectName(QStringLiteral("panLeft"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;
    const auto add = [&](const QString &text, bool required, QWidget *w) {
        grid->addWidget(caption(text, required), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    const auto addLine = [&](const QString &text, bool required, QHBoxLayout *line) {
        grid->addWidget(caption(text, required), row, 0);
        grid->addLayout(line, row, 1);
        ++row;
    };

    rdb_Corporate = new QRadioButton(QStringLiteral("법인단체"));
    rdb_Corporate->setObjectName(QStringLiteral("rdb_Corporate"));
    rdb_General = new QRadioButton(QStringLiteral("일반단체"));
    rdb_General->setObjectName(QStringLiteral("rdb_General"));
    // The button group keeps the two kinds exclusive, with corporate as the starting choice.
    m_kind = new QButtonGroup(this);
    m_kind->addButton(rdb_Corporate);
    m_kind->addButton(rdb_General);
    rdb_Corporate->setChecked(true);
    auto *kind = new QHBoxLayout;
    kind->addWidget(rdb_Corporate);
    kind->addWidget(rdb_General);
    kind->addStretch(1);
    addLine(QString(), false, kind);

    edt_Group_No = edit("edt_Group_No", 60);
    edt_Group_No->setKoreanInput(true);
    add(QStringLiteral("* 단체명"), true, edt_Group_No);
    QHBoxLayout *period = periodLine(msk_From_Date, "msk_From_Date", msk_To_Date, "msk_To_Date");
    addLine(QStringLiteral("* 사용기간"), true, period);
    // The mask keeps its dashes in the text, so the field is never empty; the checks use
    // holdsDigit instead.
    edt_ID_No = maskEdit("edt_ID_No", kIdMask, 110);
    auto *id = new QHBoxLayout;
    id->addWidget(edt_ID_No);
    id->addStretch(1);
    addLine(QStringLiteral("* 사업자번호"), true, id);

    addLine(QStringLiteral("* 업   종"), true,
            codeLine(edt_COMPANY, "edt_COMPANY", bbt_company, "bbt_company", lbl_company, "lbl_company"));
    edt_POSTNAME = edit("edt_POSTNAME", 50);
    edt_POSTNAME->setKoreanInput(true);
    add(QStringLiteral("업   태"), false, edt_POSTNAME);
    addLine(QStringLiteral("지역코드"), false,
            codeLine(edt_Area, "edt_Area", bbt_area, "bbt_area", lbl_AreaName, "lbl_AreaName"));
    keepEnter(edt_Area);
    edt_EMail = edit("edt_EMail", 40);
    add(QStringLiteral("E-MAIL 주소"), false, edt_EMail);
    edt_Phone = edit("edt_Phone", 20);
    add(QStringLiteral("전화번호"), false, edt_Phone);
    edt_Fax = edit("edt_Fax", 20);
    add(QStringLiteral("FAX 번호"), false, edt_Fax);
    edt_HP = edit("edt_HP", 20);
    add(QStringLiteral("HP 번호"), false, edt_HP);
    edt_Post = maskEdit("edt_Post", postMask(), 70);
    bbt_Post = lookupButton("bbt_Post");
    bindLookupKey(edt_Post, bbt_Post);
    edt_Office_Address1 = edit("edt_Office_Address1", 100);
    auto *post = new QHBoxLayout;
    post->setSpacing(2);
    post->addWidget(edt_Post);
    post->addWidget(bbt_Post);
    post->addWidget(edt_Office_Address1, 1);
    addLine(QStringLiteral("주소"), false, post);
    edt_Office_Address2 = edit("edt_Office_Address2", 100);
    add(QString(), false, edt_Office_Address2);
    edt_Remarks = edit("edt_Remarks", 100);
    add(QStringLiteral("비고"), false, edt_Remarks);
    for (platform::TwEdit *e : {edt_Office_Address1, edt_Office_Address2, edt_Remarks})
        e->setKoreanInput(true);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);

    // As with the group lookup, only a changed code is written back, which avoids a repeated name
    // lookup.
    bindButton(bbt_company, [this] {
        QString code = edt_COMPANY->text(), name;
        app::OpenLookup(QStringLiteral("업종구분"),
                        CodeLookupSql(QStringLiteral("F0013"), QStringLiteral("업종구분"),
                                      QStringLiteral("업종명"), false),
                        code, name);
        if (code != edt_COMPANY->text())
            edt_COMPANY->setText(code);
    });
    bindButton(bbt_area, [this] {
        QString code = edt_Area->text(), name;
        app::OpenLookup(QStringLiteral("지역구분"),
                        CodeLookupSql(QStringLiteral("F0002"), QStringLiteral("지역구분"),
                                      QStringLiteral("지역구분명"), false),
                        code, name);
        if (code != edt_Area->text())
            edt_Area->setText(code);
    });
    // A lookup that returns the same code and no address counts as cancelled and changes nothing.
    // Otherwise the code and the address, with its whitespace collapsed, replace both fields.
    bindButton(bbt_Post, [this] {
        const QString before = edt_Post->value();
        QString code = before, address;
        app::OpenLookup(QStringLiteral("읍/면/동 이름"), postalLookupSql(), code, address);
        if (code == before && address.isEmpty())
            return; // cancelled
        edt_Post->setValue(code);
        edt_Office_Address1->setText(address.simplified());
    });

    return panel;
}

namespace fai910_detail {
// The business number field holds its dashes (and shows "--" when empty).
bool holdsDigit(const QString &text) {
    // An untouched mask holds only spaces and dashes and gives false; "000-00-" already gives
    // true.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
} // namespace fai910_detail

// The label holds a name only once the number's name lookup has found the group. loadGroup clears
// it when no group loads.
bool TfrmFAI910::isStoredGroup() const {
    return !wlbl_Member_No->text().isEmpty();
}
bool TfrmFAI910::isGeneral() const {
    return rdb_General->isChecked();
}

// Reads SEQ_NO of series BA_01 and prefixes "000-00-", so " 12345" gives "000-00-12345". With no
// series row, only the prefix shows.
QString TfrmFAI910::proposedBusinessNo() const {
    db::Query q(app::Db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'"));
    q.open();
    return QStringLiteral("000-00-") + (q.eof() ? QString() : q.str(QStringLiteral("SEQ_NO")).trimmed());
}

void TfrmFAI910::fillBusinessNoFromSeries() {
    edt_ID_No->setText(proposedBusinessNo());
}

// The base runs first. Then leaving the number loads the group, leaving the name refreshes the
// grid, and leaving the business number checks it.
void TfrmFAI910::fieldLeft(QWidget *control) {
    RegistrationDialog::fieldLeft(control);
    if (control == wedt_Member_No)
        loadGroup();
    else if (control == edt_Group_No)
        searchSimilarGroups();
    else if (control == edt_ID_No)
        idNumberExit();
}

void TfrmFAI910::searchSimilarGroups() {
    rgr_Member->clearRows();
    // The business number is editable only for corporate groups; general groups get theirs from
    // the series.
    edt_ID_No->setEnabled(!isGeneral());
    const QString typed = edt_Group_No->text();
    // Lists numbers from "40" up to, but not including, "41". An empty name binds null and lists
    // every group; otherwise the name is matched anywhere through likeText.
    db::Query q(app::Db(),
                QStringLiteral("SELECT MEMBER_NO, MEMBER_NAME FROM BA040MS WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' "
                               "AND (:aName IS NULL OR MEMBER_NAME LIKE :aName) ORDER BY MEMBER_NO"));
    q.setParam(QStringLiteral("aName"),
               typed.isEmpty() ? QString()
                               : QStringLiteral("%") + db::dialect::likeText(typed) + QStringLiteral("%"));
    // beginLoad and endLoad wrap the rows being added.
    rgr_Member->beginLoad();
    for (q.open(); !q.eof(); q.next())
        rgr_Member->addRow({q.str(QStringLiteral("MEMBER_NO")), q.str(QStringLiteral("MEMBER_NAME"))});
    rgr_Member->endLoad();
}

// A non-empty number that loads returns at once; an empty or unknown number clears the form
// instead.
void TfrmFAI910::loadGroup() {
    const QString no = wedt_Member_No->text().trimmed();
    if (!no.isEmpty() && record().load({{QStringLiteral("aMemberNo"), no}}))
        return;
    // No such group: everything but the business number is emptied, the
    // period starts again.
    const QString id = edt_ID_No->text();
    record().clear();
    // record().clear() empties edt_ID_No as well, so the saved text is written back.
    edt_ID_No->setText(id);
    for (QLabel *l : {wlbl_Member_No, lbl_company, lbl_AreaName})
        l->clear();
    msk_From_Date->setValue(app::TodayYmd());
    msk_To_Date->setValue(QStringLiteral("99991231"));
}

// A general group not yet stored gets the series number, while a stored one keeps its own. A
// corporate number is checked only once a digit has been typed, so an untouched field passes here
// and is caught on save.
void TfrmFAI910::idNumberExit() {
    if (isGeneral()) {
        if (!isStoredGroup())
            fillBusinessNoFromSeries();
        return;
    }
    if (holdsDigit(edt_ID_No->text()) && !app::CheckIdNumber(edt_ID_No->text(), false))
        refuse(QStringLiteral("사업자번호입력이 잘못되었습니다. 확인하시고 다시 입력하세요."), edt_ID_No);
}

// Checks, in order, the name, the start of the period, a business number with at least one digit,
// and the company code, each refusal focusing its field. The record's own checks follow.
void TfrmFAI910::bbtSaveClick() {
    app::guardButton(bbtSave);
    if (edt_Group_No->text().trimmed().isEmpty())
        return refuse(QStringLiteral("단체명을 입력하지 않았습니다."), edt_Group_No);
    if (msk_From_Date->value().trimmed().isEmpty())
        return refuse(QStringLiteral("사용일자를 입력하지 않았습니다."), msk_From_Date);
    if (!holdsDigit(edt_ID_No->text()))
        return refuse(QStringLiteral("사업자번호를 입력하지 않았습니다."), edt_ID_No);
    if (edt_COMPANY->text().trimmed().isEmpty())
        return refuse(QStringLiteral("업종을 입력하지 않았습니다."), edt_COMPANY);
    if (!record().check())
        return;
    // Read once before the save and used both for the status sent and for whether a before row
    // exists.
    const bool stored = isStoredGroup();
    // A general group not stored yet gets its business number from the
    // series inside the save; what shows is a proposal.
    const QString idNo = isGeneral() && !stored ? QString() : edt_ID_No->text();
    QString memberNo, businessNo, settled;
    // Runs inside the transaction, and returning false ends the save. check records the group row
    // before and after the save under check.what.
    const bool saved = saveInTransaction([&](db::StoredRows &check) {
        // The group row, before and after the save (a new group's number is
        // drawn by the save: no row had it before).
        check.sql = QStringLiteral("SELECT * FROM BA040MS WHERE MEMBER_NO = :n");
        if (stored) {
            check.params = {{QStringLiteral("n"), wedt_Member_No->text().trimmed()}};
            check.takeBefore(app::Db());
        }
        if (!record().save({{QStringLiteral("AID_NO"), idNo},
                            {QStringLiteral("ASTATUS"), stored ? QStringLiteral("U") : QStringLiteral("I")}}))
            return false;
        memberNo = record().output(QStringLiteral("VMEMBER_NO")).toString();
        businessNo = record().output(QStringLiteral("VID_NO")).toString();
        // A new group's row is found by the number the save returned, so only its after row is
        // taken.
        if (!stored)
            check.params = {{QStringLiteral("n"), memberNo}};
        check.what = QStringLiteral("단체번호 %1").arg(memberNo);
        check.takeAfter(app::Db());
        return true;
    }, &settled);
    if (!saved)
        return;
    if (memberNo.isEmpty() && !settled.isEmpty()) {
        // Stored by a save read back: its numbers as stored.
        memberNo = settled;
        db::Query q(app::Db(), QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) AS ID_NO FROM BA040MS WHERE MEMBER_NO = :n"));
        q.setParam(QStringLiteral("n"), settled);
        q.open();
        if (!q.eof())
            businessNo = q.str(QStringLiteral("ID_NO"));
    }
    // Stored: the numbers the database gave show, and a second save changes
    // this group.
    if (!businessNo.isEmpty())
        edt_ID_No->setText(businessNo);
    // Setting the number fires the textChanged name lookup, which fills wlbl_Member_No.
    // isStoredGroup then turns true and the next save sends U.
    if (!memberNo.isEmpty())
        wedt_Member_No->setText(memberNo);
}

// Rows outside the grid are ignored. Columns 0 and 1 are MEMBER_NO and MEMBER_NAME, as set up in
// the constructor.
void TfrmFAI910::rgr_MemberDblClick(int row) {
    if (row < 0 || row >= rgr_Member->rowCount())
        return;
    MemberNo = rgr_Member->cell(row, 0);
    MemberName = rgr_Member->cell(row, 1);
    accept();
}

} // namespace contracts
