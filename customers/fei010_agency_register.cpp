/*
 * Registers travel agencies. A search field filters by agency number, a grid lists each agency on
 * two lines, and a side panel edits the current one. The constructor builds the widgets, declares
 * the panel's fields against column names, and hands the grid, columns, keys and save procedure to
 * a RowEditor, which loads, edits and saves the rows; the button handlers are thin calls into it.
 * Save and Cancel run the base screen's handler first, then the row editor's. The lookups write
 * their choice into the panel and commit the field, so the current row takes it at once.
 */
#include "customers/fei010_agency_register.h"

#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/row_editor.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace customers {

namespace fei010_detail {

namespace cols = platform::cols;

// Gives the agency's name for the number typed in the search field; the textChanged handler in the
// constructor runs it to fill wlbl_Agent_Name.
const QString kAgentNameSql =
    QStringLiteral("SELECT AGENT_NAME AS name FROM FE010MS WHERE AGENT_NO = :param");
// The area's name, of the code without the blanks around it.
const QString kReasonNameSql =
    QStringLiteral("SELECT DETAIL_NAME AS name FROM ZX010MS WHERE HEAD = 'F0011' AND DETAIL = TRIM(:param)");

// The agencies, those of an area without a code row included.
const QString kSearchSql = QStringLiteral(
    "SELECT a.AGENT_NO, a.AGENT_NAME, a.OWNER, a.POST_NO, a.ADDRESS1, a.ADDRESS2, a.PHONE_NO, a.REASON, "
    "b.DETAIL_NAME AS REASON_NAME, a.TOUR_CNT_DAY, a.TOUR_TERM, a.DATE_FROM, a.DATE_TO, a.REMARKS "
    "FROM FE010MS a LEFT JOIN ZX010MS b ON b.HEAD = 'F0011' AND b.DETAIL = a.REASON "
    "WHERE (:aAgentNo IS NULL OR a.AGENT_NO = :aAgentNo) ORDER BY a.AGENT_NO");

// Builds the "..." button beside a code field. With NoFocus, clicking it leaves focus on the edit
// and tabbing skips it.
QToolButton *lookupButton(const char *name, QWidget *parent = nullptr) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Sets Korean input only when korean is true; the panel passes true for the name, owner and
// address fields.
platform::TwEdit *panelEdit(QWidget *parent, const char *name, bool korean = false) {
    auto *e = new platform::TwEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setKoreanInput(korean);
    return e;
}

platform::TwMaskEdit *panelMask(QWidget *parent, const char *name, const QString &mask) {
    auto *e = new platform::TwMaskEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEditMask(mask);
    return e;
}

// A column of the two-line record.
platform::GridColumn onTwoLines(platform::GridColumn column) { return column.withGroup(QStringLiteral("여행사")); }

} // namespace fei010_detail

using namespace fei010_detail;

// buildLayout has to run before declareRecord and the RowEditor, because both take the widget
// pointers, which are still null before it.
TfrmFEI010::TfrmFEI010(QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFEI010"));
    setWindowTitle(QStringLiteral("여행사등록"));
    buildLayout();

    // The edit panel: each field's column (a column of the list below under
    // the same name, and the procedure's "A" + column) and its length. The
    // row editor shows the selected agency in it and saves the rows; the
    // agencies are checked by its key rule only.
    declareRecord({
        .fields = {app::Text(edt_Agent, QStringLiteral("AGENT_NO"), 10),
                   app::Text(edt_Agent_Name, QStringLiteral("AGENT_NAME"), 30),
                   app::Text(edt_Owner, QStringLiteral("OWNER"), 30),
                   // The area's name label follows the code (typed, chosen or
                   // shown) and is the list's 지역 column.
                   app::CodeName(edt_Reason, wlbl_Reason, QStringLiteral("REASON"), 3, kReasonNameSql),
                   app::Shown(wlbl_Reason, QStringLiteral("REASON_NAME")),
                   app::Text(edt_Tour_Cnt_Day, QStringLiteral("TOUR_CNT_DAY"), 2),
                   app::Text(edt_Tour_Term, QStringLiteral("TOUR_TERM"), 2),
                   app::Text(edt_Phone_No, QStringLiteral("PHONE_NO"), 16),
                   app::Code(edt_Post_No, QStringLiteral("POST_NO"), 6),
                   app::Text(edt_Address1, QStringLiteral("ADDRESS1"), 30),
                   app::Text(edt_Address2, QStringLiteral("ADDRESS2"), 30),
                   app::Date(edt_Date_From, QStringLiteral("DATE_FROM")),
                   app::Date(edt_Date_To, QStringLiteral("DATE_TO")),
                   app::Text(edt_Remarks, QStringLiteral("REMARKS"), 0)},
    });
    // The keys 코드 and 여행사 are the columns currentKeyOk checks before an add. The allocation key
    // names the same ZX040MS group, FE_01, that NextAgentNo reads. The hidden columns carry the
    // area code, the period and the remarks, so the panel can show and save them even though the
    // grid does not display them.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               // Each agency on two lines: 코드, 여행사, 대표자, 배차간격, 운행횟수,
               // 지역 over 연락처, 우편번호, 주소1, 주소2 (a pair as wide as its
               // upper column). The rows load and save by column name.
               .columns = {onTwoLines(cols::Text(QStringLiteral("AGENT_NO"), QStringLiteral("코드"), 100)),
                           onTwoLines(cols::Text(QStringLiteral("AGENT_NAME"), QStringLiteral("여행사"), 140)),
                           onTwoLines(cols::Text(QStringLiteral("OWNER"), QStringLiteral("대표자"), 150)),
                           onTwoLines(cols::Text(QStringLiteral("TOUR_TERM"), QStringLiteral("배차간격"), 120)),
                           onTwoLines(cols::Text(QStringLiteral("TOUR_CNT_DAY"), QStringLiteral("운행횟수"), 60)),
                           onTwoLines(cols::Text(QStringLiteral("REASON_NAME"), QStringLiteral("지역"), 70)),
                           onTwoLines(cols::Text(QStringLiteral("PHONE_NO"), QStringLiteral("연락처"), 100)).withLowerLine(),
                           onTwoLines(cols::Text(QStringLiteral("POST_NO"), QStringLiteral("우편번호"), 60)).withLowerLine(),
                           onTwoLines(cols::Text(QStringLiteral("ADDRESS1"), QStringLiteral("주소1"), 150)).withLowerLine(),
                           onTwoLines(cols::Text(QStringLiteral("ADDRESS2"), QStringLiteral("주소2"), 120)).withLowerLine(),
                           cols::Text(QStringLiteral("REASON"), QStringLiteral("지역코드"), 50).withHidden(),
                           cols::Text(QStringLiteral("DATE_FROM"), QStringLiteral("시작일자"), 80).withHidden(),
                           cols::Text(QStringLiteral("DATE_TO"), QStringLiteral("종료일자"), 80).withHidden(),
                           cols::Text(QStringLiteral("REMARKS"), QStringLiteral("비고"), 150).withHidden()},
               .keys = {QStringLiteral("코드"), QStringLiteral("여행사")},
               .logChanged = true,
               .procedure = QStringLiteral("PR_FEI010MS_01"),
               .allocationKey = QStringLiteral("ZX040MS.FE_01"),
               .tellReason = true,
               // A new agency shows the number the save drew.
               .stored = [](db::StoredProc &p, const app::RowEditorRow &) {
                   // Reads the procedure's VAGENT_NO output. When it is empty the map stays empty,
                   // so no column of the row is replaced.
                   QHash<QString, QString> drawn;
                   if (const QString no = p.outputText(QStringLiteral("VAGENT_NO")); !no.isEmpty())
                       drawn.insert(QStringLiteral("코드"), no);
                   return drawn;
               },
               .record = &record()});
    // The current agency in the register's own selection colours.
    QPalette selection = RealGrid1->palette();
    selection.setColor(QPalette::Highlight, QColor(191, 225, 206));
    selection.setColor(QPalette::HighlightedText, QColor(Qt::black));
    RealGrid1->setPalette(selection);

    // Looks the name up on every change of the trimmed number. This also runs when
    // bbt_Agent_NoClick sets the text, so the label follows a chosen code as well as a typed one.
    connect(edt_Agent_No, &QLineEdit::textChanged, this, [this](const QString &t) {
        runHandler([&] { app::LookupNameToLabel(wlbl_Agent_Name, kAgentNameSql, t.trimmed()); });
    });
    // Each lookup and row button goes through bindButton to its handler below.
    bindButton(bbt_Agent_No, [this] { bbt_Agent_NoClick(); });
    bindButton(bbt_Reason, [this] { bbt_ReasonClick(); });
    bindButton(bbt_Post_No, [this] { bbt_Post_NoClick(); });
    bindButton(bbtAdd, [this] { bbtAddClick(); });
    bindButton(bbtDelete, [this] { bbtDeleteClick(); });
    keepEnterKey(edt_Remarks);
}

// The search row holds a label, the number edit, its lookup button and the name label. Below it
// the grid takes the stretch, and the fixed-width 340 panel sits to its right.
void TfrmFEI010::buildLayout() {
    addSearchField(new QLabel(QStringLiteral("여 행 사")));
    edt_Agent_No = new platform::TwEdit;
    edt_Agent_No->setObjectName(QStringLiteral("edt_Agent_No"));
    // The limit is counted in bytes and matches the 10 given to AGENT_NO in the record.
    edt_Agent_No->setMaxBytes(10);
    edt_Agent_No->setFixedWidth(90);
    addSearchField(edt_Agent_No);
    bbt_Agent_No = lookupButton("bbt_Agent_No");
    addSearchField(bbt_Agent_No);
    wlbl_Agent_Name = new platform::TwLabel;
    wlbl_Agent_Name->setObjectName(QStringLiteral("wlbl_Agent_Name"));
    wlbl_Agent_Name->setMinimumWidth(160);
    addSearchField(wlbl_Agent_Name);

    auto *row = new QHBoxLayout(panMain);
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);

    Panel1 = new platform::Panel(panMain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(340);
    auto *form = new QFormLayout(Panel1);
    edt_Agent = panelEdit(Panel1, "edt_Agent");
    // The number is never typed: bbtAddClick fills it from NextAgentNo, and the save's stored
    // callback replaces it.
    edt_Agent->setReadOnly(true);
    edt_Agent->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("* 여행사코드"), edt_Agent);
    edt_Agent_Name = panelEdit(Panel1, "edt_Agent_Name", true);
    form->addRow(QStringLiteral("* 여행사명"), edt_Agent_Name);
    edt_Owner = panelEdit(Panel1, "edt_Owner", true);
    form->addRow(QStringLiteral("대표자"), edt_Owner);

    auto *reasonRow = new QHBoxLayout;
    edt_Reason = panelEdit(Panel1, "edt_Reason");
    edt_Reason->setFixedWidth(50);
    bbt_Reason = lookupButton("bbt_Reason", Panel1);
    wlbl_Reason = new platform::TwLabel(Panel1);
    wlbl_Reason->setObjectName(QStringLiteral("wlbl_Reason"));
    reasonRow->addWidget(edt_Reason);
    reasonRow->addWidget(bbt_Reason);
    reasonRow->addWidget(wlbl_Reason, 1);
    form->addRow(QStringLiteral("담당지역"), reasonRow);
    edt_Tour_Cnt_Day = panelEdit(Panel1, "edt_Tour_Cnt_Day");
    edt_Tour_Cnt_Day->setFixedWidth(50);
    form->addRow(QStringLiteral("일 운행횟수"), edt_Tour_Cnt_Day);
    edt_Tour_Term = panelEdit(Panel1, "edt_Tour_Term");
    edt_Tour_Term->setFixedWidth(50);
    form->addRow(QStringLiteral("배차간격"), edt_Tour_Term);
    edt_Phone_No = panelEdit(Panel1, "edt_Phone_No");
    form->addRow(QStringLiteral("연 락 처"), edt_Phone_No);

    auto *postRow = new QHBoxLayout;
    // The post code mask; bbt_Post_NoClick fills this edit through setValue.
    edt_Post_No = panelMask(Panel1, "edt_Post_No", QStringLiteral("999-999;0; "));
    edt_Post_No->setFixedWidth(70);
    bbt_Post_No = lookupButton("bbt_Post_No", Panel1);
    postRow->addWidget(edt_Post_No);
    postRow->addWidget(bbt_Post_No);
    postRow->addStretch(1);
    form->addRow(QStringLiteral("주 소"), postRow);
    edt_Address1 = panelEdit(Panel1, "edt_Address1", true);
    form->addRow(QString(), edt_Address1);
    edt_Address2 = panelEdit(Panel1, "edt_Address2", true);
    form->addRow(QString(), edt_Address2);

    auto *periodRow = new QHBoxLayout;
    edt_Date_From = panelMask(Panel1, "edt_Date_From", QStringLiteral("!9999-!99-99;0; "));
    edt_Date_To = panelMask(Panel1, "edt_Date_To", QStringLiteral("!9999-!99-99;0; "));
    edt_Date_From->setFixedWidth(90);
    edt_Date_To->setFixedWidth(90);
    periodRow->addWidget(edt_Date_From);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), Panel1));
    periodRow->addWidget(edt_Date_To);
    periodRow->addStretch(1);
    form->addRow(QStringLiteral("기 간"), periodRow);
    // The remarks box is multi-line. Tab changes focus so the box does not hold it, and
    // keepEnterKey in the constructor applies to this widget.
    edt_Remarks = new QPlainTextEdit(Panel1);
    edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
    edt_Remarks->setTabChangesFocus(true);
    form->addRow(QStringLiteral("비 고"), edt_Remarks);
    row->addWidget(Panel1);

    bbtAdd = new QPushButton(QStringLiteral("신규(F4)"));
    bbtAdd->setObjectName(QStringLiteral("bbtAdd"));
    bbtDelete = new QPushButton(QStringLiteral("삭제(F9)"));
    bbtDelete->setObjectName(QStringLiteral("bbtDelete"));
    // Places Add and Delete ahead of Save in the base screen's button row.
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
}

// The number is "42", then six characters of the database's YYYYMMDD date starting at index 2
// (YYMMDD), then a two-digit serial. Only 10-character numbers with today's prefix count, and the
// largest serial among them wins. For example, the stored row gives prefix+"05" and the grid shows
// prefix+"03" and prefix+"07", so serial becomes 7 and the result is prefix+"08". With no match,
// serial stays 0 and the result is prefix+"01".
QString TfrmFEI010::NextAgentNo() const {
    const QString prefix = QStringLiteral("42") + app::DbTodayYmd().mid(2, 6);
    int serial = 0;
    const auto consider = [&](const QString &number) {
        if (number.size() == 10 && number.startsWith(prefix))
            serial = std::max(serial, number.mid(8).toInt());
    };
    // The stored SEQ_NO lacks the leading "42", so "42" is put back before the comparison. An
    // eight-character SEQ_NO therefore becomes a ten-character number.
    db::Query q(app::Db(), QStringLiteral("SELECT SEQ_NO FROM ZX040MS WHERE SEQ_GROUP = 'FE_01'"));
    q.open();
    if (!q.eof())
        consider(QStringLiteral("42") + q.str(QStringLiteral("SEQ_NO")).trimmed());
    // Column 0 is AGENT_NO (코드). Unsaved numbers in the grid are counted too, so two adds in a row
    // get different serials.
    for (int r = 0; r < RealGrid1->rowCount(); ++r)
        consider(RealGrid1->cell(r, 0));
    return prefix + QStringLiteral("%1").arg(serial + 1, 2, 10, QLatin1Char('0'));
}

// Searches by code or name in FE010MS.
void TfrmFEI010::bbt_Agent_NoClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("여행사"),
                    app::TitledLookupSql({QStringLiteral("코드"), QStringLiteral("코드명")},
                                         {QStringLiteral("AGENT_NO"), QStringLiteral("AGENT_NAME")},
                                         QStringLiteral("FROM FE010MS WHERE AGENT_NO LIKE :aParam OR AGENT_NAME LIKE :aParam"),
                                         QStringLiteral("C0")),
                    code, name);
    // An empty code from the lookup leaves the typed number as it was. A chosen code fires
    // textChanged, which refreshes the name label.
    if (!code.isEmpty())
        edt_Agent_No->setText(code);
    edt_Agent_No->setFocus();
}

// Searches the F0011 codes in ZX010MS by code or name.
void TfrmFEI010::bbt_ReasonClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("담당지역"),
                    app::TitledLookupSql({QStringLiteral("코드"), QStringLiteral("코드명")},
                                         {QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME")},
                                         QStringLiteral("FROM ZX010MS WHERE HEAD = 'F0011' AND "
                                                        "(DETAIL LIKE :aParam OR DETAIL_NAME LIKE :aParam)"),
                                         QStringLiteral("C0")),
                    code, name);
    if (!code.isEmpty()) {
        edt_Reason->setText(code);
        // Hands the chosen code to the row editor at once, so the row and the CodeName label take
        // it without waiting for the field to lose focus.
        m_rows->commitField(edt_Reason);
    }
    edt_Reason->setFocus();
}

// Searches ZX030MS by any of its three address parts. The lookup's name is the joined address,
// with missing parts turned into empty text by COALESCE.
void TfrmFEI010::bbt_Post_NoClick() {
    QString code, name;
    app::OpenLookup(QStringLiteral("읍/면/동 이름"),
                    app::TitledLookupSql({QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("번지(사서함)")},
                                         {QStringLiteral("ZIP_CODE"),
                                          QStringLiteral("TRIM(COALESCE(ADDRESS1, '') || ' ' || COALESCE(ADDRESS2, '') || ' ' || "
                                                         "COALESCE(ADDRESS3, ''))"),
                                          QStringLiteral("POST_BOX")},
                                         QStringLiteral("FROM ZX030MS WHERE ADDRESS3 LIKE :aParam OR ADDRESS2 LIKE :aParam "
                                                        "OR ADDRESS1 LIKE :aParam"),
                                         QStringLiteral("C0")),
                    code, name);
    if (code.isEmpty())
        return;
    // The chosen code and address go into the agency at once.
    edt_Post_No->setValue(code);
    // Cut to 30 bytes by cp949, the length ADDRESS1 has in the record, so a long joined address
    // does not run past the field.
    edt_Address1->setText(platform::cp949::leftBytes(name, 30));
    m_rows->commitField(edt_Post_No);
    m_rows->commitField(edt_Address1);
    // Focus goes to the second address line for the rest of the address.
    edt_Address2->setFocus();
}

// The rows are cleared before the load, so a search replaces the list instead of adding to it.
// When no agency is found, focus stays where it was.
void TfrmFEI010::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    m_rows->clear();
    m_rows->load(kSearchSql, {{QStringLiteral("aAgentNo"), edt_Agent_No->text().trimmed()}});
    if (RealGrid1->rowCount() > 0)
        edt_Agent_Name->setFocus();
}

// commitFocusedField makes an edit still in progress count before the key check. If the current
// row fails its keys, no row is added.
void TfrmFEI010::bbtAddClick() {
    app::guardButton(bbtAdd);
    m_rows->commitFocusedField();
    if (!m_rows->currentKeyOk(true))
        return;
    // The new row's 코드 is the provisional number. Focus moves to the name only when the editor
    // reports Added.
    if (m_rows->add({{QStringLiteral("코드"), NextAgentNo()}}) == app::RowEditor::AddResult::Added)
        edt_Agent_Name->setFocus();
}

// Removes the current row through the row editor.
void TfrmFEI010::bbtDeleteClick() {
    app::guardButton(bbtDelete);
    m_rows->removeCurrent();
}

// The base handler runs first, then the row editor saves its rows.
void TfrmFEI010::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    m_rows->save();
}

// The base handler runs first, then the row editor's rows are emptied.
void TfrmFEI010::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
}

// Search mode always reports no unsaved changes, whatever the row editor holds.
bool TfrmFEI010::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

} // namespace customers
