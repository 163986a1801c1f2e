// The outlet report viewers: each asks the loopback report server for its
// report with its exact parameter string, the month steps across the year,
// a month or date that is none asks nothing, and the office lookup.
#include "outlet_sales/fcs_report_viewers.h"

#include "app/report_declaration.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/outlet_sales/pos_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/lookup_driver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace fcs_viewers_test {

using namespace outlet_sales;

// StepMonth is given a fixed today. A valid month is stepped with the year carried over. An empty
// or blank text, month 13, month 00 or non-digits fall back to today's month and step from there,
// so "202413" +1 gives the month after today's.
TEST(StepMonth, StepsOneMonthAndWrapsTheYear) {
    const struct {
        const char *text;
        int delta;
        const char *expected;
    } cases[] = {
        {"202401", -1, "202312"}, {"202412", +1, "202501"}, {"", +1, "202701"},   // today 2026-12-16
        {"  ", -1, "202611"},     {"202606", -1, "202605"}, {"202606", +1, "202607"},
        {"202413", +1, "202701"}, {"2024ab", -1, "202611"}, {"202400", +1, "202701"},
    };
    // The failure message names the input text and the step so a failing case can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(StepMonth(QString::fromLatin1(c.text), c.delta, QStringLiteral("20261216")),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.delta;
}

class Viewers : public pos_test::ReportServerTest {
protected:
    bool nothingAsked() {
        // Waiting 50 ms lets any request that was sent reach the server before the list is
        // checked; without it, a stray request could go unseen.
        QTest::qWait(50);
        return server.requests().isEmpty();
    }
};

// Every report path starts with this folder.
const QString M = QStringLiteral("/REPORT/단체관리/");

TEST_P(Viewers, TheMonthTabsAskForTheirMonthAndStepIt) {
    const struct {
        const char *id, *file;
    } tabs[] = {{"FCS110", "임대업장실적보고.mrd"},
                {"FCS120", "임대업장세부실적.mrd"},
                {"FCS130", "임대업장매출분지급현황.mrd"},
                {"FCS092", "임대업장월별단체이용매출분비교내역.mrd"}};
    // All four forms share the MonthReportTab members, so one loop body drives each through the
    // same steps.
    for (const auto &t : tabs) {
        SCOPED_TRACE(t.id);
        MonthReportTab *s = nullptr;
        const QString id = QString::fromLatin1(t.id);
        if (id == "FCS110")
            s = show<TfrmFCS110>();
        else if (id == "FCS120")
            s = show<TfrmFCS120>();
        else if (id == "FCS130")
            s = show<TfrmFCS130>();
        else
            s = show<TfrmFCS092>();
        ASSERT_NE(s->medMonth, nullptr);
        // The month starts at the fixture's current month.
        EXPECT_EQ(s->medMonth->value(), "202612");
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        // The request is the path, the report file and " /rp [month]".
        EXPECT_EQ(asked(), M + QString::fromUtf8(t.file) + " /rp [202612]");
        EXPECT_EQ(s->Rdviewer401->ZoomRatio(), 90);
        // Month tabs open at 90 percent with auto-adjust off, unlike FCS135 below.
        EXPECT_EQ(s->Rdviewer401->AutoAdjust(), 0);
        QTest::mouseClick(s->btnPlus, Qt::LeftButton);
        // Plus carries into the next year; two minuses from there land one month before the start.
        EXPECT_EQ(s->medMonth->value(), "202701");
        EXPECT_TRUE(nothingAsked()) << "a step opens nothing";
        QTest::mouseClick(s->btnMinus, Qt::LeftButton);
        QTest::mouseClick(s->btnMinus, Qt::LeftButton);
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        EXPECT_EQ(asked(), M + QString::fromUtf8(t.file) + " /rp [202611]");
        // Month 13 is refused with one prompt; prompts are cleared first so the list compares
        // exactly.
        s->medMonth->setValue(QStringLiteral("202613"));
        prompts.clear();
        QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{"일자가 잘못되었습니다."});
        EXPECT_TRUE(nothingAsked());
    }
}

TEST_P(Viewers, TheDayPeriodAndThreeMonthReportsAskForTheirStrings) {
    // FCS135 sends today's date as its only parameter.
    auto *d = show<TfrmFCS135>();
    QTest::mouseClick(d->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "임대업장후불상세현황.mrd /rp [20261216]");
    EXPECT_EQ(d->Rdviewer401->AutoAdjust(), 1) << "fitted after opening";
    // The date field is reached by name through the declared report's fields and cast to set its
    // value; the 31st of the 11th month does not exist.
    static_cast<platform::TwMaskEdit *>(d->declaredReport()->fields().widget("aDate"))->setValue("20261131");
    prompts.clear();
    QTest::mouseClick(d->bbSearch, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"일자가 잘못되었습니다."});
    EXPECT_TRUE(nothingAsked());

    auto *share = show<TfrmFCS140>();
    app::list::SearchFields &f = share->declaredReport()->fields();
    static_cast<platform::TwMaskEdit *>(f.widget("aFrom"))->setValue("20261201");
    QTest::mouseClick(share->bbtSearch, Qt::LeftButton);
    // FCS140 sends from, to and office in brackets, keeping an empty pair when no office is
    // entered.
    EXPECT_EQ(asked(), M + "임대업장매출점유율현황.mrd /rp [20261201] [20261216] []") << "no office: empty";
    f.edit("aOffice")->setText("002");
    EXPECT_EQ(f.nameLabel("aOffice")->text(), "서울영업소");
    QTest::mouseClick(share->bbtSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "임대업장매출점유율현황.mrd /rp [20261201] [20261216] [002]");
    // An unknown code leaves the name label empty.
    f.edit("aOffice")->setText("999");
    EXPECT_EQ(f.nameLabel("aOffice")->text(), "");

    auto *three = show<TfrmFJS010>();
    // FJS010 asks on being shown and sends no parameters; the path keeps a trailing space after
    // the file name.
    EXPECT_EQ(asked(), M + "3months_sale.mrd ") << "opened when shown";
    QTest::mouseClick(three->bbSearch, Qt::LeftButton);
    EXPECT_EQ(asked(), M + "3months_sale.mrd ") << "and again on 조회";
}

TEST_P(Viewers, TheOfficeLookupListsTheSalesOfficesAndFillsTheField) {
    // A row with a blank code is seeded under the office head, so the list below shows it must be
    // skipped.
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0020', ' ', '빈 코드')");
    auto *s = show<TfrmFCS140>();
    app::list::SearchFields &f = s->declaredReport()->fields();
    QStringList listed;
    // The first lambda opens the lookup; the second reads the dialog's codes and chooses 003,
    // which fills the edit and its name label.
    lookup_driver::withLookup([&] { QTest::mouseClick(f.lookupButton("aOffice"), Qt::LeftButton); },
                              [&](app::TfrmFAH010 &d) {
                                  listed = lookup_driver::codes(d.grdR_Help);
                                  lookup_driver::choose(d, QStringLiteral("003"));
                              });
    EXPECT_EQ(listed, (QStringList{"001", "002", "003"})) << "a blank code is no office";
    EXPECT_EQ(f.edit("aOffice")->text(), "003");
    EXPECT_EQ(f.nameLabel("aOffice")->text(), "부산영업소");
}

PILO_DB_TEST_SUITE(Viewers);

} // namespace fcs_viewers_test
