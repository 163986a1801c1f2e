#pragma once
// A run of screenshots into one folder: each picture is taken after a short
// wait (so that the screen has painted), only when its condition holds, and
// said as written or failed; `ok` is false once one of them failed.
#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace screenshots {

struct Shots {
    QString out;
    bool ok = true;
    // Into the folder the command line names (docs/screenshots without one),
    // made when it is missing.
    static Shots intoFolderOf(int argc, char **argv) {
        Shots s;
        s.out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
        QDir().mkpath(s.out);
        return s;
    }
    void take(QWidget *w, const QString &name, bool condition = true) {
        QTest::qWait(150);
        const QString path = out + QLatin1Char('/') + name;
        const bool saved = condition && w->grab().save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok = ok && saved;
    }
};

} // namespace screenshots
