// The travel-agency mobile coupons: PR_FEI070_01 issues, re-sends and ends
// coupons with their history and one outbox message per send; the screen
// lists a handed-over banquet's sports lines over its own dates, checks the
// send panel before anything is written and refuses expired re-sends.
#include "customers/fei070_agency_coupons.h"

#include "app/program_handover.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/customers/customers_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <latch>
#include <thread>

namespace fei070_test {

using namespace customers_test;

using customers::TfrmFEI070;

// The banquet both the handover and every procedure call use as AEVENTNO.
const QString kEvent = QStringLiteral("4146000011");

struct Send {
    QString gubun = QStringLiteral("I");
    QString couponNo;
    QString seqNo = QStringLiteral("1");
    QString user = QStringLiteral("김여행");
    QString count = QStringLiteral("40");
    QString from = QStringLiteral("20261215");
    QString to = QStringLiteral("20261215");
    QString mobile = QStringLiteral("010-2345-6789");
    QString daeso = QStringLiteral("대인");
};

// Fills every parameter of PR_FEI070_01 from the Send and fixed event, remark, employee and
// address values. A refusal surfaces as the exception thrown by exec.
void sendCoupon(db::Connection &c, const Send &s) {
    db::StoredProc p(c, QStringLiteral("PR_FEI070_01"));
    p.setParam(QStringLiteral("AGUBUN"), s.gubun);
    p.setParam(QStringLiteral("ACOUPONNO"), s.couponNo);
    p.setParam(QStringLiteral("AEVENTNO"), kEvent);
    p.setParam(QStringLiteral("AEVENTNAME"), QStringLiteral("한빛여행사 곤도라 투어"));
    p.setParam(QStringLiteral("ASEQNO"), s.seqNo);
    p.setParam(QStringLiteral("AUSENAME"), s.user);
    p.setParam(QStringLiteral("AUSEINWON"), s.count);
    p.setParam(QStringLiteral("ADAESOGUBUN"), s.daeso);
    p.setParam(QStringLiteral("AFROMDATE"), s.from);
    p.setParam(QStringLiteral("ATODATE"), s.to);
    p.setParam(QStringLiteral("AMOBILENO"), s.mobile);
    p.setParam(QStringLiteral("AREMARKS"), QStringLiteral("단체 곤도라"));
    p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10100040"));
    p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
    p.exec();
}

// Returns the database's refusal text, or an empty string when the send went through. Only
// db::DbError is caught.
QString refusalOf(db::Connection &c, const Send &s) {
    try {
        sendCoupon(c, s);
    } catch (const db::DbError &e) {
        return e.message();
    }
    return QString();
}

class Fei070Test : public CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        if (IsSkipped())
            return;
        // The children's ride of the banquet on a children's menu.
        for (const char *sql : {"INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, DAESO_CODE) "
                                "VALUES ('5002', 'S2002', '곤도라 왕복(소인)', 10000, 'Y', '2')",
                                "UPDATE FA013MS SET MENU_CODE = 'S2002' WHERE EVENT_NO = '4146000011' AND KEY_SEQ = 2"}) {
            db::Query q(db(), QString::fromUtf8(sql));
            q.exec();
        }
    }
    // Everything a send writes, as one text.
    QString written() {
        // Joins, separated by '/', the members numbered with 46, the coupon history, the outbox
        // count and the last number of numbering code 46. One comparison then shows whether a send
        // wrote anything anywhere.
        return rowsOf(db(), QStringLiteral("SELECT MEMBER_NO, USE_DATE_TO, COMPANY_NAME FROM BA040MS "
                                           "WHERE MEMBER_NO LIKE '46%' ORDER BY MEMBER_NO"))
                   .join(QLatin1Char(';')) +
               QLatin1Char('/') +
               rowsOf(db(), QStringLiteral("SELECT COUPON_NO, SEQ_NO, H_GUBUN FROM FE070MS ORDER BY COUPON_NO, SEQ_NO"))
                   .join(QLatin1Char(';')) +
               QLatin1Char('/') + value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX")) + QLatin1Char('/') +
               value(QStringLiteral("SELECT LAST_NO FROM AX010MS WHERE MEMBER_NO_CODE = '46'"));
    }
    TfrmFEI070 *openHandedOver() {
        // The handover entry makes the screen open on the banquet.
        app::HandOverList().append(QStringLiteral("FEI070"), kEvent, app::HandOverTag);
        auto *s = show(new TfrmFEI070);
        return s;
    }
};

TEST_P(Fei070Test, SendsWriteMemberHistoryAndOneMessageAndCancelEndsTheCoupon) {
    sendCoupon(db(), {});
    const QString no = QStringLiteral("4600010100");
    // The new member holds the banquet as its main member, the use period, the user as company
    // name and the head count in BIRTH_DAY. The mobile decodes to digits without hyphens.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT MEMBER_GROUP_CODE, MAIN_MEMBER_NO, PASSWORD_NO, USE_DATE_FROM, "
                                          "USE_DATE_TO, COMPANY_NAME, BIRTH_DAY, FN_ZA010MS_04(MOBILE_TEL) FROM BA040MS "
                                          "WHERE MEMBER_NO = '4600010100'")),
              QStringList{QStringLiteral("46|4146000011|1|20261215|20261215|김여행|40|01023456789")});
    // The mobile is stored protected in every table.
    EXPECT_NE(value(QStringLiteral("SELECT MOBILE_TEL FROM BA040MS WHERE MEMBER_NO = '4600010100'")),
              QStringLiteral("01023456789"));
    EXPECT_NE(value(QStringLiteral("SELECT MOBILE_NUMBER FROM FE070MS")), QStringLiteral("01023456789"));
    EXPECT_NE(value(QStringLiteral("SELECT RECIPIENT FROM MSG_OUTBOX")), QStringLiteral("01023456789"));
    EXPECT_EQ(value(QStringLiteral("SELECT FN_ZA010MS_04(MOBILE_NUMBER) FROM FE070MS")), QStringLiteral("01023456789"));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT BARCODE, REF_NO, STATUS FROM MSG_OUTBOX")),
              QStringList{QStringLiteral("4600010100|4600010100|대기")});
    // One send gives one member, history seq 1, one message and last number 101.
    EXPECT_EQ(written(), QStringLiteral("4600010100|20261215|김여행/4600010100|1|신규/1/101"));

    // Re-sent: a second entry and a second message, the same number.
    Send resend;
    resend.couponNo = no;
    resend.user = QStringLiteral("박여행");
    // A re-send with the coupon number adds history seq 2 and a second message. It keeps the
    // number and LAST_NO 101 and replaces the company name with the new user.
    sendCoupon(db(), resend);
    EXPECT_EQ(written(), QStringLiteral("4600010100|20261215|박여행/4600010100|1|신규;4600010100|2|재발송/2/101"));

    // Refusals write nothing.
    const QString before = written();
    struct Refused {
        const char *what;
        Send send;
        QString message;
    };
    Send otherLine = resend;
    otherLine.seqNo = QStringLiteral("2");
    Send cancelWithout;
    cancelWithout.gubun = QStringLiteral("C");
    Send cancelledLine;
    cancelledLine.seqNo = QStringLiteral("4");
    Send shortName;
    shortName.user = QStringLiteral("김");
    Send zero;
    zero.count = QStringLiteral("0");
    Send shortMobile;
    shortMobile.mobile = QStringLiteral("0101234");
    const Refused refused[] = {
        {"another line's coupon", otherLine, QStringLiteral("이 연회 항목의 쿠폰이 아닙니다: 4600010100")},
        {"cancel without a number", cancelWithout, QStringLiteral("취소할 쿠폰번호가 없습니다.")},
        {"a cancelled line", cancelledLine, QStringLiteral("취소된 항목에는 쿠폰을 발송할 수 없습니다.")},
        {"one syllable", shortName, QStringLiteral("사용자명이 등록되지 않았습니다.")},
        {"count 0", zero, QStringLiteral("이용인원이 등록되지 않았습니다.")},
        {"short mobile", shortMobile, QStringLiteral("핸드폰번호가 등록되지 않았습니다.")},
    };
    for (const Refused &r : refused) {
        EXPECT_EQ(refusalOf(db(), r.send), r.message) << r.what;
        EXPECT_EQ(written(), before) << r.what;
    }

    // A coupon that ended yesterday is not re-sent; one ending today is.
    db::Query end(db(), QStringLiteral("UPDATE BA040MS SET USE_DATE_TO = :d WHERE MEMBER_NO = '4600010100'"));
    end.setParam(QStringLiteral("d"), QStringLiteral("20261214"));
    end.exec();
    EXPECT_EQ(refusalOf(db(), resend), QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다."));
    end.setParam(QStringLiteral("d"), QStringLiteral("20261215"));
    end.exec();
    EXPECT_EQ(refusalOf(db(), resend), QString());

    // A cancel ends the coupon on the day given and queues no message.
    Send cancel = resend;
    cancel.gubun = QStringLiteral("C");
    // The cancel writes history seq 4 and sets the member's end day to the given day. The outbox
    // stays at 3 messages.
    cancel.to = QStringLiteral("20261214");
    sendCoupon(db(), cancel);
    EXPECT_EQ(written(), QStringLiteral("4600010100|20261214|박여행/4600010100|1|신규;4600010100|2|재발송;"
                                        "4600010100|3|재발송;4600010100|4|취소/3/101"));
}

TEST_P(Fei070Test, AFailureAfterTheHistoryLeavesNothing) {
    const QString before = written();
    Send s;
    // A 2000-character kind outgrows the message. The refusal comes after the history was written,
    // yet the snapshot is unchanged.
    s.daeso = QString(2000, QLatin1Char('x'));   // the message outgrows what the outbox takes
    EXPECT_TRUE(refusalOf(db(), s).startsWith(QStringLiteral("보낼 내용이 너무 깁니다")));
    EXPECT_EQ(written(), before);
}

TEST_P(Fei070Test, TwoConnectionsAtOnceDrawTwoNumbers) {
    std::latch start(2);
    QString errors[2];
    auto run = [&](int i) {
        db::Connection c;
        c.open(database().params());
        Send s;
        s.seqNo = QString::number(i + 1);
        start.arrive_and_wait();
        db::Transaction t(c, true);
        errors[i] = refusalOf(c, s);
        // Commits only a send that was not refused.
        if (errors[i].isEmpty())
            t.commit();
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    // Both sends succeed with distinct numbers and queue one message each.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE MEMBER_NO LIKE '46%' ORDER BY MEMBER_NO")),
              (QStringList{QStringLiteral("4600010100"), QStringLiteral("4600010200")}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX")), QStringLiteral("2"));
}

TEST_P(Fei070Test, HandedOverBanquetListsItsLinesNextMonthsToo) {
    TfrmFEI070 *s = openHandedOver();
    EXPECT_EQ(s->edt_Sale_Date_From->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s->wlbl_name->text(), QStringLiteral("한빛여행사 곤도라 투어"));
    QStringList lines;
    // Columns 4, 5 and 7 are the line, its day and the adult or child kind.
    for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
        lines << s->rgrGrid->cell(r, 4) + QLatin1Char(':') + s->rgrGrid->cell(r, 5) + QLatin1Char(':') +
                     s->rgrGrid->cell(r, 7);
    // The cancelled line is not listed; the last day's line is next month's.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1:20261215:대인"), QStringLiteral("2:20261215:소인"),
                                  QStringLiteral("3:") + value(QStringLiteral("SELECT DATE_TO FROM FA010MS WHERE "
                                                                              "EVENT_NO = '4146000011'")) +
                                      QStringLiteral(":대인")}));
    // The last line's day is the banquet's end day, which lies past the year's last day.
    EXPECT_GT(s->rgrGrid->cell(2, 5), QStringLiteral("20261231"));
}

TEST_P(Fei070Test, PanelRefusesBadInputWithFocusAndWritesNothing) {
    TfrmFEI070 *s = openHandedOver();
    struct Case {
        const char *what;
        QString user, count, mobile, message;
    };
    const Case cases[] = {
        {"one syllable", QStringLiteral("김"), QStringLiteral("40"), QStringLiteral("01023456789"),
         QStringLiteral("사용자명이 등록되지 않았습니다.")},
        {"three letters", QStringLiteral("abc"), QStringLiteral("40"), QStringLiteral("01023456789"),
         QStringLiteral("사용자명이 등록되지 않았습니다.")},
        {"count 0", QStringLiteral("김여행"), QStringLiteral("0"), QStringLiteral("01023456789"),
         QStringLiteral("이용인원이 등록되지 않았습니다.")},
        {"count abc", QStringLiteral("김여행"), QStringLiteral("abc"), QStringLiteral("01023456789"),
         QStringLiteral("이용인원이 등록되지 않았습니다.")},
        {"no mobile", QStringLiteral("김여행"), QStringLiteral("40"), QString(),
         QStringLiteral("핸드폰번호가 등록되지 않았습니다.")},
        {"short mobile", QStringLiteral("김여행"), QStringLiteral("40"), QStringLiteral("0101234"),
         QStringLiteral("핸드폰번호가 등록되지 않았습니다.")},
    };
    const QString before = written();
    for (const Case &c : cases) {
        // Each case opens the panel again and retypes all three fields.
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        ASSERT_FALSE(s->pan_Mobille->isHidden()) << c.what;
        EXPECT_FALSE(s->chk_CouponCancel->isEnabled()) << c.what << ": a new coupon has nothing to cancel";
        retype(s->edt_User, c.user);
        retype(s->edt_Inwon, c.count);
        retype(s->edt_MmsMobileNo, c.mobile);
        prompts.clear();
        QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.what;
        // The expected focus follows the message: user name, head count, otherwise the mobile.
        QWidget *expected = c.message.startsWith(QStringLiteral("사용자"))   ? static_cast<QWidget *>(s->edt_User)
                            : c.message.startsWith(QStringLiteral("이용인원")) ? static_cast<QWidget *>(s->edt_Inwon)
                                                                               : static_cast<QWidget *>(s->edt_MmsMobileNo);
        EXPECT_EQ(QApplication::focusWidget(), expected) << c.what;
        EXPECT_FALSE(s->pan_Mobille->isHidden()) << c.what << ": the panel keeps what was typed";
        EXPECT_EQ(written(), before) << c.what;
    }

    // Two syllables pass: the coupon is listed with its history.
    retype(s->edt_User, QStringLiteral("김여"));
    retype(s->edt_Inwon, QStringLiteral("40"));
    retype(s->edt_MmsMobileNo, QStringLiteral("010-2345-6789"));
    prompts.clear();
    QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));
    EXPECT_TRUE(s->pan_Mobille->isHidden());
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1);
    EXPECT_EQ(s->rgrGridDetail->cell(0, 0), QStringLiteral("4600010100"));
    // The grid shows the decoded mobile without hyphens.
    EXPECT_EQ(s->rgrGridDetail->cell(0, 7), QStringLiteral("01023456789")) << "decoded on screen";
    ASSERT_EQ(s->rgrGridHistory->rowCount(), 1);
    EXPECT_EQ(s->rgrGridHistory->cell(0, 2), QStringLiteral("신규"));
}

TEST_P(Fei070Test, ExpiredCouponIsNotReSentAndCancelEndsItYesterday) {
    sendCoupon(db(), {});
    db::Query end(db(), QStringLiteral("UPDATE BA040MS SET USE_DATE_TO = '20261214' WHERE MEMBER_NO = '4600010100'"));
    end.exec();
    TfrmFEI070 *s = openHandedOver();
    ASSERT_EQ(s->rgrGridDetail->rowCount(), 1);
    prompts.clear();
    // Double-clicking a coupon whose end day has passed refuses the re-send and keeps the panel
    // closed.
    emit s->rgrGridDetail->cellDoubleClicked(0, 0);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("사용기간이 지난 쿠폰입니다. 재발송이 불가합니다.")});
    EXPECT_TRUE(s->pan_Mobille->isHidden());

    db::Query today(db(), QStringLiteral("UPDATE BA040MS SET USE_DATE_TO = '20261215' WHERE MEMBER_NO = '4600010100'"));
    today.exec();
    // Cancel then search reads the coupon again with its end day set back to the send day.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    prompts.clear();
    emit s->rgrGridDetail->cellDoubleClicked(0, 0);
    EXPECT_EQ(prompts.texts(), QStringList());
    ASSERT_FALSE(s->pan_Mobille->isHidden());
    EXPECT_EQ(s->edt_CouponNo->text(), QStringLiteral("4600010100"));
    EXPECT_EQ(s->edt_MmsMobileNo->text(), QStringLiteral("01023456789"));
    EXPECT_EQ(QApplication::focusWidget(), s->edt_MmsMobileNo);
    ASSERT_TRUE(s->chk_CouponCancel->isEnabled());
    // Ticking cancel sets the end day to the day before the send day, and the send writes that end
    // day and a cancel history row.
    QTest::mouseClick(s->chk_CouponCancel, Qt::LeftButton, {}, QPoint(8, s->chk_CouponCancel->height() / 2));
    EXPECT_EQ(s->edt_DateTo->value(), QStringLiteral("20261214"));
    QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '4600010100'")),
              QStringLiteral("20261214"));
    EXPECT_EQ(value(QStringLiteral("SELECT H_GUBUN FROM FE070MS WHERE SEQ_NO = 2")), QStringLiteral("취소"));
    // The outbox still holds only the first message. A cancel queues none.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX")), QStringLiteral("1"));
}

// A coupon sent through every fault a COMMIT can meet on the engine: stored
// and told so, or told it cannot be known with the panel as typed; sent
// again it is read back first, never sent twice.
TEST_P(Fei070Test, ASendWhoseCommitFailsIsToldWhatWasStoredAndNeverSentTwice) {
    TfrmFEI070 *s = nullptr;
    test_support::FaultedSave send;
    send.name = "a new coupon";
    send.prepare = [&](int) {
        s = openHandedOver();
        QTest::mouseClick(s->bbtMobile, Qt::LeftButton);
        retype(s->edt_User, QStringLiteral("김여행"));
        retype(s->edt_Inwon, QStringLiteral("40"));
        retype(s->edt_MmsMobileNo, QStringLiteral("010-2345-6789"));
    };
    send.save = [&] { QTest::mouseClick(s->bbt_MmsSend, Qt::LeftButton); };
    // The snapshot is "history rows/outbox rows", for example "1/1" after one send.
    send.stored = [](db::Connection &c) {
        return cell(c, QStringLiteral("SELECT COUNT(*) FROM FE070MS")) + QLatin1Char('/') +
               cell(c, QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX"));
    };
    send.toldSaved = [&](const QStringList &told) {
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s->statusMessage(), QStringLiteral("자료를 저장했습니다."));
        EXPECT_TRUE(s->pan_Mobille->isHidden());
    };
    // When the outcome cannot be known, the panel stays open with the typed user and count.
    send.kept = [&] {
        EXPECT_FALSE(s->pan_Mobille->isHidden());
        EXPECT_EQ(s->edt_User->text(), QStringLiteral("김여행"));
        EXPECT_EQ(s->edt_Inwon->text(), QStringLiteral("40"));
    };
    send.readsBack = true;
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {send}, kEvent);
}

PILO_DB_TEST_SUITE(Fei070Test);

} // namespace fei070_test
