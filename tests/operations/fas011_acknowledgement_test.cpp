// The change acknowledgement dialog on the demo database, both engines: the
// team's lines as last acknowledged beside the lines as they are, the
// password, the history text it records and what a later contract save
// leaves of it.
#include "db/stored_proc.h"
#include "operations/fas011_acknowledgement_dialog.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "tests/operations/operations_demo_fixture.h"
#include "tests/support/commit_fault_rig.h"
#include "tests/support/modal_driver.h"
#include "tests/support/prompt_recorder.h"

#include <QTest>

namespace fas011_acknowledgement_test {
using operations::TfrmFAS011;
using operations_test::cell;
using operations_test::column;
using test_support::PromptRecorder;

// Adds a logged-in employee with a known password, and a helper that opens the acknowledgement
// dialog on one team and event and drives it while it is modal.
class Fas011Dialog : public operations_test::OperationsDemoTest {
protected:
    void SetUp() override {
        OperationsDemoTest::SetUp();
        // A skipped base setup returns before inserting, so the employee row is written only for
        // tests that run.
        if (IsSkipped())
            return;
        db::Query q(db(), QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE, USE_YN) VALUES ('12345678', "
                                         "'수신자', :p, 'Y')"));
        // The stored code is "pw12" protected with the key "demo-key"; the tests below expect
        // "pw12" to be accepted and "pw13" refused.
        q.setParam(QStringLiteral("p"), schema::protectText(QStringLiteral("demo-key"), QStringLiteral("pw12")));
        q.exec();
        // Every history the dialog writes begins with this employee number, as the expected
        // "12345678(...)" values show.
        login(QStringLiteral("12345678"), QStringLiteral("수신자"));
    }
    static QStringList rows(platform::Grid *g, const QStringList &titles) { return operations_test::gridRows(g, titles); }
    // Opens the dialog for the team and event and hands it to the driver.
    void open(const QString &team, const QString &code, const QString &eventNo, const std::function<void(TfrmFAS011 &)> &drive,
              int *result = nullptr) {
        // Team, code and event are set before exec starts the modal loop. Every driver in this
        // file ends with reject or an accepted F10, so exec returns.
        TfrmFAS011 d;
        d.TeamName = team;
        d.TeamCode = code;
        d.EventNo = eventNo;
        modal_driver::withModal<TfrmFAS011>([&] { d.exec(); }, drive);
        // Read after exec has returned, so it is the dialog's final Accepted or Rejected.
        if (result)
            *result = d.result();
    }
};

TEST_P(Fas011Dialog, TheTeamsLinesAsLastAcknowledgedStandBesideTheLinesAsTheyAre) {
    struct Case {
        QString team, code, eventNo;
        QStringList titles, before, after;
    };
    // "before" holds the team's lines as last acknowledged and "after" the lines as they are now,
    // each row its cells in title order joined by '|'. For example, rooms went from one line of 35
    // to 40 plus a second line, golf had nothing acknowledged, and the settled seminar has
    // neither.
    const QList<Case> cases = {
        {"객실", "10", approved, {"순번", "상태", "일자", "호텔", "타입", "구분", "객실수", "금액"},
         {"1|사용|20270707|호텔 본관|스탠다드|일반|35|10500000"},
         {"1|사용|20270707|호텔 본관|스탠다드|일반|40|12000000", "2|사용|20270707|호텔 본관|스위트|일반|2|1600000"}},
        {"식음료", "30", approved, {"순번", "영업장", "메뉴", "판매단가", "인원", "금액"},
         {"2|한식당|한정식 A코스|40000|120|4800000"},
         {"1|그랜드 연회장|연회 뷔페|50000|125|6250000", "2|한식당|한정식 B코스|30000|120|3600000"}},
        {"골프", "20", approved, {"순번", "상태", "코스", "라운드", "요금", "인원"}, {}, {"1|사용|동코스|18홀|단체할인|16"}},
        {"세미나", "60", settled, {"순번"}, {}, {}},
        {"객실", "10", eventNamed("한빛전자 신입사원 교육"), {"순번", "상태", "객실수"}, {}, {"1|취소|15"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.team + c.eventNo).toStdString());
        open(c.team, c.code, c.eventNo, [&](TfrmFAS011 &d) {
            EXPECT_EQ(d.pan_Title->text(), c.team);
            // Counts every grid the dialog holds; exactly two visible means only the before and
            // after grids are shown.
            EXPECT_TRUE(d.beforeGrid()->isVisible());
            int visible = 0;
            for (platform::Grid *g : d.findChildren<platform::Grid *>())
                visible += g->isVisible() ? 1 : 0;
            EXPECT_EQ(visible, 2);
            EXPECT_EQ(rows(d.beforeGrid(), c.titles), c.before);
            EXPECT_EQ(rows(d.afterGrid(), c.titles), c.after);
            // Rejecting closes the dialog without saving and ends the modal loop.
            d.reject();
        });
    }
}

TEST_P(Fas011Dialog, OkRecordsTheHistoryAndAWrongPasswordNothing) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    const QString hh = QStringLiteral("SELECT COALESCE(HOTEL_REVISE, '-') || '/' || COALESCE(HOTEL_HISTORY, '-') FROM FA010HH "
                                      "WHERE EVENT_NO = '%1'");
    // Marks the rooms header and its first line as changed, so the acknowledgement has something
    // to reset.
    db().execute(QStringLiteral("UPDATE FA010HH SET HOTEL_REVISE = '2' WHERE EVENT_NO = '%1'").arg(approved));
    db().execute(QStringLiteral("UPDATE FA011MS SET REVISE = '2' WHERE EVENT_NO = '%1' AND KEY_SEQ = 1").arg(approved));
    // The stored text before the refused attempts, compared after them.
    const QString stored = value(hh);
    int result = -1;
    // The initial "*****" and then a wrong password are refused; the dialog stays.
    open("객실", "10", approved, [&](TfrmFAS011 &d) {
        // The password field starts with five asterisks, and F10 with that text is refused like
        // any wrong password.
        EXPECT_EQ(d.edt_Pass->text(), "*****");
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_TRUE(d.isVisible());
        // Selecting all first makes the typed text replace the field.
        d.edt_Pass->selectAll();
        QTest::keyClicks(d.edt_Pass, "pw13");
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    }, &result);
    EXPECT_EQ(result, QDialog::Rejected);
    // One prompt per refused F10, two in all.
    EXPECT_EQ(prompts.texts(), (QStringList{"비밀번호가 일치하지 않습니다", "비밀번호가 일치하지 않습니다"}));
    EXPECT_EQ(value(hh), stored);

    prompts.clear();
    // The version before the accepted save, kept to show that it rises.
    const qint64 version = value("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").toLongLong();
    open("객실", "10", approved, [&](TfrmFAS011 &d) {
        d.edt_Pass->selectAll();
        QTest::keyClicks(d.edt_Pass, "pw12");
        d.edt_Confirm_Remarks->setFocus();
        QTest::keyClicks(d.edt_Confirm_Remarks, "OK");
        QTest::keyClick(&d, Qt::Key_F10);
    }, &result);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    // "0" is the reset revise, and "12345678(OK)" is the employee number with the typed remarks in
    // brackets.
    EXPECT_EQ(value(hh), "0/12345678(OK)");
    // The line set to '2' above is reset along with the other.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT REVISE FROM FA011MS WHERE EVENT_NO = '%1' ORDER BY KEY_SEQ").arg(approved)),
              (QStringList{"0", "0"}));
    const qint64 raised = value("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").toLongLong();
    EXPECT_GT(raised, version);

    // The contract save that follows (its rooms unchanged since, so it sends
    // no section code for them) keeps the state and the history.
    db::StoredProc p(db(), QStringLiteral("PR_FA010MS_01"));
    p.setParam(QStringLiteral("AEVENT_NO"), approved);
    p.setParam(QStringLiteral("AROW_VERSION"), QString::number(raised));
    p.setParam(QStringLiteral("BFB_REVISE"), QStringLiteral("2"));
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001"));
    p.exec();
    EXPECT_EQ(p.outputText(QStringLiteral("OUT_MESSAGE")), "");
    EXPECT_EQ(value(hh), "0/12345678(OK)");

    // Empty remarks give the bare brackets.
    prompts.clear();
    open("스포츠", "50", approved, [&](TfrmFAS011 &d) {
        d.edt_Pass->selectAll();
        QTest::keyClicks(d.edt_Pass, "pw12");
        QTest::keyClick(&d, Qt::Key_F10);
    }, &result);
    // With no remarks typed, the sports history is the employee number followed by "()", and its
    // revise is '0'.
    EXPECT_EQ(value("SELECT SPORTS_REVISE || SPORTS_HISTORY FROM FA010HH WHERE EVENT_NO = '%1'"), "012345678()");
}

TEST_P(Fas011Dialog, ASaveThatFailsKeepsTheDialogOpen) {
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // An event with no contract makes the save fail. The prompt carries the procedure's message
    // after the save-failed text and the dialog stays open, so the driver rejects it.
    open("객실", "10", QStringLiteral("4199999999"), [&](TfrmFAS011 &d) {
        d.edt_Pass->selectAll();
        QTest::keyClicks(d.edt_Pass, "pw12");
        QTest::keyClick(&d, Qt::Key_F10);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.lastText().startsWith("자료를 저장하지 못했습니다.\r\r에러내용:\r연회계약이 없습니다"));
}

// The acknowledgement through every fault a COMMIT can meet on the engine:
// stored and told so (the dialog closes), or told it cannot be known with
// the dialog open as typed; its retry, the server back, stores it once.
TEST_P(Fas011Dialog, AnAcknowledgementWhoseCommitFailsIsToldWhatWasStored) {
    using test_support::CommitFault;
    PromptRecorder prompts;
    PromptRecorder::Scope scope(prompts);
    // A second connection reads what is committed, apart from the connection the rig faults.
    auto checker = database().openAnother();
    const auto stored = [&] {
        return cell(*checker, QStringLiteral("SELECT HOTEL_REVISE || HOTEL_HISTORY FROM FA010HH WHERE EVENT_NO = '%1'")
                                  .arg(approved));
    };
    int n = 0;
    // Loops over the commit faults known for this engine, each with its own rig.
    for (const CommitFault fault : test_support::commitFaultsOf(engine())) {
        SCOPED_TRACE(test_support::commitFaultName(fault));
        test_support::CommitFaultRig rig(db(), database().params(), fault);
        ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
        // Restores a pending rooms change each round, since the previous round reset it.
        db().execute(QStringLiteral("UPDATE FA010HH SET HOTEL_REVISE = '2' WHERE EVENT_NO = '%1'").arg(approved));
        // Numbered remarks tie the stored history to this round.
        const QString remarks = QStringLiteral("확인 %1").arg(++n);
        prompts.clear();
        int result = -1;
        open("객실", "10", approved, [&](TfrmFAS011 &d) {
            d.edt_Pass->selectAll();
            QTest::keyClicks(d.edt_Pass, "pw12");
            d.edt_Confirm_Remarks->setText(remarks);
            // Armed only around the F10, so it is the save's commit that meets the fault.
            rig.arm();
            QTest::keyClick(&d, Qt::Key_F10);
            rig.disarm();
            // When no unknown outcome was reported, the save went through and closed the dialog;
            // the checks after open cover that path.
            if (!rig.toldUnknown())
                return;
            // Told it cannot be known: the dialog stays as typed.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.edt_Confirm_Remarks->text(), remarks);
            ASSERT_EQ(prompts.texts().size(), 1);
            EXPECT_TRUE(prompts.lastText().startsWith(test_support::kCommitUnknown)) << prompts.lastText().toStdString();
            EXPECT_TRUE(prompts.lastText().contains(approved)) << prompts.lastText().toStdString();
            // Even while the outcome is reported as unknown, the other connection already sees
            // this round's history, so the commit reached the server.
            EXPECT_EQ(stored(), QStringLiteral("0") + QStringLiteral("12345678(%1)").arg(remarks));
            rig.serverBack();
            prompts.clear();
            // The retry after the server is back must close the dialog with the saved prompt and
            // still leave a single history, as checked below.
            QTest::keyClick(&d, Qt::Key_F10);
        }, &result);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
        EXPECT_EQ(stored(), QStringLiteral("012345678(%1)").arg(remarks));
        // Every fault except JournalRemoved cuts one connection; JournalRemoved cuts none.
        EXPECT_EQ(rig.cuts(), fault == CommitFault::JournalRemoved ? 0 : 1);
    }
}

// Nested brackets keep their inner pair. No brackets, or a closing bracket before the opening one,
// give empty text. A longer employee number still yields its remarks.
TEST(Fas011History, TheRemarksAreTheTextBetweenTheFirstOpeningAndTheLastClosingBracket) {
    const QList<QPair<QString, QString>> cases = {
        {"12345678(OK)", "OK"},       {"12345678()", ""},           {"1234(a(b)c)", "a(b)c"},
        {"10100040(객실 확인)", "객실 확인"}, {"no brackets", ""},    {")(", ""},
        {"", ""},                     {"123456789012(long id)", "long id"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TfrmFAS011::remarksOfHistory(c.first), c.second) << c.first.toStdString();
}

// Instantiates the parameterised dialog tests above.
PILO_DB_TEST_SUITE(Fas011Dialog);

} // namespace fas011_acknowledgement_test
