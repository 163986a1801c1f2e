/*
 * Lists one row per banquet name for a searched period, with a report flag the user can tick, and
 * saves the flags through PR_FA091MS_01. bbtSearchClick records the period in m_from and m_to
 * before the base search runs. bbtSaveClick passes that same period to the procedure, so a save
 * after the date fields were edited still uses the period of the rows on screen. The weekday
 * labels follow their date fields, and the all-check box writes one value into every row.
 */
#include "operations/fai091_report_flags.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "db/stored_proc.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "db/query.h"
#include "operations/operations_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace operations {

namespace cols = platform::cols;

namespace fai091_detail {

// Indexes match the query's select list. ReportChk is the only column that is not read-only, and
// it shows Y when any contract of the name has Y.
enum FlagCol { CalnDate, TermDate, Inwon, EventNo, EventName, ReportChk };

// One row per banquet name: the approved, not cancelled contracts that begin
// in the period, joined with every calendar day they take in it.
const char *const kSql =
    "SELECT MAX(Z.CALN_DATE) AS CALN_DATE, "
    "MAX(SUBSTR(A.DATE_FROM, 5, 2) || '/' || SUBSTR(A.DATE_FROM, 7, 2) || ' ~ ' || "
    "SUBSTR(A.DATE_TO, 5, 2) || '/' || SUBSTR(A.DATE_TO, 7, 2)) AS TERM_DATE, "
    "MAX(COALESCE(A.ADULT_CNT, 0) + COALESCE(A.CHILD_CNT, 0)) AS INWON, MAX(A.EVENT_NO) AS EVENT_NO, "
    "A.EVENT_NAME, CASE WHEN MAX(CASE WHEN A.REPORT_CHK = 'Y' THEN 1 ELSE 0 END) = 1 THEN 'Y' ELSE 'N' END "
    "AS REPORT_CHK "
    "FROM FA010MS A JOIN ZX020MS Z ON Z.CALN_DATE BETWEEN A.DATE_FROM AND A.DATE_TO "
    "WHERE (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') AND A.CONFIRM_DATE <> '' "
    "AND A.DATE_FROM >= :DATE_FROM AND Z.CALN_DATE BETWEEN :DATE_FROM AND :DATE_TO "
    "GROUP BY A.EVENT_NAME ORDER BY 1, 5";

} // namespace fai091_detail

using namespace fai091_detail;

// The procedure name is left empty here because bbtSaveClick sets it on each save. Inserting and
// deleting are off, and their buttons are hidden, so rows change only through the check column.
TfrmFAI091::TfrmFAI091(QWidget *parent)
    : TfrmZZI090({.sql = QString::fromLatin1(kSql),
                  .columns = {ReadOnly(cols::Date("CALN_DATE", QStringLiteral("일    자"), 90)),
                              ReadOnly(cols::Text("TERM_DATE", QStringLiteral("행사기간"), 120)),
                              ReadOnly(cols::Integer("INWON", QStringLiteral("인원"), 60)),
                              ReadOnly(cols::Text("EVENT_NO", QStringLiteral("연회번호"), 100)),
                              ReadOnly(cols::Text("EVENT_NAME", QStringLiteral("주요단체 연회명"), 330)),
                              cols::Check("REPORT_CHK", QStringLiteral("체크"), 50)},
                  .procName = QString()},
                 parent) {
    setObjectName(QStringLiteral("frmFAI091"));
    setWindowTitle(QStringLiteral("주요단체 체크"));
    bbtAdd->hide();
    bbtDelete->hide();
    platform::GridOptions options = rgrGrid->options();
    options.inserting = false;
    options.deleting = false;
    rgrGrid->setOptions(options);

    med_Event_From_Date = DateEdit("med_Event_From_Date");
    med_Event_To_Date = DateEdit("med_Event_To_Date");
    wlb_Event_From_Yoil = new QLabel;
    wlb_Event_From_Yoil->setObjectName(QStringLiteral("wlb_Event_From_Yoil"));
    wlb_Event_To_Yoil = new QLabel;
    wlb_Event_To_Yoil->setObjectName(QStringLiteral("wlb_Event_To_Yoil"));
    addSearchField(new QLabel(QStringLiteral("행사일자")));
    addSearchField(med_Event_From_Date);
    addSearchField(wlb_Event_From_Yoil);
    addSearchField(new QLabel(QStringLiteral("∼")));
    addSearchField(med_Event_To_Date);
    addSearchField(wlb_Event_To_Yoil);
    bindEditField(med_Event_From_Date);
    bindEditField(med_Event_To_Date);
    // textChanged fires for programmatic changes as well as typing, so the weekday label follows
    // every change of the date.
    connect(med_Event_From_Date, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { med_Event_From_DateChange(); }); });
    connect(med_Event_To_Date, &QLineEdit::textChanged, this,
            [this] { runHandler([this] { med_Event_To_DateChange(); }); });

    // Usable in edit mode: it stands with the buttons.
    ckbAllYn = new QCheckBox(QStringLiteral("Y/N All Check"));
    ckbAllYn->setObjectName(QStringLiteral("ckbAllYn"));
    // The check box sits among the buttons, just before Save.
    insertButtonBefore(bbtSave, ckbAllYn);
    connect(ckbAllYn, &QCheckBox::clicked, this, [this] { runHandler([this] { ckbAllYnClick(); }); });
}

void TfrmFAI091::FormShow() {
    TfrmZZI090::FormShow();
    const QString today = app::TodayYmd();
    med_Event_From_Date->setValue(today);
    med_Event_To_Date->setValue(app::AddDaysYmd(today, 1));
    // Called directly as well, so the labels are set for the default dates whatever signals
    // setValue sends.
    med_Event_From_DateChange();
    med_Event_To_DateChange();
}

void TfrmFAI091::med_Event_From_DateChange() {
    wlb_Event_From_Yoil->setText(app::WeekdayNameDb(med_Event_From_Date->value()));
}

void TfrmFAI091::med_Event_To_DateChange() {
    wlb_Event_To_Yoil->setText(app::WeekdayNameDb(med_Event_To_Date->value()));
}

// The period is stored before the base search, so it always describes the rows the search loads.
void TfrmFAI091::bbtSearchClick() {
    m_from = med_Event_From_Date->value();
    m_to = med_Event_To_Date->value();
    qryQuery().setParam(QStringLiteral("DATE_FROM"), m_from);
    qryQuery().setParam(QStringLiteral("DATE_TO"), m_to);
    TfrmZZI090::bbtSearchClick();
}

// Each row is made current, edited and posted in turn, so every row enters the change log as if
// the user had ticked it. The box's state after the click decides between Y and N.
void TfrmFAI091::ckbAllYnClick() {
    const QString value = ckbAllYn->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        rgrGrid->setCurrentRow(r);
        rgrGrid->editCell(r, ReportChk, value);
        rgrGrid->post();
    }
}

void TfrmFAI091::bbtSaveClick() {
    db::StoredProc &proc = prcProc();
    // The name is set on every save because the constructor passed none.
    proc.setProcName(QStringLiteral("PR_FA091MS_01"));
    // The period searched: the procedure sets the flag of every contract of
    // the row's banquet name that the list counted for it.
    proc.setParam(QStringLiteral("ADATE_FROM"), m_from);
    proc.setParam(QStringLiteral("ADATE_TO"), m_to);
    TfrmZZI090::bbtSaveClick();
}

} // namespace operations
