// What the contract screen does by its profile: the pages, header fields
// and buttons it hides or shows, the number drawn on show, the take-over of
// a number marked in use, the group lookup that names the event, and the
// group registration dialog.
#include "contracts/fai010_screen.h"

#include "app/lookup_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai910_group_dialog.h"
#include "contracts/fai912_group_dialog.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace contracts {

using fai010::LineKind;

void TfrmFAI010::applyProfile() {
    const ContractProfile &p = m_profile;
    for (int i : p.hiddenMasterTabs)
        pgc_Master->setTabVisible(i, false);
    for (int i : p.hiddenLineTabs)
        pgc_Main->setTabVisible(i, false);
    for (const auto &[i, text] : p.masterTabTexts)
        pgc_Master->setTabText(i, text);
    for (const auto &[i, text] : p.lineTabTexts)
        pgc_Main->setTabText(i, text);
    {
        const QSignalBlocker block(pgc_Main);
        pgc_Main->setCurrentIndex(p.startLinePage);
    }
    // An absent field goes with its caption (its whole row, where the row
    // is its own); a button beside another field goes alone.
    auto hideWithCaption = [this](QWidget *w) {
        QWidget *row = w->parentWidget();
        if (QLabel *caption = m_rowCaptions.value(row)) {
            row->hide();
            caption->hide();
        } else {
            w->hide();
        }
    };
    for (const QString &name : p.absentHeaderControls)
        if (QWidget *w = findChild<QWidget *>(name))
            hideWithCaption(w);
    if (p.admissionShown) {
        for (QWidget *field : std::initializer_list<QWidget *>{edt_Admit_Amt, edt_Tot_Admit_Amt, cmb_Admit_Pay_Code}) {
            field->show();
            field->parentWidget()->show();
            if (QLabel *caption = m_rowCaptions.value(field->parentWidget()))
                caption->show();
        }
        connect(cmb_Admit_Pay_Code, &QComboBox::currentIndexChanged, this,
                [this] { runHandler([this] { cmb_Charge_CodeChange(); }); });
    }
    if (p.admitCommentItem >= 0) {
        // The comment goes beside the admission payment it belongs to:
        // one line of a short comment, whole in sight.
        auto *payRow = static_cast<QBoxLayout *>(cmb_Admit_Pay_Code->parentWidget()->layout());
        payRow->insertWidget(1, edt_cmb_Admit_Charge);
        static_cast<QBoxLayout *>(cmb_Charge_Code->parentWidget()->layout())->addStretch(1);
        edt_cmb_Admit_Charge->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(6, QChar(0xAC00))) + 12);
        // The credit details' caption keeps no place on this screen.
        QSizePolicy policy = Label17->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        Label17->setSizePolicy(policy);
        edt_cmb_Admit_Charge->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edt_cmb_Admit_Charge->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    if (auto *english = findChild<QLabel *>(QStringLiteral("lbl_Cust_Buseo_Name")))
        english->setText(p.englishNameCaption);
    wedt_Cust_Buseo_Name->setToolTip(p.englishNameCaption);
    for (const QString &name : p.hiddenButtons)
        if (auto *b = findChild<QPushButton *>(name))
            b->hide();
    wlbl_Center_Message->setVisible(p.lineTimeMessages);
    if (p.admissionFollowsLines) {
        // Any amount of a line editor works the admission total out again.
        for (LineKind kind : fai010::lineKinds())
            for (const LineBinding &b : lineBindings(kind))
                if (auto *n = qobject_cast<platform::TwNumEdit *>(b.control))
                    connect(n, &platform::TwNumEdit::valueChanged, this, [this] { recalcPersons(); });
    }
}

void TfrmFAI010::FormShow() {
    TfrmFZI010::FormShow();
    if (!m_profile.numberOnShow)
        return;
    // A fresh number waits in the field; a search records and marks it.
    m_drawnEventNo = app::NextEventNo(app::Db());
    wedt_Event_No->setText(m_drawnEventNo);
}

bool TfrmFAI010::takeOverIfInUse(const QString &eventNo) {
    db::Connection &c = app::Db();
    if (!EventNoInUse(c, eventNo))
        return true;
    if (!platform::ConfirmYesNo(eventNo + QStringLiteral(" 연회번호는 다른 사용자에 의해 사용중입니다\r\n") +
                                QStringLiteral("강제로 종료시키겠습니까?")))
        return false;
    // The other holder's screen keeps working; the version check of the
    // save lets only one of the two store its changes.
    MarkEventInUse(c, eventNo, QStringLiteral("D"));
    return true;
}

void TfrmFAI010::bbt_Member_NoClick() {
    const QString today = app::DbTodayYmd(app::Db());
    if (!m_profile.groupLookupBuildsEventName) {
        openHeaderLookup(wedt_Member_No, QStringLiteral("단체번호"), fai010::lookup_sql::group(), today, true);
        return;
    }
    app::RunningValues &rv = app::Running();
    rv.LookupSearchText = wedt_Member_No->text();
    QString code = wedt_Member_No->text();
    QString name;
    app::OpenLookup(QStringLiteral("단체번호"), fai010::lookup_sql::group(), code, name, today);
    rv.LookupSearchText.clear();
    if (!name.isEmpty())
        wedt_Member_No->setText(code);
    // The event is named after the group, the day ski and its date; a
    // cancelled lookup leaves the name part empty.
    wedt_Event_Name->setText(name + QStringLiteral("일일스키") + msk_Date_From->value());
    // The group's first (or next) sports line, at nine o'clock.
    {
        const QSignalBlocker block(pgc_Main);
        pgc_Main->setCurrentIndex(int(LineKind::Sports) + 1);
    }
    platform::Grid *g = lineGrid(LineKind::Sports);
    const int before = g->rowCount();
    sports.upjang->setFocus();
    bbt_Append_HotelClick(LineKind::Sports);
    {
        const QSignalBlocker block(sports.startTime);
        sports.startTime->setValue(QStringLiteral("0900"));
    }
    if (g->rowCount() > before) {
        WriteLineField(sports.startTime, LineKind::Sports);
        WriteLineField(sports.useDate, LineKind::Sports);
    }
}

void TfrmFAI010::bbt_Group_RegistClick() {
    app::guardButton(bbt_Group_Regist);
    if (!m_profile.groupDialogHandsBack) {
        // The group registration: the dialog's saves are its only effect.
        TfrmFAI912 dialog(this);
        dialog.exec();
        return;
    }
    TfrmFAI910 dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.MemberNo.isEmpty())
        return;
    wedt_Member_No->setText(dialog.MemberNo);
    wlbl_Member_Name->setText(dialog.MemberName);
    focusLater(wedt_Event_Name);
}

} // namespace contracts
