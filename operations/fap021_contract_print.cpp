/*
 * Picks the contract's report file from PrintKind and, once the base form is shown, opens it on
 * the main report server with EventNo as its only parameter; a PrintKind other than the two named
 * variants gets the plain contract.
 */
#include "operations/fap021_contract_print.h"

#include "app/report_url.h"

namespace operations {

TfrmFAP021::TfrmFAP021(QWidget *parent) : TfrmFZP010(parent) {
    setObjectName(QStringLiteral("frmFAP021"));
    setWindowTitle(QStringLiteral("frmFAP021"));
    resize(696, 480);
}

QString TfrmFAP021::reportFile(const QString &printKind) {
    if (printKind == QStringLiteral("결재본"))
        return QStringLiteral("단체계약서(결재본).mrd");
    if (printKind == QStringLiteral("임대업장포함"))
        return QStringLiteral("단체계약서(임대업장포함).mrd");
    return QStringLiteral("단체계약서.mrd");
}

void TfrmFAP021::FormShow() {
    TfrmFZP010::FormShow();
    openReport(app::ReportUrl(app::ReportServer::Main, reportFile(PrintKind)),
               app::ReportParams().add(EventNo));
}

} // namespace operations
