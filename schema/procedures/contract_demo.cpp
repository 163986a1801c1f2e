// Personal columns of the contract demo data are written in the clear in
// the demo files and stored protected, as the procedures store them.
#include "db/query.h"
#include "schema/procedures/contract_procedures.h"
#include "schema/protect.h"

#include <QList>
#include <QPair>

namespace schema::procedures {

void protectContractDemoColumns(db::Connection &c) {
    if (c.params().protectKey.isEmpty())
        return;
    struct DemoTable {
        const char *table, *key;
        QList<const char *> columns;
    };
    const DemoTable tables[] = {
        {"FA010MS", "EVENT_NO", {"CUST_TEL_NO", "CUST_MOBILE_NO", "CUST_EMAIL"}},
        {"BA040MS", "MEMBER_NO", {"ID_NO", "E_MAIL", "OFFICE_TEL", "MOBILE_TEL"}},
        {"AD010MS", "SALES_EMP_NO",
         {"ID_NO", "OFFICE_TEL_NO", "MOBIL_TEL_NO", "EMAIL_ADRESS", "ADDRESS1", "ADDRESS2", "HOUSE_TEL_NO"}},
    };
    for (const DemoTable &t : tables) {
        for (const char *column : t.columns) {
            QList<QPair<QString, QString>> rows;
            db::Query q(c, QStringLiteral("SELECT %1 AS K, %2 AS V FROM %3 WHERE %2 IS NOT NULL")
                               .arg(QLatin1String(t.key), QLatin1String(column), QLatin1String(t.table)));
            for (q.open(); !q.eof(); q.next())
                if (!isProtected(q.str(QStringLiteral("V"))))
                    rows.append({q.str(QStringLiteral("K")), q.str(QStringLiteral("V"))});
            q.close();
            for (const auto &r : rows) {
                db::Query u(c, QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3 = :k")
                                   .arg(QLatin1String(t.table), QLatin1String(column), QLatin1String(t.key)));
                u.setParam(QStringLiteral("v"), protectColumn(c, r.second));
                u.setParam(QStringLiteral("k"), r.first);
                u.exec();
            }
        }
    }
}

} // namespace schema::procedures
