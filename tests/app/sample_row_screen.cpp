/*
 * Builds a test screen for entering codes: the search field picks a class (HEAD), and an
 * app::RowEditor shows that class's codes in the grid and in the edit panel beside it. Searching
 * loads the rows with one SELECT. Saving hands each changed row to PR_ROWEDIT_T_01, whose bind
 * lambda adds the class and the code as it was loaded. The procedure body first runs
 * g_rowProcHook, then records the call in g_rowCalls, then inserts, updates or deletes by the
 * status. prepareRowTable must run on the connection before a save, because it registers the
 * procedure and creates the table; storedCodes reads the result back.
 */
#include "tests/app/sample_row_screen.h"

#include "db/procedure_registry.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sample {

// Filled by rowProcBody before it runs any statement, so a call that later throws is still listed;
// prepareRowTable empties it.
std::vector<QString> g_rowCalls;
// Receives the same connection the procedure then writes with, so a test can run its own statement
// as part of the save, for example one that must wait on a lock.
std::function<void(db::Connection &)> g_rowProcHook;

namespace cols = platform::cols;

// The RowEditor is created last, after the button lambdas that use m_rows; those lambdas read the
// member only when clicked, so it only has to exist by the first click.
TfrmFXI997::TfrmFXI997(Options options, QWidget *parent) : app::TfrmFZI010(parent) {
    setObjectName(QStringLiteral("frmFXI997"));
    setWindowTitle(QStringLiteral("견본 코드 등록"));

    addSearchField(new QLabel(QStringLiteral("* 코드분류")));
    edt_Code = new platform::TwEdit;
    edt_Code->setObjectName(QStringLiteral("edt_Code"));
    // The ten-byte limit matches HEAD VARCHAR(10) in ROWEDIT_T.
    edt_Code->setMaxBytes(10);
    edt_Code->setFixedWidth(90);
    addSearchField(edt_Code);

    auto *row = new QHBoxLayout(panMain);
    RealGrid1 = new platform::Grid(panMain);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    row->addWidget(RealGrid1, 1);
    auto *panel = new QWidget(panMain);
    auto *form = new QFormLayout(panel);
    edt_Detai = new platform::TwEdit(panel);
    edt_Detai->setObjectName(QStringLiteral("edt_Detai"));
    edt_Detai->setProperty("hint", QStringLiteral("코드"));
    // Ten bytes, as DETAIL VARCHAR(10); the name field below allows forty, as DETAIL_NAME
    // VARCHAR(40).
    edt_Detai->setMaxBytes(10);
    form->addRow(QStringLiteral("코         드"), edt_Detai);
    edt_Detail_Name = new platform::TwEdit(panel);
    edt_Detail_Name->setObjectName(QStringLiteral("edt_Detail_Name"));
    edt_Detail_Name->setProperty("hint", QStringLiteral("코드명"));
    edt_Detail_Name->setKoreanInput(true);
    edt_Detail_Name->setMaxBytes(40);
    form->addRow(QStringLiteral("코   드   명"), edt_Detail_Name);
    lbl_Upper = new platform::TwLabel(panel);
    lbl_Upper->setObjectName(QStringLiteral("lbl_Upper"));
    lbl_Upper->setProperty("hint", QStringLiteral("대문자"));
    form->addRow(QStringLiteral("대  문  자"), lbl_Upper);
    row->addWidget(panel);
    // The label follows every keystroke in the code field, so typing "a01" shows "A01"; its grid
    // column has no database name, so it is never bound as a field of the table.
    connect(edt_Detai, &QLineEdit::textChanged, this, [this](const QString &t) { lbl_Upper->setText(t.toUpper()); });

    bbtAdd = new QPushButton(QStringLiteral("신규(F4)"));
    bbtAdd->setObjectName(QStringLiteral("bbtAdd"));
    bbtDelete = new QPushButton(QStringLiteral("삭제(F9)"));
    bbtDelete->setObjectName(QStringLiteral("bbtDelete"));
    // Both go before the save button in this order, so the bar reads add, delete, save.
    insertButtonBefore(bbtSave, bbtAdd);
    insertButtonBefore(bbtSave, bbtDelete);
    // Shared by the button and the F4 hotkey; focus moves to the code field unless the editor
    // answers KeyRefused.
    const auto add = [this] {
        app::guardButton(bbtAdd);
        if (m_rows->add() != app::RowEditor::AddResult::KeyRefused)
            edt_Detai->setFocus();
    };
    const auto remove = [this] {
        app::guardButton(bbtDelete);
        m_rows->removeCurrent();
    };
    bindButton(bbtAdd, add);
    bindButton(bbtDelete, remove);
    addHotkey(QStringLiteral("popAdd"), bbtAdd->text(), QKeySequence(Qt::Key_F4), add);
    addHotkey(QStringLiteral("popDelete"), bbtDelete->text(), QKeySequence(Qt::Key_F9), remove);

    // Fields and columns pair up by position, and the keys name fields by their hints. bind adds
    // the two values the editor does not supply: the class from the search field and the code as
    // loaded. With that value, an update whose code was retyped still finds its row: a row loaded
    // as A01 and retyped A09 sends aDetail A09 and aOld_Detail A01.
    m_rows = new app::RowEditor(
        this, {.grid = RealGrid1,
               .fields = {edt_Detai, edt_Detail_Name, lbl_Upper},
               .columns = {cols::Text(QStringLiteral("DETAIL"), QStringLiteral("코드"), 80),
                           cols::Text(QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), 200),
                           cols::Text(QString(), QStringLiteral("대문자"), 80)},
               .keys = {QStringLiteral("코드"), QStringLiteral("코드명")},
               .logChanged = true,
               .procedure = QStringLiteral("PR_ROWEDIT_T_01"),
               .bind =
                   [this](db::StoredProc &p, const app::RowEditorRow &r) {
                       // Trimmed, so " F0001 " binds the same class as a search typed without
                       // spaces.
                       p.setParam(QStringLiteral("aHead"), edt_Code->text().trimmed());
                       p.setParam(QStringLiteral("aOld_Detail"), r.loadedValue(QStringLiteral("코드")));
                   },
               .scope = options.scope,
               .allocationKey = options.allocationKey});
}

// The base handler runs first; clearing before loading keeps rows from an earlier class out of the
// grid. With a null aHead the IS NULL branch lists every class, ordered by head and then by code.
void TfrmFXI997::bbtSearchClick() {
    TfrmFZI010::bbtSearchClick();
    m_rows->clear();
    m_rows->load(QStringLiteral("SELECT DETAIL, DETAIL_NAME, UPPER(DETAIL) AS UPPER_DETAIL FROM ROWEDIT_T "
                                "WHERE (:aHead IS NULL OR HEAD = :aHead) ORDER BY HEAD, DETAIL"),
                 {{QStringLiteral("aHead"), edt_Code->text().trimmed()}});
    // Focus moves only when at least one row was loaded.
    if (RealGrid1->rowCount() > 0)
        edt_Detai->setFocus();
}

void TfrmFXI997::bbtSaveClick() {
    TfrmFZI010::bbtSaveClick();
    m_rows->save();
}

void TfrmFXI997::bbtCancelClick() {
    TfrmFZI010::bbtCancelClick();
    m_rows->clear();
}

// Nothing counts as unsaved in search mode, whatever the editor holds.
bool TfrmFXI997::hasUnsavedChanges() const { return !isSearchMode() && m_rows->hasChanges(); }

namespace row_sample_detail {

// Every name is registered as a text input, in this order, by prepareRowTable.
const char *const kParams[] = {"aHead", "aDetail", "aDetail_Name", "aOld_Detail", "aStatus", "aU_EMP_NO", "aU_IP"};

void rowProcBody(db::ProcedureCall &call) {
    const auto t = [&](const char *n) { return call.text(QString::fromLatin1(n)); };
    if (g_rowProcHook)
        g_rowProcHook(call.db());
    const QString state = t("aStatus");
    // Status, new code, name, old code, head: for example "U|A09|객실|A01|F0001".
    g_rowCalls.push_back(QStringList{state, t("aDetail"), t("aDetail_Name"), t("aOld_Detail"), t("aHead")}.join('|'));
    QString sql;
    // Only I, U and D choose a statement; any other status, blank included, leaves sql empty and
    // runs nothing, but the call is still recorded and still subject to the name check below.
    if (state == QLatin1String("I"))
        sql = QStringLiteral("INSERT INTO ROWEDIT_T (HEAD, DETAIL, DETAIL_NAME, U_EMP_NO, U_IP) "
                             "VALUES (:head, :detail, :name, :emp, :ip)");
    else if (state == QLatin1String("U"))
        sql = QStringLiteral("UPDATE ROWEDIT_T SET DETAIL = :detail, DETAIL_NAME = :name, U_EMP_NO = :emp, "
                             "U_IP = :ip WHERE HEAD = :head AND DETAIL = :old");
    else if (state == QLatin1String("D"))
        sql = QStringLiteral("DELETE FROM ROWEDIT_T WHERE HEAD = :head AND DETAIL = :detail");
    if (!sql.isEmpty()) {
        db::Query q(call.db(), sql);
        // For U, detail is the new code and old is the code as loaded; for D, detail alone picks
        // the row.
        q.setParam(QStringLiteral("head"), t("aHead")).setParam(QStringLiteral("detail"), t("aDetail"));
        if (state != QLatin1String("D"))
            q.setParam(QStringLiteral("name"), t("aDetail_Name"))
                .setParam(QStringLiteral("emp"), t("aU_EMP_NO"))
                .setParam(QStringLiteral("ip"), t("aU_IP"));
        if (state == QLatin1String("U"))
            q.setParam(QStringLiteral("old"), t("aOld_Detail"));
        q.exec();
    }
    // The check comes after the statement has run, so the write is already done and the thrown
    // error must undo it.
    if (t("aDetail_Name") == QLatin1String("FAIL"))
        throw db::ProcedureError(QStringLiteral("코드명이 잘못되었습니다."));
}

} // namespace row_sample_detail

void prepareRowTable(db::Connection &db) {
    db::ProcedureDef def;
    def.name = QStringLiteral("PR_ROWEDIT_T_01");
    // Each name in kParams becomes an In parameter of type Text.
    for (const char *n : row_sample_detail::kParams)
        def.params.append({QString::fromLatin1(n), db::ParamDir::In, db::ParamType::Text});
    def.body = row_sample_detail::rowProcBody;
    // The registry is global, so the registration holds for the whole process, not just for this
    // connection.
    db::ProcedureRegistry::global().addProcedure(def);
    db.execute(QStringLiteral("CREATE TABLE ROWEDIT_T (HEAD VARCHAR(10) NOT NULL, DETAIL VARCHAR(10) NOT NULL, "
                              "DETAIL_NAME VARCHAR(40), U_EMP_NO VARCHAR(20), U_IP VARCHAR(40), "
                              "PRIMARY KEY (HEAD, DETAIL))"));
    // Emptied last, so only calls made after preparation are listed.
    g_rowCalls.clear();
}

// With codes A01 "객실" and A02 "골프" this returns "A01=객실,A02=골프"; a class with no rows gives an
// empty string.
QString storedCodes(db::Connection &db, const QString &head) {
    db::Query q(db, QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ROWEDIT_T WHERE HEAD = :h ORDER BY DETAIL"));
    q.setParam(QStringLiteral("h"), head);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.str(QStringLiteral("DETAIL")) + QLatin1Char('=') + q.str(QStringLiteral("DETAIL_NAME"));
    return out.join(QLatin1Char(','));
}

} // namespace sample
