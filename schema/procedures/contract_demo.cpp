// Personal columns of the contract demo data are written in the clear in
// the demo files and stored protected, as the procedures store them.
#include "schema/procedures/contract_procedures.h"
#include "schema/protect.h"

namespace schema::procedures {

void protectContractDemoColumns(db::Connection &c) {
    protectDemoColumns(c, QStringLiteral("FA010MS"), QStringLiteral("EVENT_NO"),
                       {QStringLiteral("CUST_TEL_NO"), QStringLiteral("CUST_MOBILE_NO"), QStringLiteral("CUST_EMAIL")});
    protectDemoColumns(c, QStringLiteral("BA040MS"), QStringLiteral("MEMBER_NO"),
                       {QStringLiteral("ID_NO"), QStringLiteral("E_MAIL"), QStringLiteral("OFFICE_TEL"),
                        QStringLiteral("MOBILE_TEL")});
    protectDemoColumns(c, QStringLiteral("AD010MS"), QStringLiteral("SALES_EMP_NO"),
                       {QStringLiteral("ID_NO"), QStringLiteral("OFFICE_TEL_NO"), QStringLiteral("MOBIL_TEL_NO"),
                        QStringLiteral("EMAIL_ADRESS"), QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"),
                        QStringLiteral("HOUSE_TEL_NO")});
}

} // namespace schema::procedures
