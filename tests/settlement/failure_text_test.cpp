// What a failed save tells the clerk, by what the database said.
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "settlement/event_refusal.h"

#include <gtest/gtest.h>

namespace failure_text_test {

TEST(FailureText, TheLeadWithWhatBecameOfTheDatabaseTheRefusalsOwnWordsAndNeverFailedForAnUnknownOutcome) {
    const QString lead = QStringLiteral("자료를 저장하지 못했습니다");
    const QString unknown = db::commitUnknownSentence(QStringLiteral("영업장 4001 빌 3"));
    // A failure of the database names what became of it, in the system's
    // words (never the engine's text); one that says nothing of the kind
    // leaves the lead alone.
    const struct {
        const char *message;
        const char *code;
        QString told;
    } failures[] = {
        {"database or disk is full", "13", lead + QStringLiteral("\n데이터베이스의 저장 공간이 부족합니다. 관리자에게 알리십시오.")},
        {"could not extend file", "53100", lead + QStringLiteral("\n데이터베이스의 저장 공간이 부족합니다. 관리자에게 알리십시오.")},
        {"disk I/O error", "10", lead + QStringLiteral("\n데이터베이스 파일을 읽거나 쓰지 못했습니다. 관리자에게 알리십시오.")},
        {"server closed the connection unexpectedly", "", lead + QStringLiteral("\n데이터베이스 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.")},
        {"database is locked", "5", lead + QStringLiteral("\n다른 작업장에서 이 자료를 사용하고 있습니다. 잠시 후 다시 시도하십시오.")},
        {"canceling statement due to statement timeout", "57014",
         lead + QStringLiteral("\n데이터베이스가 제때 응답하지 않아 기다리기를 멈췄습니다. 잠시 후 다시 시도하십시오.")},
        {"syntax error at or near \"X\"", "42601", lead},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.message);
        const db::DbError e(QString::fromUtf8(f.message), QString::fromLatin1(f.code));
        EXPECT_EQ(settlement::FailureText(lead, e), f.told);
        EXPECT_FALSE(settlement::FailureText(lead, e).contains(QString::fromUtf8(f.message)));
        // The contract save and the payment dialog tell it the same way.
        EXPECT_EQ(db::withReason(lead, e), f.told);
    }
    EXPECT_EQ(settlement::FailureText(lead, db::ProcedureError(QStringLiteral("이미 종료된 연회입니다."))),
              lead + QStringLiteral("\r\n\r\n이미 종료된 연회입니다."));
    const QString told = settlement::FailureText(
        lead, db::CommitOutcomeUnknown(unknown, QStringLiteral("disk I/O error"), QStringLiteral("10")));
    EXPECT_EQ(told, unknown);
    EXPECT_FALSE(told.contains(lead));
}

} // namespace failure_text_test
