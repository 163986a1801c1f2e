/*
 * Builds the sign-off dialog and, when it is shown, fills it from the stored sign-off of the line
 * named by EventNo, UpjangCode and KeySeq. OK passes only when the typed password matches the
 * logged-in user's. The caller sets those three inputs before exec and reads cmb_Sing and Memo1
 * afterwards; nothing is written to the database here.
 */
#include "operations/fah020_signoff_dialog.h"

#include "app/common_routines.h"
#include "app/module_routines.h"
#include "app/running_values.h"
#include "app/screen_support.h"
#include "db/query.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace operations {

namespace {
// What FA015MS.REMARKS holds, in code page 949 bytes.
constexpr int kRemarksBytes = 400;
} // namespace

TfrmFAH020::TfrmFAH020(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAH020"));
    setWindowTitle(QStringLiteral("담당자 확인"));

    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    cmb_Sing = new QComboBox;
    cmb_Sing->setObjectName(QStringLiteral("cmb_Sing"));
    cmb_Sing->addItems({QStringLiteral("확인"), QStringLiteral("거부"), QStringLiteral("보류")});
    // Nothing is preselected: the index stays -1 until FormShow finds a stored code 1..3, and the
    // caller treats -1 as no answer given.
    cmb_Sing->setCurrentIndex(-1);
    edt_Pass = new platform::TwEdit;
    edt_Pass->setObjectName(QStringLiteral("edt_Pass"));
    edt_Pass->setEchoMode(QLineEdit::Password);
    edt_Pass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edt_Pass->setMaxLength(20);
    Memo1 = new platform::TwEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The remarks are capped in bytes, not characters, so they fit the byte size of
    // FA015MS.REMARKS.
    Memo1->setMaxBytes(kRemarksBytes);

    const auto label = [](const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label("* 결재구분"), 0, 0);
    grid->addWidget(cmb_Sing, 0, 1);
    grid->addWidget(label("* 비밀번호"), 1, 0);
    grid->addWidget(edt_Pass, 1, 1);
    grid->addWidget(label("* 비     고"), 2, 0);
    grid->addWidget(Memo1, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    cmb_Sing->setMinimumWidth(120);
    edt_Pass->setMinimumWidth(120);
    // Tab order follows the grid rows: answer, password, remarks.
    QWidget::setTabOrder(cmb_Sing, edt_Pass);
    QWidget::setTabOrder(edt_Pass, Memo1);
    resize(420, 170);
}

void TfrmFAH020::FormShow() {
    app::TfrmZZH000::FormShow();
    // Reads the stored sign-off of this one line; when no row exists yet, the answer stays unset
    // and the remarks empty.
    db::Query q(app::Db(), QStringLiteral("SELECT SIGN_YN, REMARKS FROM FA015MS "
                                          "WHERE EVENT_NO = :Event_No AND UPJANG_CODE = :Upjang_Code "
                                          "AND KEY_SEQ = :Key_Seq"));
    q.setParam(QStringLiteral("Event_No"), EventNo);
    q.setParam(QStringLiteral("Upjang_Code"), UpjangCode);
    q.setParam(QStringLiteral("Key_Seq"), app::StrToInt64Safe(KeySeq));
    q.open();
    const qint64 sign = q.eof() ? 0 : app::StrToInt64Safe(q.str(QStringLiteral("SIGN_YN")));
    // Stored codes 1..3 map to indices 0..2 in the order the items were added, so "2" selects
    // "거부"; 0, a missing row or any other code leaves no choice.
    cmb_Sing->setCurrentIndex(sign >= 1 && sign <= 3 ? int(sign - 1) : -1);
    Memo1->setText(q.eof() ? QString() : q.str(QStringLiteral("REMARKS")));
    cmb_Sing->setFocus();
}

void TfrmFAH020::bbtOKClick() {
    app::guardButton(bbtOK);
    // The password is checked against the logged-in employee number, not the line's earlier
    // signer. On a mismatch, focus returns to the password field and the base OK handler is never
    // reached.
    if (!app::CheckPassword(app::Running().LoginEmpNo, edt_Pass->text())) {
        platform::ErrorBox(QStringLiteral("비밀번호가 틀립니다."));
        edt_Pass->setFocus();
        return;
    }
    app::TfrmZZH000::bbtOKClick();
}

} // namespace operations
