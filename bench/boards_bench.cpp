// The today's groups board searching one day and the booking board by hour
// searching a month, on 40 banquets a day for 31 days (1,240 banquets with
// 11 lines each, far more than ten times the demo's), each beside its bare
// queries (the same statements read value by value through db::Query), on
// SQLite and on PostgreSQL (PILO_TEST_PG names the server).
//
//   build-rel/bench/bench_boards                 # the ratio table
//   build-rel/bench/bench_boards --per-day=2     # a quick run that only checks the rows
//
// PILO_BENCH_ROUNDS sets the rounds (default 9). Figures: bench/boards_figures.md.
#include "app/running_values.h"
#include "bench/bench_engines.h"
#include "bench/bench_quiet_prompts.h"
#include "bench/bench_ratio.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "operations/fas040_booking_board.h"
#include "operations/fas050_today_groups.h"
#include "platform/grid/grid.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <memory>

namespace {

// Banquets per day, set by --per-day=; the search checks expect this many rows on the today's
// board, and below 40 only the rows are checked and no ratio table is printed.
int g_perDay = 40;
// Days of December 2026 filled from the 1st; the booking board's search of the month is expected
// to show one row for each of them.
constexpr int kDays = 31;
// The day the today's groups board searches: the 15th, day index 14 in fill's loop.
const QString kDay = QStringLiteral("20261215");

using bench_support::QuietPrompts;

// Fills a fresh database: the schema, then in one transaction the outlets, menus, codes, member
// and staff the boards join to, then for every banquet one head row and 11 lines (two room lines,
// eight function lines, one FA012MS line), committed once at the end.
void fill(db::Connection &c) {
    schema::create(c);
    db::Transaction tx(c);
    for (const char *s : {
             "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN, DIRECT_MANAGE_YN) VALUES "
             "('1001', '벨타호텔', '10', 'Y', 'Y'), ('1002', '가족호텔', '10', 'Y', 'Y'), "
             "('3001', '한식당', '30', 'Y', 'Y'), ('3002', '연회장', '30', 'Y', 'Y'), ('6002', '세미나', '60', 'Y', 'Y')",
             "INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, USE_YN) VALUES "
             "('3001', 'M1', '한정식', 50000, 'Y'), ('3002', 'M2', '뷔페', 40000, 'Y'), ('6002', 'R1', '대회의실', 1, 'Y')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, SORT_SEQ, USE_YN) VALUES "
             "('DA009', '01', '스탠다드', NULL, 1, 'Y'), ('F0004', '011', '기업행사', 'A', 1, 'Y'), "
             "('J0003', '30', '식음료', NULL, 3, 'Y')",
             "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('4000000001', '가나상사')",
             "INSERT INTO AD010MS (SALES_EMP_NO, SALES_EMP_NAME) VALUES ('1012345600', '김계약'), ('1065432100', '이현장')",
         })
        c.execute(QString::fromUtf8(s));
    // Each insert is prepared once here and run again for every banquet with new parameters; :d
    // fills both DATE_FROM and DATE_TO, so each banquet lasts its one day.
    db::Query h(c, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, "
                                  "CONFIRM_DATE, CHARGE_CODE, CONTRACT_TOT_AMT, EMP_CONTRACT_NO, EMP_FACING_NO, "
                                  "MARKET_CODE) VALUES (:e, :n, '4000000001', :d, :d, 50, '20261101', '002', 1000000, "
                                  "'1012345600', '1065432100', '011')"));
    db::Query r(c, QStringLiteral("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                                  "ROOM_TYPE, ROOM_CNT, SALE_AMT) VALUES (:e, :k, 'Y', :d, 1, :h, '01', 5, 100000)"));
    db::Query f(c, QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, "
                                  "UPJANG_CODE, MENU_CODE, SALE_AMT, PERSON_CNT, U_DATE) VALUES (:e, '1', :k, 'Y', :d, :t, "
                                  ":u, :m, 40000, 50, '20261101000000')"));
    db::Query m(c, QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, START_TIME, END_TIME, "
                                  "UPJANG_CODE, MENU_CODE, PERSON_CNT, SALE_AMT) VALUES (:e, 1, 'Y', :d, '0900', '1800', "
                                  "'6002', 'R1', 50, 500000)"));
    // Counts banquets across all days, so the numbering runs on from day to day instead of
    // restarting each day.
    int no = 0;
    for (int day = 0; day < kDays; ++day) {
        // The day as yyyyMMdd, e.g. day 14 gives "20261215", the same text as kDay.
        const QString d = QDate(2026, 12, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
        for (int i = 0; i < g_perDay; ++i) {
            // Event number "41" plus the count padded to eight digits: the 561st banquet is
            // "4100000561".
            const QString e = QStringLiteral("41%1").arg(++no, 8, 10, QLatin1Char('0'));
            h.setParam("e", e).setParam("n", QStringLiteral("행사%1").arg(no)).setParam("d", d);
            h.exec();
            for (int k = 1; k <= 2; ++k) {
                r.setParam("e", e).setParam("k", k).setParam("d", d).setParam("h", k == 1 ? "1001" : "1002");
                r.exec();
            }
            for (int k = 1; k <= 8; ++k) {
                // Start hour 6 + 2k (k = 1 gives 08, k = 8 gives 22) and minute (i * 5) % 60, so i
                // = 3, k = 2 gives "1015"; odd k books outlet 3001 with menu M1 and even k outlet
                // 3002 with M2, so outlet 3001 gets four lines per banquet, at hours 08, 12, 16
                // and 20.
                f.setParam("e", e).setParam("k", k).setParam("d", d)
                    .setParam("t", QStringLiteral("%1%2").arg(6 + k * 2, 2, 10, QLatin1Char('0')).arg((i * 5) % 60, 2, 10, QLatin1Char('0')))
                    .setParam("u", k % 2 ? "3001" : "3002").setParam("m", k % 2 ? "M1" : "M2");
                f.exec();
            }
            m.setParam("e", e).setParam("d", d);
            m.exec();
        }
    }
    tx.commit();
}

// Reads every value of a statement.
qint64 readAll(db::Connection &c, const QString &sql, const QList<QPair<QString, QVariant>> &params) {
    // Binds the parameters, then walks every row and adds each value's text length plus one, so
    // every value is fetched and turned to text; the total only gives the reading a result.
    db::Query q(c, sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    qint64 n = 0;
    for (q.open(); !q.eof(); q.next())
        for (int j = 0; j < q.fieldCount(); ++j)
            n += q.value(j).toString().size() + 1;
    return n;
}

// The bare twin of the day search: the day's remarks, the rooms summed per hotel over banquets
// covering the day, and the confirmed, uncancelled banquets of the day without four fixed event
// numbers, in event order.
const char *kBareDay[] = {
    "SELECT REMARKS FROM FA920MS WHERE REMARK_DATE = :aDate",
    "SELECT SUM(CASE WHEN L.HOTEL_CODE = '1001' THEN L.ROOM_CNT ELSE 0 END), "
    "SUM(CASE WHEN L.HOTEL_CODE = '1002' THEN L.ROOM_CNT ELSE 0 END), "
    "SUM(CASE WHEN L.HOTEL_CODE = '1003' THEN L.ROOM_CNT ELSE 0 END) FROM FA011MS L "
    "JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO WHERE L.STATUS_CODE = 'Y' AND :aDate BETWEEN A.DATE_FROM AND A.DATE_TO "
    "AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '')",
    "SELECT A.EVENT_NO, A.EVENT_NAME, B.MEMBER_NAME, Z.DETAIL_NAME, Z.ITEM1, A.ADULT_CNT, A.CHILD_CNT, A.DATE_FROM, "
    "A.DATE_TO, A.CHARGE_CODE, A.CONTRACT_TOT_AMT, C1.SALES_EMP_NAME, C2.SALES_EMP_NAME FROM FA010MS A "
    "LEFT JOIN BA040MS B ON B.MEMBER_NO = A.MEMBER_NO LEFT JOIN AD010MS C1 ON C1.SALES_EMP_NO = A.EMP_CONTRACT_NO "
    "LEFT JOIN AD010MS C2 ON C2.SALES_EMP_NO = A.EMP_FACING_NO "
    "LEFT JOIN ZX010MS Z ON Z.HEAD = 'F0004' AND Z.DETAIL = A.MARKET_CODE "
    "WHERE A.CONFIRM_DATE IS NOT NULL AND A.CONFIRM_DATE <> '' AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
    "AND :aDate BETWEEN A.DATE_FROM AND A.DATE_TO "
    "AND A.EVENT_NO NOT IN ('4103121001', '4103122701', '4103122702', '4103122703') ORDER BY A.EVENT_NO",
};

// The first banquet's lines of every kind, as the board reads them: one statement.
const char *kBareLines =
    "SELECT 'R', A.KEY_SEQ, A.CHECKIN_DATE, NULL, NULL, J.UPJANG_NAME, NULL, T.DETAIL_NAME, A.NIGHTS, A.ROOM_CNT, "
    "A.SALE_AMT, A.SALE_AMT_WEEKEND FROM FA011MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.HOTEL_CODE "
    "LEFT JOIN ZX010MS T ON T.HEAD = 'DA009' AND T.DETAIL = A.ROOM_TYPE WHERE A.EVENT_NO = :e AND A.STATUS_CODE = 'Y' "
    "UNION ALL SELECT A.FUNC_CODE, A.KEY_SEQ, A.START_DATE, A.START_TIME, NULL, J.UPJANG_NAME, NULL, N.MENU_NAME, "
    "NULL, NULL, A.SALE_AMT, NULL FROM FA013MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "LEFT JOIN JB010MS N ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE "
    "WHERE A.EVENT_NO = :e AND A.FUNC_CODE IN ('1', '2', '3') AND A.STATUS_CODE = 'Y' "
    "UNION ALL SELECT 'S', A.KEY_SEQ, A.START_DATE, A.START_TIME, A.END_TIME, J.UPJANG_NAME, J.UPJANG_SHORT_NAME, "
    "N.MENU_NAME, NULL, NULL, A.SALE_AMT, NULL FROM FA012MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
    "LEFT JOIN JB010MS N ON N.UPJANG_CODE = A.UPJANG_CODE AND N.MENU_CODE = A.MENU_CODE "
    "WHERE A.EVENT_NO = :e AND A.STATUS_CODE = 'Y'";

// The bare twin of the month search: lines of function code 1 of uncancelled banquets at outlet :u
// between :f and :t, counted per outlet, date and start hour, with the outlet's name joined on.
const char *kBareMonth =
    "SELECT B.UPJANG, J.UPJANG_NAME, B.START_DATE, B.HH, B.CNT FROM (SELECT L.UPJANG_CODE AS UPJANG, L.START_DATE, "
    "SUBSTR(L.START_TIME, 1, 2) AS HH, COUNT(*) AS CNT FROM FA013MS L JOIN FA010MS A ON A.EVENT_NO = L.EVENT_NO "
    "WHERE L.STATUS_CODE = 'Y' AND L.FUNC_CODE = '1' AND (A.CANCEL_DATE IS NULL OR A.CANCEL_DATE = '') "
    "AND L.UPJANG_CODE = :u AND L.START_DATE >= :f AND L.START_DATE <= :t "
    "GROUP BY L.UPJANG_CODE, L.START_DATE, SUBSTR(L.START_TIME, 1, 2)) B LEFT JOIN JA010MS J ON J.UPJANG_CODE = B.UPJANG "
    "ORDER BY B.UPJANG, B.START_DATE, B.HH";

// Makes c the program's database, opens both screens and gives the booking board outlet 3001 and
// the December range, the today's board kDay; the database is unset before returning, and the
// result is false when any search showed the wrong rows.
bool run(const QString &name, db::Connection &c, QuietPrompts &prompts) {
    app::InstallDb(&c);
    bool ok = true;
    operations::TfrmFAS050 today;
    today.ensureCreated();
    operations::TfrmFAS040 board;
    board.ensureCreated();
    today.show();
    board.show();
    board.wedt_Upjang_Code->setText(QStringLiteral("3001"));
    static_cast<platform::TwMaskEdit *>(board.med_From_Date)->setValue(QStringLiteral("20261201"));
    static_cast<platform::TwMaskEdit *>(board.med_To_Date)->setValue(QStringLiteral("20261231"));
    static_cast<platform::TwMaskEdit *>(today.med_From_Date)->setValue(kDay);

    // Cancel before search, so each timed search starts from the cleared screen rather than from
    // the last result.
    const auto searchDay = [&] {
        today.runHandler([&] { today.bbtCancelClick(); });
        today.runHandler([&] { today.bbtSearchClick(); });
        // The first grid must hold one row per banquet of the day and the second grid eight rows;
        // on a mismatch the last box text is printed with the counts.
        if (today.RealGrid1->rowCount() != g_perDay || today.RealGrid2->rowCount() != 8) {
            std::fprintf(stderr, "%s: day %d rows, %d lines (%s)\n", qPrintable(name), today.RealGrid1->rowCount(),
                         today.RealGrid2->rowCount(), qPrintable(prompts.last));
            ok = false;
        }
    };
    const auto bareDay = [&] {
        for (const char *s : kBareDay)
            readAll(c, QString::fromUtf8(s), {{QStringLiteral("aDate"), kDay}});
        // The first banquet of kDay: with 40 a day, 14 * 40 + 1 = 561, i.e. "4100000561".
        const QString first = QStringLiteral("41%1").arg((14 * g_perDay) + 1, 8, 10, QLatin1Char('0'));
        readAll(c, QString::fromUtf8(kBareLines), {{QStringLiteral("e"), first}});
    };
    const auto searchMonth = [&] {
        board.runHandler([&] { board.bbtCancelClick(); });
        board.runHandler([&] { board.bbtSearchClick(); });
        if (board.rgr_Main->rowCount() != kDays) {
            std::fprintf(stderr, "%s: board %d rows (%s)\n", qPrintable(name), board.rgr_Main->rowCount(),
                         qPrintable(prompts.last));
            ok = false;
        }
    };
    const auto bareMonth = [&] {
        readAll(c, QString::fromUtf8(kBareMonth),
                {{QStringLiteral("u"), QStringLiteral("3001")}, {QStringLiteral("f"), QStringLiteral("20261201")},
                 {QStringLiteral("t"), QStringLiteral("20261231")}});
    };
    // One untimed search of each board checks the rows before any timing.
    searchDay();
    searchMonth();
    // The ratio table runs only when both checks passed and the data is full size; a and b live to
    // the end of this block, as the pairs keep only their char pointers.
    if (ok && g_perDay >= 40) {
        const std::string a = "Today's groups, one day (" + name.toStdString() + ")";
        const std::string b = "Booking board, one month (" + name.toStdString() + ")";
        // false makes each figure the program's time over the bare time, e.g. "3.00x".
        bench_ratio::run({{a.c_str(), "bare queries", searchDay, bareDay, false},
                          {b.c_str(), "bare query", searchMonth, bareMonth, false}});
    }
    app::InstallDb(nullptr);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        // "--per-day=" is ten characters; an unreadable or smaller value becomes 1.
        if (a.startsWith("--per-day="))
            g_perDay = qMax(1, a.mid(10).toInt());
    }
    QuietPrompts prompts;
    // Each engine's database is filled, then both boards are run on it; the prompts answer every
    // question Yes and keep the last box text for the error lines.
    const int rc = bench_support::runOnEngines(argc, argv, "bench_boards", QStringLiteral("pilo_boardsbench"), prompts,
                                               [&prompts](const char *name, db::Connection &c) {
                                                   fill(c);
                                                   return run(QString::fromLatin1(name), c, prompts);
                                               });
    // A zero result from runOnEngines counts as every row checked; anything else makes the exit
    // code 1.
    const bool ok = rc == 0;
    std::printf("%s\n", ok ? "rows checked" : "ROWS WRONG");
    return ok ? 0 : 1;
}
