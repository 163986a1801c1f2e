/*
 * Three report windows that differ only in report file, parameter template and values. Each
 * constructor passes the base a declaration whose bracketed :names are filled by setReportValue
 * from its own arguments; only TfrmFAR061 sets a window size.
 */
#include "operations/far040_board_reports.h"

#include "app/report_declaration.h"

namespace operations {

TfrmFAR040::TfrmFAR040(const QString &day, const QString &outlet, const QString &hour)
    : TfrmFZP010(nullptr, {.file = QStringLiteral("업장별현황판.mrd"), .params = QStringLiteral("/rp [:aDay] [:aOutlet] [:aHour]")}) {
    setObjectName(QStringLiteral("frmFAR040"));
    setWindowTitle(QStringLiteral("Indivisual Sales Daily Report"));
    // The values go in by name, each matching one ':name' of the template passed to the base, so
    // the order of these calls does not matter.
    setReportValue(QStringLiteral("aDay"), day);
    setReportValue(QStringLiteral("aOutlet"), outlet);
    setReportValue(QStringLiteral("aHour"), hour);
}

TfrmFAR041::TfrmFAR041(const QString &outlet, const QString &from, const QString &to)
    : TfrmFZP010(nullptr, {.file = QStringLiteral("업장별현황판전체.mrd"),
                           .params = QStringLiteral("/rp [:aOutlet] [:aFrom] [:aTo]")}) {
    setObjectName(QStringLiteral("frmFAR041"));
    setWindowTitle(QStringLiteral("Indivisual Sales Daily Report"));
    setReportValue(QStringLiteral("aOutlet"), outlet);
    setReportValue(QStringLiteral("aFrom"), from);
    setReportValue(QStringLiteral("aTo"), to);
}

TfrmFAR061::TfrmFAR061(const QString &eventNo)
    : TfrmFZP010(nullptr, {.file = QStringLiteral("연회별객실사용현황.mrd"), .params = QStringLiteral("/rp [:aEventNo]")}) {
    setObjectName(QStringLiteral("frmFAR061"));
    setWindowTitle(QStringLiteral("frmFAR061"));
    resize(696, 480);
    setReportValue(QStringLiteral("aEventNo"), eventNo);
}

} // namespace operations
