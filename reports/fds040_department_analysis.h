#pragma once
// TfrmFDS040 ("월 부문별 매출분석"): the banquet sales of a period per
// contract staff member and sales office, in fixed columns of the resort's
// outlets and outlet groups, with the footer "총계", Excel and the print
// TfrmFDP040.
//
// Every won of a sale lands in exactly one of the exclusive columns: its
// outlet's own column (the outlet codes of each are a site code list,
// app/site_settings.h), else "임대식음" for a leased outlet (JA010MS's
// DIRECT_MANAGE_YN "N"), else "기타"; "총매출" is their sum, and the two
// subtotals "객실소계" and "벨타소계" add their columns. A banquet's head
// count is counted once. A contract whose staff member or office is
// unknown is listed under empty names. Rows come by staff name and office.
#include "app/fzs010_list_screen.h"
#include "app/fzp001_print_base.h"

#include <QStringList>

#include <memory>

class QAction;

namespace db {
class Query;
}

namespace platform {
class TwMaskEdit;
}

namespace reports {

class TfrmFDS040 : public app::TfrmFZS010 {
    Q_OBJECT
public:
    explicit TfrmFDS040(QWidget *parent = nullptr);

    platform::TwMaskEdit *med_From_Date = nullptr;
    platform::TwMaskEdit *med_To_Date = nullptr;
    QAction *N1 = nullptr;   // the hot-key item "취소" (F8)

    void FormShow() override;
    void bbtCancelClick() override;
    void bbtPrintClick() override;
    void N1Click();

    // The code lists of the exclusive outlet columns (read when the screen
    // was made) bound to a query of the screen's text.
    void bindCodes(db::Query &q) const;

    using CodeLists = QList<QStringList>;

private:
    TfrmFDS040(QWidget *parent, std::shared_ptr<const CodeLists> codes);
    std::shared_ptr<const CodeLists> m_codes;
};

// The print: the screen's query with its two dates, one line per row, the
// screen's footer copied into the summary band.
class TfrmFDP040 : public app::TfrmFZP002 {
    Q_OBJECT
public:
    TfrmFDP040();
    void load(TfrmFDS040 &screen);

    platform::print::Band *qrbSummary = nullptr;
    platform::print::Element *qrlSumCaption = nullptr;
    QList<platform::print::Element *> qrlTotals;   // "인원" .. "기타"
};

} // namespace reports
