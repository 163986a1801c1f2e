/*
 * Registers the groups of BA040MS whose member group code is '40'. A search loads the matching
 * rows into a grid, and the current row is edited in a side panel declared as a record. A
 * RowEditor sends the new and changed rows through PR_FA010MS_98 when the user saves. The add
 * button proposes the next number from the group number range and prefills the validity period.
 * Leaving the ID field either proposes a general group's serial or checks and formats a business
 * number, then writes the value and its masked form into the current row. TfrmFDI090 reuses the
 * whole screen unchanged.
 */
#include "customers/ffi010_group_register.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/record_form.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "customers/register_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace customers {

namespace ffi010_detail {

namespace cols = platform::cols;

// Grid column titles. The RowEditor keys, the values given to add, putCell and the stored-output
// map all find columns by these titles, so each title must match the one used in gridColumns.
const QString kNumber = QStringLiteral("단체번호");
const QString kName = QStringLiteral("단체명");
const QString kFrom = QStringLiteral("사용시작");
const QString kTo = QStringLiteral("종료일자");
const QString kIdShown = QStringLiteral("사업자/주민 번호");
const QString kId = QStringLiteral("사업자번호");
const QString kIndustry = QStringLiteral("업종");
const QString kBusinessType = QStringLiteral("업태");
// Shown by bbtAddClick whenever proposedGroupNo returns empty. That also happens when no range row
// is found, not only when the range is exhausted.
const QString kRangeUsedUp = QStringLiteral("단체번호 범위를 모두 사용했습니다. 번호 범위를 확인하세요.");
// Put before the trimmed SEQ_NO of sequence group BA_01 to form the proposed ID of a new general
// group in edt_ID_NoExit.
const QString kGeneralPrefix = QStringLiteral("000-00-");

// The select list must keep the column order of gridColumns, because derive addresses cells by
// position: 4 is ID_SHOWN, selected as an empty literal, and 14 is ID_NO. With a null :Member_No
// every '40' group is returned, ordered by number.
QString searchSql() {
    return QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, '' AS ID_SHOWN, "
        "FN_ZA010MS_04(E_MAIL) AS E_MAIL, FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, OFFICE_FAX, "
        "FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, MEMBER_REMARK, "
        "NATION_CODE AS AREA_CODE, FN_ZA010MS_04(ID_NO) AS ID_NO, COMPANY_NAME, POST_NAME "
        "FROM BA040MS WHERE MEMBER_GROUP_CODE = '40' AND (:Member_No IS NULL OR MEMBER_NO = :Member_No) "
        "ORDER BY MEMBER_NO");
}

// The record binds its fields to these columns by name. The three hidden columns stay in each row
// so that selecting a row can refill the panel's business number, industry and business type.
QList<platform::GridColumn> gridColumns() {
    return {cols::Text(QStringLiteral("MEMBER_NO"), kNumber, 80),
            cols::Text(QStringLiteral("MEMBER_NAME"), kName, 160),
            cols::Date(QStringLiteral("USE_DATE_FROM"), kFrom, 80),
            cols::Date(QStringLiteral("USE_DATE_TO"), kTo, 80),
            cols::Text(QStringLiteral("ID_SHOWN"), kIdShown, 110),
            cols::Text(QStringLiteral("E_MAIL"), QStringLiteral("E-MAIL"), 130),
            cols::Text(QStringLiteral("OFFICE_TEL"), QStringLiteral("전화번호"), 100),
            cols::Text(QStringLiteral("OFFICE_FAX"), QStringLiteral("FAX번호"), 100),
            cols::Text(QStringLiteral("MOBILE_TEL"), QStringLiteral("HP번호"), 100),
            cols::Text(QStringLiteral("OFFICE_POST"), QStringLiteral("우편번호"), 60).withFormat(QStringLiteral("999-999")),
            cols::Text(QStringLiteral("OFFICE_ADDRESS1"), QStringLiteral("주소1"), 160),
            cols::Text(QStringLiteral("OFFICE_ADDRESS2"), QStringLiteral("주소2"), 140),
            cols::Text(QStringLiteral("MEMBER_REMARK"), QStringLiteral("비고"), 120),
            cols::Text(QStringLiteral("AREA_CODE"), QStringLiteral("지역코드"), 60),
            // Kept with the row for the panel: the full business number, the
            // industry code and the business type.
            cols::Text(QStringLiteral("ID_NO"), kId, 100).withHidden(),
            cols::Text(QStringLiteral("COMPANY_NAME"), kIndustry, 60).withHidden(),
            cols::Text(QStringLiteral("POST_NAME"), kBusinessType, 100).withHidden()};
}

// Returns true at the first digit it finds. For example "" and "--" give false, and "a1" gives
// true. It is used to treat an ID that has no digits as absent.
bool hasDigit(const QString &s) {
    for (const QChar ch : s)
        if (ch.isDigit())
            return true;
    return false;
}

} // namespace ffi010_detail

using namespace ffi010_detail;

// Builds the search bar, the grid with its side panel, and the add button with its F4 hotkey. It
// then declares the panel record, creates the RowEditor over the grid and record, and wires the
// lookups, the ID label and the tab order.
TfrmFFI010::TfrmFFI010(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFFI010"));
    setWindowTitle(QStringLiteral("단체등록"));

    addSearchField(RegisterCaption(QStringLiteral("* 단체번호"), true));
    wedt_Member_No = RegisterEdit("wedt_Member_No", QString(), 10, 100);
    bbt_Member_No = RegisterLookupButton("bbt_Member_No");
    wlbl_Member_No = RegisterNameLabel("wlbl_Member_No", 200);
    addSearchField(wedt_Member_No);
    addSearchField(bbt_Member_No);
    addSearchField(wlbl_Member_No);
    searchLayout()->addStretch(1);

    // The panel widgets are made by buildPanel, which this call receives. The record declaration
    // and tab order below refer to those widgets.
    RealGrid1 = RegisterGridBesidePanel(panMain, [this] { return buildPanel(); });

    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    insertButtonBefore(bbtSave, bbtAdd);
    // Shared by the button and the F4 hotkey, so both paths call guardButton before bbtAddClick.
    const auto add = [this] {
        app::guardButton(bbtAdd);
        bbtAddClick();
    };
    bindButton(bbtAdd, add);
    addHotkey(QStringLiteral("popAdd"), bbtAdd->text(), QKeySequence(Qt::Key_F4), add);

    // The edit panel: each field's column (a column of the grid under the
    // same name, and the procedure's "A" + column), its length and its
    // checks in the order they run over every row the save sends.
    const auto period = [](const QString &from, const QString &to) {
        // Both values must be valid year-month-day strings, and the start must not be later than
        // the end. Eight-digit dates compare in date order as text, so an end of "99991231" passes
        // with any valid start.
        return app::IsYmdDate(from) && app::IsYmdDate(to) && from <= to;
    };
    // The checks run in this field order for each row. For example, a row with an empty name
    // reports the name message before its dates are examined.
    declareRecord({
        .fields = {
            app::Shown(wLabel1, QStringLiteral("MEMBER_NO")),
            app::Text(edt_Group_No, QStringLiteral("MEMBER_NAME"), 60, QStringLiteral("단체명을 입력하지 않았습니다.")),
            app::Date(msk_From_Date, QStringLiteral("USE_DATE_FROM"), QStringLiteral("사용일자를 입력하지 않았습니다."))
                .withRule([](const QString &from, const app::RecordValues &) {
                    // An empty start fails first on the Date field's own message, so this rule
                    // catches values that are filled in but malformed.
                    return app::IsYmdDate(from) ? QString() : QStringLiteral("사용기간을 확인하세요.");
                }),
            app::Date(msk_To_Date, QStringLiteral("USE_DATE_TO"))
                .withRule([period](const QString &to, const app::RecordValues &r) {
                    // Reads the start from the same row's values, so a malformed start also fails
                    // here with the same period message.
                    return period(r[QStringLiteral("USE_DATE_FROM")], to) ? QString()
                                                                          : QStringLiteral("사용기간을 확인하세요.");
                }),
            // A general group's number proposal without its serial counts as none.
            app::Text(edt_ID_No, QStringLiteral("ID_NO"), 14).withRule([](const QString &id, const app::RecordValues &) {
                // An ID with no digit at all, including an empty field, is refused with the
                // business number message.
                return hasDigit(id) ? QString() : QStringLiteral("사업자번호를 입력하지 않았습니다.");
            }),
            app::Shown(lbl_ID_Shown, QStringLiteral("ID_SHOWN")),
            // The code fields' name labels follow the code, also when a row is selected.
            app::CodeName(edt_COMPANY, lbl_company, QStringLiteral("COMPANY_NAME"), 3, CodeNameSql(QStringLiteral("F0013")),
                          QStringLiteral("업종을 입력하지 않았습니다.")),
            app::Text(edt_POSTNAME, QStringLiteral("POST_NAME"), 50),
            app::Text(edt_EMail, QStringLiteral("E_MAIL"), 40),
            app::Text(edt_Phone, QStringLiteral("OFFICE_TEL"), 20),
            app::Text(edt_Fax, QStringLiteral("OFFICE_FAX"), 20),
            app::Text(edt_HP, QStringLiteral("MOBILE_TEL"), 20),
            app::Code(edt_Post, QStringLiteral("OFFICE_POST"), 6),
            app::Text(edt_Office_Address1, QStringLiteral("OFFICE_ADDRESS1"), 100),
            app::Text(edt_Office_Address2, QStringLiteral("OFFICE_ADDRESS2"), 100),
            app::Text(edt_Remarks, QStringLiteral("MEMBER_REMARK"), 100),
            app::CodeName(edt_Area, lbl_AreaName, QStringLiteral("AREA_CODE"), 3, CodeNameSql(QStringLiteral("F0002"))),
        },
    });
    // Loaded rows take state "U", and only changed rows are sent. For a row in state "I", bind
    // blanks AMEMBER_NO, so the number proposed by bbtAddClick is shown but never passed to the
    // procedure. After the save, stored maps the procedure's VMEMBER_NO and VID_NO outputs to the
    // number and ID column titles, together with the masked ID.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .columns = gridColumns(),
               .keys = {kNumber, kName},
               .procedure = QStringLiteral("PR_FA010MS_98"),
               .bind =
                   [](db::StoredProc &p, const app::RowEditorRow &r) {
                       // A new group's number is drawn by the procedure.
                       if (r.state == QLatin1String("I"))
                           p.setParam(QStringLiteral("AMEMBER_NO"), QString());
                   },
               .scope = app::RowEditor::SaveScope::ChangedRows,
               .loadedState = QStringLiteral("U"),
               .derive =
                   [](QStringList &cells) {
                       // The grid shows a resident number masked.
                       cells[4] = app::MaskResidentNo(cells[14]);
                   },
               .tellReason = true,
               .stored =
                   [](db::StoredProc &p, const app::RowEditorRow &) {
                       const QString id = p.outputText(QStringLiteral("VID_NO"));
                       // The masked copy is built from the returned ID, so ID_SHOWN matches the
                       // stored value rather than the value that was typed.
                       return QHash<QString, QString>{
                           {kNumber, p.outputText(QStringLiteral("VMEMBER_NO"))},
                           {kId, id},
                           {kIdShown, app::MaskResidentNo(id)}};
                   },
               .record = &record()});

    // Every edit of the search number queries BA040MS for its name and writes the result to
    // wlbl_Member_No. runHandler wraps the query.
    connect(wedt_Member_No, &QLineEdit::textChanged, this, [this] {
        runHandler([this] {
            app::LookupNameToLabel(wlbl_Member_No,
                                   QStringLiteral("SELECT MEMBER_NAME AS name FROM BA040MS WHERE MEMBER_NO = :param"),
                                   wedt_Member_No->text().trimmed());
        });
    });
    // The lookup opens with the current text and today's date. Only a non-empty code that differs
    // from the field replaces the field, so a cancelled lookup keeps the typed number.
    bindButton(bbt_Member_No, [this] {
        QString code = wedt_Member_No->text();
        QString name;
        app::OpenLookup(QStringLiteral("단체번호"), app::StandardGroupLookupSql(), code, name, app::DbTodayYmd());
        if (!code.isEmpty() && code != wedt_Member_No->text())
            wedt_Member_No->setText(code);
        wedt_Member_No->setFocus();
    });
    // Binds one lookup button for a code field. When a code is chosen, both the code and its name
    // are written. An empty result leaves the field and the label as they were, and focus returns
    // to the field either way.
    const auto codeLookup = [this](QPushButton *button, platform::TwEdit *field, platform::TwLabel *label,
                                   const QString &title, const QString &head, const QString &codeTitle,
                                   const QString &nameTitle) {
        // The lookup: the chosen code and its name (a typed code gets its
        // name through the record form's name label).
        bindButton(button, [=, this] {
            QString code = field->text();
            QString name;
            app::OpenLookup(title, CodeLookupSql(head, codeTitle, nameTitle), code, name);
            if (!code.isEmpty()) {
                field->setText(code);
                label->setText(name);
            }
            field->setFocus();
        });
    };
    codeLookup(bbt_area, edt_Area, lbl_AreaName, QStringLiteral("지역구분"), QStringLiteral("F0002"),
               QStringLiteral("지역구분"), QStringLiteral("지역구분명"));
    codeLookup(bbt_company, edt_COMPANY, lbl_company, QStringLiteral("업종구분"), QStringLiteral("F0013"),
               QStringLiteral("업종구분"), QStringLiteral("업종명"));
    // The label follows the ID as it is typed. Text without any digit is masked as empty.
    connect(edt_ID_No, &QLineEdit::textChanged, this,
            [this](const QString &t) { lbl_ID_Shown->setText(app::MaskResidentNo(hasDigit(t) ? t : QString())); });

    // Each widget tabs to the next one in this list, from the search number through the grid and
    // the kind radios to the remarks field.
    const QList<QWidget *> order = {wedt_Member_No, RealGrid1,       rdb_Corporate, rdb_General,
                                    edt_Group_No,   msk_From_Date,   msk_To_Date,   edt_ID_No,
                                    edt_COMPANY,    edt_POSTNAME,    edt_Area,      edt_EMail,
                                    edt_Phone,      edt_Fax,         edt_HP,        edt_Post,
                                    edt_Office_Address1, edt_Office_Address2, edt_Remarks};
    // Starts at 1 so that each pair links the previous widget to the current one. A list of n
    // widgets makes n-1 links.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Creates the panel widgets and assigns them to the members that the constructor's record, lookups
// and tab order use. Each widget is laid out under its caption through RegisterForm.
QWidget *TfrmFFI010::buildPanel() {
    auto *panel = new platform::Panel(panMain);
    panel->setObjectName(QStringLiteral("panEdit"));
    RegisterForm form(panel);
    const auto line = [&](const QString &caption, bool required, std::initializer_list<QWidget *> widgets,
                          QWidget *stretchy = nullptr) { form.line(caption, required, widgets, stretchy); };

    rdb_Corporate = new QRadioButton(QStringLiteral("법인단체"));
    rdb_Corporate->setObjectName(QStringLiteral("rdb_Corporate"));
    rdb_General = new QRadioButton(QStringLiteral("일반단체"));
    rdb_General->setObjectName(QStringLiteral("rdb_General"));
    auto *kinds = new QButtonGroup(panel);
    kinds->addButton(rdb_Corporate);
    kinds->addButton(rdb_General);
    // Corporate is preselected, so leaving the ID field validates it as a business number unless
    // General is chosen.
    rdb_Corporate->setChecked(true);
    line(QString(), false, {rdb_Corporate, rdb_General});

    wLabel1 = RegisterNameLabel("wLabel1", 100);
    line(QStringLiteral("* 단체번호"), true, {wLabel1});
    edt_Group_No = RegisterEdit("edt_Group_No", QString(), 0);
    edt_Group_No->setKoreanInput(true);
    line(QStringLiteral("* 단체명"), true, {edt_Group_No}, edt_Group_No);
    msk_From_Date = RegisterMaskEdit("msk_From_Date", QString(), RegisterDateMask(), 90);
    msk_To_Date = RegisterMaskEdit("msk_To_Date", QString(), RegisterDateMask(), 90);
    line(QStringLiteral("* 사용기간"), true, {msk_From_Date, new QLabel(QStringLiteral("~")), msk_To_Date});
    // A free field rather than the business-number mask: a group registered
    // under a resident number keeps all of it.
    edt_ID_No = RegisterEdit("edt_ID_No", QString(), 0, 120);
    lbl_ID_Shown = RegisterShownIdLabel(panel);
    line(QStringLiteral("* 사업자번호"), true, {edt_ID_No});
    edt_COMPANY = RegisterEdit("edt_COMPANY", QString(), 0, 50);
    bbt_company = RegisterLookupButton("bbt_company");
    lbl_company = RegisterNameLabel("lbl_company");
    line(QStringLiteral("* 업   종"), true, {edt_COMPANY, bbt_company, lbl_company}, lbl_company);
    edt_POSTNAME = RegisterEdit("edt_POSTNAME", QString(), 0);
    edt_POSTNAME->setKoreanInput(true);
    line(QStringLiteral("업   태"), false, {edt_POSTNAME}, edt_POSTNAME);
    edt_Area = RegisterEdit("edt_Area", QString(), 0, 50);
    bbt_area = RegisterLookupButton("bbt_area");
    lbl_AreaName = RegisterNameLabel("lbl_AreaName");
    line(QStringLiteral("지역코드"), false, {edt_Area, bbt_area, lbl_AreaName}, lbl_AreaName);
    RegisterContactLines(form, {edt_EMail, edt_Phone, edt_Fax, edt_HP, edt_Post, edt_Office_Address1, edt_Office_Address2},
                         QStringLiteral("주소"));
    edt_Remarks = RegisterEdit("edt_Remarks", QString(), 0);
    edt_Remarks->setKoreanInput(true);
    line(QStringLiteral("비고"), false, {edt_Remarks}, edt_Remarks);
    form.end();
    panel->setFixedWidth(380);
    return panel;
}

// Reads LAST_NO of the '40' range whose BEGIN_NO equals the trimmed ITEM3 of the B0001/40 entry.
// Only the first row is used, and no row gives an empty result.
QString TfrmFFI010::proposedGroupNo() {
    db::Query q(app::Db(), QStringLiteral("SELECT a.LAST_NO FROM AX010MS a JOIN ZX010MS z ON z.HEAD = 'B0001' "
                                          "AND z.DETAIL = '40' AND a.BEGIN_NO = TRIM(z.ITEM3) "
                                          "WHERE a.MEMBER_NO_CODE = '40'"));
    q.open();
    if (q.eof())
        return QString();
    const qint64 next = q.int64(QStringLiteral("LAST_NO")) + 1;
    // Six digits hold at most 999999. For example, LAST_NO 999999 gives 1000000 and an empty
    // result, and a negative LAST_NO also gives an empty result.
    if (next < 1 || next > 999'999)
        return QString();
    // Zero-padded to six digits. For example, LAST_NO 123 gives next 124 and "4000012400".
    return QStringLiteral("40%1").arg(next, 6, 10, QLatin1Char('0')) + QStringLiteral("00");
}

// Writes into the current row's column with the given title. It does nothing when there is no
// current row or no column has that title.
void TfrmFFI010::putCell(const QString &title, const QString &value) {
    const int row = RealGrid1->currentRow();
    const int c = RealGrid1->columnByTitle(title);
    if (row >= 0 && c >= 0)
        RealGrid1->setCell(row, c, value);
}

// The base handling runs first. Then the rows are cleared and reloaded with the trimmed search
// number.
void TfrmFFI010::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    m_rows->clear();
    m_rows->load(searchSql(), {{QStringLiteral("Member_No"), wedt_Member_No->text().trimmed()}});
}

// Commits the focused field, and the current row's keys must be complete before a new row is
// added. If the range gives no number, the error is shown and nothing is added. Focus moves to the
// name unless the editor refused the row for its key.
void TfrmFFI010::bbtAddClick() {
    m_rows->commitFocusedField();
    if (!m_rows->currentKeyOk(true))
        return;
    const QString number = proposedGroupNo();
    if (number.isEmpty()) {
        platform::ErrorBox(kRangeUsedUp);
        return;
    }
    const auto result =
        m_rows->add({{kNumber, number}, {kFrom, app::TodayYmd()}, {kTo, QStringLiteral("99991231")}});
    if (result != app::RowEditor::AddResult::KeyRefused)
        edt_Group_No->setFocus();
}

// After the base handling, only leaving edt_ID_No has extra work.
void TfrmFFI010::edtExit(QWidget *control) {
    TfrmFZI010::edtExit(control);
    if (control == edt_ID_No)
        runHandler([this] { edt_ID_NoExit(); });
}

// Does nothing without a current row or while in search mode. A General group's ID is proposed
// only for a new row with no digits. A Corporate ID must pass CheckIdNumber, and an accepted
// ten-digit value is re-dashed. In the other paths the row's two ID cells are updated from the
// final text.
void TfrmFFI010::edt_ID_NoExit() {
    const int row = RealGrid1->currentRow();
    if (row < 0 || isSearchMode())
        return;
    QString text = edt_ID_No->text().trimmed();
    if (rdb_General->isChecked()) {
        // A new general group proposes the next number of the series; the
        // save draws it. A stored group keeps its number.
        if (m_rows->rowState(row) == QLatin1String("I") && !hasDigit(text)) {
            // Reads the current SEQ_NO of sequence group BA_01. If there is no such row, the field
            // keeps its text.
            db::Query q(app::Db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'BA_01'"));
            q.open();
            if (!q.eof()) {
                text = kGeneralPrefix + q.str(QStringLiteral("SEQ_NO")).trimmed();
                edt_ID_No->setText(text);
            }
        }
    } else if (!app::CheckIdNumber(text, false)) {
        platform::ErrorBox(QStringLiteral("사업자번호입력이 잘못되었습니다. 확인하시고 다시 입력하세요."));
        edt_ID_No->setFocus();
    } else if (const QString digits = app::DigitsOnly(text); digits.size() == 10 && text != digits.left(3) + '-' + digits.mid(3, 2) + '-' + digits.mid(5)) {
        // A business number is kept with its two dashes.
        text = digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
        edt_ID_No->setText(text);
    }
    // Text with no digit is stored as empty in both the ID cell and the masked cell.
    const QString id = hasDigit(text) ? text : QString();
    putCell(kId, id);
    putCell(kIdShown, app::MaskResidentNo(id));
}

// The base save handling runs first. If any pending row fails the record checks, nothing is sent.
void TfrmFFI010::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    m_rows->commitFocusedField();
    if (!m_rows->pendingRowsPassRecord())
        return;
    m_rows->save();
}

// The code name labels are cleared by hand because they are not grid columns.
void TfrmFFI010::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
    lbl_company->clear();
    lbl_AreaName->clear();
}

// Search mode never reports unsaved changes, even if the editor holds some.
bool TfrmFFI010::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

// The same screen under its own object name.
TfrmFDI090::TfrmFDI090(QWidget *parent) : TfrmFFI010(parent) { setObjectName(QStringLiteral("frmFDI090")); }

} // namespace customers
