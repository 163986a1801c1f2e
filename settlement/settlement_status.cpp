#include "settlement/settlement_status.h"

#include "app/money_rule.h"
#include "db/query.h"
#include "platform/pay_codes.h"
#include "settlement/settlement_figures.h"

namespace settlement::status {

namespace status_detail {

QString nullable(const QString &v) { return v.trimmed(); }

QString bounded(const QString &alias, bool withDates) {
    QString s = QStringLiteral("(:aEventFrom IS NULL OR %1.EVENT_NO >= :aEventFrom) "
                               "AND (:aEventTo IS NULL OR %1.EVENT_NO <= :aEventTo)")
                    .arg(alias);
    if (withDates)
        s += QStringLiteral(" AND (:aDateFrom IS NULL OR %1.SALE_DATE >= :aDateFrom) "
                            "AND (:aDateTo IS NULL OR %1.SALE_DATE <= :aDateTo)")
                 .arg(alias);
    return s;
}

// The events of groups, the sums per event and the list itself, as common
// table expressions ending in L. The events are those with deposits (every
// one of the range, summed in number order off the deposits' event index)
// and those with only sales or receipts in the dates (a few), two parts of
// one type each column, which the server merges in number order: the years'
// events are not gathered, deduplicated and sorted whole (which spilled to
// disk at ten years).
// Sales and receipts are summed per event, and each event's contract is
// asked once whether its group is one of the groups (the HAVING and CASE
// below, a look-up by the contract's key), not once per line: a month's 7 k
// sale and 5 k receipt lines belong to 750 events. Direct and charged
// receipts count for a group's event only (0 for any other); an event is
// listed with its receipts when it is a group's or has a settled receipt.
QString listCtes() {
    const QString counted = app::money::paymentCountsSql(QStringLiteral("A"));
    const QString deferred = app::money::deferredSql(QStringLiteral("A"));
    const QString settled = settledSql(QStringLiteral("A"));
    const QString group =
        QStringLiteral("(SELECT G.MEMBER_NO FROM FA010MS G WHERE G.EVENT_NO = A.EVENT_NO) LIKE '40%'");
    const QString direct = QStringLiteral("(A.UPJANG_CODE <> '6001' AND A.PAY_CODE NOT IN (%1, %2))")
                             .arg(platform::pay::sqlCode(platform::pay::kGroupCharge),
                                  platform::pay::sqlCode(platform::pay::kDepositTransfer));
    const QString charged = QStringLiteral("(A.UPJANG_CODE <> '6001' AND %1)").arg(deferred);
    return QStringLiteral(
               "WITH S AS (SELECT A.EVENT_NO, CAST(SUM(A.SALE_AMT) AS BIGINT) AS SALE_AMT FROM FA040MS A "
               "WHERE %2 GROUP BY A.EVENT_NO HAVING %1), "
               "P AS (SELECT A.EVENT_NO, "
               "CASE WHEN %1 THEN CAST(SUM(CASE WHEN %3 THEN A.SALE_AMT ELSE 0 END) AS BIGINT) ELSE 0 END AS DIRECT_AMT, "
               "CASE WHEN %1 THEN CAST(SUM(CASE WHEN %4 THEN A.SALE_AMT ELSE 0 END) AS BIGINT) ELSE 0 END AS DEFER_AMT, "
               "CAST(SUM(CASE WHEN %5 THEN A.SALE_AMT ELSE 0 END) AS BIGINT) AS SETTLE_AMT "
               "FROM FA050MS A WHERE %6 AND %7 AND (%3 OR %4 OR %5) GROUP BY A.EVENT_NO "
               "HAVING %1 OR MAX(CASE WHEN %5 THEN 1 ELSE 0 END) = 1), "
               "D AS (SELECT A.EVENT_NO, CAST(SUM(A.AMT) AS BIGINT) AS DEPOSIT_AMT FROM FD020MS A "
               "WHERE A.GUBUN = '001' AND A.EVENT_NO IS NOT NULL AND %8 GROUP BY A.EVENT_NO), "
               "E AS (SELECT D.EVENT_NO, D.DEPOSIT_AMT FROM D UNION ALL "
               "SELECT X.EVENT_NO, CAST(0 AS BIGINT) FROM (SELECT EVENT_NO FROM S UNION SELECT EVENT_NO FROM P) X "
               "WHERE NOT EXISTS (SELECT 1 FROM FD020MS A WHERE A.EVENT_NO = X.EVENT_NO AND A.GUBUN = '001' AND %8)), "
               "L AS (SELECT E.EVENT_NO, F.EVENT_NAME, F.MEMBER_NO, B.MEMBER_NAME, C.MEMBER_NAME AS EMP_NAME, "
               "COALESCE(S.SALE_AMT, 0) AS SALE_AMT, COALESCE(P.DIRECT_AMT, 0) AS DIRECT_AMT, "
               "COALESCE(P.DEFER_AMT, 0) AS DEFER_AMT, COALESCE(P.SETTLE_AMT, 0) AS SETTLE_AMT, "
               "COALESCE(P.DEFER_AMT, 0) - COALESCE(P.SETTLE_AMT, 0) AS REMAIN_AMT, "
               "COALESCE(E.DEPOSIT_AMT, 0) AS DEPOSIT_AMT FROM E "
               "LEFT JOIN FA010MS F ON F.EVENT_NO = E.EVENT_NO "
               "LEFT JOIN BA040MS B ON B.MEMBER_NO = F.MEMBER_NO "
               "LEFT JOIN BA040MS C ON C.MEMBER_NO = F.EMP_CONTRACT_NO "
               "LEFT JOIN S ON S.EVENT_NO = E.EVENT_NO LEFT JOIN P ON P.EVENT_NO = E.EVENT_NO) ")
        .arg(group, bounded(QStringLiteral("A"), true), direct, charged, settled, counted,
             bounded(QStringLiteral("A"), true), bounded(QStringLiteral("A"), false));
}

} // namespace status_detail

using namespace status_detail;

void bind(db::Query &q, const Bounds &b) {
    q.setParam(QStringLiteral("aEventFrom"), nullable(b.eventFrom));
    q.setParam(QStringLiteral("aEventTo"), nullable(b.eventTo));
    q.setParam(QStringLiteral("aDateFrom"), nullable(b.dateFrom));
    q.setParam(QStringLiteral("aDateTo"), nullable(b.dateTo));
}

QString listSql() { return listCtes() + QStringLiteral("SELECT * FROM L ORDER BY EVENT_NO"); }

QString saleDetailSql() {
    return QStringLiteral(
        "SELECT A.UPJANG_CODE, J.UPJANG_NAME, A.MENU_CODE, M.MENU_NAME, CAST(SUM(A.SALE_QTY) AS BIGINT) AS SALE_QTY, A.UNIT_AMT, "
        "CAST(SUM(A.SALE_AMT) AS BIGINT) AS SALE_AMT FROM FA040MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
        "LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
        "WHERE A.EVENT_NO = :aEventNo AND (:aDateFrom IS NULL OR A.SALE_DATE >= :aDateFrom) "
        "AND (:aDateTo IS NULL OR A.SALE_DATE <= :aDateTo) "
        "GROUP BY A.UPJANG_CODE, J.UPJANG_NAME, A.MENU_CODE, M.MENU_NAME, A.UNIT_AMT "
        "ORDER BY A.UPJANG_CODE, A.MENU_CODE, A.UNIT_AMT");
}

QString paymentDetailSql() {
    return QStringLiteral(
               "SELECT A.UPJANG_CODE, J.UPJANG_NAME, A.PAY_CODE, Z.DETAIL_NAME AS PAY_NAME, "
               "CASE WHEN C.NORMAL_AGREE_YN = 'N' THEN 'Y' ELSE 'N' END AS MANUAL, "
               "CAST(SUM(A.SALE_AMT) AS BIGINT) AS SALE_AMT "
               "FROM FA050MS A LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
               "LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = A.PAY_CODE "
               "LEFT JOIN IA030MS C ON A.PAY_CODE = %2 AND C.SALE_DATE = A.SALE_DATE "
               "AND C.UPJANG_CODE = A.UPJANG_CODE AND C.POS_NO = A.POS_NO AND C.BILL_NO = A.BILL_NO "
               "AND C.PAY_SEQ = A.PAY_SEQ "
               "WHERE A.EVENT_NO = :aEventNo AND %1 AND (:aDateFrom IS NULL OR A.SALE_DATE >= :aDateFrom) "
               "AND (:aDateTo IS NULL OR A.SALE_DATE <= :aDateTo) "
               "GROUP BY A.UPJANG_CODE, J.UPJANG_NAME, A.PAY_CODE, Z.DETAIL_NAME, "
               "CASE WHEN C.NORMAL_AGREE_YN = 'N' THEN 'Y' ELSE 'N' END "
               "ORDER BY A.UPJANG_CODE, A.PAY_CODE, 5")
        .arg(app::money::paymentCountsSql(QStringLiteral("A")), platform::pay::sqlCode(platform::pay::kCard));
}

QString reportSql() {
    return listCtes() +
           QStringLiteral(
               ", R AS (SELECT L.EVENT_NO, 0 AS KIND, L.EVENT_NAME, L.SALE_AMT, L.DIRECT_AMT, L.DEFER_AMT, "
               "L.SETTLE_AMT, L.REMAIN_AMT, CAST(NULL AS VARCHAR(4)) AS UPJANG_CODE, "
               "CAST(NULL AS VARCHAR(100)) AS UPJANG_NAME, CAST(NULL AS VARCHAR(13)) AS MENU_CODE, "
               "CAST(NULL AS VARCHAR(200)) AS MENU_NAME, CAST(NULL AS BIGINT) AS SALE_QTY, "
               "CAST(NULL AS BIGINT) AS UNIT_AMT, CAST(NULL AS BIGINT) AS LINE_AMT FROM L "
               "UNION ALL SELECT A.EVENT_NO, 1 AS KIND, NULL, NULL, NULL, NULL, NULL, NULL, A.UPJANG_CODE, "
               "J.UPJANG_NAME, A.MENU_CODE, M.MENU_NAME, CAST(SUM(A.SALE_QTY) AS BIGINT), A.UNIT_AMT, CAST(SUM(A.SALE_AMT) AS BIGINT) "
               "FROM FA040MS A JOIN FA010MS G ON G.EVENT_NO = A.EVENT_NO AND G.MEMBER_NO LIKE '40%' "
               "JOIN L ON L.EVENT_NO = A.EVENT_NO "
               "LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE "
               "LEFT JOIN JB010MS M ON M.UPJANG_CODE = A.UPJANG_CODE AND M.MENU_CODE = A.MENU_CODE "
               "WHERE (:aDateFrom IS NULL OR A.SALE_DATE >= :aDateFrom) AND (:aDateTo IS NULL OR A.SALE_DATE <= :aDateTo) "
               "GROUP BY A.EVENT_NO, A.UPJANG_CODE, J.UPJANG_NAME, A.MENU_CODE, M.MENU_NAME, A.UNIT_AMT) "
               "SELECT R.*, CASE WHEN R.KIND = 0 THEN R.EVENT_NO END AS EVENT_LABEL, ROW_NUMBER() OVER (PARTITION BY R.EVENT_NO ORDER BY R.KIND, R.UPJANG_CODE, R.MENU_CODE, "
               "R.UNIT_AMT) AS RNK FROM R ORDER BY R.EVENT_NO DESC, RNK");
}

} // namespace settlement::status
