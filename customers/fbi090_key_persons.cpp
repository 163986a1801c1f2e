/*
 * Builds the three key-person screens over FB090MS from one base, KeymanScreen, whose Kind picks
 * the grid columns, the search statement and which search fields exist. The kFilters and kShown
 * tables drive both the widgets and the SQL, so each filter's edit, its :a parameter and its WHERE
 * clause come from the same entry. A search binds the staff number and filter texts, runs the
 * shared statement and remembers the staff number. A later save passes that number to
 * PR_FB090MS_01 and then searches again. FBS091 and FBS092 add previews that hand the search texts
 * to the two report windows, and FBS091 adds an Excel export that masks ID_NO.
 */
#include "customers/fbi090_key_persons.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/report_url.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace customers {

namespace fbi090_detail {

namespace cols = platform::cols;

// A filter field, the column it narrows and how the search reads that column.
struct Filter {
    const char *name;
    const char *caption;
    const char *column;
    // True where the column is stored protected: the search compares FN_ZA010MS_04 of the column,
    // not the raw column.
    bool isProtected;
};
constexpr Filter kFilters[] = {
    {"edt_company", "회사명", "COMPANY_NAME", false},     {"edt_idno", "사업자번호", "ID_NO", true},
    {"edt_upjong", "업종", "UPJONG_NAME", false},         {"edt_uptae", "업태", "UPTAE_NAME", false},
    {"edt_tel", "전화번호", "KEYMAN_TEL", true},          {"edt_handphone", "핸드폰번호", "KEYMAN_HANDPHONE", true},
    {"edt_email", "E-MAIL", "KEYMAN_EMAIL", true},        {"edt_name", "KEYMAN", "KEYMAN_NAME", false},
};

// The FB090MS columns the screens show, in grid order.
struct Shown {
    const char *column;
    const char *title;
    int width;
    // True where the SELECT reads the column as FN_ZA010MS_04(A.col) AS col, so the grid keeps the
    // column name but gets the readable value.
    bool isProtected;
};
constexpr Shown kShown[] = {
    {"SEQ_NO", "순번", 40, false},
    {"QUOTATION_NO", "Quotation_No", 80, false},
    {"COMPANY_NAME", "관리회사명", 120, false},
    {"ID_NO", "사업자번호", 95, true},
    {"UPJONG_NAME", "업종명", 70, false},
    {"UPTAE_NAME", "주소", 150, false},
    {"KEYMAN_NAME", "KEYMAN 성명", 80, false},
    {"KEYMAN_TEL", "KEYMAN 전화번호", 110, true},
    {"KEYMAN_HANDPHONE", "KEYMAN 핸드폰", 100, true},
    {"KEYMAN_FAX", "KEYMAN FAX", 95, false},
    {"KEYMAN_EMAIL", "KEYMAN E-MAIL", 130, true},
    {"KEYMAN_DETAIL", "KEYMAN 상세내용", 150, false},
    {"REGIST_YN", "KEYMAN 등록여부", 90, false},
};
// Edit limits by position in kShown, so this table must keep the same 13 entries in the same
// order. keymanColumns indexes it by kShown position, so the extra SALES_EMP_NAME column on FBS092
// does not shift it. The last entry goes unused because REGIST_YN becomes a check column.
constexpr int kMaxChars[] = {0, 20, 30, 20, 50, 70, 50, 20, 20, 20, 50, 50, 0};

using Kind = KeymanScreen::Kind;

// Registered puts the managing staff name first, then every kShown entry follows in order. SEQ_NO
// and QUOTATION_NO (i < 2) are hidden and read-only on every kind.
QList<platform::GridColumn> keymanColumns(Kind kind) {
    QList<platform::GridColumn> out;
    if (kind == Kind::Registered)
        out << cols::Text(QStringLiteral("SALES_EMP_NAME"), QStringLiteral("관리담당직원"), 80);
    for (int i = 0; i < int(std::size(kShown)); ++i) {
        const Shown &s = kShown[i];
        const QString name = QString::fromLatin1(s.column);
        platform::GridColumn c = name == QLatin1String("REGIST_YN")
                                     ? cols::Check(name, QString::fromUtf8(s.title), s.width)
                                     : cols::Text(name, QString::fromUtf8(s.title), s.width).withMaxLength(kMaxChars[i]);
        if (i < 2)
            c.withHidden().withReadOnly();
        // FBS091 keeps the mark as stored.
        if (kind == Kind::Own && name == QLatin1String("REGIST_YN"))
            c.withHidden().withReadOnly();
        out << c;
    }
    return out;
}

// The select list follows kShown, so the grid and query columns line up by name; for example,
// ID_NO becomes FN_ZA010MS_04(A.ID_NO) AS ID_NO. Registered joins AD010MS for the staff name and
// lists only REGIST_YN = 'Y', for one staff member or for all when :aEMP_NO is null. The other
// kinds take one staff member only.
QString searchSql(Kind kind, db::Driver driver) {
    QStringList fields;
    if (kind == Kind::Registered)
        fields << QStringLiteral("B.SALES_EMP_NAME");
    for (const Shown &s : kShown)
        fields << (s.isProtected ? QStringLiteral("FN_ZA010MS_04(A.%1) AS %1") : QStringLiteral("A.%1"))
                      .arg(QLatin1String(s.column));
    QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM FB090MS A ");
    if (kind == Kind::Registered)
        sql += QStringLiteral("LEFT JOIN AD010MS B ON B.SALES_EMP_NO = A.EMP_NO "
                              "WHERE A.REGIST_YN = 'Y' AND (:aEMP_NO IS NULL OR A.EMP_NO = :aEMP_NO)");
    else
        sql += QStringLiteral("WHERE A.EMP_NO = :aEMP_NO");
    // Candidates get no filter clauses, only the rows not yet registered. The other kinds get one
    // optional clause per kFilters entry, e.g. " AND (:aCOMPANY_NAME IS NULL OR A.COMPANY_NAME
    // LIKE :aCOMPANY_NAME)". A protected column is compared through FN_ZA010MS_04.
    if (kind == Kind::Candidates)
        sql += QStringLiteral(" AND (A.REGIST_YN IS NULL OR A.REGIST_YN = 'N')");
    else
        for (const Filter &f : kFilters)
            sql += QStringLiteral(" AND (:a%1 IS NULL OR %2 LIKE :a%1)")
                       .arg(QLatin1String(f.column),
                            (f.isProtected ? QStringLiteral("FN_ZA010MS_04(A.%1)") : QStringLiteral("A.%1"))
                                .arg(QLatin1String(f.column)));
    // SEQ_NO is cast to an integer in the driver's dialect, so within one staff member the rows
    // sort by number rather than by text: 10 follows 9, not 1.
    return sql + QStringLiteral(" ORDER BY A.EMP_NO, %1")
                     .arg(db::dialect::castToInteger(driver, QStringLiteral("A.SEQ_NO")));
}

// A bar button with an object name; the caller inserts and binds it.
QPushButton *barButton(const char *name, const QString &text) {
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(90);
    return b;
}

} // namespace fbi090_detail

using namespace fbi090_detail;

// The base gets no statement, only the grid columns and the save procedure; bbtSearchClick builds
// the statement on the first search, once the database driver is known.
KeymanScreen::KeymanScreen(Kind kind, QWidget *parent)
    : app::TfrmFZI020({.sql = QString(), .columns = keymanColumns(kind), .procName = QStringLiteral("PR_FB090MS_01")},
                      parent),
      m_kind(kind) {
    edt_Emp_No = RegisterEdit("edt_Emp_No", QString(), 0, 90);
    edt_Emp_No->setMaxLength(10);
    bbt_Emp_No = RegisterLookupButton("bbt_Emp_No");
    wlbl_Emp_No = RegisterNameLabel("wlbl_Emp_No", 90);
    addSearchField(new QLabel(QStringLiteral("직원사번")));
    addSearchField(edt_Emp_No);
    addSearchField(bbt_Emp_No);
    addSearchField(wlbl_Emp_No);
    // The staff member is the user's (FBS092: all staff); not changed here.
    markNotOffered(edt_Emp_No);
    markNotOffered(bbt_Emp_No);
    // FBI090 has no filter fields, so the edt_ filter members stay null there and every later use
    // has to allow for that.
    if (kind != Kind::Candidates) {
        // The filters in two lines of four beside the staff field.
        auto *filters = new QWidget;
        filters->setObjectName(QStringLiteral("panFilters"));
        auto *grid = new QGridLayout(filters);
        grid->setContentsMargins(8, 0, 0, 0);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        // Paired with kFilters by index, so this list must keep the kFilters order: the name
        // filter comes last.
        platform::TwEdit **fields[] = {&edt_company, &edt_idno, &edt_upjong, &edt_uptae,
                                       &edt_tel,     &edt_handphone, &edt_email, &edt_name};
        for (int i = 0; i < int(std::size(kFilters)); ++i) {
            auto *e = RegisterEdit(kFilters[i].name, QString(), 0, 80);
            e->setMaxLength(10);
            auto *caption = new QLabel(QString::fromUtf8(kFilters[i].caption));
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Four filters per row, each a caption and an edit. For example, i = 5 goes to row 1,
            // caption in column 2 and edit in column 3.
            grid->addWidget(caption, i / 4, (i % 4) * 2);
            grid->addWidget(e, i / 4, (i % 4) * 2 + 1);
            connect(e, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
            // Whether the filters are to be offered is not settled.
            markNotOffered(e);
            *fields[i] = e;
        }
        addSearchField(filters);
        panSearch->setFixedHeight(62);
    }
    searchLayout()->addStretch(1);
    bindEditField(edt_Emp_No);
    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
}

int KeymanScreen::columnOf(const char *name) const { return rgrGrid->columnByName(QString::fromLatin1(name)); }

// The candidate and own screens start on the login staff number with "00" appended; FBS092 starts
// with the staff field empty.
void KeymanScreen::FormShow() {
    TfrmFZI020::FormShow();
    if (m_kind != Kind::Registered)
        edt_Emp_No->setText(app::Running().LoginEmpNo + QStringLiteral("00"));
}

void KeymanScreen::edt_Emp_NoChange() {
    if (app::HasDb())
        app::LookupNameToLabel(wlbl_Emp_No, app::ContractStaffNameSql(), edt_Emp_No->text().trimmed());
}

void KeymanScreen::bbt_Emp_NoClick() { app::PickContractStaff(edt_Emp_No, wlbl_Emp_No); }

// Always nine entries: on FBI090 the null filters give empty strings. The order puts the key
// person name before telephone, unlike kFilters, and both previews rely on this order.
QStringList KeymanScreen::searchTexts() const {
    QStringList out{edt_Emp_No->text().trimmed()};
    for (platform::TwEdit *e : {edt_company, edt_idno, edt_upjong, edt_uptae, edt_name, edt_tel, edt_handphone, edt_email})
        out << (e ? e->text().trimmed() : QString());
    return out;
}

void KeymanScreen::bbtSearchClick() {
    app::guardButton(bbtSearch);
    db::Query &q = qryQuery();
    // The statement depends only on the kind and driver, so it is built on the first search and
    // reused afterwards.
    if (q.sql().isEmpty())
        q.setSql(searchSql(m_kind, app::Db().driver()));
    // Kept so that a later save uses the staff member whose rows are listed, not whatever the
    // field shows by then.
    m_empNo = edt_Emp_No->text().trimmed();
    q.setParam(QStringLiteral("aEMP_NO"), m_empNo);
    if (m_kind != Kind::Candidates) {
        const QList<platform::TwEdit *> fields = {edt_company, edt_idno, edt_upjong, edt_uptae,
                                                  edt_tel,     edt_handphone, edt_email, edt_name};
        // Walks the fields in kFilters order, so each value lands on its :a parameter. A text such
        // as "ab" is bound as "%ab%" after likeText; an empty text binds QString(), which the
        // clause's IS NULL test is there to accept.
        for (int i = 0; i < fields.size(); ++i) {
            const QString t = fields.at(i)->text().trimmed();
            q.setParam(QStringLiteral("a") + QLatin1String(kFilters[i].column),
                       t.isEmpty() ? QString() : QStringLiteral("%") + db::dialect::likeText(t) + QStringLiteral("%"));
        }
    }
    TfrmFZI020::bbtSearchClick();
    // A candidate search that finds nothing opens a new row at once.
    if (m_kind == Kind::Candidates && rgrGrid->rowCount() == 0)
        bbtAddClick();
}

void KeymanScreen::bbtSaveClick() {
    app::guardButton(bbtSave);
    // The procedure gets the staff member of the last search.
    prcProc().setParam(QStringLiteral("AEMP_NO"), m_empNo);
    TfrmFZI020::bbtSaveClick();
    // Listed again: new rows show their numbers, a registered candidate leaves FBI090.
    const QString saved = statusMessage();
    // The save's status message is read first and set again at the end, so the search below does
    // not leave its own message in its place.
    TfrmFZI020::bbtCancelClick();
    edt_Emp_No->setText(m_empNo);
    bbtSearchClick();
    SetStatusMessage(saved);
}

// ---- FBI090

TfrmFBI090::TfrmFBI090(QWidget *parent) : KeymanScreen(Kind::Candidates, parent) {
    setObjectName(QStringLiteral("frmFBI090"));
    setWindowTitle(QStringLiteral("KEYMAN 후보 등록"));
}

// ---- FBS091

TfrmFBS091::TfrmFBS091(QWidget *parent) : KeymanScreen(Kind::Own, parent) {
    setObjectName(QStringLiteral("frmFBS091"));
    setWindowTitle(QStringLiteral("KEYMAN 조회"));
    // FBS091 offers no delete; the button is hidden and also marked as not offered.
    bbtDelete->hide();
    markNotOffered(bbtDelete);
    bbtPreview = barButton("bbtPreview", QStringLiteral("미리보기"));
    bbtExcel = barButton("bbtExcel", QStringLiteral("Excel"));
    insertButtonBefore(bbtSave, bbtPreview);
    insertButtonBefore(bbtSave, bbtExcel);
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
    bindButton(bbtExcel, [this] { bbtExcelClick(); });
}

void TfrmFBS091::bbtPreviewClick() {
    app::guardButton(bbtPreview);
    // Indices follow searchTexts: 0 is the staff number and 5 is the key person name, then
    // telephone, mobile and e-mail.
    const QStringList t = searchTexts();
    // Lives on the stack, so it must be modal and is destroyed when ShowModal returns.
    TfrmFBR091 preview;
    preview.EmpNo = t.at(0);
    preview.CompanyName = t.at(1);
    preview.IdNo = t.at(2);
    preview.UpjongName = t.at(3);
    preview.UptaeName = t.at(4);
    preview.KeymanName = t.at(5);
    preview.KeymanTel = t.at(6);
    preview.KeymanHandphone = t.at(7);
    preview.KeymanEmail = t.at(8);
    preview.ShowModal();
}

void TfrmFBS091::bbtExcelClick() {
    app::guardButton(bbtExcel);
    // A resident registration number leaves the screen masked; the rows are
    // put back as they were whatever the export does.
    const int id = columnOf("ID_NO");
    QStringList kept;
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        kept << rgrGrid->cell(r, id);
        rgrGrid->setCell(r, id, app::MaskResidentNo(kept.last()));
    }
    // Its destructor writes the kept cells back when the function leaves, whether the export
    // returns or throws. It is declared after kept, so it is destroyed first while the list it
    // refers to still exists. The row bound guards against the grid having fewer rows by then.
    struct Restore {
        platform::Grid *grid;
        int column;
        const QStringList &cells;
        ~Restore() {
            for (int r = 0; r < cells.size() && r < grid->rowCount(); ++r)
                grid->setCell(r, column, cells.at(r));
        }
    } restore{rgrGrid, id, kept};
    app::ExcelButtonExport(rgrGrid, windowTitle(), QStringLiteral("FBS091"));
}

// ---- FBS092

TfrmFBS092::TfrmFBS092(QWidget *parent) : KeymanScreen(Kind::Registered, parent) {
    setObjectName(QStringLiteral("frmFBS092"));
    setWindowTitle(QStringLiteral("KEYMAN 등록 조회"));
    // The registered list is read only, so bbtSave is treated as search-only.
    offerSearchOnly({bbtSave});
    bbtPreview = barButton("bbtPreview", QStringLiteral("미리보기"));
    insertButtonBefore(bbtCancel, bbtPreview);
    bindButton(bbtPreview, [this] { bbtPreviewClick(); });
}

void TfrmFBS092::bbtPreviewClick() {
    app::guardButton(bbtPreview);
    // Created without a parent on every press and shown modeless, so several previews can be open
    // at once.
    auto *preview = new TfrmFBR092;
    preview->ReportParams = app::ReportParams::of(searchTexts());
    preview->show();
}

// ---- the report windows

TfrmFBR091::TfrmFBR091(QWidget *parent) : TfrmFZP010(parent) {
    setObjectName(QStringLiteral("frmFBR091"));
    setWindowTitle(QStringLiteral("KEYMAN 조회"));
}

void TfrmFBR091::FormShow() {
    TfrmFZP010::FormShow();
    // The report takes mobile before telephone, unlike searchTexts; the order of this list is what
    // the report receives.
    ParamString = app::ReportParams::of(
        {EmpNo, CompanyName, IdNo, UpjongName, UptaeName, KeymanName, KeymanHandphone, KeymanTel, KeymanEmail});
    openReport(app::ReportUrl(app::ReportServer::Main, QStringLiteral("행사담당자등록조회.mrd")));
}

// Has no parent, as FBS092 creates it standalone.
TfrmFBR092::TfrmFBR092() : TfrmFZP010(nullptr) {
    setObjectName(QStringLiteral("frmFBR092"));
    setWindowTitle(QStringLiteral("KEYMAN 등록 조회"));
}

void TfrmFBR092::FormShow() {
    TfrmFZP010::FormShow();
    openReport(app::ReportUrl(app::ReportServer::Main, QStringLiteral("키맨등록리스트.mrd")), ReportParams);
}

} // namespace customers
