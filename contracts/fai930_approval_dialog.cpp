/*
 * Builds the approval-confirmation dialog: a password field that shows each character as "*" at
 * once, and a remark of up to 200 bytes. On OK, the check is handed to app::CheckPassword before
 * the base class's OK handling closes the dialog.
 */
#include "contracts/fai930_approval_dialog.h"

#include "app/module_routines.h"
#include "app/running_values.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QProxyStyle>

namespace contracts {

namespace fai930_detail {

// Shows every typed character of the password field as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    // A mask delay of 0 hides each character as soon as it is typed. The password character is '*'
    // whatever the platform style would use.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace fai930_detail

TfrmFAI930::TfrmFAI930(QWidget *parent) : app::TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAI930"));
    setWindowTitle(QStringLiteral("결재확인"));

    auto *grid = new QGridLayout(panMain);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    Label1 = new QLabel(QStringLiteral("결재권자 ID로 로그인 하시고"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("로그인 할때의 비밀번호를 입력해 주세요"));
    Label2->setObjectName(QStringLiteral("Label2"));
    edt_PassWord = new platform::TwEdit;
    edt_PassWord->setObjectName(QStringLiteral("edt_PassWord"));
    edt_PassWord->setMaxLength(20);
    edt_PassWord->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership, so the style is parented to the field and deleted with it.
    auto *style = new fai930_detail::StarPasswordStyle;
    style->setParent(edt_PassWord);
    edt_PassWord->setStyle(style);
    Label3 = new QLabel(QStringLiteral("결재비고"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edt_Remarks = new platform::TwEdit;
    edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
    edt_Remarks->setMaxBytes(200);

    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(edt_PassWord, 2, 1);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(edt_Remarks, 3, 1);
    grid->setColumnStretch(1, 1);
    QWidget::setTabOrder(edt_PassWord, edt_Remarks);
    resize(414, 190);
    edt_PassWord->setFocus();
}

void TfrmFAI930::bbtOKClick() {
    app::guardButton(bbtOK);
    // The result is reset first, so an error or a false check can never leave an earlier true
    // behind. The remark is kept either way.
    PasswordMatched = false;
    Remarks = edt_Remarks->text();
    try {
        PasswordMatched = app::CheckPassword(app::Running().LoginEmpNo, edt_PassWord->text());
    } catch (const db::DbError &e) {
        m_error = e;
        // A database error closes the dialog through reject() instead of OK, and the error is kept
        // in m_error for queryError().
        reject();
        return;
    }
    app::TfrmZZH000::bbtOKClick();
}

} // namespace contracts
