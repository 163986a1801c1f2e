/*
 * Reads the employees who may log in and shows a dialog to choose one and check the password.
 * readEmployees returns the rows in query order. The dialog fills its combo from that same list in
 * the same order, so chosen() can map the combo index straight to the list. tryLogin() accepts
 * only when a non-empty employee is chosen and app::CheckPassword agrees with the typed text.
 * Otherwise it shows a message and leaves the dialog open.
 */
#include "launcher/login_dialog.h"

#include "app/module_routines.h"
#include "db/query.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace launcher {

QList<Employee> readEmployees(db::Connection &c, const QString &projectId) {
    // COALESCE makes a NULL USE_YN count as in use. EXISTS yields one row per employee even when
    // ZA130MS holds several matching rows for the project.
    db::Query q(c, QStringLiteral("SELECT A.EMP_NO, A.EMP_NAME, A.DEPT_NAME FROM ZA010MS A "
                                  "WHERE COALESCE(A.USE_YN, 'Y') = 'Y' AND EXISTS (SELECT 1 FROM ZA130MS B "
                                  "WHERE B.EMP_NO = A.EMP_NO AND B.PROJECT_ID = :project) ORDER BY A.EMP_NO"));
    q.setParam(QStringLiteral("project"), projectId);
    QList<Employee> out;
    // Values are read by position, so indexes 0 to 2 must follow the SELECT's column order.
    for (q.open(); !q.eof(); q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

LoginDialog::LoginDialog(db::Connection &c, const QList<Employee> &employees, const QString &preselected,
                         QWidget *parent)
    : QDialog(parent), m_db(c), m_employees(employees) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("단체 관리 로그인"));
    cmb_Emp = new QComboBox;
    cmb_Emp->setObjectName(QStringLiteral("cmb_Emp"));
    for (const Employee &e : m_employees)
        cmb_Emp->addItem(QStringLiteral("%1  %2  (%3)").arg(e.empNo, e.name, e.dept), e.empNo);
    const int at = cmb_Emp->findData(preselected);
    // findData gives -1 for an empty or unlisted preselected, and the first employee is then
    // shown. With an empty list the index stays -1.
    cmb_Emp->setCurrentIndex(at >= 0 ? at : 0);
    edt_Pass = new QLineEdit;
    edt_Pass->setObjectName(QStringLiteral("edt_Pass"));
    edt_Pass->setEchoMode(QLineEdit::Password);
    edt_Pass->setMaxLength(20);
    lbl_Message = new QLabel;
    lbl_Message->setObjectName(QStringLiteral("lbl_Message"));
    lbl_Message->setStyleSheet(QStringLiteral("color: #b00000;"));
    bbt_Ok = new QPushButton(QStringLiteral("시작"));
    bbt_Ok->setObjectName(QStringLiteral("bbt_Ok"));
    bbt_Ok->setDefault(true);
    bbt_Cancel = new QPushButton(QStringLiteral("취소"));
    bbt_Cancel->setObjectName(QStringLiteral("bbt_Cancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("사원"), cmb_Emp);
    form->addRow(QStringLiteral("비밀번호"), edt_Pass);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbt_Ok);
    buttons->addWidget(bbt_Cancel);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(lbl_Message);
    box->addLayout(buttons);
    // As large as its contents and no larger: a dialog that cannot be resized
    // gets no resize handle from the window manager along its bottom.
    box->setSizeConstraint(QLayout::SetFixedSize);
    cmb_Emp->setMinimumWidth(280);
    setTabOrder(cmb_Emp, edt_Pass);
    setTabOrder(edt_Pass, bbt_Ok);
    setTabOrder(bbt_Ok, bbt_Cancel);
    connect(bbt_Ok, &QPushButton::clicked, this, [this] { tryLogin(); });
    connect(bbt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a matched preselection skips straight to the password. Otherwise focus stays on the
    // first widget in tab order, the combo.
    if (at >= 0)
        edt_Pass->setFocus();
}

Employee LoginDialog::chosen() const {
    const int i = cmb_Emp->currentIndex();
    // The bounds check turns the -1 of an empty combo into an Employee with an empty number, which
    // tryLogin() rejects.
    return i >= 0 && i < m_employees.size() ? m_employees.at(i) : Employee{};
}

void LoginDialog::tryLogin() {
    const Employee e = chosen();
    if (e.empNo.isEmpty()) {
        lbl_Message->setText(QStringLiteral("사원을 선택하십시오."));
        cmb_Emp->setFocus();
        return;
    }
    if (!app::CheckPassword(m_db, e.empNo, edt_Pass->text())) {
        lbl_Message->setText(QStringLiteral("비밀번호가 올바르지 않습니다."));
        // Selecting the wrong text lets the next keystrokes replace it.
        edt_Pass->selectAll();
        edt_Pass->setFocus();
        return;
    }
    accept();
}

} // namespace launcher
