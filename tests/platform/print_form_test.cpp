#include "platform/clock.h"
#include "platform/print/print_form.h"
#include "tests/support/pdf_tools.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::print;
using test_support::pdfText;

namespace print_form_test {

// A sample list: title, column header, one detail band per row, footer
// with "n / N" and the print date, and a disabled logo.
struct SampleForm {
    Report report{Orientation::Portrait};
    DataTable data{{"EVENT_NO", "EVENT_NAME", "AMT"}};
    explicit SampleForm(int rows, Orientation o = Orientation::Portrait) {
        report.setOrientation(o);
        const double w = report.bandWidth();
        Band &title = report.addBand(BandKind::Title, "qrbHeader", px(70));
        title.addRect("qrsTitle", {w / 2 - px(165), px(4), px(330), px(33)}, QColor(240, 202, 166));
        title.addLabel("qrlTitle", {0, px(4), w, px(33)}, QStringLiteral("연회 매출 목록"),
                       Font{QStringLiteral("굴림"), 16, true}, Qt::AlignCenter);
        Band &head = report.addBand(BandKind::ColumnHeader, "qrbColumn", px(35));
        head.addLabel("h1", {0, 0, 40, px(35)}, QStringLiteral("행사번호"));
        head.addLabel("h2", {40, 0, 80, px(35)}, QStringLiteral("행사명"));
        Band &detail = report.addBand(BandKind::Detail, "qrbDetail", px(32));
        detail.addField("d1", {0, 0, 40, px(32)}, "EVENT_NO");
        detail.addField("d2", {40, 0, 80, px(32)}, "event_name");
        detail.addField("d3", {120, 0, 40, px(32)}, "AMT", Qt::AlignRight | Qt::AlignVCenter).format =
            [](const QVariant &v) { return QLocale(QLocale::English).toString(v.toLongLong()); };
        Band &footer = report.addBand(BandKind::PageFooter, "qrbFooter", px(50));
        footer.addLabel("qrlDateLabel", {0, 0, 12, 5}, "Date :", Font{QStringLiteral("굴림체"), 9});
        footer.addSystemLabel("qrlDate", {12, 0, 40, 5}, SystemField::PrintDateTime);
        footer.addSystemLabel("qrlPageCurrent", {80, 0, 12, 5}, SystemField::PageNumber, Qt::AlignRight | Qt::AlignVCenter);
        footer.addLabel("qrlPageSlash", {92, 0, 6, 5}, "/", Qt::AlignCenter);
        footer.addSystemLabel("qrlPageTotal", {98, 0, 12, 5}, SystemField::PageCount);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        footer.addImage("qriLogo", {120, 0, 20, 10}, logo).enabled = false;
        footer.addLabel("qrlCompany", {140, 0, 50, 5}, QStringLiteral("필로타모산리조트"),
                        Font{QStringLiteral("돋움"), 9}, Qt::AlignRight | Qt::AlignVCenter);
        for (int i = 0; i < rows; ++i)
            data.addRow({QString::number(4124120001LL + i), QStringLiteral("단체%1").arg(i + 1), 1000 * (i + 1)});
        report.setData(&data);
        report.setPrintedAt(QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7)));
    }
};

// Rows per page: (297 - 10 - 10 - footer - title - header) / detail.
int rowsOnFirstPage() { return int((297.0 - 20 - px(50) - px(70) - px(35)) / px(32)); }
int rowsOnLaterPages() { return int((297.0 - 20 - px(50) - px(35)) / px(32)); }

TEST(PrintForm, CountsPagesFirstSoEveryFooterReadsNOfN) {
    const int rows = rowsOnFirstPage() + rowsOnLaterPages() + 3;   // three pages
    SampleForm form(rows);
    EXPECT_EQ(form.report.prepare(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sample.pdf");
    ASSERT_TRUE(form.report.printToPdf(pdf));
    ASSERT_EQ(test_support::pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(page))) << page << text.toStdString();
        EXPECT_TRUE(text.contains("Date:2024-12-1609:05:07")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("필로타모산리조트")));
        EXPECT_TRUE(text.contains(QStringLiteral("행사번호"))) << "the column header repeats on page " << page;
        EXPECT_EQ(text.contains(QStringLiteral("연회매출목록")), page == 1) << "the title prints once";
    }
    // Every row printed once, in order, none lost at a page break.
    const QString all = pdfText(pdf);
    int at = 0;
    for (int i = 0; i < rows; ++i) {
        const QString no = QString::number(4124120001LL + i);
        const int found = all.indexOf(no, at);
        ASSERT_GE(found, 0) << "row " << i;
        at = found + no.size();
    }
    EXPECT_TRUE(pdfText(pdf, 2).startsWith(QStringLiteral("행사번호")));
    EXPECT_TRUE(all.contains("1,000"));
}

TEST(PrintForm, PageBreaksFallWhereTheRowsNoLongerFit) {
    struct Case {
        int rows;
        int pages;
    } const cases[] = {
        {0, 1}, {1, 1}, {rowsOnFirstPage(), 1}, {rowsOnFirstPage() + 1, 2},
        {rowsOnFirstPage() + rowsOnLaterPages(), 2}, {rowsOnFirstPage() + rowsOnLaterPages() + 1, 3},
    };
    for (const auto &c : cases) {
        SampleForm form(c.rows);
        EXPECT_EQ(form.report.prepare(), c.pages) << c.rows << " rows";
    }
}

TEST(PrintForm, AReportWithoutRowsPrintsOnePageWithTitleAndFooter) {
    SampleForm form(0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("empty.pdf");
    ASSERT_TRUE(form.report.printToPdf(pdf));
    EXPECT_EQ(test_support::pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("연회매출목록"))) << text.toStdString();
    EXPECT_TRUE(text.contains("1/1"));
    EXPECT_TRUE(text.contains(QStringLiteral("필로타모산리조트")));
}

TEST(PrintForm, ADisabledImageIsNeverPrinted) {
    SampleForm form(5);
    QTemporaryDir dir;
    const QString off = dir.filePath("off.pdf"), on = dir.filePath("on.pdf");
    ASSERT_TRUE(form.report.printToPdf(off));
    EXPECT_EQ(test_support::pdfImageCount(off), 0);
    form.report.element("qriLogo")->enabled = true;
    ASSERT_TRUE(form.report.printToPdf(on));
    EXPECT_GE(test_support::pdfImageCount(on), 1) << "the check would see an enabled image";
}

TEST(PrintForm, LandscapeIsA4Across) {
    SampleForm form(40, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(form.report.bandWidth(), 277);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("land.pdf");
    ASSERT_TRUE(form.report.printToPdf(pdf));
    QImage page(test_support::pdfPageToPng(pdf, 1, dir.filePath("land"), 30));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210.0, 0.02);
}

TEST(PrintForm, TheBeforePrintHookRunsBeforeTheLayout) {
    SampleForm form(3);
    int calls = 0;
    form.report.setBeforePrint([&](Report &r) {
        ++calls;
        r.element("qrlTitle")->text = QStringLiteral("바뀐 제목");
    });
    QTemporaryDir dir;
    ASSERT_TRUE(form.report.printToPdf(dir.filePath("hook.pdf")));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pdfText(dir.filePath("hook.pdf")).contains(QStringLiteral("바뀐제목")));
}

TEST(PrintForm, KoreanLayoutFontsMapToInstalledKoreanFonts) {
    const std::pair<const char *, const char *> cases[] = {
        {"굴림", "NanumGothic"}, {"돋움", "NanumGothic"}, {"굴림체", "NanumGothicCoding"},
        {"돋움체", "NanumGothicCoding"}, {"바탕", "NanumMyeongjo"}, {"GULIM", "NanumGothic"},
    };
    for (const auto &[layout, installed] : cases)
        EXPECT_EQ(mappedFamily(QString::fromUtf8(layout)), QString::fromUtf8(installed)) << layout;
    EXPECT_FALSE(mappedFamily("No Such Family 123").isEmpty());
}

class RecordingPrintService : public PrintService {
public:
    QStringList calls;
    void preview(Report &r, QWidget *) override { calls << QStringLiteral("preview %1").arg(r.prepare()); }
    void print(Report &r) override { calls << QStringLiteral("print %1").arg(r.prepare()); }
};

TEST(PrintForm, PreviewAndPrintGoThroughThePrintService) {
    RecordingPrintService service;
    PrintService::install(&service);
    SampleForm form(2);
    form.report.preview();
    form.report.printDirect();
    PrintService::install(nullptr);
    EXPECT_EQ(service.calls, (QStringList{"preview 1", "print 1"}));
}

} // namespace print_form_test
