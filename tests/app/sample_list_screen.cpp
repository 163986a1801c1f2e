#include "tests/app/sample_list_screen.h"

#include "app/running_values.h"
#include "db/query.h"
#include "db/transaction.h"

namespace sample {

using namespace platform::cols;
using app::list::DateField;
using app::list::TextField;
using platform::FooterKind;

TfrmFXS991::TfrmFXS991(QWidget *parent)
    : TfrmFZS010(parent, {
          .caption = QStringLiteral("단체 매출 목록"),
          .sql = QStringLiteral("SELECT EVENT_NO, EVENT_DATE, GROUP_NAME, SALE_AMT, PERSONS "
                                "FROM ZT_LIST_SALE "
                                "WHERE EVENT_DATE BETWEEN :aFromDate AND :aToDate "
                                "AND (:aName IS NULL OR GROUP_NAME LIKE '%' || :aName || '%') "
                                "ORDER BY EVENT_NO"),
          .search = {DateField(QStringLiteral("aFromDate"), QStringLiteral("행사일"), QStringLiteral("20261201")),
                     DateField(QStringLiteral("aToDate"), QStringLiteral("~"), QStringLiteral("20261231")),
                     TextField(QStringLiteral("aName"), QStringLiteral("단체명"), 120)},
          .columns = {Integer(QStringLiteral("EVENT_NO"), QStringLiteral("행사번호"), 70),
                      Date(QStringLiteral("EVENT_DATE"), QStringLiteral("행사일"), 90),
                      Text(QStringLiteral("GROUP_NAME"), QStringLiteral("단체명"), 160),
                      Money(QStringLiteral("SALE_AMT"), QStringLiteral("매출액"), 110, FooterKind::Sum),
                      Integer(QStringLiteral("PERSONS"), QStringLiteral("인원"), 60).withFooter(FooterKind::Sum)},
          .excelName = QStringLiteral("FXS991"),
      }) {
    setObjectName(QStringLiteral("frmFXS991"));
}

void createSaleTable(int rows) {
    db::Connection &c = app::Db();
    db::Query(c, QStringLiteral("CREATE TABLE ZT_LIST_SALE (EVENT_NO INTEGER NOT NULL PRIMARY KEY, "
                                "EVENT_DATE VARCHAR(8), GROUP_NAME VARCHAR(60), SALE_AMT BIGINT, PERSONS INTEGER)"))
        .exec();
    db::Transaction tx(c);
    db::Query ins(c, QStringLiteral("INSERT INTO ZT_LIST_SALE VALUES (:aNo, :aDate, :aName, :aAmt, :aPersons)"));
    for (int i = 1; i <= rows; ++i) {
        ins.setParam(QStringLiteral("aNo"), i)
            .setParam(QStringLiteral("aDate"), QStringLiteral("202612%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')))
            .setParam(QStringLiteral("aName"), QStringLiteral("단체%1").arg(i))
            .setParam(QStringLiteral("aAmt"), static_cast<qint64>(i) * 1000)
            .setParam(QStringLiteral("aPersons"), i % 50);
        ins.exec();
    }
    tx.commit();
}

} // namespace sample
