#pragma once
// TfrmFAP021 ("frmFAP021"): the group contract from the report server in
// one of its three variants, in a viewer that fills the window. The caller
// creates it, sets the two inputs and shows it without waiting; every press
// opens a further window, and the user closes each.
//
//   auto *print = new TfrmFAP021(this);
//   print->EventNo = eventNo;
//   print->PrintKind = QStringLiteral("결재본");
//   print->show();
#include "app/fzp010_report_popup.h"

#include <QString>

namespace operations {

class TfrmFAP021 : public app::TfrmFZP010 {
    Q_OBJECT
public:
    explicit TfrmFAP021(QWidget *parent = nullptr);

    QString EventNo;
    // "" plain contract, "결재본" approval copy, "임대업장포함" with the leased outlets.
    QString PrintKind;

    // The report file of a variant (compared exactly; anything else is the plain contract).
    static QString reportFile(const QString &printKind);

    // The viewer at 90 % without fitting, then the variant's report with
    // "/rp [" + EventNo + "]".
    void FormShow() override;
};

} // namespace operations
