/*
 * Builds the banded print layout once per form and fills it in one of two ways. For the settlement
 * receipt, the summary texts come from a sales-total query and the settled split. For the card
 * slip, the card block is filled and the detail and summary bands are switched off. In both cases
 * openEvent then loads the event's header and its per-outlet rows into qryEvent, which the header
 * band reads through computed labels and the detail band through fields, before print sends the
 * page. Every print runs inside printing, which turns a thrown error into the text returned to the
 * caller.
 */
#include "settlement/fdp999_receipt.h"

#include "app/money_rule.h"
#include "db/db_error.h"
#include "db/query.h"
#include "platform/card_mask.h"
#include "platform/grid/cell_format.h"

#include <functional>
#include <stdexcept>

namespace settlement {

namespace {

using platform::print::Band;
using platform::print::BandKind;
using platform::print::Element;
using platform::print::Font;
using platform::print::PrintContext;

const Font kBold10{QStringLiteral("굴림체"), 10, true};
const Font kBold9{QStringLiteral("굴림체"), 9, true};
const Font kTitle{QStringLiteral("굴림체"), 14, true};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

QString money(qint64 v) { return platform::cellfmt::thousands(v); }

// A label of the layout: left, top in millimetres, a line of text high.
Element &label(Band &band, const char *name, double left, double top, double width, const QString &text,
               const Font &font = kBold10, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    // Height is fixed at 5 mm, so callers give only left, top and width. The name goes through
    // Latin-1 because every caller passes a plain ASCII literal.
    return band.addLabel(QString::fromLatin1(name), QRectF(left, top, width, 5), text, font, alignment);
}
// A value right-aligned between two positions.
Element &rightValue(Band &band, const char *name, double from, double to, double top) {
    // The width is to minus from: qrl_Net, spanning 28.6 to 52.7, gets 24.1 mm and its text ends
    // at 52.7.
    return label(band, name, from, top, to - from, QString(), kBold10, kRight);
}
void rule(Band &band, const char *name, double top) {
    // Each rule spans the full 105.8 mm paper width and is 0.2 mm thick.
    band.addLine(QString::fromLatin1(name), QRectF(0, top, 105.8, 0.2), 0.2);
}

// Runs one print; the error to show, or empty text when it printed.
QString printing(const std::function<void()> &print) {
    // Only DbError and std::exception are caught; any other thrown type propagates to the caller.
    // The DbError clause comes first so its own message is used instead of what().
    try {
        print();
        return QString();
    } catch (const db::DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

// Text after the first '=' is dropped. Positions 6 to 11 are then starred and the first 16
// characters are split into fours: 1234567890123456 gives 1234-56**-****-3456. A 14-character
// number gives 1234-56**-****-34, and shorter input leaves empty groups at the end.
QString slipCardNumber(const QString &cardText) {
    const qsizetype eq = cardText.indexOf(QLatin1Char('='));
    QString number = (eq < 0 ? cardText : cardText.left(eq)).trimmed();
    for (int i = 6; i < 12 && i < number.size(); ++i)
        number[i] = QLatin1Char('*');
    QStringList groups;
    for (int i = 0; i < 16; i += 4)
        groups << number.mid(i, 4);
    return groups.join(QLatin1Char('-'));
}

// The layout is built in the constructor, so every element pointer is set once the form exists.
TfrmFDP999::TfrmFDP999(db::Connection &c) : m_c(c) { buildLayout(); }

void TfrmFDP999::buildLayout() {
    QuickRep1.setPaperSize(QSizeF(105.8, 200));
    QuickRep1.setMargins(0, 0, 0, 0);
    QuickRep1.setFont(kBold10);
    // The report is bound to the still-empty table here; openEvent refills it.
    QuickRep1.setData(&qryEvent);

    qrbHeader = &QuickRep1.addBand(BandKind::PageHeader, QStringLiteral("qrbHeader"), 55.6);
    qrl_Title = &qrbHeader->addLabel(QStringLiteral("qrl_Title"), QRectF(0, 6.4, 105.8, 7), QString(), kTitle,
                                     Qt::AlignCenter);
    // The header prints the first row's event fields.
    auto first = [this](const char *field) {
        return [this, field](const PrintContext &) {
            return qryEvent.rowCount() ? qryEvent.value(0, QString::fromLatin1(field)).toString() : QString();
        };
    };
    struct HeaderField {
        const char *name;
        const char *field;
        double left, top, width;
    };
    for (const HeaderField &f : {HeaderField{"qrd_EventNo", "EVENT_NO", 4.8, 19.1, 26},
                                 HeaderField{"qrd_EventName", "EVENT_NAME", 31.0, 19.1, 27.5},
                                 HeaderField{"qrd_MemberNo", "MEMBER_NO", 58.7, 19.1, 23},
                                 HeaderField{"qrd_MemberName", "MEMBER_NAME", 81.8, 19.1, 24},
                                 HeaderField{"qrd_DateFrom", "DATE_FROM", 4.8, 29.6, 26},
                                 HeaderField{"qrd_DateTo", "DATE_TO", 31.0, 29.6, 26},
                                 HeaderField{"qrd_CustEmpName", "CUST_EMP_NAME", 4.8, 39.7, 26},
                                 HeaderField{"qrd_CustTelNo", "CUST_TEL_NO", 31.0, 39.7, 50}}) {
        // Each header value is a 9-point label whose text is computed from the first row at print
        // time, not set here.
        Element &e = label(*qrbHeader, f.name, f.left, f.top, f.width, QString(), kBold9);
        e.compute = first(f.field);
    }

    qrbDetail = &QuickRep1.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 7.7);
    qrbDetail->addField(QStringLiteral("qrd_UpjangName"), QRectF(8.2, 1, 60, 5), QStringLiteral("UPJANG_NAME"));
    Element &amt = qrbDetail->addField(QStringLiteral("qrd_Amt"), QRectF(60, 1, 41.6, 5), QStringLiteral("AMT"), kRight);
    // The variant goes through db::toInt64 before the thousands separators are added.
    amt.format = [](const QVariant &v) { return money(db::toInt64(v)); };

    qrbSummary = &QuickRep1.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 37.8);
    rule(*qrbSummary, "qrs_Line1", 0.3);
    rule(*qrbSummary, "qrs_Line2", 24.6);
    label(*qrbSummary, "qrl_NetLabel", 4.8, 1.3, 23, QStringLiteral("공  급  가"));
    label(*qrbSummary, "qrl_VatLabel", 4.8, 7.7, 23, QStringLiteral("부  가  세"));
    label(*qrbSummary, "qrl_TaxLabel", 4.8, 13.8, 23, QStringLiteral("제  세  금"));
    label(*qrbSummary, "qrl_TipLabel", 4.8, 19.3, 23, QStringLiteral("봉  사  료"));
    label(*qrbSummary, "qrl_TotalLabel", 4.8, 25.7, 23, QStringLiteral("합       계"));
    label(*qrbSummary, "qrl_DirectLabel", 56, 1.3, 21, QStringLiteral("직불합계"));
    label(*qrbSummary, "qrl_DeferredLabel", 56, 7.7, 21, QStringLiteral("후불합계"));
    qrl_Net = &rightValue(*qrbSummary, "qrl_Net", 28.6, 52.7, 1.3);
    qrl_Vat = &rightValue(*qrbSummary, "qrl_Vat", 28.6, 52.7, 7.7);
    qrl_Tax = &rightValue(*qrbSummary, "qrl_Tax", 28.6, 52.7, 13.8);
    qrl_Tip = &rightValue(*qrbSummary, "qrl_Tip", 28.6, 52.7, 19.3);
    qrl_Total = &rightValue(*qrbSummary, "qrl_Total", 28.6, 52.7, 25.7);
    qrl_Direct = &rightValue(*qrbSummary, "qrl_Direct", 77.5, 101.6, 1.3);
    qrl_Deferred = &rightValue(*qrbSummary, "qrl_Deferred", 77.5, 101.6, 7.7);

    qrbCard = &QuickRep1.addBand(BandKind::Child, QStringLiteral("qrbCard"), 62.7);
    // The card block hangs on the summary and the signature box hangs on the card block. This
    // chain fixes their order after the summary.
    qrbCard->setParentBand(qrbSummary);
    label(*qrbCard, "qrl_PayLabel", 4.8, 1.3, 23, QStringLiteral("결      재"));
    label(*qrbCard, "qrl_PayKind", 28.6, 1.3, 23, QStringLiteral("카      드"));
    rule(*qrbCard, "qrs_CardLine1", 6.9);
    label(*qrbCard, "qrl_CardNoLabel", 4.8, 8.5, 23, QStringLiteral("카드번호"));
    label(*qrbCard, "qrl_HalbuLabel", 4.8, 14.6, 23, QStringLiteral("할부기간"));
    label(*qrbCard, "qrl_AgreeNoLabel", 4.8, 20.6, 23, QStringLiteral("승인번호"));
    label(*qrbCard, "qrl_JoinNoLabel", 4.8, 26.7, 23, QStringLiteral("가맹번호"));
    label(*qrbCard, "qrl_AgreeDateLabel", 4.8, 32.8, 23, QStringLiteral("승인일자"));
    qrl_CardNo = &label(*qrbCard, "qrl_CardNo", 28.6, 8.5, 70, QString());
    qrl_Halbu = &label(*qrbCard, "qrl_Halbu", 28.6, 14.6, 70, QString());
    qrl_AgreeNo = &label(*qrbCard, "qrl_AgreeNo", 28.6, 20.6, 70, QString());
    qrl_JoinNo = &label(*qrbCard, "qrl_JoinNo", 28.6, 26.7, 70, QString());
    qrl_AgreeDate = &label(*qrbCard, "qrl_AgreeDate", 28.6, 32.8, 70, QString());
    rule(*qrbCard, "qrs_CardLine2", 40.5);
    label(*qrbCard, "qrl_CardNetLabel", 4.8, 42.6, 23, QStringLiteral("공  급  가"));
    label(*qrbCard, "qrl_CardVatLabel", 4.8, 48.9, 23, QStringLiteral("부  가  세"));
    qrl_CardNet = &rightValue(*qrbCard, "qrl_CardNet", 28.6, 52.7, 42.6);
    qrl_CardVat = &rightValue(*qrbCard, "qrl_CardVat", 28.6, 52.7, 48.9);
    rule(*qrbCard, "qrs_CardLine3", 54.5);
    label(*qrbCard, "qrl_CardTotalLabel", 4.8, 56.4, 23, QStringLiteral("합       계"));
    qrl_CardTotal = &rightValue(*qrbCard, "qrl_CardTotal", 28.6, 52.7, 56.4);

    qrbSign = &QuickRep1.addBand(BandKind::Child, QStringLiteral("qrbSign"), 14.6);
    qrbSign->setParentBand(qrbCard);
    qrbSign->addRect(QStringLiteral("qrs_SignBox"), QRectF(11.9, 1.1, 87.8, 12.4), Qt::transparent);
    label(*qrbSign, "qrl_Sign1", 6.4, 2.1, 5, QStringLiteral("서"));
    label(*qrbSign, "qrl_Sign2", 6.4, 8.5, 5, QStringLiteral("명"));

    qrbFooter = &QuickRep1.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 26.7);
    label(*qrbFooter, "qrl_From", 88.9, 1.1, 16, QStringLiteral("from"), kBold9);
    label(*qrbFooter, "qrl_To", 91.0, 22.0, 14, QStringLiteral("To"), kBold9);
}

// Because the per-outlet sales are inner-joined, an unknown event, or one with no sales outside
// 6001, yields no rows. The detail band then prints nothing and the header's computed fields print
// empty.
void TfrmFDP999::openEvent(const QString &eventNo) {
    // Deposits (outlet 6001) are money taken, no sales: they print no row.
    db::Query q(m_c, QStringLiteral(
                         "SELECT A.EVENT_NO, A.EVENT_NAME, A.MEMBER_NO, M.MEMBER_NAME, A.DATE_FROM, A.DATE_TO, "
                         "A.CUST_EMP_NAME, FN_ZA010MS_04(A.CUST_TEL_NO) AS CUST_TEL_NO, S.UPJANG_CODE, "
                         "U.UPJANG_NAME, S.AMT "
                         "FROM FA010MS A "
                         "LEFT JOIN BA040MS M ON M.MEMBER_NO = A.MEMBER_NO "
                         "JOIN (SELECT EVENT_NO, UPJANG_CODE, SUM(SALE_AMT) AS AMT FROM FA040MS "
                         "       WHERE EVENT_NO = :aEventNo AND UPJANG_CODE <> '6001' "
                         "       GROUP BY EVENT_NO, UPJANG_CODE) S ON S.EVENT_NO = A.EVENT_NO "
                         "LEFT JOIN JA010MS U ON U.UPJANG_CODE = S.UPJANG_CODE "
                         "WHERE A.EVENT_NO = :aEventNo ORDER BY S.UPJANG_CODE"));
    q.setParam(QStringLiteral("aEventNo"), eventNo);
    // The table is replaced, not appended to, so a second openEvent on the same form keeps none of
    // the first event's rows.
    qryEvent = platform::print::DataTable();
    QStringList fields;
    q.open();
    // Field names are upper-cased so that the header's lookups by EVENT_NO and the like, and the
    // detail fields, match however the driver reports names.
    for (int i = 0; i < q.fieldCount(); ++i)
        fields << q.fieldName(i).toUpper();
    qryEvent.setFields(fields);
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.value(i);
        qryEvent.addRow(row);
    }
    QuickRep1.setData(&qryEvent);
}

void TfrmFDP999::print() { QuickRep1.printDirect(); }

QString PrintSettlementReceipt(db::Connection &c, const QString &eventNo) {
    // The form is created inside the lambda, so a failure while building it or running either
    // query is also returned as text.
    return printing([&] {
        TfrmFDP999 form(c);
        // The COALESCE wrappers return one row of zeros for an event with no sales, so the summary
        // always prints figures. TAX adds the four levy columns, counting each null as zero.
        db::Query q(c, QStringLiteral("SELECT COALESCE(SUM(SALE_AMT), 0) AS AMT, COALESCE(SUM(NET_AMT), 0) AS NET, "
                                      "COALESCE(SUM(VAT_AMT), 0) AS VAT, "
                                      "COALESCE(SUM(COALESCE(EXCISE_AMT, 0) + COALESCE(EDU_AMT, 0) + "
                                      "COALESCE(VILLAGE_AMT, 0) + COALESCE(SPORTS_AMT, 0)), 0) AS TAX, "
                                      "COALESCE(SUM(TIP_AMT), 0) AS TIP FROM FA040MS WHERE EVENT_NO = :aEventNo"));
        q.setParam(QStringLiteral("aEventNo"), eventNo);
        q.open();
        // The direct and deferred totals come from app::money::settledAmount rather than from
        // FA040MS, so they follow the settled figures, not the sales lines.
        const app::money::Settled paid = app::money::settledAmount(c, eventNo);
        form.qrl_Title->text = QStringLiteral("[ 연회정산 ]");
        // With the card and signature bands off, only the header, sales rows, summary and footer
        // print.
        form.qrbCard->setEnabled(false);
        form.qrbSign->setEnabled(false);
        form.qrl_Total->text = money(q.int64(QStringLiteral("AMT")));
        form.qrl_Net->text = money(q.int64(QStringLiteral("NET")));
        form.qrl_Vat->text = money(q.int64(QStringLiteral("VAT")));
        form.qrl_Tax->text = money(q.int64(QStringLiteral("TAX")));
        form.qrl_Tip->text = money(q.int64(QStringLiteral("TIP")));
        form.qrl_Direct->text = money(paid.direct());
        form.qrl_Deferred->text = money(paid.deferred);
        form.openEvent(eventNo);
        form.print();
    });
}

QString PrintCardApproval(db::Connection &c, const QString &eventNo, bool approval, const QString &cardText,
                          int halbuMonth, const QString &kamaengNo, const QString &agreeNo, qint64 amount,
                          const QString &saleDate, const QString &cancelAgreeNo) {
    return printing([&] {
        // The number is masked before it reaches the form: the slip never
        // holds more than it prints.
        const QString masked = platform::maskCardNumber(cardText);
        // Each copy is a fresh form; only the second copy (copy == 1) enables the signature box.
        for (int copy = 0; copy < 2; ++copy) {
            TfrmFDP999 form(c);
            form.qrl_Title->text = approval ? QStringLiteral("[정상승인]") : QStringLiteral("[카드취소]");
            form.qrl_CardNo->text = slipCardNumber(masked);
            form.qrl_Halbu->text = QString::number(halbuMonth);
            // A cancellation's own number stands beside the approval it cancelled.
            form.qrl_AgreeNo->text = !approval && !cancelAgreeNo.trimmed().isEmpty()
                                         ? QStringLiteral("%1  (취소승인 %2)").arg(agreeNo, cancelAgreeNo.trimmed())
                                         : agreeNo;
            form.qrl_JoinNo->text = kamaengNo;
            // An eight-character YYYYMMDD value prints as YYYY-MM-DD; any other length prints
            // unchanged.
            form.qrl_AgreeDate->text = saleDate.size() == 8 ? QStringLiteral("%1-%2-%3").arg(
                                                                  saleDate.left(4), saleDate.mid(4, 2), saleDate.mid(6, 2))
                                                            : saleDate;
            // VAT is taken as the remainder, so net plus VAT always equals the amount whatever
            // rounding netOfVat applies. For an amount A the slip prints netOfVat(A), A minus
            // that, and A.
            const qint64 net = app::money::netOfVat(amount);
            form.qrl_CardNet->text = money(net);
            form.qrl_CardVat->text = money(amount - net);
            form.qrl_CardTotal->text = money(amount);
            // With detail and summary off, the slip prints the header, the card block and, on the
            // second copy, the signature.
            form.qrbDetail->setEnabled(false);
            form.qrbSummary->setEnabled(false);
            form.qrbSign->setEnabled(copy == 1);
            form.openEvent(eventNo);
            form.print();
        }
    });
}

SavedAndPrinted SavePaymentWithReceipt(db::Connection &c, const PaymentDraft &draft) {
    SavedAndPrinted out;
    out.payment = SavePayment(c, draft);
    // A failed save or a deposit returns with printed false and an empty printError, so callers
    // must check payment.saved before reading the print fields.
    if (!out.payment.saved || draft.purpose == PaymentPurpose::Deposit)
        return out;
    out.printError = PrintSettlementReceipt(c, draft.eventNo);
    // printed is true exactly when printing returned empty text.
    out.printed = out.printError.isEmpty();
    return out;
}

} // namespace settlement
