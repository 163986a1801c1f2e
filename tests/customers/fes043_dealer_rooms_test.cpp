// The dealers' room results (FES043) on both engines: room nights and sales
// per office, dealer and hotel in total and per check-in month, the office
// lookup and its label, nothing found, and the report pop-up's string.
#include "customers/fes043_dealer_rooms.h"
#include "tests/customers/agency_fixture.h"
#include "tests/support/lookup_driver.h"

#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"

#include <QLabel>
#include <QPushButton>

namespace fes043_dealer_rooms_test {

using customers::TfrmFES043;

class Fes043Test : public agency_test::AgencyTest {
protected:
    void SetUp() override {
        AgencyTest::SetUp();
        if (IsSkipped())
            return;
        for (const char *sql : {
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0020', '001', '본사')",
                 "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0020', '002', '서울영업소')",
                 "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '호텔A')",
                 "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1002', '호텔B')",
                 "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE, END_DATE) "
                 "VALUES ('2300000001', '한빛딜러', '001', '99991231')",
                 "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE, END_DATE) "
                 "VALUES ('2300000002', '바다딜러', '002', '99991231')",
                 "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME, COMPANY_CODE, END_DATE) "
                 "VALUES ('1010000001', '김사원', '001', '99991231')",
                 "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('2300000001', '한빛 딜러')",
                 "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('2300000002', '바다 딜러')",
             })
            exec(QString::fromUtf8(sql));
        // number, member, hotel, check-in, check-out, nights, rooms, state, rate of a day
        const char *stays[][9] = {
            {"3000000001", "2300000001", "1001", "20261205", "20261207", "2", "2", "R", "100000"},
            {"3000000002", "2300000001", "1001", "20260210", "20260211", "1", "1", "U", "150000"}, // February
            {"3000000003", "2300000002", "1002", "20260305", "20260308", "3", "1", "R", "50000"},  // March
            {"3000000004", "2300000001", "1001", "20261210", "20261211", "1", "1", "C", "90000"}, // cancelled
            {"3000000005", "1010000001", "1001", "20261210", "20261211", "1", "1", "R", "90000"}, // no dealer
            // Checked in before the period: counted in its check-in month.
            {"3000000006", "2300000001", "1001", "20251230", "20260102", "3", "1", "R", "100000"},
            {"3000000007", "2300000001", "1001", "20251201", "20251203", "2", "1", "R",
             "100000"}, // over before
        };
        for (const auto &s : stays) {
            exec(QStringLiteral("INSERT INTO CA010MS (RSV_NO, MEMBER_NO, UPJANG_CODE, CHECKIN_DATE, "
                                "CHECKOUT_DATE, NIGHTS, "
                                "ROOM_CNT, STATUS_CODE) VALUES ('%1', '%2', '%3', '%4', '%5', %6, %7, '%8')")
                     .arg(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]));
            const QDate in = QDate::fromString(QString::fromLatin1(s[3]), QStringLiteral("yyyyMMdd"));
            for (int d = 0; d < QString::fromLatin1(s[5]).toInt(); ++d)
                exec(QStringLiteral("INSERT INTO CA011DT (RSV_NO, USE_DATE, UPJANG_CODE, USE_AMT) VALUES "
                                    "('%1', '%2', '%3', %4)")
                         .arg(s[0], in.addDays(d).toString(QStringLiteral("yyyyMMdd")), s[2], s[8]));
        }
    }
    // Back to the search panel (Cancel), then F3.
    static void search(TfrmFES043 &s) {
        QApplication::setActiveWindow(&s);
        if (s.bbtCancel->isEnabled())
            QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
        QTest::keyClick(s.wedt_Date_From, Qt::Key_F3);
    }
    static QStringList listed(const TfrmFES043 &s) {
        QStringList out;
        for (int r = 0; r < s.rgrGrid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 30; ++c) // the template's row id follows
                cells << s.rgrGrid->cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // A row: the four names, the totals, then month -> (rooms, amount).
    static QString row(const QString &names, const QString &totals,
                       const QMap<int, QPair<int, int>> &months) {
        QStringList cells = {names, totals};
        for (int m = 1; m <= 12; ++m) {
            const auto v = months.value(m, {0, 0});
            cells << QString::number(v.first) << QString::number(v.second);
        }
        return cells.join(QLatin1Char('|'));
    }
};

TEST_P(Fes043Test, RoomNightsAndSalesPerDealerAndCheckInMonth) {
    auto *s = show<TfrmFES043>();
    EXPECT_EQ(s->wedt_Date_From->value(), "20260101");
    EXPECT_EQ(s->wedt_Date_To->value(), "20261216");
    EXPECT_FALSE(s->bbtSave->isVisible());
    EXPECT_FALSE(s->bbtAdd->isVisible());
    EXPECT_FALSE(s->bbtDelete->isVisible());
    ASSERT_EQ(s->rgrGrid->columnCount(), 30);
    for (int c = 0; c < 30; ++c)
        EXPECT_TRUE(s->rgrGrid->column(c).visible) << c; // 2월 매출 and 3월 객실수 too
    EXPECT_EQ(s->rgrGrid->column(TfrmFES043::cFirstMonth + 2).group, "2월");

    // An empty office: the dealers of every office.
    search(*s);
    const QStringList all = {
        row("본사|2300000001|한빛 딜러|호텔A", "8|850000", {{2, {1, 150000}}, {12, {7, 700000}}}),
        row("서울영업소|2300000002|바다 딜러|호텔B", "3|150000", {{3, {3, 150000}}}),
    };
    EXPECT_EQ(listed(*s), all);

    // The office by its lookup: the label follows, the focus goes to Search.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    lookup_driver::withLookup([&] { QTest::mouseClick(s->bbt_Local_Office, Qt::LeftButton); },
                              [](app::TfrmFAH010 &d) {
                                  EXPECT_EQ(d.title, "영업소");
                                  EXPECT_EQ(lookup_driver::codes(d.grdR_Help), (QStringList{"001", "002"}));
                                  lookup_driver::choose(d, QStringLiteral("002"));
                              });
    EXPECT_EQ(s->wedt_Local_Office->text(), "002");
    EXPECT_EQ(s->wlbl_Local_Office->text(), "서울영업소");
    EXPECT_EQ(s->focusWidget(), s->bbtSearch);
    search(*s);
    EXPECT_EQ(listed(*s), QStringList{all[1]});

    // A period across a year end adds the same month of both years.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->wedt_Local_Office->setText(QStringLiteral("001"));
    s->wedt_Date_From->setValue(QStringLiteral("20251201"));
    s->wedt_Date_To->setValue(QStringLiteral("20260228"));
    search(*s);
    EXPECT_EQ(listed(*s), QStringList{row("본사|2300000001|한빛 딜러|호텔A", "6|650000",
                                          {{2, {1, 150000}}, {12, {5, 500000}}})});

    // Nothing found.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->wedt_Date_From->setValue(QStringLiteral("20200101"));
    s->wedt_Date_To->setValue(QStringLiteral("20200131"));
    search(*s);
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
    EXPECT_EQ(s->statusMessage(), "조회할 내용이 없습니다.");

    // A date that is none is refused before anything is asked.
    s->wedt_Date_To->setValue(QStringLiteral("20201399"));
    search(*s);
    EXPECT_EQ(prompts.lastText(), "조회기간을 확인하세요.");
}

TEST_P(Fes043Test, PreviewOpensTheReportOfThePeriodAndOfficeInAWindowOfItsOwn) {
    test_support::HttpServer server;
    startReportServer(server);
    auto *s = show<TfrmFES043>();
    s->wedt_Local_Office->setText(QStringLiteral("002"));
    EXPECT_FALSE(s->bbtPreview->isEnabled()); // the list's report: after its search
    search(*s);
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(askedOf(server), "/REPORT/단체관리/여행사객실실적조회.mrd /rp [20260101] [20261216] [002]");
    QList<customers::TfrmFER043 *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<customers::TfrmFER043 *>(w); p && p->isVisible())
            open << p;
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->Rdviewer401->ZoomRatio(), 90);
    EXPECT_EQ(open[0]->Rdviewer401->AutoAdjust(), 0);
    EXPECT_FALSE(open[0]->isModal());
    open[0]->close();
    // An empty office goes as empty brackets.
    QTest::mouseClick(s->bbtCancel, Qt::LeftButton);
    s->wedt_Local_Office->clear();
    search(*s);
    QTest::mouseClick(s->bbtPreview, Qt::LeftButton);
    EXPECT_EQ(askedOf(server), "/REPORT/단체관리/여행사객실실적조회.mrd /rp [20260101] [20261216] []");
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<customers::TfrmFER043 *>(w))
            p->close();
}

PILO_DB_TEST_SUITE(Fes043Test);

} // namespace fes043_dealer_rooms_test
