// The contract screen's side actions driven as a user would: the hand-overs
// through the main frame (contract print, mobile coupons, staff), the
// contract cancel with and without the privilege and its save, and the
// key-person registration.
#include "app/f0main_main_form.h"
#include "app/program_handover.h"
#include "app/program_registry.h"
#include "db/procedure_registry.h"
#include "db/stored_proc.h"
#include "schema/protect.h"
#include "settlement/payment_save.h"
#include "settlement/settlement_figures.h"
#include "tests/app/frame_test_screens.h"
#include "tests/contracts/fai010_demo_screen.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>

namespace fai010_side_actions_test {
using namespace fai010_demo_screen;
using frame_test::TestScreen;

// The demo's cancelled contract (cancel date stored, lines out of use).
inline const QString kCancelled = QStringLiteral("4126120004");
// Sales staff rows of the demo: 2024002 is privileged ("005"), 2024001 not ("001").
inline const QString kPrivileged = QStringLiteral("2024002");
inline const QString kUnprivileged = QStringLiteral("2024001");

// Builds on the demo screen fixture and adds a main frame that is created on first use, a program
// registry, and helpers that read stored values straight from the database.
class Fai010SideActionsTest : public Fai010DemoScreenTest {
protected:
    void SetUp() override {
        Fai010DemoScreenTest::SetUp();
        // A skipped database test has no tables, so the delete that follows is not run.
        if (IsSkipped())
            return;
        // The key persons counted here start from none (the demo has some).
        exec(db(), QStringLiteral("DELETE FROM FB090MS"));
    }
    // Order matters: the frame goes first, and the deferred deletes it posted are flushed before
    // the runtime directory variable and the hand-over list are cleared and the base fixture tears
    // down.
    void TearDown() override {
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("PILO_RUNTIME_DIR");
        app::HandOverList().clear();
        Fai010DemoScreenTest::TearDown();
    }

    // ---- the main frame with the real contract screen; the other
    // programs are small screens that show the number handed to them.
    app::TfrmF0Main &frame() {
        // The frame is built once per test, the first time it is asked for. The runtime directory
        // is set and created before construction, and the hand-over list is emptied so entries
        // from an earlier test cannot reach the new frame.
        if (!m_frame) {
            qputenv("PILO_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("run"))));
            QDir().mkpath(home.filePath(QStringLiteral("run")));
            app::HandOverList().clear();
            m_registry.registerProgram(QStringLiteral("FAI010"), [](QWidget *p) { return new TfrmFAI010(p); });
            // These five IDs get a TestScreen, which shows the key handed to it in edtKey; tabs()
            // reads that key back.
            for (const char *id : {"FAS020", "FEI070", "FEI090", "FFI020", "FAI020"})
                m_registry.registerProgram(QString::fromLatin1(id), [](QWidget *p) { return new TestScreen(p); });
            app::FrameEnvironment env;
            env.projectId = QStringLiteral("PILO_F");
            env.settingsFolder = home.path() + QLatin1Char('/');
            env.ownSettingsFile = env.settingsFolder + QStringLiteral("pilo_f.ini");
            env.dbUser = QStringLiteral("DEMO");
            env.empNo = QStringLiteral("2024001");
            // The frame's employee, 2024001, is the same value as kUnprivileged.
            m_frame = std::make_unique<app::TfrmF0Main>(m_registry, env);
            const QStringList built = m_registry.builtPrograms();
            // Grants exactly the programs registered so far, so programs registered after this
            // point are not in the granted set.
            m_frame->setGrantedPrograms(QSet<QString>(built.begin(), built.end()));
            m_frame->resize(1280, 900);
            m_frame->show();
            // settle() runs queued events so the shown frame is laid out before it is used.
            settle();
        }
        return *m_frame;
    }
    // Opens the contract screen in the frame on the contract.
    TfrmFAI010 *contractInFrame(const QString &eventNo) {
        // The new program's screen is the last tab. Typing the event number and pressing F3
        // searches, and a screen that has left search mode has loaded the contract.
        EXPECT_TRUE(frame().OpenProgram(QStringLiteral("연회계약등록"), QStringLiteral("FAI010")));
        auto *s = dynamic_cast<TfrmFAI010 *>(frame().programScreen(frame().programCount() - 1));
        EXPECT_NE(s, nullptr);
        s->wedt_Event_No->setText(eventNo);
        QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
        settle();
        EXPECT_FALSE(s->isSearchMode());
        return s;
    }
    // The program IDs of the open tabs and the number each test screen shows.
    QStringList tabs() {
        QStringList out;
        for (int i = 0; i < frame().programCount(); ++i) {
            QString text = frame().programId(i);
            if (auto *t = dynamic_cast<TestScreen *>(frame().programScreen(i)))
                text += QLatin1Char(':') + t->edtKey->text();
            out << text;
        }
        return out;
    }
    // A refused hand-over is recorded with ADD_FAILURE rather than stopping, so a case loop
    // carries on to the next case.
    QString openTestScreen(const QString &id, const QString &key) {
        if (!frame().HandOverProgram(QStringLiteral("화면"), id, key))
            ADD_FAILURE() << "not opened: " << id.toStdString();
        settle();
        return id;
    }
    // ASSERT_TRUE in a void helper returns only from the helper, and the calling test goes on.
    // Deferred deletes are flushed after the click so tabs the click closed are gone before tabs()
    // counts them.
    void click(QPushButton *b) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the group owes on the banquet is paid in cash at the settlement
    // counter, as its clerk does (the demo contract owes 3,900,000).
    void settleAtTheCounter(const QString &eventNo) {
        // Pays exactly what remains: with 3,900,000 owed, cash is 3,900,000 and the remainder
        // checked afterwards must be 0. The payer is kPrivileged, on outlet 6001.
        const qint64 owed = settlement::settlementFigures(db(), eventNo).remain;
        ASSERT_GT(owed, 0);
        settlement::PaymentDraft d;
        d.eventNo = eventNo;
        // The member number is read from the stored contract header, not taken from the screen.
        d.memberNo = stored(QStringLiteral("SELECT MEMBER_NO FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
        d.upjangCode = QStringLiteral("6001");
        d.purpose = settlement::PaymentPurpose::Settlement;
        d.saleDate = QStringLiteral("20261215");
        d.cash = owed;
        d.empNo = kPrivileged;
        d.ip = QStringLiteral("10.1.2.3");
        const settlement::PaymentResult r = settlement::SavePayment(db(), d);
        ASSERT_TRUE(r.saved) << r.detail.toStdString();
        ASSERT_EQ(settlement::settlementFigures(db(), eventNo).remain, 0);
    }

    QString stored(const QString &sql) { return scalar(db(), sql); }
    // Comparing the stored ROW_VERSION before and after an action shows whether anything was
    // written.
    QString version(const QString &eventNo) {
        return stored(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
    }
    // The lines of the event in one table as "status/revise", in order.
    QString linesText(const QString &table, const QString &eventNo) {
        // COALESCE keeps a null status or revise from dropping the row. ORDER BY 1 sorts on the
        // joined text, so two tables with the same lines give the same string, e.g. "N/3,N/3".
        db::Query q(db(), QStringLiteral("SELECT COALESCE(STATUS_CODE, '') || '/' || COALESCE(REVISE, '') AS V FROM %1 "
                                         "WHERE EVENT_NO = :e ORDER BY 1")
                              .arg(table));
        q.setParam(QStringLiteral("e"), eventNo);
        QStringList v;
        for (q.open(); !q.eof(); q.next())
            v << q.str(QStringLiteral("V"));
        return v.join(QLatin1Char(','));
    }

    // The frame is built on this registry. The coupon test replaces it with a fresh one between
    // cases.
    app::ProgramRegistry m_registry;
    // Stays null until frame() is first called; resetting it makes the next frame() call build a
    // new frame.
    std::unique_ptr<app::TfrmF0Main> m_frame;
};

} // namespace fai010_side_actions_test

using namespace fai010_side_actions_test;

// ============================================================== hand-overs

TEST_P(Fai010SideActionsTest, ContractPrintReplacesAnOpenPrintTabAndLeavesOneEntryForTheEvent) {
    // FAS020 is opened first on a different event (4126120003) and sits at tab 1. Then two entries
    // for kApproved addressed to other programs are queued.
    TfrmFAI010 *s = contractInFrame(kApproved);
    openTestScreen(QStringLiteral("FAS020"), QStringLiteral("4126120003"));
    // Two earlier entries for this event, addressed elsewhere, are replaced by the new one.
    app::HandOverList().append(QStringLiteral("FAI020"), kApproved, app::HandOverTag);
    app::HandOverList().append(QStringLiteral("FEI070"), kApproved, app::HandOverTag);
    // A QPointer turns null once its widget is deleted, which tells a replaced print tab apart
    // from one that was reused.
    QPointer<QWidget> oldPrint = frame().programScreen(1);
    EXPECT_EQ(s->BitBtn5->text(), QStringLiteral("계약서출력"));
    click(s->BitBtn5);
    EXPECT_TRUE(oldPrint.isNull());
    EXPECT_EQ(tabs(), (QStringList{QStringLiteral("FAI010"), QStringLiteral("FAS020:") + kApproved}));
    EXPECT_EQ(frame().pgcTabs->tabText(1), QStringLiteral("단체 계약서"));
    // The print took its entry; none of the others is left.
    EXPECT_TRUE(app::HandOverList().isEmpty());
    // An empty recorder means no message box was shown along the way.
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
}

struct CouponCase {
    const char *name;
    QStringList openBefore;   // test screens opened before, in tab order (all on kAwaiting)
    bool travelAgency;        // "여행사 모바일쿠폰발송" (FEI070), else "단체연회 모바일 발송" (FEI090)
    QStringList tabsAfter;    // besides the contract screen
};

TEST_P(Fai010SideActionsTest, CouponButtonsHandTheEventToTheirProgramAndAnOpenCouponTabGivesWay) {
    const QString k = kApproved;
    const QString old = kAwaiting;
    // Traced for "both open (070 first), travel agency": tabs FEI070:old and FEI090:old. The first
    // open coupon tab, FEI070, is also the requested one, so it alone closes; FEI090:old stays and
    // FEI070 opens at the end with k.
    const CouponCase cases[] = {
        {"nothing open, travel agency", {}, true, {"FEI070:" + k}},
        {"nothing open, group event", {}, false, {"FEI090:" + k}},
        // The other program's tab closes before the requested one opens.
        {"FEI090 open, travel agency", {"FEI090"}, true, {"FEI070:" + k}},
        {"FEI070 open, group event", {"FEI070"}, false, {"FEI090:" + k}},
        // Its own tab alone gives way as well.
        {"FEI070 open, travel agency", {"FEI070"}, true, {"FEI070:" + k}},
        // With both open the first of them closes, and so does the requested
        // program's own tab: the requested program shows the new event.
        {"both open, travel agency", {"FEI090", "FEI070"}, true, {"FEI070:" + k}},
        {"both open (070 first), group event", {"FEI070", "FEI090"}, false, {"FEI090:" + k}},
        {"both open (070 first), travel agency", {"FEI070", "FEI090"}, true, {"FEI090:" + old, "FEI070:" + k}},
        // Other programs stay.
        {"print open, group event", {"FAS020"}, false, {"FAS020:" + old, "FEI090:" + k}},
    };
    for (const CouponCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new frame and an empty registry, so no tab or registration is
        // left over from the case before.
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_registry = app::ProgramRegistry();
        TfrmFAI010 *s = contractInFrame(k);
        for (const QString &id : c.openBefore)
            openTestScreen(id, old);
        // Each case presses only one of the two coupon buttons, chosen by travelAgency.
        QPushButton *b = c.travelAgency ? s->bbtMobileCoupon : s->bbtEventMobileCoupon;
        EXPECT_EQ(b->text(), c.travelAgency ? QStringLiteral("여행사 모바일쿠폰발송") : QStringLiteral("단체연회 모바일 발송"));
        click(b);
        EXPECT_EQ(tabs(), QStringList{QStringLiteral("FAI010")} + c.tabsAfter);
        // Whichever coupon program opened, the last tab carries the same caption.
        EXPECT_EQ(frame().pgcTabs->tabText(frame().programCount() - 1), QStringLiteral("모바일쿠폰발송"));
        EXPECT_TRUE(app::HandOverList().isEmpty());
        EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(Fai010SideActionsTest, TheStaffEntryStaysForItsOwnProgramAndNeverReachesAnotherScreen) {
    TfrmFAI010 *s = contractInFrame(kApproved);
    // The staff screen does not read hand-overs.
    m_registry.registerProgram(QStringLiteral("FFI020"), [](QWidget *p) { return new QWidget(p); });
    ASSERT_TRUE(s->canRegisterStaff());
    EXPECT_EQ(s->bbt_Staff_Regist->text(), QStringLiteral("직원등록"));
    click(s->bbt_Staff_Regist);
    // The staff screen opened as the second tab, but its hand-over entry is still queued, so
    // nothing took it.
    ASSERT_EQ(frame().programCount(), 2);
    EXPECT_EQ(frame().programId(1), QStringLiteral("FFI020"));
    EXPECT_EQ(frame().pgcTabs->tabText(1), QStringLiteral("직원/딜러 등록"));
    ASSERT_EQ(app::HandOverList().size(), 1);
    EXPECT_EQ(app::HandOverList().entries()[0].programId, QStringLiteral("FFI020"));
    // Back on the contract screen nothing changes; other screens opened
    // later do not take the entry.
    frame().pgcTabs->setCurrentIndex(0);
    settle();
    EXPECT_EQ(s->wedt_Event_No->text(), kApproved);
    // FAS020 is opened directly, not handed over, so its test screen shows an empty key
    // ("FAS020:"), and the staff entry stays queued.
    ASSERT_TRUE(frame().OpenProgram(QStringLiteral("단체 계약서"), QStringLiteral("FAS020")));
    settle();
    EXPECT_EQ(tabs().last(), QStringLiteral("FAS020:"));
    EXPECT_EQ(app::HandOverList().size(), 1);
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
}

// ============================================================== contract cancel

TEST_P(Fai010SideActionsTest, APrivilegedCancelTakesEveryLineOutOfUseAndTheSaveStoresIt) {
    // A golf line with a cart fee: the cancel leaves it alone.
    exec(db(), QStringLiteral("UPDATE FA014MS SET CART_FEE = 100000 WHERE EVENT_NO = '%1'").arg(kApproved));
    // Count the outlets' notices of the save.
    const db::ProcedureDef original = *db::ProcedureRegistry::global().findProcedure(QStringLiteral("PR_FDS040_02"));
    // PR_FDS040_02 is wrapped to count its calls. The wrapper holds the original by value, so it
    // still runs the real body after the registry entry has been overwritten.
    int notices = 0;
    db::ProcedureDef counting = original;
    counting.body = [&notices, original](db::ProcedureCall &call) {
        ++notices;
        original.body(call);
    };
    db::ProcedureRegistry::global().addProcedure(counting);
    // Restore's destructor puts the original procedure back when the test returns, even when a
    // failed ASSERT ends the test early, so later tests see the real procedure.
    struct Restore {
        db::ProcedureDef def;
        ~Restore() { db::ProcedureRegistry::global().addProcedure(def); }
    } restore{original};

    // The privileged employee must be the login before the contract screen opens.
    app::Running().LoginEmpNo = kPrivileged;
    TfrmFAI010 *s = open(kApproved);
    ASSERT_FALSE(s->msk_Confirm_Date->value().isEmpty());
    const QString confirmed = s->msk_Confirm_Date->value();
    // Row 0 of the golf grid holds the 100000 cart fee set above; it is compared again after the
    // cancel.
    const QString cartFees = s->lineGrid(LineKind::Golf)->cell(0, contracts::fai010::col::golf::CartFee);
    EXPECT_EQ(cartFees, QStringLiteral("100000"));
    const QString versionBefore = version(kApproved);
    recorder.clear();
    EXPECT_EQ(s->bbt_Contract_Cancel->text(), QStringLiteral("계약취소"));
    // The group still owes the banquet 3,900,000: the cancel is refused,
    // naming the amount and what to do first, and nothing is prepared.
    click(s->bbt_Contract_Cancel);
    // The first press is refused with an error box naming the 3,900,000 balance, and the screen
    // keeps its confirm date, has no cancel date and has no unsaved changes.
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("결재잔액 3,900,000원이 남아 있어 계약을 취소할 수 없습니다: 4126120001\r\n"
                                         "먼저 연회정산에서 결재잔액을 받거나, 매출조정으로 매출을 다른 연회로 옮기십시오.")});
    EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(s->msk_Confirm_Date->value(), confirmed) << "nothing prepared";
    EXPECT_TRUE(s->msk_Cancel_Date->value().isEmpty());
    EXPECT_FALSE(s->hasUnsavedChanges());
    // Collected at the counter meanwhile (read as stored, not as loaded).
    settleAtTheCounter(kApproved);
    recorder.clear();
    // The contract holds a deposit: the question names both figures before
    // anything is prepared, and "아니오" leaves the contract as it was.
    const QString held = QStringLiteral("이 계약의 결재잔액은 0원, 계약금(선수잔액)은 5,000,000원입니다.\r\n"
                                "취소된 계약의 계약금은 선수금대체로 쓸 수 없고, 환불하는 화면도 없습니다.\r\n"
                                "계약을 취소하시겠습니까?");
    // One "no" is queued for the deposit question, so this press ends with the contract untouched.
    recorder.answerNo();
    click(s->bbt_Contract_Cancel);
    EXPECT_EQ(recorder.texts(), QStringList{held});
    EXPECT_EQ(s->msk_Confirm_Date->value(), confirmed) << "nothing prepared";
    EXPECT_TRUE(s->msk_Cancel_Date->value().isEmpty());
    EXPECT_FALSE(s->hasUnsavedChanges());
    recorder.clear();
    recorder.answerYes();
    // After "yes" two boxes appear, the deposit question and then an info box. The confirm date is
    // cleared and the cancel date becomes 20261215.
    click(s->bbt_Contract_Cancel);
    EXPECT_EQ(recorder.texts(), (QStringList{held, QStringLiteral("저장 하시면 계약건이 취소 됩니다.")}));
    EXPECT_EQ(recorder.prompts()[1].kind, platform::BoxKind::Info);
    EXPECT_TRUE(s->msk_Confirm_Date->value().isEmpty());
    EXPECT_EQ(s->msk_Cancel_Date->value(), QStringLiteral("20261215"));
    // In the edit grid of every line kind each row shows Use "N" and revise "2"; the overview
    // grids are checked for Use only.
    for (LineKind kind : contracts::fai010::lineKinds()) {
        const Grid *g = grid(kind);
        ASSERT_GT(g->rowCount(), 0) << int(kind);
        for (int r = 0; r < g->rowCount(); ++r) {
            EXPECT_EQ(g->cell(r, contracts::fai010::col::Use), QStringLiteral("N")) << int(kind) << "/" << r;
            EXPECT_EQ(g->cell(r, contracts::fai010::reviseColumn(kind)), QStringLiteral("2")) << int(kind) << "/" << r;
        }
        const Grid *o = s->overviewGrid(kind);
        for (int r = 0; r < o->rowCount(); ++r)
            EXPECT_EQ(o->cell(r, contracts::fai010::col::Use), QStringLiteral("N")) << int(kind) << "/" << r;
    }
    EXPECT_EQ(s->lineGrid(LineKind::Golf)->cell(0, contracts::fai010::col::golf::CartFee), cartFees);
    // Nothing is written before the save.
    EXPECT_EQ(version(kApproved), versionBefore);
    EXPECT_EQ(notices, 0);

    // An approved contract is saved with the reason of its revision.
    s->mem_Remarks->setFocus();
    s->mem_Remarks->insertPlainText(QStringLiteral(" 고객 요청으로 계약 취소"));
    recorder.clear();
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F2);
    settle();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
    // A null confirm date reads as "-", so the expected "-/20261215" means the confirm date was
    // cleared and the cancel date stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(CONFIRM_DATE, '-') || '/' || CANCEL_DATE FROM FA010MS "
                                    "WHERE EVENT_NO = '%1'").arg(kApproved)),
              QStringLiteral("-/20261215"));
    // Every stored line of the four line tables reads "N/3", although the screen showed revise "2"
    // before the save.
    for (const char *t : {"FA011MS", "FA012MS", "FA013MS", "FA014MS"}) {
        const QStringList lines = linesText(QString::fromLatin1(t), kApproved).split(QLatin1Char(','));
        for (const QString &l : lines)
            EXPECT_EQ(l, QStringLiteral("N/3")) << t;
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT CART_FEE FROM FA014MS WHERE EVENT_NO = '%1'").arg(kApproved)),
              QStringLiteral("100000"));
    // All six revise columns of the FA010HH row are 3, giving "333333".
    EXPECT_EQ(stored(QStringLiteral("SELECT HOTEL_REVISE || GOLF_REVISE || FB_REVISE || ADDUPJANG_REVISE || "
                                    "SPORTS_REVISE || MARKETING_REVISE FROM FA010HH WHERE EVENT_NO = '%1'")
                         .arg(kApproved)),
              QStringLiteral("333333"));
    // The save called the counted procedure exactly once.
    EXPECT_EQ(notices, 1);
}

TEST_P(Fai010SideActionsTest, ACancelDiscardedWithCancelWritesNothing) {
    app::Running().LoginEmpNo = kPrivileged;
    TfrmFAI010 *s = open(kApproved);
    // The snapshot joins the lines of the four line tables with the header's cancel date, confirm
    // date and row version, so any write changes it.
    const auto snapshot = [&] {
        QString out;
        for (const char *t : {"FA011MS", "FA012MS", "FA013MS", "FA014MS"})
            out += linesText(QString::fromLatin1(t), kApproved) + QLatin1Char(' ');
        return out + stored(QStringLiteral("SELECT COALESCE(CANCEL_DATE, '-') || '/' || COALESCE(CONFIRM_DATE, '-') || "
                                           "'/' || ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(kApproved));
    };
    // The balance is settled first so the cancel is not refused for it.
    settleAtTheCounter(kApproved);
    const QString before = snapshot();
    recorder.answerYes();   // the deposit it holds
    click(s->bbt_Contract_Cancel);
    EXPECT_TRUE(s->hasUnsavedChanges());
    recorder.clear();
    // Up to three "yes" answers are queued for whatever the F8 discard asks about the unsaved
    // input.
    recorder.answerYes(3);   // should the discard ask about the unsaved input
    QTest::keyClick(s->wedt_Event_Name, Qt::Key_F8);
    settle();
    EXPECT_TRUE(s->isSearchMode());
    EXPECT_EQ(snapshot(), before);
    // Searched again, the contract is as stored.
    s->wedt_Event_No->setText(kApproved);
    QTest::keyClick(s->wedt_Event_No, Qt::Key_F3);
    settle();
    EXPECT_TRUE(s->msk_Cancel_Date->value().isEmpty());
    EXPECT_EQ(grid(LineKind::Rooms)->cell(0, contracts::fai010::col::Use), QStringLiteral("Y"));
}

TEST_P(Fai010SideActionsTest, AnUnprivilegedCancelShowsBothBoxesAndChangesNothing) {
    app::Running().LoginEmpNo = kUnprivileged;
    // Both the approved contract and the already cancelled one are tried; only the cancelled one
    // has a cancel date when opened.
    for (const QString &eventNo : {kApproved, kCancelled}) {
        SCOPED_TRACE(eventNo.toStdString());
        TfrmFAI010 *s = open(eventNo);
        const QString confirm = s->msk_Confirm_Date->value();
        const QString cancel = s->msk_Cancel_Date->value();
        EXPECT_EQ(cancel.isEmpty(), eventNo == kApproved);
        // Each row is recorded as its Use value followed by its revise value, so any change to
        // either shows up in the comparison below.
        QStringList uses;
        for (LineKind kind : contracts::fai010::lineKinds())
            for (int r = 0; r < grid(kind)->rowCount(); ++r)
                uses << grid(kind)->cell(r, contracts::fai010::col::Use) +
                            grid(kind)->cell(r, contracts::fai010::reviseColumn(kind));
        recorder.clear();
        click(s->bbt_Contract_Cancel);
        // Two error boxes follow each other: the refusal, then the failure notice.
        EXPECT_EQ(recorder.texts(), (QStringList{QStringLiteral(" 취소를 할수 없습니다.\r\n 컨벤션파트직원에게 문의하여 계약취소하세요."),
                                                 QStringLiteral("계약 취소 처리에 실패 하였습니다.")}));
        for (const auto &p : recorder.prompts())
            EXPECT_EQ(p.kind, platform::BoxKind::Error);
        EXPECT_EQ(s->msk_Confirm_Date->value(), confirm);
        EXPECT_EQ(s->msk_Cancel_Date->value(), cancel);
        QStringList after;
        for (LineKind kind : contracts::fai010::lineKinds())
            for (int r = 0; r < grid(kind)->rowCount(); ++r)
                after << grid(kind)->cell(r, contracts::fai010::col::Use) +
                             grid(kind)->cell(r, contracts::fai010::reviseColumn(kind));
        EXPECT_EQ(after, uses);
        EXPECT_FALSE(s->hasUnsavedChanges());
        // The screen is deleted and its pointer nulled so the next pass opens the other contract
        // on a new screen.
        delete screen;
        screen = nullptr;
    }
}

// ============================================================== key person

TEST_P(Fai010SideActionsTest, KeyPersonIsAddedThenUpdatedUnderItsLineNumberAndStoredProtected) {
    TfrmFAI010 *s = open(kApproved);
    const QString staff = s->wedt_Emp_Contract_No->text();
    const QString group = s->wedt_Member_No->text();
    ASSERT_FALSE(staff.isEmpty());
    ASSERT_FALSE(group.isEmpty());
    // Another key person of the staff member holds line 1 already.
    exec(db(), QStringLiteral("INSERT INTO FB090MS (EMP_NO, SEQ_NO, QUOTATION_NO, COMPANY_NAME) "
                              "VALUES ('%1', '1', '4000999999', '다른회사')").arg(staff));
    // Counts rows for this staff member and this group only; the row inserted above is not
    // counted.
    const auto count = [&] {
        return stored(QStringLiteral("SELECT COUNT(*) FROM FB090MS WHERE EMP_NO = '%1' AND QUOTATION_NO = '%2'")
                          .arg(staff, group));
    };

    // "No" writes nothing.
    recorder.answerNo();
    EXPECT_EQ(s->BitBtn7->text(), QStringLiteral("키맨등록"));
    click(s->BitBtn7);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("단체를 키맨으로 등록시겠습니까?\r\n...")});
    EXPECT_EQ(count(), QStringLiteral("0"));

    // "Yes" adds the row, numbered after the staff member's highest line.
    recorder.clear();
    recorder.answerYes();
    click(s->BitBtn7);
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("단체를 키맨으로 등록시겠습니까?\r\n...")});
    ASSERT_EQ(count(), QStringLiteral("1"));
    const QString where = QStringLiteral(" FROM FB090MS WHERE EMP_NO = '%1' AND QUOTATION_NO = '%2'").arg(staff, group);
    // Traced: the staff member's highest line is 1, so the new row gets 1 + 1 = 2.
    EXPECT_EQ(stored(QStringLiteral("SELECT SEQ_NO") + where), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("SELECT COMPANY_NAME || '/' || KEYMAN_NAME || '/' || REGIST_YN || '/' || U_EMP_NO") + where),
              s->wlbl_Member_Name->text() + QLatin1Char('/') + s->wedt_Cust_Emp_Name->text() + QStringLiteral("/Y/2024001"));
    // Phone, mobile and e-mail are stored protected, and FN_ZA010MS_04 reads them back as the
    // screen's text; the fax is stored as it is.
    EXPECT_TRUE(schema::isProtected(stored(QStringLiteral("SELECT KEYMAN_TEL") + where)));
    EXPECT_TRUE(schema::isProtected(stored(QStringLiteral("SELECT KEYMAN_HANDPHONE") + where)));
    EXPECT_TRUE(schema::isProtected(stored(QStringLiteral("SELECT KEYMAN_EMAIL") + where)));
    EXPECT_EQ(stored(QStringLiteral("SELECT FN_ZA010MS_04(KEYMAN_TEL)") + where), s->wedt_Cust_Tel_No->text());
    EXPECT_EQ(stored(QStringLiteral("SELECT FN_ZA010MS_04(KEYMAN_EMAIL)") + where), s->wedt_Cust_Email->text());
    EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(KEYMAN_FAX, '')") + where), s->wedt_Cust_Fax_No->text());

    // A second press asks about the change and updates that row.
    type(s->wedt_Cust_Emp_Name, QStringLiteral("새담당"));
    type(s->wedt_Cust_Mobile_No, QStringLiteral("010-9999-0000"));
    recorder.clear();
    recorder.answerYes();
    click(s->BitBtn7);
    EXPECT_EQ(recorder.texts(),
              QStringList{QStringLiteral("단체가 키맨으로 등록되어 있습니다. 수정하시겠습니까?\r\n...")});
    EXPECT_EQ(count(), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT SEQ_NO || '/' || KEYMAN_NAME || '/' || FN_ZA010MS_04(KEYMAN_HANDPHONE)") + where),
              QStringLiteral("2/새담당/010-9999-0000"));
    EXPECT_TRUE(schema::isProtected(stored(QStringLiteral("SELECT KEYMAN_HANDPHONE") + where)));
    // "No" to the change leaves the row.
    type(s->wedt_Cust_Emp_Name, QStringLiteral("또다른"));
    recorder.clear();
    recorder.answerNo();
    click(s->BitBtn7);
    EXPECT_EQ(stored(QStringLiteral("SELECT KEYMAN_NAME") + where), QStringLiteral("새담당"));
    // The whole table still holds only two rows: the other quotation's row and this one.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FB090MS")), QStringLiteral("2"));
}

TEST_P(Fai010SideActionsTest, KeyPersonWithoutGroupOrStaffIsRefusedAndNothingIsWritten) {
    TfrmFAI010 *s = open(kApproved);
    struct Case {
        QLineEdit *emptied;
        QString message;
    } cases[] = {{s->wedt_Member_No, QStringLiteral("* 단체번호 필수입력사항입니다")},
                 {s->wedt_Emp_Contract_No, QStringLiteral("* 계약직원 필수입력사항입니다")}};
    // Each case empties one field and fills it back afterwards, so the next case is missing only
    // its own field.
    for (const Case &c : cases) {
        const QString kept = c.emptied->text();
        c.emptied->setText(QString());
        recorder.clear();
        click(s->BitBtn7);
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        // The whole table is counted, so a row written under any key would fail the case.
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM FB090MS")), QStringLiteral("0"));
        c.emptied->setText(kept);
    }
}

PILO_DB_TEST_SUITE(Fai010SideActionsTest);

// ============================================================== the key-person procedure

namespace fai010_side_actions_test {

// Procedure-level tests of PR_FB090MS_01 on the "demo-key" demo, with FB090MS emptied first.
class KeymanProcedureTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        schema::loadDemo(db(), QStringLiteral("demo-key"));
        // The rows compared here start from none (the demo has some).
        db::Query(db(), QStringLiteral("DELETE FROM FB090MS")).exec();
    }
    // One call with every parameter as the screens send them.
    void call(const QString &status, const QString &emp, const QString &seq, const QString &name,
              const QString &tel = QStringLiteral("02-111-2222")) {
        // Every parameter other than status, staff, line number, name and phone is fixed, so rows
        // differ only in those.
        db::StoredProc p(db(), QStringLiteral("PR_FB090MS_01"));
        p.setParam(QStringLiteral("AEMP_NO"), emp).setParam(QStringLiteral("ASEQ_NO"), seq);
        p.setParam(QStringLiteral("AQUOTATION_NO"), QStringLiteral("4000100100"));
        p.setParam(QStringLiteral("ACOMPANY_NAME"), QStringLiteral("한빛전자"));
        p.setParam(QStringLiteral("AID_NO"), QStringLiteral("1234567890"));
        p.setParam(QStringLiteral("AUPJONG_NAME"), QString()).setParam(QStringLiteral("AUPTAE_NAME"), QString());
        p.setParam(QStringLiteral("AKEYMAN_NAME"), name).setParam(QStringLiteral("AKEYMAN_TEL"), tel);
        p.setParam(QStringLiteral("AKEYMAN_HANDPHONE"), QStringLiteral("010-1111-2222"));
        p.setParam(QStringLiteral("AKEYMAN_FAX"), QStringLiteral("02-111-2299"));
        p.setParam(QStringLiteral("AKEYMAN_EMAIL"), QStringLiteral("a@b.example"));
        p.setParam(QStringLiteral("AKEYMAN_DETAIL"), QString()).setParam(QStringLiteral("AREGIST_YN"), QStringLiteral("N"));
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("2024001")).setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        p.setParam(QStringLiteral("AEDITSTATUS"), status);
        p.exec();
    }
    // Rows come out as "emp:seq:name:tel:id", with phone and ID read back through FN_ZA010MS_04,
    // ordered by staff member and then line number.
    QString rows() {
        db::Query q(db(), QStringLiteral("SELECT EMP_NO || ':' || SEQ_NO || ':' || KEYMAN_NAME || ':' || "
                                         "FN_ZA010MS_04(KEYMAN_TEL) || ':' || FN_ZA010MS_04(ID_NO) AS R FROM FB090MS "
                                         "ORDER BY EMP_NO, SEQ_NO"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.str(QStringLiteral("R"));
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(KeymanProcedureTest, NewRowsAreNumberedPerStaffMemberChangedInPlaceAndRemoved) {
    const QString a = QStringLiteral("1010001000"), b = QStringLiteral("1010002000");
    // Traced: staff a with line "0" gets 1, staff a with no line number gets 2, and staff b starts
    // again at 1, so numbering is per staff member.
    call(QStringLiteral("2"), a, QStringLiteral("0"), QStringLiteral("갑"));
    call(QStringLiteral("2"), a, QString(), QStringLiteral("을"));
    call(QStringLiteral("2"), b, QStringLiteral("0"), QStringLiteral("병"));
    EXPECT_EQ(rows(), a + ":1:갑:02-111-2222:1234567890 " + a + ":2:을:02-111-2222:1234567890 " + b +
                          ":1:병:02-111-2222:1234567890");
    EXPECT_TRUE(schema::isProtected(scalar(db(), QStringLiteral("SELECT ID_NO FROM FB090MS WHERE SEQ_NO = '1' AND EMP_NO = '%1'").arg(a))));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT KEYMAN_FAX FROM FB090MS WHERE SEQ_NO = '1' AND EMP_NO = '%1'").arg(a)),
              QStringLiteral("02-111-2299"));
    call(QStringLiteral("1"), a, QStringLiteral("2"), QStringLiteral("정"), QStringLiteral("02-333-4444"));
    call(QStringLiteral("3"), a, QStringLiteral("1"), QString());
    EXPECT_EQ(rows(), a + ":2:정:02-333-4444:1234567890 " + b + ":1:병:02-111-2222:1234567890");
    // A number freed by a removal below the highest is not given again.
    call(QStringLiteral("2"), a, QStringLiteral("0"), QStringLiteral("무"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT MAX(SEQ_NO) FROM FB090MS WHERE EMP_NO = '%1'").arg(a)), QStringLiteral("3"));
}

TEST_P(KeymanProcedureTest, WrongCallsAreRefusedAndWriteNothing) {
    const QString a = QStringLiteral("1010001000");
    call(QStringLiteral("2"), a, QStringLiteral("0"), QStringLiteral("갑"));
    const QString before = rows();
    struct Case {
        const char *name;
        QString status, emp, seq, keyman;
    } cases[] = {
        {"no staff", "2", "", "0", "을"},
        {"update of a row not stored", "1", a, "7", "을"},
        {"update without a line number", "1", a, "0", "을"},
        {"a stored line number sent for a new row", "2", a, "1", "을"},
        {"a line number that is no number", "2", a, "x1", "을"},
        {"an unknown state", "4", a, "1", "을"},
        {"a name too long", "1", a, "1", QString(51, QChar(0xAC00))},
    };
    // Every case must throw db::DbError and leave the rows exactly as they were after the first
    // call; the last case sends a name of 51 characters.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(call(c.status, c.emp, c.seq, c.keyman), db::DbError);
        EXPECT_EQ(rows(), before);
    }
}

// Instantiates the procedure tests the same way as the screen tests above.
PILO_DB_TEST_SUITE(KeymanProcedureTest);

} // namespace fai010_side_actions_test
