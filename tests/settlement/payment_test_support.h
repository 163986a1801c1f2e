#pragma once
// Shared pieces of the payment tests: a stored contract to pay against,
// drafts of the usual shapes, and rows read back as texts.
#include "db/connection.h"
#include "settlement/payment_save.h"

#include <QString>
#include <QStringList>

namespace payment_tests {

inline const QString kEvent = QStringLiteral("4126120001");
inline const QString kMember = QStringLiteral("4000100100");
inline const QString kDate = QStringLiteral("20261216");
inline const QString kFullCard = QStringLiteral("1234567890123456");
inline const QString kTrack = QStringLiteral("1234567890123456=28121010000000000");

// A contract header (version 1, deposit 0) for the event.
void storeContract(db::Connection &c, const QString &eventNo = kEvent, const QString &memberNo = kMember);
// What the event owes the counter and the deposit it holds, as stored
// rows: an outlet's charge to the group (150, outlet 3002, 2026-12-01) and a
// deposit taken in ("001"). A settlement is refused beyond the charge and an
// advance transfer beyond the deposit.
void storeChargeAndDeposit(db::Connection &c, qint64 charge, qint64 deposit = 0, const QString &eventNo = kEvent,
                           const QString &memberNo = kMember);
// Card companies by prefix: "123456" 바다카드, "5" 누리카드.
void storeCardCompanies(db::Connection &c);

settlement::PaymentDraft draft(const QString &upjang, settlement::PaymentPurpose purpose);
// An approval of the card server; each is booked once, so cards of several
// saves need numbers of their own.
settlement::CardPayment approvedCard(qint64 amount, const QString &cardText = kTrack,
                                     const QString &agreeNo = QStringLiteral("30012345"));
settlement::CardPayment manualCard(qint64 amount, const QString &cardNo);
settlement::SaleLine saleLine(qint64 seq, qint64 qty, qint64 listPrice, qint64 saleAmt,
                              const QString &upjang = QStringLiteral("3002"));

// Every row of the query, each as its columns joined by "|" (NULL as "").
QStringList rows(db::Connection &c, const QString &sql);
QString cell(db::Connection &c, const QString &sql);

} // namespace payment_tests
