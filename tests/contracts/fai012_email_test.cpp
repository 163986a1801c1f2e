// The E-Mail dialog driven as a user would, against a real SMTP server on
// loopback (aiosmtpd, tests/support/smtp_sink.py): what it shows when it
// opens, a Korean mail to two recipients read back by Python's parser, the
// refusals and failures that keep the dialog open with everything typed, the
// checks made before connecting, and the contract screen's button.
#include "app/running_values.h"
#include "contracts/fai010_screen.h"
#include "contracts/fai012_email.h"
#include "contracts/fai012_mail_settings.h"
#include "contracts/fai012_summary.h"
#include "platform/ini_file.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/contracts/fai010_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/smtp_sink.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace fai012_email_test {

using contracts::TfrmFAI012;
using contracts::fai012::MailSettings;
using test_support::PromptRecorder;
using test_support::SmtpSink;
using namespace fai010_test;

// A subject mixing Hangul, brackets and parentheses. It is compared verbatim after the mail is
// parsed, so any loss in the encoded Subject header shows as a mismatch.
const QString kSubject = QStringLiteral("[필로] 한빛상사 송년회 계약 내용 안내드립니다 (똠쌰뷁)");

// Starts from `mailSettings` read out of an empty INI, which gives the defaults for domains and
// mailer. Only the server host, port and timeouts are overridden. A short total (2 500 ms) lets a
// silent server fail well inside a test's time limit.
MailSettings loopback(int port, int totalMs = 10'000) {
    MailSettings s = contracts::fai012::mailSettings(platform::IniFile());
    s.server.host = QStringLiteral("127.0.0.1");
    s.server.port = port;
    s.server.connectTimeout = std::chrono::milliseconds(2'000);
    s.server.replyTimeout = std::chrono::milliseconds(1'000);
    s.server.totalTimeout = std::chrono::milliseconds(totalMs);
    return s;
}

class Fai012EmailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database is seeded and installed before any dialog opens, because the dialog builds
        // its summary from it.
        seed(tdb.db());
        app::InstallDb(&tdb.db());
    }
    void TearDown() override {
        // The dialog is destroyed before the database is uninstalled, so nothing it owns outlives
        // the installed database.
        dialog.reset();
        app::InstallDb(nullptr);
    }

    TfrmFAI012 *open(const MailSettings &settings, const QString &eventNo = kOpenEvent) {
        // Assigning a new `unique_ptr` destroys the previous dialog. A test can reopen without
        // closing first.
        dialog = std::make_unique<TfrmFAI012>(settings, nullptr);
        dialog->EventNo = eventNo;
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get(), 2000));
        // Lets the show and activation events be delivered before the caller types into the
        // dialog.
        QCoreApplication::processEvents();
        return dialog.get();
    }
    // Types what a clerk types: the mailbox, two recipients, the subject and
    // a few lines added to the summary (one beginning with ".").
    void fill(const QString &to = QStringLiteral("lee@hanbit.kr, jung@hanbit.kr")) {
        QTest::keyClicks(dialog->edtFrom, QStringLiteral("kim"));
        QTest::keyClicks(dialog->edtTo, to);
        dialog->edtHead->setText(kSubject);
        // The cursor is moved to the end so the added lines follow the summary instead of
        // replacing or splitting it.
        QTextCursor c = dialog->mmoBody->textCursor();
        c.movePosition(QTextCursor::End);
        dialog->mmoBody->setTextCursor(c);
        dialog->mmoBody->insertPlainText(QStringLiteral("\n.\n.점으로 시작하는 줄\n감사합니다."));
    }
    // Snapshot of all six entries the user sees. The defaulted `==` compares them member by
    // member.
    struct Typed {
        QString from, sender, to, server, head, body;
        bool operator==(const Typed &) const = default;
    };
    Typed typed() const {
        return {dialog->edtFrom->text(),       dialog->cmb_Sender->currentText(), dialog->edtTo->text(),
                dialog->edtMailServer->text(), dialog->edtHead->text(),          dialog->mmoBody->toPlainText()};
    }
    void clickOK() { QTest::mouseClick(dialog->bbtOK, Qt::LeftButton); }

    FixedClocks clocks;
    test_support::TestDatabase tdb{test_support::Engine::Sqlite};
    PromptRecorder recorder;
    // Declared after `recorder`, so the scope is destroyed before the recorder it refers to.
    PromptRecorder::Scope scope{recorder};
    std::unique_ptr<TfrmFAI012> dialog;
};

TEST_F(Fai012EmailTest, OpensWithTheSummaryTheDefaultServerAndTheFirstDomain) {
    // Nothing is sent in this test, so port 25 is never contacted. The host is replaced only to
    // check what the server field shows.
    MailSettings s = loopback(25);
    s.server.host = QStringLiteral("mail.pilo.kr");
    open(s);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("E-Mail"));
    EXPECT_EQ(dialog->mmoBody->toPlainText(),
              contracts::fai012::buildSummary(tdb.db(), kOpenEvent).join(QLatin1Char('\n')));
    EXPECT_EQ(dialog->cmb_Sender->currentText(), QStringLiteral("@pilo.kr"));
    // Five entries, the same count as the default domain list in the settings test.
    EXPECT_EQ(dialog->cmb_Sender->count(), 5);
    EXPECT_EQ(dialog->edtMailServer->text(), QStringLiteral("mail.pilo.kr"));
    EXPECT_TRUE(dialog->edtMailServer->isReadOnly());
    // Another domain, chosen or typed, becomes the server.
    dialog->cmb_Sender->setCurrentIndex(2);
    EXPECT_EQ(dialog->edtMailServer->text(), QStringLiteral("hanmail.net"));
    dialog->cmb_Sender->lineEdit()->selectAll();
    QTest::keyClicks(dialog->cmb_Sender->lineEdit(), QStringLiteral("@corp.example"));
    EXPECT_EQ(dialog->edtMailServer->text(), QStringLiteral("corp.example"));
    // An event without a contract opens with an empty text.
    open(s, QStringLiteral("4127129999"));
    EXPECT_TRUE(dialog->mmoBody->toPlainText().isEmpty());
    EXPECT_TRUE(recorder.empty()) << recorder.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Fai012EmailTest, KoreanMailToTwoRecipientsArrivesOnceAsTyped) {
    SmtpSink sink;
    ASSERT_TRUE(sink.start()) << sink.failure().toStdString();
    open(loopback(sink.port()));
    fill();
    // Read after `fill`, so it holds the summary plus the added lines exactly as the dialog will
    // send them.
    const QString body = dialog->mmoBody->toPlainText();
    clickOK();
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());

    const auto mails = sink.received();
    ASSERT_EQ(mails.size(), 1);
    const auto &m = mails.first();
    EXPECT_EQ(m.mailFrom, QStringLiteral("kim@pilo.kr"));
    EXPECT_EQ(m.rcptTos, (QStringList{QStringLiteral("lee@hanbit.kr"), QStringLiteral("jung@hanbit.kr")}));
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringList{QStringLiteral("kim@pilo.kr")});
    EXPECT_EQ(m.header(QStringLiteral("Reply-To")), QStringList{QStringLiteral("kim@pilo.kr")});
    EXPECT_EQ(m.header(QStringLiteral("To")), QStringList{QStringLiteral("lee@hanbit.kr, jung@hanbit.kr")});
    EXPECT_EQ(m.header(QStringLiteral("X-Mailer")), QStringList{QStringLiteral("ZKT1.0")});
    EXPECT_EQ(m.header(QStringLiteral("MIME-Version")), QStringList{QStringLiteral("1.0")});
    EXPECT_EQ(m.header(QStringLiteral("Date")).size(), 1);
    EXPECT_EQ(m.header(QStringLiteral("Message-ID")).size(), 1);
    EXPECT_EQ(m.charset, QStringLiteral("utf-8"));
    EXPECT_EQ(m.transferEncoding, QStringLiteral("base64"));
    EXPECT_EQ(m.subject, kSubject);
    EXPECT_TRUE(m.defects.isEmpty()) << m.defects.join(QLatin1Char(',')).toStdString();
    // The body is compared with LF turned into CRLF. For example, "a\nb" is expected to arrive as
    // "a\r\nb" in UTF-8 bytes.
    QString crlf = body;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(m.body, crlf.toUtf8());
    // The dot lines arrive as typed. Any dot-stuffing on the wire was undone by the receiving
    // server, and no dot was lost or doubled.
    EXPECT_TRUE(m.body.contains(QStringLiteral("\r\n.\r\n.점으로 시작하는 줄\r\n").toUtf8()));
}

SmtpSink::Options refusingRecipient(const QString &address) {
    SmtpSink::Options o;
    o.refuseRcpt = QStringList{address};
    return o;
}
SmtpSink::Options refusingData() {
    SmtpSink::Options o;
    o.refuseData = true;
    return o;
}
SmtpSink::Options neverAnswering() {
    SmtpSink::Options o;
    o.silent = true;
    return o;
}

struct FailureCase {
    const char *name;
    SmtpSink::Options server;
    bool closedPort;
    // `closedPort` means no sink is started and the dialog is pointed at a loopback port with no
    // listener.
    QStringList expected;   // fragments of the error box
};

TEST_F(Fai012EmailTest, FailuresShowTheReasonAndKeepEverythingTyped) {
    const FailureCase cases[] = {
        {"recipient refused", refusingRecipient(QStringLiteral("jung@hanbit.kr")), false,
         {QStringLiteral("550"), QStringLiteral("Recipient address rejected")}},
        {"DATA refused", refusingData(), false, {QStringLiteral("554"), QStringLiteral("Message rejected")}},
        {"closed port", SmtpSink::Options(), true, {QStringLiteral("127.0.0.1")}},
        {"server never answers", neverAnswering(), false, {QStringLiteral("timeout")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        // Built for every case but started only when a server is wanted. For the closed-port case,
        // `received()` is still empty at the end.
        SmtpSink sink(c.server);
        int port = test_support::closedLoopbackPort();
        if (!c.closedPort) {
            ASSERT_TRUE(sink.start()) << sink.failure().toStdString();
            port = sink.port();
        }
        open(loopback(port, 2'500));
        fill();
        const Typed before = typed();
        QElapsedTimer t;
        t.start();
        clickOK();
        EXPECT_LT(t.elapsed(), 6'000);
        // Exactly one box, an error. No "OK" box may also appear.
        ASSERT_EQ(recorder.prompts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(recorder.prompts().first().kind, platform::BoxKind::Error);
        const QString text = recorder.lastText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("메일을 보내지 못했습니다.\r\n\r\n에러내용:\r\n"))) << text.toStdString();
        for (const QString &f : c.expected)
            EXPECT_TRUE(text.contains(f)) << text.toStdString();
        EXPECT_FALSE(recorder.texts().contains(QStringLiteral("OK")));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(typed() == before);
        EXPECT_TRUE(dialog->bbtOK->isEnabled());
        // Even when only the second recipient is refused and the first accepted, no mail may reach
        // the sink.
        EXPECT_TRUE(sink.received().isEmpty());
    }
}

// A click as the window system queues it: delivered by the event loop.
void postClick(QWidget *w) {
    // Posting press and release queues them, so they run only when the event loop next processes
    // events. `QTest::mouseClick` would deliver them at once.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

TEST_F(Fai012EmailTest, ClicksQueuedWhileTheSendBlocksSendNothingMore) {
    SmtpSink sink(refusingRecipient(QStringLiteral("jung@hanbit.kr")));
    ASSERT_TRUE(sink.start()) << sink.failure().toStdString();
    open(loopback(sink.port()));
    fill();
    // A queued click on its own is one attempt.
    postClick(dialog->bbtOK);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.prompts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
    // A click that queues up while a send blocks meets the disabled button.
    recorder.clear();
    postClick(dialog->bbtOK);
    dialog->bbtOK->click();   // runs at once, before the queued click
    QCoreApplication::processEvents();
    // One box for two clicks: the direct `click()` makes the attempt, and the queued click,
    // delivered afterwards, must start no second send.
    EXPECT_EQ(recorder.prompts().size(), 1) << recorder.texts().join(QLatin1Char('|')).toStdString();
}

struct CheckCase {
    const char *name;
    QString from, domain, to;
    QString message;
    // Object name of the widget expected to hold focus after the refusal.
    const char *focus;
};

TEST_F(Fai012EmailTest, AddressesAreCheckedBeforeConnecting) {
    // The port is closed: any attempt to connect would end in the
    // transport's message instead.
    const CheckCase cases[] = {
        {"no mailbox", "", "@pilo.kr", "lee@hanbit.kr", "보내는 사람을 입력하십시오.", "edtFrom"},
        {"mailbox with a space", "kim pilo", "@pilo.kr", "lee@hanbit.kr",
         "보내는 사람의 메일 주소가 올바르지 않습니다.\r\nkim pilo@pilo.kr", "edtFrom"},
        {"domain without its at sign", "kim", "pilo.kr", "lee@hanbit.kr",
         "보내는 사람의 메일 주소가 올바르지 않습니다.\r\nkimpilo.kr", "edtFrom"},
        {"no recipient", "kim", "@pilo.kr", " , ", "받는 사람을 입력하십시오.", "edtTo"},
        {"malformed recipient", "kim", "@pilo.kr", "lee@hanbit.kr, 이총무",
         "받는 사람의 메일 주소가 올바르지 않습니다.\r\n이총무", "edtTo"},
        {"recipients separated by a semicolon", "kim", "@pilo.kr", "lee@hanbit.kr; jung@hanbit.kr",
         "받는 사람의 메일 주소가 올바르지 않습니다.\r\nlee@hanbit.kr; jung@hanbit.kr", "edtTo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        open(loopback(test_support::closedLoopbackPort()));
        dialog->edtFrom->setText(c.from);
        dialog->cmb_Sender->setEditText(c.domain);
        // The server field is set to the loopback host whose port is closed. A check that let the
        // address through would surface as a transport error instead of the expected text.
        dialog->edtMailServer->setText(QStringLiteral("127.0.0.1"));
        dialog->edtTo->setText(c.to);
        clickOK();
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        EXPECT_TRUE(dialog->isVisible());
        // Guards against no focused widget, which is then compared as an empty name.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
    }
}

TEST_F(Fai012EmailTest, LineBreakTypedIntoTheSubjectNeverBecomesAHeader) {
    SmtpSink sink;
    ASSERT_TRUE(sink.start()) << sink.failure().toStdString();
    open(loopback(sink.port()));
    fill(QStringLiteral("lee@hanbit.kr"));
    // CR LF plus a header line typed into the subject.
    dialog->edtHead->setText(QStringLiteral("계약 안내\r\nBcc: x@y.kr"));
    clickOK();
    ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("OK")});
    const auto mails = sink.received();
    ASSERT_EQ(mails.size(), 1);
    // The envelope keeps only the one recipient. The injected text adds neither a recipient nor a
    // header.
    EXPECT_EQ(mails.first().rcptTos, QStringList{QStringLiteral("lee@hanbit.kr")});
    EXPECT_TRUE(mails.first().header(QStringLiteral("Bcc")).isEmpty());
    EXPECT_FALSE(mails.first().raw.contains("\nBcc"));
    // The text stays in the decoded subject, with no line break left in it.
    EXPECT_TRUE(mails.first().subject.contains(QStringLiteral("Bcc: x@y.kr")));
    EXPECT_FALSE(mails.first().subject.contains(QLatin1Char('\n')));
}

// ------------------------------------------------------------ settings

TEST(Fai012MailSettings, MissingOrBadValuesGiveTheDefaults) {
    struct Case {
        const char *ini;
        QStringList domains;
        QString host;
        int port;
        int connectMs, replyMs, totalMs;
    };
    const QStringList defaults{"@pilo.kr", "@naver.com", "@hanmail.net", "@gmail.com", "@nate.com"};
    // Section and key names match regardless of case, e.g. "[server]" and "senderdomain1". A bad
    // value falls back to its own default and leaves the others alone: "bad domain" keeps
    // "@hanmail.net", Port 0 and 65536 give 25, ConnectTimeoutMs 50 gives 10 000 while 500 is
    // kept, "x" gives 30 000, and 9 999 999 gives 120 000.
    const Case cases[] = {
        {"", defaults, "pilo.kr", 25, 10'000, 30'000, 120'000},
        {"[server]\nsmtphost=mail.pilo.kr\n[MAIL]\nsenderdomain1=@resort.example\nSenderDomain3=bad domain\n"
         "Port=2525\nConnectTimeoutMs=500\nReplyTimeoutMs=2000\nTotalTimeoutMs=9000\n",
         {"@resort.example", "@naver.com", "@hanmail.net", "@gmail.com", "@nate.com"}, "mail.pilo.kr", 2525, 500, 2'000,
         9'000},
        {"[Mail]\nSenderDomain1=\nPort=0\nConnectTimeoutMs=50\nReplyTimeoutMs=x\nTotalTimeoutMs=9999999\n", defaults,
         "pilo.kr", 25, 10'000, 30'000, 120'000},
        {"[Mail]\nPort=65536\n", defaults, "pilo.kr", 25, 10'000, 30'000, 120'000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        const MailSettings s = contracts::fai012::mailSettings(platform::IniFile::fromText(c.ini));
        EXPECT_EQ(s.senderDomains, c.domains);
        EXPECT_EQ(s.server.host, c.host);
        EXPECT_EQ(s.server.port, c.port);
        EXPECT_EQ(s.server.connectTimeout.count(), c.connectMs);
        EXPECT_EQ(s.server.replyTimeout.count(), c.replyMs);
        EXPECT_EQ(s.server.totalTimeout.count(), c.totalMs);
        // The mailer name is the same in every case, whatever the INI holds.
        EXPECT_EQ(s.server.mailer, QStringLiteral("ZKT1.0"));
    }
}

// ------------------------------------------------------------ the contract screen's button

class Fai012ContractScreenTest : public test_support::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // `DbTest` can skip the test. The rest of the setup is then not run.
        if (IsSkipped())
            return;
        // Points the program's home at the temporary directory, so the INI written by the test is
        // the one the screen's dialog reads.
        qputenv("PILO_HOME", home.path().toUtf8());
        seed(db());
        app::InstallDb(&db());
        app::RunningValues &r = app::Running();
        r.LoginEmpNo = kLoginEmp;
        r.LoginUserName = QStringLiteral("김영업");
        r.LocalIp = QStringLiteral("10.1.2.3");
    }
    void TearDown() override {
        delete screen;
        // Objects deleted with `deleteLater` are destroyed now, while the database is still
        // installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    QTemporaryDir home;
    FixedClocks clocks;
    PromptRecorder recorder;
    PromptRecorder::Scope scope{recorder};
    contracts::TfrmFAI010 *screen = nullptr;
};

TEST_P(Fai012ContractScreenTest, EMailButtonMailsTheContractOnScreenAndLeavesTheScreenAsItWas) {
    SmtpSink sink;
    ASSERT_TRUE(sink.start()) << sink.failure().toStdString();
    QFile ini(home.filePath(QStringLiteral("pilo_f.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Only the host, the port and the total timeout are set. Everything else comes from the
    // defaults.
    ini.write(QStringLiteral("[Server]\nSmtpHost=127.0.0.1\n[Mail]\nPort=%1\nTotalTimeoutMs=10000\n")
                  .arg(sink.port())
                  .toUtf8());
    ini.close();

    screen = new contracts::TfrmFAI010;
    screen->resize(1280, 900);
    screen->show();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen, 2000));
    QCoreApplication::processEvents();
    // Before a contract is shown the button cannot be pressed.
    EXPECT_FALSE(screen->bbt_EMail->isEnabled());
    screen->wedt_Event_No->setText(kOpenEvent);
    QTest::keyClick(screen->wedt_Event_No, Qt::Key_F3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->bbt_EMail->isEnabled());
    ASSERT_FALSE(screen->bbt_EMail->isHidden());
    // Row version before the mail, to prove at the end that mailing wrote nothing to the contract.
    const QString version = scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126120001'"));
    const QString name = screen->wedt_Event_Name->text();

    QString eventNo, body, server;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TfrmFAI012 *>(QApplication::activeModalWidget());
        if (!d)
            return;
        seen = true;
        eventNo = d->EventNo;
        body = d->mmoBody->toPlainText();
        server = d->edtMailServer->text();
        QTest::keyClicks(d->edtFrom, QStringLiteral("kim"));
        QTest::keyClicks(d->edtTo, QStringLiteral("lee@hanbit.kr"));
        d->edtHead->setText(QStringLiteral("계약 안내"));
        QTest::mouseClick(d->bbtOK, Qt::LeftButton);
    });
    // Whatever happens, no modal dialog outlives the test.
    QTimer::singleShot(15'000, [] {
        if (auto *w = QApplication::activeModalWidget())
            w->close();
    });
    // Returns only after the dialog has closed, so everything the timer recorded is ready to
    // check.
    QTest::mouseClick(screen->bbt_EMail, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(eventNo, kOpenEvent);
    EXPECT_EQ(body, contracts::fai012::buildSummary(db(), kOpenEvent).join(QLatin1Char('\n')));
    EXPECT_EQ(server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("OK")});
    const auto mails = sink.received();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.first().subject, QStringLiteral("계약 안내"));
    // The screen is unchanged and nothing was written.
    EXPECT_EQ(screen->wedt_Event_No->text(), kOpenEvent);
    EXPECT_EQ(screen->wedt_Event_Name->text(), name);
    // An unchanged row version shows that sending the mail did not save the contract.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT ROW_VERSION FROM FA010MS WHERE EVENT_NO = '4126120001'")), version);
}

PILO_DB_TEST_SUITE(Fai012ContractScreenTest);

} // namespace fai012_email_test
