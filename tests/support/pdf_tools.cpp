/*
 * Inspects PDF files through the poppler command-line tools. Each function runs one program
 * through run, parses its standard output, and reports failure as -1, an empty size or an empty
 * string. Only pdfImageCount and pdfPageToPng check the exit status. The others rely on their
 * pattern not matching empty or unexpected output.
 */
#include "tests/support/pdf_tools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace test_support {
namespace pdf_detail {

// *ok is true only when the program finished within 30 s, exited normally and returned code 0;
// whatever output it wrote is returned either way.
QByteArray run(const QString &program, const QStringList &args, bool *ok = nullptr) {
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(30000);
    if (ok)
        *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

} // namespace pdf_detail

QString pdfText(const QString &path, int page) {
    QStringList args{"-enc", "UTF-8"};
    // A page of 0 or below leaves out -f and -l, so every page is extracted.
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The output file "-" sends the text to standard output, where run collects it.
    args << path << "-";
    QString text = QString::fromUtf8(pdf_detail::run("pdftotext", args));
    // Qt's PDFs map the blank to no character or to a control character.
    static const QRegularExpression space(QStringLiteral("[\\s\\x00-\\x1f]+"));
    return text.remove(space);
}

int pdfPageCount(const QString &path) {
    const QString info = QString::fromUtf8(pdf_detail::run("pdfinfo", {path}));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pdfPageSizeMm(const QString &path) {
    const QString info = QString::fromUtf8(pdf_detail::run("pdfinfo", {path}));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(info);
    if (!m.hasMatch())
        return {};
    // A point is 1/72 inch and an inch is 25.4 mm, so A4's 595.28 pts gives 210.0 mm.
    const double mmPerPoint = 25.4 / 72;
    return {m.captured(1).toDouble() * mmPerPoint, m.captured(2).toDouble() * mmPerPoint};
}

int pdfImageCount(const QString &path) {
    bool ok = false;
    const QString list = QString::fromUtf8(pdf_detail::run("pdfimages", {"-list", path}, &ok));
    if (!ok)
        return -1;
    // Two heading lines, then one line per image.
    return qMax(0, static_cast<int>(list.split('\n', Qt::SkipEmptyParts).size()) - 2);
}

QString pdfPageToPng(const QString &path, int page, const QString &pngBase, int dpi) {
    bool ok = false;
    pdf_detail::run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                 QString::number(page), "-singlefile", path, pngBase},
                    &ok);
    // With -singlefile, pdftoppm writes pngBase plus ".png" with no page-number suffix, so the
    // path is known in advance.
    const QString png = pngBase + ".png";
    return ok && QFile::exists(png) ? png : QString();
}

} // namespace test_support
