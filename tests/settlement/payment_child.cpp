// A workstation of its own for the payment tests: a separate process that
// opens the test's database and saves payments, so that several writers
// meet as several workstations do, and one can be killed mid-transaction.
//
//   payment_child sqlite <path> <protect key> <mode> ...
//   payment_child postgres <host> <port> <user> <database> <protect key> <mode> ...
//   (a PostgreSQL password, if any, in the environment as PILO_CHILD_PG_PASSWORD)
//   modes:  bills <event> <count>   6001 bills of one event, one per save; prints each bill number
//           deposits <count>        deposits of cash and bank for one member; prints each bill number
//           hold <rows>             one bill of <rows> approved cards inside an open transaction;
//                                   prints READY and waits to be killed
//           loop <rows>             bills of <rows> approved cards, one after another, until killed;
//                                   prints SAVED <bill> after each
//           hang <port>             a payment dialog on 10.0.0.7 swipes a card of 30,000 at a server
//                                   that never answers: SWIPING, then it hangs in the exchange
//           dialog <port>           a payment dialog (offscreen) on workstation 10.0.0.7 approves two
//                                   cards at the card server on 127.0.0.1:<port>; prints READY and
//                                   waits to be killed
//           road-deposit <port> <now> <ip> <emp> <event> <member> <track> <card> <cash> <sale date>
//                                   the contract's deposit dialog: a card approved at the card server,
//                                   cash, OK; the save's transaction is held open, READY printed, and
//                                   the child waits to be killed (a workstation dying inside the save)
//           road-settle <port> <now> <ip> <emp> <event> <member> <track> <card> <cash> <remain> <deposit>
//                                   likewise the settlement payment dialog: the deposit applied, a card,
//                                   the rest in cash
//           (<now> yyyyMMddhhmmss is the clock of both faces; every question is answered Yes and
//           every box printed as "BOX <text>")
//           take-in <answers> <agree no>
//                                   the contract's deposit dialog on 10.0.0.7 answers its opening
//                                   questions by <answers> ("Y"/"N" each, then No), takes the charge
//                                   it offers into the 이지체크 panel, types expiry 2812 and the
//                                   terminal's approval number and adds the row; prints READY and
//                                   waits to be killed before OK (a box is printed as "! box <text>")
#include "app/running_values.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "platform/clock.h"
#include "settlement/fdh011_settlement_payment_dialog.h"
#include "tests/settlement/fdh011_keys.h"
#include "platform/prompts.h"
#include "db/transaction.h"
#include "schema/schema.h"
#include "settlement/approval_journal.h"
#include "settlement/payment_save.h"
#include "tests/settlement/fdh010_keys.h"
#include "tests/settlement/payment_test_support.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace payment_tests;

namespace {

void say(const QString &line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A bill of `rows` approved cards, each recorded in the journal first.
settlement::PaymentDraft cardBill(db::Connection &c, int rows) {
    settlement::PaymentDraft d = draft(QStringLiteral("3002"), settlement::PaymentPurpose::OutletBill);
    for (int i = 0; i < rows; ++i) {
        // Each approval its own number, as the card server gives them.
        static qint64 next = 30000000;
        settlement::CardPayment card = approvedCard(1000 + i, kTrack, QString::number(++next));
        settlement::GrantedApproval a;
        a.eventNo = d.eventNo;
        a.saleDate = d.saleDate;
        a.upjangCode = d.upjangCode;
        a.cardText = card.cardNo;
        a.agreeNo = card.agreeNo;
        a.amount = card.amount;
        a.ip = QStringLiteral("child %1").arg(::getpid());
        card.journalNo = settlement::RecordGrantedApproval(c, a);
        d.cards << card;
    }
    return d;
}

// Every box said on stdout; every question answered No (or Yes).
class SayPrompts : public platform::Prompts {
public:
    explicit SayPrompts(bool yes = false) : m_yes(yes) {}
    void message(platform::BoxKind, const QString &text) override {
        say(QStringLiteral("%1 %2").arg(m_yes ? QStringLiteral("BOX") : QStringLiteral("! box"), text));
    }
    bool confirmYesNo(const QString &text) override {
        say(QStringLiteral("%1 %2").arg(m_yes ? QStringLiteral("QUESTION") : QStringLiteral("! question"), text));
        return m_yes;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }

private:
    bool m_yes;
};

// Questions answered by a script ("YYNY": yes, yes, no, yes; No after it);
// boxes printed.
class ScriptPrompts : public platform::Prompts {
public:
    explicit ScriptPrompts(const QString &answers) : m_answers(answers) {}
    void message(platform::BoxKind, const QString &text) override { say(QStringLiteral("! box %1").arg(text)); }
    bool confirmYesNo(const QString &) override {
        const bool yes = m_next < m_answers.size() && m_answers.at(m_next) == QLatin1Char('Y');
        ++m_next;
        return yes;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openWithProgram(const QString &) override { return false; }

private:
    QString m_answers;
    qsizetype m_next = 0;
};

void useCardServer(int port) {
    settlement::TfrmFDH010::setCardClientFactory([port] {
        auto card = std::make_unique<settlement::TKVCard>();
        card->setHost(QStringLiteral("127.0.0.1"));
        card->setPort(port);
        return card;
    });
}

bool activate(QWidget &w) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    if (QTest::qWaitForWindowActive(&w, 5000))
        return true;
    say(QStringLiteral("! not active"));
    return false;
}

// The payment dialogs of the road, keyed in as the clerk does; the save runs
// inside a transaction this workstation holds open until it is killed.
int holdInsideRoadSave(db::Connection &c, const QStringList &args) {
    const bool deposit = args.value(0) == QLatin1String("road-deposit");
    SayPrompts prompts(true);
    platform::Prompts::install(&prompts);
    const QDateTime now = QDateTime::fromString(args.value(2), QStringLiteral("yyyyMMddhhmmss"));
    platform::FixedClock clock(now);
    platform::Clock::install(&clock);
    db::dialect::installDatabaseClock(&clock);
    app::InstallDb(&c);
    app::Running().LocalIp = args.value(3);
    app::Running().LoginEmpNo = args.value(4);
    useCardServer(args.value(1).toInt());
    const QString eventNo = args.value(5), memberNo = args.value(6), track = args.value(7);
    const qint64 card = args.value(8).toLongLong(), cash = args.value(9).toLongLong();
    std::unique_ptr<db::Transaction> hold;
    std::unique_ptr<settlement::TfrmFDH010> dialog;
    if (deposit) {
        auto d = std::make_unique<settlement::TfrmFDH010>();
        d->SaleDate = args.value(10);
        d->UpjangCode = QStringLiteral("6001");
        d->Purpose = settlement::PaymentPurpose::Deposit;
        d->EventNo = eventNo;
        d->MemberNo = memberNo;
        if (!activate(*d))
            return 1;
        fdh010_tests::enterDepositByKeys(*d, card, track, cash);
        hold = std::make_unique<db::Transaction>(c, true);
        QTest::keyClick(d->edt_Cash, Qt::Key_F10);
        dialog = std::move(d);
    } else {
        auto d = std::make_unique<settlement::TfrmFDH011>();
        d->CancelMode = 0;
        d->UpjangCode = QStringLiteral("6001");
        d->BillNo = QString::number(settlement::NextBillNo(c, now.toString(QStringLiteral("yyyyMMdd")), d->UpjangCode));
        d->edt_Use_Amt->setValue(args.value(10).toLongLong());
        d->EventNo = eventNo;
        d->MemberNo = memberNo;
        if (!activate(*d))
            return 1;
        fdh011_tests::enterRemainderByKeys(*d, args.value(11).toLongLong(), card, track, cash);
        hold = std::make_unique<db::Transaction>(c, true);
        QTest::keyClick(d->edt_Cash, Qt::Key_Return);
        dialog = std::move(d);
    }
    say(QStringLiteral("READY"));
    for (;;)
        ::pause();
}

int approveInDialog(db::Connection &c, int port) {
    SayPrompts prompts;
    platform::Prompts::install(&prompts);
    app::InstallDb(&c);
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    app::Running().LoginEmpNo = QStringLiteral("20110123");
    useCardServer(port);
    settlement::TfrmFDH010 d;
    d.EventNo = kEvent;
    d.MemberNo = kMember;
    d.UpjangCode = QStringLiteral("6001");
    d.Purpose = settlement::PaymentPurpose::Deposit;
    d.SaleDate = kDate;
    if (!activate(d))
        return 1;
    fdh010_tests::swipeByKeys(d, 30000, kTrack, 0);
    fdh010_tests::swipeByKeys(d, 20000, QStringLiteral("5522333344445555=27011010000000000"), 0);
    say(d.cardRows().size() == 2 ? QStringLiteral("READY") : QStringLiteral("! rows %1").arg(d.cardRows().size()));
    for (;;)
        ::pause();
}

// One card swiped in the payment dialog against a server that never
// answers: the child hangs inside the exchange, its request sent, until it
// is killed.
int hangInExchange(db::Connection &c, int port) {
    SayPrompts prompts;
    platform::Prompts::install(&prompts);
    app::InstallDb(&c);
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    app::Running().LoginEmpNo = QStringLiteral("20110123");
    useCardServer(port);
    settlement::TfrmFDH010 d;
    d.EventNo = kEvent;
    d.MemberNo = kMember;
    d.UpjangCode = QStringLiteral("6001");
    d.Purpose = settlement::PaymentPurpose::Deposit;
    d.SaleDate = kDate;
    if (!activate(d))
        return 1;
    say(QStringLiteral("SWIPING"));
    fdh010_tests::swipeByKeys(d, 30000, kTrack, 0);
    say(QStringLiteral("! the exchange ended"));
    for (;;)
        ::pause();
}

// The deposit dialog takes a charge found after a lost answer into its
// manual panel, the clerk types the terminal's number and adds the row, and
// the workstation dies before OK.
int takeInAndDie(db::Connection &c, const QString &answers, const QString &agreeNo) {
    ScriptPrompts prompts(answers);
    platform::Prompts::install(&prompts);
    app::InstallDb(&c);
    app::Running().LocalIp = QStringLiteral("10.0.0.7");
    app::Running().LoginEmpNo = QStringLiteral("20110123");
    settlement::TfrmFDH010 d;
    d.EventNo = kEvent;
    d.MemberNo = kMember;
    d.UpjangCode = QStringLiteral("6001");
    d.Purpose = settlement::PaymentPurpose::Deposit;
    d.SaleDate = kDate;
    if (!activate(d))
        return 1;
    if (QApplication::focusWidget() != d.edt_Easy_Valid) {
        say(QStringLiteral("! nothing taken in"));
        return 1;
    }
    QTest::keyClicks(d.edt_Easy_Valid, QStringLiteral("2812"));
    QTest::keyClick(d.edt_Easy_Valid, Qt::Key_Return);
    QTest::keyClick(d.edt_Easy_Halbu, Qt::Key_Return);
    QTest::keyClicks(d.edt_Easy_Agree_No, agreeNo);
    QTest::keyClick(d.edt_Easy_Agree_No, Qt::Key_Return);
    QTest::keyClick(d.edt_Agree_Date, Qt::Key_Return);
    say(d.easyRows().size() == 1 ? QStringLiteral("READY") : QStringLiteral("! rows %1").arg(d.easyRows().size()));
    for (;;)
        ::pause();
}

int run(db::Connection &c, const QStringList &args) {
    const QString mode = args.value(0);
    if (mode == QLatin1String("bills") || mode == QLatin1String("deposits")) {
        const bool deposit = mode == QLatin1String("deposits");
        const int count = args.value(deposit ? 1 : 2).toInt();
        for (int i = 0; i < count; ++i) {
            settlement::PaymentDraft d = draft(QStringLiteral("6001"), deposit ? settlement::PaymentPurpose::Deposit : settlement::PaymentPurpose::Settlement);
            if (!deposit)
                d.eventNo = args.value(1);
            d.cash = 1000;
            if (deposit)
                d.bank = 500;
            const auto r = settlement::SavePayment(c, d);
            if (!r.saved) {
                say(QStringLiteral("! %1").arg(r.detail));
                return 1;
            }
            say(QString::number(r.billNo));
        }
        return 0;
    }
    if (mode == QLatin1String("hold")) {
        settlement::PaymentDraft d = cardBill(c, args.value(1).toInt());
        db::Transaction t(c, true);
        const auto r = settlement::SavePayment(c, d);
        say(r.saved ? QStringLiteral("READY") : QStringLiteral("! %1").arg(r.detail));
        for (;;)
            ::pause();
    }
    if (mode == QLatin1String("loop")) {
        const int rows = args.value(1).toInt();
        say(QStringLiteral("READY"));
        for (;;) {
            const auto r = settlement::SavePayment(c, cardBill(c, rows));
            if (!r.saved) {
                say(QStringLiteral("! %1").arg(r.detail));
                return 1;
            }
            say(QStringLiteral("SAVED %1").arg(r.billNo));
        }
    }
    if (mode == QLatin1String("dialog"))
        return approveInDialog(c, args.value(1).toInt());
    if (mode == QLatin1String("hang"))
        return hangInExchange(c, args.value(1).toInt());
    if (mode == QLatin1String("take-in"))
        return takeInAndDie(c, args.value(1), args.value(2));
    if (mode == QLatin1String("road-deposit") || mode == QLatin1String("road-settle"))
        return holdInsideRoadSave(c, args);
    say(QStringLiteral("! unknown mode"));
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // The dialog mode needs widgets, shown on no screen.
    bool dialog = false;
    for (int i = 1; i < argc; ++i)
        dialog = dialog || qstrcmp(argv[i], "dialog") == 0 || qstrcmp(argv[i], "hang") == 0 ||
                 qstrcmp(argv[i], "take-in") == 0 ||
                 qstrncmp(argv[i], "road-", 5) == 0;
    if (dialog)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = dialog ? std::make_unique<QApplication>(argc, argv)
                                                   : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = app->arguments().mid(1);
    schema::registerAll();
    db::ConnectionParams p;
    if (args.value(0) == QLatin1String("postgres") && args.size() >= 7) {
        p.driver = db::Driver::Postgres;
        p.host = args[1];
        p.port = args[2].toInt();
        p.user = args[3];
        p.database = args[4];
        p.password = qEnvironmentVariable("PILO_CHILD_PG_PASSWORD");
        args = args.mid(5);
    } else if (args.value(0) == QLatin1String("sqlite") && args.size() >= 4) {
        p.driver = db::Driver::Sqlite;
        p.path = args[1];
        args = args.mid(2);
    } else {
        say(QStringLiteral("! usage: payment_child <engine> <where> <key> <mode> ..."));
        return 2;
    }
    p.protectKey = args[0];
    try {
        db::Connection c;
        c.open(p);
        return run(c, args.mid(1));
    } catch (const std::exception &e) {
        say(QStringLiteral("! %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
}
