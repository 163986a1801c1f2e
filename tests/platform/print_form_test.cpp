/*
 * Exercises the banded report printer with two sample layouts. One is a single-table list with a
 * title, a column header, a detail band and a page footer. The other is a banquet list whose
 * sub-detail band hangs lines on each banquet by a linked key and ends with a summary. Each test
 * builds a form, then either calls prepare() to lay out the pages and get the page count, or calls
 * printToPdf() and inspects the PDF through the test_support helpers (page count, text per page,
 * image count or a rendered page). Expected page counts are worked out again from band heights and
 * margins, so any change in the layout arithmetic shows up as a mismatch.
 */
#include "platform/clock.h"
#include "platform/print/print_form.h"
#include "tests/support/pdf_tools.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::print;
using test_support::pdfText;

namespace print_form_test {

// A sample list: title, column header, one detail band per row, footer
// with "n / N" and the print date, and a disabled logo.
struct SampleForm {
    Report report{Orientation::Portrait};
    // Column names that the detail fields read; each row added below gives the three values in
    // this order.
    DataTable data{{"EVENT_NO", "EVENT_NAME", "AMT"}};
    explicit SampleForm(int rows, Orientation o = Orientation::Portrait) {
        // The orientation is set before bandWidth() is read on the next line, so the centred title
        // rectangle and label span the width of the chosen orientation.
        report.setOrientation(o);
        const double w = report.bandWidth();
        Band &title = report.addBand(BandKind::Title, "qrbHeader", px(70));
        // The rectangle starts half its width (px(165) of px(330)) left of the band's middle,
        // which centres it.
        title.addRect("qrsTitle", {w / 2 - px(165), px(4), px(330), px(33)}, QColor(240, 202, 166));
        title.addLabel("qrlTitle", {0, px(4), w, px(33)}, QStringLiteral("연회 매출 목록"),
                       Font{QStringLiteral("굴림"), 16, true}, Qt::AlignCenter);
        Band &head = report.addBand(BandKind::ColumnHeader, "qrbColumn", px(35));
        head.addLabel("h1", {0, 0, 40, px(35)}, QStringLiteral("행사번호"));
        head.addLabel("h2", {40, 0, 80, px(35)}, QStringLiteral("행사명"));
        Band &detail = report.addBand(BandKind::Detail, "qrbDetail", px(32));
        detail.addField("d1", {0, 0, 40, px(32)}, "EVENT_NO");
        detail.addField("d2", {40, 0, 80, px(32)}, "event_name");
        // The amount is formatted with English thousands separators, so a row value of 1000 prints
        // as 1,000, which the first test looks for.
        detail.addField("d3", {120, 0, 40, px(32)}, "AMT", Qt::AlignRight | Qt::AlignVCenter).format =
            [](const QVariant &v) { return QLocale(QLocale::English).toString(v.toLongLong()); };
        Band &footer = report.addBand(BandKind::PageFooter, "qrbFooter", px(50));
        footer.addLabel("qrlDateLabel", {0, 0, 12, 5}, "Date :", Font{QStringLiteral("굴림체"), 9});
        // The date and both page fields are filled in at print time; PageCount needs the total,
        // which is only known after the whole report is laid out.
        footer.addSystemLabel("qrlDate", {12, 0, 40, 5}, SystemField::PrintDateTime);
        footer.addSystemLabel("qrlPageCurrent", {80, 0, 12, 5}, SystemField::PageNumber, Qt::AlignRight | Qt::AlignVCenter);
        footer.addLabel("qrlPageSlash", {92, 0, 6, 5}, "/", Qt::AlignCenter);
        footer.addSystemLabel("qrlPageTotal", {98, 0, 12, 5}, SystemField::PageCount);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The logo is present but disabled; ADisabledImageIsNeverPrinted switches it on through
        // element() to compare the two outputs.
        footer.addImage("qriLogo", {120, 0, 20, 10}, logo).enabled = false;
        footer.addLabel("qrlCompany", {140, 0, 50, 5}, QStringLiteral("필로타모산리조트"),
                        Font{QStringLiteral("돋움"), 9}, Qt::AlignRight | Qt::AlignVCenter);
        // Event numbers count up from a fixed start, so a test can rebuild each row's number from
        // its index.
        for (int i = 0; i < rows; ++i)
            data.addRow({QString::number(4124120001LL + i), QStringLiteral("단체%1").arg(i + 1), 1000 * (i + 1)});
        report.setData(&data);
        // A fixed print time makes the footer date predictable; the first test expects it with the
        // spaces dropped, as the extracted text has none.
        report.setPrintedAt(QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7)));
    }
};

// Rows per page: (297 - 10 - 10 - footer - title - header) / detail.
int rowsOnFirstPage() { return int((297.0 - 20 - px(50) - px(70) - px(35)) / px(32)); }
// Later pages repeat the column header but not the title, so they hold more rows than the first
// page.
int rowsOnLaterPages() { return int((297.0 - 20 - px(50) - px(35)) / px(32)); }

TEST(PrintForm, CountsPagesFirstSoEveryFooterReadsNOfN) {
    // Two full pages plus three rows forces exactly one more page.
    const int rows = rowsOnFirstPage() + rowsOnLaterPages() + 3;   // three pages
    SampleForm form(rows);
    EXPECT_EQ(form.report.prepare(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sample.pdf");
    ASSERT_TRUE(form.report.printToPdf(pdf));
    ASSERT_EQ(test_support::pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        // The extracted text has no spaces, so the page number, slash and page count read as
        // "n/3".
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(page))) << page << text.toStdString();
        EXPECT_TRUE(text.contains("Date:2024-12-1609:05:07")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("필로타모산리조트")));
        EXPECT_TRUE(text.contains(QStringLiteral("행사번호"))) << "the column header repeats on page " << page;
        EXPECT_EQ(text.contains(QStringLiteral("연회매출목록")), page == 1) << "the title prints once";
    }
    // Every row printed once, in order, none lost at a page break.
    const QString all = pdfText(pdf);
    // Each search starts after the previous match, so a row that is missing or out of order fails
    // the assert.
    int at = 0;
    for (int i = 0; i < rows; ++i) {
        const QString no = QString::number(4124120001LL + i);
        const int found = all.indexOf(no, at);
        ASSERT_GE(found, 0) << "row " << i;
        at = found + no.size();
    }
    // Page 2 opening with the repeated header shows that no title or leftover detail row comes
    // before it.
    EXPECT_TRUE(pdfText(pdf, 2).startsWith(QStringLiteral("행사번호")));
    EXPECT_TRUE(all.contains("1,000"));
}

// printToPdf writes with Qt Gui's PDF writer: the same file as a
// high-resolution PDF printer in full-page mode (as it was written before),
// the creation time aside; portrait and landscape, one page and several.
TEST(PrintForm, ThePdfIsTheFileAHighResolutionPdfPrinterWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Matches the creation timestamp, the one field that differs between two writes of the same
    // report.
    const QRegularExpression created(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']*\\)"));
    auto withoutTime = [&created](const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Latin-1 maps each byte to one character, so once the timestamp is cut the two PDFs
        // compare byte for byte.
        return QString::fromLatin1(f.readAll()).replace(created, QString());
    };
    const struct {
        int rows;
        Orientation orientation;
    } cases[] = {{3, Orientation::Portrait}, {90, Orientation::Portrait}, {3, Orientation::Landscape}};
    for (const auto &c : cases) {
        SampleForm form(c.rows, c.orientation);
        form.report.setPrintedAt(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
        const QString written = dir.filePath(QStringLiteral("written.pdf"));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        ASSERT_TRUE(form.report.printToPdf(written));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        // In full-page mode QPrinter puts the coordinate origin at the paper corner, not at the
        // printable area.
        printer.setFullPage(true);
        ASSERT_TRUE(form.report.print(printer));
        const QString a = withoutTime(written), b = withoutTime(printed);
        // Guards against both outputs being empty or trivial, which would also compare equal.
        EXPECT_GT(a.size(), 1000);
        EXPECT_EQ(a, b) << c.rows << " rows";
    }
}

TEST(PrintForm, PageBreaksFallWhereTheRowsNoLongerFit) {
    // The cases sit on both sides of each page boundary. Zero rows still gives one page, and a
    // full first page stays at one page. One more row starts page two, and the same holds for page
    // three.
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
    // With no rows the footer still reads 1/1, so page counting also works on an empty data set.
    EXPECT_TRUE(text.contains("1/1"));
    EXPECT_TRUE(text.contains(QStringLiteral("필로타모산리조트")));
}

TEST(PrintForm, ADisabledImageIsNeverPrinted) {
    SampleForm form(5);
    QTemporaryDir dir;
    const QString off = dir.filePath("off.pdf"), on = dir.filePath("on.pdf");
    ASSERT_TRUE(form.report.printToPdf(off));
    // With the logo disabled the PDF holds no image at all; the second print, with the logo
    // enabled, shows that pdfImageCount would detect one.
    EXPECT_EQ(test_support::pdfImageCount(off), 0);
    form.report.element("qriLogo")->enabled = true;
    ASSERT_TRUE(form.report.printToPdf(on));
    EXPECT_GE(test_support::pdfImageCount(on), 1) << "the check would see an enabled image";
}

TEST(PrintForm, LandscapeIsA4Across) {
    SampleForm form(40, Orientation::Landscape);
    // The landscape band width is the 297 long side less two 10 margins: 297 - 20 = 277.
    EXPECT_DOUBLE_EQ(form.report.bandWidth(), 277);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("land.pdf");
    ASSERT_TRUE(form.report.printToPdf(pdf));
    // Rendered at low resolution because only the aspect ratio matters: 297/210, about 1.414, for
    // landscape A4.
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
    // The hook runs once per print. The new title in the output shows that its change was laid out
    // and not applied afterwards.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pdfText(dir.filePath("hook.pdf")).contains(QStringLiteral("바뀐제목")));
}

TEST(PrintForm, KoreanLayoutFontsMapToInstalledKoreanFonts) {
    const std::pair<const char *, const char *> cases[] = {
        {"굴림", "NanumGothic"}, {"돋움", "NanumGothic"}, {"굴림체", "NanumGothicCoding"},
        {"돋움체", "NanumGothicCoding"}, {"바탕", "NanumMyeongjo"}, {"GULIM", "NanumGothic"},
    };
    // The upper-case Latin name GULIM maps like 굴림, and an unknown name still yields a non-empty
    // family instead of an empty string.
    for (const auto &[layout, installed] : cases)
        EXPECT_EQ(mappedFamily(QString::fromUtf8(layout)), QString::fromUtf8(installed)) << layout;
    EXPECT_FALSE(mappedFamily("No Such Family 123").isEmpty());
}

// Records each call with the page count prepare() returns, so the test sees both that the service
// was used and that the report was laid out.
class RecordingPrintService : public PrintService {
public:
    QStringList calls;
    void preview(Report &r, QWidget *) override { calls << QStringLiteral("preview %1").arg(r.prepare()); }
    void print(Report &r) override { calls << QStringLiteral("print %1").arg(r.prepare()); }
};

TEST(PrintForm, PreviewAndPrintGoThroughThePrintService) {
    RecordingPrintService service;
    // Reset to nullptr right after use, so later tests do not reach this local object, which goes
    // out of scope when the test ends.
    PrintService::install(&service);
    SampleForm form(2);
    form.report.preview();
    form.report.printDirect();
    PrintService::install(nullptr);
    // Two rows fit on one page, so both entries report 1.
    EXPECT_EQ(service.calls, (QStringList{"preview 1", "print 1"}));
}

} // namespace print_form_test

namespace print_bands_test {

// A banquet list as the boards print it: a detail band of two lines per
// banquet, a sub-detail band with the banquet's lines, a summary with the
// total persons.
struct BandedForm {
    Report report{Orientation::Landscape};
    DataTable events{{"EVENT_NO", "EVENT_NAME", "PERSONS", "PERIOD"}};
    DataTable lines{{"EVENT_NO", "LINE_TEXT", "REMARKS"}};
    Band *detail = nullptr;
    Band *lineBand = nullptr;
    Band *summary = nullptr;
    // Band heights are parameters so that the detail splits into two half-height rows of fields;
    // the defaults are the heights the page-break tests assume.
    explicit BandedForm(double detailPx = 40, double linePx = 20) {
        Band &title = report.addBand(BandKind::Title, "qrbHeader", px(40));
        title.addLabel("qrlTitle", {0, 0, 200, px(40)}, "TODAY'S GROUP LIST", Font{QStringLiteral("굴림"), 14, true});
        Band &head = report.addBand(BandKind::ColumnHeader, "ColumnHeaderBand2", px(20));
        head.addLabel("h1", {0, 0, 40, px(20)}, "G-NO");
        detail = &report.addBand(BandKind::Detail, "qrbDetail", px(detailPx));
        // Two lines per banquet: number and name above, persons and period below.
        detail->addField("d1", {0, 0, 40, px(detailPx) / 2}, "EVENT_NO");
        detail->addField("d2", {40, 0, 120, px(detailPx) / 2}, "EVENT_NAME");
        detail->addField("d3", {0, px(detailPx) / 2, 40, px(detailPx) / 2}, "PERSONS");
        detail->addField("d4", {40, px(detailPx) / 2, 120, px(detailPx) / 2}, "PERIOD");
        lineBand = &report.addBand(BandKind::SubDetail, "qrbSubDetail", px(linePx));
        // The line, then whose it is (the master row's number) in the same element.
        lineBand->addLabel("s1", {10, 0, 150, px(linePx)}, QString()).compute = [](const PrintContext &c) {
            return c.data->value(c.row, "LINE_TEXT").toString() + QStringLiteral("of") +
                   c.masterData->value(c.masterRow, "EVENT_NO").toString();
        };
        lineBand->addField("s2", {160, 0, 60, px(linePx)}, "REMARKS");
        lineBand->setData(&lines);
        // Lines are matched to the banquet with the same EVENT_NO; a line whose number matches no
        // banquet has no master row and is left out.
        lineBand->setMasterLink("EVENT_NO", "EVENT_NO");
        summary = &report.addBand(BandKind::Summary, "qrbSummary", px(30));
        // Sums PERSONS over every banquet row: 30, 12 and 5 give 47. With no rows the loop does
        // not run and the label prints 0.
        summary->addLabel("qrlTotal", {0, 0, 100, px(30)}, QString()).compute = [](const PrintContext &c) {
            qint64 total = 0;
            for (int r = 0; r < c.masterData->rowCount(); ++r)
                total += c.masterData->value(r, "PERSONS").toLongLong();
            return QStringLiteral("총인원:%1").arg(total);
        };
        Band &footer = report.addBand(BandKind::PageFooter, "qrbFooter", px(30));
        footer.addSystemLabel("qrlPageCurrent", {0, 0, 12, 5}, SystemField::PageNumber);
        report.setData(&events);
    }
    // Prints to a file in the given directory and returns its path; a failed print is recorded as
    // a test failure, but the path is still returned.
    QString printed(QTemporaryDir &dir, const char *name) {
        const QString pdf = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(report.printToPdf(pdf));
        return pdf;
    }
};

// The positions of the texts in the PDF's text, in the order given; -1
// where one is missing or out of order.
int inOrder(const QString &all, const QStringList &texts) {
    // Returns the end of the last match, not a position, so callers test for >= 0. In "abcab",
    // {"ab","b"} matches at 0 and then, searching from 2, at 4, returning 5. {"cab","abc"} finds
    // "cab" at 2 but no "abc" from 5, returning -1.
    int at = 0;
    for (const QString &t : texts) {
        const int found = all.indexOf(t, at);
        if (found < 0)
            return -1;
        at = found + t.size();
    }
    return at;
}

TEST(PrintBands, EachBanquetPrintsItsOwnLinesRightAfterItAndABanquetWithoutLinesPrintsNone) {
    BandedForm form;
    form.events.addRow({"4124120001", QStringLiteral("가나단체"), 30, "12/16~12/17"});
    form.events.addRow({"4124120002", QStringLiteral("다라단체"), 12, "12/16~12/16"});
    form.events.addRow({"4124120003", QStringLiteral("마바단체"), 5, "12/15~12/18"});
    // The lines come in any order; each hangs on its banquet; one belongs to
    // no listed banquet; one has no remark.
    form.lines.addRow({"4124120003", QStringLiteral("객실A3"), QStringLiteral("비고3")});
    form.lines.addRow({"4124120001", QStringLiteral("객실A1"), QStringLiteral("비고1")});
    form.lines.addRow({"4124129999", QStringLiteral("남의줄"), QStringLiteral("비고9")});
    form.lines.addRow({"4124120001", QStringLiteral("식음B1"), QVariant()});
    form.lines.addRow({"4124120003", QStringLiteral("세미나C3"), QStringLiteral("비고33")});
    QTemporaryDir dir;
    const QString all = pdfText(form.printed(dir, "bands.pdf"));
    // Each banquet's two rows appear as joined strings (number+name, persons+period) because the
    // text has no spaces. Its lines follow in the order they were added, and the line without a
    // remark ends right after its banquet number.
    EXPECT_GE(inOrder(all, {QStringLiteral("4124120001가나단체"), QStringLiteral("3012/16~12/17"),
                            QStringLiteral("객실A1of4124120001비고1"), QStringLiteral("식음B1of4124120001"),
                            QStringLiteral("4124120002다라단체"), QStringLiteral("1212/16~12/16"),
                            QStringLiteral("4124120003마바단체"), QStringLiteral("객실A3of4124120003비고3"),
                            QStringLiteral("세미나C3of4124120003비고33"), QStringLiteral("총인원:47")}),
              0)
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("남의줄"))) << "a line of no listed banquet is not printed";
    EXPECT_EQ(all.count(QStringLiteral("객실A1")), 1);
    EXPECT_EQ(all.count(QStringLiteral("총인원")), 1) << "the summary prints once";

    // Without lines, or with the sub-detail band switched off, the list is the detail alone.
    form.lines.clear();
    // With the line table empty, the three banquets and the summary fit on one page.
    EXPECT_EQ(form.report.prepare(), 1);
    const QString bare = pdfText(form.printed(dir, "bare.pdf"));
    EXPECT_GE(inOrder(bare, {"4124120001", "4124120002", "4124120003", QStringLiteral("총인원:47")}), 0);
    EXPECT_FALSE(bare.contains(QStringLiteral("객실")));
}

TEST(PrintBands, PageBreaksFallBetweenWholeBandsAndEveryLineAndBanquetPrintsOnce) {
    // The page holds (210 - 20 - footer - title - header) / band height bands.
    const struct {
        int events, linesEach;
    } cases[] = {{1, 60}, {25, 3}, {7, 0}};
    // One banquet with sixty lines breaks inside one banquet's lines. Twenty-five banquets with
    // three lines each break between many bands. Seven banquets with no lines check the detail
    // alone.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.events) + " banquets x " + std::to_string(c.linesEach));
        BandedForm form;
        for (int e = 0; e < c.events; ++e) {
            const QString no = QString::number(4124120001LL + e);
            form.events.addRow({no, QStringLiteral("단체%1호").arg(e), 2, QStringLiteral("기간%1호").arg(e)});
            for (int l = 0; l < c.linesEach; ++l)
                form.lines.addRow({no, QStringLiteral("L%1x%2").arg(e).arg(l), QString()});
        }
        // The expected pages from the band heights.
        const double bottom = 210.0 - 10 - px(30);
        double y = 10 + px(40) + px(20);
        int pages = 1;
        auto fit = [&](double h) {
            if (y + h > bottom + 1e-9) {
                ++pages;
                y = 10 + px(20);
            }
            y += h;
        };
        for (int e = 0; e < c.events; ++e) {
            fit(px(40));
            for (int l = 0; l < c.linesEach; ++l)
                fit(px(20));
        }
        // The summary is placed last, after every banquet and line, and may start a page of its
        // own.
        fit(px(30));
        ASSERT_EQ(form.report.prepare(), pages);
        QTemporaryDir dir;
        const QString pdf = form.printed(dir, "pages.pdf");
        ASSERT_EQ(test_support::pdfPageCount(pdf), pages);
        QStringList expected;
        for (int e = 0; e < c.events; ++e) {
            expected << QString::number(4124120001LL + e) + QStringLiteral("단체%1호").arg(e);
            for (int l = 0; l < c.linesEach; ++l)
                expected << QStringLiteral("L%1x%2of").arg(e).arg(l);
        }
        // Every banquet has 2 persons, so the total is twice the banquet count.
        expected << QStringLiteral("총인원:%1").arg(2 * c.events);
        const QString all = pdfText(pdf);
        EXPECT_GE(inOrder(all, expected), 0);
        // The two lines of a banquet never part: each page holds both or neither.
        for (int p = 1; p <= pages; ++p) {
            const QString page = pdfText(pdf, p);
            // A later page starting with the header text shows the break fell between whole bands,
            // with no part of a band carried to the top.
            EXPECT_TRUE(page.startsWith(p == 1 ? QStringLiteral("TODAY'SGROUPLIST") : QStringLiteral("G-NO")))
                << page.left(40).toStdString();
            for (int e = 0; e < c.events; ++e)
                EXPECT_EQ(page.contains(QStringLiteral("단체%1호").arg(e)), page.contains(QStringLiteral("2기간%1호").arg(e)))
                    << "page " << p << " banquet " << e;
        }
        EXPECT_TRUE(pdfText(pdf, pages).contains(QStringLiteral("총인원"))) << "the summary ends the last page";
    }
}

TEST(PrintBands, ASummaryThatNoLongerFitsStartsAPageOfItsOwnAndAReportWithoutRowsStillSumsToZero) {
    // Fill the first page exactly with two-line banquets, then the summary needs a page.
    const double room = 210.0 - 10 - px(30) - (10 + px(40) + px(20));
    const int fits = int(room / px(40));
    BandedForm full;
    for (int e = 0; e < fits; ++e)
        full.events.addRow({QString::number(4124120001LL + e), "x", 1, "y"});
    // The summary stays on page one only if the space left after the last band is at least the
    // summary's height.
    const bool summaryFits = room - fits * px(40) >= px(30);
    EXPECT_EQ(full.report.prepare(), summaryFits ? 1 : 2);
    QTemporaryDir dir;
    const QString pdf = full.printed(dir, "summary.pdf");
    // pageCount() is read after printing, so the summary is looked for on whichever page came
    // last.
    EXPECT_TRUE(pdfText(pdf, full.report.pageCount()).contains(QStringLiteral("총인원:%1").arg(fits)));
    if (!summaryFits) {
        EXPECT_FALSE(pdfText(pdf, 1).contains(QStringLiteral("총인원")));
    }

    BandedForm empty;
    // An empty report still prints title, header, summary and footer on one page, and the sum over
    // no rows is 0.
    EXPECT_EQ(empty.report.prepare(), 1);
    EXPECT_TRUE(pdfText(empty.printed(dir, "empty.pdf")).contains(QStringLiteral("총인원:0")));
}

} // namespace print_bands_test
