#pragma once
// Looking into PDF files the print tests write, with poppler-utils
// (installed by scripts/setup).
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace test_support {

// The text of one page (1-based) or of all pages (page 0) by pdftotext, with
// all white space removed: Qt's PDFs carry no reliable spaces.
QString pdfText(const QString &path, int page = 0);
// The number of pages (pdfinfo).
int pdfPageCount(const QString &path);
// The size of the first page in millimetres (pdfinfo); empty on failure.
QSizeF pdfPageSizeMm(const QString &path);
// The number of images placed in the document (pdfimages -list).
int pdfImageCount(const QString &path);
// Renders a page as PNG at the given resolution (pdftoppm); the PNG's path,
// empty on failure.
QString pdfPageToPng(const QString &path, int page, const QString &pngBase, int dpi = 60);

} // namespace test_support
