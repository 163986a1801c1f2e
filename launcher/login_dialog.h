#pragma once
// The launcher's log-in: which employee starts the module, checked by the
// employee's password as the module's own dialogs check it (ZA010MS,
// FN_ZA010MS_02 with pilo_f.ini [Security] PasswordKey). The list holds the
// employees in use who have rights in the module's project (ZA130MS).
#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace launcher {

struct Employee {
    QString empNo;
    QString name;
    QString dept;
};

// The employees in use with rights in the project, in employee-number order.
QList<Employee> readEmployees(db::Connection &c, const QString &projectId);

class LoginDialog : public QDialog {
public:
    // preselected: an employee number of the list (scripts/run --as), or empty.
    LoginDialog(db::Connection &c, const QList<Employee> &employees, const QString &preselected,
                QWidget *parent = nullptr);

    Employee chosen() const;

    QComboBox *cmb_Emp = nullptr;
    QLineEdit *edt_Pass = nullptr;
    QLabel *lbl_Message = nullptr;
    QPushButton *bbt_Ok = nullptr;
    QPushButton *bbt_Cancel = nullptr;

private:
    void tryLogin();

    db::Connection &m_db;
    QList<Employee> m_employees;
};

} // namespace launcher
