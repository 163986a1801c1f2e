#pragma once
// TfrmFAS012 ("파일리스트"): the list of a contract's attachment names in
// which the user confirms the file to download, and DownloadAttachment, the
// steps a contract screen runs with it:
//
//   1. the dialog lists the caller's names and opens on the caller's row;
//   2. closed without OK ("종료(F12)"), nothing happens;
//   3. the name chosen in the dialog is the remote file;
//   4. a save dialog (an existing file is replaced without asking) names the
//      local file; cancelled, nothing happens;
//   5. anonymous login to the attachment server (pilo_f.ini [Server]
//      FileServerHost, [FTP] Port, default 21, and the [FTP] limits); a
//      failure shows "접속에러";
//   6. folder "Market", binary unless the caller chose "아스키";
//   7. the download, with progress and Cancel; a failure shows "다운로드
//      에러", a success the local file name followed by "파일을 정상적으로
//      다운로드 하였습니다.".
// The file is written aside and moved into place when complete, so a failed
// or cancelled download leaves an existing local file as it was. A name
// holding "/" or a control character is refused before connecting.
#include "app/zzh000_dialog_base.h"
#include "platform/ftp_client.h"

#include <QStringList>

namespace platform {
class Grid;
class IniFile;
} // namespace platform

namespace operations {

class TfrmFAS012 : public app::TfrmZZH000 {
    Q_OBJECT
public:
    explicit TfrmFAS012(QWidget *parent = nullptr);

    platform::Grid *rgr_Main = nullptr;    // "파일명", headers not shown
    platform::FtpClient *IdFTP1 = nullptr; // the client the caller downloads with

    void setFileNames(const QStringList &names, int currentRow);
    // The name of the row the cursor is on; empty when the list is empty.
    QString selectedName() const;
};

// The attachment server as the settings name it.
platform::FtpServer AttachmentServer(const platform::IniFile &ini);
platform::FtpServer AttachmentServer();

enum class DownloadOutcome { NotChosen, Refused, ConnectFailed, Failed, Cancelled, Downloaded };

// The caller's steps above; `names` is the caller's attachment list and
// `currentRow` its selected row; `ascii` when the caller's transfer type is
// "아스키". Returns what came of it (the boxes are shown already).
DownloadOutcome DownloadAttachment(QWidget *caller, const QStringList &names, int currentRow, bool ascii);

} // namespace operations
