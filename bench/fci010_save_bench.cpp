// The outlet sales entry's save of 200 new lines of a leased outlet (200
// bills, each with its payment, numbered inside the save under the bill
// lock) and the search that shows them again, beside the bare statements
// of the same work: per line the highest bill of the day across the three
// bill tables, the sale line and the payment inserted, one transaction, then
// the search's query read row by row. SQLite, and PostgreSQL when
// PILO_TEST_PG names a server (a scratch database). Each round starts from
// no lines; program and bare alternate; medians. Before timing both run once
// and must store the same bills (exit code 1 otherwise).
//
//   build-rel/bench/bench_fci010_save [--lines=N] [--rounds=N]
//
// Figures and how they were taken: bench/fci010_save_figures.md.
#include "app/row_editor.h"
#include "app/running_values.h"
#include "bench/bench_pg_params.h"
#include "bench/bench_ratio.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "outlet_sales/fci010_sales_entry.h"
#include "outlet_sales/fci010_sales_store.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

namespace fci010_save_bench {

// These are the defaults; --lines= and --rounds= override them, each at least 1.
int g_lines = 200;
int g_rounds = 9;

// These are the event, sale date and outlet that fill inserts and that both the screen and the
// bare statements use, so they must match those rows.
const QString kEvent = QStringLiteral("4126110001");
const QString kDate = QStringLiteral("20261216");
const QString kUpjang = QStringLiteral("4001");

// Stands in for the prompts: it records each message so timeScreen can check them, and answers
// every yes/no question with yes. Its file dialogs return nothing, and opening a program reports
// failure.
class QuietPrompts final : public platform::Prompts {
public:
    QStringList texts;
    void message(platform::BoxKind, const QString &text) override { texts << text; }
    bool confirmYesNo(const QString &) override { return true; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }
};

// Creates the schema, then adds one member, one event on that member, one leased outlet
// (DIRECT_MANAGE_YN 'N') and one menu item priced at 8000.
void fill(db::Connection &c) {
    schema::create(c);
    for (const char *s : {
             "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000100100', '상록회')",
             "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ROW_VERSION) "
             "VALUES ('4126110001', '상록회 야유회', '4000100100', '20261216', '20261217', 1)",
             "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) "
             "VALUES ('4001', '커피숍(임대)', '40', 'Y', 'N')",
             "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN, TAX_YN, TAX_CALCU_CODE) "
             "VALUES ('4001', 'A1001', '커피 브레이크', 8000, 'Y', 'Y', '01')"})
        c.execute(QString::fromUtf8(s));
}

// Clearing sale lines and payments lets every round start from no lines. IA010MS is left as it is
// and is only read for the highest bill.
void emptyDay(db::Connection &c) {
    c.execute(QStringLiteral("DELETE FROM FA040MS"));
    c.execute(QStringLiteral("DELETE FROM FA050MS"));
}

// Reduces what a save stored to "count|highest bill|sum of payments" over the lines joined to
// their payments on the four bill key columns. With 200 lines, the quantities add up to 794, so
// the sum is 8000 × 794 = 6,352,000.
QString stored(db::Connection &c) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS N, MAX(L.BILL_NO) AS B, SUM(P.SALE_AMT) AS A FROM FA040MS L "
                                  "JOIN FA050MS P ON P.SALE_DATE = L.SALE_DATE AND P.UPJANG_CODE = L.UPJANG_CODE "
                                  "AND P.POS_NO = L.POS_NO AND P.BILL_NO = L.BILL_NO"));
    q.open();
    return q.str(QStringLiteral("N")) + QLatin1Char('|') + q.str(QStringLiteral("B")) + QLatin1Char('|') +
           q.str(QStringLiteral("A"));
}

// The quantity cycles from 1 to 7: i = 0 gives 1, i = 6 gives 7, i = 7 gives 1 again.
qint64 qty(int i) { return 1 + i % 7; }

// The screen searched, g_lines lines added as "신규(F4)" adds them with
// their menu, price and quantity; the timed part is Save (F2) with its
// search again.
struct Screen {
    outlet_sales::TfrmFCI010 s;
    Screen() {
        s.resize(1024, 746);
        s.show();
        s.edt_Upjang_Code->setText(kUpjang);
        s.edt_Event->setText(kEvent);
        s.msk_Sale_Date->setValue(kDate);
        // The day is searched before any line is added, so the added rows sit under the searched
        // event, date and outlet.
        s.bbtSearchClick();
        for (int i = 0; i < g_lines; ++i) {
            s.bbtAddClick();
            // The row just added is taken as the current row and filled in.
            const int r = s.RealGrid1->currentRow();
            s.RealGrid1->setCell(r, outlet_sales::cMenuCode, QStringLiteral("A1001"));
            s.RealGrid1->setCell(r, outlet_sales::cMenuName, QStringLiteral("커피 브레이크"));
            s.RealGrid1->setCell(r, outlet_sales::cUnitAmt, QStringLiteral("8000"));
            s.RealGrid1->setCell(r, outlet_sales::cSaleQty, QString::number(qty(i)));
            s.RealGrid1->setCell(r, outlet_sales::cSaleAmt, QString::number(8000 * qty(i)));
            // Even lines pay with 110 and odd lines with 150, the same rule the bare payments
            // follow.
            s.RealGrid1->setCell(r, outlet_sales::cPayCode, i % 2 ? QStringLiteral("150") : QStringLiteral("110"));
            s.edt_Sale_Amt->setValue(8000);
            s.edt_Sale_Cnt->setValue(qty(i));
        }
    }
};

// Holds the CPU milliseconds of the most recent timed run. Both timers set it, and runEngine reads
// it right after each call.
double g_cpuMs = 0;

// Building the screen, its search and adding the lines all happen before the timer starts; only
// the Save click is timed. The result is -1 unless the only message is the success text, the grid
// again shows g_lines rows and nothing is left unsaved.
double timeScreen(db::Connection &c, QuietPrompts &prompts) {
    emptyDay(c);
    Screen sc;
    // Messages from the setup are dropped, so only the save's own messages are checked.
    prompts.texts.clear();
    QElapsedTimer t;
    const double cpu = bench_ratio::cpuMs();
    t.start();
    sc.s.bbtSaveClick();
    const double ms = t.nsecsElapsed() / 1e6;
    g_cpuMs = bench_ratio::cpuMs() - cpu;
    const bool ok = prompts.texts == QStringList{QStringLiteral("자료를 정상적으로 저장했습니다.")} &&
                    sc.s.RealGrid1->rowCount() == g_lines && !sc.s.hasUnsavedChanges();
    if (!ok)
        std::fprintf(stderr, "the screen's save: %s\n", qPrintable(prompts.texts.join(QLatin1Char('/'))));
    return ok ? ms : -1;
}

// Times the inserts, the commit and reading the search back. The result is -1 unless the search
// returns g_lines rows.
double timeBare(db::Connection &c) {
    emptyDay(c);
    QElapsedTimer t;
    const double cpu = bench_ratio::cpuMs();
    t.start();
    {
        db::Transaction tr(c, true);
        // The bill lock is taken inside the transaction, before the first highest-bill query.
        db::dialect::lockForAllocation(c, QStringLiteral("BILL_NO"));
        // The day's highest bill is the largest of the three tables' maxima for POS '01'.
        db::Query high(c, QStringLiteral(
                              "SELECT MAX(B) AS B FROM (SELECT MAX(BILL_NO) AS B FROM FA040MS WHERE SALE_DATE = :d AND "
                              "UPJANG_CODE = :u AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) FROM FA050MS WHERE "
                              "SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = '01' UNION ALL SELECT MAX(BILL_NO) "
                              "FROM IA010MS WHERE SALE_DATE = :d AND UPJANG_CODE = :u AND POS_NO = '01') X"));
        db::Query line(c, QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, "
                                         "EVENT_NO, MEMBER_NO, SALE_YN, MENU_GUBUN_CODE, MENU_CODE, UNIT_AMT, SALE_QTY, "
                                         "DC_RATE, DC_AMT, NET_AMT, VAT_AMT, SALE_AMT, STATUS, U_EMP_NO, U_IP) VALUES "
                                         "(:d, :u, '01', :b, 1, :e, '4000100100', 'Y', '00', 'A1001', 8000, :q, 0, 0, "
                                         "0, 0, :a, 'I', 'E0001', '127.0.0.1')"));
        db::Query pay(c, QStringLiteral("INSERT INTO FA050MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_CODE, PAY_SEQ, "
                                        "EVENT_NO, SALE_YN, PAY_GUBUN, MEMBER_NO, SALE_AMT, U_EMP_NO, U_IP) VALUES "
                                        "(:d, :u, '01', :b, :c, 1, :e, 'Y', '0', '4000100100', :a, 'E0001', '127.0.0.1')"));
        for (int i = 0; i < g_lines; ++i) {
            high.setParam(QStringLiteral("d"), kDate).setParam(QStringLiteral("u"), kUpjang);
            high.open();
            // Each line is inserted before the next query runs, so bills climb one at a time. If
            // the day's highest is 57, the lines get 58, 59 and so on.
            const qint64 bill = high.int64(QStringLiteral("B")) + 1;
            line.setParam(QStringLiteral("d"), kDate).setParam(QStringLiteral("u"), kUpjang);
            line.setParam(QStringLiteral("b"), bill).setParam(QStringLiteral("e"), kEvent);
            line.setParam(QStringLiteral("q"), qty(i)).setParam(QStringLiteral("a"), 8000 * qty(i));
            line.exec();
            pay.setParam(QStringLiteral("d"), kDate).setParam(QStringLiteral("u"), kUpjang);
            pay.setParam(QStringLiteral("b"), bill).setParam(QStringLiteral("e"), kEvent);
            pay.setParam(QStringLiteral("c"), i % 2 ? QStringLiteral("150") : QStringLiteral("110"));
            pay.setParam(QStringLiteral("a"), 8000 * qty(i));
            pay.exec();
        }
        tr.commit();
    }
    // The search runs after the commit but is still inside the timing.
    db::Query search(c, outlet_sales::SalesLinesSql());
    search.setParam(QStringLiteral("event_no"), kEvent)
        .setParam(QStringLiteral("sale_date"), kDate)
        .setParam(QStringLiteral("upjang_code"), kUpjang);
    QList<QStringList> rows;
    for (search.open(); !search.eof(); search.next()) {
        QStringList cells;
        // Every field is converted to text, so reading the result is not skipped.
        for (int f = 0; f < search.fieldCount(); ++f)
            cells << search.value(f).toString();
        rows << cells;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    g_cpuMs = bench_ratio::cpuMs() - cpu;
    return rows.size() == g_lines ? ms : -1;
}

// Each engine has one checked run per side, then g_rounds timed rounds in which the two sides
// alternate. The login number and IP set here match the U_EMP_NO and U_IP values written by the
// bare inserts.
bool runEngine(bench_support::Engine &e) {
    app::InstallDb(e.conn.get());
    app::Running().LoginEmpNo = QStringLiteral("E0001");
    app::Running().LocalIp = QStringLiteral("127.0.0.1");
    QuietPrompts prompts;
    platform::Prompts::install(&prompts);
    bool good = timeScreen(*e.conn, prompts) >= 0;
    // The fingerprint must be taken now, because timeBare's emptyDay removes the screen's rows.
    const QString byScreen = stored(*e.conn);
    // The bare run comes first in the condition, so it still runs when the screen's run has
    // failed.
    good = timeBare(*e.conn) >= 0 && good;
    const QString byBare = stored(*e.conn);
    if (good && byScreen != byBare) {
        std::fprintf(stderr, "%s: the two stored other bills: %s against %s\n", qPrintable(e.name),
                     qPrintable(byScreen), qPrintable(byBare));
        good = false;
    }
    if (good) {
        // a and b hold wall-clock milliseconds, ca and cb the matching CPU milliseconds.
        std::vector<double> a, b, ca, cb;
        for (int i = 0; i < g_rounds; ++i) {
            a.push_back(timeScreen(*e.conn, prompts));
            ca.push_back(g_cpuMs);
            b.push_back(timeBare(*e.conn));
            cb.push_back(g_cpuMs);
        }
        const double pm = bench_ratio::medianMs(a), bm = bench_ratio::medianMs(b);
        const double pc = bench_ratio::medianMs(ca), bc = bench_ratio::medianMs(cb);
        // Each ratio is printed as 0 when the bare median is not positive.
        std::printf("%-10s %d new lines: save and search %8.1f ms, bare statements %8.1f ms, %.2fx;"
                    "  CPU %8.1f / %8.1f ms, %.2fx\n",
                    qPrintable(e.name), g_lines, pm, bm, bm > 0 ? pm / bm : 0.0, pc, bc, bc > 0 ? pc / bc : 0.0);
    }
    // The prompts and the database are uninstalled before the local prompts object and the
    // caller's engine go away.
    platform::Prompts::install(nullptr);
    app::InstallDb(nullptr);
    return good;
}

} // namespace fci010_save_bench

int main(int argc, char **argv) {
    using namespace fci010_save_bench;
    for (int i = 1; i < argc; ++i) {
        // The value after the 8-character prefix is read with atoi; 0 or unreadable text becomes
        // 1.
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_lines = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    // The offscreen platform is used unless the caller set one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    schema::registerAll();
    bool good = true;
    try {
        {
            // The scope destroys the SQLite engine before the PostgreSQL one is made.
            auto e = bench_support::sqliteEngine(fill);
            good = runEngine(*e) && good;
        }
        // PostgreSQL is measured only when postgresEngine returns an engine.
        if (auto e = bench_support::postgresEngine(QStringLiteral("pilo_fci010bench"), fill))
            good = runEngine(*e) && good;
    } catch (const std::exception &ex) {
        std::fprintf(stderr, "bench_fci010_save: %s\n", ex.what());
        return 1;
    }
    return good ? 0 : 1;
}
