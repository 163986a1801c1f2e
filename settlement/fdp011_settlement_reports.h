#pragma once
// The five settlement prints of a banquet, each a pop-up report window of
// its own (app/fzp010_report_popup.h) that the report server fills: the
// report file under ReportServerUrl + "/REPORT/단체관리/" with "/rp [event]".
// Each press opens a further window; a window frees itself when closed.
//
//   settlement::openSettlementReport<settlement::TfrmFdp011_8>(eventNo);
#include "app/fzp010_report_popup.h"

namespace settlement {

// The viewer of one settlement report: captioned with the form's own name,
// no automatic fit, 90 %.
class SettlementReportViewer : public app::TfrmFZP010 {
    Q_OBJECT
public:
    SettlementReportViewer(QWidget *parent, const QString &formName, const QString &reportFile);
    // The event the report is asked for; set before show().
    void setEventNo(const QString &eventNo);
};

// 연회정산서(new): "연회정산서.mrd".
class TfrmFdp011_7 : public SettlementReportViewer {
    Q_OBJECT
public:
    explicit TfrmFdp011_7(QWidget *parent = nullptr);
};
// 연회 세부내역서: "연회세부매출내역서.mrd".
class TfrmFdp011_8 : public SettlementReportViewer {
    Q_OBJECT
public:
    explicit TfrmFdp011_8(QWidget *parent = nullptr);
};
// 연회정산서(결재본): "연회세부매출내역서(결재본).mrd".
class TfrmFdp011_9 : public SettlementReportViewer {
    Q_OBJECT
public:
    explicit TfrmFdp011_9(QWidget *parent = nullptr);
};
// 연회 세부내역서(임대업장포함): "연회세부매출내역서(임대업장포함).mrd".
class TfrmFDP011_10 : public SettlementReportViewer {
    Q_OBJECT
public:
    explicit TfrmFDP011_10(QWidget *parent = nullptr);
};
// 연회 세부내역서(NET): "연회세부매출내역서(NET).mrd".
class TfrmFDP011_11 : public SettlementReportViewer {
    Q_OBJECT
public:
    explicit TfrmFDP011_11(QWidget *parent = nullptr);
};

// Creates the viewer without owner, gives it the event and shows it as an
// ordinary window.
template <class Viewer>
Viewer *openSettlementReport(const QString &eventNo) {
    auto *viewer = new Viewer;
    viewer->setEventNo(eventNo);
    viewer->show();
    return viewer;
}

} // namespace settlement
