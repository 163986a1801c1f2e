#pragma once
// A small input screen on the row editor, used by the tests and the bench
// (not a program of the module): the code class in the search panel, the
// codes of the class in a read-only grid, the code and its name in the edit
// panel beside it, "신규(F4)" and "삭제(F9)". Its table ROWEDIT_T and its
// procedure PR_ROWEDIT_T_01, which records every call, belong to the tests.
#include "app/fzi010_input_screen.h"
#include "app/row_editor.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;

namespace db {
class Connection;
}
namespace platform {
class Grid;
class TwEdit;
class TwLabel;
} // namespace platform

namespace sample {

class TfrmFXI997 : public app::TfrmFZI010 {
    Q_OBJECT
public:
    struct Options {
        app::RowEditor::SaveScope scope = app::RowEditor::SaveScope::AllRows;
        QString allocationKey;
    };
    explicit TfrmFXI997(QWidget *parent = nullptr) : TfrmFXI997(Options{}, parent) {}
    TfrmFXI997(Options options, QWidget *parent = nullptr);

    platform::TwEdit *edt_Code = nullptr;          // search panel: the class
    platform::Grid *RealGrid1 = nullptr;
    platform::TwEdit *edt_Detai = nullptr;          // hint "코드"
    platform::TwEdit *edt_Detail_Name = nullptr;    // hint "코드명"
    platform::TwLabel *lbl_Upper = nullptr;         // hint "대문자": the code in capitals
    QPushButton *bbtAdd = nullptr;
    QPushButton *bbtDelete = nullptr;
    app::RowEditor *m_rows = nullptr;

    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    bool hasUnsavedChanges() const override;
};

// One call of PR_ROWEDIT_T_01: "state|detail|name|old detail|head".
extern std::vector<QString> g_rowCalls;
// Called at the start of every call of PR_ROWEDIT_T_01 when set.
extern std::function<void(db::Connection &)> g_rowProcHook;
// Registers PR_ROWEDIT_T_01 and creates ROWEDIT_T on the connection. The
// procedure inserts ("I"), updates by the old code ("U"), deletes ("D") or
// leaves a row alone (blank), then refuses the name "FAIL" (so what it wrote
// must be rolled back); inserting a code twice fails on the key.
void prepareRowTable(db::Connection &db);
// The stored codes of a class as "detail=name" in code order, joined by ",".
QString storedCodes(db::Connection &db, const QString &head);

} // namespace sample
