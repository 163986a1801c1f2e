#pragma once
// TfrmFAI930 ("결재확인"): the approver proves who they are again before a
// contract is signed off. OK asks the database whether the typed password is
// the logged-in employee's own (the comparison is made in the query: the
// stored password never reaches the program), keeps the remark and closes
// the dialog whether or not it matched. A database error closes it too and
// is kept for the caller to raise.
#include "app/zzh000_dialog_base.h"
#include "db/db_error.h"

#include <optional>

class QLabel;

namespace platform {
class TwEdit;
}

namespace contracts {

class TfrmFAI930 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAI930(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    platform::TwEdit *edt_PassWord = nullptr;
    QLabel *Label3 = nullptr;
    platform::TwEdit *edt_Remarks = nullptr;

    // Results, read after the dialog closed with OK.
    bool PasswordMatched = false;
    QString Remarks;
    // The database error of the password question, when there was one.
    const std::optional<db::DbError> &queryError() const { return m_error; }

    void bbtOKClick() override;

private:
    std::optional<db::DbError> m_error;
};

} // namespace contracts
