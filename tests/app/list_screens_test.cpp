// The grid export to a workbook file and the list-screen bases, driven as a
// user drives them: the declared sample list searched, totalled, exported
// (the file read back here and by a spreadsheet reader that is not ours) and
// previewed to PDF; the data-bound list's export of its whole result.
#include "app/biff_xls_file.h"
#include "app/excel_export.h"
#include "app/grid_loader.h"
#include "app/running_values.h"
#include "app/fzs040_master_detail.h"
#include "app/zzs020_list_screen.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/cp949.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/print/print_form.h"
#include "platform/widgets/edit_widgets.h"
#include "platform/widgets/panels.h"
#include "tests/app/bases_fixture.h"
#include "tests/app/sample_list_screen.h"
#include "tests/platform/grid_test_support.h"
#include "tests/support/db_fixture.h"
#include "tests/support/lookup_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompt_recorder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::FooterKind;
using test_support::PromptRecorder;
namespace cols = platform::cols;

namespace list_screens_test {

// Tests the grid's workbook export and the list-screen bases by running them and reading the files
// back. readBiff walks the written file record by record, each a 4-byte header of type and body
// length followed by the body, and decodes only label and number cells into Rec. cellAt and
// xlrdCell find a cell by sheet row and column, so checks use the export's layout: the title in
// row 0, row 1 left blank, column titles in row 2 and grid row i in row 3 + i. PdfPrintService
// takes over printing while it lives. Each fixture owns a PromptRecorder scope that answers and
// records boxes, file dialogs and opened files from answers queued beforehand.
struct Rec {
    quint16 type = 0;
    quint16 length = 0;
    // Stays -1 for every record that is not a label or a number, so cellAt never matches the BOF,
    // code page or EOF records when it asks for a real row and column.
    int row = -1;
    int col = -1;
    QString text;
    // Byte count read from the label record before decoding, not a character count: three Korean
    // characters are 6 CP949 bytes.
    int textBytes = 0;
    double number = 0;
};

// The records of a workbook file, decoded.
QList<Rec> readBiff(const QString &path) {
    // A file that cannot be opened gives an empty list, so the size and cellAt checks that follow
    // fail on it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    QList<Rec> out;
    int at = 0;
    // A record needs at least its 4 header bytes; the loop stops when fewer remain.
    while (at + 4 <= b.size()) {
        Rec r;
        r.type = qFromLittleEndian<quint16>(b.constData() + at);
        r.length = qFromLittleEndian<quint16>(b.constData() + at + 2);
        const char *d = b.constData() + at + 4;
        // Label and number bodies both begin with a 16-bit row and then a 16-bit column.
        if (r.type == app::BiffXlsFile::RecLabel || r.type == app::BiffXlsFile::RecNumber) {
            r.row = qFromLittleEndian<quint16>(d);
            r.col = qFromLittleEndian<quint16>(d + 2);
        }
        if (r.type == app::BiffXlsFile::RecLabel) {
            // The label's byte count sits at offset 6, after the row, the column and two more
            // bytes; its CP949 text starts at offset 8.
            r.textBytes = qFromLittleEndian<quint16>(d + 6);
            r.text = platform::cp949::decode(QByteArray(d + 8, r.textBytes));
        } else if (r.type == app::BiffXlsFile::RecNumber) {
            // A number body holds an 8-byte little-endian double at offset 6, after the row,
            // column and two more bytes.
            r.number = qFromLittleEndian<double>(d + 6);
        }
        out.append(r);
        // The walk advances by header plus declared length, so record types it does not decode are
        // stepped over. A label of 6 text bytes has length 8 + 6 = 14, so the next record starts
        // 18 bytes further on.
        at += 4 + r.length;
    }
    return out;
}

// Linear scan that returns the first record at that row and column. The pointer points into recs
// and is only valid while that list lives; a cell that is absent gives nullptr.
const Rec *cellAt(const QList<Rec> &recs, int row, int col) {
    for (const Rec &r : recs)
        if (r.row == row && r.col == col)
            return &r;
    return nullptr;
}

// The cells as a spreadsheet reader that is not ours sees them (xlrd):
// [[row, col, kind, value], ...] where kind "n" is a number and "s" a text.
QJsonArray readWithXlrd(const QString &path) {
    // Reads sheet 0 cell by cell with xlrd and keeps only number and text cells, so blank cells
    // never appear in the output. Each entry is [row, col, kind, value].
    const QString script = QStringLiteral(
        "import json,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1])\n"
        "s=b.sheet_by_index(0)\n"
        "out=[]\n"
        "for r in range(s.nrows):\n"
        "  for c in range(s.ncols):\n"
        "    x=s.cell(r,c)\n"
        "    if x.ctype==xlrd.XL_CELL_NUMBER: out.append([r,c,'n',x.value])\n"
        "    elif x.ctype==xlrd.XL_CELL_TEXT: out.append([r,c,'s',x.value])\n"
        "print(json.dumps(out))\n");
    QProcess p;
    // The script goes to python3 as its -c argument and the workbook path becomes sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // A run that fails to finish within 30 seconds or exits with an error is reported as a
    // non-fatal failure along with its stderr. The empty array returned then makes every xlrdCell
    // lookup come back empty.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Returns the first [row, col, kind, value] entry at that position, or an empty array when xlrd
// saw no number or text there.
QJsonArray xlrdCell(const QJsonArray &cells, int row, int col) {
    for (const auto &v : cells) {
        const QJsonArray a = v.toArray();
        if (a[0].toInt() == row && a[1].toInt() == col)
            return a;
    }
    return {};
}

// A print service that writes every preview and print to a PDF file.
class PdfPrintService : public platform::print::PrintService {
public:
    // Installs itself in the constructor and removes itself in the destructor, so previews only
    // land in the folder while the object is in scope. It must be created before the key press
    // that previews.
    explicit PdfPrintService(QString folder) : m_folder(std::move(folder)) { install(this); }
    ~PdfPrintService() override { install(nullptr); }
    void preview(platform::print::Report &report, QWidget *) override { write(report, "preview"); }
    void print(platform::print::Report &report) override { write(report, "print"); }
    QStringList written;

private:
    void write(platform::print::Report &report, const char *kind) {
        // Files are named by kind and by how many have been written so far, so the first preview
        // becomes preview_0.pdf. A failed write is not counted, so the next write reuses that
        // index.
        const QString path = m_folder + QStringLiteral("/%1_%2.pdf").arg(QLatin1String(kind)).arg(written.size());
        // Only files that printToPdf reports as written are listed, so tests check written.size()
        // to learn whether a preview happened.
        if (report.printToPdf(path))
            written.append(path);
    }
    QString m_folder;
};

// ---- ExportGridToExcel ----

class GridExport : public ::testing::Test {
protected:
    // Every test writes into this temporary folder, which is removed together with the fixture.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
    PromptRecorder prompts;
    // Declared after prompts, so it is constructed after the recorder and destroyed before it. The
    // recorder handles prompts for the whole test.
    PromptRecorder::Scope scope{prompts};
    platform::Grid grid;
};

// An empty grid still writes its frame: BOF, code page, the title at row 0, one title per column
// at row 2, and EOF. That makes six records and no data rows.
TEST_F(GridExport, EmptyGridGivesBofTitleColumnTitlesEof) {
    grid.setColumns({cols::Text("A", "단체명", 80), cols::Money("B", "금액", 80)});
    // With false no dialog opens and the last argument is used as the target path. On success the
    // return value is that path.
    const QString result = app::ExportGridToExcel(&grid, QStringLiteral("목록"), false, path("empty.xls"));
    ASSERT_EQ(result, path("empty.xls"));
    const QList<Rec> r = readBiff(result);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0].type, app::BiffXlsFile::RecBof);
    EXPECT_EQ(r[1].type, app::BiffXlsFile::RecCodePage);
    EXPECT_EQ(r[2].type, app::BiffXlsFile::RecLabel);
    EXPECT_EQ(r[2].row, 0);
    EXPECT_EQ(r[2].text, QStringLiteral("목록"));
    EXPECT_EQ(r[3].row, 2);
    EXPECT_EQ(r[3].text, QStringLiteral("단체명"));
    EXPECT_EQ(r[4].row, 2);
    EXPECT_EQ(r[4].col, 1);
    EXPECT_EQ(r[4].text, QStringLiteral("금액"));
    EXPECT_EQ(r[5].type, app::BiffXlsFile::RecEof);
    // A successful silent export shows no box at all.
    EXPECT_TRUE(prompts.empty());
}

TEST_F(GridExport, RowOneStaysEmptyUnderBandsAndTwoLineRecordsStayFlat) {
    // A band over two columns, a hidden one in it, and a group on two lines:
    // one sheet column per grid column; the bands are not written (row 1 is
    // the blank row between title and column titles).
    grid.setColumns({cols::Text("NO", "번호", 60), cols::Text("B1", "조식", 60).withGroup(QStringLiteral("식사")),
                     cols::Text("B2", "중식", 60).withGroup(QStringLiteral("식사")).withHidden(),
                     cols::Text("B3", "석식", 60).withGroup(QStringLiteral("식사")),
                     cols::Text("U", "일자", 60).withGroup(QStringLiteral("연회")),
                     cols::Text("L", "정산일자", 60).withGroup(QStringLiteral("연회")).withLowerLine(),
                     cols::Text("E", "비고", 60).withGroup(QStringLiteral("기타"))});
    // One data row, which lands at sheet row 3 and holds a value for each of the seven columns,
    // the hidden one included.
    grid.addRow({"1", "a", "b", "c", "20261201", "20261205", "e"});
    const QString result = app::ExportGridToExcel(&grid, QStringLiteral("목록"), false, path("bands.xls"));
    ASSERT_EQ(result, path("bands.xls"));
    const QList<Rec> r = readBiff(result);
    QStringList titles, data;
    for (const Rec &x : r) {
        // No record, group name or otherwise, may sit on row 1.
        EXPECT_NE(x.row, 1) << x.text.toStdString();
        if (x.row == 2)
            titles << x.text;
        if (x.row == 3)
            data << x.text;
    }
    // The hidden column's title is written, and the column marked for a lower line stays on row 2
    // in its own sheet column.
    EXPECT_EQ(titles, (QStringList{"번호", "조식", "중식", "석식", "일자", "정산일자", "비고"}));
    EXPECT_EQ(data, (QStringList{"1", "a", "b", "c", "20261201", "20261205", "e"}));
}

TEST_F(GridExport, CellKindsFollowColumnTypeAndFormat) {
    // Built as an integer column but given a format; the cases below expect its value written as
    // digit text.
    platform::GridColumn masked = cols::Integer("BIZ", "사업자번호", 90).withFormat("999-99-99999");
    platform::GridColumn byte = cols::Integer("B", "구분", 40);
    // Both columns start as integer columns and then get their data type changed, so any
    // difference in how they are written comes from the type alone.
    byte.type = platform::DataType::Byte;
    platform::GridColumn small = cols::Integer("S", "인원", 40);
    small.type = platform::DataType::Small;
    grid.setColumns({cols::Text("NAME", "단체명", 80), cols::Money("AMT", "금액", 80),
                     cols::Text("HID", "숨김", 40).withHidden(), masked, byte, small,
                     cols::Date("D", "행사일", 80)});
    grid.addRow({"한국관", "1500000", "secret", "1234567890", "7", "-12", "20261215"});
    grid.addRow({"", "", "", "", "", "", ""});
    // Neither a title nor an extension: nothing is written at row 0, and ".xls" is appended to the
    // name.
    const QString result = app::ExportGridToExcel(&grid, QString(), false, path("kinds"));
    ASSERT_EQ(result, path("kinds.xls"));
    const QList<Rec> r = readBiff(result);
    // No title: nothing at row 0.
    for (const Rec &x : r)
        EXPECT_NE(x.row, 0);
    // A three-character Korean text: 6 bytes, record length 14.
    ASSERT_TRUE(cellAt(r, 3, 0));
    // Three Korean characters are 6 CP949 bytes, so the label body is 8 + 6 = 14 bytes.
    EXPECT_EQ(cellAt(r, 3, 0)->textBytes, 6);
    EXPECT_EQ(cellAt(r, 3, 0)->length, 14);
    struct Case {
        int row, col;
        quint16 type;
        QString text;
        double number;
    };
    // Cases cover money written as a number, hidden and formatted columns written as labels, and
    // the Byte column written as a label while the Small one is a number. They also cover a date
    // rewritten with dashes, and the empty row 4, where text cells become empty labels and number
    // cells become 0.
    const QList<Case> cases = {
        {3, 1, app::BiffXlsFile::RecNumber, {}, 1500000},         // "#,##0" money
        {3, 2, app::BiffXlsFile::RecLabel, "secret", 0},          // hidden column written
        {2, 2, app::BiffXlsFile::RecLabel, "숨김", 0},
        {3, 3, app::BiffXlsFile::RecLabel, "1234567890", 0},      // a format with "-"
        {3, 4, app::BiffXlsFile::RecLabel, "7", 0},               // 8-bit unsigned
        {3, 5, app::BiffXlsFile::RecNumber, {}, -12},
        {3, 6, app::BiffXlsFile::RecLabel, "2026-12-15", 0},
        {4, 0, app::BiffXlsFile::RecLabel, "", 0},                // empty text
        {4, 1, app::BiffXlsFile::RecNumber, {}, 0},               // empty number
        {4, 5, app::BiffXlsFile::RecNumber, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const Rec *x = cellAt(r, c.row, c.col);
        ASSERT_TRUE(x);
        EXPECT_EQ(x->type, c.type);
        if (c.type == app::BiffXlsFile::RecLabel)
            EXPECT_EQ(x->text, c.text);
        else
            EXPECT_EQ(x->number, c.number);
    }
    // An empty text still gets a label record, with zero text bytes, so its body is just the 8
    // header bytes of the body.
    EXPECT_EQ(cellAt(r, 4, 0)->length, 8);

    // A spreadsheet reader that is not ours sees the same cells.
    const QJsonArray x = readWithXlrd(result);
    EXPECT_EQ(xlrdCell(x, 3, 0)[3].toString(), QStringLiteral("한국관"));
    EXPECT_EQ(xlrdCell(x, 3, 1)[2].toString(), QStringLiteral("n"));
    EXPECT_EQ(xlrdCell(x, 3, 1)[3].toDouble(), 1500000.0);
    EXPECT_EQ(xlrdCell(x, 3, 3)[3].toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(xlrdCell(x, 3, 5)[3].toDouble(), -12.0);
}

// Rows kept as their UTF-8 bytes write the very workbook that rows of the
// same texts write: Korean inside and outside the basic set, characters the
// code page lacks, broken UTF-8, texts longer than a kept label and longer
// than a record holds, dates laid out as shown, and number columns of whole
// numbers (inside and beyond what a double holds), texts and empty cells.
TEST_F(GridExport, RowsKeptAsBytesWriteTheWorkbookOfTheirTexts) {
    const QList<platform::GridColumn> columns = {
        cols::Text("NAME", "단체명", 80), cols::Money("AMT", "금액", 80), cols::Integer("CNT", "인원", 40),
        cols::Date("D", "행사일", 80), cols::Time("T", "시각", 40), cols::Text("NO", "번호", 40)};
    // The marker for "no number in this cell": the cell's text is used instead.
    constexpr qint64 none = platform::GridModel::NoValue;
    struct Row {
        QList<QByteArray> cells;
        QList<qint64> values;
    };
    // In UTF-8 each of these characters takes 3 bytes, 900 in all, which is more than the CP949
    // form the record stores.
    const QByteArray longKorean = QString(300, QChar(0xBDC1)).toUtf8();        // 뷁 x 300: 600 bytes
    // 40,000 characters at 2 CP949 bytes each is 80,000 bytes, more than one label record holds.
    const QByteArray tooLong = QString(40000, QChar(0xB620)).toUtf8();         // 똠 x 40,000: cut to fit
    // Besides the cases checked below, the rows hold a 7-digit date text, an empty time, texts in
    // number columns ("1,500", "2.5", "abc"), and a 17-digit number in a text column.
    const QList<Row> rows = {
        {{QStringLiteral("똠방각하 동문회").toUtf8(), {}, {}, "20261215", "0930", {}}, {none, 1500000, 12, none, none, 41}},
        {{QStringLiteral("쌰뷁 ก 😀").toUtf8(), {}, {}, "2026121", "", "x"}, {none, -9000000000000000000LL, 0, none, none, none}},
        {{QByteArray("ab\x80" "c\xff"), "1,500", "2.5", "", "12", "007"}, {none, none, none, none, none, none}},
        {{longKorean, "", "abc", QStringLiteral("2026년").toUtf8(), {}, {}}, {none, none, none, none, none, 9007199254740993LL}},
        {{tooLong, {}, {}, {}, {}, {}}, {none, (1LL << 53) - 1, -((1LL << 53) - 1), none, none, none}},
        {{{}, {}, {}, {}, {}, {}}, {none, none, none, none, none, none}},
    };
    // The same rows again, this time as decoded QStrings through addRow. The export of this grid
    // is the reference the packed file must match byte for byte.
    platform::Grid texts;
    grid.setColumns(columns);
    texts.setColumns(columns);
    grid.beginLoad();
    for (const Row &r : rows) {
        std::vector<QByteArrayView> views(r.cells.begin(), r.cells.end());
        grid.addUtf8Row(views.data(), qsizetype(views.size()), r.values.constData());
        QStringList cells;
        QVector<qint64> values;
        for (qsizetype c = 0; c < r.cells.size(); ++c) {
            cells << (r.values[c] != none ? QString() : QString::fromUtf8(r.cells[c]));
            values << r.values[c];
        }
        texts.addRow(std::move(cells), values);
    }
    grid.endLoad();
    for (int r = 0; r < grid.rowCount(); ++r)
        ASSERT_TRUE(grid.model()->packedRow(r)) << r;
    const QString packedFile = app::ExportGridToExcel(&grid, QStringLiteral("목록"), false, path("packed"));
    const QString textFile = app::ExportGridToExcel(&texts, QStringLiteral("목록"), false, path("texts"));
    ASSERT_EQ(packedFile, path("packed.xls"));
    ASSERT_EQ(textFile, path("texts.xls"));
    QFile a(packedFile), b(textFile);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray packedBytes = a.readAll();
    // Identical bytes: the packed path converts, cuts and formats every cell just as the text path
    // does.
    EXPECT_EQ(packedBytes, b.readAll());

    // Cases: characters the code page lacks and broken UTF-8 bytes become "?", money text "1,500"
    // and "2.5" in an integer column become numbers, and "abc" there stays a label. Values of
    // ±(2^53 − 1) and −9×10^18 come out as doubles, while a 17-digit text column keeps its digits.
    const QList<Rec> r = readBiff(packedFile);
    const struct {
        int row, col;
        quint16 type;
        QString text;
        double number;
    } cases[] = {
        {3, 0, app::BiffXlsFile::RecLabel, QStringLiteral("똠방각하 동문회"), 0},
        {3, 1, app::BiffXlsFile::RecNumber, {}, 1500000},
        {3, 3, app::BiffXlsFile::RecLabel, QStringLiteral("2026-12-15"), 0},
        {3, 4, app::BiffXlsFile::RecLabel, QStringLiteral("09:30"), 0},
        {3, 5, app::BiffXlsFile::RecLabel, QStringLiteral("41"), 0},
        {4, 0, app::BiffXlsFile::RecLabel, QStringLiteral("쌰뷁 ? ?"), 0},
        {4, 1, app::BiffXlsFile::RecNumber, {}, -9000000000000000000.0},
        {5, 0, app::BiffXlsFile::RecLabel, QStringLiteral("ab?c?"), 0},
        {5, 1, app::BiffXlsFile::RecNumber, {}, 1500},
        {5, 2, app::BiffXlsFile::RecNumber, {}, 2.5},
        {5, 5, app::BiffXlsFile::RecLabel, QStringLiteral("007"), 0},
        {6, 0, app::BiffXlsFile::RecLabel, QString::fromUtf8(longKorean), 0},
        {6, 1, app::BiffXlsFile::RecNumber, {}, 0},
        {6, 2, app::BiffXlsFile::RecLabel, QStringLiteral("abc"), 0},
        {6, 5, app::BiffXlsFile::RecLabel, QStringLiteral("9007199254740993"), 0},
        {7, 1, app::BiffXlsFile::RecNumber, {}, double((1LL << 53) - 1)},
        {7, 2, app::BiffXlsFile::RecNumber, {}, double(-((1LL << 53) - 1))},
        {8, 0, app::BiffXlsFile::RecLabel, QString(), 0},
        {8, 1, app::BiffXlsFile::RecNumber, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const Rec *x = cellAt(r, c.row, c.col);
        ASSERT_TRUE(x);
        EXPECT_EQ(x->type, c.type);
        if (c.type == app::BiffXlsFile::RecLabel)
            EXPECT_EQ(x->text, c.text);
        else
            EXPECT_EQ(x->number, c.number);
    }
    // The text too long for a record is cut on a character boundary.
    ASSERT_TRUE(cellAt(r, 7, 0));
    // The cut keeps MaxLabelBytes − 1 bytes and stops on a character boundary. Each character is 2
    // bytes, so the text has half that many characters.
    EXPECT_EQ(cellAt(r, 7, 0)->textBytes, app::BiffXlsFile::MaxLabelBytes - 1);
    EXPECT_EQ(cellAt(r, 7, 0)->text, QString((app::BiffXlsFile::MaxLabelBytes - 1) / 2, QChar(0xB620)));

    // Many rows: texts that recur (more of them than a column keeps, some
    // longer than a kept one), dates, and a column of texts that never
    // recur, which is soon written cell by cell: the same workbook again.
    platform::Grid manyPacked, manyTexts;
    manyPacked.setColumns(columns);
    manyTexts.setColumns(columns);
    manyPacked.beginLoad();
    // 5000 rows. Names repeat with i % 600, and every seventh row uses a 70-character text
    // instead. The last column's text is different in each row.
    for (int i = 0; i < 5000; ++i) {
        // The amount text is i * 13 % 1000, the date's last two digits run 10..29, and the time
        // runs 1000..1059. The last column is 4100000000 + i, which never repeats.
        const QList<QByteArray> cells = {
            (i % 7 == 0 ? QString(70, QChar(0xC330)) : QStringLiteral("단체 %1 똠").arg(i % 600)).toUtf8(),
            QByteArray::number(i * 13 % 1000), {}, QByteArray("202612") + QByteArray::number(10 + i % 20),
            QByteArray::number(1000 + i % 60), QByteArray::number(4100000000LL + i)};
        std::vector<QByteArrayView> views(cells.begin(), cells.end());
        // The amount carries a number unless i % 3 == 0, where its text is used. The count carries
        // a number unless i % 5 == 0, where its cell is empty, so numbers, texts and empty cells
        // mix inside the same columns.
        const qint64 values[] = {none, i % 3 ? i * 1000LL : none, i % 5 ? qint64(i) : none, none, none, none};
        manyPacked.addUtf8Row(views.data(), qsizetype(views.size()), values);
        QStringList texts;
        QVector<qint64> given(values, values + 6);
        for (qsizetype c = 0; c < cells.size(); ++c)
            texts << (values[c] != none ? QString() : QString::fromUtf8(cells[c]));
        manyTexts.addRow(std::move(texts), given);
    }
    manyPacked.endLoad();
    const QString manyPackedFile = app::ExportGridToExcel(&manyPacked, QStringLiteral("목록"), false, path("manyp"));
    const QString manyTextFile = app::ExportGridToExcel(&manyTexts, QStringLiteral("목록"), false, path("manyt"));
    QFile mp(manyPackedFile), mt(manyTextFile);
    ASSERT_TRUE(mp.open(QIODevice::ReadOnly) && mt.open(QIODevice::ReadOnly));
    const QByteArray manyBytes = mp.readAll();
    // More than 300,000 bytes guards against an export that stopped early. Both files could then
    // be equal and still incomplete.
    EXPECT_GT(manyBytes.size(), 5000 * 6 * 10);
    EXPECT_TRUE(manyBytes == mt.readAll());
    const QList<Rec> many = readBiff(manyPackedFile);
    ASSERT_TRUE(cellAt(many, 3 + 4999, 0) && cellAt(many, 3 + 4999, 3) && cellAt(many, 3 + 4998, 5));
    // Row 4999 is not a multiple of 7 (4999 % 7 = 1) and 4999 % 600 = 199, so it carries the short
    // name with 199.
    EXPECT_EQ(cellAt(many, 3 + 4999, 0)->text, QStringLiteral("단체 199 똠"));
    // The day digits are 10 + 4999 % 20 = 29, written with dashes as the grid shows the date.
    EXPECT_EQ(cellAt(many, 3 + 4999, 3)->text, QStringLiteral("2026-12-29"));
    // 4100000000 + 4998: a text that never recurred is written exactly as given.
    EXPECT_EQ(cellAt(many, 3 + 4998, 5)->text, QStringLiteral("4100004998"));

    // A spreadsheet reader that is not ours reads the same.
    const QJsonArray x = readWithXlrd(packedFile);
    EXPECT_EQ(xlrdCell(x, 3, 0)[3].toString(), QStringLiteral("똠방각하 동문회"));
    EXPECT_EQ(xlrdCell(x, 4, 0)[3].toString(), QStringLiteral("쌰뷁 ? ?"));
    EXPECT_EQ(xlrdCell(x, 3, 3)[3].toString(), QStringLiteral("2026-12-15"));
    EXPECT_EQ(xlrdCell(x, 4, 1)[3].toDouble(), -9000000000000000000.0);
}

// What the workbook holds of a number cell is what the cell shows: the
// number the load handed over beside the text, the number a user typed over
// it, and the total a screen writes into its total row after the edit.
TEST_F(GridExport, NumberCellsAreWrittenAsTheCellsShowThemAfterEditsAndTotals) {
    // The grid sits in a real window with editing on, so the amount is changed through the editor
    // just as a user would change it.
    grid_test::GridWindow w;
    platform::GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    w.grid->setOptions(o);
    w.grid->setColumns({cols::Text("NAME", "단체명", 80), cols::Money("AMT", "금액", 80), cols::Integer("QTY", "인원", 40)});
    const qint64 no = platform::GridModel::NoValue;
    w.grid->beginLoad();
    w.grid->addRow({QStringLiteral("가"), "1000", "3"}, {no, 1000, 3});
    w.grid->addRow({QStringLiteral("나"), "2000", "4"}, {no, 2000, 4});
    w.grid->addRow({QStringLiteral("합계"), "3000", "7"}, {no, 3000, 7});
    w.grid->endLoad();
    w.focus();
    w.grid->setCurrentCell(0, 1);
    // openEditor gives the cell's line edit; typing replaces the selected text and Return closes
    // the editor.
    auto *editor = qobject_cast<QLineEdit *>(w.grid->openEditor());
    ASSERT_TRUE(editor);
    editor->selectAll();
    grid_test::type(QStringLiteral("1500"));
    grid_test::tap(Qt::Key_Return);
    // post commits the edited text to the cell, and the assertion after it confirms the cell now
    // reads 1500.
    w.grid->post();
    ASSERT_EQ(w.grid->cell(0, 1), QStringLiteral("1500"));
    // Overwrites only the total row's text. The number handed over at load (3000) now disagrees
    // with what the cell shows.
    w.grid->setCell(2, 1, QStringLiteral("3500"));

    const QString result = app::ExportGridToExcel(w.grid, QString(), false, path("edited"));
    ASSERT_EQ(result, path("edited.xls"));
    const QList<Rec> r = readBiff(result);
    // The export must give 1500 and 3500, not the loaded 1000 and 3000, because it writes what
    // each cell shows.
    const QList<std::pair<int, double>> amounts = {{3, 1500}, {4, 2000}, {5, 3500}};
    for (const auto &[row, amount] : amounts) {
        const Rec *x = cellAt(r, row, 1);
        ASSERT_TRUE(x) << row;
        EXPECT_EQ(x->type, app::BiffXlsFile::RecNumber) << row;
        EXPECT_EQ(x->number, amount) << row;
    }
    // Covers the unedited quantity column too: each written number equals its cell text read as a
    // double.
    for (int row = 0; row < 3; ++row)   // every number cell says what its text says
        for (int col = 1; col < 3; ++col) {
            const Rec *x = cellAt(r, row + 3, col);
            ASSERT_TRUE(x);
            EXPECT_EQ(x->number, w.grid->cell(row, col).toDouble()) << row << " " << col;
        }
}

TEST_F(GridExport, FileNameFromTheDialog) {
    grid.setColumns({cols::Text("A", "가", 80)});
    grid.addRow({"x"});
    struct Case {
        QString chosen, written;
    };
    // The chosen extension is replaced by ".xls" ("a.txt" becomes "a.xls"), added when there is
    // none, and lower-cased. With several dots only the last part is replaced.
    const QList<Case> cases = {{"a.txt", "a.xls"}, {"b", "b.xls"}, {"c.XLS", "c.xls"}, {"d.xls", "d.xls"},
                               {"e.v1.csv", "e.v1.xls"}};
    for (const Case &c : cases) {
        prompts.answerSaveFile(path(c.chosen));
        EXPECT_EQ(app::ExportGridToExcel(&grid, "t", true, "FXS991"), path(c.written));
        EXPECT_TRUE(QFile::exists(path(c.written))) << c.written.toStdString();
    }
    EXPECT_EQ(prompts.fileDialogFilters().value(0), QStringLiteral("Excel 파일(*.xls)"));
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), QStringLiteral("FXS991"));

    // An existing file is replaced without a question.
    QFile old(path("f.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is not a workbook");
    old.close();
    prompts.answerSaveFile(path("f.xls"));
    // The old bytes are overwritten with a workbook, and no prompt is raised before the overwrite.
    EXPECT_EQ(app::ExportGridToExcel(&grid, "t", true, QString()), path("f.xls"));
    EXPECT_EQ(readBiff(path("f.xls")).value(0).type, app::BiffXlsFile::RecBof);
    EXPECT_TRUE(prompts.empty());

    // Cancelled dialog, and an empty name without a dialog: nothing written.
    prompts.answerSaveFile(QString());
    // Failures come back as a message starting with "^" in place of a path. Here the file dialog
    // was cancelled.
    EXPECT_EQ(app::ExportGridToExcel(&grid, "t", true, "g"), QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다."));
    EXPECT_EQ(app::ExportGridToExcel(&grid, "t", false, QString()),
              QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다."));
    EXPECT_FALSE(QFile::exists(path("g.xls")));
    // A folder that does not exist makes the write fail, and the export returns its own message.
    EXPECT_EQ(app::ExportGridToExcel(&grid, "t", false, path("no/such/folder/h.xls")),
              QStringLiteral("^Excel 파일로 저장할 수 없습니다."));
}

TEST_F(GridExport, MoreRowsThanASheetHoldsAreRefusedBeforeWriting) {
    grid.setColumns({cols::Integer("N", "번호", 60)});
    grid.beginLoad();
    // 65,534 rows start at sheet row 3, so the last would need row 65,536, one past the highest
    // row index 65,535.
    for (int i = 0; i < 65534; ++i)
        grid.addRow({QString::number(i)});
    grid.endLoad();
    QFile old(path("big.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    const QString result = app::ExportGridToExcel(&grid, "t", false, path("big.xls"));
    // Refused with a message that names the row count.
    EXPECT_TRUE(result.startsWith(QStringLiteral("^자료가 65,534건으로"))) << result.toStdString();
    QFile again(path("big.xls"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The refusal happens before the file is opened, so the old file is left as it was.
    EXPECT_EQ(again.readAll(), QByteArray("previous"));
    // One row fewer fits: the last row lands in the last sheet row.
    grid.removeRow(grid.rowCount() - 1);
    // With 65,533 rows the last one lands at sheet row 3 + 65,532 = 65,535 and holds the value
    // 65,532.
    ASSERT_EQ(app::ExportGridToExcel(&grid, "t", false, path("big.xls")), path("big.xls"));
    const QList<Rec> r = readBiff(path("big.xls"));
    // size() − 2 skips the final EOF record and reaches the last cell written.
    EXPECT_EQ(r[r.size() - 2].row, 65535);
    EXPECT_EQ(r[r.size() - 2].number, 65532.0);
}

TEST_F(GridExport, ExcelButtonShowsErrorsAndOffersToOpen) {
    grid.setColumns({cols::Text("A", "가", 80)});
    grid.addRow({"x"});
    // An empty answer to the save dialog means cancel. The button's export turns the error into an
    // error box, without the "^".
    prompts.answerSaveFile(QString());
    app::ExcelButtonExport(&grid, "t", QString());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.")});
    EXPECT_EQ(prompts.prompts().value(0).kind, platform::BoxKind::Error);

    prompts.clear();
    prompts.answerSaveFile(path("open.xls"));
    // After saving, the button asks whether to open the file, and Yes records the path as opened.
    prompts.answerYes();
    app::ExcelButtonExport(&grid, "t", QString());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    EXPECT_EQ(prompts.opened(), QStringList{path("open.xls")});

    prompts.clear();
    prompts.answerSaveFile(path("keep.xls"));
    prompts.answerNo();
    app::ExcelButtonExport(&grid, "t", QString());
    EXPECT_TRUE(prompts.opened().isEmpty());
    EXPECT_TRUE(QFile::exists(path("keep.xls")));
    // The wait cursor set during the export is removed again on every one of these three paths.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GridExport, LongExportShowsProgress) {
    grid.setColumns({cols::Integer("N", "번호", 60), cols::Text("T", "이름", 60)});
    grid.beginLoad();
    for (int i = 0; i < 20000; ++i)
        grid.addRow({QString::number(i), QStringLiteral("이름")});
    grid.endLoad();
    // A delay of 0 shows the progress window at once. It is set back to 700 afterwards so later
    // tests keep the normal delay.
    app::LongTaskProgress::setShowAfter(0);
    const QString result = app::ExportGridToExcel(&grid, "t", false, path("long.xls"));
    app::LongTaskProgress::setShowAfter(700);
    EXPECT_EQ(result, path("long.xls"));
    // The progress window went away with the task.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QStringLiteral("dlgLongTaskProgress") && w->isVisible());
}

// ---- the declared sample list on TfrmFZS010 ----

class ListScreens : public test_support::DbTest {
protected:
    // When the database fixture skips the test, nothing is installed and the rest of SetUp is
    // skipped too.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // The screens reach the database through this installed connection. TearDown removes it
        // before the fixture closes the connection.
        app::InstallDb(&db());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        app::InstallDb(nullptr);
        DbTest::TearDown();
    }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
    PromptRecorder prompts;
    PromptRecorder::Scope scope{prompts};
};

TEST_P(ListScreens, DeclaredListSearchesTotalsExportsAndPreviews) {
    // 500 sample sales. The checks below imply event n sells n × 1000, so the amounts sum to 500 ×
    // 501 / 2 × 1000 = 125,250,000.
    sample::createSaleTable(500);
    sample::TfrmFXS991 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    // Without a result only the search panel is usable.
    EXPECT_TRUE(s.panSearch->isEnabled());
    EXPECT_FALSE(s.bbtExcel->isEnabled());
    EXPECT_FALSE(s.bbtPreview->isEnabled());

    s.searchField("aToDate")->setFocus();
    // F3 in a search field runs the search as the search button would.
    QTest::keyClick(s.searchField("aToDate"), Qt::Key_F3);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    EXPECT_TRUE(s.resultMode());
    EXPECT_FALSE(s.panSearch->isEnabled());
    ASSERT_EQ(s.RealGrid10->rowCount(), 500);
    EXPECT_EQ(s.RealGrid10->footerText(3).toLongLong(), 500LL * 501 / 2 * 1000);
    EXPECT_EQ(s.RealGrid10->footerDisplayText(3), QStringLiteral("125,250,000"));

    // Excel: the whole result with its own types; xlrd agrees.
    prompts.answerSaveFile(path("sales"));
    // Declines to open the saved file. "sales" has no extension and becomes sales.xls.
    prompts.answerNo();
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), QStringLiteral("FXS991"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 Excel 파일을 불러올까요?")});
    // Sheet row 502 is 3 + 499, the 500th record, with its amount 500000 written as a number.
    const QList<Rec> r = readBiff(path("sales.xls"));
    EXPECT_EQ(cellAt(r, 0, 0)->text, QStringLiteral("단체 매출 목록"));
    EXPECT_EQ(cellAt(r, 2, 3)->text, QStringLiteral("매출액"));
    // The last data row shows the whole result was exported, not just the rows on screen.
    EXPECT_EQ(cellAt(r, 502, 3)->number, 500000.0);
    EXPECT_EQ(cellAt(r, 502, 2)->text, QStringLiteral("단체500"));
    const QJsonArray x = readWithXlrd(path("sales.xls"));
    EXPECT_EQ(xlrdCell(x, 502, 0)[3].toDouble(), 500.0);
    // The date is written as the grid shows it, with dashes.
    EXPECT_EQ(xlrdCell(x, 3, 1)[3].toString(), QStringLiteral("2026-12-02"));
    EXPECT_EQ(xlrdCell(x, 502, 2)[3].toString(), QStringLiteral("단체500"));

    // Preview: the standard print form, to PDF.
    PdfPrintService service(dir.path());
    // Shift+F11 previews; the print service turns that into one PDF.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_EQ(service.written.size(), 1);
    const QString text = test_support::pdfText(service.written[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("단체매출목록"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("단체500")));
    EXPECT_TRUE(text.contains(QStringLiteral("500,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026-12-01")));   // the condition
    // 500 rows fill more than five pages of the standard print form.
    EXPECT_GT(test_support::pdfPageCount(service.written[0]), 5);

    // Cancel empties the grid and unlocks the search panel.
    QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
    // Cancel clears the result, re-enables the search panel and disables the preview button again.
    EXPECT_EQ(s.RealGrid10->rowCount(), 0);
    EXPECT_TRUE(s.panSearch->isEnabled());
    EXPECT_FALSE(s.bbtPreview->isEnabled());
    // Preview without a result obeys the disabled button.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ShiftModifier);
    // The shortcut obeys the disabled button, so no second PDF is written.
    EXPECT_EQ(service.written.size(), 1);

    // A search field narrows the result; nothing found leaves result mode.
    s.searchField("aName")->setText(QStringLiteral("단체49"));
    // The name search matches "단체49" and the ten names "단체490".."단체499".
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s.RealGrid10->rowCount(), 11);   // 49, 490..499
    // Cancel first: while a result is shown the search panel is disabled.
    QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
    s.searchField("aName")->setText(QStringLiteral("없는단체"));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s.RealGrid10->rowCount(), 0);
    // With no rows the screen stays in search mode and tells the user through the status line.
    EXPECT_FALSE(s.resultMode());
    EXPECT_EQ(s.statusMessage(), QStringLiteral("조회된 자료가 없습니다."));
}

TEST_P(ListScreens, DeclaredListShowsADatabaseErrorAndStaysSearchable) {
    // The table was never created, so the query fails.
    sample::TfrmFXS991 s;   // no table
    s.ensureCreated();
    // A single error box, and the screen stays in search mode with its panel usable.
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
    EXPECT_FALSE(s.resultMode());
    EXPECT_TRUE(s.panSearch->isEnabled());
}

TEST_P(ListScreens, ExcelCancelInTheModuleListIsAnErrorBox) {
    sample::createSaleTable(3);
    sample::TfrmFXS991 s;
    s.ensureCreated();
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    prompts.answerSaveFile(QString());
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.")});
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
}

// ---- the data-bound list on TfrmZZS020 ----

class TfrmFXS992 : public app::TfrmZZS020 {
public:
    // Five columns over the sample table: DIFF is a number computed as text in a right-aligned
    // column, and CODE is digits behind a leading zero.
    TfrmFXS992() {
        setObjectName(QStringLiteral("frmFXS992"));
        setWindowTitle(QStringLiteral("매출 조회"));
        rgrGrid->setColumns({cols::Integer("EVENT_NO", "번호", 60).withAlign(Qt::AlignRight | Qt::AlignVCenter),
                             cols::Text("GROUP_NAME", "단체명", 120),
                             cols::Money("SALE_AMT", "금액", 100),
                             cols::Text("DIFF", "차액", 80).withAlign(Qt::AlignRight | Qt::AlignVCenter),
                             cols::Text("CODE", "코드", 60)});
    }
    // The base handler runs first. Then the query gets its SQL and its :aMost value from most
    // before openResult fetches.
    void bbtSearchClick() override {
        TfrmZZS020::bbtSearchClick();
        qryQuery().setSql(QStringLiteral("SELECT EVENT_NO, GROUP_NAME, SALE_AMT, PERSONS * -100 AS DIFF, "
                                         "'0' || EVENT_NO AS CODE FROM ZT_LIST_SALE "
                                         "WHERE EVENT_NO <= :aMost ORDER BY EVENT_NO"));
        qryQuery().setParam(QStringLiteral("aMost"), most);
        openResult();
    }
    // Caps the records returned. The navigation test changes it to 3 to show that a blocked F3
    // does not search again.
    int most = 500;
};

TEST_P(ListScreens, DataBoundListExportsTheWholeResult) {
    sample::createSaleTable(500);
    TfrmFXS992 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));

    // Before any search.
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    // Exporting before any search only sets a status message; it opens neither a dialog nor a box.
    EXPECT_EQ(s.statusMessage(), QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오."));
    EXPECT_TRUE(prompts.empty());

    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    // Opening fetches one packet of 100 of the 500 records, so the export below has to fetch the
    // rest itself.
    EXPECT_EQ(s.rgrGrid->rowCount(), 100);   // one packet
    EXPECT_FALSE(s.cdsQuery.allFetched());

    // Hide the code column through the column menu.
    ASSERT_EQ(s.popGrid->actions().size(), 5);
    // The column menu has one toggle per column; the fifth one hides CODE.
    s.popGrid->actions()[4]->trigger();
    EXPECT_FALSE(s.rgrGrid->column(4).visible);

    prompts.answerSaveFile(path("whole.XLS"));
    prompts.answerYes();
    // Ctrl+F11 starts the same export as the button.
    QTest::keyClick(&s, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), QStringLiteral("FXS992"));
    // The message shows the name with its lower-cased extension.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("저장한 파일(whole.xls)을 Excel로 불러올까요?")});
    EXPECT_EQ(prompts.opened(), QStringList{path("whole.xls")});
    const QList<Rec> r = readBiff(path("whole.xls"));
    EXPECT_EQ(cellAt(r, 0, 0)->text, QStringLiteral("매출 조회"));
    // Hidden columns are left out, so the sheet has only the four visible columns.
    EXPECT_FALSE(cellAt(r, 2, 4));                       // hidden: not exported
    // Record 500 lies far past the first 100-record packet, so the export fetched everything.
    EXPECT_EQ(cellAt(r, 502, 0)->number, 500.0);         // record 500, past the first packet
    EXPECT_EQ(cellAt(r, 502, 1)->text, QStringLiteral("단체500"));
    // The money column's value is 500000, shown as "500,000": a number.
    EXPECT_EQ(cellAt(r, 502, 2)->type, app::BiffXlsFile::RecNumber);
    EXPECT_EQ(cellAt(r, 502, 2)->number, 500000.0);
    // A right-aligned text column holding "-100" is written as the number -100, while left-aligned
    // names stay labels.
    EXPECT_EQ(cellAt(r, 3, 3)->type, app::BiffXlsFile::RecNumber);    // right-aligned "-100"
    EXPECT_EQ(cellAt(r, 3, 3)->number, -100.0);
    EXPECT_EQ(cellAt(r, 3, 1)->type, app::BiffXlsFile::RecLabel);
    EXPECT_EQ(r.last().type, app::BiffXlsFile::RecEof);
    // The grid keeps its record.
    EXPECT_EQ(s.currentRecord(), 0);

    // An existing file asks first; No writes nothing.
    const QByteArray before = [&] {
        // The file's bytes are saved so the check after No can prove nothing was rewritten.
        QFile f(path("whole.xls"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    prompts.clear();
    // Triggering the same action again shows CODE again, so the column layout changed since the
    // last export.
    s.popGrid->actions()[4]->trigger();   // the code column back
    prompts.answerSaveFile(path("whole.xls"));
    prompts.answerNo();
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    // For an existing file this list asks before overwriting, and No leaves the file untouched.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("이미 존재하는 파일입니다.\r\n새 내용으로 덮어쓸까요?")});
    QFile f(path("whole.xls"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // Cancelled dialog: a status message, no box.
    prompts.clear();
    // Cancel on the data-bound list goes only to the status line.
    prompts.answerSaveFile(QString());
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    EXPECT_EQ(s.statusMessage(), QStringLiteral("저장할 파일 이름을 지정하지 않았습니다."));
    EXPECT_TRUE(prompts.empty());
}

// Columns of every kind the export tells apart, over three records.
class TfrmFXS995 : public app::TfrmZZS020 {
public:
    // Ten columns, each a different case of what the export writes as a number and what it writes
    // as a label.
    TfrmFXS995() {
        setObjectName(QStringLiteral("frmFXS995"));
        setWindowTitle(QStringLiteral("금액 목록"));
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // The SQL gives each column its case: a leading minus, leading zeros, a fraction, a text
        // with separators, a left-aligned code, and a NULL money value. It also gives a date, a
        // 16-digit text and a name.
        rgrGrid->setColumns({cols::Money("SALE_AMT", "금액", 90),
                             cols::Text("DIFF", "차액", 60).withAlign(right),
                             cols::Text("LEADZ", "코드", 60).withAlign(right),
                             cols::Float("RATE", "비율", 60).withFormat("#,##0.00"),
                             cols::Text("SEP", "구분액", 60).withAlign(right),
                             cols::Text("CODE", "코드2", 60),
                             cols::Money("MAYBE", "미수", 60),
                             cols::Date("EVENT_DATE", "행사일", 80),
                             cols::Text("LONGNO", "카드", 120).withAlign(right),
                             cols::Text("NAME", "단체명", 80).withAlign(right)});
    }
    void bbtSearchClick() override {
        TfrmZZS020::bbtSearchClick();
        qryQuery().setSql(QStringLiteral(
            "SELECT SALE_AMT, PERSONS * -100 AS DIFF, '00' || EVENT_NO AS LEADZ, "
            "CAST(SALE_AMT AS DOUBLE PRECISION) / 3 AS RATE, '1,000' AS SEP, '0' || EVENT_NO AS CODE, "
            "CASE WHEN EVENT_NO = 2 THEN NULL ELSE SALE_AMT * 2 END AS MAYBE, EVENT_DATE, "
            "'123456789012345' || EVENT_NO AS LONGNO, GROUP_NAME AS NAME "
            "FROM ZT_LIST_SALE WHERE EVENT_NO <= 3 ORDER BY EVENT_NO"));
        openResult();
    }
};

TEST_P(ListScreens, DataBoundExportWritesWholeNumbersOfRightAlignedFieldsAsNumbers) {
    sample::createSaleTable(3);
    TfrmFXS995 s;
    s.ensureCreated();
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // The cell holds the raw value "1000"; the money column only shows it with a separator.
    EXPECT_EQ(s.rgrGrid->cell(0, 0), QStringLiteral("1000"));
    prompts.answerSaveFile(path("kinds.xls"));
    prompts.answerNo();
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    const QJsonArray x = readWithXlrd(path("kinds.xls"));
    struct Case {
        int row, col;
        const char *kind;
        QVariant value;
    };
    // Grid record r is sheet row r + 3. Row 4 is EVENT_NO 2, whose MAYBE is NULL.
    const QList<Case> cases = {
        {3, 0, "n", 1000.0},                 // money shown "1,000"
        {5, 0, "n", 3000.0},
        {3, 1, "n", -100.0},                 // a leading minus
        {3, 2, "s", "001"},                  // a code keeps its zeros
        {3, 3, "s", "333.33"},               // a fraction, as shown
        {3, 4, "s", "1,000"},                // separators in the value itself
        {3, 5, "s", "01"},                   // left-aligned
        {3, 6, "n", 2000.0},
        {4, 6, "n", 0.0},                    // NULL: an empty text is 0
        {4, 7, "s", "2026-12-03"},           // a date as shown
        {3, 8, "s", "1234567890123451"},     // 16 digits: a number would round it
        {3, 9, "s", "단체1"},
        {2, 0, "s", "금액"},
        {0, 0, "s", "금액 목록"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const QJsonArray cell = xlrdCell(x, c.row, c.col);
        // Every expected cell must be a number or a text, which gives exactly four entries.
        ASSERT_EQ(cell.size(), 4);
        EXPECT_EQ(cell[2].toString(), QLatin1String(c.kind));
        if (QLatin1String(c.kind) == QLatin1String("n"))
            EXPECT_EQ(cell[3].toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(cell[3].toString(), c.value.toString());
    }
}

// The result kept as its fields' bytes gives back what the query gave (the
// value's kind, NULL and empty texts told apart) and exports each field as
// it would from that value: whole numbers of 32 and 64 bits, whole and
// fractional doubles, empty texts, NULLs of texts and numbers, in right-
// and left-aligned columns.
class TfrmFXS996 : public app::TfrmZZS020 {
public:
    // Kept static so the test can run the very same query directly and compare what the screen
    // kept field by field.
    static constexpr const char *kSql =
        "SELECT EVENT_NO, SALE_AMT, CAST(SALE_AMT AS DOUBLE PRECISION) / 16 AS RATE, "
        "CASE WHEN EVENT_NO = 2 THEN '' ELSE GROUP_NAME END AS NAME, "
        "CASE WHEN EVENT_NO = 3 THEN NULL ELSE GROUP_NAME END AS MAYBE_NAME, "
        "CASE WHEN EVENT_NO = 2 THEN '' ELSE '-' || EVENT_NO END AS NUMTEXT, EVENT_DATE, "
        "CASE WHEN EVENT_NO = 1 THEN NULL ELSE SALE_AMT END AS MAYBE_AMT, "
        "EVENT_NO * 1000000000000 AS BIG, "
        "CASE WHEN EVENT_NO = 2 THEN NULL ELSE SALE_AMT END AS MAYBE_LEFT, "
        "CASE WHEN EVENT_NO = 3 THEN NULL ELSE PERSONS END AS MAYBE_PERSONS "
        "FROM ZT_LIST_SALE WHERE EVENT_NO <= 3 ORDER BY EVENT_NO";
    TfrmFXS996() {
        setObjectName(QStringLiteral("frmFXS996"));
        setWindowTitle(QStringLiteral("종류별 목록"));
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // Thirteen columns over eleven fields. NOFIELD and NOFIELD2 match no field, one
        // right-aligned and one left-aligned, and the MAYBE columns carry NULLs for one record
        // each.
        rgrGrid->setColumns({cols::Integer("EVENT_NO", "번호", 60), cols::Money("SALE_AMT", "금액", 90),
                             cols::Text("RATE", "비율", 60).withAlign(right), cols::Text("NAME", "단체명", 80),
                             cols::Text("MAYBE_NAME", "단체명2", 80), cols::Text("NUMTEXT", "차", 60).withAlign(right),
                             cols::Date("EVENT_DATE", "행사일", 80), cols::Money("MAYBE_AMT", "미수", 60),
                             cols::Text("BIG", "큰수", 60), cols::Text("NOFIELD", "없음", 60).withAlign(right),
                             cols::Text("NOFIELD2", "없음2", 60), cols::Text("MAYBE_LEFT", "미수2", 60),
                             cols::Text("MAYBE_PERSONS", "인원", 60)});
    }
    void bbtSearchClick() override {
        TfrmZZS020::bbtSearchClick();
        qryQuery().setSql(QString::fromLatin1(kSql));
        openResult();
    }
};

TEST_P(ListScreens, DataBoundResultKeptAsBytesGivesBackItsValuesAndExportsThem) {
    sample::createSaleTable(3);
    TfrmFXS996 s;
    s.ensureCreated();
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    ASSERT_EQ(s.cdsQuery.recordCount(), 3);

    // Every field as the query gives it, read again.
    db::Query q(db(), QString::fromLatin1(TfrmFXS996::kSql));
    // Runs kSql directly and compares each field's type, NULL state, value and text with what the
    // screen's dataset kept for the same record.
    int r = 0;
    for (q.open(); !q.eof(); q.next(), ++r) {
        for (int f = 0; f < q.fieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "record " << r << " field " << f);
            const QVariant given = q.value(f);
            const QVariant kept = s.cdsQuery.value(r, f);
            EXPECT_EQ(kept.typeId(), given.typeId());
            EXPECT_EQ(kept.isNull(), given.isNull());
            EXPECT_EQ(kept, given);
            // The kept text must equal the text ClientDataset::text makes from the query's own
            // value.
            EXPECT_EQ(s.cdsQuery.text(r, f), app::ClientDataset::text(given));
        }
    }
    EXPECT_EQ(r, 3);
    // An empty text and a NULL both show as empty in the grid, but the loop above showed the
    // dataset still tells them apart.
    EXPECT_EQ(s.rgrGrid->cell(1, 3), QString());
    EXPECT_EQ(s.rgrGrid->cell(0, 4), QStringLiteral("단체1"));
    EXPECT_EQ(s.displayedText(2, 4), QString());

    prompts.answerSaveFile(path("kept.xls"));
    prompts.answerNo();
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    const QList<Rec> recs = readBiff(path("kept.xls"));
    struct Case {
        int row, col;
        quint16 type;
        QVariant value;
    };
    const quint16 n = app::BiffXlsFile::RecNumber, label = app::BiffXlsFile::RecLabel;
    // Cases: a whole double (2000 / 16 = 125) and right-aligned digits ("-1") are written as
    // numbers, and an empty right-aligned text or a NULL number becomes 0. Left-aligned 64-bit and
    // 32-bit numbers are written as their digits, and their NULLs as empty labels.
    const QList<Case> cases = {
        {3, 0, n, 1.0},
        {3, 1, n, 1000.0},
        {4, 2, n, 125.0},                 // a whole double
        {3, 3, label, "단체1"},
        {4, 3, label, ""},                // an empty text
        {5, 4, label, ""},                // a NULL text
        {3, 5, n, -1.0},                  // digits in a text of a right-aligned column
        {4, 5, n, 0.0},                   // its empty text
        {3, 7, n, 0.0},                   // a NULL number
        {4, 7, n, 2000.0},
        {3, 8, label, "1000000000000"},   // left-aligned: its digits
        {5, 8, label, "3000000000000"},
        {3, 9, n, 0.0},                   // no field: 0 when right-aligned
        {3, 10, label, ""},               // else an empty text
        {3, 11, label, "1000"},           // a 64-bit number left-aligned: its digits
        {4, 11, label, ""},               // its NULL: empty, as the grid shows it
        {4, 12, label, "2"},              // a 32-bit one
        {5, 12, label, ""},               // its NULL
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        const Rec *cell = cellAt(recs, c.row, c.col);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->type, c.type);
        if (c.type == n)
            EXPECT_EQ(cell->number, c.value.toDouble());
        else
            EXPECT_EQ(cell->text, c.value.toString());
    }
    // A fraction and a date as the grid shows them.
    for (const auto &[record, column] : {std::pair{0, 2}, std::pair{2, 2}, std::pair{1, 6}}) {
        // 1000 / 16 = 62.5 and 3000 / 16 = 187.5 are not whole, so they are labels carrying the
        // grid's text. The same goes for the date of record 1.
        SCOPED_TRACE(testing::Message() << "record " << record << " column " << column);
        const Rec *cell = cellAt(recs, record + 3, column);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->type, label);
        EXPECT_EQ(cell->text, s.displayedText(record, column));
        EXPECT_FALSE(cell->text.isEmpty());
    }
    EXPECT_TRUE(s.displayedText(0, 2).startsWith(QStringLiteral("62.5")));
    // Left-aligned numbers, NULLs among them, as the grid shows them.
    for (int column : {8, 11, 12})
        for (int record = 0; record < 3; ++record) {
            // Each left-aligned number column, NULL cells included, is written exactly as
            // displayedText reads, record by record.
            SCOPED_TRACE(testing::Message() << "record " << record << " column " << column);
            const Rec *cell = cellAt(recs, record + 3, column);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->type, label);
            EXPECT_EQ(cell->text, s.displayedText(record, column));
        }
    EXPECT_EQ(s.displayedText(1, 11), QString());
    EXPECT_EQ(s.displayedText(2, 12), QString());
}

// The same declaration searched on both data-bound bases, its fields driven
// from the keyboard: the fixed combo, the combo filled by SQL, the code field
// typed and chosen through its lookup.
TEST_P(ListScreens, DeclaredDataBoundListsSearchWithComboAndCodeFields) {
    // 60 sample sales, searched on both bases built from the same declaration.
    sample::createSaleTable(60);
    // Built from the declaration alone: the screen takes its search fields, columns and SQL from
    // sample::saleBands().
    app::TfrmZZS020 bound(nullptr, sample::saleBands());
    bound.setObjectName(QStringLiteral("frmFXS996"));
    app::TfrmFZS040 master(nullptr, sample::saleBands());
    master.setObjectName(QStringLiteral("frmFXS997"));
    // The cast gives the initializer list one pointer type, so both screens run the same checks
    // through their common base.
    for (app::TfrmZZS020 *s : {&bound, static_cast<app::TfrmZZS020 *>(&master)}) {
        SCOPED_TRACE(s->objectName().toStdString());
        s->ensureCreated();
        ASSERT_TRUE(bases_test::showActive(s));
        app::list::SearchFields &f = *s->searchFields();
        auto *band = qobject_cast<QComboBox *>(f.widget("aBand"));
        auto *date = qobject_cast<QComboBox *>(f.widget("aDate"));
        QLineEdit *persons = f.edit("aPersons");
        ASSERT_TRUE(band && date && persons && f.nameLabel("aPersons"));
        // One item for all dates plus 28 dates, which means the dates repeat among the 60 records.
        EXPECT_EQ(date->count(), 29);   // "전체" and the 28 dates
        // Each call searches, moves to the last record so the whole result is read, and collects
        // column 0 of every row.
        const auto results = [s] {
            QTest::mouseClick(s->bbtSearch, Qt::LeftButton);
            QTest::mouseClick(s->sbtLast, Qt::LeftButton);   // the whole result read
            QStringList numbers;
            for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
                numbers.append(s->rgrGrid->cell(r, 0));
            return numbers;
        };
        EXPECT_EQ(results().size(), 60);

        band->setFocus();
        // Two steps down from the first item select the band whose value is "L".
        QTest::keyClick(band, Qt::Key_Down);
        QTest::keyClick(band, Qt::Key_Down);
        EXPECT_EQ(f.value("aBand").toString(), QStringLiteral("L"));
        EXPECT_EQ(results().size(), 31);   // 30,000 .. 60,000
        QTest::keyClick(band, Qt::Key_Up);
        EXPECT_EQ(results().size(), 29);   // under 30,000

        // One more Up returns to the first item, which clears the band filter before the date is
        // tried.
        QTest::keyClick(band, Qt::Key_Up);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Down);
        EXPECT_EQ(f.value("aDate").toString(), QStringLiteral("20261201"));
        // The first date matches records 28 and 56, since the 28 dates repeat along the records.
        EXPECT_EQ(results(), (QStringList{"28", "56"}));
        QTest::keyClick(date, Qt::Key_Up);

        persons->setFocus();
        // Typing a code fills the name label next to it and filters the search.
        QTest::keyClicks(persons, "7");
        EXPECT_EQ(f.nameLabel("aPersons")->text(), QStringLiteral("단체57"));
        EXPECT_EQ(results(), (QStringList{"7", "57"}));

        // F1 opens the lookup; the chosen code replaces the typed one.
        persons->setFocus();
        // withLookup runs the first function, which opens the lookup with F1, and uses the second
        // to pick "12" in that lookup.
        lookup_driver::withLookup([&] { QTest::keyClick(persons, Qt::Key_F1); },
                                  [](app::TfrmFAH010 &d) { lookup_driver::choose(d, QStringLiteral("12")); });
        EXPECT_EQ(persons->text(), QStringLiteral("12"));
        EXPECT_EQ(f.nameLabel("aPersons")->text(), QStringLiteral("단체12"));
        EXPECT_EQ(results(), QStringList{"12"});
        // Clearing the code also clears the name shown beside it.
        persons->clear();
        EXPECT_TRUE(f.nameLabel("aPersons")->text().isEmpty());
        EXPECT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    }
    // The declared Excel name is the dialog's default; the export holds the
    // whole result of the search.
    QTest::mouseClick(bound.bbtSearch, Qt::LeftButton);
    // The first search's result is exported; the dialog's default is the declared name.
    prompts.answerSaveFile(path("bands.xls"));
    prompts.answerNo();
    QTest::mouseClick(bound.bbtExcel, Qt::LeftButton);
    EXPECT_EQ(prompts.fileDialogDefaults().value(0), QStringLiteral("FXS996"));
    // Each of the 306 cells is a number or a text: 1 title, 5 column titles, and 60 rows of 5.
    EXPECT_EQ(readWithXlrd(path("bands.xls")).size(), 1 + 5 + 60 * 5);
}

TEST_P(ListScreens, DataBoundListNavigates) {
    sample::createSaleTable(250);
    TfrmFXS992 s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    // Without an open result the navigation buttons do nothing, and no record is current.
    QTest::mouseClick(s.sbtLast, Qt::LeftButton);   // nothing open: nothing happens
    EXPECT_EQ(s.currentRecord(), -1);
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    QTest::mouseClick(s.sbtNext, Qt::LeftButton);
    EXPECT_EQ(s.currentRecord(), 1);
    // Last fetches past the first 100-record packet, up to record 249, which has EVENT_NO 250.
    QTest::mouseClick(s.sbtLast, Qt::LeftButton);
    EXPECT_EQ(s.currentRecord(), 249);
    EXPECT_EQ(s.rgrGrid->cell(249, 0), QStringLiteral("250"));
    QTest::mouseClick(s.sbtPrior, Qt::LeftButton);
    EXPECT_EQ(s.currentRecord(), 248);
    QTest::mouseClick(s.sbtFirst, Qt::LeftButton);
    EXPECT_EQ(s.currentRecord(), 0);
    // Search is guarded like its button.
    s.bbtSearch->setEnabled(false);
    // If F3 did search, most = 3 would leave only 3 rows. The count stays 250 because the disabled
    // button also blocks its key.
    s.most = 3;
    QTest::keyClick(&s, Qt::Key_F3);
    EXPECT_EQ(s.rgrGrid->rowCount(), 250);
}


// ---- roll-up lists: totals added by the list layer ----

namespace rollup_test {

// A NULL :aEmp lists every employee. The ORDER BY gives the runs that the totals are taken over,
// employee first and then date.
const char *const kSql = "SELECT SALES_EMP_NAME, SALE_DATE, GROUP_NAME, SALE_QTY, SALE_AMT FROM ZT_ROLLUP_SALE "
                         "WHERE (:aEmp IS NULL OR SALES_EMP_NAME = :aEmp) "
                         "ORDER BY SALES_EMP_NAME, SALE_DATE, GROUP_NAME";

// Levels go from the outer to the inner: a total per employee, then a total per day inside it,
// then a grand total. SALE_QTY and SALE_AMT are summed.
app::list::Declaration salesByStaffAndDay() {
    return {.caption = QStringLiteral("기간별 연회매출현황"),
            .sql = QString::fromLatin1(kSql),
            .search = {app::list::TextField(QStringLiteral("aEmp"), QStringLiteral("계약자"))},
            .columns = {cols::Text("SALES_EMP_NAME", "계약자", 80), cols::Text("SALE_DATE", "일자", 80),
                        cols::Text("GROUP_NAME", "단체명", 120), cols::Integer("SALE_QTY", "매출수량", 70),
                        cols::Money("SALE_AMT", "매출금액", 110)},
            .excelName = QStringLiteral("FDS020"),
            .rollup = {.levels = {{"SALES_EMP_NAME", QStringLiteral("계약자계")}, {"SALE_DATE", QStringLiteral("일계")}},
                       .grandTotal = QStringLiteral("총계"),
                       .sums = {"SALE_QTY", "SALE_AMT"}}};
}

// The table is built and filled inside one committed transaction.
void createSales(db::Connection &c) {
    db::Query(c, QStringLiteral("CREATE TABLE ZT_ROLLUP_SALE (SALES_EMP_NAME VARCHAR(20), SALE_DATE VARCHAR(8), "
                                "GROUP_NAME VARCHAR(40), SALE_QTY INTEGER, SALE_AMT BIGINT)"))
        .exec();
    db::Transaction tx(c);
    db::Query ins(c, QStringLiteral("INSERT INTO ZT_ROLLUP_SALE VALUES (:e, :d, :g, :q, :a)"));
    // Rows are stored out of order on purpose. The large amount in the last row makes the totals
    // pass 4×10^18 while staying inside 64 bits.
    const struct {
        const char *emp, *date, *group;
        int qty;
        qint64 amt;
    } rows[] = {
        // Stored out of order: the list's ORDER BY gives the runs.
        {"이순신", "20261201", "D단체", 4, 40000},
        {"김유신", "20261202", "C단체", 3, 3000},
        {"김유신", "20261201", "B단체", 2, 2000},
        {"김유신", "20261201", "A단체", 1, 1000},
        {"이순신", "20261203", "E단체", 0, 4000000000000000000LL},
    };
    // setParam is chained on the same query, so each row is bound and then inserted once.
    for (const auto &r : rows)
        ins.setParam("e", QString::fromUtf8(r.emp)).setParam("d", r.date).setParam("g", QString::fromUtf8(r.group))
            .setParam("q", r.qty).setParam("a", r.amt).exec();
    tx.commit();
}

class RollupScreen : public app::TfrmFZS010 {
public:
    // The list screen is built from the roll-up declaration alone.
    RollupScreen() : TfrmFZS010(nullptr, salesByStaffAndDay()) { setObjectName(QStringLiteral("frmFDS020")); }
};

// Collects every cell's text row by row so that whole grids can be compared at once.
QList<QStringList> gridRows(const platform::Grid &g) {
    QList<QStringList> rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.columnCount(); ++c)
            row.append(g.cell(r, c));
        rows.append(row);
    }
    return rows;
}

} // namespace rollup_test

TEST_P(ListScreens, ARollUpListAddsItsTotalsToTheGridTheWorkbookAndThePrint) {
    using rollup_test::gridRows;
    rollup_test::createSales(db());
    rollup_test::RollupScreen s;
    s.ensureCreated();
    ASSERT_TRUE(bases_test::showActive(&s));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_TRUE(prompts.empty()) << prompts.lastText().toStdString();
    // A day total repeats the employee and puts "일계" in the date column. An employee total puts
    // "계약자계" in the first column with the rest blank. 4×10^18 + 40,000 + 6,000 =
    // 4000000000000046000.
    const QList<QStringList> expected = {
        {"김유신", "20261201", "A단체", "1", "1000"},
        {"김유신", "20261201", "B단체", "2", "2000"},
        {"김유신", "일계", "", "3", "3000"},
        {"김유신", "20261202", "C단체", "3", "3000"},
        {"김유신", "일계", "", "3", "3000"},
        {"계약자계", "", "", "6", "6000"},
        {"이순신", "20261201", "D단체", "4", "40000"},
        {"이순신", "일계", "", "4", "40000"},
        {"이순신", "20261203", "E단체", "0", "4000000000000000000"},
        {"이순신", "일계", "", "0", "4000000000000000000"},
        {"계약자계", "", "", "4", "4000000000000040000"},
        {"총계", "", "", "10", "4000000000000046000"},
    };
    // Totals are real grid rows, in the order the runs end.
    EXPECT_EQ(gridRows(*s.RealGrid10), expected);

    // Excel: the same rows under the title and the column titles, sums as numbers.
    prompts.answerSaveFile(path("rollup"));
    // The roll-up rows go to the workbook too, at sheet row 3 + their grid row.
    prompts.answerNo();
    QTest::mouseClick(s.bbtExcel, Qt::LeftButton);
    const QList<Rec> r = readBiff(path("rollup.xls"));
    ASSERT_TRUE(cellAt(r, 3 + 2, 1));
    EXPECT_EQ(cellAt(r, 3 + 2, 1)->text, QStringLiteral("일계"));
    EXPECT_EQ(cellAt(r, 3 + 5, 0)->text, QStringLiteral("계약자계"));
    // The employee total is a number, not a label, so grid row 5 is sheet row 8.
    EXPECT_EQ(cellAt(r, 3 + 5, 4)->number, 6000.0);
    EXPECT_EQ(cellAt(r, 3 + 11, 0)->text, QStringLiteral("총계"));
    EXPECT_EQ(cellAt(r, 3 + 11, 3)->number, 10.0);
    // The grand total, grid row 11, is the last row written.
    EXPECT_EQ(cellAt(r, 3 + 12, 0), nullptr) << "nothing after the grand total";

    // Print: the standard form lists the totals where the grid has them.
    PdfPrintService service(dir.path());
    QTest::keyClick(&s, Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_EQ(service.written.size(), 1);
    // (The PDF's text runs column by column here: count the totals, not their order.)
    const QString text = test_support::pdfText(service.written[0]);
    // Four day totals, two employee totals and one grand total: seven total rows in the printout.
    EXPECT_EQ(text.count(QStringLiteral("일계")), 4) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("계약자계")), 2);
    EXPECT_EQ(text.count(QStringLiteral("총계")), 1);
    for (const QString &sum : {QStringLiteral("6,000"), QStringLiteral("40,000"),
                               QStringLiteral("4,000,000,000,000,040,000"), QStringLiteral("4,000,000,000,000,046,000")})
        EXPECT_TRUE(text.contains(sum)) << sum.toStdString();

    // A narrower search totals only what it lists; no rows, no totals.
    QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
    // Only 김유신: 3 rows, 2 day totals, 1 employee total and the grand total make 7 rows.
    s.searchField("aEmp")->setText(QStringLiteral("김유신"));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_EQ(s.RealGrid10->rowCount(), 7);
    // The grand total covers only the listed rows: quantity 6, amount 6000.
    EXPECT_EQ(gridRows(*s.RealGrid10).last(), (QStringList{"총계", "", "", "6", "6000"}));
    QTest::mouseClick(s.bbtCancel, Qt::LeftButton);
    s.searchField("aEmp")->setText(QStringLiteral("없는사람"));
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    EXPECT_EQ(s.RealGrid10->rowCount(), 0);
    EXPECT_FALSE(s.resultMode());
    EXPECT_EQ(s.statusMessage(), QStringLiteral("조회된 자료가 없습니다."));
}

TEST_P(ListScreens, ARollUpThatCannotBeSummedStopsTheListWithItsReason) {
    rollup_test::createSales(db());
    // One more row takes the sum past 64 bits.
    db::Query(db(), QStringLiteral("INSERT INTO ZT_ROLLUP_SALE VALUES ('이순신', '20261204', 'F단체', 1, "
                                   "9000000000000000000)"))
        .exec();
    // 4×10^18 + 9×10^18 is more than 2^63 − 1, so the sum cannot be formed.
    rollup_test::RollupScreen s;
    s.ensureCreated();
    QTest::mouseClick(s.bbtSearch, Qt::LeftButton);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::BoxKind::Error);
    // The message names the field whose sum overflowed.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("합계가 너무 커서 낼 수 없습니다: SALE_AMT"));
    // The whole list is refused; no rows are shown at all.
    EXPECT_EQ(s.RealGrid10->rowCount(), 0) << "no half list with wrapped totals";
    EXPECT_FALSE(s.resultMode());
}

// A result read into a grid as its bytes: each cell says what the result
// holds (Korean, NULL, whole numbers in number and text columns, a fraction
// through its value), a number column keeps its numbers, a repeat can be
// blanked, and the workbook is the one a grid of the same texts writes.
TEST_P(ListScreens, AResultLoadedAsItsBytesReadsAndExportsAsItsTexts) {
    // NO is an INTEGER, AMT a BIGINT and RATE a DOUBLE. Row 3 is NULL in every column except NO.
    db::Query(db(), QStringLiteral("CREATE TABLE ZT_GRID_LOAD (NO INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
                                   "AMT BIGINT, RATE DOUBLE PRECISION)"))
        .exec();
    // The SQL doubles the quote to store the text 쌰뷁 'A'.
    db::Query(db(), QStringLiteral("INSERT INTO ZT_GRID_LOAD VALUES (1, '똠방각하', 1500000, 2.5), "
                                   "(2, '똠방각하', -9000000000000000000, 3), (3, NULL, NULL, NULL), "
                                   "(4, '쌰뷁 ''A''', 0, 0.25)"))
        .exec();
    platform::Grid grid;
    // NO is read twice, once into a number column and once into a text column. "NONE" matches no
    // field and the last column has no field name, so both show empty.
    const QList<platform::GridColumn> columns = {
        cols::Integer("NO", "번호", 40), cols::Text("NAME", "이름", 80), cols::Money("AMT", "금액", 80, FooterKind::Sum),
        cols::Text("RATE", "비율", 40), cols::Text("NO", "번호글", 40), cols::Text("NONE", "없음", 40),
        cols::Text(QString(), "빈칸", 40)};
    grid.setColumns(columns);
    db::Query q(db(), QStringLiteral("SELECT NO, NAME, AMT, RATE FROM ZT_GRID_LOAD ORDER BY NO"));
    q.open();
    // The loader reads each fetched row into the grid's cells as bytes; read, blank and append run
    // in that order for each row.
    app::GridLoader rows(grid, q);
    grid.beginLoad();
    for (; !q.eof(); q.next()) {
        rows.read(q);
        // Row 2 repeats row 1's name and is blanked. Row 3's NULL name differs from it and shows
        // empty anyway.
        if (rows.sameAsBefore(1))
            rows.blank(1);
        rows.append();
    }
    grid.endLoad();
    // A fraction reads as the lists have always shown one (ClientDataset::text).
    const QList<QStringList> expected = {{"1", "똠방각하", "1500000", "2.500000", "1", "", ""},
                                         {"2", "", "-9000000000000000000", "3", "2", "", ""},
                                         {"3", "", "", "", "3", "", ""},
                                         {"4", "쌰뷁 'A'", "0", "0.250000", "4", "", ""}};
    // A double with a fraction reads as six decimals ("2.500000"), while the whole double 3 reads
    // as "3".
    ASSERT_EQ(grid.rowCount(), expected.size());
    for (int r = 0; r < grid.rowCount(); ++r) {
        EXPECT_TRUE(grid.model()->packedRow(r));
        EXPECT_EQ(grid.rowCells(r), expected[r]) << "row " << r;
    }
    qint64 v = 0;
    // A number column keeps the value itself: −9×10^18 in the money column and 4 in the NO column.
    EXPECT_TRUE(grid.model()->cellValue(1, 2, &v));
    EXPECT_EQ(v, -9000000000000000000LL);
    EXPECT_TRUE(grid.model()->cellValue(3, 0, &v));
    EXPECT_EQ(v, 4);
    // NULL and a text column both report no number, so sums and exports there go by the text.
    EXPECT_FALSE(grid.model()->cellValue(2, 2, &v)) << "NULL is no number";
    EXPECT_FALSE(grid.model()->cellValue(0, 4, &v)) << "a text column keeps the digits";
    grid.calcFooters();
    // The footer sums the kept numbers and skips NULL: 1,500,000 − 9×10^18 + 0 =
    // −8999999999998500000.
    EXPECT_EQ(grid.footerText(2), QStringLiteral("-8999999999998500000"));

    // The same texts given as texts write the same workbook.
    platform::Grid texts;
    texts.setColumns(columns);
    // The expected texts, added as plain rows, make the reference workbook.
    for (const QStringList &row : expected)
        texts.addRow(row);
    const QString packedFile = app::ExportGridToExcel(&grid, QStringLiteral("목록"), false, path("packed"));
    const QString textFile = app::ExportGridToExcel(&texts, QStringLiteral("목록"), false, path("texts"));
    ASSERT_FALSE(packedFile.isEmpty());
    QFile a(packedFile), b(textFile);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Identical files show the byte-loaded grid exports exactly as its texts would.
    EXPECT_EQ(a.readAll(), b.readAll());
    const QList<Rec> written = readBiff(packedFile);
    ASSERT_TRUE(cellAt(written, 3, 1));
    EXPECT_EQ(cellAt(written, 3, 1)->text, QStringLiteral("똠방각하"));
    // The large negative amount stays a number cell in the workbook.
    EXPECT_EQ(cellAt(written, 4, 2)->number, -9000000000000000000.0);
}

// Tests the builder on its own. It takes the roll-up, the field names in column order and a
// callback, then emits each data row and each total row with a level. Data rows get -1, a total of
// level i gets i, and the grand total gets the number of levels.
TEST(RollupBuilder, TotalsFollowEachRunAndTheLastRow) {
    using app::list::Rollup;
    const QStringList fields = {"A", "B", "N"};
    const struct Case {
        const char *name;
        Rollup rollup;
        QList<QStringList> rows;
        // The callback's level is appended after "|", so rows and levels are compared together.
        QList<QStringList> expected;   // the level after "|"
        QString error;
    } cases[] = {
        {"no rows, no totals", {.levels = {{"A", "소계"}}, .grandTotal = "합계", .sums = {"N"}}, {}, {}, {}},
        {"one level and the grand total",
         {.levels = {{"A", "소계"}}, .grandTotal = "합계", .sums = {"N"}},
         {{"a", "1", "5"}, {"a", "2", ""}, {"b", "1", "-2"}},
         {{"a", "1", "5", "|-1"}, {"a", "2", "", "|-1"}, {"소계", "", "5", "|0"}, {"b", "1", "-2", "|-1"},
          {"소계", "", "-2", "|0"}, {"합계", "", "3", "|1"}},
         {}},
        {"an inner run ends with its outer one",
         {.levels = {{"A", "계"}, {"B", "일계"}}, .sums = {"N"}},
         {{"a", "1", "1"}, {"b", "1", "2"}},
         {{"a", "1", "1", "|-1"}, {"a", "일계", "1", "|1"}, {"계", "", "1", "|0"}, {"b", "1", "2", "|-1"},
          {"b", "일계", "2", "|1"}, {"계", "", "2", "|0"}},
         {}},
        {"a grand total alone", {.grandTotal = "합계", .sums = {"N", "B"}},
         {{"a", "1", "1"}, {"b", "2", "2"}},
         {{"a", "1", "1", "|-1"}, {"b", "2", "2", "|-1"}, {"합계", "3", "3", "|0"}}, {}},
        {"a cell that is no whole number", {.grandTotal = "합계", .sums = {"N"}}, {{"a", "1", "1.5"}}, {},
         "합계를 낼 수 없는 값입니다: N = '1.5'"},
        {"a level the rows do not have", {.levels = {{"X", "계"}}}, {}, {}, "소계 기준 항목이 목록에 없습니다: X"},
        {"a sum past 64 bits", {.grandTotal = "합계", .sums = {"N"}},
         {{"a", "", "9223372036854775807"}, {"a", "", "1"}}, {}, "합계가 너무 커서 낼 수 없습니다: N"},
        {"and below", {.grandTotal = "합계", .sums = {"N"}},
         {{"a", "", "-9223372036854775807"}, {"a", "", "-2"}}, {}, "합계가 너무 커서 낼 수 없습니다: N"},
    };
    // An error case expects the builder to throw before finish returns; a case without an error
    // must not throw.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> got;
        try {
            // The builder writes the total label into its level's field and blanks the inner
            // fields. An empty sum cell counts as 0: 5 and "" total 5.
            app::list::RollupBuilder b(c.rollup, fields, [&](const QStringList &row, int level) {
                got.append(row + QStringList{QStringLiteral("|%1").arg(level)});
            });
            for (const QStringList &row : c.rows)
                b.add(row);
            // finish closes the last runs and adds the grand total. With no rows no total is
            // emitted.
            b.finish();
            EXPECT_TRUE(c.error.isEmpty());
            EXPECT_EQ(got, c.expected);
        } catch (const app::list::RollupError &e) {
            // Unknown level fields, cells that are not whole numbers, and sums past 2^63 − 1 in
            // either direction all come back as this error's message.
            EXPECT_EQ(e.message(), c.error);
        }
    }
}

PILO_DB_TEST_SUITE(ListScreens);

} // namespace list_screens_test
