/*
 * Registers staff and dealers in AD010MS. A search filters by number, by a number prefix chosen in
 * Cmb_Staff, and by whether the person is still in use, then loads the rows into a grid with a
 * side panel. New rows come two ways: BitBtn3 copies a contract employee chosen from BA040MS, and
 * bbtAdd draws a fresh dealer number from PR_FA010MS_14. The level and kind radio groups are
 * stored in the row as "00" followed by the position, kept in step by showChoices and choiceMade.
 * Changed rows are saved through PR_FA010MS_80, and Excel exports the visible columns.
 */
#include "customers/ffi020_sales_staff.h"

#include "app/common_routines.h"
#include "app/excel_export.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/record_form.h"
#include "app/row_editor.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "customers/register_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace customers {

namespace ffi020_detail {

namespace cols = platform::cols;

// Grid column titles. The RowEditor keys, the value hashes of both add paths, and choiceMade
// locate columns through them.
const QString staff_kNumber = QStringLiteral("직원/딜러번호");
const QString staff_kName = QStringLiteral("직원/딜러명");
const QString staff_kIdShown = QStringLiteral("사업자/주민번호");
const QString staff_kId = QStringLiteral("사업자번호");
const QString kKind = QStringLiteral("직원구분");
const QString kLevel = QStringLiteral("권한구분");
const QString staff_kFrom = QStringLiteral("사용시작");
const QString staff_kTo = QStringLiteral("종료일자");
// Titles of the hidden columns. EXIST is 'Y' for loaded and copied rows and, for a drawn dealer
// number, depends on whether BA040MS already has that number. NEW_KIND is the kind that bind sends
// for a new row whose kind is unchosen.
const QString kExist = QStringLiteral("EXIST");
const QString kNewKind = QStringLiteral("신규구분");
// Positions of ID_SHOWN and ID_NO in staff_gridColumns and staff_searchSql. derive masks column 18
// into column 2, so both lists must keep these places.
constexpr int kIdShownColumn = 2;
constexpr int kIdColumn = 18;

QList<platform::GridColumn> staff_gridColumns() {
    return {cols::Text(QStringLiteral("SALES_EMP_NO"), staff_kNumber, 85),
            cols::Text(QStringLiteral("SALES_EMP_NAME"), staff_kName, 90),
            cols::Text(QStringLiteral("ID_SHOWN"), staff_kIdShown, 110),
            cols::Text(QStringLiteral("COMPANY_CODE"), QStringLiteral("영업소"), 50),
            cols::Text(QStringLiteral("POST_NAME"), QStringLiteral("부서명"), 90),
            cols::Text(QStringLiteral("OFFICE_POSITION"), QStringLiteral("직위"), 60),
            cols::Text(QStringLiteral("SALES_EMP_CODE"), kKind, 60),
            cols::Text(QStringLiteral("LEVEL_CODE"), kLevel, 60),
            cols::Text(QStringLiteral("OFFICE_TEL_NO"), QStringLiteral("전화번호"), 100),
            cols::Text(QStringLiteral("MOBIL_TEL_NO"), QStringLiteral("HP번호"), 100),
            cols::Text(QStringLiteral("FAX_NO"), QStringLiteral("FAX번호"), 100),
            cols::Text(QStringLiteral("EMAIL_ADRESS"), QStringLiteral("E-MAIL"), 130),
            cols::Date(QStringLiteral("BEGIN_DATE"), staff_kFrom, 80),
            cols::Date(QStringLiteral("END_DATE"), staff_kTo, 80),
            cols::Text(QStringLiteral("POST_NO"), QStringLiteral("우편번호"), 60).withFormat(QStringLiteral("999-999")),
            cols::Text(QStringLiteral("ADDRESS1"), QStringLiteral("주소1"), 160),
            cols::Text(QStringLiteral("ADDRESS2"), QStringLiteral("주소2"), 140),
            cols::Text(QStringLiteral("EXIST_YN"), kExist, 20).withHidden(),
            // The whole registration number for the panel, and the kind a new
            // row gets when none is chosen.
            cols::Text(QStringLiteral("ID_NO"), staff_kId, 100).withHidden(),
            cols::Text(QStringLiteral("NEW_KIND"), kNewKind, 20).withHidden()};
}

// With :Use_YN 'Y', rows whose END_DATE is today or later are kept, and a missing END_DATE counts
// as "99991231". With 'N', only rows that have already ended are kept. EXIST_YN and NEW_KIND fill
// the hidden columns with fixed values.
QString staff_searchSql() {
    return QStringLiteral(
        "SELECT SALES_EMP_NO, SALES_EMP_NAME, '' AS ID_SHOWN, COMPANY_CODE, POST_NAME, OFFICE_POSITION, "
        "SALES_EMP_CODE, LEVEL_CODE, FN_ZA010MS_04(OFFICE_TEL_NO) AS OFFICE_TEL_NO, "
        "FN_ZA010MS_04(MOBIL_TEL_NO) AS MOBIL_TEL_NO, FAX_NO, FN_ZA010MS_04(EMAIL_ADRESS) AS EMAIL_ADRESS, "
        "BEGIN_DATE, END_DATE, POST_NO, FN_ZA010MS_04(ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(ADDRESS2) AS ADDRESS2, "
        "'Y' AS EXIST_YN, FN_ZA010MS_04(ID_NO) AS ID_NO, '' AS NEW_KIND FROM AD010MS "
        "WHERE (:Sales_Emp_No IS NULL OR SALES_EMP_NO = :Sales_Emp_No) "
        "AND (:Substr_Emp_No IS NULL OR SUBSTR(SALES_EMP_NO, 1, 2) = :Substr_Emp_No) "
        "AND ((:Use_YN = 'Y' AND COALESCE(END_DATE, '99991231') >= :Today) "
        "OR (:Use_YN = 'N' AND COALESCE(END_DATE, '99991231') < :Today)) ORDER BY SALES_EMP_NO");
}

// Lookup over BA040MS members whose group code starts with 1 and whose number does not start with
// 16, matched on number or name through :aParam.
QString employeeLookupSql() {
    return app::TitledLookupSql({QStringLiteral("사원번호"), QStringLiteral("사원명")},
                                {QStringLiteral("MEMBER_NO"), QStringLiteral("MEMBER_NAME")},
                                QStringLiteral("FROM BA040MS WHERE MEMBER_GROUP_CODE LIKE '1%' AND MEMBER_NO NOT LIKE '16%' "
                                               "AND (MEMBER_NO LIKE :aParam OR MEMBER_NAME LIKE :aParam)"),
                                QStringLiteral("C0"));
}

// "00" + the one-based position of the choice; empty for none.
QString codeOf(QButtonGroup *group) {
    // checkedId returns -1 when nothing is chosen, giving an empty code. For example, id 2 gives
    // "002".
    const int id = group->checkedId();
    return id > 0 ? QStringLiteral("00%1").arg(id) : QString();
}

// Exclusivity is switched off while the buttons are set, because an exclusive group does not let
// its checked button be unchecked. This way an empty or unknown code can leave every button clear.
void choose(QButtonGroup *group, const QString &code, int items) {
    // For example, "003" gives id 3. "3", "103" and empty give 0, which checks nothing. "006" with
    // 5 items is out of range, so nothing is checked.
    const int id = code.size() == 3 && code.startsWith(QLatin1String("00")) ? code.mid(2).toInt() : 0;
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(group->id(b) == id && id >= 1 && id <= items);
    group->setExclusive(true);
}

} // namespace ffi020_detail

using namespace ffi020_detail;

// Reads the employee number from the module settings file, section Staff, falling back to the
// literal default. The value is trimmed for the equality test against the login number in
// bbtSearchClick.
QString TfrmFFI020::staffKindAdminEmpNo() {
    return platform::IniFile(app::moduleSettingsPath())
        .readString(QStringLiteral("Staff"), QStringLiteral("StaffKindAdminEmpNo"), QStringLiteral("37415926"))
        .trimmed();
}

// Builds the search bar, the grid with its side panel, and the three bar buttons. It then declares
// the record and the RowEditor, wires the choices, lookups and labels, and sets the tab order.
TfrmFFI020::TfrmFFI020(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFFI020"));
    setWindowTitle(QStringLiteral("직원/딜러 등록"));

    addSearchField(RegisterCaption(QStringLiteral("* 직원/딜러 번호"), true));
    edt_Emp_No = RegisterEdit("edt_Emp_No", QString(), 10, 100);
    bbt_Emp_No = RegisterLookupButton("bbt_Emp_No");
    wlbl_Emp_No = RegisterNameLabel("wlbl_Emp_No", 110);
    addSearchField(edt_Emp_No);
    addSearchField(bbt_Emp_No);
    addSearchField(wlbl_Emp_No);
    addSearchField(RegisterCaption(QStringLiteral("직원구분"), false));
    Cmb_Staff = new QComboBox;
    Cmb_Staff->setObjectName(QStringLiteral("Cmb_Staff"));
    // Positions in this list select the prefixes in bbtSearchClick: 0 means no prefix, 1 means
    // "10" and 2 means "23".
    Cmb_Staff->addItems({QStringLiteral("전체"), QStringLiteral("직원"), QStringLiteral("딜러")});
    addSearchField(Cmb_Staff);
    addSearchField(RegisterCaption(QStringLiteral("사용여부"), false));
    CmbYN = new QComboBox;
    CmbYN->setObjectName(QStringLiteral("CmbYN"));
    CmbYN->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    addSearchField(CmbYN);
    searchLayout()->addStretch(1);

    RealGrid1 = RegisterGridBesidePanel(panMain, [this] { return buildPanel(); });

    // Staff-new button, styled in bold red to stand apart from the dealer-new button.
    BitBtn3 = app::makeBarButton(QStringLiteral("BitBtn3"), QStringLiteral("직원신규"));
    BitBtn3->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bbtAdd = app::makeBarButton(QStringLiteral("bbtAdd"), QStringLiteral("딜러신규(F4)"));
    bbtExcel = app::makeBarButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
    insertButtonBefore(bbtSave, BitBtn3);
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtExcel);
    bindButton(BitBtn3, [this] {
        app::guardButton(BitBtn3);
        BitBtn3Click();
    });
    // Shared by the dealer button and its F4 hotkey, so both call guardButton first.
    const auto add = [this] {
        app::guardButton(bbtAdd);
        bbtAddClick();
    };
    bindButton(bbtAdd, add);
    addHotkey(QStringLiteral("popAdd"), bbtAdd->text(), QKeySequence(Qt::Key_F4), add);
    bindButton(bbtExcel, [this] {
        app::guardButton(bbtExcel);
        bbtExcelClick();
    });

    // The edit panel: each field's column (a column of the grid under the
    // same name, and the procedure's "A" + column), its length and its
    // checks in the order they run over every row the save sends. The level
    // and kind choices (a position each) and a new row's typed number are
    // kept by hand below.
    declareRecord({
        .fields = {
            app::Shown(wLabel1, QStringLiteral("SALES_EMP_NO")),
            app::Text(edt_Emp_Name, QStringLiteral("SALES_EMP_NAME"), 30),
            app::Text(edt_ID_No, QStringLiteral("ID_NO"), 20),
            app::Shown(lbl_ID_Shown, QStringLiteral("ID_SHOWN")),
            app::CodeName(edt_Company_Code, wlbl_Company_Code, QStringLiteral("COMPANY_CODE"), 3,
                          CodeNameSql(QStringLiteral("A0020"))),
            app::Text(edt_Post_Name, QStringLiteral("POST_NAME"), 50),
            app::Text(edt_Office_Position, QStringLiteral("OFFICE_POSITION"), 30),
            app::Date(msk_From_Date, QStringLiteral("BEGIN_DATE")).withRule([](const QString &from, const app::RecordValues &) {
                // The start must be a valid year-month-day value.
                return app::IsYmdDate(from) ? QString() : QStringLiteral("사용기간을 확인하세요.");
            }),
            app::Date(msk_To_Date, QStringLiteral("END_DATE")).withRule([](const QString &to, const app::RecordValues &r) {
                // The end must be valid and must not be earlier than the same row's start.
                // Eight-digit dates compare correctly as text.
                return app::IsYmdDate(to) && r[QStringLiteral("BEGIN_DATE")] <= to ? QString()
                                                                                   : QStringLiteral("사용기간을 확인하세요.");
            }),
            app::Text(edt_EMail, QStringLiteral("EMAIL_ADRESS"), 40),
            app::Text(edt_Phone, QStringLiteral("OFFICE_TEL_NO"), 20),
            app::Text(edt_Fax, QStringLiteral("FAX_NO"), 20),
            app::Text(edt_HP, QStringLiteral("MOBIL_TEL_NO"), 20),
            app::Code(edt_Post, QStringLiteral("POST_NO"), 6),
            app::Text(edt_Office_Address1, QStringLiteral("ADDRESS1"), 60),
            app::Text(edt_Office_Address2, QStringLiteral("ADDRESS2"), 60),
        },
    });
    // Loaded rows take state "U", and only changed rows are sent. derive fills ID_SHOWN with the
    // masked ID for each loaded row.
    m_rows = new app::RowEditor(
        this,
        {.grid = RealGrid1,
         .columns = staff_gridColumns(),
         .keys = {staff_kNumber, staff_kName},
         .procedure = QStringLiteral("PR_FA010MS_80"),
         .bind =
             [](db::StoredProc &p, const app::RowEditorRow &r) {
                 const bool isNew = r.state == QLatin1String("I");
                 // If no kind was chosen on a new row, the kind falls back to NEW_KIND. A dealer
                 // added by bbtAdd is then sent as "002" with guest type "102", and a copied
                 // employee is sent as "001" with guest type "100".
                 QString kind = r.value(kKind);
                 if (kind.isEmpty() && isNew)
                     kind = r.value(kNewKind);
                 p.setParam(QStringLiteral("aSALES_EMP_CODE"), kind);
                 p.setParam(QStringLiteral("aGUEST_TYPE"),
                            kind == QLatin1String("002") ? QStringLiteral("102") : QStringLiteral("100"));
                 p.setParam(QStringLiteral("aExist"), QStringLiteral("N"));
                 // What the screen does not show is set on a new row only;
                 // a stored row keeps it.
                 if (isNew) {
                     p.setParam(QStringLiteral("aEMP_REBATE_RATE"), QStringLiteral("0"));
                     p.setParam(QStringLiteral("aHOUSE_TEL_NO"), QString());
                     p.setParam(QStringLiteral("aGOLF_CODE"), QStringLiteral("03"));
                     p.setParam(QStringLiteral("aUSE_ROOM_TYPE"), QStringLiteral("99"));
                 }
             },
         .scope = app::RowEditor::SaveScope::ChangedRows,
         .loadedState = QStringLiteral("U"),
         .derive = [](QStringList &cells) { cells[kIdShownColumn] = app::MaskResidentNo(cells[kIdColumn]); },
         .tellReason = true,
         .record = &record()});

    // Each row change resets the radio groups and the typed-number field from that row.
    connect(RealGrid1, &platform::Grid::rowChanged, this, [this](int r) { showChoices(r); });
    // A click writes the group's code into the current row's column with that title.
    connect(m_levels, &QButtonGroup::idClicked, this, [this] { choiceMade(kLevel, m_levels); });
    connect(m_kinds, &QButtonGroup::idClicked, this, [this] { choiceMade(kKind, m_kinds); });
    connect(edt_ID_No, &QLineEdit::textChanged, this,
            [this](const QString &t) { lbl_ID_Shown->setText(app::MaskResidentNo(t)); });
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] {
        runHandler([this] {
            app::LookupNameToLabel(wlbl_Emp_No,
                                   QStringLiteral("SELECT SALES_EMP_NAME AS name FROM AD010MS WHERE SALES_EMP_NO = :param"),
                                   edt_Emp_No->text().trimmed());
        });
    });
    // A non-empty chosen code replaces the search number, and the textChanged handler above then
    // looks up its name.
    bindButton(bbt_Emp_No, [this] {
        QString code = edt_Emp_No->text();
        QString name;
        app::OpenLookup(QStringLiteral("계약직원"), app::ContractStaffLookupSql(), code, name, app::DbTodayYmd());
        if (!code.isEmpty())
            edt_Emp_No->setText(code);
        edt_Emp_No->setFocus();
    });
    // A non-empty code replaces the office code, and the record's CodeName field keeps the name
    // label in step.
    bindButton(bbt_Company_Code, [this] {
        QString code = edt_Company_Code->text();
        QString name;
        app::OpenLookup(QStringLiteral("영업소"), CodeLookupSql(QStringLiteral("A0020"), QStringLiteral("영업소"),
                                                                  QStringLiteral("영업소명칭")),
                        code, name);
        if (!code.isEmpty())
            edt_Company_Code->setText(code);
        edt_Company_Code->setFocus();
    });
    // The staff kind only for its administrator, after a search.
    enableOnlyWhen(rdo_emp_gubun, [this] { return m_kindAdmin; });
    // The contract screen hands its event number over; this screen has no
    // use for it, and takes it so that it reaches no other screen.
    onHandOver([](const QString &) {});

    const QList<QWidget *> order = {edt_Emp_No,       Cmb_Staff,     CmbYN,          RealGrid1,
                                    edtdiller,        edt_Emp_Name,  edt_ID_No,      edt_Company_Code,
                                    edt_Post_Name,    edt_Office_Position, msk_From_Date, msk_To_Date,
                                    edt_EMail,        edt_Phone,     edt_Fax,        edt_HP,
                                    edt_Post,         edt_Office_Address1, edt_Office_Address2};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Creates the panel widgets and assigns them to the members. The two radio groups are built last,
// each as a full-width box with one button per caption.
QWidget *TfrmFFI020::buildPanel() {
    auto *panel = new platform::Panel(panMain);
    panel->setObjectName(QStringLiteral("panEdit"));
    RegisterForm form(panel);
    const auto line = [&](const QString &caption, bool required, std::initializer_list<QWidget *> widgets,
                          QWidget *stretchy = nullptr) { form.line(caption, required, widgets, stretchy); };
    wLabel1 = RegisterNameLabel("wLabel1", 90);
    edtdiller = RegisterEdit("edtdiller", QString(), 10, 100);
    line(QStringLiteral("직원/딜러 번호"), false, {wLabel1, edtdiller});
    edt_Emp_Name = RegisterEdit("edt_Emp_Name", QString(), 0);
    edt_Emp_Name->setKoreanInput(true);
    line(QStringLiteral("직원/딜러 명"), false, {edt_Emp_Name}, edt_Emp_Name);
    edt_ID_No = RegisterEdit("edt_ID_No", QString(), 0, 140);
    lbl_ID_Shown = RegisterShownIdLabel(panel);
    line(QStringLiteral("사업자번호/주민번호"), false, {edt_ID_No});
    edt_Company_Code = RegisterEdit("edt_Company_Code", QString(), 0, 50);
    bbt_Company_Code = RegisterLookupButton("bbt_Company_Code");
    wlbl_Company_Code = RegisterNameLabel("wlbl_Company_Code");
    line(QStringLiteral("영 업 소"), false, {edt_Company_Code, bbt_Company_Code, wlbl_Company_Code}, wlbl_Company_Code);
    edt_Post_Name = RegisterEdit("edt_Post_Name", QString(), 0);
    edt_Post_Name->setKoreanInput(true);
    line(QStringLiteral("부 서 명"), false, {edt_Post_Name}, edt_Post_Name);
    edt_Office_Position = RegisterEdit("edt_Office_Position", QString(), 0, 140);
    edt_Office_Position->setKoreanInput(true);
    line(QStringLiteral("직     위"), false, {edt_Office_Position});
    msk_From_Date = RegisterMaskEdit("msk_From_Date", QString(), RegisterDateMask(), 90);
    msk_To_Date = RegisterMaskEdit("msk_To_Date", QString(), RegisterDateMask(), 90);
    line(QStringLiteral("* 사용기간"), true, {msk_From_Date, new QLabel(QStringLiteral("~")), msk_To_Date});
    RegisterContactLines(form, {edt_EMail, edt_Phone, edt_Fax, edt_HP, edt_Post, edt_Office_Address1, edt_Office_Address2},
                         QStringLiteral("주     소"));

    // Fills items and group through references. Ids start at 1, so the first caption yields code
    // "001" through codeOf.
    const auto radios = [&](const char *name, const QString &title, const QStringList &captions,
                            QList<QRadioButton *> &items, QButtonGroup *&group) {
        auto *box = new QGroupBox(title, panel);
        box->setObjectName(QString::fromLatin1(name));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(4, 2, 4, 2);
        group = new QButtonGroup(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto *b = new QRadioButton(captions[i], box);
            b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i + 1));
            group->addButton(b, i + 1);
            items << b;
            h->addWidget(b);
        }
        h->addStretch(1);
        form.full(box, 0);
        return box;
    };
    rdo_Level = radios("rdo_Level", QStringLiteral("권한구분"),
                       {QStringLiteral("소 장"), QStringLiteral("판 촉"), QStringLiteral("파트장"),
                        QStringLiteral("팀 장"), QStringLiteral("여 신")},
                       levelItems, m_levels);
    rdo_emp_gubun = radios("rdo_emp_gubun", QStringLiteral("직원구분"),
                           {QStringLiteral("판 촉"), QStringLiteral("딜 러"), QStringLiteral("직 원"),
                            QStringLiteral("컨벤션")},
                           kindItems, m_kinds);
    form.end();
    panel->setFixedWidth(400);
    return panel;
}

// Selects the second entry, so the first search is limited to numbers with prefix "10".
void TfrmFFI020::FormShow() {
    TfrmFZI010::FormShow();
    Cmb_Staff->setCurrentIndex(1);
}

// A row outside the grid clears both groups. edtdiller is always emptied, and it stays writable
// only for a row in state "I".
void TfrmFFI020::showChoices(int row) {
    const bool has = row >= 0 && row < RealGrid1->rowCount();
    choose(m_levels, has ? RealGrid1->cell(row, kLevel) : QString(), 5);
    choose(m_kinds, has ? RealGrid1->cell(row, kKind) : QString(), 4);
    // Only a new row's number can be typed.
    edtdiller->clear();
    edtdiller->setReadOnly(!has || m_rows->rowState(row) != QLatin1String("I"));
}

// Does nothing without a current row or if no column has the title.
void TfrmFFI020::choiceMade(const QString &title, QButtonGroup *group) {
    const int row = RealGrid1->currentRow();
    const int c = RealGrid1->columnByTitle(title);
    if (row >= 0 && c >= 0)
        RealGrid1->setCell(row, c, codeOf(group));
}

// Acts only when leaving edtdiller on a new row with exactly ten trimmed characters. The number is
// written to the row's number column and the panel label. For example, nine characters are ignored
// and the row keeps its number.
void TfrmFFI020::edtExit(QWidget *control) {
    TfrmFZI010::edtExit(control);
    if (control != edtdiller)
        return;
    const int row = RealGrid1->currentRow();
    const QString typed = edtdiller->text().trimmed();
    if (row < 0 || m_rows->rowState(row) != QLatin1String("I") || typed.size() != 10)
        return;
    RealGrid1->setCell(row, RealGrid1->columnByTitle(staff_kNumber), typed);
    wLabel1->setText(typed);
}

// Resets the rows and loads with the four filters. It then refreshes the choices and the admin
// flag, and finally applies the mode rules so the kind group's enabling uses the new flag.
void TfrmFFI020::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    m_rows->clear();
    // value() returns an empty string for an index outside the list, the same as the "no prefix"
    // entry.
    static const QStringList prefixes = {QString(), QStringLiteral("10"), QStringLiteral("23")};
    m_rows->load(staff_searchSql(), {{QStringLiteral("Sales_Emp_No"), edt_Emp_No->text().trimmed()},
                               {QStringLiteral("Substr_Emp_No"), prefixes.value(Cmb_Staff->currentIndex())},
                               {QStringLiteral("Use_YN"), CmbYN->currentText()},
                               {QStringLiteral("Today"), app::DbTodayYmd()}});
    showChoices(RealGrid1->currentRow());
    m_kindAdmin = app::Running().LoginEmpNo == staffKindAdminEmpNo();
    applyModeRules();
}

// If any row has every column except the last empty, that row becomes current and nothing is
// added. Returns true only when the editor reports the row as Added, after which the choices are
// shown for the new current row.
bool TfrmFFI020::addRow(const QHash<QString, QString> &values) {
    for (int r = 0; r < RealGrid1->rowCount(); ++r) {
        bool empty = true;
        for (int c = 0; c < RealGrid1->columnCount() - 1 && empty; ++c)
            empty = RealGrid1->cell(r, c).trimmed().isEmpty();
        if (empty) {
            RealGrid1->setCurrentRow(r);
            return false;
        }
    }
    if (m_rows->add(values) != app::RowEditor::AddResult::Added)
        return false;
    showChoices(RealGrid1->currentRow());
    return true;
}

// The current row's keys must be complete. The chosen employee's BA040MS data is then copied into
// a new row. A cancelled lookup or a missing record adds nothing.
void TfrmFFI020::BitBtn3Click() {
    m_rows->commitFocusedField();
    if (!m_rows->currentKeyOk(true))
        return;
    QString code, name;
    app::OpenLookup(QStringLiteral("계약직원"), employeeLookupSql(), code, name);
    if (code.isEmpty())
        return;
    db::Query q(app::Db(), QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(E_MAIL) AS E_MAIL, "
        "FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, OFFICE_FAX, OFFICE_POST, "
        "OFFICE_ADDRESS1, OFFICE_ADDRESS2, USE_DATE_FROM, USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = :n"));
    q.setParam(QStringLiteral("n"), code);
    q.open();
    if (q.eof())
        return;
    // The full ID goes to the hidden column and its masked form to the shown column.
    const QString id = q.str(QStringLiteral("ID_NO"));
    const QHash<QString, QString> values = {
        {staff_kNumber, q.str(QStringLiteral("MEMBER_NO"))},
        {staff_kName, q.str(QStringLiteral("MEMBER_NAME"))},
        {staff_kId, id},
        {staff_kIdShown, app::MaskResidentNo(id)},
        {QStringLiteral("전화번호"), q.str(QStringLiteral("OFFICE_TEL"))},
        {QStringLiteral("HP번호"), q.str(QStringLiteral("MOBILE_TEL"))},
        {QStringLiteral("FAX번호"), q.str(QStringLiteral("OFFICE_FAX"))},
        {QStringLiteral("E-MAIL"), q.str(QStringLiteral("E_MAIL"))},
        {staff_kFrom, q.str(QStringLiteral("USE_DATE_FROM"))},
        {staff_kTo, q.str(QStringLiteral("USE_DATE_TO"))},
        {QStringLiteral("우편번호"), q.str(QStringLiteral("OFFICE_POST"))},
        {QStringLiteral("주소1"), q.str(QStringLiteral("OFFICE_ADDRESS1"))},
        {QStringLiteral("주소2"), q.str(QStringLiteral("OFFICE_ADDRESS2"))},
        {kExist, QStringLiteral("Y")},
        {kNewKind, QStringLiteral("001")}};
    // On success, focus moves to Save.
    if (addRow(values))
        bbtSave->setFocus();
}

// An existing blank row makes the method return without selecting that row. The number is drawn
// before addRow runs its own checks.
void TfrmFFI020::bbtAddClick() {
    m_rows->commitFocusedField();
    if (!m_rows->currentKeyOk(true))
        return;
    for (int r = 0; r < RealGrid1->rowCount(); ++r) {
        bool empty = true;
        for (int c = 0; c < RealGrid1->columnCount() - 1 && empty; ++c)
            empty = RealGrid1->cell(r, c).trimmed().isEmpty();
        if (empty)
            return;
    }
    // The number is drawn under the allocation lock and committed at once.
    db::StoredProc draw(app::Db(), QStringLiteral("PR_FA010MS_14"));
    draw.exec();
    QString number = draw.outputText(QStringLiteral("aMember_No"));
    // An output longer than ten characters is shown to the user as a message, and the number is
    // left empty.
    if (number.size() > 10) {
        platform::InfoBox(number);
        number.clear();
    }
    // Counts BA040MS rows with the drawn number. A count above zero sets EXIST to 'Y'.
    db::Query exists(app::Db(), QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO = :n"));
    exists.setParam(QStringLiteral("n"), number);
    exists.open();
    if (addRow({{staff_kNumber, number},
                {kExist, exists.value(0).toLongLong() > 0 ? QStringLiteral("Y") : QStringLiteral("N")},
                {staff_kFrom, app::TodayYmd()},
                {staff_kTo, QStringLiteral("99991231")},
                {kNewKind, QStringLiteral("002")}}))
        edt_Emp_Name->setFocus();
}

// The current row's keys must be complete and every pending row must pass the record checks before
// anything is sent.
void TfrmFFI020::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    m_rows->commitFocusedField();
    if (!m_rows->currentKeyOk(true) || !m_rows->pendingRowsPassRecord())
        return;
    m_rows->save();
}

// Clearing m_kindAdmin and reapplying the mode rules disables the kind group until the next
// search.
void TfrmFFI020::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
    edtdiller->clear();
    wlbl_Company_Code->clear();
    m_kindAdmin = false;
    applyModeRules();
}

bool TfrmFFI020::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

// Builds a separate grid holding only the visible columns, copied row by row in their original
// order. The hidden columns, including the full ID, are left out of the file.
void TfrmFFI020::bbtExcelClick() {
    // The file holds what the grid shows: its visible columns, the
    // registration numbers masked.
    platform::Grid shown;
    QList<platform::GridColumn> visible;
    QList<int> at;
    for (int c = 0; c < RealGrid1->columnCount(); ++c)
        if (RealGrid1->column(c).visible) {
            visible << RealGrid1->column(c);
            at << c;
        }
    shown.setColumns(visible);
    for (int r = 0; r < RealGrid1->rowCount(); ++r) {
        QStringList cells;
        for (int c : at)
            cells << RealGrid1->cell(r, c);
        shown.addRow(cells);
    }
    app::ExcelButtonExport(&shown, windowTitle(), QStringLiteral("FFI020"));
}

} // namespace customers
