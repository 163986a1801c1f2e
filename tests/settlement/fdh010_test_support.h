#pragma once
// The payment dialog's test bench: a stored contract, the loopback card
// server behind the dialog's card client, the prompt recorder, a capturing
// print service and a fixed clock; helpers that type as a clerk does.
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "settlement/fdh010_payment_dialog.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/settlement/payment_test_support.h"
#include "tests/support/card_server.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace fdh010_tests {

inline const QString kOtherTrack = QStringLiteral("5522333344445555=27011010000000000");

// The card journal's sentences as the payment dialog says them.
inline const QString kKept = QStringLiteral("이 승인 요청은 '승인 결과 확인 필요'로 카드 승인 기록에 남았습니다.");
inline const QString kUnknownHead = QStringLiteral("승인 결과를 알 수 없는 카드 승인 요청이 있습니다.\r\n");
inline const QString kChecked = QStringLiteral("단말기나 카드사에서 승인 여부를 확인하셨습니까?");
inline const QString kCharged = QStringLiteral("카드가 승인되었습니까?");
inline const QString kTerminal = QStringLiteral("단말기에서 취소하셨습니까?");
inline const QString kTakeIn = QStringLiteral("이 결제에 포함하시겠습니까?\r\n"
                                              "카드대체(이지체크)에 유효기간과 단말기의 승인번호를 입력해 주십시오.");
// The contract a deposit's entry names in every question.
inline const QString kDepositOf = QStringLiteral("계약 4126120001 바다상사 (계약금)\r\n");

// Counts prints; fails like a printer that is off when asked to.
class CapturingPrinter : public platform::print::PrintService {
public:
    CapturingPrinter() { install(this); }
    ~CapturingPrinter() override { install(nullptr); }
    void preview(platform::print::Report &report, QWidget *) override { print(report); }
    void print(platform::print::Report &report) override;
    QStringList printed;   // the title of each report printed
    bool failing = false;
    QString pdfFolder;     // when set, each print is also written there as a PDF
    QStringList pdfs;
    std::function<void()> onPrint;
};

// Bytes of a request by 1-based position.
inline QByteArray field(const QByteArray &request, int first, int width) { return request.mid(first - 1, width); }

class Fdh010Test : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new dialog for a deposit ("1") or a settlement ("0") of the contract,
    // shown and active.
    void open(const QString &payGubun, qint64 due = 0, const QString &upjang = QStringLiteral("6001"));
    // Closes a dialog without card rows.
    void closeEmpty();
    void restartServer();

    QWidget *focused() const { return QApplication::focusWidget(); }
    void typeInto(QWidget *w, const QString &text);
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void pressKey(Qt::Key key) { QTest::keyClick(focused() ? focused() : dlg.get(), key); }

    // The card panel filled up to the instalment field, from the pay field
    // as a clerk walks there.
    void fillCard(qint64 amount, const QString &track, int halbu = 0);
    // ... and Enter: true when a row was added.
    bool swipe(qint64 amount, const QString &track, int halbu);
    // A typed card: number, Enter, expiry, Enter, approval number, Enter,
    // Enter in the instalment field.
    void keyIn(qint64 amount, const QString &number, const QString &expiry, const QString &agreeNo = QString());
    void clearCardPanel();
    // A journal entry of a granted approval from the workstation.
    qint64 journalEntry(const QString &agreeNo, qint64 amount, const QString &ip);

    platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    test_support::PromptRecorder recorder;
    std::unique_ptr<test_support::PromptRecorder::Scope> scope;
    CapturingPrinter printer;
    std::unique_ptr<test_support::CardServer> server;
    std::unique_ptr<settlement::TfrmFDH010> dlg;
    bool printedAfterCommit = false;
};

// The dialog's bench for the card journal: the database's clock fixed with
// the dialog's, and the contract's group (바다상사) named in the questions.
class CardJournalTest : public Fdh010Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // How many requests of the kind ("D1" approval, "D2" cancellation) the
    // card server received.
    int requestsOf(const char *kind) const;
};

} // namespace fdh010_tests
