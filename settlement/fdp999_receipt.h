#pragma once
// TfrmFDP999: the print form of the payment dialogs, one layout on a
// 105.8 x 200 mm page without margins from which two documents print:
//   - the settlement receipt of an event ("[ 연회정산 ]"): the event's header,
//     its sales per outlet (deposits, outlet 6001, are no sales) and the
//     totals with what was paid directly and what was charged to the group;
//   - the card approval print ("[정상승인]" / "[카드취소]"), twice, the second
//     copy with the signature box.
// The documents are told apart by the bands enabled; a child band (card
// block, signature) prints after the summary whether or not the summary is
// enabled, and only when it is enabled itself. Amounts carry thousands
// separators whatever their size. Printing goes straight to the default
// printer (the print service); it never changes stored data.
#include "db/connection.h"
#include "platform/print/print_form.h"
#include "settlement/payment_save.h"

#include <QString>

namespace settlement {

class TfrmFDP999 {
public:
    explicit TfrmFDP999(db::Connection &c);

    // Reads the event's header and its sales per outlet into the data set.
    void openEvent(const QString &eventNo);
    // One copy to the default printer; throws std::runtime_error when the
    // printer cannot print.
    void print();

    platform::print::Report QuickRep1;
    platform::print::DataTable qryEvent;
    platform::print::Band *qrbHeader = nullptr;
    platform::print::Band *qrbDetail = nullptr;
    platform::print::Band *qrbSummary = nullptr;
    platform::print::Band *qrbCard = nullptr;     // child of the summary
    platform::print::Band *qrbSign = nullptr;     // child of the card block
    platform::print::Band *qrbFooter = nullptr;
    platform::print::Element *qrl_Title = nullptr;
    // Summary values.
    platform::print::Element *qrl_Net = nullptr;
    platform::print::Element *qrl_Vat = nullptr;
    platform::print::Element *qrl_Tax = nullptr;
    platform::print::Element *qrl_Tip = nullptr;
    platform::print::Element *qrl_Total = nullptr;
    platform::print::Element *qrl_Direct = nullptr;
    platform::print::Element *qrl_Deferred = nullptr;
    // Card block values.
    platform::print::Element *qrl_CardNo = nullptr;
    platform::print::Element *qrl_Halbu = nullptr;
    platform::print::Element *qrl_AgreeNo = nullptr;
    platform::print::Element *qrl_JoinNo = nullptr;
    platform::print::Element *qrl_AgreeDate = nullptr;
    platform::print::Element *qrl_CardNet = nullptr;
    platform::print::Element *qrl_CardVat = nullptr;
    platform::print::Element *qrl_CardTotal = nullptr;

private:
    void buildLayout();
    db::Connection &m_c;
};

// The card number as the slip prints it: characters 1-4, 5-8, 9-12 and
// 13-16 of the number (what stands before "=") joined by "-", characters 7
// to 12 starred.
QString slipCardNumber(const QString &cardText);

// Both return empty text when printed, else the error to show. They read
// only what is stored.
QString PrintSettlementReceipt(db::Connection &c, const QString &eventNo);
// A cancellation's slip ("[카드취소]") prints the card server's number of
// the cancellation, when given, beside the approval number it cancelled.
QString PrintCardApproval(db::Connection &c, const QString &eventNo, bool approval, const QString &cardText,
                          int halbuMonth, const QString &kamaengNo, const QString &agreeNo, qint64 amount,
                          const QString &saleDate, const QString &cancelAgreeNo = QString());

// The payment dialog's OK: the save, then, for a settlement or sale (pay
// purpose "0") that was saved, the event's receipt. The receipt prints only
// after the commit; a printer that fails is reported in printError and the
// payment stays saved.
struct SavedAndPrinted {
    PaymentResult payment;
    bool printed = false;
    QString printError;
};
SavedAndPrinted SavePaymentWithReceipt(db::Connection &c, const PaymentDraft &draft);

} // namespace settlement
