// The print-form bases printed to PDF and read back with pdftotext: footers
// with "n / N", the program ID, the employee's number and the company's
// names; the title block; a form without rows; the logo never printed.
#include "app/fzp001_print_base.h"
#include "app/running_values.h"
#include "db/query.h"
#include "platform/clock.h"
#include "tests/support/db_fixture.h"
#include "tests/support/pdf_tools.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::print::px;
using test_support::pdfText;

namespace print_bases_test {

// A portrait list of the kind the subsystems print: numbered rows.
class TfrmFXP951 : public app::TfrmFZP001 {
public:
    // A portrait list with two header labels over two detail fields bound to SEQ and GROUP_NAME;
    // sizes are given in px units.
    TfrmFXP951() {
        setObjectName(QStringLiteral("frmFXP951"));
        qrbColumnHeader->addLabel("qrlHeadSeq", {0, 0, px(100), px(35)}, QStringLiteral("순번"));
        qrbColumnHeader->addLabel("qrlHeadName", {px(100), 0, px(300), px(35)}, QStringLiteral("단체명"));
        qrbDetail->addField("qrdSeq", {0, 0, px(100), px(32)}, "SEQ");
        qrbDetail->addField("qrdName", {px(100), 0, px(300), px(32)}, "GROUP_NAME");
    }
    // Calls the base hook first, then writes the row count into the condition label. Page 1
    // showing it proves the hook ran before the layout.
    void qrpReportBeforePrint() override {
        TfrmFZP001::qrpReportBeforePrint();
        ++beforePrints;
        qrlCondition->text = QStringLiteral("조건: %1건").arg(cdsQuery.rowCount());
    }
    int beforePrints = 0;
};

// Built on the landscape base; TheLandscapeFormIsAcrossTheA4Page checks its band width of
// px(1029).
class TfrmFXP952 : public app::TfrmFZP002 {
public:
    TfrmFXP952() {
        setObjectName(QStringLiteral("frmFXP952"));
        qrbDetail->addField("qrdSeq", {0, 0, px(100), px(24)}, "SEQ");
    }
};

class PrintBases : public ::testing::Test {
protected:
    // The footers print the login employee number as Id: and the fixed clock as Date:.
    void SetUp() override {
        app::InstallDb(&tdb.db());
        app::Running().LoginEmpNo = QStringLiteral("20110123");
        platform::Clock::install(&clock);
    }
    void TearDown() override {
        platform::Clock::install(nullptr);
        app::InstallDb(nullptr);
    }
    // Fills the form's query with n numbered rows, as a screen does.
    static void fill(app::TfrmZZP010 &form, int rows) {
        // The recursive CTE counts from 1 up to aCount. With aCount 0 the seed row 1 is filtered
        // out by the WHERE, giving an empty result.
        form.qryQuery().setSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < :aCount) "
            "SELECT i AS SEQ, '단체' || i AS GROUP_NAME FROM n WHERE i <= :aCount"));
        form.qryQuery().setParam("aCount", rows);
        form.openQuery();
    }
    test_support::TestDatabase tdb{test_support::Engine::Sqlite};
    platform::FixedClock clock{QDateTime(QDate(2024, 12, 16), QTime(14, 30, 5))};
    QTemporaryDir dir;
};

TEST_F(PrintBases, AThreePageFormPrintsNOfNTheProgramIdAndTheEmployeeOnEveryPage) {
    TfrmFXP951 form;
    form.qrlTitle->text = QStringLiteral("단체 고객 목록");
    // Rows per page: the first page carries the taller title block.
    const double usable = 297 - 20 - px(50) - px(35);
    const int first = int((usable - px(90)) / px(32)), later = int(usable / px(32));
    fill(form, first + later + 5);
    ASSERT_EQ(form.cdsQuery.rowCount(), first + later + 5);
    EXPECT_EQ(form.prepare(), 3);
    EXPECT_EQ(form.qrlPageTotal->text, "3");
    const QString pdf = dir.filePath("fxp951.pdf");
    ASSERT_TRUE(form.printToPdf(pdf));
    ASSERT_EQ(test_support::pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(page))) << text.toStdString();
        // The expected texts carry no spaces, as the title check without spaces shows.
        EXPECT_TRUE(text.contains("Date:2024-12-1614:30:05")) << text.toStdString();
        EXPECT_TRUE(text.contains("Id:20110123")) << text.toStdString();
        EXPECT_TRUE(text.contains("FXP951"));
        EXPECT_TRUE(text.contains(QStringLiteral("필로타모산리조트")));
        EXPECT_TRUE(text.contains("PILOTAMOSANRESORT"));
        EXPECT_TRUE(text.contains(QStringLiteral("단체명"))) << "the column header repeats";
        EXPECT_EQ(text.contains(QStringLiteral("단체고객목록")), page == 1) << "the title block prints once";
    }
    EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("조건:%1건").arg(first + later + 5)))
        << "the before-print hook ran before the layout";
    EXPECT_GE(form.beforePrints, 1);
    EXPECT_TRUE(pdfText(pdf, 3).contains(QStringLiteral("단체%1").arg(first + later + 5)));
    EXPECT_EQ(test_support::pdfImageCount(pdf), 0) << "the logo is never printed";
    // A picture of the first page, to look at the layout.
    const QString png = test_support::pdfPageToPng(pdf, 1, dir.filePath("fxp951-1"), 50);
    ASSERT_FALSE(png.isEmpty());
    const QImage image(png);
    EXPECT_LT(image.width(), image.height()) << "portrait";
    // The title box's colour is on the page.
    bool titleColour = false;
    // Scans the top sixth of the image for a pixel within 5 of (240, 202, 166) in each channel.
    for (int y = 0; y < image.height() / 6 && !titleColour; ++y)
        for (int x = 0; x < image.width() && !titleColour; ++x) {
            const QColor c = image.pixelColor(x, y);
            titleColour = qAbs(c.red() - 240) < 6 && qAbs(c.green() - 202) < 6 && qAbs(c.blue() - 166) < 6;
        }
    EXPECT_TRUE(titleColour);
    // When PILO_KEEP_PRINTS names a folder, the picture is copied there for a person to look at.
    if (qEnvironmentVariableIsSet("PILO_KEEP_PRINTS"))
        QFile::copy(png, qEnvironmentVariable("PILO_KEEP_PRINTS") + "/fxp951-1.png");
}

TEST_F(PrintBases, AFormWithoutRowsPrintsOnePageWithTitleAndFooter) {
    // Runs the same checks on the portrait form and on the landscape one.
    for (int landscape = 0; landscape < 2; ++landscape) {
        SCOPED_TRACE(landscape);
        std::unique_ptr<app::TfrmZZP010> form;
        if (landscape)
            form = std::make_unique<TfrmFXP952>();
        else
            form = std::make_unique<TfrmFXP951>();
        form->qrlTitle->text = QStringLiteral("연회 매출 현황");
        fill(*form, 0);
        EXPECT_EQ(form->cdsQuery.rowCount(), 0);
        const QString pdf = dir.filePath(QStringLiteral("empty%1.pdf").arg(landscape));
        ASSERT_TRUE(form->printToPdf(pdf));
        EXPECT_EQ(test_support::pdfPageCount(pdf), 1);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("연회매출현황"))) << text.toStdString();
        EXPECT_TRUE(text.contains("1/1"));
        EXPECT_TRUE(text.contains("Id:20110123"));
        EXPECT_TRUE(text.contains(landscape ? "FXP952" : "FXP951"));
    }
}

TEST_F(PrintBases, TheLandscapeFormIsAcrossTheA4Page) {
    TfrmFXP952 form;
    form.qrlTitle->text = QStringLiteral("월별 실적");
    fill(form, 30);
    EXPECT_DOUBLE_EQ(form.qrpReport.bandWidth(), px(1029));
    const QString pdf = dir.filePath("fxp952.pdf");
    ASSERT_TRUE(form.printToPdf(pdf));
    const QImage page(test_support::pdfPageToPng(pdf, 1, dir.filePath("fxp952-1"), 30));
    ASSERT_FALSE(page.isNull());
    // The page's width-to-height ratio must be that of A4 lying on its side, within 0.02.
    EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210.0, 0.02);
    EXPECT_TRUE(pdfText(pdf).contains("Id:20110123"));
    if (qEnvironmentVariableIsSet("PILO_KEEP_PRINTS"))
        QFile::copy(dir.filePath("fxp952-1.png"), qEnvironmentVariable("PILO_KEEP_PRINTS") + "/fxp952-1.png");
}

// The ID is the form's object name without its frm prefix, and any suffix after an underscore is
// kept.
TEST_F(PrintBases, TheProgramIdComesFromTheFormsName) {
    struct Case {
        const char *name, *id;
    } const cases[] = {{"frmFDP010", "FDP010"}, {"frmFDP011_7", "FDP011_7"}, {"frmFHS013", "FHS013"}};
    for (const auto &c : cases) {
        app::TfrmZZP010 form;
        form.setObjectName(QString::fromLatin1(c.name));
        form.ensureCreated();
        EXPECT_EQ(form.qrlProgramID->text, QString::fromLatin1(c.id));
    }
    app::TfrmZZP020 unnamed;
    unnamed.ensureCreated();
    EXPECT_EQ(unnamed.qrlProgramID->text, "ZZP020") << "a form without a name is named after its class";
}

} // namespace print_bases_test
