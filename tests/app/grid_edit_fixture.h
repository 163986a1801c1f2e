#pragma once
// Fixture of the grid-edit template tests: a table GRID_T, a recording write
// procedure PR_GRID_T_01 that captures every call and writes the row (and
// refuses a row named "FAIL"), and a sample screen on each of the three
// templates that declares only its query, columns and procedure.
#include "app/fzi020_grid_edit.h"
#include "app/zzi080_grid_edit.h"
#include "app/zzi090_grid_edit.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {
class TwEdit;
}

namespace grid_edit_test {

// One call of the recording procedure: every declared parameter that was
// passed, by upper-cased name.
struct ProcCall {
    QHash<QString, QString> values;
    QString operator[](const char *name) const { return values.value(QString::fromLatin1(name)); }
    bool has(const char *name) const { return values.contains(QString::fromLatin1(name)); }
};

extern std::vector<ProcCall> g_calls;

// Registers PR_GRID_T_01 (and PR_GRID_T_02, which declares its event number
// in lower case as "aEVENT_NO") with the global registry.
void registerRecordingProcedures();
// Creates GRID_T on the connection.
void createTable(db::Connection &db);
// Rows of GRID_T of one event, as "SEQ|NAME|GUBUN|AMT", by SEQ.
QStringList tableRows(db::Connection &db, const QString &eventNo = QStringLiteral("E1"));
void insertRow(db::Connection &db, const QString &eventNo, int seq, const QString &name, const QString &gubun,
               qint64 amt);

// Columns: 0 SEQ (number), 1 NAME, 2 GUBUN (read-only), 3 AMT (money, summed);
// the query selects them in that order for event :aEVENT_NO.
app::GridEditDecl sampleDecl();
// The same with EVENT_NO selected first, for PR_GRID_T_02.
app::GridEditDecl eventNoDecl();

// A screen built on a template: it puts the event number into the query and
// into the procedure's parameter before the template's search and save.
template <class Base>
class SampleScreen : public Base {
public:
    explicit SampleScreen(const app::GridEditDecl &decl = sampleDecl()) : Base(decl, nullptr) {
        this->setObjectName(QStringLiteral("frmFXI901"));
        this->resize(1008, this->height());
    }
    QString eventNo = QStringLiteral("E1");
    void bbtSearchClick() override {
        this->qryQuery().setParam(QStringLiteral("aEVENT_NO"), eventNo);
        Base::bbtSearchClick();
    }
    void bbtSaveClick() override {
        this->prcProc().setParam(QStringLiteral("aEVENT_NO"), eventNo);
        Base::bbtSaveClick();
    }
};

// Shows the screen as a window and makes it active.
bool showScreen(QWidget *window);

// Per test: the database (SQLite or PostgreSQL), the installed connection,
// the running values, the prompt recorder.
class GridEditTest : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    test_support::PromptRecorder prompts{test_support::PromptRecorder::Unscripted::Fail};
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
};

} // namespace grid_edit_test
