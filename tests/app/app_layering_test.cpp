// The subsystems meet in one place: app/main.cpp is the only file of app/
// that includes a business folder or the schema, and the only one that
// registers their screens. Every other file of app/ includes only app/, db/
// and platform/ (and Qt or the C++ library).
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The folders of the source tree that hold a library of their own.
QStringList libraryFolders(const QString &root) {
    QStringList out;
    for (const QString &d : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(root + QLatin1Char('/') + d + QStringLiteral("/CMakeLists.txt")))
            out << d;
    return out;
}

} // namespace

TEST(AppLayering, OnlyTheEntryIncludesBusinessFoldersAndRegistersTheirScreens) {
    const QString root = test_support::sourceFolder();
    const QStringList libraries = libraryFolders(root);
    ASSERT_TRUE(libraries.contains(QStringLiteral("contracts")));
    ASSERT_TRUE(libraries.contains(QStringLiteral("schema")));
    const QStringList allowed{QStringLiteral("app"), QStringLiteral("db"), QStringLiteral("platform")};
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([A-Za-z0-9_]+)/)"),
                                     QRegularExpression::MultilineOption);
    const QRegularExpression registration(QStringLiteral(R"(\b[a-z_]+::registerPrograms\s*\()"));
    QStringList violations;
    int filesRead = 0;
    bool entryRegisters = false;
    QDirIterator it(root + QStringLiteral("/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Comments do not count (a header may show an example).
        const QString text = QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        ++filesRead;
        const bool entry = path.endsWith(QStringLiteral("/app/main.cpp"));
        if (entry) {
            entryRegisters = text.contains(registration);
            continue;
        }
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString folder = m.next().captured(1);
            if (libraries.contains(folder) && !allowed.contains(folder))
                violations << QDir(root).relativeFilePath(path) + QStringLiteral(" includes ") + folder + "/";
        }
        if (text.contains(registration))
            violations << QDir(root).relativeFilePath(path) + QStringLiteral(" registers a subsystem's programs");
    }
    EXPECT_GT(filesRead, 20);
    EXPECT_TRUE(entryRegisters) << "app/main.cpp registers the subsystems' programs";
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}
