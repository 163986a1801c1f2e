// The group register's search with an empty number over 20,000 groups (the
// grid filled with every group, the masked registration column derived, the
// first row shown in the edit panel), beside its bare twin: the same
// statement on QSqlQuery into a QStandardItemModel under a QTableView, the
// first row put into plain line edits. SQLite, the personal columns stored
// protected (four decodes per row).
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_ffi010_search [--ratios_only]
//
// Figures and how they were taken: bench/ffi010_search_figures.md.
#include "app/running_values.h"
#include "bench/bench_ratio.h"
#include "bench/bench_sqlite_world.h"
#include "customers/ffi010_group_register.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "schema/schema.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace ffi010_bench {

// The number of groups World inserts; main returns 1 unless the program's search lists exactly
// this many rows.
constexpr int kGroups = 20'000;

// Fills BA040MS with kGroups rows of group code '40' in one transaction, then installs its
// connection as the running database, so the screen built afterwards in main searches these rows.
struct World : bench_support::SqliteWorld {
    World() : SqliteWorld(QStringLiteral("bench-protect-key")) {
        db::Transaction t(conn, true);
        // One prepared insert is reused for every row. The four personal columns (ID_NO, E_MAIL,
        // OFFICE_TEL, MOBILE_TEL) are bound already protected, and these are the four the search
        // wraps in FN_ZA010MS_04.
        db::Query q(conn, QStringLiteral(
                              "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, "
                              "USE_DATE_TO, ID_NO, COMPANY_NAME, POST_NAME, NATION_CODE, E_MAIL, OFFICE_TEL, "
                              "MOBILE_TEL, OFFICE_FAX, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, MEMBER_REMARK) "
                              "VALUES (:no, '40', :name, '20200101', '99991231', :id, '001', '서비스', '001', :mail, "
                              ":tel, :mobile, '02-555-0000', '135080', '서울 강남구 역삼동', '필로빌딩', NULL)"));
        const auto protect = [&](const QString &t) { return schema::protectText(protectKey, t); };
        for (int i = 1; i <= kGroups; ++i) {
            // Fixed-width number so text order follows i: i = 7 gives "40" + "000007" + "00" =
            // "4000000700", and ORDER BY MEMBER_NO puts group 1 first.
            q.setParam(QStringLiteral("no"), QStringLiteral("40%1").arg(i, 6, 10, QLatin1Char('0')) + QStringLiteral("00"));
            q.setParam(QStringLiteral("name"), QStringLiteral("단체 %1").arg(i));
            // Every tenth group is registered under a resident number.
            q.setParam(QStringLiteral("id"), protect(i % 10 ? QStringLiteral("123-45-%1").arg(i % 100000, 5, 10, QLatin1Char('0'))
                                                            : QStringLiteral("750303-1%1").arg(i % 1000000, 6, 10, QLatin1Char('0'))));
            q.setParam(QStringLiteral("mail"), protect(QStringLiteral("g%1@group.example").arg(i)));
            // i % 10000 makes office and mobile numbers repeat every 10,000 groups; only MEMBER_NO
            // is unique.
            q.setParam(QStringLiteral("tel"), protect(QStringLiteral("02-555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
            q.setParam(QStringLiteral("mobile"), protect(QStringLiteral("010-1234-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
            q.exec();
        }
        t.commit();
        // main installs nullptr again before World goes out of scope.
        app::InstallDb(&conn);
    }
};

} // namespace ffi010_bench

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    ffi010_bench::World w;
    // Built after World so it finds the installed connection.
    customers::TfrmFFI010 screen;
    screen.resize(1024, 700);
    screen.show();
    int listed = 0, bareListed = 0;
    QString shown, bareShown;

    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    QLineEdit bareNo, bareName, bareId, bareMail;
    bareView.show();
    // The screen's statement as text: a null :Member_No makes the OR true for every row, and each
    // row costs four decodes.
    const QString sql = QStringLiteral(
        "SELECT MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, FN_ZA010MS_04(ID_NO) AS ID_NO, "
        "FN_ZA010MS_04(E_MAIL) AS E_MAIL, FN_ZA010MS_04(OFFICE_TEL) AS OFFICE_TEL, OFFICE_FAX, "
        "FN_ZA010MS_04(MOBILE_TEL) AS MOBILE_TEL, OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, MEMBER_REMARK, "
        "NATION_CODE, COMPANY_NAME, POST_NAME FROM BA040MS WHERE MEMBER_GROUP_CODE = '40' "
        "AND (:Member_No IS NULL OR MEMBER_NO = :Member_No) ORDER BY MEMBER_NO");

    // One case: name, twin's name, the program's step, then the bare step.
    bench_ratio::run({{"group register: empty search, 20,000 groups", "QSqlQuery into a QTableView",
                       [&] {
                           // Back to search mode, then F3 as the user presses it.
                           screen.bbtCancel->click();
                           screen.bbtSearch->click();
                           listed = screen.RealGrid1->rowCount();
                           shown = screen.edt_EMail->text();
                       },
                       [&] {
                           // The model is cleared so each round starts from zero rows, as the
                           // screen's new search does.
                           bareModel.clear();
                           QSqlQuery q(w.conn.sql());
                           q.setForwardOnly(true);
                           q.prepare(sql);
                           // A null QString variant binds SQL NULL, so ":Member_No IS NULL" holds;
                           // an empty non-null string would compare MEMBER_NO = '' and list
                           // nothing.
                           q.bindValue(QStringLiteral(":Member_No"), QVariant(QMetaType::fromType<QString>()));
                           q.exec();
                           bench_support::fillModel(bareModel, q);
                           bareView.setCurrentIndex(bareModel.index(0, 0));
                           // Columns 0, 1, 4 and 5 are MEMBER_NO, MEMBER_NAME, ID_NO and E_MAIL in
                           // the SELECT's order.
                           bareNo.setText(bareModel.item(0, 0)->text());
                           bareName.setText(bareModel.item(0, 1)->text());
                           bareId.setText(bareModel.item(0, 4)->text());
                           bareMail.setText(bareModel.item(0, 5)->text());
                           bareListed = bareModel.rowCount();
                           bareShown = bareMail.text();
                       },
                       false}});
    std::printf("listed %d / %d, first row's e-mail %s / %s\n", listed, bareListed, qPrintable(shown),
                qPrintable(bareShown));
    app::InstallDb(nullptr);
    // Passes only when both list every group and show the same first e-mail.
    return listed == ffi010_bench::kGroups && bareListed == listed && shown == bareShown ? 0 : 1;
}
