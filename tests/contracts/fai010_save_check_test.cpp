// The checks of the contract save: each refusal with its message and focus,
// nothing written by a refused attempt; re-approval, the line codes and the
// section codes worked out from what the screen shows.
#include "contracts/contract_record.h"
#include "contracts/fai010_line_columns.h"
#include "contracts/fai010_revision.h"
#include "contracts/fai010_save.h"
#include "db/query.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"

#include "app/running_values.h"

#include <gtest/gtest.h>

#include <functional>

namespace fai010_save_check_test {

using namespace contracts::fai010;
using namespace fai010_test;

// Each test starts from the seeded database with kLoginEmp set as the login employee on
// app::Running(); SetUp returns before seeding when the base fixture skipped this backend, so
// nothing touches a missing connection.
class Fai010SaveCheckTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        seed(db());
        app::Running().LoginEmpNo = kLoginEmp;
        app::Running().LocalIp = QStringLiteral("10.1.2.3");
    }
    // What could change when a check refuses.
    QString fingerprint() {
        // The sums and counts are joined with '/' into one string, so a refused check that bumped
        // a ROW_VERSION or SAVE_CNT, or added a header, FA100MS, FA011MH or FA900MS row, changes
        // it. COALESCE keeps an empty table at 0, because a NULL sum would turn the whole SQL
        // concatenation into NULL.
        return scalar(db(), QStringLiteral("SELECT COALESCE(SUM(ROW_VERSION), 0) || '/' || COALESCE(SUM(SAVE_CNT), 0) || '/' || "
                                           "COUNT(*) FROM FA010MS")) +
               QLatin1Char('/') + scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA100MS")) + QLatin1Char('/') +
               scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA011MH")) + QLatin1Char('/') +
               scalar(db(), QStringLiteral("SELECT COUNT(*) FROM FA900MS"));
    }
    // The open contract as if it had been approved when loaded.
    ShownContract approved() {
        // Both the header's CONFIRM_DATE and loadedConfirmDate are set, so the contract reads as
        // approved both on screen and as loaded.
        ShownContract s = shownFromDatabase(db(), kOpenEvent);
        s.header[QStringLiteral("CONFIRM_DATE")] = QStringLiteral("20261210");
        s.loadedConfirmDate = QStringLiteral("20261210");
        return s;
    }
    FixedClocks clocks;
};

// One refusal: change edits a freshly loaded contract and may also write rows through the
// connection. hint and kind are compared only when focus is LineEditor.
struct CheckCase {
    const char *name;
    std::function<void(ShownContract &, db::Connection &)> change;
    QString message;
    SaveFocus focus;
    QString hint = {};   // LineEditor: the editor field
    LineKind kind = LineKind::Rooms;
};

} // namespace fai010_save_check_test

using namespace fai010_save_check_test;

TEST_P(Fai010SaveCheckTest, EveryRefusalStopsWithItsMessageAndFocusAndWritesNothing) {
    const QString crlf = QStringLiteral("\r\n");
    // The column is kept as a const char*; string literals live for the whole program, so the
    // returned lambda can outlive this call.
    auto set = [](const char *column, const QString &value) {
        return [column, value](ShownContract &s, db::Connection &) { s.header[QString::fromLatin1(column)] = value; };
    };
    auto confirmed = [](ShownContract &s) {
        s.header[QStringLiteral("CONFIRM_DATE")] = QStringLiteral("20261210");
        s.loadedConfirmDate = QStringLiteral("20261210");
    };
    const QList<CheckCase> cases = {
        {"room block cancelled on the event date",
         [](ShownContract &s, db::Connection &) {
             // Level "008" with a block cancel date the case name puts on the event date; the
             // message asks for a date earlier than the event date.
             s.header[QStringLiteral("LEVEL_APPROVE")] = QStringLiteral("008");
             s.header[QStringLiteral("BLOCK_CANCELDATE")] = QStringLiteral("20261228");
         },
         QStringLiteral("블럭지정시 블럭취소일자는 행사일자보다 작게 입력해야합니다."), SaveFocus::BlockCancelDate},
        {"no English event name", set("CUST_BUSEO_NAME", QStringLiteral("   ")),
         QStringLiteral("연회영문명을 입력하지 않았습니다.") + crlf + QStringLiteral("확인하시기 바랍니다."), SaveFocus::EnglishName},
        {"English name checked before the disabled Save guard",
         [](ShownContract &s, db::Connection &) {
             // Save is disabled here too, yet the English name refusal still comes, so that check
             // runs before the silent stop that DisabledSaveStopsSilentlyAfterTheEarlyChecks sees.
             s.header[QStringLiteral("CUST_BUSEO_NAME")].clear();
             s.saveButtonEnabled = false;
         },
         QStringLiteral("연회영문명을 입력하지 않았습니다.") + crlf + QStringLiteral("확인하시기 바랍니다."), SaveFocus::EnglishName},
        {"approved contract two days before the event",
         [confirmed](ShownContract &s, db::Connection &) {
             confirmed(s);
             s.header[QStringLiteral("DATE_FROM")] = QStringLiteral("20261216");
         },
         QStringLiteral("행사일자 2일전에는 수정할수 없습니다.") + crlf + QStringLiteral("필로판촉파트에 문의하세요"), SaveFocus::None},
        {"seminar room not on the board",
         [](ShownContract &s, db::Connection &) {
             // The editor's room, date, menu and times match nothing on the board in this case. In
             // the next case they match the FA012HH row inserted with STATUS '1', and the message
             // then changes.
             s.seminarEditor = {QStringLiteral("6002"), QStringLiteral("20261228"), QStringLiteral("R01"),
                                QStringLiteral("1400"), QStringLiteral("1700")};
         },
         QStringLiteral("현재 해당 세미나실이 확정되어 있지 않습니다.") + crlf + QStringLiteral("필로판촉파트로 문의하세요."),
         SaveFocus::None},
        {"seminar room only blocked on the board",
         [](ShownContract &s, db::Connection &c) {
             exec(c, QStringLiteral("INSERT INTO FA012HH (START_DATE, UPJANG_CODE, MENU_CODE, KEY_SEQ, START_TIME, "
                                    "END_TIME, STATUS) VALUES ('20261228', '6002', 'R01', 1, '1400', '1700', '1')"));
             s.seminarEditor = {QStringLiteral("6002"), QStringLiteral("20261228"), QStringLiteral("R01"),
                                QStringLiteral("1400"), QStringLiteral("1700")};
         },
         QStringLiteral("현재 세미나실이 확정되어 있지 않습니다.") + crlf + QStringLiteral("필로판촉파트로 문의하세요."),
         SaveFocus::None},
        {"approved contract saved with the REVISE memo as loaded",
         [confirmed](ShownContract &s, db::Connection &) { confirmed(s); },
         QStringLiteral("리바이스건을 입력해 주세요"), SaveFocus::ReviseMemo},
        {"credit without details",
         [](ShownContract &s, db::Connection &) {
             // Charge code "004" with details of only spaces: blanks count as no details.
             s.header[QStringLiteral("CHARGE_CODE")] = QStringLiteral("004");
             s.header[QStringLiteral("ADMIT_PAY_CODE_COMMANT")] = QStringLiteral("  ");
         },
         QStringLiteral("외상 상세내역을 입력해 주세요."), SaveFocus::CreditDetails},
        {"room line without check-in date",
         [](ShownContract &s, db::Connection &) { s.lines[0][0][2].clear(); },
         QStringLiteral("입실일자 의 입력이 누락됐습니다."), SaveFocus::LineEditor, QStringLiteral("입실일자"), LineKind::Rooms},
        {"golf line without persons",
         [](ShownContract &s, db::Connection &) { s.lines[1][0][11].clear(); },
         QStringLiteral("인원 의 입력이 누락됐습니다."), SaveFocus::LineEditor, QStringLiteral("인원"), LineKind::Golf},
        {"sports line without menu name",
         [](ShownContract &s, db::Connection &) { s.lines[4][0][7].clear(); },
         QStringLiteral("메뉴명 의 입력이 누락됐습니다."), SaveFocus::LineEditor, QStringLiteral("메뉴명"), LineKind::Sports},
        {"seminar line without table layout",
         [](ShownContract &s, db::Connection &) { s.lines[5][0][11].clear(); },
         QStringLiteral("TableSet 의 입력이 누락됐습니다."), SaveFocus::LineEditor, QStringLiteral("TableSet"), LineKind::Seminar},
        {"no group number", set("MEMBER_NO", QString()), QStringLiteral("* 단체번호 필수입력사항입니다"), SaveFocus::GroupNo},
        {"no event name", set("EVENT_NAME", QString()), QStringLiteral("* 연회명 필수입력사항입니다"), SaveFocus::EventName},
        {"no contract staff", set("EMP_CONTRACT_NO", QString()), QStringLiteral("* 계약직원 필수입력사항입니다"),
         SaveFocus::ContractStaff},
        {"no facing staff", set("EMP_FACING_NO", QString()), QStringLiteral("* 대응직원 필수입력사항입니다"),
         SaveFocus::FacingStaff},
    };
    // Taken once before the loop, so each case must leave the database as it found it. Each case
    // reloads the contract at 578, so no case's changes carry into the next.
    const QString before = fingerprint();
    for (const CheckCase &k : cases) {
        SCOPED_TRACE(k.name);
        ShownContract s = shownFromDatabase(db(), kOpenEvent);
        k.change(s, db());
        const QString saveCount = s.value(QStringLiteral("SAVE_CNT"));
        const SaveCheck r = checkSave(db(), s, kLoginEmp);
        EXPECT_EQ(r.result, SaveCheck::Result::Refused);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(r.focus, k.focus);
        if (k.focus == SaveFocus::LineEditor) {
            EXPECT_EQ(r.editorHint, k.hint);
            EXPECT_EQ(r.lineKind, k.kind);
        }
        // A refused check must not raise the shown save count either.
        EXPECT_EQ(s.value(QStringLiteral("SAVE_CNT")), saveCount);
        // Removes the board row of the seminar case so later cases do not see it. FA012HH is not
        // part of the fingerprint.
        exec(db(), QStringLiteral("DELETE FROM FA012HH"));
        EXPECT_EQ(fingerprint(), before);
    }
}

TEST_P(Fai010SaveCheckTest, DisabledSaveStopsSilentlyAfterTheEarlyChecks) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    s.saveButtonEnabled = false;
    const SaveCheck r = checkSave(db(), s, kLoginEmp);
    // With nothing refused earlier, a disabled Save ends with no message at all rather than a
    // refusal.
    EXPECT_EQ(r.result, SaveCheck::Result::Silent);
    EXPECT_TRUE(r.message.isEmpty());
}

TEST_P(Fai010SaveCheckTest, SavingAnApprovedContractSendsItBackIntoApprovalByTheEmployeesLevel) {
    ShownContract s = approved();
    // The contract is changed from its loaded state, so it does not meet the refusal an approved
    // contract saved as loaded gets.
    s.header[QStringLiteral("REMARKS")] = QStringLiteral("객실 2실 추가");
    // Level "003" (the logged-in employee's own row).
    SaveCheck r = checkSave(db(), s, kLoginEmp);
    // The refusal message is streamed so a failing assertion shows why the save was refused.
    ASSERT_TRUE(r.ready()) << r.message.toStdString();
    EXPECT_EQ(r.plan.confirmDate, QString());
    EXPECT_EQ(r.plan.levelCode, QStringLiteral("005"));
    EXPECT_EQ(r.plan.saveCount, QStringLiteral("2"));   // not raised: no approval date any more
    // checkSave works its results into r.plan; the shown header still holds the approval.
    EXPECT_EQ(s.value(QStringLiteral("CONFIRM_DATE")), QStringLiteral("20261210"));   // the shown one untouched

    // Level "002".
    r = checkSave(db(), s, QStringLiteral("10654321"));
    ASSERT_TRUE(r.ready()) << r.message.toStdString();
    EXPECT_EQ(r.plan.confirmDate, QString());
    EXPECT_EQ(r.plan.levelCode, QStringLiteral("006"));

    // A privileged employee keeps the approval; the save count is raised.
    exec(db(), QStringLiteral("UPDATE AD010MS SET SALES_EMP_CODE = '005' WHERE SALES_EMP_NO = '1012345600'"));
    r = checkSave(db(), s, kLoginEmp);
    ASSERT_TRUE(r.ready()) << r.message.toStdString();
    EXPECT_EQ(r.plan.confirmDate, QStringLiteral("20261210"));
    EXPECT_EQ(r.plan.levelCode, QStringLiteral("003"));
    EXPECT_EQ(r.plan.saveCount, QStringLiteral("3"));
    // The contract total of the lines in use, the remaining amount after the deposit.
    EXPECT_EQ(r.plan.contractTotal, 1500000 + 680000 + 2000000 + 200000 + 800000 + 800000);
    EXPECT_EQ(r.plan.remainingAmount, r.plan.contractTotal - 1000000);
}

TEST_P(Fai010SaveCheckTest, NoLevelChosenAsksForTheManagersApproval) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    // "9" is no level the list knows, so it is sent as if none were chosen.
    s.header[QStringLiteral("LEVEL_APPROVE")] = QStringLiteral("9");
    const SaveCheck r = checkSave(db(), s, kLoginEmp);
    ASSERT_TRUE(r.ready()) << r.message.toStdString();
    EXPECT_EQ(r.plan.levelCode, QStringLiteral("002"));
}

// The level the list shows is sent; a stored empty level reads as "001";
// only a save with no level chosen (or one the list does not know) asks for
// the manager's approval with "002".
TEST_P(Fai010SaveCheckTest, TheLevelShownIsSentAndOnlyNoLevelSendsTheManagersApproval) {
    const struct {
        const char *shown;
        const char *sent;
    } cases[] = {{"", "002"}, {"  ", "002"}, {"1", "001"}, {"001", "001"}, {"004", "004"}, {"9", "002"}};
    for (const auto &c : cases) {
        ShownContract s = shownFromDatabase(db(), kOpenEvent);
        s.header[QStringLiteral("LEVEL_APPROVE")] = QString::fromLatin1(c.shown);
        const SaveCheck r = checkSave(db(), s, kLoginEmp);
        ASSERT_TRUE(r.ready()) << c.shown << ": " << r.message.toStdString();
        EXPECT_EQ(r.plan.levelCode, QString::fromLatin1(c.sent)) << "shown '" << c.shown << "'";
    }
    // A contract stored without a level loads as "001" and is saved so.
    ASSERT_NO_THROW(db().execute(QStringLiteral("UPDATE FA010MS SET LEVEL_APPROVE = NULL WHERE EVENT_NO = '4126120001'")));
    const ShownContract stored = shownFromDatabase(db(), kOpenEvent);
    const SaveCheck r = checkSave(db(), stored, kLoginEmp);
    ASSERT_TRUE(r.ready()) << r.message.toStdString();
    EXPECT_EQ(r.plan.levelCode, QStringLiteral("001"));
}

// Totals beyond 64 bits are refused before anything is written.
TEST_P(Fai010SaveCheckTest, ATotalBeyondSixtyFourBitsIsRefused) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    // Every line of every kind is set in use at 5e18. Two such lines already give 1e19, above the
    // 64-bit maximum of about 9.22e18, and the seeded contract has more than two lines.
    for (int k = 0; k < kLineKindCount; ++k)
        for (QStringList &row : s.lines[k]) {
            row[col::Use] = QStringLiteral("Y");
            row[amountColumn(LineKind(k))] = QStringLiteral("5000000000000000000");
        }
    const SaveCheck r = checkSave(db(), s, kLoginEmp);
    EXPECT_EQ(r.result, SaveCheck::Result::Refused);
    EXPECT_EQ(r.message, kTotalTooLargeMessage);
}

TEST_P(Fai010SaveCheckTest, BadLineDateIsNamedAtItsFirstLineAndWhereverItRepeats) {
    ShownContract s = shownFromDatabase(db(), kOpenEvent);
    // References into s.lines, so the edits below change the contract that is checked.
    QList<QStringList> &food = s.lines[static_cast<int>(LineKind::FoodBeverage)];
    QList<QStringList> &seminar = s.lines[static_cast<int>(LineKind::Seminar)];
    ASSERT_FALSE(food.isEmpty());
    ASSERT_FALSE(seminar.isEmpty());
    QStringList more = food[0];
    // Copies of the first food line numbered 2 to 4 give four food lines, so the bad date at index
    // 2 sits among valid ones.
    for (int seq = 2; seq <= 4; ++seq) {
        more[0] = QString::number(seq);
        food << more;
    }
    const QString good = food[0][2];
    // No such day, on the third food line and on the seminar line.
    food[2][2] = QStringLiteral("20270230");
    seminar[0][2] = QStringLiteral("20270230");
    // The food line is reported although the seminar line is also bad. row is the zero-based
    // index, so 2 is the third food line; the column is named by its caption.
    MissingCell bad = firstInvalidLineDate(db(), s);
    ASSERT_TRUE(bad.missing);
    EXPECT_EQ(bad.kind, LineKind::FoodBeverage);
    EXPECT_EQ(bad.row, 2);
    EXPECT_EQ(bad.columnTitle, QStringLiteral("사용일자"));

    // With the food date restored, the seminar line becomes the first bad one, at row 0.
    food[2][2] = good;
    bad = firstInvalidLineDate(db(), s);
    ASSERT_TRUE(bad.missing);
    EXPECT_EQ(bad.kind, LineKind::Seminar);
    EXPECT_EQ(bad.row, 0);
    // checkSave gives the date message and points at the seminar kind.
    const SaveCheck refused = checkSave(db(), s, kLoginEmp);
    EXPECT_EQ(refused.message, QStringLiteral("일자가 잘못되었습니다."));
    EXPECT_EQ(refused.lineKind, LineKind::Seminar);

    // With both dates valid, no bad date is found and the save is ready.
    seminar[0][2] = good;
    EXPECT_FALSE(firstInvalidLineDate(db(), s).missing);
    EXPECT_TRUE(checkSave(db(), s, kLoginEmp).ready());
}

PILO_DB_TEST_SUITE(Fai010SaveCheckTest);

TEST(Fai010SaveCodes, LineCodesFollowUseConfirmationAndRevise) {
    // Rooms: 업장확인 at 16, REVISE at 18.
    auto room = [](const QString &use, const QString &confirm, const QString &revise) {
        // Twenty empty cells. Only use, 업장확인 and REVISE are set, so the codes depend on those
        // three cells alone.
        QStringList row(20);
        row[1] = use;
        row[16] = confirm;
        row[18] = revise;
        return row;
    };
    struct Case {
        QStringList row;
        LineKind kind;
        QString status, confirm, revise;
    } cases[] = {
        {room("Y", "승인", "0"), LineKind::Rooms, "Y", "1", "0"},
        {room("", "거부", "0"), LineKind::Rooms, "Y", "2", "0"},
        {room("Y", "보류", "0"), LineKind::Rooms, "Y", "3", "0"},
        {room("Y", "승인", "2"), LineKind::Rooms, "Y", "3", "2"},
        {room("Y", "", "1"), LineKind::Rooms, "Y", "3", "1"},
        {room("N", "승인", "0"), LineKind::Rooms, "N", "1", "3"},
        {room("N", "승인", "2"), LineKind::Rooms, "N", "1", "3"},
        // Stored as not used, set back in use: changed, waiting for the outlet again.
        {room("Y", "승인", "3"), LineKind::Rooms, "Y", "3", "2"},
        {room("", "보류", "3"), LineKind::Rooms, "Y", "3", "2"},
    };
    for (const Case &c : cases) {
        const LineCodes codes = lineCodes(c.kind, c.row);
        EXPECT_EQ(codes.status, c.status) << c.row.join(',').toStdString();
        EXPECT_EQ(codes.confirm, c.confirm) << c.row.join(',').toStdString();
        EXPECT_EQ(codes.revise, c.revise) << c.row.join(',').toStdString();
    }
    // Golf shows the answer in words like the others (업장확인 at 17); a
    // stored code handed in as it is reads the same.
    QStringList golf(20);
    golf[19] = QStringLiteral("0");
    // Each pair is a shown answer and the confirm code expected from it; the codes "1" to "3" are
    // handed in directly as well, and an empty answer gives "3".
    for (const auto &[shown, sent] : {std::pair{"승인", "1"}, std::pair{"거부", "2"}, std::pair{"보류", "3"},
                                      std::pair{"1", "1"}, std::pair{"2", "2"}, std::pair{"3", "3"}, std::pair{"", "3"}}) {
        golf[17] = QString::fromUtf8(shown);
        EXPECT_EQ(lineCodes(LineKind::Golf, golf).confirm, QString::fromLatin1(sent)) << shown;
    }
    // Outlet kinds: 업장확인 at 13, REVISE at 15.
    QStringList outlet(16);
    outlet[13] = QStringLiteral("승인");
    outlet[15] = QStringLiteral("0");
    EXPECT_EQ(lineCodes(LineKind::Ancillary, outlet).confirm, QStringLiteral("1"));

    EXPECT_EQ(menuGuestTypeOf(QStringLiteral("일반")), QStringLiteral("310"));
    EXPECT_EQ(menuGuestTypeOf(QStringLiteral("패키지")), QStringLiteral("703"));
    EXPECT_EQ(menuGuestTypeOf(QStringLiteral("가이드")), QStringLiteral("900"));
    // A guest type without a mapping gives an empty code.
    EXPECT_EQ(menuGuestTypeOf(QStringLiteral("기타")), QString());
}

namespace {
// The state a section code is worked out from, in the order loaded approval,
// approval, save count, loaded cancel date, cancel date.
SectionReviseState section(const char *loadedConfirm, const QString &confirm, const char *saveCount,
                           const QString &loadedCancel, const QString &cancel) {
    // The helper takes the save count third, but SectionReviseState lists it last, after both
    // cancel dates, so the fields are reordered here. The two overloads take the first value as a
    // literal or as a QString.
    return {QString::fromLatin1(loadedConfirm), confirm, loadedCancel, cancel, QString::fromLatin1(saveCount)};
}
SectionReviseState section(const QString &loadedConfirm, const QString &confirm, const char *saveCount,
                           const QString &loadedCancel, const QString &cancel) {
    return {loadedConfirm, confirm, loadedCancel, cancel, QString::fromLatin1(saveCount)};
}
} // namespace

TEST(Fai010SaveCodes, SectionCodesFollowApprovalCancelAndLineRevisions) {
    // Eighteen cells with REVISE at 16. revised holds a line with code "2", plain one with "0".
    QStringList seminar(18);
    seminar[16] = QStringLiteral("2");
    const QList<QStringList> revised = {seminar};
    seminar[16] = QStringLiteral("0");
    const QList<QStringList> plain = {seminar};
    const QList<QStringList> none;
    const QString d = QStringLiteral("20261210");
    const QString c = QStringLiteral("20261215");
    const LineKind k = LineKind::Seminar;
    // Never approved: empty whatever the lines say.
    EXPECT_EQ(sectionReviseCode(k, revised, section("", "", "2", "", "")), QString());
    // The first save after the approval: "1" for a section with lines.
    EXPECT_EQ(sectionReviseCode(k, plain, section("", d, "1", "", "")), QStringLiteral("1"));
    // Even on the first save after approval, a section without lines gets no code.
    EXPECT_EQ(sectionReviseCode(k, none, section("", d, "1", "", "")), QString());
    // Being cancelled: "3", empty sections included.
    EXPECT_EQ(sectionReviseCode(k, none, section("", "", "", "", c)), QStringLiteral("3"));
    EXPECT_EQ(sectionReviseCode(k, plain, section(d, d, "4", "", c)), QStringLiteral("3"));
    // Cancelled before: empty.
    EXPECT_EQ(sectionReviseCode(k, revised, section(d, d, "4", c, c)), QString());
    // Confirmed: "2" when a line is new or changed.
    EXPECT_EQ(sectionReviseCode(k, revised, section(d, d, "4", "", "")), QStringLiteral("2"));
    EXPECT_EQ(sectionReviseCode(k, plain, section(d, d, "4", "", "")), QString());
    // A line stored as not used and set back in use counts as changed: its
    // section is "2" and the notice goes out; still not used, it does not.
    QStringList reinstated(18);
    reinstated[1] = QStringLiteral("Y");
    reinstated[16] = QStringLiteral("3");
    const QString code = sectionReviseCode(k, {seminar, reinstated}, section(d, d, "4", "", ""));
    EXPECT_EQ(code, QStringLiteral("2"));
    EXPECT_TRUE(needsSectionNotice({code}));
    // Withdrawn again, the line no longer counts, and the section goes back to empty.
    reinstated[1] = QStringLiteral("N");
    EXPECT_EQ(sectionReviseCode(k, {seminar, reinstated}, section(d, d, "4", "", "")), QString());
}

TEST(Fai010SaveCodes, AttachmentSendButtonHasNothingToSend) {
    // With no send type chosen, the type message comes first even though there are two files. With
    // a type, either an empty path or a count of zero refuses with the no-file message.
    EXPECT_EQ(attachmentSendRefusal(false, QString(), 2), QStringLiteral("전송타입을 선택해 주세요"));
    EXPECT_EQ(attachmentSendRefusal(true, QString(), 2), QStringLiteral("전송할 파일이 없습니다."));
    EXPECT_EQ(attachmentSendRefusal(true, QStringLiteral("/tmp/a.pdf"), 0), QStringLiteral("전송할 파일이 없습니다."));
}
