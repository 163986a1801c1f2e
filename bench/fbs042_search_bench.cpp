// The quotation search over a year of 50,000 quotations with 500,000 lines
// (20 staff members, ten lines each): one month of every staff member, and
// one staff member's whole year, each the grid filled through the screen's
// search, beside its bare twin: the same statement on QSqlQuery into a
// QStandardItemModel under a QTableView. SQLite.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fbs042_search [--ratios_only]
//
// Figures and how they were taken: bench/fbs042_search_figures.md.
#include "app/running_values.h"
#include "bench/bench_ratio.h"
#include "bench/bench_sqlite_world.h"
#include "customers/fbs042_quotation_search.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace fbs042_bench {

// Fifty thousand quotations with ten lines each make the 500,000 lines; quotation i belongs to
// staff member i % 20.
constexpr int kQuotations = 50'000;
constexpr int kLinesEach = 10;
constexpr int kStaff = 20;

// Gives one of 20 staff numbers, from i % 20 + 10 padded to two digits. For example, i = 2 gives
// 12, so "1010012000", which is the staff member the year case searches for, with 2,500
// quotations.
QString staffNo(int i) { return QStringLiteral("10100%1").arg(i % kStaff + 10, 2, 10, QLatin1Char('0')) + QStringLiteral("000"); }

struct World : bench_support::SqliteWorld {
    World() {
        // Every header and line goes in inside one transaction, committed only after the last
        // insert.
        db::Transaction t(conn, true);
        // Both inserts are prepared once and rebound for each row; only the quotation number,
        // staff, company and dates vary per header.
        db::Query h(conn, QStringLiteral(
                              "INSERT INTO FB040MS (QUOTATION_NO, EMP_NO, COMPANY_NAME, EVENT_NAME, SALE_DATE_FROM, "
                              "SALE_DATE_TO, SALE_INWON, GUEST_NAME, CONFIRM_YN, STANDARD_DATE) VALUES (:no, :emp, "
                              ":company, '워크숍', :from, :to, 40, '김고객', 'N', :std)"));
        db::Query l(conn, QStringLiteral(
                              "INSERT INTO FB040DT (QUOTATION_NO, SEQ_NO, UPJANG_GUBUN, SALE_DATE, MENU_GUBUN, "
                              "SALE_INWON, NIGHTS, DANGA_AMT, TOT_AMT) VALUES (:no, :seq, :kind, :day, 'RM DLX', 10, "
                              "1, :price, :total)"));
        const QDate first(2027, 1, 1);
        for (int i = 0; i < kQuotations; ++i) {
            // Quotation numbers run from "2026000001" for i = 0 to "2026050000" for i = 49,999.
            const QString no = QStringLiteral("2026%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            // Offsets of 0 to 362 days put every start between 2027-01-01 and 2027-12-29, and
            // every end two days later, so all fall in 2027. March starts are offsets 59 to 89.
            const QDate from = first.addDays(i % 363);
            const QString f = from.toString(QStringLiteral("yyyyMMdd"));
            h.setParam(QStringLiteral("no"), no);
            h.setParam(QStringLiteral("emp"), staffNo(i));
            h.setParam(QStringLiteral("company"), QStringLiteral("고객사 %1").arg(i % 997));
            h.setParam(QStringLiteral("from"), f);
            h.setParam(QStringLiteral("to"), from.addDays(2).toString(QStringLiteral("yyyyMMdd")));
            h.setParam(QStringLiteral("std"), QStringLiteral("20261215"));
            h.exec();
            // Line k (1 to 10) has kind k % 6 + 1, so kinds run from 1 to 6. Its unit price is
            // 10,000·k and its total is 100,000·k.
            for (int k = 1; k <= kLinesEach; ++k) {
                l.setParam(QStringLiteral("no"), no);
                l.setParam(QStringLiteral("seq"), k);
                l.setParam(QStringLiteral("kind"), QString::number(k % 6 + 1));
                l.setParam(QStringLiteral("day"), f);
                l.setParam(QStringLiteral("price"), 10'000 * k);
                l.setParam(QStringLiteral("total"), 100'000LL * k);
                l.exec();
            }
        }
        t.commit();
        // The connection is installed after the commit and before main builds the screen, so the
        // screen's search sees the filled year.
        app::InstallDb(&conn);
    }
};

} // namespace fbs042_bench

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    fbs042_bench::World w;
    customers::TfrmFBS042 screen;
    screen.resize(1024, 700);
    screen.show();
    // The bare twin gets its own shown view, so both sides fill something on screen.
    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    bareView.show();

    // listed and total come from the screen, bareListed and bareTotal from the bare query; they
    // are compared after the timing.
    struct Case {
        const char *from, *to, *staff;
        int listed = 0, bareListed = 0;
        QString total = {}, bareTotal = {};
    };
    // An empty staff number searches every staff member, for one month only.
    Case month{"20270301", "20270331", ""};
    Case year{"20270101", "20271231", "1010012000"};

    // Cancel comes before the period and staff are set and Search is clicked, so each round starts
    // again from the screen's cleared inputs.
    const auto program = [&](Case &c) {
        screen.bbtCancel->click();
        screen.edt_Sale_Date_From->setValue(QString::fromLatin1(c.from));
        screen.edt_Sale_Date_To->setValue(QString::fromLatin1(c.to));
        screen.edt_Emp_No->setText(QString::fromLatin1(c.staff));
        screen.bbtSearch->click();
        c.listed = screen.rgrGrid->rowCount();
        // Column 10 of the first row serves as the check value and is compared with the same cell
        // of the bare model.
        c.total = c.listed ? screen.rgrGrid->cell(0, 10) : QString();
    };
    const auto bare = [&](Case &c) {
        // The model is cleared first, so each round's row count covers only this round's rows.
        bareModel.clear();
        QSqlQuery q(w.conn.sql());
        q.setForwardOnly(true);
        q.prepare(customers::TfrmFBS042::SearchSql());
        const QString staff = QString::fromLatin1(c.staff);
        // An empty staff number is bound as a typed null string, not as an empty string.
        q.bindValue(QStringLiteral(":EMP_NO"), staff.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(staff));
        q.bindValue(QStringLiteral(":DATE_FROM"), QString::fromLatin1(c.from));
        q.bindValue(QStringLiteral(":DATE_TO"), QString::fromLatin1(c.to));
        q.exec();
        bench_support::fillModel(bareModel, q);
        c.bareListed = bareModel.rowCount();
        c.bareTotal = c.bareListed ? bareModel.item(0, 10)->text() : QString();
    };
    // The month and year cases are timed as two separate program/bare pairs.
    bench_ratio::run({{"quotation search: one month, every staff member", "QSqlQuery into a QTableView",
                       [&] { program(month); }, [&] { bare(month); }, false},
                      {"quotation search: one staff member's year", "QSqlQuery into a QTableView",
                       [&] { program(year); }, [&] { bare(year); }, false}});
    bool ok = true;
    for (const Case *c : {&month, &year}) {
        std::printf("%s-%s staff '%s': listed %d / %d, first total %s / %s\n", c->from, c->to, c->staff, c->listed,
                    c->bareListed, qPrintable(c->total), qPrintable(c->bareTotal));
        // A case passes only if it lists rows, both sides list the same number, and the first
        // totals agree.
        ok = ok && c->listed > 0 && c->listed == c->bareListed && c->total == c->bareTotal;
    }
    // The database is uninstalled before the world and the screen are destroyed.
    app::InstallDb(nullptr);
    // A mismatch in either case makes the exit code 1.
    return ok ? 0 : 1;
}
