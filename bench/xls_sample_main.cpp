// Writes a grid export with Korean texts (syllables outside the basic set
// among them) as the screens' Excel button does, and beside it the texts
// each sheet row should show, tab-separated, for scripts/check-xls-libreoffice.
//
//   xls_sample OUT.xls OUT.expected.tsv
#include "app/excel_export.h"
#include "platform/grid/grid.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// Exits with 2 on wrong usage, and with 1 further down when the export or the expected file fails,
// so a calling script can tell the cases apart.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xls_sample OUT.xls OUT.expected.tsv\n");
        return 2;
    }
    // A platform already chosen in the environment is kept, and offscreen is used otherwise, so
    // the sample runs without a display; it has to be set before the QApplication below is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication a(argc, argv);
    namespace cols = platform::cols;
    platform::Grid grid;
    grid.setColumns({cols::Text("EVENT_NO", "연회번호", 90), cols::Text("MEMBER_NAME", "단체명", 160),
                     cols::Text("UPJANG_NAME", "업장명", 120), cols::Money("SALE_AMT", "판매금액", 100)});
    // The texts include syllables outside the basic set, and the last row has a zero amount.
    const QList<QStringList> rows = {
        {"4126120001", QStringLiteral("한빛전자 연말 세미나"), QStringLiteral("그랜드 연회장"), "5030000"},
        {"4126120002", QStringLiteral("똠방각하 쌰뷁 골프회"), QStringLiteral("커피숍"), "1200000"},
        {"4126120003", QStringLiteral("(주)가나다 동문회"), QStringLiteral("스키하우스 매점"), "0"},
    };
    for (const QStringList &r : rows)
        grid.addRow(r);
    const QString title = QStringLiteral("연회계약 목록");
    // The export reports failure by a result that starts with '^', with the message after it.
    const QString result = app::ExportGridToExcel(&grid, title, false, QString::fromLocal8Bit(argv[1]));
    if (result.startsWith(QLatin1Char('^'))) {
        std::fprintf(stderr, "%s\n", qPrintable(result.mid(1)));
        return 1;
    }
    QFile expected(QString::fromLocal8Bit(argv[2]));
    if (!expected.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&expected);
    // UTF-8 is set explicitly so the Korean texts come out the same under any locale.
    out.setEncoding(QStringConverter::Utf8);
    // The expected rows follow the sheet: the title, an empty row, the column captions, then each
    // grid row as its raw texts, with amounts as the plain digits given to addRow (for example
    // 5030000).
    out << title << "\n\n";
    out << QStringList{QStringLiteral("연회번호"), QStringLiteral("단체명"), QStringLiteral("업장명"),
                       QStringLiteral("판매금액")}.join('\t') << "\n";
    for (const QStringList &r : rows)
        out << r.join('\t') << "\n";
    return 0;
}
