// The settlement screen's own saves when the database fails under them: a
// close (연회종료) or a result remark stored though its COMMIT reported an
// error is told saved and shown as stored, and a close whose outcome cannot
// be checked says so, never "저장하지 못했습니다", so nobody presses it again
// and reopens what was closed. The same for the rebuild of the settlement
// data (정산 데이타), which commits on its own.
#include "tests/settlement/fdi010_test_support.h"
#include "tests/support/commit_cut_proxy.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/sqlite_faults.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <sqlite3.h>

#include <memory>

using test_support::Engine;
using test_support::PromptRecorder;

namespace fdi010_fault_test {

using test_support::removeJournal;

class Fdi010Fault : public fdi010_test::Fdi010Test {
protected:
    QString finishDate() {
        return cell(QStringLiteral("SELECT COALESCE(FINISH_DATE, '') FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
    }
    QString version() {
        return cell(QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '%1'").arg(eventNo));
    }
    // "연회종료" of the demo event (money left: asked about first), or its reopen.
    void pressClose() {
        prompts.answerYes(screen->bbt_PointEnd->text() == QStringLiteral("연회종료") ? 2 : 1);
        QTest::mouseClick(screen->bbt_PointEnd, Qt::LeftButton);
    }
    // The close through a proxy that cuts the answer to its COMMIT; `refuse`
    // keeps the server out of reach after the cut.
    void closeThroughCut(bool refuse) {
        ASSERT_TRUE(proxy.start(database().params())) << proxy.failure().toStdString();
        through.open(proxy.params(database().params()));
        app::InstallDb(&through);
        show();
        search(eventNo);
        ASSERT_EQ(screen->bbt_PointEnd->text(), "연회종료");
        prompts.clear();
        if (refuse)
            proxy.armAndRefuse();
        else
            proxy.arm();
        pressClose();
        EXPECT_EQ(proxy.cuts(), 1);
    }
    void TearDown() override {
        delete screen;
        screen = nullptr;
        fdi010_test::Fdi010Test::TearDown();
    }

    PromptRecorder prompts;
    PromptRecorder::Scope scope{prompts};
    test_support::CommitCutProxy proxy;
    db::Connection through;
};

TEST_P(Fdi010Fault, ACloseStoredThoughTheJournalWasRemovedIsToldSavedAndTheReopenFollows) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    show();
    search(eventNo);
    ASSERT_EQ(screen->bbt_PointEnd->text(), "연회종료");
    const qint64 before = version().toLongLong();
    QString path = db().params().path;
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    pressClose();
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_EQ(prompts.texts(),
              (QStringList{settlement::TfrmFDI010::closingWithMoneyText(settlement::settlementFigures(db(), eventNo)),
                           QStringLiteral("연회가 종료되면 더이상 매출이 발생되지 않습니다.\r\n연회를 종료하시겠습니까?"),
                           QStringLiteral("자료를 정상적으로 저장했습니다.")}));
    EXPECT_EQ(finishDate().size(), 8);
    EXPECT_EQ(version().toLongLong(), before + 1);
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료 취소");
    // The clerk's next press is the reopen, told and stored as such.
    pressClose();
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    EXPECT_EQ(finishDate(), "");
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료");
}

TEST_P(Fdi010Fault, AResultRemarkStoredThoughTheJournalWasRemovedIsToldSaved) {
    if (engine() != Engine::Sqlite)
        GTEST_SKIP() << "a SQLite journal";
    show();
    search(eventNo);
    QTest::mouseClick(screen->Chk_Result, Qt::LeftButton, {}, QPoint(7, screen->Chk_Result->height() / 2));
    ASSERT_FALSE(screen->panResult->isHidden());
    screen->Memo_Remarks->setFocus();
    screen->Memo_Remarks->clear();
    QTest::keyClicks(screen->Memo_Remarks, QStringLiteral("paid in full"));
    QString path = db().params().path;
    sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
    QTest::mouseClick(screen->bbt_Result_Save, Qt::LeftButton);
    sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
    EXPECT_EQ(prompts.texts(), QStringList{"자료를 정상적으로 저장했습니다."});
    EXPECT_EQ(cell(QStringLiteral("SELECT RESULT_REMARKS FROM FA010DS WHERE EVENT_NO = '%1'").arg(eventNo)),
              "홍길동 카드 paid in full");
}

TEST_P(Fdi010Fault, ACloseWhoseCommitAnswerWasLostIsToldSavedAndClosedOnce) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    const qint64 before = version().toLongLong();
    closeThroughCut(false);
    EXPECT_EQ(prompts.lastText(), "자료를 정상적으로 저장했습니다.");
    EXPECT_EQ(finishDate().size(), 8);
    EXPECT_EQ(version().toLongLong(), before + 1);
    EXPECT_EQ(screen->bbt_PointEnd->text(), "연회종료 취소");
    app::InstallDb(&db());
}

TEST_P(Fdi010Fault, ACloseWhoseOutcomeCannotBeCheckedSaysSoAndNeverNotSaved) {
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "a server's connection";
    closeThroughCut(true);
    const QString told = prompts.lastText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("연회번호 %1의 연회종료을(를) 다시 조회하여").arg(eventNo))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("저장하지 못했습니다"))) << told.toStdString();
    EXPECT_EQ(finishDate().size(), 8) << "closed, as the clerk is told it may be";
    app::InstallDb(&db());
}

// The rebuild of the settlement data (the button in search mode) with its
// COMMIT failing under it: stored and said nothing of, as a rebuild that
// went through says nothing, or, when that cannot be told, the sentence
// naming the event's settlement data; never "자료를 저장하지 못했습니다" for
// rows that are stored. Pressed again it builds the same rows, never twice.
TEST_P(Fdi010Fault, ARebuildStoredUnderAFailedCommitIsNeverToldNotSavedAndTheRetryBuildsItOnce) {
    enum class Cut { JournalRemoved, AnswerCut, AnswerCutServerGone };
    const QList<Cut> cuts = engine() == Engine::Sqlite ? QList<Cut>{Cut::JournalRemoved}
                                                       : QList<Cut>{Cut::AnswerCut, Cut::AnswerCutServerGone};
    const QString rows = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(SALE_AMT), 0) FROM FA060MS "
                                        "WHERE EVENT_NO = '%1'").arg(eventNo);
    for (const Cut cut : cuts) {
        SCOPED_TRACE(cut == Cut::JournalRemoved ? "journal removed"
                     : cut == Cut::AnswerCut    ? "answer cut"
                                                : "answer cut, server gone");
        delete screen;
        screen = nullptr;
        std::unique_ptr<test_support::CommitCutProxy> cutter;
        db::Connection viaProxy;
        if (cut != Cut::JournalRemoved) {
            cutter = std::make_unique<test_support::CommitCutProxy>();
            ASSERT_TRUE(cutter->start(database().params())) << cutter->failure().toStdString();
            viaProxy.open(cutter->params(database().params()));
            app::InstallDb(&viaProxy);
        }
        show();
        search(eventNo);
        const QString built = cell(rows);
        ASSERT_NE(built.left(2), "0/");
        // The data gone since (as before a first rebuild), so the rebuild
        // writes rows the check can tell from those before it.
        db().execute(QStringLiteral("DELETE FROM FA060MS WHERE EVENT_NO = '%1'").arg(eventNo));
        QTest::keyClick(screen, Qt::Key_F8);
        ASSERT_TRUE(screen->isSearchMode());
        prompts.clear();
        QString path = db().params().path;
        if (cut == Cut::JournalRemoved)
            sqlite3_commit_hook(db().sqliteHandle(), &removeJournal, &path);
        else if (cut == Cut::AnswerCut)
            cutter->arm();
        else
            cutter->armAndRefuse();
        QTest::mouseClick(screen->bbt_Date_Construct, Qt::LeftButton);
        if (cut == Cut::JournalRemoved)
            sqlite3_commit_hook(db().sqliteHandle(), nullptr, nullptr);
        else
            EXPECT_EQ(cutter->cuts(), 1);
        if (cut == Cut::AnswerCutServerGone) {
            ASSERT_EQ(prompts.texts().size(), 1);
            const QString told = prompts.lastText();
            EXPECT_TRUE(told.startsWith(QStringLiteral("저장 여부를 확인하지 못했습니다."))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("연회번호 %1의 정산 데이타을(를) 다시 조회하여").arg(eventNo)))
                << told.toStdString();
        } else {
            EXPECT_EQ(prompts.texts(), QStringList()) << "a rebuild stored says nothing";
        }
        EXPECT_EQ(cell(rows), built) << "built, as the clerk is told it is or may be";
        // The clerk presses it again, on a sound connection: the same rows.
        app::InstallDb(&db());
        delete screen;
        screen = nullptr;
        show();
        QTest::keyClick(screen, Qt::Key_F8);
        screen->wedt_Event_No->setText(eventNo);
        prompts.clear();
        QTest::mouseClick(screen->bbt_Date_Construct, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList());
        EXPECT_EQ(cell(rows), built);
    }
}

PILO_DB_TEST_SUITE(Fdi010Fault);

} // namespace fdi010_fault_test
