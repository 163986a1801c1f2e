// What a failed save tells the clerk, by what the database said.
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "settlement/event_refusal.h"

#include <gtest/gtest.h>

namespace failure_text_test {

TEST(FailureText, TheLeadForAFailureTheRefusalsOwnWordsAndNeverFailedForAnUnknownOutcome) {
    const QString lead = QStringLiteral("자료를 저장하지 못했습니다");
    const QString unknown = db::commitUnknownSentence(QStringLiteral("영업장 4001 빌 3"));
    EXPECT_EQ(settlement::FailureText(lead, db::DbError(QStringLiteral("disk I/O error"), QStringLiteral("10"))), lead);
    EXPECT_EQ(settlement::FailureText(lead, db::ProcedureError(QStringLiteral("이미 종료된 연회입니다."))),
              lead + QStringLiteral("\r\n\r\n이미 종료된 연회입니다."));
    const QString told = settlement::FailureText(
        lead, db::CommitOutcomeUnknown(unknown, QStringLiteral("disk I/O error"), QStringLiteral("10")));
    EXPECT_EQ(told, unknown);
    EXPECT_FALSE(told.contains(lead));
}

} // namespace failure_text_test
