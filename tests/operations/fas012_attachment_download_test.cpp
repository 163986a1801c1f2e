// The attachment download against a loopback FTP server: from the contract
// screen's list through the file list dialog and the save dialog, binary and
// ASCII, and every way it can fail, the local file kept whole.
#include "contracts/fai010_screen.h"
#include "operations/fas012_attachment_list.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/edit_widgets.h"
#include "tests/operations/operations_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/modal_driver.h"
#include "tests/support/smtp_sink.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableView>

namespace fas012_test {

using operations::DownloadOutcome;
using operations::TfrmFAS012;
using test_support::FtpTestServer;
using namespace operations_test;

const QString kContractFile = QStringLiteral("한빛전자_계약서.pdf");
const QString kQuoteFile = QStringLiteral("한빛전자_견적서.xls");
// 22 bytes: two CRLF lines, a NUL and 0xFF. The explicit length keeps the bytes after the NUL, and
// a binary download must return them unchanged.
const QByteArray kBytes("line one\r\nline two\r\n\x00\xff", 22);

// Adds a temporary local folder, an optional loopback FTP server and the contract screen, which
// TearDown deletes when a test opened it.
class AttachmentDownloadTest : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        if (IsSkipped())
            return;
        // Every test writes its downloads into this folder.
        ASSERT_TRUE(local.isValid());
    }
    void TearDown() override {
        delete contract;
        contract = nullptr;
        OperationsTest::TearDown();
    }
    void startServer(FtpTestServer::Options options = {}) {
        // Each call replaces any earlier server, which the unique_ptr destroys.
        server = std::make_unique<FtpTestServer>(options);
        ASSERT_TRUE(server->start()) << server->failure().toStdString();
        // Both demo attachments live under Market/ on the server.
        server->put(QStringLiteral("Market/") + kContractFile, kBytes);
        server->put(QStringLiteral("Market/") + kQuoteFile, "quote\r\n");
        useServer(server->port());
    }
    void useServer(int port) {
        // Points the client at loopback with short connect and idle timeouts, which keep the
        // failing cases within the 8000 ms checked below.
        writeSettings("[Server]\nFileServerHost=127.0.0.1\n[FTP]\nPort=" + QByteArray::number(port) +
                      "\nConnectTimeout=2\nIdleTimeout=1\n");
    }
    QString path(const QString &name) const { return local.filePath(name); }
    // Returns "<missing>" for a file that cannot be opened, so an absent file never equals the
    // expected content.
    static QByteArray read(const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Truncates, so the file holds exactly the bytes given.
    static void write(const QString &p, const QByteArray &bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The contract screen on the approved demo contract, its attachment page shown.
    void openContract() {
        contract = new contracts::TfrmFAI010;
        contract->resize(1280, 900);
        contract->show();
        QApplication::setActiveWindow(contract);
        ASSERT_TRUE(QTest::qWaitForWindowActive(contract, 2000));
        contract->wedt_Event_No->setText(kApproved);
        // F3 on the event number field loads the approved contract before its attachment page is
        // chosen.
        QTest::keyClick(contract->wedt_Event_No, Qt::Key_F3);
        settle();
        auto *page = contract->findChild<QWidget *>(QStringLiteral("tabReference"));
        ASSERT_NE(page, nullptr);
        contract->pgc_Master->setCurrentWidget(page);
        settle();
        // The approved contract must list two attachments before any test double-clicks one.
        ASSERT_EQ(contract->RealGrid1->rowCount(), 2);
    }
    void doubleClickAttachment(int row) {
        QTableView *v = contract->RealGrid1->view();
        const QRect r = v->visualRect(contract->RealGrid1->model()->index(row, 0));
        // The user clicks the name, then double-clicks it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // Waiting past the double-click interval keeps the single click from pairing with the
        // double-click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Runs the download with the dialog answered by `drive`.
    DownloadOutcome download(const QString &name, const std::function<void(TfrmFAS012 &)> &drive,
                             bool ascii = false) {
        // A visible caller for the dialogs to belong to.
        QWidget caller;
        caller.show();
        // Stays NotChosen if the modal body never assigns it.
        DownloadOutcome out = DownloadOutcome::NotChosen;
        modal_driver::withModal<TfrmFAS012>(
            [&] {
                // Offers the named file and "other.txt" with the first one selected, in binary
                // unless ascii is set.
                out = operations::DownloadAttachment(&caller, {name, QStringLiteral("other.txt")}, 0, ascii);
            },
            drive);
        return out;
    }
    // F10 confirms the list dialog.
    static void ok(TfrmFAS012 &d) { QTest::keyClick(&d, Qt::Key_F10); }

    QTemporaryDir local;
    std::unique_ptr<FtpTestServer> server;
    contracts::TfrmFAI010 *contract = nullptr;
};

TEST_P(AttachmentDownloadTest, ADoubleClickOnTheContractsListDownloadsTheNameChosenInTheDialog) {
    startServer();
    openContract();
    // Binary: the dialog opens on the row double-clicked, OK takes it.
    prompts.answerSaveFile(path(QStringLiteral("계약서.pdf")));
    int dialogRow = -1;
    QStringList listed;
    modal_driver::withModal<TfrmFAS012>([&] { doubleClickAttachment(0); },
                                        [&](TfrmFAS012 &d) {
                                            EXPECT_EQ(d.windowTitle(), QStringLiteral("파일리스트"));
                                            // The dialog must open on the double-clicked row, 0
                                            // here.
                                            dialogRow = d.rgr_Main->currentRow();
                                            for (int r = 0; r < d.rgr_Main->rowCount(); ++r)
                                                listed << d.rgr_Main->cell(r, 0);
                                            ok(d);
                                        });
    settle();
    EXPECT_EQ(dialogRow, 0);
    EXPECT_EQ(listed, (QStringList{kContractFile, kQuoteFile}));
    EXPECT_EQ(read(path(QStringLiteral("계약서.pdf"))), kBytes);
    EXPECT_EQ(prompts.texts(), QStringList{path(QStringLiteral("계약서.pdf")) +
                                           QStringLiteral("파일을 정상적으로 다운로드 하였습니다.")});
    // Anonymous login and binary type only, so the CRLF, NUL and 0xFF bytes arrived unchanged.
    QStringList cmds = server->commands();
    EXPECT_TRUE(cmds.contains(QStringLiteral("USER anonymous")));
    EXPECT_TRUE(cmds.contains(QStringLiteral("TYPE I")));
    EXPECT_FALSE(cmds.contains(QStringLiteral("TYPE A")));

    // ASCII, and another row chosen in the dialog than double-clicked.
    contract->rdo_Choice->setCurrentIndex(0); // "아스키"
    prompts.clear();
    prompts.answerSaveFile(path(QStringLiteral("견적서.xls")));
    modal_driver::withModal<TfrmFAS012>([&] { doubleClickAttachment(0); },
                                        [&](TfrmFAS012 &d) {
                                            d.rgr_Main->setCurrentRow(1);
                                            ok(d);
                                        });
    settle();
    // Only the start is compared, since an ASCII transfer may rewrite the line ends.
    EXPECT_TRUE(read(path(QStringLiteral("견적서.xls"))).startsWith("quote"));
    cmds = server->commands();
    EXPECT_TRUE(cmds.contains(QStringLiteral("TYPE A")));
    // The last RETR names the quote file: the row chosen in the dialog wins over the
    // double-clicked one.
    EXPECT_TRUE(cmds.filter(QStringLiteral("RETR")).last().endsWith(kQuoteFile));
    EXPECT_EQ(prompts.texts(), QStringList{path(QStringLiteral("견적서.xls")) +
                                           QStringLiteral("파일을 정상적으로 다운로드 하였습니다.")});
    // Downloading leaves the contract's attachment list as it was.
    EXPECT_EQ(contract->RealGrid1->rowCount(), 2);
}

TEST_P(AttachmentDownloadTest, EveryFailureIsToldAndKeepsTheLocalFile) {
    struct Case {
        const char *what;
        FtpTestServer::Options options;
        bool closedPort;
        QString name;
        QString message;
        bool reachesServer;
        bool asksForFile; // RETR sent
    };
    FtpTestServer::Options refused;
    refused.refuseAnonymous = true;
    FtpTestServer::Options stalled;
    stalled.stall = QStringLiteral("RETR");
    // reachesServer says whether any command arrives and asksForFile whether a RETR does. A
    // refused login gets no RETR, and a closed port has no server at all. The two odd names are
    // refused before the client connects, so the server records nothing.
    const Case cases[] = {
        {"login refused", refused, false, kContractFile, QStringLiteral("접속에러"), true, false},
        {"nothing listens", {}, true, kContractFile, QStringLiteral("접속에러"), false, false},
        // (the client asks for the size first)
        {"missing file",
         {},
         false,
         QStringLiteral("없는파일.txt"),
         QStringLiteral("다운로드 에러"),
         true,
         false},
        {"stalled transfer", stalled, false, kContractFile, QStringLiteral("다운로드 에러"), true, true},
        {"name leaving the folder",
         {},
         false,
         QStringLiteral("../secret.txt"),
         QStringLiteral("다운로드 에러"),
         false,
         false},
        {"name with a line end",
         {},
         false,
         QStringLiteral("a\r\nDELE b"),
         QStringLiteral("다운로드 에러"),
         false,
         false},
    };
    for (const Case &c : cases) {
        // Drops the previous case's server; with a closed port it stays null.
        server.reset();
        if (c.closedPort)
            useServer(test_support::closedLoopbackPort());
        else
            startServer(c.options);
        const QString target = path(QStringLiteral("kept.pdf"));
        // Each case must leave these bytes in place.
        write(target, "what was there");
        prompts.clear();
        prompts.answerSaveFile(target);
        QElapsedTimer t;
        t.start();
        const DownloadOutcome out = download(c.name, ok);
        // Bounds the time, so a stall or timeout cannot hang the suite.
        EXPECT_LT(t.elapsed(), 8000) << c.what;
        EXPECT_NE(out, DownloadOutcome::Downloaded) << c.what;
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(read(target), QByteArray("what was there")) << c.what;
        // The folder holds only the target: no partial or temporary file is left beside it.
        EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")})
            << c.what;
        // With a closed port there is no server whose commands could be read.
        if (server) {
            EXPECT_EQ(server->commands().isEmpty(), !c.reachesServer) << c.what;
            EXPECT_EQ(server->commands().filter(QStringLiteral("RETR")).isEmpty(), !c.asksForFile) << c.what;
        }
    }
}

TEST_P(AttachmentDownloadTest, SuccessReplacesTheLocalFileAndCloseOrNoNameDownloadsNothing) {
    startServer();
    const QString target = path(QStringLiteral("kept.pdf"));
    // Old content that the successful download must replace whole.
    write(target, "old");
    prompts.answerSaveFile(target);
    EXPECT_EQ(download(kContractFile, ok), DownloadOutcome::Downloaded);
    EXPECT_EQ(read(target), kBytes);

    // Closed with F12: no save dialog, nothing asked of the server.
    const int commands = int(server->commands().size());
    prompts.clear();
    // F12 closes the list dialog before any save dialog appears.
    EXPECT_EQ(download(kContractFile, [](TfrmFAS012 &d) { QTest::keyClick(&d, Qt::Key_F12); }),
              DownloadOutcome::NotChosen);
    // The save dialog cancelled: nothing either.
    prompts.answerSaveFile(QString());
    EXPECT_EQ(download(kContractFile, ok), DownloadOutcome::NotChosen);
    // One caption: only the cancelled call reached the save dialog, the F12 call did not.
    EXPECT_EQ(prompts.fileDialogCaptions().size(), 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(int(server->commands().size()), commands);
    // The file still holds what the successful download wrote.
    EXPECT_EQ(read(target), kBytes);
}

// Instantiates the parameterised download tests above.
PILO_DB_TEST_SUITE(AttachmentDownloadTest);

} // namespace fas012_test
