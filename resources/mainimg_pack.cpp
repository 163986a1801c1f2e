// mainimg_pack: writes the resource library "MainImg.dll" from image files.
//   mainimg_pack <output> NAME=<file> [NAME=<file> ...]
// A picture of more than 8 bits a channel is stored as an 8-bit PNG (with
// alpha only when it has one), which the splash decodes fast and shows
// without converting it again; everything else is stored as it is. The
// 8-bit PNG's rows are stored unfiltered ("None"): undoing the writer's
// usual per-row filters (Paeth, mostly) took two thirds of the decoding at
// every start, for a file of 8 KB instead of 5. The pixels are the same.
#include "platform/resource_library.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include <png.h>

namespace {

// An 8-bit PNG of a Grayscale8, RGB888 or ARGB32 picture, its rows
// unfiltered (libpng's fast writing); empty when libpng fails.
QByteArray unfilteredPng(const QImage &img) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width());
    image.height = static_cast<png_uint_32>(img.height());
    image.format = img.format() == QImage::Format_Grayscale8 ? PNG_FORMAT_GRAY
                   : img.format() == QImage::Format_RGB888   ? PNG_FORMAT_RGB
                   // ARGB32 holds a pixel as one 0xAARRGGBB word
                   : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA
                                                     : PNG_FORMAT_ARGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const auto stride = static_cast<png_int_32>(img.bytesPerLine());
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, img.constBits(), stride, nullptr))
        return QByteArray();
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, img.constBits(), stride, nullptr))
        return QByteArray();
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

QByteArray normalized(const QByteArray &data) {
    QImage img;
    if (!img.loadFromData(data))
        return data;
    // Only pictures of more than 8 bits a channel are stored anew.
    const bool deep = img.depth() > 32 || img.format() == QImage::Format_Grayscale16;
    if (!deep)
        return data;
    img = img.convertToFormat(img.format() == QImage::Format_Grayscale16 ? QImage::Format_Grayscale8
                              : img.hasAlphaChannel()                    ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB888);
    const QByteArray out = unfilteredPng(img);
    return out.isEmpty() ? data : out;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication a(argc, argv);
    const QStringList args = a.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: mainimg_pack <output> NAME=<file> ...\n");
        return 2;
    }
    QList<platform::ResourceLibrary::Entry> entries;
    for (int i = 2; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(QLatin1Char('='));
        if (eq <= 0) {
            std::fprintf(stderr, "mainimg_pack: expected NAME=<file>: %s\n", qPrintable(args[i]));
            return 2;
        }
        QFile f(args[i].mid(eq + 1));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mainimg_pack: cannot read %s\n", qPrintable(f.fileName()));
            return 1;
        }
        entries.append({args[i].left(eq), normalized(f.readAll())});
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(platform::ResourceLibrary::build(entries)) < 0 || !out.commit()) {
        std::fprintf(stderr, "mainimg_pack: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
