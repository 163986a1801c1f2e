// The team's daily report (FBI050): a row change over a year of 60 staff
// members' diaries, quotations and payments, beside its bare queries.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fbi050_row_change [--staff=N] [--rounds=N]
//
// The demo database with a year of work of 60 staff members up to today:
// every day a report row (FB050MS), three marked diary entries (one of each
// kind) and one unmarked (FB030MS), an attendance row (QB040MS) and the
// leave balances of the months (QB100MS); a hundred quotations of six lines
// each (FB040MS/FB040DT) spread half a year either side of today; fifty
// contracts each (FA010MS), five cancelled today with their first day still
// to come, with ten payment lines each spread over the year (FA050MS).
// Program figure: FBI050 searched for today, then Down or Up in the report
// list, up to the seven lists of the new row filled. The bare twin runs the
// seven statements of the same staff member (DailyReportScreen::
// SubListQueries) with the same values through db::Query on the same
// connection and reads every value as text. A row change that lists nothing
// ends the program with code 1.
#include "app/module_routines.h"
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_ratio.h"
#include "customers/fbi050_daily_reports.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fbi050_bench {

int g_staff = 60;
int g_rounds = 0;
constexpr int kDays = 365;
constexpr int kQuotations = 100;   // per staff member
constexpr int kContracts = 50;     // per staff member
constexpr int kPayments = 10;      // per contract

QString ymd(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
QString employeeNo(int s) { return QStringLiteral("3100%1").arg(s, 4, 10, QLatin1Char('0')); }
QString staffNo(int s) { return employeeNo(s) + QStringLiteral("00"); }

// A year of the staff members' work up to `today`.
void fill(db::Connection &c, const QDate &today) {
    db::Transaction t(c, true);
    db::Query report(c, QStringLiteral("INSERT INTO FB050MS (SALE_DATE, EMP_NO, DEPT_NAME, EMP_NAME, ORDER_0) "
                                       "VALUES (:d, :emp, :dept, :name, '거래처 방문 결과 정리')"));
    db::Query diary(c, QStringLiteral(
                           "INSERT INTO FB030MS (EMP_NO, SALE_DATE, KEY_SEQ, SALE_TIME, UPMU_GUBUN, CONTENTS_GUBUN, "
                           "CONSULT_WAY, COMPANY_NAME, GUEST_NAME, GUEST_TEL, CONSULT_CONTENTS, REPORT_GUBUN) VALUES "
                           "(:emp, :d, :seq, :time, :kind, :kind, '3', :company, '김과장', '02-555-1234', "
                           "'연수 단체 객실과 연회장 문의', :mark)"));
    db::Query work(c, QStringLiteral("INSERT INTO QB040MS (EMP_NO, WORK_DATE, WORK_KIND, WORK_REM) VALUES "
                                     "(:emp, :d, :kind, '거래처 출장')"));
    db::Query leave(c, QStringLiteral("INSERT INTO QB100MS (EMP_NO, WORK_MONT, R_ACCU_HOLI) VALUES (:emp, :m, 2.5)"));
    db::Query quote(c, QStringLiteral(
                           "INSERT INTO FB040MS (QUOTATION_NO, EMP_NO, COMPANY_NAME, EVENT_NAME, SALE_DATE_FROM, "
                           "SALE_DATE_TO, SALE_INWON, GUEST_NAME, CONFIRM_YN, STANDARD_DATE) VALUES (:no, :emp, "
                           ":company, '워크숍', :from, :to, 40, '김고객', 'N', :from)"));
    db::Query quoteLine(c, QStringLiteral(
                               "INSERT INTO FB040DT (QUOTATION_NO, SEQ_NO, UPJANG_GUBUN, SALE_DATE, MENU_GUBUN, "
                               "SALE_INWON, NIGHTS, DANGA_AMT, TOT_AMT) VALUES (:no, :seq, :kind, :from, 'RM DLX', "
                               "10, 1, 100000, :total)"));
    db::Query contract(c, QStringLiteral(
                              "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, DATE_TO, CONTRACT_TOT_AMT, "
                              "ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE, EMP_CONTRACT_NO, LEVEL_APPROVE, REMARKS, "
                              "ROW_VERSION) VALUES (:no, :name, :from, :to, 8800000, :accept, :confirm, :cancel, "
                              ":emp, '006', '일정 변경', 1)"));
    db::Query pay(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                    "EVENT_NO, SALE_AMT) VALUES (:d, :outlet, '08', :bill, '110', 1, :no, 500000)"));
    const char *outlets[] = {"1001", "2001", "3001", "4001", "5001", "6001"};
    int bill = 700000;
    for (int s = 0; s < g_staff; ++s) {
        const QString staff = staffNo(s);
        const QString dept = s % 2 ? QStringLiteral("판촉B파트") : QStringLiteral("판촉A파트");
        const QString name = QStringLiteral("판촉%1").arg(s);
        QString lastMonth;
        for (int back = kDays - 1; back >= -31; --back) {
            const QDate day = today.addDays(-back);
            const QString d = ymd(day);
            if (day.toString(QStringLiteral("yyyyMM")) != lastMonth) {
                lastMonth = day.toString(QStringLiteral("yyyyMM"));
                leave.setParam(QStringLiteral("emp"), employeeNo(s)).setParam(QStringLiteral("m"), lastMonth).exec();
            }
            if (back < 0)
                continue;
            report.setParam(QStringLiteral("d"), d)
                .setParam(QStringLiteral("emp"), staff)
                .setParam(QStringLiteral("dept"), dept)
                .setParam(QStringLiteral("name"), name)
                .exec();
            for (int k = 1; k <= 4; ++k)
                diary.setParam(QStringLiteral("emp"), staff)
                    .setParam(QStringLiteral("d"), d)
                    .setParam(QStringLiteral("seq"), QString::number(k))
                    .setParam(QStringLiteral("time"), QStringLiteral("%100").arg(8 + 2 * k, 2, 10, QLatin1Char('0')))
                    .setParam(QStringLiteral("kind"), QString::number(k == 4 ? 1 : k))
                    .setParam(QStringLiteral("company"), QStringLiteral("고객사 %1").arg((s * 7 + back) % 997))
                    .setParam(QStringLiteral("mark"), k == 4 ? QStringLiteral("N") : QStringLiteral("Y"))
                    .exec();
            work.setParam(QStringLiteral("emp"), employeeNo(s))
                .setParam(QStringLiteral("d"), d)
                .setParam(QStringLiteral("kind"), back % 7 == 0 ? QStringLiteral("07") : QStringLiteral("01"))
                .exec();
        }
        for (int q = 0; q < kQuotations; ++q) {
            const QString no = QStringLiteral("Q%1%2").arg(s, 3, 10, QLatin1Char('0')).arg(q, 4, 10, QLatin1Char('0'));
            const QString from = ymd(today.addDays(q * 365 / kQuotations - 182));
            quote.setParam(QStringLiteral("no"), no)
                .setParam(QStringLiteral("emp"), staff)
                .setParam(QStringLiteral("company"), QStringLiteral("고객사 %1").arg(q))
                .setParam(QStringLiteral("from"), from)
                .setParam(QStringLiteral("to"), from)
                .exec();
            for (int k = 1; k <= 6; ++k)
                quoteLine.setParam(QStringLiteral("no"), no)
                    .setParam(QStringLiteral("seq"), k)
                    .setParam(QStringLiteral("kind"), QString::number(k))
                    .setParam(QStringLiteral("from"), from)
                    .setParam(QStringLiteral("total"), 1'000'000LL * k)
                    .exec();
        }
        for (int k = 0; k < kContracts; ++k) {
            const QString no = QStringLiteral("48%1%2").arg(s, 4, 10, QLatin1Char('0')).arg(k, 4, 10, QLatin1Char('0'));
            // One in ten is cancelled today and starts later; one in ten was cancelled before.
            const QDate from = today.addDays(k % 10 == 1 ? 3 + k : 7 * k - 300);
            contract.setParam(QStringLiteral("no"), no)
                .setParam(QStringLiteral("name"), QStringLiteral("고객사 %1 연수").arg(k))
                .setParam(QStringLiteral("from"), ymd(from))
                .setParam(QStringLiteral("to"), ymd(from.addDays(1)))
                .setParam(QStringLiteral("accept"), ymd(from.addDays(-30)))
                .setParam(QStringLiteral("confirm"), k % 3 ? QVariant(ymd(from.addDays(-20))) : QVariant(QString()))
                .setParam(QStringLiteral("cancel"), k % 10 == 1   ? QVariant(ymd(today))
                                                    : k % 10 == 2 ? QVariant(ymd(from.addDays(-5)))
                                                                  : QVariant(QString()))
                .setParam(QStringLiteral("emp"), staff)
                .exec();
            for (int j = 0; j < kPayments; ++j)
                pay.setParam(QStringLiteral("d"), ymd(today.addDays(-((k * 7 + j * 36) % kDays))))
                    .setParam(QStringLiteral("outlet"), QString::fromLatin1(outlets[(k + j) % 6]))
                    .setParam(QStringLiteral("bill"), bill++)
                    .setParam(QStringLiteral("no"), no)
                    .exec();
        }
    }
    t.commit();
}

using bench_support::readAll;

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");
    const QString today = app::DbTodayYmd();
    fill(c, QDate::fromString(today, QStringLiteral("yyyyMMdd")));

    customers::TfrmFBI050 screen;
    screen.resize(1024, 746);
    screen.show();
    QApplication::setActiveWindow(&screen);
    if (!QTest::qWaitForWindowActive(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not activated\n");
    screen.edt_Sale_Date->setValue(today);
    QTest::mouseClick(screen.bbtSearch, Qt::LeftButton);
    platform::Grid *list = screen.rgrGrid;
    const int rows = list->rowCount();
    // Down and Up by turns between two of the year's staff members (of one
    // part, whose rows stand together).
    int base = 0;
    while (base < rows && list->cell(base, 0) != staffNo(0))
        ++base;
    base = std::min(base + (g_staff >= 20 ? 8 : 0), std::max(0, rows - 2));
    list->setCurrentRow(base);
    list->setFocus();
    QApplication::processEvents();
    // The keys go where the keyboard is, as a user's do.
    const auto keyTarget = [&]() -> QWidget * {
        QWidget *w = QApplication::focusWidget();
        return w ? w : list;
    };
    bool down = true;
    int listed = 0;
    const auto rowChange = [&] {
        QTest::keyClick(keyTarget(), down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
        listed = 0;
        for (platform::Grid *g : screen.subLists())
            listed += g->rowCount();
    };
    if (list->currentRow() != base)
        std::fprintf(stderr, "NOTICE: the list stands on row %d, not %d\n", list->currentRow(), base);
    bool bareDown = true;
    size_t bytes = 0;
    const auto rowChangeBare = [&] {
        const QString staff = list->cell(bareDown ? base + 1 : base, 0);
        bareDown = !bareDown;
        for (const auto &sub : customers::DailyReportScreen::SubListQueries(staff, today, app::DbTodayYmd())) {
            db::Query q(c, sub.sql);
            for (const auto &[param, value] : sub.params)
                q.setParam(param, value);
            bytes += readAll(q);
        }
    };
    db::Query count(c, QStringLiteral("SELECT (SELECT COUNT(*) FROM FB030MS) + (SELECT COUNT(*) FROM FB040DT) + "
                                      "(SELECT COUNT(*) FROM FA050MS) AS N"));
    count.open();
    char p[120], b[64];
    std::snprintf(p, sizeof p, "%s: FBI050 row change (%d report rows, %lld rows)", name, rows,
                  static_cast<long long>(count.value(0).toLongLong()));
    std::snprintf(b, sizeof b, "%s: its seven queries", name);
    count.close();
    bench_ratio::run({{p, b, rowChange, rowChangeBare, false}}, g_rounds);
    const bool good = rows >= g_staff && listed > 0 && bytes > 0;
    if (!good)
        std::fprintf(stderr, "FAILED: %s: %d report rows, %d rows in the seven lists\n", name, rows, listed);
    else
        std::printf("%s: the seven lists of the last row held %d rows\n", name, listed);
    app::InstallDb(nullptr);
    return good;
}

} // namespace fbi050_bench

int main(int argc, char **argv) {
    using namespace fbi050_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--staff=", 8) == 0)
            g_staff = std::max(2, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    return bench_support::runOnEngines(argc, argv, "bench_fbi050_row_change", QStringLiteral("pilo_fbi050bench"), runEngine);
}
