/*
 * Tests the BIFF .xls writer: the fixed bytes of its records; a workbook written as streamStart(),
 * the cells in row and column order, then EOF; and the rule that the target file is replaced only
 * by a successful finish(), keeping the old file's permissions and a link to it. A failure sticks:
 * the first refused call sets status() and errorString(), and every later cell and finish() fails
 * with the old file left in place. Most expected files are built from the writer's own record
 * functions and compared whole. One test reads a workbook back through python3 and xlrd.
 */
#include "app/biff_xls_file.h"
#include "app/excel_export.h"
#include "platform/cp949.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

using app::BiffXlsFile;

namespace biff_xls_test {

// Returns empty for a file that cannot be opened, so a missing file compares unequal to any
// expected contents instead of stopping the test here.
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The expected hex is grouped in two-byte words for reading; the loop strips the spaces before
// comparing it with toHex's lowercase output.
TEST(BiffXlsFile, RecordsHaveTheFixedLayout) {
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *hex;
    } const cases[] = {
        {"BOF", BiffXlsFile::bofRecord(), "0908 0800 0000 1000 0000 0000"},
        {"CODEPAGE 949", BiffXlsFile::codePageRecord(), "4200 0200 b503"},
        {"EOF", BiffXlsFile::eofRecord(), "0a00 0000"},
        {"NUMBER 1.5 at (3,2)", BiffXlsFile::numberRecord(3, 2, 1.5),
         "0302 0e00 0300 0200 0000 0000 0000 0000 f83f"},
        {"NUMBER at the last row", BiffXlsFile::numberRecord(65535, 255, 0),
         "0302 0e00 ffff ff00 0000 0000 0000 0000 0000"},
        {"LABEL of three Korean characters",
         BiffXlsFile::labelRecord(0, 0, platform::cp949::encode(QStringLiteral("똠쌰뷁"))),
         "0402 0e00 0000 0000 0000 0600 8c63 9b58 94ee"},
        {"empty LABEL", BiffXlsFile::labelRecord(4, 1, QByteArray()), "0402 0800 0400 0100 0000 0000"},
    };
    for (const auto &c : cases) {
        const QString hex = QString::fromLatin1(c.bytes.toHex());
        const QString expected = QString::fromLatin1(c.hex).remove(QLatin1Char(' '));
        EXPECT_EQ(hex, expected) << c.what;
    }
}

TEST(BiffXlsFile, WritesBofCodePageCellsInOrderAndEof) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xls");
    BiffXlsFile xls(path);
    ASSERT_TRUE(xls.begin());
    EXPECT_TRUE(xls.label(0, 0, QStringLiteral("단체")));
    EXPECT_TRUE(xls.number(2, 1, -12500));
    ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
    EXPECT_TRUE(xls.ok());
    // The whole file: streamStart(), the two cells' records in call order, and eofRecord().
    const QByteArray expected = BiffXlsFile::streamStart() +
                                BiffXlsFile::labelRecord(0, 0, platform::cp949::encode(QStringLiteral("단체"))) +
                                BiffXlsFile::numberRecord(2, 1, -12500) + BiffXlsFile::eofRecord();
    EXPECT_EQ(readAll(path).toHex(), expected.toHex());
    EXPECT_EQ(xls.bytesWritten(), expected.size());
    // Once a write finishes, the target is the only file in the folder, so nothing the writer used
    // along the way is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.xls"}) << "no temporary file left";
}

// Every text comes out as its own code page 949 bytes, whether it is plain
// ASCII, Korean, mixed, recurring or met after thousands of others.
TEST(BiffXlsFile, EachTextIsWrittenAsItsCodePageBytesHoweverOftenItRecurs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("texts.xls");
    // Empty, digits only, Korean, mixed, a non-ASCII Latin letter, and one longer than
    // MaxLabelBytes.
    QStringList texts = {QString(), "4124120001", QStringLiteral("똠방각하 동문회"), QStringLiteral("a똠"),
                         QStringLiteral("쌰뷁 세미나 2024"), QStringLiteral("é"), QString(BiffXlsFile::MaxLabelBytes + 3, 'x')};
    for (int i = 0; i < 9000; ++i)   // more distinct texts than the writer keeps converted
        texts.append(QStringLiteral("단체%1").arg(i));
    QByteArray expected = BiffXlsFile::streamStart();
    BiffXlsFile xls(path);
    ASSERT_TRUE(xls.begin());
    int row = 0;
    // Two rounds, so every text recurs after more than 9000 others. The second column repeats one
    // of the first six texts on each row.
    for (int round = 0; round < 2; ++round) {
        for (const QString &t : texts) {
            ASSERT_TRUE(xls.label(row, 0, t));
            ASSERT_TRUE(xls.label(row, 1, texts[row % 6]));
            // The expected bytes are cut to MaxLabelBytes by leftBytes and then encoded, so the
            // over-long text is expected in its shortened form.
            const QByteArray first = platform::cp949::encode(platform::cp949::leftBytes(t, BiffXlsFile::MaxLabelBytes));
            expected += BiffXlsFile::labelRecord(row, 0, first) +
                        BiffXlsFile::labelRecord(row, 1, platform::cp949::encode(platform::cp949::leftBytes(
                                                             texts[row % 6], BiffXlsFile::MaxLabelBytes)));
            ++row;
        }
    }
    ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
    expected += BiffXlsFile::eofRecord();
    const QByteArray written = readAll(path);
    ASSERT_EQ(written.size(), expected.size());
    // EXPECT_TRUE on equality rather than EXPECT_EQ, so a failure prints no multi-megabyte arrays.
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(xls.bytesWritten(), expected.size());
}

TEST(BiffXlsFile, RefusesCellsItCannotAddressAndKeepsTheOldFile) {
    struct Case {
        const char *what;
        int row, column;
        BiffXlsFile::Status status;
        const char *message;
    } const cases[] = {
        {"row 65,536", 65536, 0, BiffXlsFile::Status::TooManyRows,
         "Excel 파일의 한 시트에는 65,536행까지만 저장할 수 있습니다."},
        {"row 70,000", 70000, 0, BiffXlsFile::Status::TooManyRows,
         "Excel 파일의 한 시트에는 65,536행까지만 저장할 수 있습니다."},
        {"negative row", -1, 0, BiffXlsFile::Status::TooManyRows,
         "Excel 파일의 한 시트에는 65,536행까지만 저장할 수 있습니다."},
        {"column 256", 5, 256, BiffXlsFile::Status::TooManyColumns,
         "Excel 파일의 한 시트에는 256열까지만 저장할 수 있습니다."},
        {"a cell twice", 3, 3, BiffXlsFile::Status::OutOfOrder,
         "Excel 파일의 셀은 행과 열 순서대로 한 번씩만 쓸 수 있습니다."},
        {"an earlier row", 2, 9, BiffXlsFile::Status::OutOfOrder,
         "Excel 파일의 셀은 행과 열 순서대로 한 번씩만 쓸 수 있습니다."},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.xls");
        writeFile(path, "the old workbook");
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        // Every case starts with a cell at (3,3), so (3,3) again and (2,9) come out of order; a
        // negative row is reported as too many rows.
        ASSERT_TRUE(xls.number(3, 3, 1));
        EXPECT_FALSE(xls.label(c.row, c.column, "x")) << c.what;
        EXPECT_EQ(xls.status(), c.status) << c.what;
        EXPECT_EQ(xls.errorString(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_FALSE(xls.number(65535, 0, 1)) << c.what << ": the first failure stands";
        EXPECT_FALSE(xls.finish()) << c.what;
        EXPECT_FALSE(xls.ok());
        // The refused write must leave the old contents and no other file.
        EXPECT_EQ(readAll(path), QByteArray("the old workbook")) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.xls"}) << c.what;
    }
}

// A run of numbers is the same records as one number() after another, and
// is refused where one of its cells would be, keeping the old file.
TEST(BiffXlsFile, ARunOfNumbersIsWrittenAndRefusedAsItsCellsWouldBe) {
    // These include a value over 32 bits and 2^53-1, the largest integer a double holds exactly.
    const double values[] = {0, -12500, 1.5, 4124120000.0, 9007199254740991.0};
    {
        QTemporaryDir dir;
        BiffXlsFile xls(dir.filePath("run.xls"));
        ASSERT_TRUE(xls.begin());
        ASSERT_TRUE(xls.label(4, 0, QStringLiteral("단체")));
        EXPECT_TRUE(xls.numbers(4, 1, values, 5));
        EXPECT_TRUE(xls.numbers(4, 6, values, 0)) << "an empty run writes nothing";
        // Columns 251 to 255: the run ends exactly on the last of 256 columns.
        EXPECT_TRUE(xls.numbers(65535, 251, values, 5)) << "up to the last column of the last row";
        ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
        QByteArray expected = BiffXlsFile::streamStart() +
                              BiffXlsFile::labelRecord(4, 0, platform::cp949::encode(QStringLiteral("단체")));
        for (int i = 0; i < 5; ++i)
            expected += BiffXlsFile::numberRecord(4, 1 + i, values[i]);
        for (int i = 0; i < 5; ++i)
            expected += BiffXlsFile::numberRecord(65535, 251 + i, values[i]);
        expected += BiffXlsFile::eofRecord();
        EXPECT_EQ(readAll(dir.filePath("run.xls")).toHex(), expected.toHex());
    }
    struct Case {
        const char *what;
        int row, firstColumn, count;
        BiffXlsFile::Status status;
    } const cases[] = {
        {"past the last column", 5, 252, 5, BiffXlsFile::Status::TooManyColumns},
        {"starting on the cell written last", 3, 3, 2, BiffXlsFile::Status::OutOfOrder},
        {"an earlier row", 2, 4, 2, BiffXlsFile::Status::OutOfOrder},
        {"row 65,536", 65536, 0, 1, BiffXlsFile::Status::TooManyRows},
        {"a negative column", 4, -1, 3, BiffXlsFile::Status::TooManyColumns},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.xls");
        writeFile(path, "the old workbook");
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        ASSERT_TRUE(xls.number(3, 3, 1));
        EXPECT_FALSE(xls.numbers(c.row, c.firstColumn, values, c.count)) << c.what;
        EXPECT_EQ(xls.status(), c.status) << c.what;
        EXPECT_FALSE(xls.finish()) << c.what;
        EXPECT_EQ(readAll(path), QByteArray("the old workbook")) << c.what;
    }
}

// Whole numbers in a run, and the bytes labelText() made, give the records
// number() and label() give.
TEST(BiffXlsFile, WholeNumbersAndKeptTextBytesAreTheRecordsOfTheCellCalls) {
    // The same range as the numbers test, negative 2^53-1 included, given as integers so
    // wholeNumbers must turn them into the same doubles number() gets.
    const qint64 whole[] = {0, -12500, 4124120000LL, 9007199254740991LL, -9007199254740991LL};
    // The last text is two-byte characters: MaxLabelBytes/2+5 of them come to MaxLabelBytes+10
    // bytes, so the cut must fall between characters.
    const QStringList texts = {QString(), "2024-12-01", QStringLiteral("똠방각하 동문회"), QStringLiteral("a똠"),
                               QString(BiffXlsFile::MaxLabelBytes + 3, 'x'),
                               QString(BiffXlsFile::MaxLabelBytes / 2 + 5, QChar(0xB2E8))};
    QTemporaryDir dir;
    const auto write = [&](const QString &name, bool byValue) {
        BiffXlsFile xls(dir.filePath(name));
        EXPECT_TRUE(xls.begin());
        int row = 0;
        for (const QString &t : texts) {
            if (byValue) {
                EXPECT_TRUE(xls.wholeNumbers(row, 0, whole, 5));
                EXPECT_TRUE(xls.labelBytes(row, 5, BiffXlsFile::labelText(t)));
            } else {
                for (int i = 0; i < 5; ++i)
                    EXPECT_TRUE(xls.number(row, i, double(whole[i])));
                EXPECT_TRUE(xls.label(row, 5, t));
            }
            ++row;
        }
        EXPECT_TRUE(xls.finish());
        return readAll(dir.filePath(name));
    };
    const QByteArray byCell = write("cells.xls", false);
    // The file is longer than one cut label, so the long texts did reach it.
    EXPECT_GT(byCell.size(), BiffXlsFile::MaxLabelBytes);
    // Writing whole runs and labelText() bytes must give the very file the single cell calls gave.
    EXPECT_TRUE(write("values.xls", true) == byCell);

    BiffXlsFile xls(dir.filePath("refused.xls"));
    ASSERT_TRUE(xls.begin());
    ASSERT_TRUE(xls.number(3, 3, 1));
    // A run starting at (3,2) after (3,3) is refused, as a number() there would be.
    EXPECT_FALSE(xls.wholeNumbers(3, 2, whole, 2));
    EXPECT_EQ(xls.status(), BiffXlsFile::Status::OutOfOrder);
}

// An export column's text cells are the LABEL records of what the column
// shows, whether a text recurs (as the same storage or as an equal copy),
// is met once, is empty or is too long to be kept, also once the column has
// been found to hold texts that seldom recur.
TEST(ColumnLabels, WriteTheLabelsOfWhatTheColumnShows) {
    using namespace platform::cols;
    const platform::GridColumn date = Date("EVENT_DATE", "행사일", 90);
    const platform::GridColumn text = Text("GROUP_NAME", "단체명", 140).withFormat("9999-99");
    QStringList recurring = {QString(), "20241201", QStringLiteral("필로골프회"), "Seoul Tour", "2024",
                             QString(70, QChar(0xB2E8)), QString(64, QChar(0xB2E8)),
                             QStringLiteral("a똠") + QString(80, 'b')};
    // Forty date-like texts, with x's added after the first 28; for example i = 30 gives day 30 %
    // 28 + 1 = 3 and one x, "20241203x".
    for (int i = 0; i < 40; ++i)
        recurring.append(QStringLiteral("202412%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')) + QString(i / 28, 'x'));
    struct Case {
        const char *what;
        platform::GridColumn column;
        bool shown;
        int rows;
        std::function<QString(int)> cell;
    } const cases[] = {
        {"recurring, shared", date, true, 3000, [&](int i) { return recurring[i % recurring.size()]; }},
        {"recurring, copies", date, true, 3000,
         [&](int i) { return QString(recurring[i % recurring.size()].constData(), recurring[i % recurring.size()].size()); }},
        {"stored as it is, not as shown", text, false, 3000, [&](int i) { return recurring[(i * 7) % recurring.size()]; }},
        {"a format of the column shown", text, true, 3000, [&](int i) { return recurring[(i * 7) % recurring.size()]; }},
        {"each text once", date, true, 5000, [](int i) { return QStringLiteral("단체%1").arg(i); }},
        {"recurring after unique ones", date, true, 5000,
         [&](int i) { return i < 2500 ? QString::number(i) : recurring[i % recurring.size()]; }},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        BiffXlsFile kept(dir.filePath("kept.xls")), direct(dir.filePath("direct.xls"));
        ASSERT_TRUE(kept.begin());
        ASSERT_TRUE(direct.begin());
        // Each row is written twice: through ColumnLabels to kept.xls, and as label() of the shown
        // text of the raw value to direct.xls. The two files must match byte for byte.
        app::ColumnLabels labels(c.column, c.shown);
        // When the case is not shown, a default GridColumn is used, matching the column's
        // stored-as-it-is case.
        platform::cellfmt::ShownText shown(c.shown ? c.column : platform::GridColumn{});
        for (int i = 0; i < c.rows; ++i) {
            const QString raw = c.cell(i);
            ASSERT_TRUE(labels.write(kept, i, 1, raw)) << c.what;
            ASSERT_TRUE(direct.label(i, 1, shown(raw))) << c.what;
        }
        ASSERT_TRUE(kept.finish());
        ASSERT_TRUE(direct.finish());
        const QByteArray expected = readAll(dir.filePath("direct.xls"));
        // An empty LABEL record is 12 bytes (the empty LABEL case above), so every row put at
        // least one record in the file.
        EXPECT_GT(expected.size(), c.rows * 12) << c.what;
        EXPECT_TRUE(readAll(dir.filePath("kept.xls")) == expected) << c.what;
    }
}

TEST(BiffXlsFile, TheLastAddressableRowIsWritten) {
    QTemporaryDir dir;
    BiffXlsFile xls(dir.filePath("edge.xls"));
    ASSERT_TRUE(xls.begin());
    // (65535, 255) is the last cell the record's fields can address.
    EXPECT_TRUE(xls.number(65535, 255, 7));
    EXPECT_TRUE(xls.finish());
    EXPECT_TRUE(readAll(dir.filePath("edge.xls")).contains(BiffXlsFile::numberRecord(65535, 255, 7)));
}

TEST(BiffXlsFile, ReplacesAnExistingFileOnlyWhenFinished) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xls");
    writeFile(path, "old");
    {
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        // The cell is written, then the object is destroyed unfinished while the old file is still
        // in place.
        xls.label(0, 0, "abandoned");
        EXPECT_EQ(readAll(path), QByteArray("old")) << "nothing replaced while writing";
    }   // destroyed unfinished
    EXPECT_EQ(readAll(path), QByteArray("old"));
    {
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        xls.label(0, 0, "new");
        xls.cancel();
        // Once cancelled, finish() fails and the old file is left as it was.
        EXPECT_FALSE(xls.finish());
    }
    EXPECT_EQ(readAll(path), QByteArray("old"));
    BiffXlsFile xls(path);
    ASSERT_TRUE(xls.begin());
    xls.label(0, 0, "new");
    ASSERT_TRUE(xls.finish());
    EXPECT_TRUE(readAll(path).startsWith(BiffXlsFile::streamStart()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.xls"});
}

// The new file takes the place of the old one as the old one was: its
// permissions, and a link to it stays a link.
TEST(BiffXlsFile, ReplacingKeepsTheOldFilesPermissionsAndFollowsALink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("real.xls");
    writeFile(target, "old");
    // Owner read-write and group read, so the test can check that the replacement keeps them.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath("link.xls");
    ASSERT_TRUE(QFile::link(target, link));
    BiffXlsFile xls(link);
    ASSERT_TRUE(xls.begin());
    xls.number(0, 0, 1);
    ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(readAll(target).startsWith(BiffXlsFile::streamStart()));
    // Owner, group and others (Qt also reports the owner's rights as the user's).
    EXPECT_EQ(QFile::permissions(target) & 0xF0FF, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // QDir::System is added so special files are counted too; the two files are real.xls and
    // link.xls.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2) << "no temporary file left";

    // A file the user may not write is not replaced.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
    if (!QFileInfo(target).isWritable()) {   // not when running with rights that write any file
        const QByteArray before = readAll(target);
        BiffXlsFile again(target);
        // An unwritable target is refused by begin(), before any cell is taken.
        EXPECT_FALSE(again.begin());
        EXPECT_EQ(again.status(), BiffXlsFile::Status::CannotWrite);
        EXPECT_EQ(readAll(target), before);
    }
}

TEST(BiffXlsFile, ReportsAFileItCannotCreate) {
    QTemporaryDir dir;
    const struct {
        const char *what;
        QString path;
        const char *message;
    } cases[] = {
        {"missing folder", dir.filePath("no/such/folder/a.xls"), "Excel 파일로 저장할 수 없습니다."},
        {"a folder in the way", dir.path(), "Excel 파일로 저장할 수 없습니다."},
        {"no name", QString(), "저장할 파일 이름을 지정하지 않았습니다."},
    };
    for (const auto &c : cases) {
        BiffXlsFile xls(c.path);
        EXPECT_FALSE(xls.begin()) << c.what;
        EXPECT_EQ(xls.status(), BiffXlsFile::Status::CannotWrite) << c.what;
        EXPECT_EQ(xls.errorString(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_FALSE(xls.label(0, 0, "x"));
        EXPECT_FALSE(xls.finish());
    }
}

TEST(BiffXlsFile, CellsBeforeBeginAreRefused) {
    QTemporaryDir dir;
    BiffXlsFile xls(dir.filePath("a.xls"));
    // Without begin() a cell is refused as NotStarted, and no file is created.
    EXPECT_FALSE(xls.label(0, 0, "x"));
    EXPECT_EQ(xls.status(), BiffXlsFile::Status::NotStarted);
    EXPECT_FALSE(xls.finish());
    EXPECT_FALSE(QFile::exists(dir.filePath("a.xls")));
}

TEST(BiffXlsFile, LongTextsAreCutOnACharacterBoundarySoTheRecordStaysWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xls");
    const QString text = QStringLiteral("A") + QString(40000, QChar(0xB2E8));   // "단" x 40000
    BiffXlsFile xls(path);
    ASSERT_TRUE(xls.begin());
    ASSERT_TRUE(xls.label(0, 0, text));
    ASSERT_TRUE(xls.finish());
    const QByteArray bytes = readAll(path);
    const qsizetype start = BiffXlsFile::streamStart().size();
    const QByteArray label = bytes.mid(start, bytes.size() - start - 4);
    // Bytes 2-3 of the record are its little-endian body length, and bytes 10-11 are the text's
    // byte count; the text starts at byte 12.
    const int length = quint8(label[2]) | quint8(label[3]) << 8;
    const int textLength = quint8(label[10]) | quint8(label[11]) << 8;
    EXPECT_EQ(length, label.size() - 4);
    EXPECT_EQ(textLength, length - 8);
    // The 'A' takes one byte and each of the other characters two, so the cut keeps as many whole
    // characters as fit after it. With a 256-byte limit this gives 1 + 2*127 = 255, dropping the
    // byte that would split a character.
    EXPECT_EQ(textLength, 1 + 2 * ((BiffXlsFile::MaxLabelBytes - 1) / 2));
    // The bytes kept decode to the 'A' and (textLength-1)/2 whole characters, with no half
    // character at the end.
    EXPECT_EQ(platform::cp949::decode(label.mid(12)), text.left(1 + (textLength - 1) / 2));
}

// A workbook of several pieces (the buffer written out each time it fills)
// holds every record in order; one left unfinished or cancelled between its
// pieces leaves the old file and nothing else.
TEST(BiffXlsFile, AWorkbookOfManyPiecesIsWholeAndOneLeftUnfinishedLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xls");
    writeFile(path, "old");
    constexpr int rows = 65536, columns = 10;   // 11.8 MB: two full pieces and part of a third
    QByteArray expected = BiffXlsFile::streamStart();
    // 18 bytes a NUMBER record, plus room for the labels and the header.
    expected.reserve(qsizetype(rows) * columns * 18 + 1024);
    for (int r = 0; r < rows; ++r) {
        expected += BiffXlsFile::labelRecord(r, 0, platform::cp949::encode(QStringLiteral("단체%1").arg(r % 97)));
        for (int c = 1; c < columns; ++c)
            expected += BiffXlsFile::numberRecord(r, c, double(r) * 16 + c);
    }
    expected += BiffXlsFile::eofRecord();
    // The file spans more than two WriteSize pieces, so writing it crosses piece boundaries.
    ASSERT_GT(expected.size(), 2 * BiffXlsFile::WriteSize);
    const auto writeRows = [&](BiffXlsFile &xls, int upTo) {
        for (int r = 0; r < upTo; ++r) {
            if (!xls.label(r, 0, QStringLiteral("단체%1").arg(r % 97)))
                return false;
            for (int c = 1; c < columns; ++c)
                if (!xls.number(r, c, double(r) * 16 + c))
                    return false;
        }
        return true;
    };
    {
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        ASSERT_TRUE(writeRows(xls, rows / 2));   // past the first piece
        EXPECT_EQ(readAll(path), QByteArray("old"));
    }   // destroyed unfinished
    EXPECT_EQ(readAll(path), QByteArray("old"));
    // Abandoning the write after pieces were already written out still leaves only the old file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.xls"}) << "no temporary file left";
    {
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        ASSERT_TRUE(writeRows(xls, rows / 2));
        xls.cancel();
        // After cancel() every cell is refused.
        EXPECT_FALSE(xls.label(rows / 2, 0, "x"));
        EXPECT_FALSE(xls.finish());
    }
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.xls"});

    BiffXlsFile xls(path);
    ASSERT_TRUE(xls.begin());
    ASSERT_TRUE(writeRows(xls, rows));
    ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
    const QByteArray written = readAll(path);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(xls.bytesWritten(), expected.size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.xls"});
}

// A piece the system refuses (here: the process may not make a file that
// large) fails the write, whichever piece it was: the cells after it are
// refused or finish() says so, the old file stays and nothing else is left.
// For a piece before the last the limit goes before finish(): the pieces
// after the refused one could be written then, and a file with a hole in it
// must still not be taken for a finished one.
TEST(BiffXlsFile, APieceTheSystemRefusesFailsTheWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("limited.xls");
    writeFile(path, "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);   // a refused write, not a killed process
    struct Case {
        const char *what;
        qint64 limit;          // the largest file the process may make
        bool liftBeforeFinish;
    } const cases[] = {
        {"the first piece", BiffXlsFile::WriteSize / 2, true},
        {"the second piece", BiffXlsFile::WriteSize + BiffXlsFile::WriteSize / 2, true},
        {"the last piece, written at finish", 2 * BiffXlsFile::WriteSize + 4096, false},
    };
    constexpr int rows = 60000;   // of ten numbers, 18 bytes each: 10.8 MB
    for (const Case &c : cases) {
        rlimit limited = before;
        // Only the soft limit is lowered, so the test can raise it again.
        limited.rlim_cur = rlim_t(c.limit);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0) << c.what;
        BiffXlsFile xls(path);
        bool ok = xls.begin();
        // The loop stops at the first refused call; the status reached there is the one checked.
        for (int r = 0; ok && r < rows; ++r)
            for (int col = 0; ok && col < 10; ++col)
                ok = xls.number(r, col, r + col);
        if (c.liftBeforeFinish)
            setrlimit(RLIMIT_FSIZE, &before);
        ok = ok && xls.finish();
        // Restored after every case, so the next case and the later tests run without the limit.
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(xls.status(), BiffXlsFile::Status::CannotWrite) << c.what;
        EXPECT_EQ(xls.errorString(), QStringLiteral("Excel 파일로 저장할 수 없습니다.")) << c.what;
        EXPECT_EQ(readAll(path), QByteArray("old")) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"limited.xls"}) << c.what;
    }
    std::signal(SIGXFSZ, oldHandler);
}

// A workbook read back by a reader that is not ours: xlrd, told nothing of
// the encoding (the CODEPAGE record names it).
TEST(BiffXlsFile, ReadsBackInASpreadsheetReader) {
    QTemporaryDir dir;
    // A Korean file name, so the path handed to python3 is non-ASCII too.
    const QString path = dir.filePath("단체목록.xls");
    {
        BiffXlsFile xls(path);
        ASSERT_TRUE(xls.begin());
        // The layout the grid export writes: title, a blank row, column titles
        // (a hidden column among them), then the data rows.
        xls.label(0, 0, QStringLiteral("단체 관리 목록"));
        const QStringList titles = {QStringLiteral("행사번호"), QStringLiteral("단체명"),
                                    QStringLiteral("금액"), QStringLiteral("숨김코드")};
        for (int j = 0; j < titles.size(); ++j)
            xls.label(2, j, titles[j]);
        xls.label(3, 0, "4124120001");
        xls.label(3, 1, QStringLiteral("똠방각하 쌰뷁 골프회"));
        xls.number(3, 2, 1234567);
        xls.label(3, 3, "H1");
        xls.label(4, 0, "4124120002");
        xls.label(4, 1, QString());          // an empty text cell
        xls.number(4, 2, 0);                 // an empty number cell
        xls.label(4, 3, "H2");
        // xlrd caps sheets of this old format version at 16,384 rows, so the
        // last row it is shown is that one; rows beyond are checked byte-wise.
        xls.number(16383, 2, -0.5);
        ASSERT_TRUE(xls.finish()) << xls.errorString().toStdString();
    }
    const QString script = QStringLiteral(R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
sh = book.sheet_by_index(0)
cells = []
for r in range(sh.nrows):
    for c in range(sh.ncols):
        cell = sh.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        cells.append([r, c, 'n' if cell.ctype == xlrd.XL_CELL_NUMBER else 't', cell.value])
print(json.dumps({'rows': sh.nrows, 'cols': sh.ncols, 'cells': cells}))
)");
    QProcess py;
    // xlrd is given only the path; it must find the encoding in the file itself.
    py.start("/usr/bin/python3", {"-c", script, path});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString()
                                << "(scripts/setup installs python3-xlrd)";
    const QJsonObject result = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    // 16,384 rows, because the last row written is 16383; four columns, from the titles row.
    EXPECT_EQ(result["rows"].toInt(), 16384);
    EXPECT_EQ(result["cols"].toInt(), 4);
    QMap<QPair<int, int>, QJsonArray> cells;
    for (const QJsonValue &v : result["cells"].toArray()) {
        const QJsonArray a = v.toArray();
        cells.insert({a[0].toInt(), a[1].toInt()}, a);
    }
    auto text = [&](int r, int c) {
        const QJsonArray a = cells.value({r, c});
        return a.size() == 4 && a[2].toString() == "t" ? a[3].toString() : QStringLiteral("<not text>");
    };
    auto num = [&](int r, int c) {
        const QJsonArray a = cells.value({r, c});
        return a.size() == 4 && a[2].toString() == "n" ? a[3].toDouble() : -999.0;
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("단체 관리 목록"));
    // Row 1 is left blank and holds no cell.
    EXPECT_FALSE(cells.contains({1, 0}));
    EXPECT_EQ(text(2, 0), QStringLiteral("행사번호"));
    EXPECT_EQ(text(2, 3), QStringLiteral("숨김코드"));
    EXPECT_EQ(text(3, 0), "4124120001");
    EXPECT_EQ(text(3, 1), QStringLiteral("똠방각하 쌰뷁 골프회"));
    EXPECT_DOUBLE_EQ(num(3, 2), 1234567);
    EXPECT_EQ(text(3, 3), "H1");
    EXPECT_EQ(text(4, 3), "H2");
    // A zero written as a number reads back as a number cell, not as an empty one.
    EXPECT_DOUBLE_EQ(num(4, 2), 0);
    EXPECT_DOUBLE_EQ(num(16383, 2), -0.5);
    // xlrd reports an empty label as an empty cell or an empty text.
    EXPECT_TRUE(!cells.contains({4, 1}) || text(4, 1).isEmpty());
}

} // namespace biff_xls_test
