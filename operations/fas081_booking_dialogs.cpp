/*
 * Two dialogs that only collect values for the board and never write to the database. TfrmFAS081
 * lays out captioned fields in a grid, moves focus with Enter through an event filter, and checks
 * the person in charge each time edt_Emp_No changes. On OK it validates the fields in a fixed
 * order and copies them into its public result fields. TfrmFAS082 asks only for the password. In
 * both dialogs a wrong password is recorded in PasswordOk rather than refused, so the caller
 * decides what to do with it. Each refusal shows a message, moves focus and throws
 * app::SilentAbort, so the rest of the handler does not run.
 */
#include "operations/fas081_booking_dialogs.h"

#include "app/common_routines.h"
#include "app/lookup_routines.h"
#include "app/lookup_widgets.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "operations/fas080_board_data.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>

namespace operations {

namespace booking_detail {
// Shows every typed character of a password field as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    // Gives a fixed "*" as the mask character and no mask delay, so the last typed character is
    // never shown briefly in clear.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

const QString kBookingDateMask = QStringLiteral("!9999-!99-99;0; ");
const QString kTimeMask = QStringLiteral("!90:00;1; ");
// The limit counts bytes, not characters, so fewer multi-byte Korean characters fit than ASCII
// ones.
constexpr int kRemarksBytes = 50;

QLabel *caption(const QString &text) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// "HH:MM" as typed, trimmed.
QString typedTime(const platform::TwMaskEdit *e) {
    return e->text().trimmed();
}

// Drops the colon by position, for example "09:30" becomes "0930", which is the form
// fas080::validHours is given in bbtOKClick.
QString hhmm(const QString &hhColonMm) {
    return hhColonMm.mid(0, 2) + hhColonMm.mid(3, 2);
}
} // namespace booking_detail
using namespace booking_detail;

namespace booking {
// The style is parented to the field so it is deleted with it, because QWidget::setStyle does not
// take ownership.
void makePasswordField(platform::TwEdit *field) {
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(20);
    auto *style = new StarPasswordStyle;
    style->setParent(field);
    field->setStyle(style);
}
} // namespace booking

// Index 0 is the block status and index 1 the confirmed status; FormShow falls back to index 0
// when nothing was chosen.
const char *const TfrmFAS081::kStatusItems[2] = {"    1. 블  럭", "    2. 확  정"};

TfrmFAS081::TfrmFAS081(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS081"));
    setWindowTitle(QStringLiteral("세미나실 사용 입력"));
    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // Read-only and outside the focus chain: the board fills the date, and its textChanged handler
    // keeps the weekday label in step.
    med_From_Date = new platform::TwMaskEdit;
    named(med_From_Date, "med_From_Date");
    med_From_Date->setEditMask(kBookingDateMask);
    med_From_Date->setReadOnly(true);
    med_From_Date->setFocusPolicy(Qt::NoFocus);
    med_From_Date->setFixedWidth(90);
    wlb_From_Yoil = new platform::TwLabel;
    named(wlb_From_Yoil, "wlb_From_Yoil");
    wlbl_Member_Name = new platform::TwLabel;
    named(wlbl_Member_Name, "wlbl_Member_Name");
    wlbl_Member_Name->setLineBorder(true);
    msk_Start_Time = new platform::TwMaskEdit;
    named(msk_Start_Time, "msk_Start_Time");
    msk_Start_Time->setEditMask(kTimeMask);
    msk_Start_Time->setFixedWidth(60);
    msk_End_Time = new platform::TwMaskEdit;
    named(msk_End_Time, "msk_End_Time");
    msk_End_Time->setEditMask(kTimeMask);
    msk_End_Time->setFixedWidth(60);
    cmb_Status = new platform::TwCombo;
    named(cmb_Status, "cmb_Status");
    for (const char *item : kStatusItems)
        cmb_Status->addItem(QString::fromUtf8(item));
    // Starts with no selection so FormShow can tell whether the board already set a status.
    cmb_Status->setCurrentIndex(-1);
    edt_Remarks = new platform::TwEdit;
    named(edt_Remarks, "edt_Remarks");
    edt_Remarks->setMaxBytes(kRemarksBytes);
    edt_Remarks->setKoreanInput(true);
    edt_Emp_No = new platform::TwEdit;
    named(edt_Emp_No, "edt_Emp_No");
    // Read-only, so the text changes only through setEmpNo or the lookup button; each change runs
    // edt_Emp_NoChange.
    edt_Emp_No->setReadOnly(true);
    edt_Emp_No->setMaxLength(10);
    edt_Emp_No->setFixedWidth(90);
    bbt_Emp_No = app::lookupButton(QString(), 28, app::LookupFocus::Tab);
    named(bbt_Emp_No, "bbt_Emp_No");
    wlbl_Emp_No = new platform::TwLabel;
    named(wlbl_Emp_No, "wlbl_Emp_No");
    wlbl_Emp_No->setLineBorder(true);
    med_BlockDate = new platform::TwMaskEdit;
    named(med_BlockDate, "med_BlockDate");
    med_BlockDate->setEditMask(kBookingDateMask);
    med_BlockDate->setReadOnly(true);
    med_BlockDate->setFixedWidth(90);
    edt_Pass = new platform::TwEdit;
    named(edt_Pass, "edt_Pass");
    booking::makePasswordField(edt_Pass);

    int row = 0;
    grid->addWidget(caption(QStringLiteral("일 자")), row, 0);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(med_From_Date);
    dateRow->addWidget(wlb_From_Yoil, 1);
    grid->addLayout(dateRow, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("세미나실")), row, 0);
    grid->addWidget(wlbl_Member_Name, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("사용시간")), row, 0);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(msk_Start_Time);
    timeRow->addWidget(new QLabel(QStringLiteral("~")));
    timeRow->addWidget(msk_End_Time);
    timeRow->addStretch(1);
    grid->addLayout(timeRow, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("자료상태")), row, 0);
    grid->addWidget(cmb_Status, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("단체/연회명")), row, 0);
    grid->addWidget(edt_Remarks, row++, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("계약 담당자")), row, 0);
    grid->addWidget(edt_Emp_No, row, 1);
    grid->addWidget(bbt_Emp_No, row, 2);
    grid->addWidget(wlbl_Emp_No, row++, 3);
    grid->addWidget(caption(QStringLiteral("블럭 제한일자")), row, 0);
    grid->addWidget(med_BlockDate, row++, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("입력자 비밀번호")), row, 0);
    grid->addWidget(edt_Pass, row++, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    // The chain starts at the start time, since the date and the room are not meant to be edited
    // here.
    QWidget::setTabOrder(msk_Start_Time, msk_End_Time);
    QWidget::setTabOrder(msk_End_Time, cmb_Status);
    QWidget::setTabOrder(cmb_Status, edt_Remarks);
    QWidget::setTabOrder(edt_Remarks, edt_Emp_No);
    QWidget::setTabOrder(edt_Emp_No, bbt_Emp_No);
    QWidget::setTabOrder(bbt_Emp_No, med_BlockDate);
    QWidget::setTabOrder(med_BlockDate, edt_Pass);
    QWidget::setTabOrder(edt_Pass, bbtOK);
    resize(420, 320);

    // Enter moves to the next field; in the password field it moves to OK.
    for (QWidget *w : {static_cast<QWidget *>(msk_Start_Time), static_cast<QWidget *>(msk_End_Time),
                       static_cast<QWidget *>(cmb_Status), static_cast<QWidget *>(edt_Remarks),
                       static_cast<QWidget *>(edt_Emp_No), static_cast<QWidget *>(med_BlockDate),
                       static_cast<QWidget *>(edt_Pass)})
        w->installEventFilter(this);
    bindButton(bbt_Emp_No, [this] { bbt_Emp_NoClick(); });
    // Connected in the constructor, so the check also runs when the board calls setEmpNo before
    // the dialog is shown.
    connect(edt_Emp_No, &QLineEdit::textChanged, this, [this] { runHandler([this] { edt_Emp_NoChange(); }); });
    connect(med_From_Date, &QLineEdit::textChanged, this, [this] {
        runHandler([this] { wlb_From_Yoil->setText(app::WeekdayNameDb(med_From_Date->value())); });
    });
}

// Only a plain Return or Enter is taken; with a modifier, or for any other key, the event goes on
// to the base filter.
bool TfrmFAS081::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (watched == edt_Pass)
                bbtOK->setFocus();
            else
                focusNextChild();
            // Returning true keeps the key from the field and from the dialog's default handling.
            return true;
        }
    }
    return app::TfrmZZH000::eventFilter(watched, event);
}

void TfrmFAS081::setEmpNo(const QString &empNo) {
    edt_Emp_No->setText(empNo);
}

// Callers treat this as not returning, because the thrown app::SilentAbort leaves the handler
// before any later step.
void TfrmFAS081::refuse(QWidget *focus, const QString &text) {
    app::ErrorBox(text);
    if (focus)
        focus->setFocus();
    throw app::SilentAbort();
}

void TfrmFAS081::FormShow() {
    app::TfrmZZH000::FormShow();
    msk_Start_Time->setFocus();
    // Defaults apply only where the board left no value: status index 0, and a block date of today
    // plus 15 days when the value is not eight characters long.
    if (cmb_Status->currentIndex() < 0)
        cmb_Status->setCurrentIndex(0);
    if (med_BlockDate->value().size() != 8)
        med_BlockDate->setValue(app::AddDaysYmd(app::TodayYmd(), 15));
    // Read at the first show: shown again after a save the database failed,
    // the dialog keeps what it had (the database may be out of reach).
    if (m_rightsRead)
        return;
    m_rightsRead = true;
    // Only rights level "004" unlocks the block date at show time; edt_Emp_NoChange also unlocks
    // it for kind "005".
    if (fas080::staffRights(app::Db(), app::Running().LoginEmpNo).levelCode == QLatin1String("004"))
        med_BlockDate->setReadOnly(false);
}

// The field is replaced only when the lookup returned a name; setting its text runs
// edt_Emp_NoChange, which may refuse the choice.
void TfrmFAS081::bbt_Emp_NoClick() {
    QString code = edt_Emp_No->text();
    QString name;
    app::OpenLookup(QStringLiteral("계약직원"), app::ContractStaffLookupSql(), code, name, app::DbTodayYmd());
    if (!name.isEmpty()) {
        wlbl_Emp_No->setText(name);
        edt_Emp_No->setText(code);
    }
    edt_Emp_No->setFocus();
}

// Staff with level "004" or kind "005" skip the same-person check and return before the name
// lookup, so their label is not refreshed here.
void TfrmFAS081::edt_Emp_NoChange() {
    const fas080::StaffRights rights = fas080::staffRights(app::Db(), app::Running().LoginEmpNo);
    if (rights.levelCode == QLatin1String("004") || rights.kind == QLatin1String("005")) {
        med_BlockDate->setReadOnly(false);
        return;
    }
    // Only the first eight characters are compared with the login employee number.
    if (edt_Emp_No->text().left(8) != app::Running().LoginEmpNo) {
        app::ErrorBox(QStringLiteral("로그인 사용자와 담당자가 동일해야 등록하거나 변경 가능합니다."));
        // When the dialog is already shown it ends as cancelled; before it is shown the refusal is
        // only recorded, for the board to read through Refused().
        if (isVisible())
            reject();
        else
            m_refused = true;
        return;
    }
    app::LookupNameToLabel(wlbl_Emp_No, app::ContractStaffNameSql(), edt_Emp_No->text());
}

// The checks run in order: both times complete, valid hours, an eight-character block date, then a
// block date later than today.
void TfrmFAS081::bbtOKClick() {
    app::guardButton(bbtOK);
    const QString start = typedTime(msk_Start_Time), end = typedTime(msk_End_Time);
    if (start.size() != 5 || end.size() != 5)
        refuse(msk_Start_Time, QStringLiteral("시간입력은 필수 사항입니다."));
    if (!fas080::validHours(hhmm(start), hhmm(end)))
        refuse(msk_Start_Time, QStringLiteral("사용시간을 확인하세요."));
    const QString blockDate = med_BlockDate->value();
    if (blockDate.size() != 8)
        refuse(med_BlockDate, QStringLiteral("블럭제한일자 입력을 확인하세요."));
    // The comparison is a string comparison, which works because both values are eight-digit
    // "YYYYMMDD"; a block date equal to today is refused.
    if (blockDate <= app::TodayYmd())
        refuse(med_BlockDate, QStringLiteral("블럭제한일자는 세미나실 사용일자보다 크게 입력해야 합니다.확인하세요."));
    // The password result is only recorded here; a wrong password does not stop OK.
    PasswordOk = app::CheckPassword(app::Running().LoginEmpNo, edt_Pass->text());
    StartTimeText = start;
    EndTimeText = end;
    StatusText = cmb_Status->currentText();
    RemarksText = edt_Remarks->text();
    EmpNo = edt_Emp_No->text().left(8);
    {
        // The number is cut to eight characters with signals blocked, so the employee check does
        // not run again for this edit.
        const QSignalBlocker quiet(edt_Emp_No);
        edt_Emp_No->setText(EmpNo);
    }
    EmpName = wlbl_Emp_No->text();
    BlockDate = blockDate;
    // Only the first row by SALES_EMP_NO is read; its END_DATE must not be earlier than today.
    db::Query q(app::Db(), QStringLiteral("SELECT END_DATE FROM AD010MS WHERE SUBSTR(SALES_EMP_NO, 1, 8) = :e "
                                          "ORDER BY SALES_EMP_NO"));
    q.setParam(QStringLiteral("e"), EmpNo);
    q.open();
    // The result fields are already filled when this last check refuses, and only the base OK
    // handler runs after every check has passed.
    if (EmpNo.isEmpty() || q.eof() || q.str(QStringLiteral("END_DATE")) < app::TodayYmd())
        refuse(edt_Emp_No, QStringLiteral("권한이 없는 직원입니다.\r\n확인하세요"));
    app::TfrmZZH000::bbtOKClick();
}

TfrmFAS082::TfrmFAS082(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS082"));
    setWindowTitle(QStringLiteral("frmFAS082"));
    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(12, 10, 12, 10);
    Label1 = new QLabel(QStringLiteral("로그인 할때의 비밀번호를 입력해 주세요"));
    Label1->setObjectName(QStringLiteral("Label1"));
    edt_Pass = new platform::TwEdit;
    edt_Pass->setObjectName(QStringLiteral("edt_Pass"));
    booking::makePasswordField(edt_Pass);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edt_Pass, 1, 0);
    resize(320, 140);
    edt_Pass->setFocus();
}

// As in TfrmFAS081, a wrong password still reaches the base OK handler; the board reads PasswordOk
// before it deletes.
void TfrmFAS082::bbtOKClick() {
    app::guardButton(bbtOK);
    PasswordOk = app::CheckPassword(app::Running().LoginEmpNo, edt_Pass->text());
    app::TfrmZZH000::bbtOKClick();
}

} // namespace operations
