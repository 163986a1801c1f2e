// The subsystems meet in one place: module/main.cpp, the entry above them,
// includes the business folders and the schema and registers their screens.
// Every file of app/ includes only app/, db/ and platform/ (and Qt or the
// C++ library), and every folder includes only the folders below it.
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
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
    QFile entryFile(root + QStringLiteral("/module/main.cpp"));
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const bool entryRegisters = QString::fromUtf8(entryFile.readAll()).contains(registration);
    QDirIterator it(root + QStringLiteral("/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Comments do not count (a header may show an example).
        const QString text = QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        ++filesRead;
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString folder = m.next().captured(1);
            if (libraries.contains(folder) && !allowed.contains(folder))
                violations << QDir(root).relativeFilePath(path) + QStringLiteral(" includes ") + folder + "/";
        }
        if (text.contains(registration))
            violations << QDir(root).relativeFilePath(path) + QStringLiteral(" registers a subsystem's programs");
    }
    EXPECT_GT(filesRead, 20);
    EXPECT_TRUE(entryRegisters) << "module/main.cpp registers the subsystems' programs";
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

// The layers, lowest first: a folder includes its own and those below it,
// never one above or beside it. The business folders stand side by side
// above app/ and may include one another (settlement's money rules serve
// the outlets and the reports); none includes the entry.
TEST(AppLayering, EveryIncludeRunsDownward) {
    const QString root = test_support::sourceFolder();
    const QStringList libraries = libraryFolders(root);
    const QStringList business{QStringLiteral("contracts"), QStringLiteral("settlement"),
                               QStringLiteral("operations"), QStringLiteral("outlet_sales"),
                               QStringLiteral("customers"), QStringLiteral("reports")};
    // The folders each layer may include besides its own.
    const QStringList below_platform{};
    const QStringList below_db{QStringLiteral("platform")};
    const QStringList below_app{QStringLiteral("platform"), QStringLiteral("db")};
    const QStringList below_business = QStringList{QStringLiteral("platform"), QStringLiteral("db"),
                                                   QStringLiteral("schema"), QStringLiteral("app")} + business;
    const QStringList below_module = below_business;
    const QHash<QString, QStringList> mayInclude{
        {QStringLiteral("platform"), below_platform}, {QStringLiteral("db"), below_db},
        {QStringLiteral("schema"), below_app},        {QStringLiteral("app"), below_app},
        {QStringLiteral("module"), below_module}};
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([A-Za-z0-9_]+)/)"),
                                     QRegularExpression::MultilineOption);
    QStringList violations;
    int foldersRead = 0;
    for (const QString &folder : libraries) {
        QStringList allowed;
        if (mayInclude.contains(folder))
            allowed = mayInclude.value(folder);
        else if (business.contains(folder))
            allowed = below_business;
        else
            continue;   // tools and tests (launcher, resources, tests, bench)
        ++foldersRead;
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text =
                QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString to = m.next().captured(1);
                if (to != folder && libraries.contains(to) && !allowed.contains(to))
                    violations << QDir(root).relativeFilePath(path) + QStringLiteral(" includes ") + to + "/";
            }
        }
    }
    EXPECT_EQ(foldersRead, 11);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}
