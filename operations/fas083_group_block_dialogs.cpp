/*
 * Group dialogs for seminar-room blocks built on the grid-editing screen TfrmFZI020, which runs a
 * query into rgrGrid and saves through a stored procedure. SeminarGroupDialog holds the search
 * fields both dialogs share: outlet, room, person in charge, a status combo with its code label,
 * and the period. It also lays them out in rows with addFieldRow. TfrmFAS083 first checks FA012HH
 * for any entry of the room in the period and shows those entries over the data. When there are
 * none, it proposes one block row per day and saves only the ticked rows through PR_FAS080_03.
 * TfrmFAS087 lists the existing entries that match the filters, lets only the tick column be
 * edited, deletes the ticked rows through PR_FAS080_04, and then searches again.
 */
#include "operations/fas083_group_block_dialogs.h"

#include "app/change_log.h"
#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "operations/fas080_board_data.h"
#include "operations/fas081_booking_dialogs.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace operations {

namespace group_detail {
const QString kGroupDateMask = QStringLiteral("!9999-!99-99;0; ");
const QString kNoConfirmRight = QStringLiteral("확정권한이 없습니다.\r\n컨벤션 파트에 문의하세요");
const QString kNoEmp = QStringLiteral("계약담당자 사번을 입력하지 않았습니다.\r\n확인하세요");

// The ORD 0 row provides the lookup's column titles, and the list is limited to five fixed outlet
// codes. :aParam matches either the code or the name.
QString outletLookupSql() {
    return QStringLiteral(
        "SELECT C0, C1 FROM (SELECT 0 AS ORD, '영업장 코드' AS C0, '영업장 명' AS C1 FROM DUAL UNION ALL "
        "SELECT 1 AS ORD, UPJANG_CODE AS C0, UPJANG_NAME AS C1 FROM JA010MS "
        "WHERE UPJANG_CODE IN ('6002', '6003', '6004', '6005', '6007') "
        "AND (UPJANG_CODE LIKE :aParam OR UPJANG_NAME LIKE :aParam)) L ORDER BY ORD, C0");
}
// :param is the outlet code, which bbt_Marketing_MenuClick passes from edt_Upjang_Code; only rooms
// marked USE_YN 'Y' are listed.
QString roomLookupSql() {
    return QStringLiteral(
        "SELECT C0, C1 FROM (SELECT 0 AS ORD, '메뉴 코드' AS C0, '메뉴 명' AS C1 FROM DUAL UNION ALL "
        "SELECT 1 AS ORD, MENU_CODE AS C0, MENU_NAME AS C1 FROM JB010MS "
        "WHERE UPJANG_CODE = :param AND USE_YN = 'Y' "
        "AND (MENU_CODE LIKE :aParam OR MENU_NAME LIKE :aParam)) L ORDER BY ORD, C0");
}
QString outletNameSql() {
    return QStringLiteral("SELECT UPJANG_NAME AS name FROM JA010MS WHERE UPJANG_CODE = :param");
}

// markName names the tick column, which is last at index 9, so that each dialog can bind its own
// mark field.
QList<platform::GridColumn> entryColumns(const QString &markName) {
    using namespace platform;
    QList<GridColumn> c = {
        cols::Text(QStringLiteral("START_DATE"), QStringLiteral("일자"), 80).withFormat(QStringLiteral("9999-99-99")),
        cols::Text(QStringLiteral("UPJANG_CODE"), QStringLiteral("업장코드"), 60),
        cols::Text(QStringLiteral("MENU_CODE"), QStringLiteral("세미나실 코드"), 90),
        cols::Text(QStringLiteral("KEY_SEQ"), QStringLiteral("순번"), 40),
        cols::Text(QStringLiteral("START_TIME"), QStringLiteral("Start Time"), 70).withMaxLength(4),
        cols::Text(QStringLiteral("END_TIME"), QStringLiteral("End Time"), 70).withMaxLength(4),
        cols::Text(QStringLiteral("STATUS"), QStringLiteral("상태"), 40).withMaxLength(1),
        cols::Text(QStringLiteral("FACING_EMP_NO"), QStringLiteral("담당자사번"), 80),
        cols::Text(QStringLiteral("REMARKS"), QStringLiteral("연회명"), 200).withMaxLength(50),
        cols::Check(markName, QStringLiteral("Chk"), 40),
    };
    // Date, outlet, room, sequence and person in charge are read-only; hours, status, group name
    // and the tick stay editable.
    for (int i : {0, 1, 2, 3, 7})
        c[i].readOnly = true;
    return c;
}

platform::TwMaskEdit *dateEdit(const char *name) {
    auto *e = new platform::TwMaskEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setEditMask(kGroupDateMask);
    e->setFixedWidth(90);
    return e;
}

platform::TwLabel *nameLabel(const char *name) {
    auto *l = new platform::TwLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setLineBorder(true);
    l->setMinimumWidth(160);
    return l;
}

QPushButton *lookupButton(const char *name) {
    return app::lookupButton(QString::fromLatin1(name), 28, app::LookupFocus::Tab);
}

// Requires a real calendar date, so eight digits naming a 30 February or a thirteenth month fail.
bool isYmd(const QString &t) {
    return t.size() == 8 && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

// One row per day from :DATE_FROM to :DATE_TO (none when the end lies before the start).
QString proposalSql(db::Driver d) {
    using namespace db::dialect;
    // The next day is built with the dialect helpers: D_DAY is turned into a date, one day is
    // added, and it is turned back into "YYYYMMDD". A three-day period therefore gives three rows,
    // each with KEY_SEQ '1' and CHK 'N'.
    const QString next = dateToYmd(d, addDays(d, ymdToDate(d, QStringLiteral("D_DAY")), QStringLiteral("1")));
    return QStringLiteral(
               "WITH RECURSIVE DAYS (D_DAY) AS (SELECT CAST(:DATE_FROM AS VARCHAR(8)) FROM DUAL WHERE :DATE_FROM <= :DATE_TO "
               "UNION ALL SELECT CAST(%1 AS VARCHAR(8)) FROM DAYS WHERE D_DAY < :DATE_TO) "
               "SELECT D_DAY AS START_DATE, CAST(:UPJANG_CODE AS VARCHAR(4)) AS UPJANG_CODE, "
               "CAST(:MENU_CODE AS VARCHAR(13)) AS MENU_CODE, '1' AS KEY_SEQ, CAST(:START_TIME AS VARCHAR(4)) AS START_TIME, "
               "CAST(:END_TIME AS VARCHAR(4)) AS END_TIME, CAST(:STATUS AS VARCHAR(1)) AS STATUS, "
               "CAST(:FACING_EMP_NO AS VARCHAR(8)) AS FACING_EMP_NO, CAST(:REMARKS AS VARCHAR(100)) AS REMARKS, "
               "'N' AS CHK FROM DAYS ORDER BY D_DAY")
        .arg(next);
}
} // namespace group_detail
using namespace group_detail;

// ---------------------------------------------------------------- shared fields

SeminarGroupDialog::SeminarGroupDialog(const app::GridEditDecl &decl, const QString &name, QWidget *parent)
    : TfrmFZI020(decl, parent) {
    // Add and delete are hidden because rows come only from a search. The field panel goes into
    // the search area, and every change handler runs through runHandler.
    setObjectName(name);
    setWindowTitle(name);
    resize(900, 600);
    bbtAdd->hide();
    bbtDelete->hide();
    m_fields = new QWidget;
    auto *grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    addSearchField(m_fields, 1);

    edt_Upjang_Code = new platform::TwEdit;
    edt_Upjang_Code->setObjectName(QStringLiteral("edt_Upjang_Code"));
    edt_Upjang_Code->setMaxLength(4);
    edt_Upjang_Code->setFixedWidth(60);
    bbt_Upjang_Code = lookupButton("bbt_Upjang_Code");
    wlbl_Upjang_Code = nameLabel("wlbl_Upjang_Code");
    edt_Marketing_Menu = new platform::TwEdit;
    edt_Marketing_Menu->setObjectName(QStringLiteral("edt_Marketing_Menu"));
    edt_Marketing_Menu->setMaxLength(13);
    edt_Marketing_Menu->setFixedWidth(100);
    bbt_Marketing_Menu = lookupButton("bbt_Marketing_Menu");
    wlbl_Marketing_Menu = nameLabel("wlbl_Marketing_Menu");
    edt_Emp_No = new platform::TwEdit;
    edt_Emp_No->setObjectName(QStringLiteral("edt_Emp_No"));
    edt_Emp_No->setMaxLength(10);
    edt_Emp_No->setFixedWidth(100);
    bbt_Emp_No = lookupButton("bbt_Emp_No");
    wlbl_Emp_No = nameLabel("wlbl_Emp_No");
    cmb_Status = new platform::TwCombo;
    cmb_Status->setObjectName(QStringLiteral("cmb_Status"));
    cmb_Status->addItem(QStringLiteral("블럭"));
    cmb_Status->addItem(QStringLiteral("확정"));
    // Holds the status code, "1" or "2", kept in step with the combo; searches pass this code as
    // STATUS, not the combo's text.
    lbl_Status = new QLabel(QStringLiteral("1"));
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    edt_Sale_Date_From = dateEdit("edt_Sale_Date_From");
    edt_Sale_Date_To = dateEdit("edt_Sale_Date_To");

    ckbAllYn = new QCheckBox(QStringLiteral("Y/N All Check"));
    ckbAllYn->setObjectName(QStringLiteral("ckbAllYn"));
    addLeftButton(ckbAllYn);
    markNotOffered(ckbAllYn);

    bindEditField(edt_Upjang_Code);
    bindEditField(edt_Marketing_Menu);
    bindEditField(edt_Emp_No);
    bindEditField(edt_Sale_Date_From);
    bindEditField(edt_Sale_Date_To);
    bindButton(bbt_Upjang_Code, [this] { bbt_Upjang_CodeClick(); });
    bindButton(bbt_Marketing_Menu, [this] { bbt_Marketing_MenuClick(); });
    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    // Typing or looking up an outlet code refreshes its name label through this handler.
    connect(edt_Upjang_Code, &QLineEdit::textChanged, this, [this](const QString &code) {
        runHandler([this, code] { app::LookupNameToLabel(wlbl_Upjang_Code, outletNameSql(), code); });
    });
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
    connect(cmb_Status, &QComboBox::currentIndexChanged, this, [this] { runHandler([this] { cmb_StatusChange(); }); });
    connect(ckbAllYn, &QCheckBox::toggled, this, [this] { runHandler([this] { ckbAllYnClick(); }); });
}

// Each row adds 28 pixels to the search panel, on top of a 12-pixel margin; the eight rows of
// TfrmFAS083 give 12 + 28 × 8 = 236.
void SeminarGroupDialog::addFieldRow(const QString &caption, const QList<QWidget *> &widgets) {
    auto *grid = static_cast<QGridLayout *>(m_fields->layout());
    auto *label = new QLabel(caption);
    grid->addWidget(label, m_row, 0);
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    grid->addLayout(row, m_row, 1);
    ++m_row;
    panSearch->setFixedHeight(12 + 28 * m_row);
}

void SeminarGroupDialog::FormShow() {
    TfrmFZI020::FormShow();
    // Each show resets the outlet to "6002", the period to today through today, and the status to
    // block.
    edt_Upjang_Code->setText(QStringLiteral("6002"));
    edt_Sale_Date_From->setValue(app::TodayYmd());
    edt_Sale_Date_To->setValue(app::TodayYmd());
    cmb_Status->setCurrentIndex(0);
    lbl_Status->setText(QStringLiteral("1"));
}

void SeminarGroupDialog::refuse(QWidget *focus, const QString &text) {
    app::ErrorBox(text);
    if (focus)
        focus->setFocus();
    throw app::SilentAbort();
}

// Signals are blocked so that unticking does not run ckbAllYnClick, which would write "N" into
// every row.
void SeminarGroupDialog::bbtCancelClick() {
    TfrmFZI020::bbtCancelClick();
    const QSignalBlocker quiet(ckbAllYn);
    ckbAllYn->setChecked(false);
}

void SeminarGroupDialog::bbt_Upjang_CodeClick() {
    QString code = edt_Upjang_Code->text();
    QString name;
    // Only the code is set here; the name label follows from the code field's textChanged handler.
    app::OpenLookup(QStringLiteral("영업장"), outletLookupSql(), code, name);
    if (!name.isEmpty())
        edt_Upjang_Code->setText(code);
    edt_Upjang_Code->setFocus();
}

void SeminarGroupDialog::bbt_Marketing_MenuClick() {
    QString code = edt_Marketing_Menu->text();
    QString name;
    app::OpenLookup(QStringLiteral("영업장"), roomLookupSql(), code, name, edt_Upjang_Code->text());
    if (!name.isEmpty()) {
        edt_Marketing_Menu->setText(code);
        wlbl_Marketing_Menu->setText(name);
    }
    edt_Marketing_Menu->setFocus();
}

void SeminarGroupDialog::bbt_Emp_NoClick() {
    QString code = edt_Emp_No->text();
    QString name;
    app::OpenLookup(QStringLiteral("계약직원"), app::ContractStaffLookupSql(), code, name, app::DbTodayYmd());
    if (!name.isEmpty()) {
        edt_Emp_No->setText(code);
        wlbl_Emp_No->setText(name);
    }
    edt_Emp_No->setFocus();
}

// The name is looked up from the full text first; a longer entry is then cut to eight characters
// with signals blocked, so the handler does not run again. For example, ten characters keep their
// first eight.
void SeminarGroupDialog::edt_Emp_NoChange() {
    app::LookupNameToLabel(wlbl_Emp_No, app::ContractStaffNameSql(), edt_Emp_No->text());
    if (edt_Emp_No->text().size() > 8) {
        const QSignalBlocker quiet(edt_Emp_No);
        edt_Emp_No->setText(edt_Emp_No->text().left(8));
    }
}

void SeminarGroupDialog::cmb_StatusChange() {
    // Choosing the confirmed status needs staff kind "005"; for anyone else the combo goes back to
    // block without a new change event, and the code label goes back to "1".
    if (cmb_Status->currentIndex() == 1 &&
        fas080::staffRights(app::Db(), app::Running().LoginEmpNo).kind != QLatin1String("005")) {
        {
            const QSignalBlocker quiet(cmb_Status);
            cmb_Status->setCurrentIndex(0);
        }
        lbl_Status->setText(QStringLiteral("1"));
        app::ErrorBox(kNoConfirmRight);
        return;
    }
    lbl_Status->setText(cmb_Status->currentIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1"));
}

// Each row is made current, edited and posted in turn, and the cursor ends on the first row.
void SeminarGroupDialog::ckbAllYnClick() {
    const QString mark = ckbAllYn->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const int col = markColumn();
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        rgrGrid->setCurrentRow(r);
        rgrGrid->editCell(r, col, mark);
        rgrGrid->post();
    }
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
}

// ---------------------------------------------------------------- block entry

TfrmFAS083::TfrmFAS083(QWidget *parent)
    : SeminarGroupDialog({.sql = proposalSql(app::Db().driver()),
                          .columns = entryColumns(QStringLiteral("CHK")),
                          .procName = QStringLiteral("PR_FAS080_03")},
                         QStringLiteral("frmFAS083"), parent) {
    // The person in charge can be changed only through the lookup; FormShow puts the login
    // employee there.
    edt_Emp_No->setReadOnly(true);
    edt_Marketing_Start_Time = new platform::TwMaskEdit;
    edt_Marketing_Start_Time->setObjectName(QStringLiteral("edt_Marketing_Start_Time"));
    // Its value() is four digits, as FormShow sets "1200", and that is the form passed to
    // fas080::validHours and to the query.
    edt_Marketing_Start_Time->setEditMask(QStringLiteral("90:00;0; "));
    edt_Marketing_Start_Time->setFixedWidth(60);
    edt_Marketing_Use_Time = new platform::TwMaskEdit;
    edt_Marketing_Use_Time->setObjectName(QStringLiteral("edt_Marketing_Use_Time"));
    edt_Marketing_Use_Time->setEditMask(QStringLiteral("90:00;0; "));
    edt_Marketing_Use_Time->setFixedWidth(60);
    edt_Remarks = new platform::TwEdit;
    edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
    edt_Remarks->setMaxBytes(50);
    edt_Remarks->setMinimumWidth(260);
    // Stays read-only unless unlockBlockDate finds the right staff rights.
    med_BlockDate = dateEdit("med_BlockDate");
    med_BlockDate->setReadOnly(true);
    bindEditField(edt_Marketing_Start_Time);
    bindEditField(edt_Marketing_Use_Time);
    bindEditField(edt_Remarks);
    bindEditField(med_BlockDate);

    addFieldRow(QStringLiteral("* 영  업  장"), {edt_Upjang_Code, bbt_Upjang_Code, wlbl_Upjang_Code});
    addFieldRow(QStringLiteral("* 세미나 실"), {edt_Marketing_Menu, bbt_Marketing_Menu, wlbl_Marketing_Menu});
    addFieldRow(QStringLiteral("* 시       간"),
                {edt_Marketing_Start_Time, new QLabel(QStringLiteral("~")), edt_Marketing_Use_Time});
    addFieldRow(QStringLiteral("* 계약   담당자"), {edt_Emp_No, bbt_Emp_No, wlbl_Emp_No});
    addFieldRow(QStringLiteral("* 단체 / 연회명"), {edt_Remarks});
    addFieldRow(QStringLiteral("* 자 료    상 태"), {cmb_Status, lbl_Status});
    addFieldRow(QStringLiteral("* 조회 기간"),
                {edt_Sale_Date_From, new QLabel(QStringLiteral("~")), edt_Sale_Date_To});
    addFieldRow(QStringLiteral("* 블럭제한일자"), {med_BlockDate});

    // The conflict panel lies over the data while the search fields stay usable.
    panCheck = new platform::Panel(this);
    panCheck->setObjectName(QStringLiteral("panCheck"));
    panCheck->setFrameShape(QFrame::Box);
    panCheck->setAutoFillBackground(true);
    auto *checkLayout = new QVBoxLayout(panCheck);
    checkLayout->addWidget(new QLabel(QStringLiteral("아래와 같이 세미나실이 블록지정 되어 있습니다.  확인하시고 등록하세요.")));
    rgrCheck = new platform::Grid;
    rgrCheck->setObjectName(QStringLiteral("rgrCheck"));
    rgrCheck->setColumns({platform::cols::Text(QStringLiteral("START_DATE"), QStringLiteral("일자"), 90)
                              .withFormat(QStringLiteral("9999-99-99"))
                              .withReadOnly(),
                          platform::cols::Text(QStringLiteral("START_TIME"), QStringLiteral("시작시간"), 70)
                              .withFormat(QStringLiteral("99:99"))
                              .withReadOnly(),
                          platform::cols::Text(QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 70)
                              .withFormat(QStringLiteral("99:99"))
                              .withReadOnly(),
                          platform::cols::Text(QStringLiteral("STATUS"), QStringLiteral("상태"), 60).withReadOnly()});
    checkLayout->addWidget(rgrCheck, 1);
    Button1 = new QPushButton(QStringLiteral("종     료"));
    Button1->setObjectName(QStringLiteral("Button1"));
    checkLayout->addWidget(Button1, 0, Qt::AlignRight);
    panCheck->hide();
    bindButton(Button1, [this] { panCheck->hide(); });
}

void TfrmFAS083::FormShow() {
    SeminarGroupDialog::FormShow();
    // Defaults to 12:00 through 24:00 with a block date 15 days ahead; setting the login employee
    // number runs edt_Emp_NoChange, which passes because the two numbers match.
    edt_Marketing_Start_Time->setValue(QStringLiteral("1200"));
    edt_Marketing_Use_Time->setValue(QStringLiteral("2400"));
    med_BlockDate->setValue(app::AddDaysYmd(app::TodayYmd(), 15));
    edt_Emp_No->setText(app::Running().LoginEmpNo);
    unlockBlockDate();
}

// Level "004" or kind "005" unlocks the field; nothing here locks it again.
void TfrmFAS083::unlockBlockDate() {
    const fas080::StaffRights r = fas080::staffRights(app::Db(), app::Running().LoginEmpNo);
    if (r.levelCode == QLatin1String("004") || r.kind == QLatin1String("005"))
        med_BlockDate->setReadOnly(false);
}

void TfrmFAS083::edt_Emp_NoChange() {
    // The comparison uses the first eight characters, so a longer entry whose first eight match
    // still passes. A mismatch closes the whole dialog.
    if (edt_Emp_No->text().left(8) != app::Running().LoginEmpNo) {
        app::ErrorBox(QStringLiteral("로그인 사용자와 담당자가 동일해야 등록하거나 변경 가능합니다."));
        close();
        return;
    }
    SeminarGroupDialog::edt_Emp_NoChange();
    unlockBlockDate();
}

// Required fields are checked in a fixed order, then the hours, then both period ends; the first
// failure refuses and stops the search.
void TfrmFAS083::bbtSearchClick() {
    app::guardButton(bbtSearch);
    if (edt_Marketing_Menu->text().trimmed().isEmpty())
        refuse(edt_Marketing_Menu, QStringLiteral("세미나실코드를 입력하지 않았습니다.\r\n확인하세요"));
    if (edt_Emp_No->text().trimmed().isEmpty())
        refuse(edt_Emp_No, kNoEmp);
    if (lbl_Status->text().trimmed().isEmpty())
        refuse(cmb_Status, QStringLiteral("상태값을 입력하지 않았습니다.\r\n확인하세요"));
    if (edt_Remarks->text().trimmed().isEmpty())
        refuse(edt_Remarks, QStringLiteral("연회명을 입력하지 않았습니다.\r\n확인하세요"));
    if (edt_Upjang_Code->text().trimmed().isEmpty())
        refuse(edt_Upjang_Code, QStringLiteral("영업장코드를 입력하지 않았습니다.\r\n확인하세요"));
    if (!fas080::validHours(edt_Marketing_Start_Time->value(), edt_Marketing_Use_Time->value()))
        refuse(edt_Marketing_Start_Time, QStringLiteral("사용시간을 확인하세요."));
    const QString from = edt_Sale_Date_From->value(), to = edt_Sale_Date_To->value();
    if (!isYmd(from))
        refuse(edt_Sale_Date_From, QStringLiteral("조회기간을 확인하세요."));
    if (!isYmd(to))
        refuse(edt_Sale_Date_To, QStringLiteral("조회기간을 확인하세요."));

    // Any entry of the room in the period, whatever its hours, stops the proposal.
    rgrCheck->clearRows();
    // Statuses other than '1' and '2' leave the status word empty.
    db::Query q(app::Db(), QStringLiteral("SELECT START_DATE, START_TIME, END_TIME, "
                                          "CASE STATUS WHEN '1' THEN '견적' WHEN '2' THEN '확정' END AS STATUS_WORD "
                                          "FROM FA012HH WHERE START_DATE BETWEEN :f AND :t AND UPJANG_CODE = :u "
                                          "AND MENU_CODE = :m ORDER BY START_DATE, KEY_SEQ"));
    q.setParam(QStringLiteral("f"), from);
    q.setParam(QStringLiteral("t"), to);
    q.setParam(QStringLiteral("u"), edt_Upjang_Code->text().trimmed());
    q.setParam(QStringLiteral("m"), edt_Marketing_Menu->text().trimmed());
    for (q.open(); !q.eof(); q.next())
        rgrCheck->addRow({q.str(QStringLiteral("START_DATE")), q.str(QStringLiteral("START_TIME")),
                          q.str(QStringLiteral("END_TIME")), q.str(QStringLiteral("STATUS_WORD"))});
    q.close();
    if (rgrCheck->rowCount() > 0) {
        // The panel is inset 20 by 10 pixels inside panMain and raised above it; the return leaves
        // rgrGrid as it was, with no proposal made.
        panCheck->setGeometry(panMain->geometry().adjusted(20, 10, -20, -10));
        panCheck->show();
        panCheck->raise();
        return;
    }

    // Fills the parameters of proposalSql, passing the person in charge cut to eight characters
    // and the status as its code.
    db::Query &p = qryQuery();
    p.setParam(QStringLiteral("DATE_FROM"), from);
    p.setParam(QStringLiteral("DATE_TO"), to);
    p.setParam(QStringLiteral("UPJANG_CODE"), edt_Upjang_Code->text().trimmed());
    p.setParam(QStringLiteral("MENU_CODE"), edt_Marketing_Menu->text().trimmed());
    p.setParam(QStringLiteral("START_TIME"), edt_Marketing_Start_Time->value());
    p.setParam(QStringLiteral("END_TIME"), edt_Marketing_Use_Time->value());
    p.setParam(QStringLiteral("STATUS"), lbl_Status->text());
    p.setParam(QStringLiteral("FACING_EMP_NO"), edt_Emp_No->text().left(8));
    p.setParam(QStringLiteral("REMARKS"), edt_Remarks->text());
    TfrmFZI020::bbtSearchClick();
    // Ticking all rows fires ckbAllYnClick, which writes "Y" into every proposed day.
    if (rgrGrid->rowCount() > 0)
        ckbAllYn->setChecked(true);
}

void TfrmFAS083::bbtSaveClick() {
    app::guardButton(bbtSave);
    bool any = false;
    // The loop stops at the first ticked row; with none ticked the save is refused.
    for (int r = 0; r < rgrGrid->rowCount() && !any; ++r)
        any = rgrGrid->cell(r, markColumn()) == QLatin1String("Y");
    if (!any)
        refuse(rgrGrid, QStringLiteral("변경된 자료가 없습니다."));
    // The block date goes to the procedure as a separate parameter, because it is not a grid
    // column.
    prcProc().setParam(QStringLiteral("aBlockDate"), med_BlockDate->value());
    TfrmFZI020::bbtSaveClick();
}

// Works on a copy of the change log and removes each row whose ACHK cell is not "Y" or is missing.
// For example, with three changed days and only the second ticked, one row reaches SaveRows. When
// no ACHK title is found, the log is saved unchanged.
void TfrmFAS083::SaveAll() {
    // Only the ticked days are saved.
    app::ChangeLog log = changeLog();
    int mark = -1;
    for (int i = 0; i < log.titles().size(); ++i)
        if (log.titles().at(i).compare(QLatin1String("ACHK"), Qt::CaseInsensitive) == 0)
            mark = i;
    for (const app::ChangeLogEntry &e : changeLog().entries())
        if (mark >= 0 && (mark >= e.cells.size() || e.cells.at(mark) != QLatin1String("Y")))
            log.removeRowId(e.rowId);
    SaveRows(rgrGrid, log, prcProc());
}

// Also drops the conflict list, so the next search starts with an empty panel.
void TfrmFAS083::bbtCancelClick() {
    SeminarGroupDialog::bbtCancelClick();
    panCheck->hide();
    rgrCheck->clearRows();
}

// ---------------------------------------------------------------- block removal

TfrmFAS087::TfrmFAS087(QWidget *parent)
    : SeminarGroupDialog(
          {.sql = QStringLiteral(
               "SELECT START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, END_TIME, STATUS, FACING_EMP_NO, "
               "REMARKS, 'N' AS CHK_DEL FROM FA012HH WHERE START_DATE BETWEEN :DATE_FROM AND :DATE_TO "
               "AND (UPJANG_CODE = :UPJANG_CODE OR :UPJANG_CODE IS NULL) AND (MENU_CODE = :MENU_CODE OR :MENU_CODE IS NULL) "
               "AND (STATUS = :STATUS OR :STATUS IS NULL) AND (FACING_EMP_NO = :FACING_EMP_NO OR :FACING_EMP_NO IS NULL) "
               "ORDER BY START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ"),
           .columns = entryColumns(QStringLiteral("CHK_DEL")),
           .procName = QStringLiteral("PR_FAS080_04")},
          QStringLiteral("frmFAS087"), parent) {
    // Every column except the last, CHK_DEL, is made read-only, so only the delete tick can be
    // edited, unlike in TfrmFAS083.
    for (int c = 0; c < rgrGrid->columnCount() - 1; ++c)
        rgrGrid->setColumnReadOnly(c, true);
    addFieldRow(QStringLiteral("* 영  업  장"), {edt_Upjang_Code, bbt_Upjang_Code, wlbl_Upjang_Code});
    addFieldRow(QStringLiteral("* 세미나 실"), {edt_Marketing_Menu, bbt_Marketing_Menu, wlbl_Marketing_Menu});
    addFieldRow(QStringLiteral("* 계약 담당자"), {edt_Emp_No, bbt_Emp_No, wlbl_Emp_No});
    addFieldRow(QStringLiteral("* 자 료  상 태"), {cmb_Status, lbl_Status});
    addFieldRow(QStringLiteral("* 조회 기간"),
                {edt_Sale_Date_From, new QLabel(QStringLiteral("~")), edt_Sale_Date_To});
    auto *note = new QLabel(QStringLiteral("Save버튼을 누르면 선택된 사항에 대해 일괄 삭제합니다."));
    note->setObjectName(QStringLiteral("lblNote"));
    addLeftButton(note);
}

// TfrmFAS087 keeps the base employee handler, so the person in charge can be changed here without
// the same-person check.
void TfrmFAS087::FormShow() {
    SeminarGroupDialog::FormShow();
    edt_Emp_No->setText(app::Running().LoginEmpNo);
}

// Only the person in charge is required; the other filters and the period are passed as typed, and
// each filter in the query applies unless its parameter is null.
void TfrmFAS087::bbtSearchClick() {
    app::guardButton(bbtSearch);
    if (edt_Emp_No->text().trimmed().isEmpty())
        refuse(edt_Emp_No, kNoEmp);
    db::Query &p = qryQuery();
    p.setParam(QStringLiteral("UPJANG_CODE"), edt_Upjang_Code->text().trimmed());
    p.setParam(QStringLiteral("MENU_CODE"), edt_Marketing_Menu->text().trimmed());
    p.setParam(QStringLiteral("STATUS"), lbl_Status->text());
    p.setParam(QStringLiteral("FACING_EMP_NO"), edt_Emp_No->text().left(8));
    p.setParam(QStringLiteral("DATE_FROM"), edt_Sale_Date_From->value());
    p.setParam(QStringLiteral("DATE_TO"), edt_Sale_Date_To->value());
    TfrmFZI020::bbtSearchClick();
}

void TfrmFAS087::bbtSaveClick() {
    // The base save runs first; the cancel and the new search only tidy the grid after it.
    TfrmFZI020::bbtSaveClick();
    // What remains is listed again; a declined question asks Cancel's question.
    bbtCancelClick();
    if (isSearchMode())
        bbtSearchClick();
}

} // namespace operations
