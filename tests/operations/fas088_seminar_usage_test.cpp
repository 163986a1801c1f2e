// The seminar-room usage statistics by month and by year, driven as a user:
// whole months (years) against their days, distinct days per weekday with
// two lines on one day counted once and both amounts added, what is left out
// (other outlets, the closed hall, unconfirmed, cancelled and unused lines),
// a wrong period, and "Excel" opening the report windows on a loopback
// report server, on both engines.
#include "operations/fas088_seminar_usage.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/report/report_viewer.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/operations/boards_fixture.h"
#include "tests/operations/seminar_board_fixture.h"
#include "tests/support/http_server.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace fas088_seminar_usage_test {

using namespace seminar_test;
using operations::TfrmFAR088;
using operations::TfrmFAR089;
using operations::TfrmFAS088;
using operations::TfrmFAS089;

class Fas088Test : public SeminarTest {
protected:
    void SetUp() override {
        SeminarTest::SetUp();
        if (IsSkipped())
            return;
        // Rooms for sale carry all five menu flags; 6007's do not.
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN) VALUES ('6001', 'R10', '판촉실', 'Y')");
        exec(db(), "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, USE_YN) VALUES ('6002', '60000046', '대연회장', 'Y')");
        exec(db(), "UPDATE JB010MS SET MENU_ITEM1 = '1', MENU_ITEM2 = '1', MENU_ITEM3 = '1', MENU_ITEM4 = '1', "
                   "MENU_ITEM5 = '1' WHERE UPJANG_CODE <> '6007'");
        exec(db(), "UPDATE JB010MS SET MENU_ITEM1 = '1', MENU_ITEM2 = '1', MENU_ITEM3 = '0' WHERE UPJANG_CODE = '6007'");
        contract("4126120001", "'20261201'", "NULL");
        contract("4126120002", "NULL", "NULL");              // not confirmed
        contract("4126120003", "'20261201'", "'20261210'");  // cancelled
        contract("4126120004", "'20261205'", "NULL");
        // 2026-11-30 Mon, 12-14 Mon, 12-15 Tue, 12-16 Wed, 12-17 Thu, 12-18 Fri, 12-19 Sat, 12-20 Sun.
        line("4126120001", 1, "Y", "20261214", "6002", "R01", 100000);
        line("4126120001", 2, "Y", "20261214", "6002", "R01", 50000);   // a second line that day
        line("4126120001", 3, "Y", "20261218", "6002", "R01", 200000);
        line("4126120001", 4, "Y", "20261220", "6002", "R01", 300000);
        line("4126120001", 5, "N", "20261215", "6002", "R01", 999999);  // not in use
        line("4126120001", 6, "Y", "20261216", "6001", "R10", 70000);
        line("4126120001", 7, "Y", "20261216", "6004", "R04", 10000);   // outlet not counted
        line("4126120001", 8, "Y", "20261216", "6002", "60000046", 10000);
        line("4126120001", 9, "Y", "20261130", "6002", "R01", 40000);
        line("4126120001", 10, "Y", "20261216", "6007", "R07", 10000);  // room not for sale
        line("4126120001", 11, "Y", "20251215", "6002", "R01", 123000); // a Monday of the year before
        exec(db(), "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES ('20251215', '2')");
        line("4126120002", 1, "Y", "20261216", "6002", "R02", 500000);
        line("4126120003", 1, "Y", "20261217", "6002", "R02", 500000);
        line("4126120004", 1, "Y", "20261219", "6003", "R03", 80000);
        line("4126120004", 2, "Y", "20261217", "6003", "R03", 60000);
    }
    void TearDown() override {
        screen.reset();
        SeminarTest::TearDown();
    }
    void contract(const char *eventNo, const char *confirmDate, const char *cancelDate) {
        exec(db(), QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, CONFIRM_DATE, CANCEL_DATE, ROW_VERSION) "
                                  "VALUES ('%1', '행사', %2, %3, 1)")
                       .arg(QLatin1String(eventNo), QLatin1String(confirmDate), QLatin1String(cancelDate)));
    }
    void line(const char *eventNo, int seq, const char *status, const char *date, const char *upjang, const char *menu,
              qint64 amount) {
        exec(db(), QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, "
                                  "MENU_CODE, START_TIME, END_TIME, SALE_AMT) "
                                  "VALUES ('%1', %2, '%3', '%4', '%5', '%6', '0900', '1200', %7)")
                       .arg(QLatin1String(eventNo))
                       .arg(seq)
                       .arg(QLatin1String(status), QLatin1String(date), QLatin1String(upjang), QLatin1String(menu))
                       .arg(amount));
    }
    template <class Screen>
    Screen &open() {
        auto *s = new Screen;
        screen.reset(s);
        s->resize(1024, 700);
        EXPECT_TRUE(boards_test::showActive(s));
        return *s;
    }
    void search(const QString &from, const QString &to) {
        auto *s = static_cast<operations::SeminarUsageScreen *>(screen.get());
        QApplication::setActiveWindow(s);
        if (s->bbtCancel->isEnabled())   // back to the search panel
            QTest::keyClick(s, Qt::Key_F8);
        s->edt_Sale_Date_From->setValue(from);
        s->edt_Sale_Date_To->setValue(to);
        QApplication::setActiveWindow(s);
        s->edt_Sale_Date_From->setFocus();
        QTest::keyClick(s->edt_Sale_Date_From, Qt::Key_F3);
    }
    // The rows as shown: every column, the rate in its display format.
    QStringList shown() const {
        auto *s = static_cast<operations::SeminarUsageScreen *>(screen.get());
        QStringList out;
        for (int r = 0; r < s->rgrGrid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < s->rgrGrid->columnCount(); ++c)
                if (s->rgrGrid->column(c).visible)
                    cells << platform::cellfmt::displayText(s->rgrGrid->column(c), s->rgrGrid->cell(r, c));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::unique_ptr<QWidget> screen;
};

TEST_P(Fas088Test, MonthsCountWholeDistinctDaysPerWeekdayAndEveryLinesAmount) {
    TfrmFAS088 &s = open<TfrmFAS088>();
    EXPECT_EQ(s.edt_Sale_Date_From->value(), QStringLiteral("20261215"));
    EXPECT_TRUE(s.bbtAdd->isHidden());
    EXPECT_TRUE(s.bbtDelete->isHidden());
    EXPECT_EQ(s.lblNote->text(), QStringLiteral("월의 하루만 조회해도 그 달의 자료 전체를 집계합니다."));
    // One day of December: the whole month against its 31 days.
    search("20261215", "20261215");
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    // 년|월|업장|세미나실|월 일수|월|화|수|목|주중|금|토|일|주말|전체|USE RATE|계약금액
    EXPECT_EQ(shown(), (QStringList{
                           "2026|12|벨타세미나|비실|31||||||||||||",
                           "2026|12|벨타세미나|에이실|31|1|0|0|0|1|1|0|1|2|3|9.68|650,000",
                           "2026|12|벨타세미나|폐쇄실|31||||||||||||",
                           "2026|12|야외시설|광장|31||||||||||||",
                           "2026|12|토르반세미나|토르반실|31|0|0|0|1|1|0|1|0|1|2|6.45|140,000",
                           "2026|12|판촉|판촉실|31|0|0|1|0|1|0|0|0|0|1|3.23|70,000",
                       }));
    // Two months touched: November's 30 days.
    search("20261130", "20261201");
    const QStringList two = shown();
    ASSERT_EQ(two.size(), 12);
    EXPECT_EQ(two[1], QStringLiteral("2026|11|벨타세미나|에이실|30|1|0|0|0|1|0|0|0|0|1|3.33|40,000"));
    EXPECT_EQ(two[7], QStringLiteral("2026|12|벨타세미나|에이실|31|1|0|0|0|1|1|0|1|2|3|9.68|650,000"));
}

// By year the years the period touches count whole: one day of a year
// shows what the whole year shows, against the year's days (a leap year's
// 366), each year of a period that spans two on its own row.
TEST_P(Fas088Test, YearsCountTheWholeYearsThePeriodTouchesAndHideTheMonth) {
    const QStringList year2026 = {
        "2026|벨타세미나|비실|365||||||||||||",
        "2026|벨타세미나|에이실|365|2|0|0|0|2|1|0|1|2|4|1.10|690,000",
        "2026|벨타세미나|폐쇄실|365||||||||||||",
        "2026|야외시설|광장|365||||||||||||",
        "2026|토르반세미나|토르반실|365|0|0|0|1|1|0|1|0|1|2|0.55|140,000",
        "2026|판촉|판촉실|365|0|0|1|0|1|0|0|0|0|1|0.27|70,000",
    };
    const QStringList year2025 = {
        "2025|벨타세미나|비실|365||||||||||||",
        "2025|벨타세미나|에이실|365|1|0|0|0|1|0|0|0|0|1|0.27|123,000",
        "2025|벨타세미나|폐쇄실|365||||||||||||",
        "2025|야외시설|광장|365||||||||||||",
        "2025|토르반세미나|토르반실|365||||||||||||",
        "2025|판촉|판촉실|365||||||||||||",
    };
    TfrmFAS089 &s = open<TfrmFAS089>();
    EXPECT_EQ(s.rgrGrid->column(3).title, QStringLiteral("사용 일수"));
    EXPECT_FALSE(s.rgrGrid->column(s.rgrGrid->columnCount() - 1).visible);
    // The period it opens with (today), F3 as the clerk presses it.
    EXPECT_EQ(s.edt_Sale_Date_From->value(), QStringLiteral("20261215"));
    EXPECT_EQ(s.edt_Sale_Date_To->value(), QStringLiteral("20261215"));
    QApplication::setActiveWindow(&s);
    s.edt_Sale_Date_From->setFocus();
    QTest::keyClick(s.edt_Sale_Date_From, Qt::Key_F3);
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    EXPECT_EQ(shown(), year2026) << "one day of 2026 shows the whole of 2026";
    const struct {
        const char *from, *to;
        QStringList rows;
    } periods[] = {
        {"20260101", "20260101", year2026},   // its first day
        {"20261231", "20261231", year2026},   // its last day
        {"20261130", "20261201", year2026},   // two of its months
        {"20260101", "20261231", year2026},   // all of it
        {"20250101", "20250101", year2025},   // a line of another year counts in its own year only
        {"20251231", "20260101", year2025 + year2026},
    };
    for (const auto &p : periods) {
        SCOPED_TRACE(std::string(p.from) + " ~ " + p.to);
        search(QLatin1String(p.from), QLatin1String(p.to));
        EXPECT_EQ(shown(), p.rows);
    }
    // A period reaching into the next year lists it, with its own days.
    search("20261231", "20270101");
    ASSERT_EQ(s.rgrGrid->rowCount(), 12);
    EXPECT_EQ(s.rgrGrid->cell(6, 0), QStringLiteral("2027"));
    EXPECT_EQ(s.rgrGrid->cell(6, 3), QStringLiteral("365"));
    // A leap year counts its 366 days.
    search("20280229", "20280229");
    ASSERT_EQ(s.rgrGrid->rowCount(), 6);
    EXPECT_EQ(s.rgrGrid->cell(0, 0), QStringLiteral("2028"));
    EXPECT_EQ(s.rgrGrid->cell(0, 3), QStringLiteral("366"));
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
}

TEST_P(Fas088Test, AWrongOrEmptyPeriodFindsNothing) {
    TfrmFAS088 &s = open<TfrmFAS088>();
    search("20261301", "20261215");
    EXPECT_EQ(recorder.texts(), QStringList{"조회기간을 확인하세요."});
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    recorder.clear();
    search("20261216", "20261215");
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
    EXPECT_EQ(s.rgrGrid->rowCount(), 0);
    EXPECT_EQ(s.stbMessage->panelText(1), QStringLiteral("조회할 내용이 없습니다."));
}

TEST_P(Fas088Test, ExcelOpensANewReportWindowOnEveryPress) {
    test_support::HttpServer server;
    ASSERT_TRUE(server.start());
    test_support::HttpServer::Response page;
    page.body = QStringLiteral("<p>보고서</p>").toUtf8();
    server.setFallback(page);
    QFile ini(qEnvironmentVariable("PILO_HOME") + QStringLiteral("/pilo_f.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[Server]\nReportServerUrl=%1\n").arg(server.baseUrl()).toUtf8());
    ini.close();
    const auto windows = [] {
        QList<app::TfrmFZP010 *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<app::TfrmFZP010 *>(w); p && p->isVisible())
                out << p;
        return out;
    };
    const auto asked = [&server] {
        if (!server.waitForRequests(1))
            return QStringLiteral("nothing asked");
        const auto all = server.requests();
        server.clearRequests();
        return all.last().path + QLatin1Char(' ') +
               all.last().query.queryItemValue(QStringLiteral("rp"), QUrl::FullyDecoded);
    };
    const QString folder = QStringLiteral("/REPORT/단체관리/");
    {
        TfrmFAS088 &s = open<TfrmFAS088>();
        search(QStringLiteral("20261201"), QStringLiteral("20261231"));
        QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
        EXPECT_EQ(asked(), folder + "세미나실월별사용현황집계.mrd /rp [20261201] [20261231]");
        QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
        EXPECT_EQ(asked(), folder + "세미나실월별사용현황집계.mrd /rp [20261201] [20261231]");
        const auto open = windows();
        ASSERT_EQ(open.size(), 2);
        EXPECT_NE(qobject_cast<TfrmFAR088 *>(open[0]), nullptr);
        EXPECT_EQ(open[0]->Rdviewer401->ZoomRatio(), 90);
        EXPECT_FALSE(open[0]->isModal());
        for (auto *w : open)
            w->close();
    }
    TfrmFAS089 &y = open<TfrmFAS089>();
    search(QStringLiteral("20260101"), QStringLiteral("20261231"));
    QTest::mouseClick(y.bbtExcel, Qt::LeftButton);
    EXPECT_EQ(asked(), folder + "세미나실사용현황집계.mrd /rp [20260101] [20261231]");
    const auto open = windows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_NE(qobject_cast<TfrmFAR089 *>(open[0]), nullptr);
    open[0]->close();
    EXPECT_TRUE(recorder.empty()) << recorder.lastText().toStdString();
}

PILO_DB_TEST_SUITE(Fas088Test);

} // namespace fas088_seminar_usage_test
