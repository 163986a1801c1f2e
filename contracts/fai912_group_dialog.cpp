/*
 * Implements TfrmFAI912, a group registration screen: a name search lists groups whose number,
 * compared as text, starts with "40" and whose use period has not ended, and the selected list row
 * fills an edit panel bound to a declared record that is saved through PR_FAI911_01. Data goes
 * from the query into grid rows, then from the current row into the panel through fillFromRow.
 * Edits to the code fields, the post code and the group name are copied back into the current row
 * by followUp and copyIntoRow. m_quiet keeps rowChanged from refilling the panel while rows are
 * loaded or a row is selected in code. A save runs inside a transaction with row snapshots taken
 * before and after, and it writes the number the database returns into the panel and into the row.
 */
#include "contracts/fai912_group_dialog.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/grid/grid.h"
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

namespace fai912_detail {

// The list's columns: the first 17 fill the edit panel, the last is the
// point-accrual flag.
struct ListColumn {
    // Column name, used both to read the query result and to name the grid column, and as the
    // record field name for the first 17 entries.
    const char *column;
    const char *title;
    // Grid column width.
    int width;
    // Hidden columns still hold their values, so fillFromRow can read them.
    bool hidden;
    // Chooses a date grid column instead of a text one.
    bool date;
};
// The position in this table is the grid column index: fillFromRow reads cell(row, c) by this
// index, and the search fills each row's cells in this order.
const ListColumn kColumns[] = {
    {"MEMBER_NO", "단체번호", 80, false, false},
    {"MEMBER_NAME", "단체명", 180, false, false},
    {"USE_DATE_FROM", "Use Date From", 84, false, true},
    {"USE_DATE_TO", "Use Date To", 84, false, true},
    {"JOB_CODE", "영역구분", 60, false, false},
    {"COMPANY_NAME", "시장구분1", 64, false, false},
    {"POST_NAME", "시장구분2", 64, false, false},
    {"NATION_CODE", "지역구분", 60, false, false},
    {"E_MAIL", "E-Mail", 120, true, false},
    {"OFFICE_TEL", "Office Tel", 100, true, false},
    {"OFFICE_FAX", "Office Fax", 100, true, false},
    {"MOBILE_TEL", "Hand Phone", 100, true, false},
    {"OFFICE_POST", "우편번호", 60, true, false},
    {"OFFICE_ADDRESS1", "주소1", 160, true, false},
    {"OFFICE_ADDRESS2", "주소2", 160, true, false},
    {"MEMBER_REMARK", "Remarks", 160, true, false},
    {"OFFICE_POSITION", "담당자", 80, true, false},
    {"HOME_FAX", "Point Y/N", 64, false, false},
};
// Indices 0 to 16 match, name for name, the 17 fields given to declareRecord, so fillFromRow can
// set each one by its column name.
constexpr int kFillColumns = 17;
// HOME_FAX at index 17 holds the point flag; only the exact text "Y" counts as earning points.
constexpr int kPointColumn = 17;

// A null :aName matches every name. Only rows whose USE_DATE_TO is after :aToday are listed. The
// result is read by column name, so the SELECT order does not have to match kColumns.
QString searchStatement() {
    return QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, JOB_CODE, COMPANY_NAME, POST_NAME, "
        "NATION_CODE, "
        "FN_ZA010MS_04(E_MAIL) AS E_MAIL, FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, OFFICE_FAX, "
        "FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, "
        "MEMBER_REMARK, "
        "OFFICE_POSITION, HOME_FAX FROM BA040MS "
        "WHERE MEMBER_NO >= '40' AND MEMBER_NO < '41' AND (:aName IS NULL OR MEMBER_NAME LIKE :aName) AND USE_DATE_TO > "
        ":aToday "
        "ORDER BY MEMBER_NO");
}

} // namespace fai912_detail

using namespace fai912_detail;

// bbtSearchClick gets its statement through this method.
QString TfrmFAI912::SearchSql() {
    return searchStatement();
}

TfrmFAI912::TfrmFAI912(QWidget *parent) : RegistrationDialog(parent) {
    setObjectName(QStringLiteral("frmFAI912"));
    setWindowTitle(QStringLiteral("단체등록"));

    auto *root = new QVBoxLayout(panMain);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildSearchBar());

    // Row selection is on and every column is read-only, so the list is only changed in code,
    // through copyIntoRow and the load methods.
    rgrGrid = new platform::Grid;
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    platform::GridOptions options;
    options.rowSelect = true;
    rgrGrid->setOptions(options);
    QList<platform::GridColumn> columns;
    for (const ListColumn &c : kColumns) {
        const QString name = QString::fromLatin1(c.column), title = QString::fromUtf8(c.title);
        platform::GridColumn col =
            c.date ? platform::cols::Date(name, title, c.width) : platform::cols::Text(name, title, c.width);
        columns << col.withReadOnly().withHidden(c.hidden);
    }
    rgrGrid->setColumns(columns);
    root->addWidget(rgrGrid, 1);
    root->addWidget(buildEditPanel());

    bbtSave = new QPushButton(QStringLiteral("저장(F2)"));
    bbtSave->setObjectName(QStringLiteral("bbtSave"));
    bbtNew = new QPushButton(QStringLiteral("New(F4)"));
    bbtNew->setObjectName(QStringLiteral("bbtNew"));
    bbtCancel = new QPushButton(QStringLiteral("Cancel(F8)"));
    bbtCancel->setObjectName(QStringLiteral("bbtCancel"));
    for (QPushButton *b : {bbtSave, bbtNew, bbtCancel}) {
        b->setMinimumWidth(90);
        addButton(b);
    }
    // The same click handlers serve the buttons, and F2 also reaches bbtSaveClick.
    bindButton(bbtSave, [this] { bbtSaveClick(); });
    bindButton(bbtNew, [this] { bbtNewClick(); });
    bindButton(bbtCancel, [this] { bbtCancelClick(); });
    // New and Cancel are reached by mouse only.
    addHotkey(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), QKeySequence(Qt::Key_F2),
              [this] { bbtSaveClick(); });

    // With no load statement, the record is filled only from list rows by fillFromRow. The name
    // and the from-date carry message texts; the other fields carry none.
    declareRecord({
        .load = QString(),
        .save = QStringLiteral("PR_FAI911_01"),
        .fields = {app::Code(edt_Group_No, QStringLiteral("MEMBER_NO"), 10),
                   app::Text(edt_group_name, QStringLiteral("MEMBER_NAME"), 30,
                             QStringLiteral("단체명을 입력하지 않았습니다.")),
                   app::Date(msk_From_Date, QStringLiteral("USE_DATE_FROM"),
                             QStringLiteral("사용일자를 입력하지 않았습니다.")),
                   app::Date(msk_To_Date, QStringLiteral("USE_DATE_TO")),
                   app::Code(wedt_sphere_gubun, QStringLiteral("JOB_CODE"), 3),
                   app::Code(wedt_Market_Gubun1, QStringLiteral("COMPANY_NAME"), 3),
                   app::Code(wedt_Market_Gubun, QStringLiteral("POST_NAME"), 3),
                   app::Code(edt_Area, QStringLiteral("NATION_CODE"), 3),
                   app::Text(edt_EMail, QStringLiteral("E_MAIL"), 20),
                   app::Text(edt_Phone, QStringLiteral("OFFICE_TEL"), 20),
                   app::Text(edt_Fax, QStringLiteral("OFFICE_FAX"), 20),
                   app::Text(edt_HP, QStringLiteral("MOBILE_TEL"), 20),
                   app::Date(edt_Post, QStringLiteral("OFFICE_POST")),
                   app::Text(edt_Address1, QStringLiteral("OFFICE_ADDRESS1"), 100),
                   app::Text(edt_Address2, QStringLiteral("OFFICE_ADDRESS2"), 100),
                   app::Text(edt_Remarks, QStringLiteral("MEMBER_REMARK"), 50),
                   app::Text(edt_damdang, QStringLiteral("OFFICE_POSITION"), 10)},
    });

    // This has to run after buildEditPanel, because it connects to the edit widgets that
    // buildEditPanel creates.
    connectFollowUps();
    // The panel follows the selected row, unless a load or a quiet selection is in progress
    // (m_quiet).
    connect(rgrGrid, &platform::Grid::rowChanged, this, [this](int row) {
        runHandler([this, row] {
            if (row >= 0 && !m_quiet)
                fillFromRow(row);
        });
    });
    connect(rgrGrid, &platform::Grid::cellDoubleClicked, this,
            [this](int, int) { runHandler([this] { rgrGridDblClick(); }); });

    // Opening values.
    msk_From_Date->setValue(app::TodayYmd());
    msk_To_Date->setValue(QStringLiteral("99991231"));
    wedt_sphere_gubun->setText(QStringLiteral("G"));
    // Focus order: the search, then the edit panel.
    const QList<QWidget *> order = {edt_member_name, bbtSearch,         edt_group_name,     msk_From_Date,
                                    msk_To_Date,     wedt_sphere_gubun, wedt_Market_Gubun1, wedt_Market_Gubun,
                                    edt_Area,        edt_EMail,         edt_Phone,          edt_Fax,
                                    edt_HP,          edt_Post,          edt_Address1,       edt_Address2,
                                    edt_Remarks,     edt_damdang,       rdbCheckY,          rdbCheckN};
    // Links each widget to the next in the list, for example edt_member_name then bbtSearch, so
    // Tab follows the order above.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(880, 660);
    edt_member_name->setFocus();
}

// Search line: the name to search for and the Search button.
QWidget *TfrmFAI912::buildSearchBar() {
    auto *bar = new QWidget;
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(caption(QStringLiteral("단 체 명")));
    edt_member_name = edit("edt_member_name", 30, 220);
    edt_member_name->setKoreanInput(true);
    // Keeps Enter inside the name field.
    keepEnter(edt_member_name);
    h->addWidget(edt_member_name);
    bbtSearch = new QPushButton(QStringLiteral("Search"));
    bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
    // Without auto-default, the button does not become the default button when it gets focus.
    bbtSearch->setAutoDefault(false);
    bindButton(bbtSearch, [this] { bbtSearchClick(); });
    h->addWidget(bbtSearch);
    h->addStretch(1);
    return bar;
}

// Lays out code and date fields in columns 0–1, and contact and address fields in columns 2–3,
// with rows shared between the two sides.
QWidget *TfrmFAI912::buildEditPanel() {
    auto *panel = new platform::Panel;
    panel->setObjectName(QStringLiteral("panEdit"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // Puts a caption in column 0 and the code line (field, lookup button, name label) in column 1
    // of the given row.
    const auto codeRow = [&](int row, const QString &text, bool required, QHBoxLayout *line) {
        grid->addWidget(caption(text, required), row, 0);
        grid->addLayout(line, row, 1);
    };

    edt_Group_No = edit("edt_Group_No", 10, 100);
    // The number is never typed: it is empty for a new group and is filled from a list row or from
    // the value the save returns.
    edt_Group_No->setEnabled(false);
    grid->addWidget(caption(QStringLiteral("단체번호")), 0, 0);
    grid->addWidget(edt_Group_No, 0, 1, Qt::AlignLeft);
    edt_group_name = edit("edt_group_name", 30);
    edt_group_name->setKoreanInput(true);
    grid->addWidget(caption(QStringLiteral("단 체 명")), 1, 0);
    grid->addWidget(edt_group_name, 1, 1);
    QHBoxLayout *period = periodLine(msk_From_Date, "msk_From_Date", msk_To_Date, "msk_To_Date");
    grid->addWidget(caption(QStringLiteral("* 사용기간"), true), 2, 0);
    grid->addLayout(period, 2, 1);
    codeRow(3, QStringLiteral("* 영역구분"), true,
            codeLine(wedt_sphere_gubun, "wedt_sphere_gubun", bbt_sphere_gubun, "bbt_sphere_gubun",
                     wlbl_sphere_gubun, "wlbl_sphere_gubun"));
    codeRow(4, QStringLiteral("* 시장구분1"), true,
            codeLine(wedt_Market_Gubun1, "wedt_Market_Gubun1", bbt_Market_Gubun1, "bbt_Market_Gubun1",
                     wlbl_Market_Gubun1, "wlbl_Market_Gubun1"));
    codeRow(5, QStringLiteral("* 시장구분2"), true,
            codeLine(wedt_Market_Gubun, "wedt_Market_Gubun", bbt_Market_Gubun, "bbt_Market_Gubun",
                     wlbl_Market_Gubun, "wlbl_Market_Gubun"));
    codeRow(6, QStringLiteral("지역구분"), false,
            codeLine(edt_Area, "edt_Area", bbt_Area, "bbt_Area", wlbl_Area, "wlbl_Area"));

    auto *point = new QGroupBox(QStringLiteral("[ 포인트 적립 여부 ]"));
    point->setObjectName(QStringLiteral("grpPoint"));
    auto *ph = new QHBoxLayout(point);
    ph->setContentsMargins(8, 2, 8, 2);
    rdbCheckY = new QRadioButton(QStringLiteral("Y"));
    rdbCheckY->setObjectName(QStringLiteral("rdbCheckY"));
    rdbCheckN = new QRadioButton(QStringLiteral("N"));
    rdbCheckN->setObjectName(QStringLiteral("rdbCheckN"));
    // The group keeps Y and N exclusive, except inside setPointChoice, which turns exclusivity off
    // for a moment so that neither button is checked.
    m_point = new QButtonGroup(this);
    m_point->addButton(rdbCheckY);
    m_point->addButton(rdbCheckN);
    // N is checked at the start; after the first fillFromRow, setPointChoice leaves N unchecked.
    rdbCheckN->setChecked(true);
    ph->addWidget(rdbCheckY);
    ph->addWidget(rdbCheckN);
    ph->addStretch(1);
    grid->addWidget(point, 7, 0, 1, 2);

    // field is taken by reference, so the new edit is stored straight into the member pointer that
    // is passed in.
    const auto right = [&](int row, const QString &text, platform::TwEdit *&field, const char *name,
                           int maxBytes) {
        field = edit(name, maxBytes);
        grid->addWidget(caption(text), row, 2);
        grid->addWidget(field, row, 3);
    };
    right(0, QStringLiteral("E-MAIL 주소"), edt_EMail, "edt_EMail", 20);
    right(1, QStringLiteral("전화번호"), edt_Phone, "edt_Phone", 20);
    right(2, QStringLiteral("FAX 번호"), edt_Fax, "edt_Fax", 20);
    right(3, QStringLiteral("HP 번호"), edt_HP, "edt_HP", 20);
    edt_Post = maskEdit("edt_Post", postMask(), 70);
    bbt_Post = lookupButton("bbt_Post"); // no action of its own
    auto *post = new QHBoxLayout;
    post->setSpacing(2);
    post->addWidget(edt_Post);
    post->addWidget(bbt_Post);
    post->addStretch(1);
    grid->addWidget(caption(QStringLiteral("우편번호")), 4, 2);
    grid->addLayout(post, 4, 3);
    right(5, QStringLiteral("Address1"), edt_Address1, "edt_Address1", 100);
    right(6, QStringLiteral("Address2"), edt_Address2, "edt_Address2", 100);
    right(7, QStringLiteral("Remarks"), edt_Remarks, "edt_Remarks", 50);
    right(8, QStringLiteral("담당자"), edt_damdang, "edt_damdang", 10);
    for (platform::TwEdit *e : {edt_Address1, edt_Address2, edt_Remarks, edt_damdang})
        e->setKoreanInput(true);
    // Columns 1 and 3 share the extra width; caption columns keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    bindButton(bbt_sphere_gubun, [this] {
        openCodeLookup(wedt_sphere_gubun, QStringLiteral("영역구분"),
                       CodeLookupSql(QStringLiteral("F0026"), QStringLiteral("영역구분"),
                                     QStringLiteral("영역구분명"), false),
                       QString());
    });
    // Market 1 codes are looked up with the area-of-business code as a parameter, and market 2
    // codes with the market 1 code, so each lookup follows the choice made before it.
    bindButton(bbt_Market_Gubun1, [this] {
        openCodeLookup(wedt_Market_Gubun1, QStringLiteral("시장구분1"),
                       CodeLookupSql(QStringLiteral("F0027"), QStringLiteral("시장구분"),
                                     QStringLiteral("시장구분명"), true),
                       wedt_sphere_gubun->text().trimmed());
    });
    bindButton(bbt_Market_Gubun, [this] {
        openCodeLookup(wedt_Market_Gubun, QStringLiteral("시장구분2"),
                       CodeLookupSql(QStringLiteral("F0004"), QStringLiteral("시장구분"),
                                     QStringLiteral("시장구분명"), true),
                       wedt_Market_Gubun1->text().trimmed());
    });
    bindButton(bbt_Area, [this] {
        openCodeLookup(edt_Area, QStringLiteral("지역구분"),
                       CodeLookupSql(QStringLiteral("F0002"), QStringLiteral("지역구분"),
                                     QStringLiteral("지역구분명"), false),
                       QString());
        // Focus goes back to the area code after the lookup.
        edt_Area->setFocus();
    });

    return panel;
}

// Each watched edit runs its follow-up through runHandler on every text change, including changes
// made in code by fillFromRow, New and Cancel.
void TfrmFAI912::connectFollowUps() {
    const auto onText = [this](QLineEdit *e, std::function<void()> f) {
        connect(e, &QLineEdit::textChanged, this, [this, f = std::move(f)] { runHandler(f); });
    };
    onText(wedt_sphere_gubun, [this] {
        followUp(wedt_sphere_gubun, wlbl_sphere_gubun, QStringLiteral("F0026"), QStringLiteral("JOB_CODE"));
    });
    onText(wedt_Market_Gubun1, [this] {
        followUp(wedt_Market_Gubun1, wlbl_Market_Gubun1, QStringLiteral("F0027"),
                 QStringLiteral("COMPANY_NAME"));
    });
    onText(wedt_Market_Gubun, [this] {
        followUp(wedt_Market_Gubun, wlbl_Market_Gubun, QStringLiteral("F0004"), QStringLiteral("POST_NAME"));
    });
    onText(edt_Area,
           [this] { followUp(edt_Area, wlbl_Area, QStringLiteral("F0002"), QStringLiteral("NATION_CODE")); });
    // The post code is copied as the mask's value, not as the shown text.
    onText(edt_Post, [this] { copyIntoRow(QStringLiteral("OFFICE_POST"), edt_Post->value()); });
    onText(edt_group_name, [this] { copyIntoRow(QStringLiteral("MEMBER_NAME"), edt_group_name->text()); });
}

// Refreshes the name label for the code in field, then writes the trimmed code into the current
// row's column, so the list keeps the edited values.
void TfrmFAI912::followUp(QLineEdit *field, QLabel *label, const QString &head, const QString &column) {
    // Only while the list has a row to follow (after a search or New).
    if (rgrGrid->rowCount() == 0)
        return;
    app::LookupNameToLabel(label, CodeNameSql(head), field->text().trimmed());
    copyIntoRow(column, field->text().trimmed());
}

// Finds the column by name, so the kColumns order does not matter here; does nothing when the list
// is empty or has no current row.
void TfrmFAI912::copyIntoRow(const QString &column, const QString &value) {
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == 0 || row < 0)
        return;
    rgrGrid->setCell(row, rgrGrid->columnByName(column), value);
}

// Restores the earlier m_quiet instead of clearing it, so a quiet selection made inside a block
// that is already quiet (bbtNewClick) leaves that block quiet.
void TfrmFAI912::selectQuietly(int row) {
    const bool was = m_quiet;
    m_quiet = true;
    rgrGrid->setCurrentRow(row);
    m_quiet = was;
}

// Each setValue may fire the textChanged follow-ups, which write the same values back into this
// row.
void TfrmFAI912::fillFromRow(int row) {
    for (int c = 0; c < kFillColumns; ++c)
        record().setValue(QString::fromLatin1(kColumns[c].column), rgrGrid->cell(row, c));
    setPointChoice(rgrGrid->cell(row, kPointColumn) == QLatin1String("Y"));
    // The names follow the codes shown, also where a code did not change.
    followUp(wedt_sphere_gubun, wlbl_sphere_gubun, QStringLiteral("F0026"), QStringLiteral("JOB_CODE"));
}

// In an exclusive group, unchecking the checked button has no effect, so exclusivity is turned off
// while the buttons are set.
void TfrmFAI912::setPointChoice(bool earns) {
    // A group that does not earn points has neither choice selected; it is
    // saved as "N".
    m_point->setExclusive(false);
    rdbCheckY->setChecked(earns);
    rdbCheckN->setChecked(false);
    m_point->setExclusive(true);
}

// The lookup may change code through its reference. The text is set only when it differs, so an
// unchanged code does not run the follow-up again. The returned name is not used.
void TfrmFAI912::openCodeLookup(QLineEdit *field, const QString &title, const QString &sql,
                                const QString &param) {
    QString code = field->text();
    QString name;
    app::OpenLookup(title, sql, code, name, param);
    if (code != field->text())
        field->setText(code);
}

// An empty name gives a null parameter, which lists every group in range. Otherwise the text is
// escaped for LIKE and wrapped in %, for example "스키" becomes "%스키%".
void TfrmFAI912::bbtSearchClick() {
    app::guardButton(bbtSearch);
    rgrGrid->clearRows();
    const QString typed = edt_member_name->text();
    db::Query q(app::Db(), SearchSql());
    q.setParam(QStringLiteral("aName"),
               typed.isEmpty() ? QString()
                               : QStringLiteral("%") + db::dialect::likeText(typed) + QStringLiteral("%"));
    q.setParam(QStringLiteral("aToday"), app::DbTodayYmd());
    // Quiet while rows are added, so rowChanged does not refill the panel for each row. After the
    // load, the panel is filled once, from row 0.
    m_quiet = true;
    rgrGrid->beginLoad();
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        cells.reserve(std::size(kColumns));
        for (const ListColumn &c : kColumns)
            cells << q.str(QString::fromLatin1(c.column));
        rgrGrid->addRow(cells);
    }
    rgrGrid->endLoad();
    m_quiet = false;
    if (rgrGrid->rowCount() == 0)
        return;
    selectQuietly(0);
    fillFromRow(0);
}

// Asks for confirmation, then refills the panel from the double-clicked row and moves to the name
// for editing.
void TfrmFAI912::rgrGridDblClick() {
    const int row = rgrGrid->currentRow();
    if (row < 0)
        return;
    if (!platform::ConfirmYesNo(
            QStringLiteral("수정하시겠습니까?\r\n내용수정후 저장버튼을 누르시면 변경내용이 저장됩니다.")))
        return;
    fillFromRow(row);
    edt_group_name->setFocus();
}

// Replaces the list with one empty row and selects it quietly, so the empty row does not fill the
// panel. The clears that follow then copy blanks into that row.
void TfrmFAI912::bbtNewClick() {
    app::guardButton(bbtNew);
    m_quiet = true;
    rgrGrid->clearRows();
    rgrGrid->addRow(QStringList());
    selectQuietly(0);
    m_quiet = false;
    edt_group_name->setFocus();
    // An empty number is what bbtSaveClick takes as a new group.
    edt_Group_No->clear();
    msk_From_Date->setValue(app::TodayYmd());
    msk_To_Date->setValue(QStringLiteral("99990101"));
    wedt_sphere_gubun->setText(QStringLiteral("G"));
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{
             wedt_Market_Gubun1, wedt_Market_Gubun, edt_Area, edt_EMail, edt_Phone, edt_Fax, edt_HP, edt_Post,
             edt_Address1, edt_Address2, edt_Remarks, edt_damdang})
        e->clear();
    for (QLabel *l : {wlbl_Market_Gubun1, wlbl_Market_Gubun, wlbl_Area})
        l->clear();
    // The name typed for the search, and the point choice, stay; the name
    // goes into the new row.
    copyIntoRow(QStringLiteral("MEMBER_NAME"), edt_group_name->text());
}

// The list is emptied first, so the follow-ups triggered by the clears below return early and
// write nothing.
void TfrmFAI912::bbtCancelClick() {
    app::guardButton(bbtCancel);
    rgrGrid->clearRows();
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{
             edt_Group_No, edt_group_name, msk_From_Date, msk_To_Date, wedt_sphere_gubun, wedt_Market_Gubun1,
             wedt_Market_Gubun, edt_Area, edt_EMail, edt_Phone, edt_Fax, edt_HP, edt_Post, edt_Address1,
             edt_Address2, edt_Remarks, edt_damdang})
        e->clear();
    for (QLabel *l : {wlbl_sphere_gubun, wlbl_Market_Gubun1, wlbl_Market_Gubun, wlbl_Area})
        l->clear();
    edt_member_name->setFocus();
}

// Nothing is saved when record().check() fails. An empty group number means insert (edit status
// "2"); otherwise update ("1").
void TfrmFAI912::bbtSaveClick() {
    app::guardButton(bbtSave);
    if (!record().check())
        return;
    const bool isNew = edt_Group_No->text().trimmed().isEmpty();
    QString stored, settled;
    const bool saved = saveInTransaction([&](db::StoredRows &check) {
        // The group row, before and after the save (a new group's number is
        // drawn by the save: no row had it before).
        check.sql = QStringLiteral("SELECT * FROM BA040MS WHERE MEMBER_NO = :n");
        // An existing group's row is captured before the save; a new group has no before-row to
        // capture.
        if (!isNew) {
            check.params = {{QStringLiteral("n"), edt_Group_No->text().trimmed()}};
            check.takeBefore(app::Db());
        }
        // Point flag: "Y" only when Y is checked; a group with neither button checked is saved as
        // "N".
        if (!record().save(
                {{QStringLiteral("AEDITSTATUS"), isNew ? QStringLiteral("2") : QStringLiteral("1")},
                 {QStringLiteral("AHOME_FAX"),
                  rdbCheckY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")}}))
            return false;
        // VMEMBER_NO is the number the procedure returns, and it keys the after-snapshot of a new
        // group.
        stored = record().output(QStringLiteral("VMEMBER_NO")).toString();
        if (isNew)
            check.params = {{QStringLiteral("n"), stored}};
        check.what = QStringLiteral("단체번호 %1").arg(stored);
        check.takeAfter(app::Db());
        return true;
    }, &settled);
    if (stored.isEmpty())
        stored = settled;   // stored by a save read back
    // A failed save, or no number either from the procedure or from the read-back, leaves the
    // panel as it is.
    if (!saved || stored.isEmpty())
        return;
    // The group is stored now: its number shows and a second save changes it.
    edt_Group_No->setText(stored);
    // Writes the number into the current list row as well, so the row and the panel agree.
    copyIntoRow(QStringLiteral("MEMBER_NO"), stored);
}

} // namespace contracts
