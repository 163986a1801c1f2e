/*
 * Opens the event-order report for EventNo once the base viewer has been shown.
 */
#include "contracts/far019_event_order_report.h"

#include "app/report_url.h"

namespace contracts {

TfrmFAR019::TfrmFAR019(QWidget *parent) : TfrmFZP010(parent) {
    setObjectName(QStringLiteral("frmFAR019"));
    setWindowTitle(QStringLiteral("frmFAR019"));
}

void TfrmFAR019::FormShow() {
    // The base FormShow runs first so that the viewer exists before the report is opened into it.
    TfrmFZP010::FormShow();
    openReport(app::ReportUrl(app::ReportServer::Main, QStringLiteral("연회이벤트오더.mrd")),
               app::ReportParams().add(EventNo));
}

} // namespace contracts
