#pragma once
// What a payment is for. It decides which pay kinds the payment may take,
// which rules of its event apply, and under which purpose the card journal
// files the approvals taken for it.
#include <QString>

#include <optional>

namespace settlement {

enum class PaymentPurpose {
    Deposit,      // a contract's deposit (계약금)
    Settlement,   // the settlement counter's payment of an event
    OutletBill,   // an outlet's bill of sales
    PosLine,      // another outlet's point-of-sale line
};

// The one-letter code stored with a journal entry: "D", "S", "B", "P".
inline QString purposeCode(PaymentPurpose p) {
    switch (p) {
    case PaymentPurpose::Deposit: return QStringLiteral("D");
    case PaymentPurpose::Settlement: return QStringLiteral("S");
    case PaymentPurpose::OutletBill: return QStringLiteral("B");
    case PaymentPurpose::PosLine: return QStringLiteral("P");
    }
    return QString();
}

inline std::optional<PaymentPurpose> purposeFromCode(const QString &code) {
    if (code == QLatin1String("D")) return PaymentPurpose::Deposit;
    if (code == QLatin1String("S")) return PaymentPurpose::Settlement;
    if (code == QLatin1String("B")) return PaymentPurpose::OutletBill;
    if (code == QLatin1String("P")) return PaymentPurpose::PosLine;
    return std::nullopt;
}

} // namespace settlement
