/*
 * Lets the user pick one attachment from a list of names and downloads it over FTP from the Market
 * folder. DownloadAttachment fills a TfrmFAS012 with the names, shows it modally, asks where to
 * save and refuses a name that FtpClient::remotePath rejects. It then connects the dialog's own
 * FtpClient to the server that AttachmentServer builds from the module's ini file, downloading
 * while a cancellable progress dialog runs. Each result is returned as a DownloadOutcome, and
 * every path after the connection attempt disconnects before returning.
 */
#include "operations/fas012_attachment_list.h"

#include "app/screen_support.h"
#include "app/server_settings.h"
#include "platform/grid/grid.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/widgets/panels.h"

#include <QProgressDialog>
#include <QVBoxLayout>

#include <limits>

namespace operations {

namespace fas012_detail {
const QString kFolder = QStringLiteral("Market");
} // namespace fas012_detail
using namespace fas012_detail;

TfrmFAS012::TfrmFAS012(QWidget *parent) : TfrmZZH000(parent) {
    setObjectName(QStringLiteral("frmFAS012"));
    setWindowTitle(QStringLiteral("파일리스트"));
    resize(360, 300);
    auto *l = new QVBoxLayout(panMain);
    l->setContentsMargins(4, 4, 4, 4);
    rgr_Main = new platform::Grid;
    rgr_Main->setObjectName(QStringLiteral("rgr_Main"));
    platform::GridOptions o;
    o.rowSelect = true;
    rgr_Main->setOptions(o);
    rgr_Main->setColumns(
        {platform::cols::Text(QStringLiteral("FILE_NAME"), QStringLiteral("파일명"), 320).withReadOnly()});
    // Header height 0 hides the title row, so only file names show.
    rgr_Main->setHeaderHeight(0);
    l->addWidget(rgr_Main);
    IdFTP1 = new platform::FtpClient(this);
    IdFTP1->setObjectName(QStringLiteral("IdFTP1"));
}

void TfrmFAS012::setFileNames(const QStringList &names, int currentRow) {
    rgr_Main->clearRows();
    rgr_Main->beginLoad();
    for (const QString &n : names)
        rgr_Main->addRow({n});
    rgr_Main->endLoad();
    // currentRow is clamped into the list: with 3 names, a row of 5 selects the last name and -1
    // the first. An empty list sets no row.
    if (rgr_Main->rowCount() > 0)
        rgr_Main->setCurrentRow(qBound(0, currentRow, rgr_Main->rowCount() - 1));
}

QString TfrmFAS012::selectedName() const {
    const int r = rgr_Main->currentRow();
    // Empty when no valid row is current, which DownloadAttachment treats as nothing chosen.
    return r >= 0 && r < rgr_Main->rowCount() ? rgr_Main->cell(r, 0) : QString();
}

platform::FtpServer AttachmentServer(const platform::IniFile &ini) {
    platform::FtpServer s;
    s.host = app::ServerSettings::load(ini).FileServerHost;
    const int port = ini.readInteger(QStringLiteral("FTP"), QStringLiteral("Port"), 21);
    // A port of 0, a negative one or one above 65535 falls back to 21, as does a missing key.
    s.port = port > 0 && port <= 65535 ? port : 21;
    // Logs in as anonymous with an empty password.
    s.user = QStringLiteral("anonymous");
    s.password.clear();
    s.limits = platform::FtpLimits::load(ini);
    s.names = platform::loadFtpNameEncoding(ini);
    return s;
}

platform::FtpServer AttachmentServer() {
    return AttachmentServer(platform::IniFile(app::moduleSettingsPath()));
}

DownloadOutcome DownloadAttachment(QWidget *caller, const QStringList &names, int currentRow, bool ascii) {
    // The dialog lives until the function returns, and its IdFTP1 serves as the FTP client for the
    // whole download.
    TfrmFAS012 dialog(caller);
    dialog.setFileNames(names, currentRow);
    if (dialog.exec() != QDialog::Accepted)
        return DownloadOutcome::NotChosen;
    const QString remote = dialog.selectedName();
    if (remote.isEmpty())
        return DownloadOutcome::NotChosen;

    const QString local = platform::Prompts::instance().saveFileName(
        caller, QStringLiteral("다른 이름으로 저장"), remote, QString(), false);
    if (local.isEmpty())
        return DownloadOutcome::NotChosen;
    // A name that would leave the folder or carry a line end never reaches the server.
    QString why;
    // Checked after the save path is chosen and before connecting. The reason in why is not shown;
    // the user sees only the generic download error.
    if (platform::FtpClient::remotePath(kFolder, remote, &why).isEmpty()) {
        platform::ErrorBox(QStringLiteral("다운로드 에러"));
        return DownloadOutcome::Refused;
    }

    platform::FtpClient &ftp = *dialog.IdFTP1;
    ftp.setServer(AttachmentServer());
    // The range 0..0 shows a busy indicator until a progress report carries a usable total.
    QProgressDialog progress(QStringLiteral("%1 파일을 받는 중입니다.").arg(remote), QStringLiteral("취소"),
                             0, 0, caller);
    progress.setObjectName(QStringLiteral("prgDownload"));
    progress.setWindowTitle(platform::applicationTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Reaching the maximum neither resets nor hides the dialog; it is closed explicitly when the
    // transfer ends.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Cancel calls ftp.cancel, which ends the running call with Failure::Cancelled, so the
    // function returns Cancelled with no error box.
    QObject::connect(&progress, &QProgressDialog::canceled, &ftp, &platform::FtpClient::cancel);
    QObject::connect(&ftp, &platform::FtpClient::progress, &progress, [&progress](qint64 done, qint64 total) {
        // A total of 0 or less, or one beyond int's range, keeps the busy indicator. done is
        // capped at total so the bar never passes its maximum.
        if (total > 0 && total <= std::numeric_limits<int>::max()) {
            progress.setMaximum(int(total));
            progress.setValue(int(qMin(done, total)));
        }
    });
    progress.setValue(0);

    // A connection left open is dropped so each download starts a fresh session.
    if (ftp.isConnected())
        ftp.disconnectFromServer();
    const platform::FtpResult connected = ftp.connectToServer();
    if (connected.failure == platform::FtpResult::Failure::Cancelled) {
        ftp.disconnectFromServer();
        return DownloadOutcome::Cancelled;
    }
    if (!connected.ok()) {
        // The progress dialog is closed before the error box is shown.
        progress.close();
        platform::ErrorBox(QStringLiteral("접속에러"));
        ftp.disconnectFromServer();
        return DownloadOutcome::ConnectFailed;
    }
    const platform::FtpResult r = ftp.download(
        kFolder, remote, local, ascii ? platform::FtpTransferType::Ascii : platform::FtpTransferType::Binary);
    progress.close();
    if (r.failure == platform::FtpResult::Failure::Cancelled) {
        ftp.disconnectFromServer();
        return DownloadOutcome::Cancelled;
    }
    if (!r.ok()) {
        platform::ErrorBox(QStringLiteral("다운로드 에러"));
        ftp.disconnectFromServer();
        return DownloadOutcome::Failed;
    }
    ftp.disconnectFromServer();
    platform::InfoBox(local + QStringLiteral("파일을 정상적으로 다운로드 하였습니다."));
    return DownloadOutcome::Downloaded;
}

} // namespace operations
