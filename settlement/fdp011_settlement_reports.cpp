/*
 * Pop-up viewers for five settlement reports that differ only in their form name and report file.
 * Each constructor passes the shared base a declaration whose parameter string holds the :aEventNo
 * marker, and setEventNo fills that marker, so the event must be set before the report is shown.
 */
#include "settlement/fdp011_settlement_reports.h"

#include "app/report_declaration.h"

namespace settlement {

namespace {

// The marker :aEventNo is the name that setEventNo's report value replaces.
app::ReportDeclaration settlementReport(const QString &reportFile) {
    return {.file = reportFile, .params = QStringLiteral("/rp [:aEventNo]")};
}

} // namespace

// The form name is used both as the object name and as the caption.
SettlementReportViewer::SettlementReportViewer(QWidget *parent, const QString &formName, const QString &reportFile)
    : app::TfrmFZP010(parent, settlementReport(reportFile)) {
    setObjectName(formName);
    setWindowTitle(formName);
}

void SettlementReportViewer::setEventNo(const QString &eventNo) {
    setReportValue(QStringLiteral("aEventNo"), eventNo);
}

TfrmFdp011_7::TfrmFdp011_7(QWidget *parent)
    : SettlementReportViewer(parent, QStringLiteral("frmFdp011_7"), QStringLiteral("연회정산서.mrd")) {}

TfrmFdp011_8::TfrmFdp011_8(QWidget *parent)
    : SettlementReportViewer(parent, QStringLiteral("frmFdp011_8"), QStringLiteral("연회세부매출내역서.mrd")) {}

TfrmFdp011_9::TfrmFdp011_9(QWidget *parent)
    : SettlementReportViewer(parent, QStringLiteral("frmFdp011_9"), QStringLiteral("연회세부매출내역서(결재본).mrd")) {}

TfrmFDP011_10::TfrmFDP011_10(QWidget *parent)
    : SettlementReportViewer(parent, QStringLiteral("frmFDP011_10"),
                             QStringLiteral("연회세부매출내역서(임대업장포함).mrd")) {}

TfrmFDP011_11::TfrmFDP011_11(QWidget *parent)
    : SettlementReportViewer(parent, QStringLiteral("frmFDP011_11"), QStringLiteral("연회세부매출내역서(NET).mrd")) {}

} // namespace settlement
