// One contract total: the rule of app/contract_total.h over a contract of all
// six kinds (rooms of several rooms and nights over a weekend, golf), its SQL
// fragments against its C++ function, an amount beyond 64 bits, and the
// settlement screen showing the same figure with contract lines that add up
// to it; both engines.
#include "app/contract_total.h"
#include "db/query.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "settlement/fdi010_settlement_panels.h"
#include "settlement/settlement_figures.h"
#include "tests/settlement/fdi010_test_support.h"
#include "tests/support/all_kinds_contract.h"
#include "tests/support/prompt_recorder.h"

#include <stdexcept>

namespace contract_total_test {

using app::contract::Kind;
using test_support::kAllKinds;

class ContractTotal : public fdi010_test::Fdi010Test {
protected:
    void SetUp() override {
        Fdi010Test::SetUp();
        if (IsSkipped())
            return;
        test_support::insertAllKindsContract(db());
    }
    qint64 sql(const QString &expr) {
        db::Query q(db(), QStringLiteral("SELECT %1 AS V FROM DUAL").arg(expr));
        q.setParam(QStringLiteral("e"), kAllKinds.eventNo);
        q.open();
        return q.int64(QStringLiteral("V"));
    }
};

TEST_P(ContractTotal, EveryKindByTheRuleInCxxAndInSqlAlike) {
    const app::contract::ContractTotal t = app::contract::contractTotal(db(), kAllKinds.eventNo);
    const struct {
        Kind kind;
        qint64 amount;
    } cases[] = {{Kind::Rooms, kAllKinds.rooms},         {Kind::Golf, kAllKinds.golf},
                 {Kind::FoodBeverage, kAllKinds.food},   {Kind::Ancillary, kAllKinds.ancillary},
                 {Kind::Sports, kAllKinds.sports},       {Kind::Seminar, kAllKinds.seminar}};
    for (const auto &c : cases) {
        EXPECT_EQ(t.of(c.kind), c.amount) << int(c.kind);
        EXPECT_EQ(sql(app::contract::kindTotalSql(c.kind, QStringLiteral(":e"))), c.amount) << int(c.kind);
    }
    EXPECT_EQ(t.total, kAllKinds.total);
    EXPECT_EQ(sql(app::contract::contractTotalSql(QStringLiteral(":e"))), kAllKinds.total);
    EXPECT_EQ(settlement::settlementFigures(db(), kAllKinds.eventNo).contractTotal, kAllKinds.total);
    // The lines in use, one each; the withdrawn ones stay out.
    EXPECT_EQ(app::contract::linesInUse(db(), kAllKinds.eventNo).size(), 2 + 1 + 1 + 1 + 1 + 1);
    // A number without a contract has no total.
    EXPECT_EQ(app::contract::contractTotal(db(), QStringLiteral("4126129999")).total, 0);
    EXPECT_EQ(app::contract::contractTotal(db(), QString()).total, 0);
}

TEST_P(ContractTotal, AnAmountBeyond64BitsIsRefusedNeverWrapped) {
    db().execute(QStringLiteral("UPDATE FA013MS SET SALE_AMT = 999999999999999999, PERSON_CNT = 9999 "
                                "WHERE EVENT_NO = '%1' AND FUNC_CODE = '1' AND KEY_SEQ = 1")
                     .arg(kAllKinds.eventNo));
    EXPECT_THROW(app::contract::contractTotal(db(), kAllKinds.eventNo), std::overflow_error);
    qint64 out = 0;
    EXPECT_FALSE(app::contract::lineAmount(Kind::FoodBeverage, 999999999999999999LL, 9999, &out));
    EXPECT_TRUE(app::contract::lineAmount(Kind::Golf, 999999999999999999LL, 9999, &out));
    EXPECT_EQ(out, 999999999999999999LL) << "golf's amount is its own, not times persons";
}

TEST_P(ContractTotal, TheSettlementScreenShowsTheRulesTotalAndItsLinesAddUpToIt) {
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope scope(prompts);
    show();
    search(kAllKinds.eventNo);
    ASSERT_TRUE(prompts.empty()) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(screen->nl_Contract->value(), kAllKinds.total);
    EXPECT_NE(screen->nl_Contract->value(), kAllKinds.storedTotal);
    // "객실료" is the line total of rooms x nights, not the weekday rate.
    const QList<platform::Grid *> grids = screen->colContract->grids();
    ASSERT_EQ(grids.size(), 6);
    EXPECT_EQ(grids[0]->rowCount(), 2);
    EXPECT_EQ(grids[0]->cell(0, QStringLiteral("객실료")), QStringLiteral("1600000"));
    EXPECT_EQ(grids[0]->cell(1, QStringLiteral("객실료")), QStringLiteral("720000"));
    EXPECT_EQ(grids[1]->cell(0, QStringLiteral("금액")), QStringLiteral("700000"));
    const qint64 perKind[] = {kAllKinds.rooms,  kAllKinds.golf,   kAllKinds.food,
                              kAllKinds.ancillary, kAllKinds.sports, kAllKinds.seminar};
    qint64 listed = 0;
    for (int k = 0; k < grids.size(); ++k) {
        qint64 kind = 0;
        const int amount = grids[k]->columnCount() - 1;   // the amount is the last column
        for (int r = 0; r < grids[k]->rowCount(); ++r)
            kind += grids[k]->cell(r, amount).toLongLong();
        EXPECT_EQ(kind, perKind[k]) << k;
        listed += kind;
    }
    EXPECT_EQ(listed, screen->nl_Contract->value());
}

PILO_DB_TEST_SUITE(ContractTotal);

} // namespace contract_total_test
