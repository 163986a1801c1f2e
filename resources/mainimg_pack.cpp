// mainimg_pack: writes the resource library "MainImg.dll" from image files.
//   mainimg_pack <output> NAME=<file> [NAME=<file> ...]
// A picture of more than 8 bits a channel is stored as an 8-bit PNG (with
// alpha only when it has one), which the splash decodes fast and shows
// without converting it again; everything else is stored as it is.
#include "platform/resource_library.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

namespace {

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
                                                                         : QImage::Format_RGB32);
    QByteArray out;
    QBuffer b(&out);
    if (!b.open(QIODevice::WriteOnly) || !img.save(&b, "PNG"))
        return data;
    return out;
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
