#pragma once
// The pay codes of the money tables and what each may do. One table: the
// payment save, the procedures that write payment lines and the money rule
// that sums them read it, so a code means the same everywhere.
//
//   if (!platform::pay::takesDeposit(code)) refuse("계약금은 ...");
//   platform::pay::codesWhere(&platform::pay::PayCode::settles)   // {"110", "115", ...}
#include <QString>
#include <QStringList>

#include <array>

namespace platform::pay {

struct PayCode {
    const char *code;
    const char *name;
    bool paymentLine;   // may stand as a payment line of a bill (PR_FD020MS_01)
    bool takesDeposit;  // money received: a contract's deposit may be taken with it
    bool settles;       // the settlement counter's payment of an event (정산액)
    bool deferred;      // charged to the group (단체후불): the part the counter collects
    bool usesDeposit;   // applies the deposit left (선수잔액)
    bool summary;       // a bill's summary line: repeats the bill's own lines, never counted
};

// The codes by name: code that means one of them uses these, the SQL texts
// included.
inline constexpr QLatin1String kCash{"110"};
inline constexpr QLatin1String kBank{"115"};
inline constexpr QLatin1String kCard{"120"};
inline constexpr QLatin1String kPosCard{"125"};        // a card the point of sale took
inline constexpr QLatin1String kGroupCharge{"150"};    // 단체후불
inline constexpr QLatin1String kVoucher{"160"};
inline constexpr QLatin1String kCredit{"170"};         // 외상
inline constexpr QLatin1String kDepositTransfer{"420"};   // 선수금대체
inline constexpr QLatin1String kBillSummary{"151"};
inline constexpr QLatin1String kDepositSummary{"401"};

// Codes outside the table (130, 140 and others the point of sale writes) may
// do none of these.
//                                                 line   deposit settles deferred usesDep summary
inline constexpr std::array<PayCode, 10> kPayCodes = {{
    {kCash.data(), "현금", true, true, true, false, false, false},
    {kBank.data(), "예금", true, true, true, false, false, false},
    {kCard.data(), "카드", true, true, true, false, false, false},
    {kPosCard.data(), "포스 카드", false, false, true, false, false, false},
    {kGroupCharge.data(), "단체후불", true, false, false, true, false, false},
    {kVoucher.data(), "상품권", true, false, true, false, false, false},
    {kCredit.data(), "외상", true, false, true, false, false, false},
    {kDepositTransfer.data(), "선수금대체", true, false, true, false, true, false},
    {kBillSummary.data(), "결재 합계", false, false, false, false, false, true},
    {kDepositSummary.data(), "계약금 합계", false, false, false, false, false, true},
}};

// A code as an SQL literal: "'150'".
inline QString sqlCode(QLatin1String code) { return QStringLiteral("'%1'").arg(code); }

// The code's row; nullptr for a code not in the table.
inline const PayCode *find(const QString &code) {
    for (const PayCode &p : kPayCodes)
        if (code == QLatin1String(p.code))
            return &p;
    return nullptr;
}

inline bool has(const QString &code, bool PayCode::*what) {
    const PayCode *p = find(code);
    return p && p->*what;
}

inline bool isPaymentLine(const QString &code) { return has(code, &PayCode::paymentLine); }
inline bool takesDeposit(const QString &code) { return has(code, &PayCode::takesDeposit); }
inline bool settles(const QString &code) { return has(code, &PayCode::settles); }
inline bool isDeferred(const QString &code) { return has(code, &PayCode::deferred); }
inline bool usesDeposit(const QString &code) { return has(code, &PayCode::usesDeposit); }
inline bool isSummary(const QString &code) { return has(code, &PayCode::summary); }

// The codes that may do `what`, in the table's order.
inline QStringList codesWhere(bool PayCode::*what) {
    QStringList out;
    for (const PayCode &p : kPayCodes)
        if (p.*what)
            out << QString::fromLatin1(p.code);
    return out;
}

// The codes that may do `what` as an SQL list: "'151', '401'".
inline QString sqlList(bool PayCode::*what) {
    return QStringLiteral("'") + codesWhere(what).join(QStringLiteral("', '")) + QStringLiteral("'");
}

// The condition of a line that is no bill's summary, over the pay code
// column given ("A.PAY_CODE" gives "A.PAY_CODE NOT IN ('151', '401')"): the
// one text of it for the money rule, the screens and the procedures.
inline QString notSummarySql(const QString &payCodeColumn) {
    return QStringLiteral("%1 NOT IN (%2)").arg(payCodeColumn, sqlList(&PayCode::summary));
}

// A payment line counts in a banquet's money when it is no bill's summary
// and no line of a deposit (PAY_GUBUN "1": a deposit counts once, where it
// is applied, 420). The one rule of it, in code and as an SQL condition over
// FA050MS under the alias ("A" gives "(A.PAY_CODE NOT IN ('151', '401') AND
// COALESCE(A.PAY_GUBUN, '0') <> '1')").
inline bool counts(const QString &code, const QString &payGubun) {
    return !isSummary(code) && payGubun != QLatin1String("1");
}
inline QString countsSql(const QString &alias) {
    return QStringLiteral("(%1 AND COALESCE(%2.PAY_GUBUN, '0') <> '1')")
        .arg(notSummarySql(alias + QStringLiteral(".PAY_CODE")), alias);
}

// The settlement counter: the outlet whose lines with a settling code are
// the settlement of an event (정산액), never an outlet's payment.
inline constexpr QLatin1String kSettlementCounter{"6001"};
// True for a counted line that settles its event.
inline bool settlesEvent(const QString &upjangCode, const QString &code) {
    return upjangCode == kSettlementCounter && settles(code);
}

// The names of the codes, for a sentence ("현금, 예금, 카드").
inline QString namesWhere(bool PayCode::*what) {
    QStringList out;
    for (const PayCode &p : kPayCodes)
        if (p.*what)
            out << QString::fromUtf8(p.name);
    return out.join(QStringLiteral(", "));
}

} // namespace platform::pay
