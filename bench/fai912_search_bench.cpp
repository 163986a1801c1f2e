// The contract screen's group dialog: the search with an empty name over
// 20,000 current groups (the list filled, the first row shown in the edit
// panel), beside its bare twin: the same statement on QSqlQuery into a
// QStandardItemModel under a QTableView, the first row put into plain line
// edits. SQLite, demo-like groups with their personal columns protected.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bench/bench_fai912_search [--ratios_only]
#include "app/running_values.h"
#include "bench/bench_ratio.h"
#include "bench/bench_sqlite_world.h"
#include "contracts/fai912_group_dialog.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/grid/grid.h"
#include "platform/widgets/edit_widgets.h"
#include "schema/protect.h"
#include "schema/schema.h"
#include "tests/contracts/fai010_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace fai912_bench {

// Number of groups inserted into BA040MS; the exit code is 0 only when both the dialog and the
// bare twin list exactly this many rows.
constexpr int kGroups = 20'000;

struct World : bench_support::SqliteWorld {
    std::unique_ptr<fai010_test::FixedClocks> clocks;
    World() : SqliteWorld(QStringLiteral("bench-protect-key")) {
        clocks = std::make_unique<fai010_test::FixedClocks>();
        // All 20,000 inserts run inside this one transaction, which is committed only after the
        // loop.
        db::Transaction t(conn, true);
        // One prepared statement is reused for every row, and only the six named values change per
        // group; the other columns are the same literals for all groups.
        db::Query q(
            conn,
            QStringLiteral(
                "INSERT INTO BA040MS (MEMBER_NO, MEMBER_GROUP_CODE, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, "
                "JOB_CODE, COMPANY_NAME, POST_NAME, NATION_CODE, E_MAIL, OFFICE_TEL, MOBILE_TEL, OFFICE_FAX, "
                "OFFICE_POST, OFFICE_ADDRESS1, OFFICE_ADDRESS2, MEMBER_REMARK, OFFICE_POSITION, HOME_FAX) "
                "VALUES (:no, '40', :name, '20200101', '99991231', 'G', '001', '001', '001', :mail, :tel, "
                ":mobile, '02-555-0000', '135080', '서울 강남구 역삼동', '필로빌딩', NULL, '김담당', "
                ":point)"));
        for (int i = 1; i <= kGroups; ++i) {
            // The member number is "40", then i zero-padded to six digits, then "00"; for example,
            // i = 7 gives "4000000700" and i = 20,000 gives "4002000000", so every number is
            // distinct.
            q.setParam(QStringLiteral("no"),
                       QStringLiteral("40%1").arg(i, 6, 10, QLatin1Char('0')) + QStringLiteral("00"));
            q.setParam(QStringLiteral("name"), QStringLiteral("단체 %1").arg(i));
            q.setParam(QStringLiteral("mail"),
                       schema::protectText(protectKey, QStringLiteral("g%1@group.example").arg(i)));
            // The suffix is i % 10000, padded to four digits, so phone numbers repeat every 10,000
            // groups: groups 1 and 10,001 both get 02-555-0001 before protection.
            q.setParam(
                QStringLiteral("tel"),
                schema::protectText(protectKey,
                                    QStringLiteral("02-555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
            q.setParam(
                QStringLiteral("mobile"),
                schema::protectText(protectKey,
                                    QStringLiteral("010-1234-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))));
            // Odd i stores "Y" and even i stores "N", so the groups alternate.
            q.setParam(QStringLiteral("point"), i % 2 ? QStringLiteral("Y") : QStringLiteral("N"));
            q.exec();
        }
        t.commit();
        // The connection is installed only after the commit, so the dialog's search sees every
        // row; main uninstalls it before w is destroyed.
        app::InstallDb(&conn);
    }
};

} // namespace fai912_bench

int main(int argc, char **argv) {
    QApplication a(argc, argv);
    fai912_bench::World w;
    // The dialog is built after w, so the database is already installed when it exists.
    contracts::TfrmFAI912 dialog;
    dialog.show();
    int listed = 0, bareListed = 0;
    QString shown, bareShown;

    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    QLineEdit bareNo, bareName, bareMail;
    bareView.show();

    bench_ratio::run({{"group dialog: empty-name search, 20,000 groups", "QSqlQuery into a QTableView",
                       [&] {
                           dialog.bbtSearch->click();
                           // The row count and the e-mail edit are captured after the click, for
                           // the final comparison with the twin.
                           listed = dialog.rgrGrid->rowCount();
                           shown = dialog.edt_EMail->text();
                       },
                       [&] {
                           // clear() drops the previous round's rows and columns, so each round
                           // fills the model from empty.
                           bareModel.clear();
                           QSqlQuery q(w.conn.sql());
                           q.setForwardOnly(true);
                           q.prepare(contracts::TfrmFAI912::SearchSql());
                           // A typed null QString stands for the empty name; the bare twin binds
                           // it directly instead of typing into a field.
                           q.bindValue(QStringLiteral(":aName"), QVariant(QMetaType::fromType<QString>()));
                           q.bindValue(QStringLiteral(":aToday"), QStringLiteral("20261215"));
                           q.exec();
                           bench_support::fillModel(bareModel, q);
                           bareView.setCurrentIndex(bareModel.index(0, 0));
                           // Columns 0, 1 and 8 of the first row go into the three edits; column 8
                           // is the text compared against the dialog's e-mail edit.
                           bareNo.setText(bareModel.item(0, 0)->text());
                           bareName.setText(bareModel.item(0, 1)->text());
                           bareMail.setText(bareModel.item(0, 8)->text());
                           bareListed = bareModel.rowCount();
                           bareShown = bareMail.text();
                       },
                       false}});
    std::printf("listed %d / %d, first row's e-mail %s / %s\n", listed, bareListed, qPrintable(shown),
                qPrintable(bareShown));
    app::InstallDb(nullptr);
    // Exit 0 needs three things: the program listed kGroups rows, the twin listed as many, and
    // both showed the same first e-mail.
    return listed == fai912_bench::kGroups && bareListed == listed && shown == bareShown ? 0 : 1;
}
