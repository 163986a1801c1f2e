// The banquet status list: F3 over a year of 5,000 contracts with six lines
// each (one of every kind), every team shown, to the filled grid with its
// footers, beside its bare twin: the same statement on QSqlQuery into a
// QStandardItemModel under a QTableView. SQLite.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fas010_list [--contracts=N] [--rounds=N]
#include "app/running_values.h"
#include "bench/bench_ratio.h"
#include "bench/bench_sqlite_world.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "operations/fas010_status_list.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace fas010_bench {

// The first argument starting with "--name=" wins, and the rest is parsed with toInt, so
// "--contracts=200" gives 200 and "--contracts=x" gives 0; with no match, fallback is returned.
int argValue(int argc, char **argv, const char *name, int fallback) {
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith(prefix))
            return QByteArray(argv[i]).mid(prefix.size()).toInt();
    return fallback;
}

// Binds each name/value pair in list order, then executes the statement once.
void exec(db::Query &q, const QList<QPair<const char *, QVariant>> &values) {
    for (const auto &v : values)
        q.setParam(QString::fromLatin1(v.first), v.second);
    q.exec();
}

// Six prepared inserts are reused for every contract, all inside one transaction committed after
// the loop.
struct World : bench_support::SqliteWorld {
    explicit World(int contracts) {
        db::Transaction t(conn, true);
        db::Query h(conn, QStringLiteral("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO, DATE_FROM, DATE_TO, ADULT_CNT, "
                                         "CHILD_CNT, ACCEPT_DATE, CONFIRM_DATE, CANCEL_DATE, LEVEL_APPROVE, EMP_CONTRACT_NO, "
                                         "TICKET_CHK, BLOCK_CANCELDATE) VALUES (:e, :n, '4000100100', :d, :d, 50, 5, '20261201', "
                                         ":c, :x, '003', '1010001000', 'N', :d)"));
        db::Query hh(conn, QStringLiteral("INSERT INTO FA010HH (EVENT_NO, HOTEL_REVISE, GOLF_REVISE, FB_REVISE, ADDUPJANG_REVISE, "
                                          "SPORTS_REVISE, MARKETING_REVISE) VALUES (:e, '0', '1', '2', '3', '0', '2')"));
        db::Query r(conn, QStringLiteral("INSERT INTO FA011MS (EVENT_NO, KEY_SEQ, STATUS_CODE, CHECKIN_DATE, NIGHTS, HOTEL_CODE, "
                                         "ROOM_TYPE, ROOM_CNT, SALE_AMT, SALE_AMT_TOT) VALUES (:e, 1, 'Y', :d, 1, '1001', '01', 10, "
                                         "150000, 1500000)"));
        db::Query g(conn, QStringLiteral("INSERT INTO FA014MS (EVENT_NO, KEY_SEQ, STATUS_CODE, COME_DATE, UPJANG_CODE, SALE_AMT, "
                                         "PERSON_CNT) VALUES (:e, 1, 'Y', :d, '2001', 800000, 4)"));
        db::Query f(conn, QStringLiteral("INSERT INTO FA013MS (EVENT_NO, FUNC_CODE, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, "
                                         "MENU_CODE, SALE_AMT, PERSON_CNT) VALUES (:e, :f, 1, 'Y', :d, :u, 'M1', 30000, 55)"));
        db::Query s(conn, QStringLiteral("INSERT INTO FA012MS (EVENT_NO, KEY_SEQ, STATUS_CODE, START_DATE, UPJANG_CODE, MENU_CODE, "
                                         "SALE_AMT) VALUES (:e, 1, 'Y', :d, '6002', 'R0101', 1200000)"));
        const QDate first(2027, 1, 1);
        for (int i = 1; i <= contracts; ++i) {
            // The event number is "4127" plus i padded to six digits; for example, i = 42 gives
            // "4127000042".
            const QString e = QStringLiteral("4127%1").arg(i, 6, 10, QLatin1Char('0'));
            // i % 365 runs from 0 to 364, and 2027 is not a leap year, so every date lies from
            // 20270101 to 20271231, the range the search uses; contract 365 falls on 20270101
            // again.
            const QString d = first.addDays(i % 365).toString(QStringLiteral("yyyyMMdd"));
            // Confirm is empty for multiples of 3, and cancel is set only for multiples of 17; i =
            // 51 gets both.
            exec(h, {{"e", e}, {"n", QStringLiteral("연회 %1").arg(i)}, {"d", d},
                     {"c", i % 3 ? QStringLiteral("20261205") : QString()}, {"x", i % 17 ? QString() : QStringLiteral("20261210")}});
            exec(hh, {{"e", e}});
            exec(r, {{"e", e}, {"d", d}});
            exec(g, {{"e", e}, {"d", d}});
            // Three FA013MS rows with function codes 1, 2 and 3, plus the r, g and s rows, give
            // the six lines per contract.
            exec(f, {{"e", e}, {"d", d}, {"f", QStringLiteral("1")}, {"u", QStringLiteral("3001")}});
            exec(f, {{"e", e}, {"d", d}, {"f", QStringLiteral("2")}, {"u", QStringLiteral("4001")}});
            exec(f, {{"e", e}, {"d", d}, {"f", QStringLiteral("3")}, {"u", QStringLiteral("5001")}});
            exec(s, {{"e", e}, {"d", d}});
        }
        t.commit();
        app::InstallDb(&conn);
    }
};

} // namespace fas010_bench

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    const int contracts = fas010_bench::argValue(argc, argv, "contracts", 5000);
    const int rounds = fas010_bench::argValue(argc, argv, "rounds", 0);
    fas010_bench::World w(contracts);
    operations::TfrmFAS010 screen;
    screen.resize(1024, 746);
    screen.show();
    // Every team box is checked, so no team is filtered out of the search.
    for (QCheckBox *c : screen.chk_Team)
        c->setChecked(true);
    int listed = 0, bareListed = 0;
    QString footer;

    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    bareView.show();

    bench_ratio::run({{"status list: F3, a year of contracts x 6 lines", "QSqlQuery into a QTableView",
                       [&] {
                           // A round that finds the screen in result mode cancels first, so each
                           // timed search starts from search mode.
                           if (screen.resultMode())
                               screen.bbtCancel->click();
                           screen.med_Event_From_Date->setValue(QStringLiteral("20270101"));
                           screen.med_Event_To_Date->setValue(QStringLiteral("20271231"));
                           screen.bbtSearch->click();
                           listed = screen.RealGrid10->rowCount();
                           footer = screen.RealGrid10->footerText(operations::TfrmFAS010::cTotal);
                       },
                       [&] {
                           bareModel.clear();
                           QSqlQuery q(w.conn.sql());
                           q.setForwardOnly(true);
                           // The named parameters are rewritten for SQLite, and the twin binds
                           // them by position as :p1, :p2 and so on, in the order of
                           // rewritten.names.
                           const auto rewritten = db::rewriteNamedParameters(operations::TfrmFAS010::SearchSql(-1),
                                                                             db::Driver::Sqlite);
                           q.prepare(rewritten.sql);
                           // Only date_from and date_to get values; every other name is bound as
                           // this typed null QString.
                           const QVariant null(QMetaType::fromType<QString>());
                           for (int i = 0; i < rewritten.names.size(); ++i) {
                               const QString n = rewritten.names[i];
                               q.bindValue(QStringLiteral(":p%1").arg(i + 1),
                                           n == QLatin1String("date_from")  ? QVariant(QStringLiteral("20270101"))
                                              : n == QLatin1String("date_to") ? QVariant(QStringLiteral("20271231"))
                                                                               : null);
                           }
                           q.exec();
                           bench_support::fillModel(bareModel, q);
                           bareListed = bareModel.rowCount();
                       },
                       false}},
                     rounds);
    std::printf("listed %d / %d contracts, total footer %s\n", listed, bareListed, qPrintable(footer));
    app::InstallDb(nullptr);
    // The exit code checks only the row counts; the footer is printed but not compared.
    return listed == contracts && bareListed == listed ? 0 : 1;
}
