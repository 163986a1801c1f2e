/*
 * Helpers for the sales report tests: readers that turn a PDF into text lines through pdftotext, a
 * BIFF workbook into cells, rows or number columns, and a print's column heading band into
 * measured labels, plus the SalesReportsTest fixture's setup, teardown and small database and
 * widget helpers. SetUp installs the fixed clock for the application and the database, a temporary
 * PILO_HOME, the database, the login values, the report programs and the PDF print service, and
 * TearDown removes them in roughly the reverse order after flushing deferred deletes. The grid and
 * workbook readers all join cells with "|", so tests compare whole rows as plain strings. xlsRows
 * and xlsNumberColumns each read the file again through readXlsCells.
 */
#include "tests/reports/sales_reports_fixture.h"

#include "app/biff_xls_file.h"
#include "platform/cp949.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QLineEdit>
#include <QProcess>
#include <QtEndian>

#include <algorithm>

namespace sales_reports_test {

QStringList pdfLines(const QString &path) {
    QProcess p;
    // The output path "-" makes pdftotext write the text to standard output, which is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds. A timeout, or a process that never started, gives an empty list.
    if (!p.waitForFinished(30000))
        return {};
    QStringList out;
    // Each line is simplified before it is kept, so "총    계   765,000" becomes "총 계 765,000", and
    // lines that are only blanks are dropped.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            out << line.simplified();
    return out;
}

QList<XlsCell> readXlsCells(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    QList<XlsCell> out;
    int at = 0;
    // Walks the file record by record. Each record has a 2-byte little-endian type, a 2-byte
    // length and then that many body bytes. The loop stops when fewer than 4 bytes remain for a
    // header.
    while (at + 4 <= b.size()) {
        const quint16 type = qFromLittleEndian<quint16>(b.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(b.constData() + at + 2);
        const char *d = b.constData() + at + 4;
        // Only label and number records become cells. Every other record is stepped over by its
        // length.
        if (type == app::BiffXlsFile::RecLabel || type == app::BiffXlsFile::RecNumber) {
            XlsCell c;
            // The row sits at body offset 0 and the column at offset 2. Bytes 4 and 5 are not
            // read.
            c.row = qFromLittleEndian<quint16>(d);
            c.col = qFromLittleEndian<quint16>(d + 2);
            if (type == app::BiffXlsFile::RecLabel) {
                // A label's byte count is at offset 6 and its text starts at offset 8, decoded as
                // CP949.
                const int bytes = qFromLittleEndian<quint16>(d + 6);
                c.text = platform::cp949::decode(QByteArray(d + 8, bytes));
            } else {
                // The number's double at offset 6 is truncated to a whole number, so 1234.9 gives
                // "1234".
                c.text = QString::number(qint64(qFromLittleEndian<double>(d + 6)));
                c.number = true;
            }
            out << c;
        }
        at += 4 + length;
    }
    return out;
}

QStringList xlsRows(const QString &path, int firstRow) {
    const QList<XlsCell> cells = readXlsCells(path);
    int rows = 0, cols = 0;
    for (const XlsCell &c : cells) {
        // The grid is sized from the largest indices: cells at (0,0) and (3,2) give 4 rows and 3
        // columns.
        rows = std::max(rows, c.row + 1);
        cols = std::max(cols, c.col + 1);
    }
    // Cells that were never written stay empty, so a row holding only column 2 = "x" joins to
    // "||x".
    QList<QStringList> grid(rows, QStringList(cols));
    for (const XlsCell &c : cells)
        grid[c.row][c.col] = c.text;
    QStringList out;
    // Rows before firstRow are left out, and a firstRow at or past the row count gives an empty
    // list.
    for (int r = firstRow; r < rows; ++r)
        out << grid[r].join(QLatin1Char('|'));
    return out;
}

QList<HeadingCell> headingCells(platform::print::Report &report) {
    QList<HeadingCell> out;
    // A report without a column header band yields no cells.
    const platform::print::Band *header = report.band(platform::print::BandKind::ColumnHeader);
    if (!header)
        return out;
    // Widths are measured against a high-resolution PDF printer, so they use that device's
    // resolution rather than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const auto &e : header->elements()) {
        if (e->kind != platform::print::Element::Kind::Text)
            continue;
        // Uses the element's own font when fontSet is true, otherwise the report's font.
        const QFontMetricsF metrics(platform::print::qfont(e->fontSet ? e->font : report.font()), &printer);
        // Converts the advance from device pixels to millimetres as pixels × 25.4 / dpi. For
        // example, 1200 px at 1200 dpi gives 25.4 mm.
        out << HeadingCell{e->text, e->rect, metrics.horizontalAdvance(e->text) * 25.4 / printer.logicalDpiX()};
    }
    // Orders cells by x, treating x values within 0.01 of each other as one column and then
    // ordering those by y. Because the sort is stable, exact ties keep their order in the band.
    std::stable_sort(out.begin(), out.end(), [](const HeadingCell &a, const HeadingCell &b) {
        return a.rect.x() < b.rect.x() - 0.01 || (qAbs(a.rect.x() - b.rect.x()) <= 0.01 && a.rect.y() < b.rect.y());
    });
    return out;
}

QList<int> xlsNumberColumns(const QString &path, int row) {
    QList<int> out;
    for (const XlsCell &c : readXlsCells(path))
        if (c.row == row && c.number)
            out << c.col;
    // Column indices come back ascending, whatever order the records were written in.
    std::sort(out.begin(), out.end());
    return out;
}

void SalesReportsTest::SetUp() {
    DbTest::SetUp();
    // A skipped run installs nothing, and TearDown still resets each global to null.
    if (IsSkipped())
        return;
    // The application clock and the database clock get the same fixed instant, so both sides see
    // 2026-12-15 10:00.
    platform::Clock::install(&m_clock);
    db::dialect::installDatabaseClock(&m_clock);
    // Points PILO_HOME at the temporary folder, which is removed with the fixture.
    qputenv("PILO_HOME", home.path().toUtf8());
    app::InstallDb(&db());
    app::RunningValues &r = app::Running();
    r.LoginEmpNo = QStringLiteral("2024001");
    r.LoginUserName = QStringLiteral("홍길동");
    r.LocalIp = QStringLiteral("10.1.2.3");
    // app::Running() is shared state, so the lookup text is cleared to keep a value left by an
    // earlier test from carrying over.
    r.LookupSearchText.clear();
    reports::registerPrograms(app::ProgramRegistry::instance());
    // Every preview and print from here on goes to a PDF in the temporary folder.
    platform::print::PrintService::install(&printer);
}

void SalesReportsTest::TearDown() {
    // The print service is removed first because the printer it points to is a fixture member that
    // is destroyed after TearDown.
    platform::print::PrintService::install(nullptr);
    // Widgets queued with deleteLater are destroyed here, while the database and clocks are still
    // installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::InstallDb(nullptr);
    db::dialect::installDatabaseClock(nullptr);
    platform::Clock::install(nullptr);
    qunsetenv("PILO_HOME");
    DbTest::TearDown();
}

void SalesReportsTest::exec(const QString &sql) {
    db::Query q(db(), sql);
    q.exec();
}

void SalesReportsTest::addSale(const char *date, const char *outlet, const char *event, qint64 qty, qint64 amount) {
    // Each call writes one line with POS '01' and BILL_SEQ 1 under a bill number of its own.
    db::Query q(db(), QStringLiteral("INSERT INTO FA040MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, EVENT_NO, "
                                     "SALE_QTY, SALE_AMT) VALUES (:d, :u, '01', :b, 1, :e, :q, :a)"));
    q.setParam(QStringLiteral("d"), QString::fromLatin1(date));
    q.setParam(QStringLiteral("u"), QString::fromLatin1(outlet));
    // The bill number starts at 1 in each fixture instance, so the first call gets 1, then 2, and
    // so on.
    q.setParam(QStringLiteral("b"), ++m_bill);
    q.setParam(QStringLiteral("e"), QString::fromLatin1(event));
    q.setParam(QStringLiteral("q"), qty);
    q.setParam(QStringLiteral("a"), amount);
    q.exec();
}

QString SalesReportsTest::scalar(const QString &sql) {
    db::Query q(db(), sql);
    q.open();
    // A query that returns no row gives a null QString.
    return q.eof() ? QString() : q.value(0).toString();
}

void SalesReportsTest::settle() {
    // Runs several passes so that events posted while handling earlier events are also delivered.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool SalesReportsTest::showActive(QWidget *w) {
    w->resize(1024, 746);
    w->show();
    QApplication::setActiveWindow(w);
    // Waits up to 2 seconds. The events are settled whether or not the window became active, and
    // the result is returned after that.
    const bool active = QTest::qWaitForWindowActive(w, 2000);
    settle();
    return active;
}

void SalesReportsTest::typeText(QWidget *w, const QString &text) {
    for (const QChar ch : text) {
        // Key code 0 with the character as text means the widget takes it as typed text. This lets
        // Hangul through, which has no Qt::Key value.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void SalesReportsTest::retype(QLineEdit *e, const QString &text) {
    e->setFocus();
    e->selectAll();
    // Delete removes the selected text, and the cursor then goes back to the start before typing.
    QTest::keyClick(e, Qt::Key_Delete);
    e->setCursorPosition(0);
    typeText(e, text);
}

QStringList SalesReportsTest::rows(const platform::Grid *g, const QList<int> &columns) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        // An empty column list reads every column of the row, in order.
        if (columns.isEmpty())
            for (int c = 0; c < g->columnCount(); ++c)
                cells << g->cell(r, c);
        else
            for (int c : columns)
                cells << g->cell(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList SalesReportsTest::footers(const platform::Grid *g, int from, int to) {
    QStringList out;
    // Both from and to are included: footers(g, 2, 4) reads three footers.
    for (int c = from; c <= to; ++c)
        out << g->footerDisplayText(c);
    return out;
}

} // namespace sales_reports_test
