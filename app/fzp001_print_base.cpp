/*
 * Builds the module's two print-form bases on the suite's portrait and landscape frames. Each
 * constructor sets the report font, raises the header band, centres the condition label under the
 * title, adds the footer's Id label, and appends a column-header band and a detail band. The
 * landscape base also draws a full-width line at the detail's bottom. FormCreate first runs the
 * frame's own FormCreate, then writes the logged-in employee's number into the Id label.
 */
#include "app/fzp001_print_base.h"

#include "app/running_values.h"

namespace app {
namespace fzp001_detail {

using namespace platform::print;

// What both module bases add to the suite's frame.
Element *addIdLabel(Band &footer, double shift) {
    // The label's left edge is 196 pixels plus the shift the caller passes, so each base moves it
    // by its own footer shift.
    Element &id = footer.addLabel(QStringLiteral("qrlId"), {px(196 + shift), px(10), px(110), px(14)},
                                  QStringLiteral("Id :"), Font{QStringLiteral("굴림체"), 8},
                                  Qt::AlignLeft | Qt::AlignVCenter);
    return &id;
}

void moveCondition(Element *condition, double top, double width, double bandPixels) {
    // The condition is centred across the band at a fixed height of 16. For example, a band of
    // 1000 pixels and a width of 680 give a left edge of (1000 - 680) / 2 = 160.
    condition->rect = QRectF(px((bandPixels - width) / 2), px(top), px(width), px(16));
}

} // namespace fzp001_detail

using namespace platform::print;

TfrmFZP001::TfrmFZP001() {
    qrpReport.setFont(Font{QStringLiteral("굴림체"), 9});
    qrbHeader->setHeight(px(90));
    fzp001_detail::moveCondition(qrlCondition, 74, 680, bandPixels());
    qrlId = fzp001_detail::addIdLabel(*qrbFooter, footerShift());
    qrbColumnHeader = &qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(35));
    qrbDetail = &qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), px(32));
}

void TfrmFZP001::FormCreate() {
    TfrmZZP010::FormCreate();
    qrlId->text = QStringLiteral("Id : ") + Running().LoginEmpNo;
}

TfrmFZP002::TfrmFZP002() {
    qrpReport.setFont(Font{QStringLiteral("굴림체"), 9});
    qrbHeader->setHeight(px(96));
    fzp001_detail::moveCondition(qrlCondition, 80, 1002, bandPixels());
    qrlId = fzp001_detail::addIdLabel(*qrbFooter, footerShift());
    qrbColumnHeader = &qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(35));
    qrbDetail = &qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), px(24));
    qrsDetailLine = &qrbDetail->addLine(QStringLiteral("qrsDetailLine"), {0, px(23), px(bandPixels()), px(1)},
                                        px(1));
}

void TfrmFZP002::FormCreate() {
    TfrmZZP020::FormCreate();
    qrlId->text = QStringLiteral("Id : ") + Running().LoginEmpNo;
}

} // namespace app
