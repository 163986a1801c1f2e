#pragma once
// A small input screen on the record form, used by the tests (not a program
// of the module): the member number in the search panel, and the record's
// fields in the working area, one of each kind. Its table RECORD_T and its
// procedure PR_RECORD_T_01, which records every call, belong to the tests.
#include "app/fzi010_input_screen.h"

#include <QHash>
#include <QString>
#include <vector>

class QCheckBox;
class QPlainTextEdit;

namespace db {
class Connection;
}
namespace platform {
class TwCombo;
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
} // namespace platform

namespace sample {

class TfrmFXI998 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    explicit TfrmFXI998(QWidget *parent = nullptr);

    platform::TwEdit *edtMemberNo = nullptr;      // search panel
    platform::TwEdit *edtMemberName = nullptr;    // required, 20 bytes
    QPlainTextEdit *memRemarks = nullptr;         // 20 bytes
    platform::TwNumEdit *nedDeposit = nullptr;
    platform::TwMaskEdit *medStart = nullptr;
    platform::TwCombo *cboKind = nullptr;
    QCheckBox *chkUse = nullptr;

    void bbtSearchClick() override;
    void bbtSaveClick() override;

private:
    QString m_memberNo;   // the number the shown record was searched under
};

// One call of PR_RECORD_T_01: every parameter passed, by upper-cased name.
extern std::vector<QHash<QString, QString>> g_recordCalls;
// Registers PR_RECORD_T_01 and creates RECORD_T on the connection. The
// procedure writes the record, then refuses remarks "FAIL" (so what it wrote
// must be rolled back).
void prepareRecordTable(db::Connection &db);
// The stored row of a member as "NAME|REMARKS|DEPOSIT|START|KIND|USE"; empty
// when there is none.
QString storedRecord(db::Connection &db, const QString &memberNo);

} // namespace sample
