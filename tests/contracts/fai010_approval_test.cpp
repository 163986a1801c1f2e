// "결재" pressed on the contract screen against the demo database: the
// approver's authority and the refusals, the re-login dialog answered as a
// user would, the fields it fills, and what the next save stores.
#include "contracts/fai010_approval.h"
#include "contracts/fai930_approval_dialog.h"
#include "tests/contracts/fai010_demo_screen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace fai010_approval_test {
using namespace fai010_demo_screen;
using contracts::TfrmFAI930;

// How approve() must answer the re-login dialog: NoDialog counts any dialog as a failure, Ok
// presses F10 and Close presses F12, both by key and not by clicking the buttons.
enum class Answer { NoDialog, Ok, Close };

// What the screen holds of the approval.
struct ApprovalFields {
    // Snapshot of the six approval values on the screen. approver is read from the PassWord
    // widget's text, and level is the code selected in Level_Approve.
    QString confirmDate, approver, remark, midNo, midDate, level;
    // The defaulted comparison checks all six strings, so one EXPECT_EQ between two snapshots
    // catches a change to any of them.
    bool operator==(const ApprovalFields &) const = default;
};

// Lets gtest print a snapshot as readable text when an EXPECT_EQ on ApprovalFields fails.
std::ostream &operator<<(std::ostream &os, const ApprovalFields &f) {
    return os << "{date=" << f.confirmDate.toStdString() << " approver=" << f.approver.toStdString()
              << " remark=" << f.remark.toStdString() << " mid=" << f.midNo.toStdString() << "/"
              << f.midDate.toStdString() << " level=" << f.level.toStdString() << "}";
}

const QString kEventName = QStringLiteral("미래교육청 교직원 연수");
// The box expected after every successful approval; it names kEventName and keeps the \r\n line
// break exactly as the box shows it.
const QString kNotice = QStringLiteral("저장 하시면 \r\n미래교육청 교직원 연수 건의 결재가 확정됩니다.");
const QString kMismatch = QStringLiteral("비밀번호가 일치하지 않습니다\r\n계약건의 결재를 하실수 없습니다");
// The value, in yyyyMMdd form, that the approval writes as today's date into the confirm date or
// the intermediate date.
const QString kToday = QStringLiteral("20261215");

class Fai010ApprovalTest : public Fai010DemoScreenTest {
protected:
    // The base fixture connects the demo database; when it skipped the suite, nothing more is
    // prepared.
    void SetUp() override {
        Fai010DemoScreenTest::SetUp();
        if (IsSkipped())
            return;
        // The Security section's PasswordKey is written into the home directory's pilo_f.ini
        // before any screen is opened; a failed open stops SetUp at once.
        QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Security]\nPasswordKey=demo-key\n");
    }
    // The awaiting contract stored at a level with a pay method and an
    // earlier approver, opened by the employee.
    TfrmFAI010 *openAs(const QString &emp, const QString &level, const QString &charge, const QString &approver) {
        // Puts the awaiting contract into the state a case needs. CONFIRM_DATE is cleared every
        // time so that no case starts already approved, and CONFIRM_EMP_NO takes the earlier
        // approver, which is empty when a case passes none.
        db::Query u(db(), QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = :lv, CHARGE_CODE = :ch, "
                                         "CONFIRM_EMP_NO = :ap, CONFIRM_DATE = NULL WHERE EVENT_NO = :e"));
        u.setParam(QStringLiteral("lv"), level).setParam(QStringLiteral("ch"), charge);
        u.setParam(QStringLiteral("ap"), approver).setParam(QStringLiteral("e"), kAwaiting);
        u.exec();
        // The login employee has to be set before open(), because the authority checks run against
        // this number when "결재" is clicked.
        app::Running().LoginEmpNo = emp;
        return open(kAwaiting);
    }
    ApprovalFields fields() const {
        return {screen->msk_Confirm_Date->value(), screen->PassWord->text(), screen->Confirm_Remarks->text(),
                screen->wedt_mid_confirm_no->text(), screen->wedt_mid_confirm_date->text(),
                screen->Level_Approve->code()};
    }
    // Clicks "결재" and answers the dialog: the password typed, the remark
    // entered, then "확인(F10)" or "종료(F12)" by its key.
    void approve(const QString &password, const QString &remark, Answer answer) {
        // shown records whether the dialog has already been answered. The clock bounds how long it
        // may stay open after that.
        bool shown = false;
        QElapsedTimer clock;
        clock.start();
        // mouseClick on the approval button does not return while the modal dialog runs. A 5 ms
        // timer that fires inside the dialog's own event loop is therefore what finds the dialog
        // and answers it.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Only the re-login dialog is handled here; any other modal widget, or a hidden one,
            // is ignored on this tick.
            auto *d = qobject_cast<TfrmFAI930 *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // The dialog is answered once. If it is still visible 2000 ms later, the test fails
            // and rejects it so the click can return instead of hanging.
            if (shown) {
                if (clock.elapsed() > 2000) {
                    ADD_FAILURE() << "the approval dialog stayed open";
                    d->reject();
                }
                return;
            }
            shown = true;
            // The dialog is made the active window so that the key clicks below reach it.
            QApplication::setActiveWindow(d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("결재확인"));
            EXPECT_EQ(d->Label1->text(), QStringLiteral("결재권자 ID로 로그인 하시고"));
            EXPECT_EQ(d->Label2->text(), QStringLiteral("로그인 할때의 비밀번호를 입력해 주세요"));
            EXPECT_EQ(d->Label3->text(), QStringLiteral("결재비고"));
            EXPECT_EQ(d->bbtOK->text(), QStringLiteral("확인(F10)"));
            EXPECT_EQ(d->bbtClose->text(), QStringLiteral("종료(F12)"));
            EXPECT_TRUE(d->edt_PassWord->text().isEmpty());
            // For the cases refused before the dialog, seeing the dialog is itself the failure;
            // reject() closes it so the run can go on.
            if (answer == Answer::NoDialog) {
                ADD_FAILURE() << "the approval dialog was shown";
                d->reject();
                return;
            }
            d->edt_PassWord->setFocus();
            QTest::keyClicks(d->edt_PassWord, password);
            // The password field masks its input with one '*' per typed character, so "5555" shows
            // as "****" and an empty password shows nothing.
            EXPECT_EQ(d->edt_PassWord->displayText(), QString(password.size(), QLatin1Char('*')));
            d->edt_Remarks->setFocus();
            // insert() places the remark text straight into the field without sending key events.
            d->edt_Remarks->insert(remark);
            QTest::keyClick(d->edt_Remarks, answer == Answer::Ok ? Qt::Key_F10 : Qt::Key_F12);
        });
        // The timer has to be running before the click, because the click blocks until the dialog
        // closes.
        poll.start();
        QTest::mouseClick(screen->bbt_Approval, Qt::LeftButton);
        poll.stop();
        settle();
        // The screen's window is the active one again, as after any dialog.
        QApplication::setActiveWindow(screen);
        // Waits up to 2000 ms for the screen to be active again, so later key clicks, such as F2
        // in save(), reach the screen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
        settle();
        // shown must match the case: a dialog only when one was expected.
        EXPECT_EQ(shown, answer != Answer::NoDialog);
    }
    // F2 sent to the event name field is the screen's save key.
    void save() {
        QTest::keyClick(screen->wedt_Event_Name, Qt::Key_F2);
        settle();
    }
    QString stored(const QString &column) {
        // The column text is put into the SELECT as it is, so callers can pass an expression such
        // as the concatenation used after the save.
        return scalar(db(), QStringLiteral("SELECT %1 FROM FA010MS WHERE EVENT_NO = '%2'").arg(column, kAwaiting));
    }
};

struct ApprovalCase {
    const char *name;
    QString emp, level, charge, earlierApprover;
    QString password;
    Answer answer;
    QStringList boxes;            // what the boxes said
    // When it holds no value, the fields must equal the snapshot taken before the click, meaning
    // the approval changed nothing.
    std::optional<ApprovalFields> after;   // none: nothing changed
    // The LEVEL_APPROVE value expected in the row after the save. It can differ from the level of
    // the approver or the case, for example 004 when a credit contract goes on to the credit
    // manager.
    QString storedLevel;          // after the save, when approved
};

const QString kRemark = QStringLiteral("확인함");

} // namespace fai010_approval_test

using namespace fai010_approval_test;

TEST_P(Fai010ApprovalTest, ApprovalCasesFillTheFieldsAndTheSaveStoresThem) {
    // An empty number, used for cases with no earlier approver.
    const QString none;
    // The first five cases are refused by a box before the dialog appears. The next three reach
    // the dialog and fail on the password, and one closes the dialog. The last five approve. In a
    // final approval on cash, the date and approver are filled in. On credit, only the approver is
    // filled and the level moves to 004. In an intermediate approval, the approver stays empty and
    // the mid number and date are filled.
    const QList<ApprovalCase> cases = {
        {"quoting: nothing to sign, and the box says why", "10100050", "001", "002", none, "5555", Answer::NoDialog,
         {QStringLiteral("결재요청건이 아닙니다.\r\n결재수준을 선택하여 저장한 후 결재하세요.")}, {}, {}},
        {"no authority", "10100010", "003", "002", none, "1111", Answer::NoDialog,
         {QStringLiteral("결재권자가 아닙니다.")}, {}, {}},
        {"no staff row at all", "2024001", "003", "002", none, "1234", Answer::NoDialog,
         {QStringLiteral("결재권자가 아닙니다.")}, {}, {}},
        {"credit manager at a sales level", "10100060", "002", "004", none, "6666", Answer::NoDialog,
         {QStringLiteral("판촉 결재요청건입니다.")}, {}, {}},
        {"ordinary approver at the credit level", "10100050", "004", "004", "10100030", "5555", Answer::NoDialog,
         {QStringLiteral("여신관리 결재요청건입니다.")}, {}, {}},
        {"wrong password", "10100050", "003", "002", none, "5556", Answer::Ok, {kMismatch}, {}, {}},
        {"another employee's password", "10100050", "003", "002", none, "3333", Answer::Ok, {kMismatch}, {}, {}},
        {"empty password", "10100050", "003", "002", none, "", Answer::Ok, {kMismatch}, {}, {}},
        {"dialog closed", "10100050", "003", "002", none, "5555", Answer::Close, {}, {}, {}},
        {"final approval on cash", "10100050", "003", "002", none, "5555", Answer::Ok, {kNotice},
         ApprovalFields{kToday, "10100050", kRemark, "", "", "003"}, "003"},
        {"final approval on credit goes to the credit manager", "10100050", "003", "004", none, "5555", Answer::Ok,
         {kNotice}, ApprovalFields{"", "10100050", kRemark, "", "", "004"}, "004"},
        {"credit manager keeps the earlier approver", "10100060", "004", "004", "10100050", "6666", Answer::Ok,
         {kNotice}, ApprovalFields{kToday, "10100050", kRemark, "", "", "004"}, "004"},
        {"intermediate approval on credit", "10100030", "003", "004", none, "3333", Answer::Ok, {kNotice},
         ApprovalFields{"", "", kRemark, "10100030", kToday, "004"}, "004"},
        {"intermediate approval on cash", "10100030", "002", "002", "10100050", "3333", Answer::Ok, {kNotice},
         ApprovalFields{"", "", kRemark, "10100030", kToday, "002"}, "002"},
    };
    // Each case deletes the screen and reopens it through openAs, so no field or dialog state
    // carries over from the previous case.
    for (const ApprovalCase &c : cases) {
        SCOPED_TRACE(c.name);
        delete screen;
        screen = nullptr;
        openAs(c.emp, c.level, c.charge, c.earlierApprover);
        const ApprovalFields before = fields();
        // ROW_VERSION is read before the click and compared after it, which proves that approving
        // writes nothing to the row by itself.
        const QString version = stored(QStringLiteral("ROW_VERSION"));
        recorder.clear();
        approve(c.password, kRemark, c.answer);
        EXPECT_EQ(recorder.texts(), c.boxes);
        const ApprovalFields now = fields();
        // value_or(before) makes refused or closed cases expect the fields to be exactly as they
        // were before the click.
        EXPECT_EQ(now, c.after.value_or(before));
        // Nothing is written before the save.
        EXPECT_EQ(stored(QStringLiteral("ROW_VERSION")), version);
        // Only cases that changed the fields go on to a save.
        if (!c.after)
            continue;
        recorder.clear();
        save();
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")});
        // COALESCE turns NULL columns into empty strings, so the row compares against the joined
        // expectation. For example, final approval on cash stores kToday/10100050/확인함///003.
        EXPECT_EQ(stored(QStringLiteral("COALESCE(CONFIRM_DATE, '') || '/' || COALESCE(CONFIRM_EMP_NO, '') || '/' || "
                                        "COALESCE(CONFIRM_REMARKS, '') || '/' || COALESCE(MID_CONFIRM_NO, '') || '/' || "
                                        "COALESCE(MID_CONFIRM_DATE, '') || '/' || LEVEL_APPROVE")),
                  QStringList({c.after->confirmDate, c.after->approver, c.after->remark, c.after->midNo,
                               c.after->midDate, c.storedLevel})
                      .join(QLatin1Char('/')));
        // Right after the save the level list shows the level stored, and
        // the banner an approved contract.
        EXPECT_EQ(screen->Level_Approve->code(), c.storedLevel);
        // The approved-contract banner is only expected when a confirm date was set, which
        // excludes credit handed on and intermediate approvals.
        if (!c.after->confirmDate.isEmpty()) {
            EXPECT_EQ(screen->wlbl_Top_Msg->text(), QStringLiteral("계약 결재건 !"));
        }
        // Read back, the screen shows what was approved (an approved
        // contract at the first level).
        recorder.clear();
        // Reopening the contract reads back only what the save stored, with no state left on the
        // screen.
        delete screen;
        screen = nullptr;
        open(kAwaiting);
        EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
        // A reloaded contract that has a confirm date shows level 001. For example, final approval
        // on cash stores 003 but shows 001 when read back; contracts without a confirm date show
        // the stored level.
        ApprovalFields reloaded = *c.after;
        if (!reloaded.confirmDate.isEmpty())
            reloaded.level = QStringLiteral("001");
        EXPECT_EQ(fields(), reloaded);
    }
}

TEST_P(Fai010ApprovalTest, EmployeeWithoutStoredPasswordNeverMatches) {
    // With no stored password, both an empty entry and the employee's usual password must end in
    // the mismatch box and leave the fields unchanged.
    exec(db(), QStringLiteral("UPDATE ZA010MS SET PASSWORD_CODE = NULL WHERE EMP_NO = '10100050'"));
    for (const QString &typed : {QString(), QStringLiteral("5555")}) {
        SCOPED_TRACE(typed.toStdString());
        delete screen;
        screen = nullptr;
        openAs(QStringLiteral("10100050"), QStringLiteral("003"), QStringLiteral("002"), QString());
        const ApprovalFields before = fields();
        recorder.clear();
        approve(typed, kRemark, Answer::Ok);
        EXPECT_EQ(recorder.texts(), QStringList{kMismatch});
        EXPECT_EQ(fields(), before);
    }
}

TEST_P(Fai010ApprovalTest, DatabaseErrorOfThePasswordQuestionStopsTheApproval) {
    // The contract is opened before the table is renamed, so that only the password lookup that
    // runs after the dialog meets the missing table.
    TfrmFAI010 *s = openAs(QStringLiteral("10100050"), QStringLiteral("003"), QStringLiteral("002"), QString());
    const ApprovalFields before = fields();
    exec(db(), QStringLiteral("ALTER TABLE ZA010MS RENAME TO ZA010MS_GONE"));
    recorder.clear();
    approve(QStringLiteral("5555"), kRemark, Answer::Ok);
    // This is an ASSERT because the lines below index prompts()[0].
    ASSERT_EQ(recorder.prompts().size(), 1);
    EXPECT_EQ(recorder.prompts()[0].kind, platform::BoxKind::Error);
    // The error must stop the approval before the confirmation notice is shown, and the screen
    // must stay out of search mode.
    EXPECT_FALSE(recorder.prompts()[0].text.contains(QStringLiteral("저장 하시면")));
    EXPECT_EQ(fields(), before);
    EXPECT_FALSE(s->isSearchMode());
}

TEST_P(Fai010ApprovalTest, AuthorityIsReadFromTheApproverLevelCodes) {
    struct Row {
        const char *emp;
        const char *level;
        qint64 authority;
    };
    // ITEM1 that is empty or not a number is no authority.
    exec(db(), QStringLiteral("UPDATE ZX010MS SET ITEM1 = 'x' WHERE HEAD = 'F0012' AND DETAIL = '003'"));
    // Sets level 003 for the row matched by that sales employee number. The 10100040 row below
    // expects that level, with authority 0 because ITEM1 for 003 is 'x'.
    exec(db(), QStringLiteral("UPDATE AD010MS SET LEVEL_CODE = '003' WHERE SALES_EMP_NO = '1010004000'"));
    // An unknown employee and an empty number both give an empty level code and authority 0.
    for (const Row &r : std::initializer_list<Row>{{"10100050", "001", 3},
                                                   {"10100060", "005", 3},
                                                   {"10100030", "004", 2},
                                                   {"10100010", "002", 0},
                                                   {"10100040", "003", 0},
                                                   {"2024001", "", 0},
                                                   {"", "", 0}}) {
        SCOPED_TRACE(r.emp);
        const auto a = contracts::fai010::ApprovalAuthority(db(), QString::fromUtf8(r.emp));
        EXPECT_EQ(a.levelCode, QString::fromUtf8(r.level));
        EXPECT_EQ(a.authority, r.authority);
    }
}

TEST_P(Fai010ApprovalTest, RoomBlockDatesFollowTheStartWhenTheContractIsOpened) {
    // Today is 2026-12-15: a block needs a start after 2026-12-22; the block
    // is cancelled a week before the start, at the latest two weeks from today.
    struct Row {
        const char *start;
        QStringList boxes;
        const char *blockCancel;
    };
    // The refusal text ends with a space, and the comparison is exact.
    const QString refusal = QStringLiteral("블럭지정이 가능하지 않는 행사일입니다. ");
    // The rows are days counted from kToday. A start 7 days out or less (including today) is
    // refused and gets no date. A start 8 to 14 days out gets a cancel date one week before the
    // start, so 8 days out gives today+1. Starts 15 days out or later all get today+14, as the
    // last two rows show.
    for (const Row &r : std::initializer_list<Row>{{"20261222", {refusal}, ""},
                                                   {"20261215", {refusal}, ""},
                                                   {"20261223", {}, "20261216"},
                                                   {"20261229", {}, "20261222"},
                                                   {"20261230", {}, "20261229"},
                                                   {"20270318", {}, "20261229"}}) {
        SCOPED_TRACE(r.start);
        delete screen;
        screen = nullptr;
        // BLOCK_CANCELDATE is cleared so the date shown comes from the start date when the
        // contract is opened, and not from the row.
        db::Query u(db(), QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = '008', BLOCK_CANCELDATE = NULL, "
                                         "DATE_FROM = :d WHERE EVENT_NO = :e"));
        u.setParam(QStringLiteral("d"), QString::fromLatin1(r.start)).setParam(QStringLiteral("e"), kAwaiting);
        u.exec();
        recorder.clear();
        open(kAwaiting);
        EXPECT_EQ(recorder.texts(), r.boxes);
        EXPECT_EQ(screen->edt_Block_CancelDate->value(), QString::fromLatin1(r.blockCancel));
        // In every row the cancel date can only be read, never edited.
        EXPECT_FALSE(screen->edt_Block_CancelDate->isEnabled());
    }
    // A stored block cancel date is kept whatever the start.
    exec(db(), QStringLiteral("UPDATE FA010MS SET BLOCK_CANCELDATE = '20261218', DATE_FROM = '20261220' "
                              "WHERE EVENT_NO = '4126120003'"));
    delete screen;
    screen = nullptr;
    recorder.clear();
    open(kAwaiting);
    // Even though a start this close would otherwise be refused, a stored cancel date means no box
    // appears and the stored date is shown.
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    EXPECT_EQ(screen->edt_Block_CancelDate->value(), QStringLiteral("20261218"));
}

PILO_DB_TEST_SUITE(Fai010ApprovalTest);
