// The operations periphery, driven as the front office and the sales office
// use it: VIP visits (FAI090 and its procedure), the main-group ticks (FAI091),
// the banquet forecast's query, and the report viewers against a loopback
// report server.
#include "app/change_log.h"
#include "app/report_declaration.h"
#include "app/running_values.h"
#include "app/zzd000_data_module.h"
#include "db/query.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "operations/fai090_vip_list.h"
#include "operations/fai091_report_flags.h"
#include "operations/fas_report_viewers.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/support/db_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>

using test_support::PromptRecorder;


namespace operations_periphery_test {

// Runs a query and returns the first column of its first row as text, or an empty string when the
// query returns no row. Queries that may meet a NULL wrap the column in COALESCE so that they
// compare against an empty string.
QString cell(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

// Runs a statement without reading any result. It seeds tables directly and bypasses the procedure
// and the screens.
void exec(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.exec();
}

using Params = QList<QPair<QString, QString>>;

// One call of PR_FA090MS_01 with a visit's fields (the rest empty).
void callVip(db::Connection &c, const QString &status, const Params &fields) {
    // Every parameter whose name starts with A is first set to an empty string, so a visit field
    // left out of the list goes in empty. Then the given fields are applied in list order, so a
    // key that appears twice keeps its last value.
    db::StoredProc p(c, QStringLiteral("PR_FA090MS_01"));
    for (const QString &n : p.paramNames())
        if (n.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
            p.setParam(n, QString());
    for (const auto &[k, v] : fields)
        p.setParam(k, v);
    // The login number, address and edit status are set after the field list, so no field list can
    // replace them. As the tests use it, status "2" adds a visit, "1" changes one and "3" removes
    // one by ASEQ_NO.
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
    p.setParam(QStringLiteral("AEDITSTATUS"), status);
    p.exec();
}

// Builds a valid visit: party of two, 2026-12-20 to 2026-12-22, a fixed company. Callers append
// overrides with <<. Because callVip applies keys in order, an appended ACOMPANY replaces this
// one.
Params visit(const QString &name, const QString &pax = QStringLiteral("2"),
             const QString &in = QStringLiteral("20261220"), const QString &out = QStringLiteral("20261222")) {
    return {{"AVIP_NAME", name}, {"AVIP_PAX", pax}, {"ACHECKIN_DATE", in}, {"ACHECKOUT_DATE", out},
            {"ACOMPANY", QStringLiteral("한빛전자")}};
}

// ------------------------------------------------------------- procedure

class VipProcedure : public test_support::DbTest {};

// Numbering is checked against a seeded row '9' that is stored as text. The expected "10" only
// follows if the highest existing number is taken as a number before one is added.
TEST_P(VipProcedure, NewVisitsAreNumberedAsTheHighestPlusOneAndChangedAndRemovedByNumber) {
    // Written straight to the table, so the procedure's numbering has exactly one existing number
    // to start from.
    exec(db(), QStringLiteral("INSERT INTO CA060MS (SEQ_NO, VIP_NAME, VIP_PAX, CHECKIN_DATE, CHECKOUT_DATE) "
                              "VALUES ('9', '기존', '1', '20261201', '20261201')"));
    // The ASEQ_NO of 3 sent with an add is ignored; the stored number comes only from the existing
    // rows.
    callVip(db(), "2", visit(QStringLiteral("김대표")) << Params{{"ASEQ_NO", "3"}});   // a number sent is not used
    EXPECT_EQ(cell(db(), "SELECT SEQ_NO FROM CA060MS WHERE VIP_NAME = '김대표'"), "10") << "9 + 1, as numbers";
    // A change is matched by ASEQ_NO 10. It overwrites the party size and the cancel flag and
    // stamps the login number passed by callVip, so the concatenation reads "4", "Y", "2024001".
    callVip(db(), "1", visit(QStringLiteral("김대표"), "4") << Params{{"ASEQ_NO", "10"}, {"ACANCEL_YN", "Y"}});
    EXPECT_EQ(cell(db(), "SELECT VIP_PAX || CANCEL_YN || U_EMP_NO FROM CA060MS WHERE SEQ_NO = '10'"), "4Y2024001");
    // A removal needs only the number; every other A parameter goes in empty.
    callVip(db(), "3", {{"ASEQ_NO", "9"}});
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM CA060MS"), "1");
    // Changing a number that has no row raises db::DbError rather than silently changing nothing.
    EXPECT_THROW(callVip(db(), "1", visit(QStringLiteral("없는")) << Params{{"ASEQ_NO", "77"}}), db::DbError);
}

// Each case changes one field of an otherwise valid visit. The case passes only if the add raises
// and the message contains the expected fragment; a call that returns is reported as "accepted".
TEST_P(VipProcedure, RefusesWhatTheScreenRefusesAndWritesNothing) {
    // Sixteen copies of one Hangul syllable, which the case expects to exceed the 30-byte company
    // limit that the procedure enforces.
    const QString longCompany = QString(16, QChar(0xD55C));   // 16 Hangul syllables: 32 bytes
    const struct {
        const char *what;
        Params fields;
        const char *message;
    } cases[] = {
        {"no name", visit(""), "VIP 성명 및 인원이 입력되지 않았습니다."},
        {"no party size", visit("김대표", ""), "VIP 성명 및 인원이 입력되지 않았습니다."},
        {"party size in letters", visit("김대표", "두명"), "인원"},
        {"four digits", visit("김대표", "1000"), "인원의 길이"},
        {"no departure", visit("김대표", "2", "20261220", ""), "방분기간이 입력되지 않았습니다. 확인하세요"},
        {"no date", visit("김대표", "2", "20261231", "20261232"), "방문기간을 확인하세요."},
        {"departure before arrival", visit("김대표", "2", "20261222", "20261220"), "방문기간을 확인하세요."},
        {"company over 30 bytes", visit("김대표") << Params{{"ACOMPANY", longCompany}}, "회사의 길이가 30바이트"},
        {"cancel flag", visit("김대표") << Params{{"ACANCEL_YN", "N"}}, "취소여부"},
    };
    // SCOPED_TRACE labels any failure with the case name. The message check is a substring match,
    // so a short fragment such as the one for letters in the party size is enough.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            callVip(db(), "2", c.fields);
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // After every refusal the visit table is still empty, so no refused case left a partial row
    // behind. The check relies on the table starting empty for this suite.
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM CA060MS"), "0");
}

// Three rounds each run two adds at the same moment, each on its own connection and in its own
// transaction. Six distinct numbers, the largest single-digit one being 6, show that no two
// concurrent adds were given the same number.
TEST_P(VipProcedure, TwoWorkstationsAddingAtOnceGetTwoNumbers) {
    for (int round = 0; round < 3; ++round) {
        std::latch start(2);
        QString failures[2];
        auto run = [&](int i) {
            try {
                // The connection is opened inside the try, so a failure to connect is recorded
                // like any other failure instead of escaping the thread.
                db::Connection c;
                c.open(database().params());
                // Both threads wait here after connecting, so the two transactions start together
                // and the time each spends connecting cannot stagger them.
                start.arrive_and_wait();
                db::Transaction t(c);
                callVip(c, "2", visit(QStringLiteral("동시 %1-%2").arg(round).arg(i)));
                t.commit();
            } catch (const std::exception &e) {
                failures[i] = QString::fromUtf8(e.what());
            }
        };
        // Each thread writes only its own failures slot, and both are joined before the slots are
        // read.
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        EXPECT_EQ(failures[0], QString());
        EXPECT_EQ(failures[1], QString());
    }
    // Counted on the shared test database after all rounds have committed: 3 rounds × 2 adds.
    EXPECT_EQ(cell(db(), "SELECT COUNT(DISTINCT SEQ_NO) FROM CA060MS"), "6");
    EXPECT_EQ(cell(db(), "SELECT MAX(SEQ_NO) FROM CA060MS WHERE LENGTH(SEQ_NO) = 1"), "6");
}

PILO_DB_TEST_SUITE(VipProcedure);

// ------------------------------------------------------------- screens

// A screen on this test's database, the clocks at 2026-12-16 10:00.
class ScreenTest : public test_support::DbTest {
protected:
    // If the base fixture skips the test, nothing else is set up. PILO_HOME points at a fresh
    // temporary folder; the viewer tests write their settings file there. The recorder scope is
    // created last and kept in a unique_ptr so that TearDown can end it at a chosen point.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        qputenv("PILO_HOME", home.path().toUtf8());
        platform::Clock::install(&clock);
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = QStringLiteral("2024001");
        r.LocalIp = QStringLiteral("10.1.2.3");
        scope = std::make_unique<PromptRecorder::Scope>(prompts);
    }
    // The screen is deleted first, while the database, clock and prompt recorder are still
    // installed. Deleting a null window, or resetting an empty scope after a skipped SetUp, does
    // nothing.
    void TearDown() override {
        delete window;
        scope.reset();
        app::InstallDb(nullptr);
        platform::Clock::install(nullptr);
        DbTest::TearDown();
    }
    // Creates a screen of type S at a fixed size and records it in window, so TearDown frees it. A
    // test that shows a second screen must delete the first one itself. The screen is waited for
    // until it becomes active, up to 2000 ms, and pending events are then processed so that its
    // start-up work has run.
    template <class S>
    S *show() {
        auto *s = new S;
        window = s;
        s->resize(1024, 746);
        s->show();
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s, 2000));
        QCoreApplication::processEvents();
        return s;
    }
    // F2 and Yes to the question.
    void save() {
        // The Yes answer is queued before the key is sent, so it is ready when the save asks its
        // question.
        prompts.answerYes();
        QTest::keyClick(window, Qt::Key_F2);
    }
    QTemporaryDir home;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    PromptRecorder prompts;
    std::unique_ptr<PromptRecorder::Scope> scope;
    QWidget *window = nullptr;
};

// ---- FAI090

class Fai090 : public ScreenTest {
protected:
    // Adds three visits through the procedure on an empty table, so they are numbered 1, 2 and 3
    // in this order. That is why a new visit saved later becomes 4. Only the first two arrive
    // within the default search period.
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        callVip(db(), "2", visit(QStringLiteral("김대표"), "2", "20261220", "20261222"));
        callVip(db(), "2", visit(QStringLiteral("이회장"), "4", "20261218", "20261219"));
        callVip(db(), "2", visit(QStringLiteral("박원장"), "1", "20270301", "20270302"));   // outside the period
    }
    operations::TfrmFAI090 *open() {
        s = show<operations::TfrmFAI090>();
        return s;
    }
    // Clears or sets the name filter and clicks Search. An empty name lists every visit in the
    // period.
    void search(const QString &name = QString()) {
        s->edt_VipNameS->setText(name);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    }
    // Reads column 3 of every row, the visitor names, in grid order.
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            out << s->rgrGrid->cell(r, 3);
        return out;
    }
    // Selecting all and pressing Delete empties the field as a user would. ASCII characters are
    // sent as key clicks. Other characters, such as Hangul, have no key code and are sent as a
    // text key event, so the field's own input limits still apply. The four-digit party size test
    // relies on this.
    void typeInto(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(field, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // On its mark, where a click selects it.
    static void clickRadio(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    operations::TfrmFAI090 *s = nullptr;
};

// The period defaults to today and thirty days on: 2026-12-16 to 2027-01-15. The visit arriving
// 2026-12-18 is listed before the one arriving 2026-12-20, and the March 2027 visit falls outside.
// Moving the current row reloads the fields. F8 returns to search mode, where a partial name
// matches.
TEST_P(Fai090, SearchListsTheVisitsArrivingInThePeriodByArrivalWithOrWithoutAName) {
    open();
    EXPECT_EQ(s->edt_FromDate->value(), "20261216");
    EXPECT_EQ(s->edt_ToDate->value(), "20270115") << "today and thirty days on";
    search();
    EXPECT_EQ(names(), (QStringList{"이회장", "김대표"}));
    EXPECT_EQ(s->edt_VipName->text(), "이회장") << "the first row is shown in the fields";
    EXPECT_EQ(s->edt_InDate->value(), "20261218");
    EXPECT_TRUE(s->rbt_vizit->isChecked());
    s->rgrGrid->setCurrentRow(1);
    EXPECT_EQ(s->edt_VipName->text(), "김대표");
    QTest::keyClick(s, Qt::Key_F8);
    search(QStringLiteral("대표"));
    EXPECT_EQ(names(), QStringList{"김대표"});
    EXPECT_FALSE(s->bbtDelete->isVisible());
}

// In edit mode only the list and its fields are usable; Cancel gives the
// search fields back.
TEST_P(Fai090, TheSearchFieldsAreUsableOnlyInSearchMode) {
    open();
    // The name filter, both period fields and the Search button. The lambda returns the names of
    // those still enabled, so a failure shows which field stayed usable.
    const QList<QWidget *> searchFields = {s->edt_VipNameS, s->edt_FromDate, s->edt_ToDate, s->bbtSearch};
    auto usable = [&] {
        QStringList out;
        for (QWidget *w : searchFields)
            if (w->isEnabled())
                out << w->objectName();
        return out;
    };
    EXPECT_EQ(usable().size(), searchFields.size());
    search();
    EXPECT_TRUE(usable().isEmpty()) << usable().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(s->edt_VipName->isEnabled());
    // Typing, moving along the list, New and a save keep edit mode.
    typeInto(s->edt_Company, QStringLiteral("강원상사"));
    s->rgrGrid->setCurrentRow(1);
    EXPECT_TRUE(usable().isEmpty()) << usable().join(QLatin1Char(' ')).toStdString();
    prompts.answerYes();   // New drops the change typed
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    EXPECT_TRUE(usable().isEmpty()) << usable().join(QLatin1Char(' ')).toStdString();
    typeInto(s->edt_VipName, QStringLiteral("최사장"));
    typeInto(s->edt_Inwon, QStringLiteral("3"));
    // A save made in edit mode leaves the screen in edit mode. Only F8 gives the search fields
    // back.
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_TRUE(usable().isEmpty()) << usable().join(QLatin1Char(' ')).toStdString();
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_EQ(usable().size(), searchFields.size());
}

// New clears the list to one empty row, puts the focus on the name and defaults the arrival to
// today. The saved visit becomes number 4, one past the highest seeded number 3, and is found
// again under that number.
TEST_P(Fai090, NewTypedAndSavedIsFoundAgainUnderItsNewNumber) {
    open();
    search();
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    EXPECT_EQ(s->rgrGrid->rowCount(), 1) << "New empties the list and starts a row";
    EXPECT_EQ(QApplication::focusWidget(), s->edt_VipName);
    EXPECT_EQ(s->edt_InDate->value(), "20261216");
    typeInto(s->edt_VipName, QStringLiteral("최사장"));
    typeInto(s->edt_Inwon, QStringLiteral("3"));
    typeInto(s->edt_Company, QStringLiteral("강원상사"));
    typeInto(s->edt_OutDate, QStringLiteral("20261218"));
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    // The cancel flag is expected to be NULL or empty for a new visit, so COALESCE makes the last
    // field empty, which gives the trailing "|".
    EXPECT_EQ(cell(db(), "SELECT SEQ_NO || '|' || VIP_PAX || '|' || COMPANY || '|' || CHECKIN_DATE || '|' || "
                         "CHECKOUT_DATE || '|' || COALESCE(CANCEL_YN, '') FROM CA060MS WHERE VIP_NAME = '최사장'"),
              "4|3|강원상사|20261216|20261218|");
    QTest::keyClick(s, Qt::Key_F8);
    search(QStringLiteral("최사장"));
    EXPECT_EQ(names(), QStringList{"최사장"});
    EXPECT_EQ(s->rgrGrid->cell(0, 0), "4");
}

// The cancellation radio writes "Y" into grid column 12, and the visit radio empties it. Each save
// carries the value to CANCEL_YN.
TEST_P(Fai090, TheRadioButtonsMarkAndClearTheCancellation) {
    open();
    search(QStringLiteral("김대표"));
    // clickRadio clicks at the button's mark, where a click selects it.
    clickRadio(s->rbt_cancel);
    EXPECT_EQ(s->rgrGrid->cell(0, 12), "Y");
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(cell(db(), "SELECT CANCEL_YN FROM CA060MS WHERE VIP_NAME = '김대표'"), "Y");
    clickRadio(s->rbt_vizit);
    EXPECT_EQ(s->rgrGrid->cell(0, 12), "");
    save();
    // COALESCE lets a cleared flag compare equal whether it was stored as NULL or as an empty
    // string.
    EXPECT_EQ(cell(db(), "SELECT COALESCE(CANCEL_YN, '') FROM CA060MS WHERE VIP_NAME = '김대표'"), "");
}

TEST_P(Fai090, ARefusedSaveNamesTheRowKeepsEveryRowAndSendsNothing) {
    const struct {
        const char *what;
        int row;               // the row whose field is typed over
        const char *field;     // its object name
        const char *text;
        const char *message;
    } cases[] = {
        {"empty name", 0, "edt_VipName", "", "VIP 성명 및 인원이 입력되지 않았습니다."},
        {"empty party size", 1, "edt_Inwon", "", "VIP 성명 및 인원이 입력되지 않았습니다."},
        {"empty departure", 0, "edt_OutDate", "", "방분기간이 입력되지 않았습니다. 확인하세요"},
        {"departure before arrival", 1, "edt_OutDate", "20261201", "방문기간을 확인하세요."},
        {"no such day", 0, "edt_InDate", "20261232", "방문기간을 확인하세요."},
    };
    // Row count and latest change stamp joined into one string. Any insert, or any update that
    // changes U_DATE, makes it differ after a refused save.
    const QString before = cell(db(), "SELECT COUNT(*) || MAX(U_DATE) FROM CA060MS");
    // Each case starts on a freshly shown screen. The screen is deleted and window set to null at
    // the end of each round, so TearDown does not delete it a second time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        search();
        // The faulty row, then a good change on the other row: the save still
        // finds the first and shows it.
        s->rgrGrid->setCurrentRow(c.row);
        typeInto(s->findChild<QLineEdit *>(QLatin1String(c.field)), QString::fromUtf8(c.text));
        // A valid change is then made on the other row; with two rows, 1 - row is the other one.
        // The save must still find the faulty row first.
        s->rgrGrid->setCurrentRow(1 - c.row);
        typeInto(s->edt_Remarks, QStringLiteral("확인"));
        prompts.clear();
        QTest::keyClick(s, Qt::Key_F2);
        // Exactly one prompt is shown: the message for the faulty row, with no save question
        // before it.
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
        // The save moves the current row back to the faulty row, keeps both rows and keeps the
        // remark typed on the other row.
        EXPECT_EQ(s->rgrGrid->currentRow(), c.row);
        EXPECT_EQ(s->rgrGrid->rowCount(), 2);
        EXPECT_EQ(s->rgrGrid->cell(1 - c.row, 11), "확인") << "what was typed stays";
        EXPECT_EQ(cell(db(), "SELECT COUNT(*) || MAX(U_DATE) FROM CA060MS"), before);
        delete window;
        window = nullptr;
    }
}

TEST_P(Fai090, NewWithUnsavedChangesAsksAndNoKeepsEverythingAndFourDigitsCannotBeTyped) {
    open();
    search();
    typeInto(s->edt_Remarks, QStringLiteral("과일"));
    // The party size field takes at most three characters, so typing 1234 leaves 123, matching the
    // procedure's refusal of four digits.
    typeInto(s->edt_Inwon, QStringLiteral("1234"));
    EXPECT_EQ(s->edt_Inwon->text(), "123");
    // Answering No to the discard question leaves both rows and the typed remark in column 11 as
    // they were. The later Yes drops them and starts one empty row.
    prompts.answerNo();
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), "변경된 자료가 있습니다. 자료를 취소하시겠습니까?");
    EXPECT_EQ(s->rgrGrid->rowCount(), 2);
    EXPECT_EQ(s->rgrGrid->cell(0, 11), "과일");
    prompts.answerYes();
    QTest::mouseClick(s->bbtAdd, Qt::LeftButton);
    EXPECT_EQ(s->rgrGrid->rowCount(), 1);
    EXPECT_EQ(s->edt_Remarks->text(), "");
}

PILO_DB_TEST_SUITE(Fai090);

// ---- FAI091

class Fai091 : public ScreenTest {
protected:
    // Fills the calendar table with the 40 days from 2026-12-10 to 2027-01-18. NULLIF turns the
    // empty approval and cancel dates in the table below into NULLs. Every contract has 20 adults,
    // 5 children and row version 3, so a save that touches the version can be detected.
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        for (int d = 0; d < 40; ++d)
            exec(db(), QStringLiteral("INSERT INTO ZX020MS (CALN_DATE) VALUES ('%1')")
                           .arg(QDate(2026, 12, 10).addDays(d).toString(QStringLiteral("yyyyMMdd"))));
        // event, name, from, to, approved, cancelled, flag
        const char *rows[][7] = {
            {"4126120101", "한빛전자 워크숍", "20261216", "20261217", "20261201", "", "N"},
            {"4126120102", "한빛전자 워크숍", "20261217", "20261217", "20261201", "", "N"},
            {"4126120103", "대한물산 연회", "20261217", "20261218", "20261201", "", "Y"},
            {"4126120104", "일찍 시작한 캠프", "20261215", "20261218", "20261201", "", "N"},
            {"4126120105", "견적 단계", "20261216", "20261216", "", "", "N"},
            {"4126120106", "취소된 연회", "20261216", "20261216", "20261201", "20261210", "N"},
            {"4126120107", "한빛전자 워크숍", "20261230", "20261230", "20261201", "", "N"},
        };
        for (const auto &r : rows)
            exec(db(), QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, ADULT_CNT, "
                                      "CHILD_CNT, CONFIRM_DATE, CANCEL_DATE, REPORT_CHK, ROW_VERSION) "
                                      "VALUES ('%1', '%2', '%3', '%4', 20, 5, NULLIF('%5', ''), NULLIF('%6', ''), "
                                      "'%7', 3)")
                           .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                                QString::fromUtf8(r[3]), QString::fromUtf8(r[4]), QString::fromUtf8(r[5]),
                                QString::fromUtf8(r[6])));
    }
    // Concatenates the flags in contract-number order. For example, "YYYNNNN" means 4126120101 to
    // 4126120103 are ticked and the other four are not.
    QString flagsOf() {
        QString out;
        db::Query q(db(), QStringLiteral("SELECT REPORT_CHK FROM FA010MS ORDER BY EVENT_NO"));
        for (q.open(); !q.eof(); q.next())
            out += q.str(QStringLiteral("REPORT_CHK"));
        return out;
    }
    operations::TfrmFAI091 *s = nullptr;
};

// The default end date is tomorrow, 2026-12-17. With the end moved to 2026-12-20, the two
// contracts with the same name and dates in the period form one row. That row shows the larger
// number, and 25 people (20 adults + 5 children). Excluded are the contract that began on the
// 15th, the one with no approval date, the cancelled one, and the same-named one on the 30th.
TEST_P(Fai091, OneRowPerBanquetNameAndATickSavesEveryContractThatRowStandsFor) {
    s = show<operations::TfrmFAI091>();
    EXPECT_EQ(s->med_Event_To_Date->value(), "20261217");
    EXPECT_FALSE(s->wlb_Event_From_Yoil->text().isEmpty());
    s->med_Event_To_Date->setValue(QStringLiteral("20261220"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    platform::Grid *g = s->rgrGrid;
    ASSERT_EQ(g->rowCount(), 2) << "begun before, quotation and cancelled are not listed";
    EXPECT_EQ(g->cell(0, 4), "한빛전자 워크숍");
    EXPECT_EQ(g->cell(0, 3), "4126120102") << "the larger number of the two";
    EXPECT_EQ(g->cell(0, 0), "20261217");
    EXPECT_EQ(g->cell(0, 1), "12/17 ~ 12/17");
    EXPECT_EQ(g->cell(0, 2), "25");
    EXPECT_EQ(g->cell(1, 4), "대한물산 연회");
    EXPECT_EQ(g->cell(1, 5), "Y");

    // The flag is edited in the current cell, and the row is then changed before the save, as a
    // user would leave the cell.
    g->setCurrentCell(0, 5);
    g->editCell(0, 5, QStringLiteral("Y"));
    g->setCurrentRow(1);
    save();
    EXPECT_EQ(s->statusMessage(), "자료를 저장했습니다.") << prompts.texts().join(" / ").toStdString();
    // The tick on the merged row writes Y to both 4126120101 and 4126120102, keeps the Y of
    // 4126120103, and leaves 4126120107 untouched because it lies after the period.
    EXPECT_EQ(flagsOf(), "YYYNNNN") << "both contracts of the name in the period, not the one after it";
    EXPECT_EQ(cell(db(), "SELECT COUNT(*) FROM FA010MS WHERE ROW_VERSION <> 3"), "0") << "the contracts' version stays";
}

// Ticking All marks every listed row. Clearing it and saving writes N to every listed row,
// including 4126120103, which was seeded with Y.
TEST_P(Fai091, AllCheckThenSaveWritesEveryRow) {
    s = show<operations::TfrmFAI091>();
    s->med_Event_To_Date->setValue(QStringLiteral("20261220"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    QTest::mouseClick(s->ckbAllYn, Qt::LeftButton);
    ASSERT_TRUE(s->ckbAllYn->isChecked());
    save();
    EXPECT_EQ(flagsOf(), "YYYNNNN");
    QTest::mouseClick(s->ckbAllYn, Qt::LeftButton);
    save();
    EXPECT_EQ(flagsOf(), "NNNNNNN");
}

PILO_DB_TEST_SUITE(Fai091);

// ---- the forecast query

class Forecast : public test_support::DbTest {
protected:
    // Seeds two outlets of type 30 and one of type 60, with their menus. It adds one live contract
    // with a contact, one cancelled contract, function lines at times that fall inside and outside
    // the meal hours, and one seminar line.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        exec(db(), "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('3001', '한식당', '30', 'Y')");
        exec(db(), "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('3002', '연회장', '30', 'Y')");
        exec(db(), "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('6003', '세미나동', '60', 'Y')");
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
                   "MENU_ITEM4, MENU_ITEM5) VALUES ('3001', 'F1', '조식 뷔페', '1', '1', '1', '1', '1')");
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
                   "MENU_ITEM4, MENU_ITEM5) VALUES ('3002', 'F2', '한정식', '1', '1', '1', '1', '1')");
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, MENU_ITEM1) VALUES ('3002', 'F3', '단품', '1')");
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME) VALUES ('6003', 'R1', '세미나 A')");
        exec(db(), "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, CUST_EMP_NAME, CUST_MOBILE_NO) "
                   "VALUES ('4126120201', '워크숍', '20261220', '20261221', '정과장', '010-1234-5678')");
        exec(db(), "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, CANCEL_DATE) "
                   "VALUES ('4126120202', '취소 연회', '20261220', '20261220', '20261210')");
        // key, day, time, outlet, menu, persons, price, in use
        const char *lines[][8] = {
            {"1", "20261220", "0530", "3001", "F1", "30", "15000", "Y"},   // no meal
            {"2", "20261220", "0700", "3001", "F1", "30", "15000", "Y"},   // breakfast
            {"3", "20261220", "0730", "3002", "F3", "12", "25000", "Y"},   // breakfast, later: shown
            {"4", "20261220", "1200", "3002", "F2", "30", "42000", "N"},   // no longer in use
            {"5", "20261220", "1800", "3002", "F2", "30", "50000", "Y"},   // dinner
            {"6", "20261220", "2300", "3002", "F2", "15", "20000", "Y"},   // no meal
            {"7", "20261221", "1130", "3001", "F1", "28", "30000", "Y"},   // lunch the next day
        };
        // arg fills %1 to %8 from the eight columns in order, so the in-use flag in the last
        // column goes into STATUS_CODE through %8.
        for (const auto &l : lines)
            exec(db(), QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, "
                                      "START_TIME, UPJANG_CODE, MENU_CODE, PERSON_CNT, SALE_AMT) "
                                      "VALUES ('4126120201', '1', %1, '%8', '%2', '%3', '%4', '%5', %6, %7)")
                           .arg(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]));
        // A line on the cancelled contract, at a dinner hour on the same day. It must not reach
        // the forecast.
        exec(db(), "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                   "UPJANG_CODE, MENU_CODE, PERSON_CNT, SALE_AMT) VALUES ('4126120202', '1', 1, 'Y', '20261220', "
                   "'1800', '3002', 'F2', 80, 50000)");
        // The seminar line, 09:00 to 17:00 with 30 people in the listed layout. The expected row
        // shows it as "0900-1700" and the layout with "(30)".
        exec(db(), "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                   "UPJANG_CODE, MENU_CODE, PERSON_CNT, TABLE_SET) VALUES ('4126120201', 1, 'Y', '20261220', "
                   "'0900', '1700', '6003', 'R1', 30, '교실형')");
    }
    // Runs ForecastSql for the date range and joins each row's fields with "|" in field order, so
    // one string compares a whole row.
    QStringList rows(const QString &from, const QString &to) {
        db::Query q(db(), operations::ForecastSql());
        q.setParam(QStringLiteral("from_start_Date"), from);
        q.setParam(QStringLiteral("to_start_Date"), to);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.str(q.fieldName(i));
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

// On 2026-12-20, breakfast comes from the 07:30 line rather than the 07:00 line, as
// 12*25000=300000. Lunch is empty because the noon line is not in use, and the 05:30 and 23:00
// lines fall in no meal. Dinner is 30*50000=1500000. The next day shows only lunch,
// 28*30000=840000. A range with no lines returns no rows.
TEST_P(Forecast, OneRowPerDayAndBanquetEachMealFromOneLineInUse) {
    // date|event|name|breakfast 4|lunch 4|dinner 4|seminar 4|contact|mobile
    EXPECT_EQ(rows("20261220", "20261221"),
              (QStringList{"20261220|4126120201|워크숍|연회장|0730||12*25000=300000|||||연회장|1800|한정식|30*50000=1500000|"
                           "세미나동|세미나 A|0900-1700|교실형(30)|정과장|010-1234-5678",
                           "20261221|4126120201|워크숍|||||한식당|1130|조식 뷔페|28*30000=840000|||||||||정과장|"
                           "010-1234-5678"}));
    EXPECT_EQ(rows("20261222", "20261231"), QStringList{});
}

PILO_DB_TEST_SUITE(Forecast);

// ---- the report viewers

class Viewers : public ScreenTest {
protected:
    // Starts the local report server and gives every path the same small page. The settings file
    // names the server twice, the second with a /second suffix. A directly managed outlet 3001 is
    // added so the outlet box can resolve its name.
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(server.start());
        test_support::HttpServer::Response page;
        page.body = QStringLiteral("<p>보고서</p>").toUtf8();
        server.setFallback(page);
        QFile ini(home.path() + QStringLiteral("/pilo_f.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Server]\r\nReportServerUrl=%1\r\nSecondReportServerUrl=%1/second\r\n")
                      .arg(server.baseUrl())
                      .toUtf8());
        exec(db(), "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
                   "VALUES ('3001', '한식당', '30', 'Y', 'Y')");
    }
    // The one request since the last call: path and parameter string.
    QString asked() {
        // Waits for one request. The short wait that follows catches a second request, if any,
        // before the list is read and cleared. The result is the path, a space and the decoded rp
        // parameter, or a short note when there was no request or more than one.
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        QTest::qWait(20);
        const auto all = server.requests();
        server.clearRequests();
        if (all.size() != 1)
            return QStringLiteral("%1 requests").arg(all.size());
        return all[0].path + QLatin1Char(' ') + all[0].query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    }
    test_support::HttpServer server;
};

const QString M = QStringLiteral("/REPORT/단체관리/");

// Each screen is deleted before the next is shown. The exact strings differ between viewers:
// FAI030 puts a space between the two dates and FAS120 does not. FAS140 asks with an empty
// parameter string when shown, hence the trailing space, and its Search sends nothing.
TEST_P(Viewers, ThePlainViewersAskForTheirReportsWithTheirExactStrings) {
    auto *a = show<operations::TfrmFAI030>();
    QTest::mouseClick(a->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "렌탈매출실적조회.mrd /rp [20261216] [20261216]");
    delete window;
    auto *g = show<operations::TfrmFAS120>();
    QTest::mouseClick(g->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "단체일자별곤도라이용현황.mrd /rp [20261216][20261216]");
    delete window;
    auto *w = show<operations::TfrmFAS140>();
    EXPECT_EQ(asked(), M + "필로판촉일일업무현황.mrd ") << "opened once when shown";
    QTest::mouseClick(w->bbSearch, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty()) << "its search does not open it again";
}

// Each kind is chosen in the combo box. The outlet code is typed only when the outlet box shows,
// and its name label must then resolve. After each search, a second click sends nothing until
// Cancel enables Search again. The 루미헌 kind uses its own report file and sends outlet 3001 without
// any typing.
TEST_P(Viewers, TheScheduleSendsKindOutletAndCampAndSearchesOnceUntilCancel) {
    auto *s = show<operations::TfrmFAS130>();
    const struct {
        const char *kind;
        bool camp;
        const char *outlet;   // typed when the box shows
        const char *path, *rp;
    } cases[] = {
        {"전체", false, "", "행사일정표.mrd", "/rp [20261216][20261216][][전체][][]"},
        {"객실", true, "", "행사일정표.mrd", "/rp [20261216][20261216][1][객실][][024]"},
        {"식음", false, "3001", "행사일정표.mrd", "/rp [20261216][20261216][3][식음][3001][]"},
        {"루미헌", false, "", "행사일정표_루미헌.mrd", "/rp [20261216][20261216][3][루미헌][3001][]"},
        {"세미나", false, "", "행사일정표.mrd", "/rp [20261216][20261216][6][세미나][][]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        s->cb_upjang->setCurrentText(QString::fromUtf8(c.kind));
        if (*c.outlet) {
            ASSERT_TRUE(s->gbox_upjang->isVisible());
            s->wedt_Upjang_Code->setText(QString::fromUtf8(c.outlet));
            EXPECT_EQ(s->wlbl_Upjang_code->text(), "한식당");
        }
        s->CheckBox1->setChecked(c.camp);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        EXPECT_EQ(asked(), M + QString::fromUtf8(c.path) + " " + QString::fromUtf8(c.rp));
        EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 1);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QTest::qWait(30);
        EXPECT_TRUE(server.requests().isEmpty()) << "a second search waits for Cancel";
        QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
        EXPECT_TRUE(s->bbtSearch->isEnabled());
    }
    // A kind with no outlet hides the outlet box and clears the code typed for the previous kind.
    s->cb_upjang->setCurrentText(QStringLiteral("골프"));
    EXPECT_FALSE(s->gbox_upjang->isVisible());
    EXPECT_EQ(s->wedt_Upjang_Code->text(), "");
}

// Seeds a contract for today with one noon line, so the forecast search lists one row without any
// prompt.
TEST_P(Viewers, TheForecastPreviewShowsTheSecondServersReportModally) {
    exec(db(), "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO) VALUES ('4126120301', '오늘 연회', "
               "'20261216', '20261216')");
    exec(db(), "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, UPJANG_CODE, "
               "PERSON_CNT, SALE_AMT) VALUES ('4126120301', '1', 1, 'Y', '20261216', '1200', '3001', 10, 30000)");
    auto *s = show<operations::TfrmFAS110>();
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s->RealGrid10->rowCount(), 1);
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    ASSERT_TRUE(s->bbtPreview->isEnabled());
    bool shown = false;
    // withModal clicks Preview and runs the handler on the modal preview window. Closing it ends
    // the modal loop. The flag shown proves the handler ran.
    EXPECT_TRUE(modal_driver::withModal<operations::TfrmFAR110>(
        [&] { QTest::mouseClick(s->bbtPreview, Qt::LeftButton); },
        [&](operations::TfrmFAR110 &w) {
            shown = true;
            // The preview asks the second server, whose base URL ends in /second, for today's
            // forecast.
            EXPECT_EQ(asked(), "/second" + M + "Banquet_Forecast.mrd /rp [20261216] [20261216]");
            EXPECT_EQ(w.Rdviewer401->ZoomRatio(), 100) << "the window keeps the viewer's settings";
            w.close();
        }));
    EXPECT_TRUE(shown);
    // After the preview closes, the forecast grid has 21 columns, the first 3 frozen, and the
    // print button is hidden.
    EXPECT_FALSE(s->bbtPrint->isVisible());
    EXPECT_EQ(s->RealGrid10->frozenColumns(), 3);
    EXPECT_EQ(s->RealGrid10->columnCount(), 21);
}

PILO_DB_TEST_SUITE(Viewers);

} // namespace operations_periphery_test
