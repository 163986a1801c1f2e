/*
 * Builds a base report. It has a title band with a shadowed title box and a condition line, and a
 * page footer with the print date, "page / total", the program ID and company labels, sized for
 * portrait or landscape paper. Derived reports set up qryQuery, call openQuery to copy its rows
 * into cdsQuery, and then preview, print or write a PDF. Each of those outputs first runs prepare,
 * which on first use names the object after its class and fills the program-ID label, then writes
 * the page count into the footer. TfrmZZP020 is the landscape variant.
 */
#include "app/zzp010_print_base.h"

#include "app/running_values.h"
#include "db/query.h"

namespace app {

using platform::print::BandKind;
using platform::print::Font;
using platform::print::px;
using platform::print::SystemField;

TfrmZZP010::TfrmZZP010() : TfrmZZP010(Layout::Portrait) {}

TfrmZZP010::TfrmZZP010(Layout layout) { buildLayout(layout); }

TfrmZZP010::~TfrmZZP010() = default;

void TfrmZZP010::buildLayout(Layout layout) {
    using platform::print::Orientation;
    const bool landscape = layout == Layout::Landscape;
    qrpReport.setOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
    // The band is 718 report pixels wide in portrait and 1029 in landscape. The paper width left
    // over is split evenly between the side margins, so the band sits centred.
    m_bandPixels = landscape ? 1029 : 718;
    const double side = (qrpReport.paperSize().width() - px(m_bandPixels)) / 2;
    qrpReport.setMargins(side, 10, side, 10);
    qrpReport.setFont(Font{QStringLiteral("굴림"), 9});
    const double w = m_bandPixels;

    // Title block: the title in a box of (240, 202, 166) with a grey shadow.
    qrbHeader = &qrpReport.addBand(BandKind::Title, QStringLiteral("qrbHeader"), px(70));
    qrbHeader->setColor(Qt::white);
    // The 330-wide box is centred: in portrait (718 - 330) / 2 = 194. The shadow is the same box
    // moved 4 right and down, added first so the title box covers it.
    const double boxX = (w - 330) / 2, boxY = 6;
    qrsTitleShadow = &qrbHeader->addRect(QStringLiteral("qrsTitleShadow"),
                                         {px(boxX + 4), px(boxY + 4), px(330), px(33)}, QColor(128, 128, 128),
                                         QColor(128, 128, 128), 0);
    qrsTitle = &qrbHeader->addRect(QStringLiteral("qrsTitle"), {px(boxX), px(boxY), px(330), px(33)},
                                   QColor(240, 202, 166), Qt::black, 0.2);
    // The title label spans the whole band and centres its text over the box.
    qrlTitle = &qrbHeader->addLabel(QStringLiteral("qrlTitle"), {0, px(boxY), px(w), px(33)},
                                    QStringLiteral("제목"), Font{QStringLiteral("굴림"), 15, true}, Qt::AlignCenter);
    const double condWidth = landscape ? 1011 : 680;
    // The condition line is centred: (718 - 680) / 2 = 19 in portrait and (1029 - 1011) / 2 = 9 in
    // landscape.
    qrlCondition = &qrbHeader->addLabel(QStringLiteral("qrlCondition"), {px((w - condWidth) / 2), px(50), px(condWidth), px(16)},
                                        QStringLiteral(" "), Qt::AlignLeft | Qt::AlignVCenter);

    // Page footer, in "굴림체".
    qrbFooter = &qrpReport.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), px(50));
    qrbFooter->setColor(Qt::white);
    const Font footerFont{QStringLiteral("굴림체"), 8};
    // The page-number labels move by footerShift once; the logo and company labels move by twice
    // that.
    const double shift = footerShift();
    auto label = [&](const char *name, QRectF r, const QString &text, Qt::Alignment a, const Font &f) {
        return &qrbFooter->addLabel(QString::fromLatin1(name), {px(r.x()), px(r.y()), px(r.width()), px(r.height())},
                                    text, f, a);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    qrlDateLabel = label("qrlDateLabel", {0, 10, 40, 14}, QStringLiteral("Date :"), left, footerFont);
    qrlDate = label("qrlDate", {42, 10, 150, 14}, QString(), left, footerFont);
    // Labels with a system field take the report's date and page values instead of fixed text.
    qrlDate->system = SystemField::PrintDateTime;
    qrlPageCurrent = label("qrlPageCurrent", {304 + shift, 10, 40, 14}, QString(), right, footerFont);
    qrlPageCurrent->system = SystemField::PageNumber;
    qrlPageSlash = label("qrlPageSlash", {346 + shift, 10, 12, 14}, QStringLiteral("/"), Qt::AlignCenter, footerFont);
    qrlPageTotal = label("qrlPageTotal", {360 + shift, 10, 40, 14}, QString(), left, footerFont);
    qrlPageTotal->system = SystemField::PageCount;
    qrlProgramID = label("qrlProgramID", {0, 28, 150, 14}, QString(), left, footerFont);
    qriLogo = &qrbFooter->addImage(QStringLiteral("qriLogo"), {px(430 + 2 * shift), px(6), px(80), px(38)}, QImage());
    qriLogo->enabled = false;   // the logo is never printed
    qrlCompany = label("qrlCompany", {518 + 2 * shift, 8, 200, 16}, QStringLiteral("필로타모산리조트"), right,
                       Font{QStringLiteral("돋움"), 10, true});
    qrlCompanyEng = label("qrlCompanyEng", {518 + 2 * shift, 26, 200, 14}, QStringLiteral("PILO TAMOSAN RESORT"),
                          right, Font{QStringLiteral("Arial"), 7});

    // The report reads cdsQuery, and openQuery refills that same table.
    qrpReport.setData(&cdsQuery);
    qrpReport.setBeforePrint([this](platform::print::Report &) { qrpReportBeforePrint(); });
}

// Runs once, at the first prepare rather than in a constructor. By then the derived object is
// complete, so metaObject() names the derived class: "app::TfrmZZP010" becomes "TfrmZZP010" and
// then "frmZZP010".
void TfrmZZP010::ensureCreated() {
    if (m_created)
        return;
    m_created = true;
    // A name that is already set is kept.
    if (objectName().isEmpty()) {
        QString cls = QString::fromLatin1(metaObject()->className());
        cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
        setObjectName(cls.startsWith(QLatin1Char('T')) ? cls.mid(1) : cls);
    }
    FormCreate();
}

// Drops the first three characters, so "frmZZP010" gives "ZZP010".
QString TfrmZZP010::programId() const { return objectName().mid(3); }

void TfrmZZP010::FormCreate() { qrlProgramID->text = programId(); }

void TfrmZZP010::qrpReportBeforePrint() {}

db::Query &TfrmZZP010::qryQuery() {
    // Created against Db() on first use and reused afterwards.
    if (!m_query)
        m_query = std::make_unique<db::Query>(Db());
    return *m_query;
}

void TfrmZZP010::openQuery() {
    db::Query &q = qryQuery();
    // The table is emptied first, so a second openQuery replaces the rows instead of appending to
    // them.
    cdsQuery = platform::print::DataTable();
    q.open();
    QStringList fields;
    // Field names follow the query's column order, and each row is read by the same indexes.
    for (int i = 0; i < q.fieldCount(); ++i)
        fields << q.fieldName(i);
    cdsQuery.setFields(fields);
    for (; !q.eof(); q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        cdsQuery.addRow(row);
    }
    q.close();
    qrpReport.setData(&cdsQuery);
}

int TfrmZZP010::prepare() {
    ensureCreated();
    const int pages = qrpReport.prepare();
    // The total comes from the prepare pass and is written into the footer label afterwards.
    qrlPageTotal->text = QString::number(pages);
    return pages;
}

void TfrmZZP010::preview(QWidget *parent) {
    // Each output prepares the report again, so data changed between calls is picked up.
    prepare();
    qrpReport.preview(parent);
}

void TfrmZZP010::print() {
    prepare();
    qrpReport.printDirect();
}

bool TfrmZZP010::printToPdf(const QString &path) {
    prepare();
    return qrpReport.printToPdf(path);
}

// Differs from the base only in its landscape layout.
TfrmZZP020::TfrmZZP020() : TfrmZZP010(Layout::Landscape) {}

} // namespace app
