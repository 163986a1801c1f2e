// The web members who may receive text messages: more than two log-ins and
// consent; the level and season-pass choices of each search alone restrict
// the list; the season year is that of the database day 150 days back.
#include "customers/fei100_web_members.h"
#include "db/stored_proc.h"
#include "db/transaction.h"
#include "platform/widgets/edit_widgets.h"

#include "tests/customers/customers_fixture.h"
#include "tests/support/commit_fault_rig.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace fei100_test {

using namespace customers_test;
using customers::TfrmFEI100;

class Fei100Test : public CustomersTest {};

TEST_P(Fei100Test, ChoicesOfEachSearchAndTheSeasonYearOfTheDatabaseDay) {
    // Season-pass applicants of the 2026 and 2027 seasons (the demo holds 정시즌's of 2026).
    for (const char *sql : {"INSERT INTO KG220MS (APPLY_NO, SEASON_YEAR, APPLICANT_NAME, ID_NO) "
                            "VALUES (20, '2026', '이일반', '8505052000000')",
                            "INSERT INTO KG220MS (APPLY_NO, SEASON_YEAR, APPLICANT_NAME, ID_NO) "
                            "VALUES (21, '2027', '김정회', '8001011999999')"}) {
        db::Query q(db(), QString::fromUtf8(sql));
        q.exec();
    }
    auto *s = show(new TfrmFEI100);
    EXPECT_TRUE(s->bbtSave->isHidden());
    EXPECT_TRUE(s->bbtAdd->isHidden());
    EXPECT_TRUE(s->bbtDelete->isHidden());
    EXPECT_TRUE(s->rbt_total->isChecked());
    struct Case {
        const char *what;
        QDate day;
        QRadioButton *TfrmFEI100::*level;
        bool season;
        QStringList listed;   // id:season:log-ins
    } cases[] = {
        {"May, everybody", {2027, 5, 10}, &TfrmFEI100::rbt_total, false,
         {"pilo05:시즌권:7", "pilo01::5", "pilo02:시즌권:3"}},
        {"May, season holders: last year's season", {2027, 5, 10}, &TfrmFEI100::rbt_total, true,
         {"pilo05:시즌권:7", "pilo02:시즌권:3"}},
        {"October, season holders: this year's", {2027, 10, 10}, &TfrmFEI100::rbt_total, true, {"pilo01:시즌권:5"}},
        {"full members", {2027, 5, 10}, &TfrmFEI100::rbt_Member, false, {"pilo05:시즌권:7", "pilo01::5"}},
        {"ordinary season holders", {2027, 5, 10}, &TfrmFEI100::rbt_Ilban, true, {"pilo02:시즌권:3"}},
        {"everybody again", {2027, 10, 10}, &TfrmFEI100::rbt_total, false,
         {"pilo05::7", "pilo01:시즌권:5", "pilo02::3"}},
    };
    for (const Case &c : cases) {
        clock.set(QDateTime(c.day, QTime(10, 0)));
        QRadioButton *level = s->*c.level;
        QTest::mouseClick(level, Qt::LeftButton, {}, QPoint(8, level->height() / 2));
        if (s->chk_season->isChecked() != c.season)
            QTest::mouseClick(s->chk_season, Qt::LeftButton, {}, QPoint(8, s->chk_season->height() / 2));
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        QStringList listed;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
            listed << s->rgrGrid->cell(r, 0) + QLatin1Char(':') + s->rgrGrid->cell(r, 4) + QLatin1Char(':') +
                          s->rgrGrid->cell(r, 5);
        EXPECT_EQ(listed, c.listed) << c.what;
        if (s->rgrGrid->rowCount() > 0 && c.listed.first().startsWith(QLatin1String("pilo05"))) {
            EXPECT_EQ(s->rgrGrid->cell(0, 2), QStringLiteral("010-9999-0000")) << "decoded";
        }
        QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    }
}

// The message panel: a send of the listed members goes into the message
// outbox as one waiting message each, numbered per date; an earlier send is
// loaded back; a refusal or a No writes nothing and keeps what was typed.
TEST_P(Fei100Test, ASendQueuesOneMessagePerListedMemberAndLoadsBack) {
    clock.set(QDateTime(QDate(2027, 5, 10), QTime(10, 0)));
    auto *s = show(new TfrmFEI100);
    EXPECT_EQ(s->msk_Send_Date->value(), QStringLiteral("20270510"));
    QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
    ASSERT_EQ(s->rgrGrid->rowCount(), 3);
    const auto count = [this](const char *table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); };

    // Nothing to say: refused, nothing written.
    QTest::mouseClick(s->bbt_Send, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("발송내용을 입력하십시오.")});
    s->edt_Title1->setText(QStringLiteral("[필로타모산] 봄 시즌 안내"));
    s->edt_Title2->setText(QStringLiteral("회원님께"));
    s->mem_Send_Text->setPlainText(QStringLiteral("5월 곤돌라 할인 행사가 열립니다.\n감사합니다."));
    // No keeps everything as typed.
    prompts.clear();
    prompts.answerNo();
    QTest::mouseClick(s->bbt_Send, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("조회된 회원 3명에게 보낼 문자를 발송 대기열에 넣으시겠습니까?")});
    EXPECT_EQ(count("MSG_OUTBOX"), "0");
    EXPECT_EQ(count("FE100MS"), "0");
    EXPECT_EQ(s->edt_Title1->text(), QStringLiteral("[필로타모산] 봄 시즌 안내"));

    prompts.clear();
    prompts.answerYes();
    QTest::mouseClick(s->bbt_Send, Qt::LeftButton);
    ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.texts()[1], QStringLiteral("3명에게 보낼 문자를 발송 대기열에 넣었습니다. (발송순번 1)"));
    EXPECT_EQ(s->edt_Send_Seq->text(), QStringLiteral("1"));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT SEND_DATE, SEND_SEQ, TITLE1, TITLE2, TARGET_CNT, U_EMP_NO FROM FE100MS")),
              QStringList{QStringLiteral("20270510|1|[필로타모산] 봄 시즌 안내|회원님께|3|10100040")});
    // Waiting for the sender, each protected recipient a listed member's.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("SELECT REF_NO, STATUS, MSG_TEXT FROM MSG_OUTBOX GROUP BY REF_NO, STATUS, MSG_TEXT")),
              QStringList{QStringLiteral("FEI10020270510-1|대기|[필로타모산] 봄 시즌 안내\n회원님께\n"
                                         "5월 곤돌라 할인 행사가 열립니다.\n감사합니다.")});
    EXPECT_EQ(count("MSG_OUTBOX"), "3");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX WHERE FN_ZA010MS_04(RECIPIENT) = '01099990000'")), "1");

    // A second send of the day is number 2.
    s->edt_Title1->setText(QStringLiteral("둘째 안내"));
    s->edt_Title2->clear();
    prompts.clear();
    prompts.answerYes();
    QTest::mouseClick(s->bbt_Send, Qt::LeftButton);
    EXPECT_EQ(s->edt_Send_Seq->text(), QStringLiteral("2"));
    EXPECT_EQ(count("MSG_OUTBOX"), "6");

    // Loading back: the sequence typed, else the date's last.
    s->edt_Title1->clear();
    s->mem_Send_Text->clear();
    s->edt_Send_Seq->setText(QStringLiteral("1"));
    prompts.clear();
    QTest::mouseClick(s->bbt_Load, Qt::LeftButton);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(s->edt_Title1->text(), QStringLiteral("[필로타모산] 봄 시즌 안내"));
    EXPECT_EQ(s->edt_Title2->text(), QStringLiteral("회원님께"));
    EXPECT_EQ(s->mem_Send_Text->toPlainText(), QStringLiteral("5월 곤돌라 할인 행사가 열립니다.\n감사합니다."));
    s->edt_Send_Seq->clear();
    QTest::mouseClick(s->bbt_Load, Qt::LeftButton);
    EXPECT_EQ(s->edt_Send_Seq->text(), QStringLiteral("2"));
    EXPECT_EQ(s->edt_Title1->text(), QStringLiteral("둘째 안내"));
    s->msk_Send_Date->setValue(QStringLiteral("20270509"));
    QTest::mouseClick(s->bbt_Load, Qt::LeftButton);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("불러올 발송내역이 없습니다."));
    EXPECT_EQ(s->edt_Title1->text(), QStringLiteral("둘째 안내")) << "what was typed stays";

    // A recipient that is no mobile number refuses the whole send.
    {
        db::Transaction t(db(), true);
        db::StoredProc p(db(), QStringLiteral("PR_FEI100MS_01"));
        p.setParam(QStringLiteral("ASEND_DATE"), QStringLiteral("20270510"));
        p.setParam(QStringLiteral("ASEND_TEXT"), QStringLiteral("안내"));
        p.setParam(QStringLiteral("ARECIPIENTS"), QStringLiteral("010-1234-5678\n02-123-4567"));
        EXPECT_THROW(p.exec(), db::DbError);
        t.rollback();
    }
    EXPECT_EQ(count("MSG_OUTBOX"), "6");
    EXPECT_EQ(count("FE100MS"), "2");
}

// A send to the listed members through every fault a COMMIT can meet on the
// engine: queued and told so, or told it cannot be known with the text as
// typed; sent again it is read back first, never queued twice.
TEST_P(Fei100Test, ASendWhoseCommitFailsIsToldWhatWasQueuedAndNeverQueuedTwice) {
    clock.set(QDateTime(QDate(2027, 5, 10), QTime(10, 0)));
    TfrmFEI100 *s = nullptr;
    const QString text = QStringLiteral("5월 곤돌라 할인 행사가 열립니다.");
    test_support::FaultedSave send;
    send.name = "a send of the list";
    send.prepare = [&](int n) {
        s = show(new TfrmFEI100);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        ASSERT_EQ(s->rgrGrid->rowCount(), 3);
        s->edt_Title1->setText(QStringLiteral("안내 %1").arg(n));
        s->mem_Send_Text->setPlainText(text);
        // The first save asks; one read back does not.
        prompts.answerYes();
    };
    send.save = [&] { QTest::mouseClick(s->bbt_Send, Qt::LeftButton); };
    send.stored = [](db::Connection &c) {
        return cell(c, QStringLiteral("SELECT COUNT(*) FROM FE100MS")) + QLatin1Char('/') +
               cell(c, QStringLiteral("SELECT COUNT(*) FROM MSG_OUTBOX"));
    };
    send.toldSaved = [&](const QStringList &told) {
        ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[1].startsWith(QStringLiteral("3명에게 보낼 문자를 발송 대기열에 넣었습니다."))) << told[1].toStdString();
    };
    send.retryTold = [&](const QStringList &told) {
        EXPECT_EQ(told, QStringList{QStringLiteral("3명에게 보낼 문자를 발송 대기열에 넣었습니다.")});
    };
    send.kept = [&] {
        EXPECT_EQ(s->mem_Send_Text->toPlainText(), text);
        EXPECT_TRUE(s->edt_Title1->text().startsWith(QStringLiteral("안내 ")));
    };
    send.readsBack = true;
    test_support::runThroughCommitFaults(engine(), db(), database(), prompts, {send},
                                         QStringLiteral("2027-05-10 일자의 문자 발송 대기열"));
}

PILO_DB_TEST_SUITE(Fei100Test);

} // namespace fei100_test
