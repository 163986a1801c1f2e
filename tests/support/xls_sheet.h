#pragma once
// Reading back the workbook files the Excel exports write: every cell of the
// first sheet as xlrd gives it (numbers as "39000.0"), row by row, the cells
// of a row joined by "|". A file xlrd cannot read fails the test.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace test_support {

inline QStringList xlsSheetRows(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys,xlrd\n"
                            "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "print(json.dumps(['|'.join(str(s.cell(r,c).value) for c in range(s.ncols)) "
                            "for r in range(s.nrows)]))\n"),
             path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd: " << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList out;
    for (const auto &v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << v.toString();
    return out;
}

} // namespace test_support
