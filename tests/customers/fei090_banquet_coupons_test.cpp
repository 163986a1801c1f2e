// The group banquet coupons: the banquet's one coupon ("TOT") or one per
// line ("DIV") through PR_FEI090_01; a new-coupon panel starts unticked and
// empty, ticking fills the outlet block from the current line, a re-send
// carries the coupon's own outlet, menu and price.
#include "customers/fei090_banquet_coupons.h"

#include "app/program_handover.h"
#include "db/stored_proc.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <QCheckBox>
#include <QPushButton>

namespace fei090_test {

using namespace customers_test;
using customers::TfrmFEI090;

// The banquet handed to the screen. Each coupon barcode starts with it, so sequence 101 gives
// 4146000012101 and a whole-banquet coupon gives 4146000012000.
const QString kEvent = QStringLiteral("4146000012");

class Fei090Test : public CustomersTest {
protected:
    // Puts the event on the hand-over list before constructing the screen, so the screen opens
    // with the banquet's lines already loaded.
    TfrmFEI090 *openHandedOver() {
        app::HandOverList().append(QStringLiteral("FEI090"), kEvent, app::HandOverTag);
        return show(new TfrmFEI090);
    }
    // Clicks at a fixed point 8 pixels from the left edge, at half height, which is where the
    // check indicator sits.
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // The outlet block as one text: seq, outlet, use date, count, menu, price, adult/child.
    static QString block(TfrmFEI090 *s) {
        // Joins the seven block fields with '|', so an empty block reads as six bars.
        return QStringList{s->edt_SeqNo->text(),    s->edt_UpjangName->text(), s->edt_UseDate->value(),
                           s->edt_Inwon->text(),    s->edt_MenuName->text(),   s->edt_UnitAmt->text(),
                           s->edt_DaesoGubun->text()}
            .join(QLatin1Char('|'));
    }
    // The default user is the one the history expects for first sends.
    void fillAndSend(TfrmFEI090 *s, const QString &user = QStringLiteral("오총무")) {
        retype(s->edt_User, user);
        retype(s->edt_MmsMobileNo, QStringLiteral("010-2000-3000"));
        QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
    }
    // Lists every coupon row ordered by sequence and send number. COALESCE shows a missing price
    // as -1, and the mobile is read back as digits.
    QStringList entries() {
        return rowsOf(db(), QStringLiteral("SELECT SEQ_NO, SEQ_NUMBER, H_GUBUN, COUPON_GUBUN, UPJANG_NAME, MENU_NAME, "
                                           "COALESCE(UNIT_AMT, -1), USE_DATE, USE_INWON, FN_ZA010MS_04(MOBILE_NUMBER) FROM FE090MS "
                                           "ORDER BY SEQ_NO, SEQ_NUMBER"));
    }
};

TEST_P(Fei090Test, TotAfterADivOpeningSendsAnEmptyBlockAndASecondOutletRefillsIt) {
    TfrmFEI090 *s = openHandedOver();
    ASSERT_EQ(s->rgrGrid->rowCount(), 3) << "every line of the banquet, at once";
    // Read from the event rather than written out, because the gondola line's use date is expected
    // to equal the event's last day.
    const QString lastDay = value(QStringLiteral("SELECT DATE_TO FROM FA010MS WHERE EVENT_NO = '4146000012'"));

    QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
    // A first opening is a whole-banquet coupon: unticked, with an empty block.
    EXPECT_FALSE(s->chk_UpjangDiv->isChecked());
    EXPECT_EQ(block(s), QStringLiteral("||||||"));
    tick(s->chk_UpjangDiv);
    EXPECT_EQ(block(s), QStringLiteral("101|그랜드 연회장|20261215|80|연회 뷔페|50000|대인"));
    // Another outlet's line refills the block; unticking empties it.
    clickRow(s->rgrGrid, 2);
    tick(s->chk_UpjangDiv);
    tick(s->chk_UpjangDiv);
    EXPECT_EQ(block(s), QStringLiteral("303|곤도라|") + lastDay + QStringLiteral("|20|곤도라 왕복|8000|대인"));
    tick(s->chk_UpjangDiv);
    EXPECT_EQ(block(s), QStringLiteral("||||||"));
    tick(s->chk_UpjangDiv);
    // The box is left ticked on close, so the next opening must reset it on its own.
    QTest::mouseClick(s->bbt_MmsClose, Qt::LeftButton);

    // A new-coupon panel after that opening starts unticked and empty.
    QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
    EXPECT_FALSE(s->chk_UpjangDiv->isChecked());
    EXPECT_EQ(block(s), QStringLiteral("||||||"));
    EXPECT_EQ(s->edt_TotalInwon->text(), QStringLiteral("80"));
    prompts.clear();
    fillAndSend(s);
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));
    // A whole-banquet coupon is stored with sequence 0, send number 1, an empty outlet and menu,
    // price -1 (null) and no use date.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("0|1|신규|TOT|||-1||80|01020003000")});
    EXPECT_EQ(value(QStringLiteral("SELECT BARCODE FROM MSG_OUTBOX")), QStringLiteral("4146000012000"));
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1);
    EXPECT_EQ(s->rgrGridHistory->rowCount(), 1);
}

TEST_P(Fei090Test, AReSendCarriesTheCouponsOwnOutletMenuAndPrice) {
    TfrmFEI090 *s = openHandedOver();
    QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
    tick(s->chk_UpjangDiv);
    fillAndSend(s);
    ASSERT_EQ(entries(), QStringList{QStringLiteral("101|1|신규|DIV|그랜드 연회장|연회 뷔페|50000|20261215|80|01020003000")});

    // With another line current, the coupon's re-send still carries its own block.
    clickRow(s->rgrGrid, 2);
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1) << "all coupons of the banquet, whatever the line";
    // Emitting the double-click signal opens the re-send panel without a mouse event.
    emit s->rgrGridDetail->cellDoubleClicked(0, 0);
    ASSERT_FALSE(s->pan_Mobille->isHidden());
    EXPECT_TRUE(s->chk_UpjangDiv->isChecked());
    EXPECT_EQ(block(s), QStringLiteral("101|그랜드 연회장|20261215|80|연회 뷔페|50000|대인"));
    // Focus lands on the mobile field, since the block is already filled from the coupon.
    EXPECT_EQ(QApplication::focusWidget(), s->edt_MmsMobileNo);
    prompts.clear();
    fillAndSend(s, QStringLiteral("오과장"));
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("101|1|신규|DIV|그랜드 연회장|연회 뷔페|50000|20261215|80|01020003000"),
                                      QStringLiteral("101|2|재발송|DIV|그랜드 연회장|연회 뷔페|50000|20261215|80|01020003000")}));
    // The history keeps each send: the coupon as made, then the re-send.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT SEQ_NUMBER, H_GUBUN, USER_NAME FROM FE090MS ORDER BY SEQ_NUMBER")),
              (QStringList{QStringLiteral("1|신규|오총무"), QStringLiteral("2|재발송|오과장")}));
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1);
    // The detail grid shows the coupon's latest user, while the history keeps both sends.
    EXPECT_EQ(s->rgrGridDetail->cell(0, QStringLiteral("이용자")), QStringLiteral("오과장")) << "the coupon as it stands now";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX")), QStringLiteral("2"));
    EXPECT_EQ(s->rgrGridHistory->rowCount(), 2);

    // Ended yesterday: the screen refuses the re-send, and so does the
    // procedure unless the send renews it up to today or later.
    db::Query end(db(), QStringLiteral("UPDATE FE090MS SET DATE_TO = '20261214'"));
    end.exec();
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    prompts.clear();
    emit s->rgrGridDetail->cellDoubleClicked(0, 0);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다.")});
    EXPECT_TRUE(s->pan_Mobille->isHidden());
    // Calls the procedure with the coupon's own block and only the end date varying. It returns
    // the error message, or an empty string on success.
    const auto send = [this](const QString &to) {
        db::StoredProc p(db(), QStringLiteral("PR_FEI090_01"));
        for (const auto &kv : QList<QPair<const char *, QString>>{
                 {"AGUBUN", "DIV"}, {"ATOTALINWON", "80"}, {"AEVENTNO", kEvent}, {"AFROMDATE", "20261214"},
                 {"ATODATE", to}, {"AUSENAME", QStringLiteral("오총무")}, {"AMOBILENO", "01020003000"}, {"ASEQNO", "101"},
                 {"AUPJANGNAME", QStringLiteral("그랜드 연회장")}, {"AUSEDATE", "20261215"}, {"AINWON", "80"},
                 {"AUNITAMT", "50000"}, {"AU_EMP_NO", "10100040"}})
            p.setParam(QString::fromLatin1(kv.first), kv.second);
        try {
            p.exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(send(QStringLiteral("20261214")), QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다."));
    // An end one day later is accepted and adds send number 3. The earlier rows keep their old
    // end.
    EXPECT_EQ(send(QStringLiteral("20261215")), QString());
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT SEQ_NUMBER, H_GUBUN, DATE_TO FROM FE090MS ORDER BY SEQ_NUMBER")),
              (QStringList{QStringLiteral("1|신규|20261214"), QStringLiteral("2|재발송|20261214"),
                           QStringLiteral("3|재발송|20261215")}));
}

// Lines of different kinds share their number within the kind: each still
// gets a coupon of its own, numbered by kind and number, with a barcode of
// its own.
TEST_P(Fei090Test, SplitCouponsOfLinesWithTheSameNumberInDifferentKindsAreTwoCoupons) {
    // Gives every line of the event number 1, so lines of different kinds share a number. The
    // expected 101 and 201 then differ only by kind.
    db::Query same(db(), QStringLiteral("UPDATE FA013MS SET KEY_SEQ = 1 WHERE EVENT_NO = '4146000012'"));
    same.exec();
    TfrmFEI090 *s = openHandedOver();
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    // Captures the sequence the panel shows before sending, so the new coupon's number is checked
    // before it exists in the table.
    const auto sendLine = [&](int row) {
        clickRow(s->rgrGrid, row);
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        tick(s->chk_UpjangDiv);
        const QString shown = s->edt_SeqNo->text();
        prompts.clear();
        fillAndSend(s);
        EXPECT_EQ(prompts.texts(), QStringList());
        return shown;
    };
    EXPECT_EQ(sendLine(0), QStringLiteral("101")) << "the new coupon's number before it is sent";
    EXPECT_EQ(sendLine(1), QStringLiteral("201"));
    // Expected use dates and the menu name come from the seeded tables. MAX collapses any
    // duplicate menu rows into one value.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("101|1|신규|DIV|그랜드 연회장|연회 뷔페|50000|") +
                                          value(QStringLiteral("SELECT START_DATE FROM FA013MS WHERE FUNC_CODE = '1' "
                                                               "AND EVENT_NO = '4146000012'")) +
                                          QStringLiteral("|80|01020003000"),
                                      QStringLiteral("201|1|신규|DIV|커피숍(임대)|") +
                                          value(QStringLiteral("SELECT MAX(MENU_NAME) FROM JB010MS WHERE UPJANG_CODE = '4001' "
                                                               "AND MENU_CODE = 'A1001'")) +
                                          QStringLiteral("|7000|") +
                                          value(QStringLiteral("SELECT START_DATE FROM FA013MS WHERE FUNC_CODE = '2' "
                                                               "AND EVENT_NO = '4146000012'")) +
                                          QStringLiteral("|20|01020003000")}));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT BARCODE FROM MSG_OUTBOX ORDER BY BARCODE")),
              (QStringList{QStringLiteral("4146000012101"), QStringLiteral("4146000012201")}));
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 2);

    // The second coupon's re-send goes to it alone.
    s->rgrGridDetail->setCurrentRow(1);
    emit s->rgrGridDetail->cellDoubleClicked(1, 0);
    EXPECT_EQ(s->edt_SeqNo->text(), QStringLiteral("201"));
    prompts.clear();
    fillAndSend(s);
    EXPECT_EQ(prompts.texts(), QStringList());
    // Coupon 101 still has one row, so the re-send touched only 201.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM FE090MS WHERE SEQ_NO = 101")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT H_GUBUN FROM FE090MS WHERE SEQ_NO = 201 AND SEQ_NUMBER = 2")),
              QStringLiteral("재발송"));
}

TEST_P(Fei090Test, PanelChecksCountsAndPriceBeforeAnythingIsWritten) {
    TfrmFEI090 *s = openHandedOver();
    QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
    tick(s->chk_UpjangDiv);
    // A count of 0 or a non-number fails the count check. A negative or fractional price fails the
    // price check.
    struct Case {
        const char *what;
        QString count, price, message;
    } cases[] = {
        {"count 0", QStringLiteral("0"), QStringLiteral("50000"), QStringLiteral("이용인원이 등록되지 않았습니다.")},
        {"count abc", QStringLiteral("abc"), QStringLiteral("50000"), QStringLiteral("이용인원이 등록되지 않았습니다.")},
        {"negative price", QStringLiteral("80"), QStringLiteral("-1"), QStringLiteral("단가를 확인하세요.")},
        {"price with a point", QStringLiteral("80"), QStringLiteral("1.5"), QStringLiteral("단가를 확인하세요.")},
    };
    for (const Case &c : cases) {
        retype(s->edt_Inwon, c.count);
        retype(s->edt_UnitAmt, c.price);
        prompts.clear();
        fillAndSend(s);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.what;
        // Focus must go to the field the message names, chosen by the message's opening word.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.message.startsWith(QStringLiteral("이용")) ? static_cast<QWidget *>(s->edt_Inwon)
                                                               : static_cast<QWidget *>(s->edt_UnitAmt))
            << c.what;
        // No coupon row exists after any refusal, so every check runs before anything is written.
        EXPECT_EQ(entries(), QStringList()) << c.what;
    }
    retype(s->edt_Inwon, QStringLiteral("80"));
    // A price of 0 passes, so only negative or fractional prices are refused.
    retype(s->edt_UnitAmt, QStringLiteral("0"));
    prompts.clear();
    fillAndSend(s);
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(entries().size(), 1);
}

// A banquet coupon sent through every fault a COMMIT can meet on the
// engine: stored and told so, or told it cannot be known with the panel as
// typed; sent again it is read back first, never sent twice.
TEST_P(Fei090Test, ASendWhoseCommitFailsIsToldWhatWasStoredAndNeverSentTwice) {
    // Assigned in prepare, so the save and the checks always use the most recently opened screen.
    TfrmFEI090 *s = nullptr;
    test_support::FaultedSave send;
    send.name = "a coupon of the whole banquet";
    // Each run opens a new handed-over screen with an unticked panel, so the send is a
    // whole-banquet coupon.
    send.prepare = [&](int) {
        s = openHandedOver();
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        retype(s->edt_User, QStringLiteral("오총무"));
        retype(s->edt_MmsMobileNo, QStringLiteral("010-2000-3000"));
    };
    send.save = [&] { QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton); };
    // Counts through the connection it is given, not through db(): coupon rows, a '/', then outbox
    // messages.
    send.stored = [](db::Connection &c) {
        return cell(c, QStringLiteral("SELECT COUNT(*) FROM FE090MS")) + QLatin1Char('/') +
               cell(c, QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX"));
    };
    // When the commit landed, no prompt is shown, the status reports the save and the panel
    // closes.
    send.toldSaved = [&](const QStringList &told) {
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));
        EXPECT_TRUE(s->pan_Mobille->isHidden());
    };
    // When the outcome cannot be known, the panel stays open with the user as typed, ready to be
    // sent again.
    send.kept = [&] {
        EXPECT_FALSE(s->pan_Mobille->isHidden());
        EXPECT_EQ(s->edt_User->text(), QStringLiteral("오총무"));
    };
    // A repeated send first reads back what was stored, so the coupon is never sent twice.
    send.readsBack = true;
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {send}, kEvent);
}

PILO_DB_TEST_SUITE(Fei090Test);

} // namespace fei090_test
