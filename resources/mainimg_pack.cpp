// mainimg_pack: writes the resource library "MainImg.dll" from image files.
//   mainimg_pack <output> NAME=<file> [NAME=<file> ...]
#include "platform/resource_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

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
        entries.append({args[i].left(eq), f.readAll()});
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(platform::ResourceLibrary::build(entries)) < 0 || !out.commit()) {
        std::fprintf(stderr, "mainimg_pack: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
