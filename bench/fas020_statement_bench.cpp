// The event statement on a large contract beside its bare queries.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fas020_statement [--lines=N] [--rounds=N]
//
// The program figure is F3 in the number field of the event statement on a
// contract of 504 lines (84 of each of the six kinds by default) up to the
// sheet painted: the state, the header, the attachments, the texts row and
// the six line queries, the sheet laid out, and one paint of the sheet
// widget. The bare twin runs the same ten queries with the same values
// through db::Query on the same connection and reads every value of every
// row as text; nothing is shown.
//
// Program and twin alternate (bench_ratio.h); the figures are the medians.
// SQLite runs on a file in a temporary folder; PostgreSQL runs when
// PILO_TEST_PG names a server, on a database of its own dropped at the end.
// A search that does not lay out every line ends the program with code 1.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "operations/fas020_event_statement.h"
#include "operations/fas020_statement_data.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace fas020_bench {

int g_lines = 84;
int g_rounds = 0;
const QString kEventNo = QStringLiteral("4126120900");

void seed(db::Connection &c) {
    const auto exec = [&c](const QString &sql) {
        db::Query q(c, sql);
        q.exec();
    };
    c.begin();
    exec(QStringLiteral(
             "INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, EMP_CONTRACT_NO, "
             "EMP_FACING_NO, CONFIRM_DATE, CONFIRM_EMP_NO, CONTRACT_TOT_AMT, CHARGE_CODE) VALUES ('%1', "
             "'대형 연회', '4000100100', '20270707', '20270709', '1010001000', '1010002000', '20261210', "
             "'10100030', 987654321, '002')")
             .arg(kEventNo));
    exec(QStringLiteral(
             "INSERT INTO FA010HH (EVENT_NO, HOTEL_REMARKS, GOLF_REMARKS, FB_REMARKS, REMARKS) VALUES "
             "('%1', '객실 메모', '골프 메모', '식음 메모', '행사 메모')")
             .arg(kEventNo));
    exec(QStringLiteral("INSERT INTO FA100MS (EVENT_NO, KEY_SEQ, FILE_NAME) VALUES ('%1', 1, '계약서.pdf')")
             .arg(kEventNo));
    for (int i = 1; i <= g_lines; ++i) {
        exec(QStringLiteral(
                 "INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                 "ROOM_TYPE, ROOM_CNT, SALE_AMT, SALE_AMT_WEEKEND, SALE_AMT_TOT, RSV_NO) VALUES ('%1', %2, "
                 "'Y', "
                 "'20270707', 2, '1001', '01', 10, 150000, 170000, 3200000, 'R%2')")
                 .arg(kEventNo)
                 .arg(i));
        exec(QStringLiteral(
                 "INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, COME_TIME, UPJANG_CODE, "
                 "COURSE_CODE, ROUND_GUBUN, CHARGE_GUBUN, PERSON_CNT, GREEN_FEE, CART_FEE, SALE_AMT, RSV_NO) "
                 "VALUES ('%1', %2, 'Y', '20270708', '0730', '2001', '001', '001', '003', 4, 150000, 100000, "
                 "1000000, 'G%2')")
                 .arg(kEventNo)
                 .arg(i));
        for (const char *func : {"1", "2", "3"})
            exec(
                QStringLiteral(
                    "INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                    "UPJANG_CODE, MENU_CODE, UNIT_AMT, SALE_AMT, PERSON_CNT) VALUES ('%1', '%2', %3, 'Y', "
                    "'20270707', '1830', '3002', 'F2001', 55000, 50000, 120)")
                    .arg(kEventNo, QLatin1String(func))
                    .arg(i));
        exec(QStringLiteral(
                 "INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                 "UPJANG_CODE, MENU_CODE, PERSON_CNT, UNIT_AMT, SALE_AMT, TABLE_SET) VALUES ('%1', %2, 'Y', "
                 "'20270707', '1400', '1800', '6002', 'R0101', 120, 1500000, 1200000, '강의식')")
                 .arg(kEventNo)
                 .arg(i));
    }
    c.commit();
}

bool runEngine(const char *name, db::Connection &c) {
    schema::create(c);
    schema::loadDemo(c, QStringLiteral("bench"));
    seed(c);
    app::InstallDb(&c);
    app::Running().LoginEmpNo = QStringLiteral("2024001");

    operations::TfrmFAS020 screen;
    screen.resize(1024, 746);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        std::fprintf(stderr, "NOTICE: the screen was not exposed\n");
    screen.edt_Event_No->setText(kEventNo);
    bool good = true;
    const auto program = [&] {
        QTest::keyClick(screen.edt_Event_No, Qt::Key_F3);
        screen.sheet->repaint();
    };
    // The bare twin: the search's queries, each opened and every value read.
    const QList<operations::fas020::SearchQuery> queries = operations::fas020::searchQueries();
    size_t bytes = 0;
    const auto bare = [&] {
        for (const operations::fas020::SearchQuery &sq : queries) {
            db::Query q(c, sq.sql);
            q.setParam(QStringLiteral("aEventNo"), kEventNo);
            if (!sq.funcCode.isEmpty())
                q.setParam(QStringLiteral("aFuncCode"), sq.funcCode);
            for (q.open(); !q.eof(); q.next())
                for (int f = 0; f < q.fieldCount(); ++f)
                    bytes += size_t(q.value(f).toString().size());
        }
    };
    program();
    int dataCells = 0;
    for (const auto &cell : screen.sheet->cells())
        if (cell.kind == operations::fas020::SheetCell::Kind::Data)
            ++dataCells;
    const int expected = g_lines * (10 + 11 + 8 * 3 + 10);
    if (dataCells != expected) {
        std::fprintf(stderr, "FAILED: %s: %d data cells laid out, %d expected\n", name, dataCells, expected);
        good = false;
    }
    char label[80], bareLabel[64], searchLabel[80], paintLabel[80];
    std::snprintf(label, sizeof label, "%s: F3 to the sheet painted (%d lines)", name, 6 * g_lines);
    std::snprintf(bareLabel, sizeof bareLabel, "%s: the same queries", name);
    std::snprintf(searchLabel, sizeof searchLabel, "%s: the search alone, no paint", name);
    std::snprintf(paintLabel, sizeof paintLabel, "%s: one paint of the sheet", name);
    // The two parts of the program figure, each beside the same bare queries.
    const auto searchOnly = [&] { screen.bbtSearchClick(); };
    const auto paintOnly = [&] { screen.sheet->repaint(); };
    bench_ratio::run({{label, bareLabel, program, bare, false},
                      {searchLabel, bareLabel, searchOnly, bare, false},
                      {paintLabel, bareLabel, paintOnly, bare, false}},
                     g_rounds);
    app::InstallDb(nullptr);
    return good && bytes > 0;
}

} // namespace fas020_bench

int main(int argc, char **argv) {
    using namespace fas020_bench;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_lines = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    bench_support::SilentPrompts prompts;
    int rc = bench_support::runOnEngines(argc, argv, "bench_fas020_statement", QStringLiteral("pilo_fas020bench"),
                                         prompts, runEngine);
    if (prompts.boxes > 0) {
        std::fprintf(stderr, "FAILED: %d message boxes during the runs\n", prompts.boxes);
        rc = 1;
    }
    return rc;
}
