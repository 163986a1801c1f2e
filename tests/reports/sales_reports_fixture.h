#pragma once
// The banquet sales reports driven as a user would: a database with the
// schema (and, where a test asks, the demo), the clocks fixed at 2026-12-15
// 10:00, a private settings folder, the prompt recorder, every print and
// preview written to a PDF, and small readers of grids and workbook files.
#include "app/program_registry.h"
#include "app/running_values.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/grid/grid.h"
#include "platform/print/print_form.h"
#include "reports/reports_programs.h"
#include "schema/schema.h"
#include "tests/support/db_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompt_recorder.h"
#include "tests/support/qstring_print.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace sales_reports_test {

// Writes every print and preview into a PDF of its own.
class SalesPdfPrinter : public platform::print::PrintService {
public:
    explicit SalesPdfPrinter(QString folder) : m_folder(std::move(folder)) {}
    void preview(platform::print::Report &report, QWidget *) override { write(report, QStringLiteral("preview")); }
    void print(platform::print::Report &report) override { write(report, QStringLiteral("print")); }
    QStringList kinds, written;
    QString lastText() const { return written.isEmpty() ? QString() : test_support::pdfText(written.last()); }

private:
    void write(platform::print::Report &report, const QString &kind) {
        kinds << kind;
        written << QStringLiteral("%1/%2-%3.pdf").arg(m_folder, kind).arg(written.size());
        ASSERT_TRUE(report.printToPdf(written.last()));
    }
    QString m_folder;
};

// The lines of a PDF as pdftotext lays them out, runs of blanks as one
// blank, empty lines left out.
QStringList pdfLines(const QString &path);

// One cell of a workbook file as written.
struct XlsCell {
    int row = -1, col = -1;
    QString text;   // a label's text, or a number as a whole number
    bool number = false;
};
QList<XlsCell> readXlsCells(const QString &path);
// The rows of a workbook file from `firstRow` on, cells joined by "|".
QStringList xlsRows(const QString &path, int firstRow);
// The columns of a workbook row that hold numbers.
QList<int> xlsNumberColumns(const QString &path, int row);

// A label of a print's column heading band: its text, where it stands (mm,
// in the band) and how wide its text prints by the font's metrics on the
// PDF printer (mm).
struct HeadingCell {
    QString text;
    QRectF rect;
    double textWidth = 0;
};
// The heading band's labels, left to right and top to bottom.
QList<HeadingCell> headingCells(platform::print::Report &report);

class SalesReportsTest : public test_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql);
    // A banquet sale line of FA040MS under the next bill number.
    void addSale(const char *date, const char *outlet, const char *event, qint64 qty, qint64 amount);
    QString scalar(const QString &sql);
    static void settle();
    // Shows a screen at the frame's smallest size and waits until it is active.
    bool showActive(QWidget *w);
    // Types a text into the focused widget as keys (Hangul included).
    static void typeText(QWidget *w, const QString &text);
    // Empties a field and types the text into it.
    static void retype(QLineEdit *e, const QString &text);
    // The grid's rows, the given columns (all when empty) joined by "|".
    static QStringList rows(const platform::Grid *g, const QList<int> &columns = {});
    static QStringList footers(const platform::Grid *g, int from, int to);

    QTemporaryDir home;
    platform::FixedClock m_clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    test_support::PromptRecorder prompts;
    test_support::PromptRecorder::Scope promptScope{prompts};
    SalesPdfPrinter printer{home.path()};
    int m_bill = 0;
};

} // namespace sales_reports_test
