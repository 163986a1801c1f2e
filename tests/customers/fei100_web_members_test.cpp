// The web members who may receive text messages: more than two log-ins and
// consent; the level and season-pass choices of each search alone restrict
// the list; the season year is that of the database day 150 days back.
#include "customers/fei100_web_members.h"

#include "tests/customers/customers_fixture.h"

#include <QCheckBox>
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

PILO_DB_TEST_SUITE(Fei100Test);

} // namespace fei100_test
