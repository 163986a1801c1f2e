#include "app/excel_export.h"

#include "app/biff_xls_file.h"
#include "platform/cp949.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/prompts.h"
#include "platform/widgets/edit_widgets.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <cstring>
#include <vector>

namespace app {

namespace excel_detail {

int g_showAfterMs = 700;

// How many rows ahead an export asks for the memory of the rows it writes.
constexpr int kExportAhead = 8;

// Numeric columns of the grid give NUMBER cells unless their display format
// holds a "-" (a mask that only looks numeric); 8-bit unsigned columns are
// written as text, as the spreadsheet programs of the suite expect.
bool numberColumn(const platform::GridColumn &c) {
    using platform::DataType;
    switch (c.type) {
    case DataType::Short:
    case DataType::Small:
    case DataType::Word:
    case DataType::Long:
    case DataType::Int64:
    case DataType::Float:
        return !c.format.contains(QLatin1Char('-'));
    default:
        return false;
    }
}

// Dates and times are written as the user sees them; other text as stored.
bool shownAsDisplayed(const platform::GridColumn &c) {
    using platform::DataType;
    return c.type == DataType::Date || c.type == DataType::Time || c.type == DataType::DateTime;
}

} // namespace excel_detail

const QString &ColumnLabels::rawText(QByteArrayView utf8) {
    const qsizetype n = utf8.size();
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.data());
    bool ascii = true;
    for (qsizetype k = 0; k < n && ascii; ++k)
        ascii = bytes[k] < 0x80;
    // A kept label's slot may share the text: then it gets a new one.
    if (!ascii || !m_raw.isDetached()) {
        m_raw = QString::fromUtf8(utf8);
        return m_raw;
    }
    m_raw.resize(n);
    char16_t *to = reinterpret_cast<char16_t *>(m_raw.data());
    for (qsizetype k = 0; k < n; ++k)
        to[k] = bytes[k];
    return m_raw;
}

bool ColumnLabels::writeDirect(BiffXlsFile &xls, int row, int column, const QString &raw) {
    return xls.label(row, column, m_shown(raw));
}

bool ColumnLabels::seldomRecur() {
    if (m_looked < kWindow)
        return false;
    // Fewer than half found: the texts of this column seldom recur.
    m_direct = m_found * 2 < m_looked;
    m_looked = m_found = 0;
    if (m_direct) {
        m_slots = {};
        m_byteSlots = {};
    }
    return m_direct;
}

bool ColumnLabels::writeUtf8Direct(BiffXlsFile &xls, int row, int column, QByteArrayView utf8) {
    if (m_asStored)
        return xls.utf8Label(row, column, utf8);
    return xls.label(row, column, m_shown(rawText(utf8)));
}

bool ColumnLabels::writeNewUtf8(BiffXlsFile &xls, int row, int column, QByteArrayView utf8, ByteSlot &slot) {
    if (seldomRecur())
        return writeUtf8Direct(xls, row, column, utf8);
    if (m_asStored) {
        char bytes[kLongestBytes];
        const qsizetype size = platform::cp949::fromUtf8Into(utf8, bytes);   // no longer than the UTF-8
        BiffXlsFile::keepLabel(slot.label, bytes, size);
    } else {
        const QByteArray bytes = BiffXlsFile::labelText(m_shown(rawText(utf8)));
        if (bytes.size() > BiffXlsFile::ShortLabel)   // not kept
            return xls.labelBytes(row, column, bytes);
        BiffXlsFile::keepLabel(slot.label, bytes.constData(), bytes.size());
    }
    std::memcpy(slot.raw, utf8.data(), size_t(utf8.size()));
    slot.rawSize = utf8.size();
    return xls.keptLabel(row, column, slot.label);
}

bool ColumnLabels::writeNew(BiffXlsFile &xls, int row, int column, const QString &raw, Slot &slot) {
    if (seldomRecur())
        return xls.label(row, column, m_shown(raw));
    const QByteArray bytes = BiffXlsFile::labelText(m_shown(raw));
    if (bytes.size() > BiffXlsFile::ShortLabel)   // not kept
        return xls.labelBytes(row, column, bytes);
    BiffXlsFile::keepLabel(slot.label, bytes.constData(), bytes.size());
    slot.raw = raw;
    return xls.keptLabel(row, column, slot.label);
}

QString excelDialogFilter() { return QStringLiteral("Excel 파일(*.xls)"); }

QString withXlsExtension(const QString &fileName) {
    const int slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) {
        if (fileName.mid(dot) == QLatin1String(".xls"))
            return fileName;
        return fileName.left(dot) + QStringLiteral(".xls");
    }
    return fileName + QStringLiteral(".xls");
}

namespace excel_msg {
QString noFileName() { return QStringLiteral("저장할 파일 이름을 지정하지 않았습니다."); }
QString cannotWrite() { return QStringLiteral("Excel 파일로 저장할 수 없습니다."); }
QString tooManyRows(int rows, int mostRows) {
    return QStringLiteral("자료가 %1건으로 Excel 파일 한 장에 담을 수 있는 %2건을 넘습니다.\r\n"
                          "조회 조건을 좁혀 다시 조회하십시오.")
        .arg(platform::formatThousands(rows), platform::formatThousands(mostRows));
}
QString tooManyColumns(int columns, int mostColumns) {
    return QStringLiteral("항목이 %1개로 Excel 파일 한 장에 담을 수 있는 %2개를 넘습니다.").arg(columns).arg(mostColumns);
}
QString openQuestion() { return QStringLiteral("저장한 Excel 파일을 불러올까요?"); }
} // namespace excel_msg

void ExportGridToExcel(platform::Grid *grid, const QString &title, bool ask, const QString &defaultName,
                       QString &result) {
    QString fileName = defaultName;
    if (ask)
        fileName = platform::Prompts::instance().saveFileName(grid, QStringLiteral("다른 이름으로 저장"), defaultName,
                                                              excelDialogFilter(), false);
    if (fileName.trimmed().isEmpty()) {
        result = QLatin1Char('^') + excel_msg::noFileName();
        return;
    }
    fileName = withXlsExtension(fileName);

    const int rows = grid->rowCount();
    int columns = grid->columnCount();
    while (columns > 0 && grid->column(columns - 1).internal)
        --columns;
    const int mostRows = BiffXlsFile::MaxRows - kExcelFirstDataRow;
    if (rows > mostRows) {
        result = QLatin1Char('^') + excel_msg::tooManyRows(rows, mostRows);
        return;
    }
    if (columns > BiffXlsFile::MaxColumns) {
        result = QLatin1Char('^') + excel_msg::tooManyColumns(columns, BiffXlsFile::MaxColumns);
        return;
    }

    QList<platform::GridColumn> cols;
    QList<bool> asNumber;
    cols.reserve(columns);
    for (int j = 0; j < columns; ++j) {
        cols.append(grid->column(j));
        asNumber.append(excel_detail::numberColumn(cols.back()));
    }

    BiffXlsFile xls(fileName);
    const auto failed = [&] {
        xls.cancel();
        result = QLatin1Char('^') + excel_msg::cannotWrite();
    };
    if (!xls.begin())
        return failed();
    if (!title.isEmpty() && !xls.label(0, 0, title))
        return failed();
    for (int j = 0; j < columns; ++j)
        if (!xls.label(2, j, cols[j].title))
            return failed();

    // The cells as the grid's model holds them: a number column's cell gives
    // the whole number it was filled from (see GridModel::rowValues), else its
    // stored text is read ("1500000"), without going through what the cell
    // shows. Neighbouring number columns are one segment, written together
    // when the row holds all their values; every other column is one of its own.
    struct Segment {
        int first;
        int count;
        bool numbers;
    };
    std::vector<Segment> segments;
    std::vector<ColumnLabels> labels;   // for every column, used by the text ones
    labels.reserve(size_t(columns));
    std::vector<int> texts;             // their characters are read
    for (int j = 0; j < columns; ++j) {
        labels.emplace_back(cols[j], excel_detail::shownAsDisplayed(cols[j]));
        if (!asNumber[j])
            texts.push_back(j);
        if (asNumber[j] && !segments.empty() && segments.back().numbers)
            ++segments.back().count;
        else
            segments.push_back({j, 1, bool(asNumber[j])});
    }
    constexpr qint64 exact = 1LL << 53;   // whole numbers a double holds exactly
    const platform::GridModel *model = grid->model();
    std::vector<double> run(size_t(columns) + 1);
    std::vector<qint64> packedValues(static_cast<size_t>(columns));
    QString valueText;
    // Whether every value of the segment is a whole number a double holds
    // exactly (NoValue lies outside that range too).
    const auto allExact = [&](const Segment &g, const qint64 *values) {
        quint64 outside = 0;
        for (int j = g.first; j < g.first + g.count; ++j)
            outside |= quint64(values[j] + (exact - 1)) >= quint64(2 * exact - 1);
        return outside == 0;
    };
    // The cells of a number segment one by one, consecutive values still
    // together: a cell without its value (values[j] NoValue, or no values)
    // from its text, textOf(j).
    const auto numberCells = [&](int sheetRow, const Segment &g, const qint64 *values, const auto &textOf) {
        int runFirst = 0, runCount = 0;
        const auto endRun = [&] {
            const bool written = xls.numbers(sheetRow, runFirst, run.data(), runCount);
            runCount = 0;
            return written;
        };
        for (int j = g.first; j < g.first + g.count; ++j) {
            if (values) {
                const qint64 value = values[j];
                if (value > -exact && value < exact) {
                    if (runCount == 0)
                        runFirst = j;
                    run[size_t(runCount++)] = static_cast<double>(value);
                    continue;
                }
            }
            if (runCount > 0 && !endRun())
                return false;
            const QString &raw = textOf(j);
            bool ok = true;
            qint64 whole = 0;
            if (raw.isEmpty()) {
                ok = xls.number(sheetRow, j, 0);
            } else if (platform::cellfmt::parseDigits(raw, &whole) && whole > -exact && whole < exact) {
                ok = xls.number(sheetRow, j, static_cast<double>(whole));
            } else {
                bool isNumber = false;
                const double v = platform::cellfmt::parseDouble(raw, &isNumber);
                if (raw.trimmed().isEmpty())
                    ok = xls.number(sheetRow, j, 0);
                else
                    ok = isNumber ? xls.number(sheetRow, j, v) : xls.label(sheetRow, j, raw);
            }
            if (!ok)
                return false;
        }
        return runCount == 0 || endRun();
    };
    LongTaskProgress progress(grid, QStringLiteral("Excel 파일로 저장하고 있습니다."), rows);
    for (int i = 0; i < rows; ++i) {
        const int sheetRow = i + kExcelFirstDataRow;
        if (const char *record = model->row(i).packed) {
            // A packed row: its texts converted from their bytes, its numbers
            // written from their 8 bytes; a text is made only for a cell of
            // another kind (a number column's text, a text column's number).
            for (const Segment &g : segments) {
                if (!g.numbers) {
                    const int j = g.first;
                    const platform::GridModel::PackedCell cell = model->packedCell(record, j);
                    if (!(cell.whole ? labels[size_t(j)].write(xls, sheetRow, j, valueText = model->text(i, j))
                                     : labels[size_t(j)].writeUtf8(xls, sheetRow, j, QByteArrayView(cell.data, cell.size))))
                        return failed();
                    continue;
                }
                // Runs of whole numbers a double holds exactly go out
                // together, straight from their 8 bytes (which lie one after
                // the other in the record); any other cell is written on its
                // own from its value or text.
                const int end = g.first + g.count;
                for (int j = g.first; j < end;) {
                    const int written = xls.wholeNumbersWhile(
                        sheetRow, j, end - j, exact, model->packedCell(record, j).data, model->packedEnds(record) + j,
                        platform::GridModel::kWholeMark, platform::GridModel::kWholeMark);
                    if (written < 0)
                        return failed();
                    j += written;
                    if (j == end)
                        break;
                    // Cell j: not whole, or outside what a double holds exactly.
                    if (!model->cellValue(i, j, &packedValues[size_t(j)]))
                        packedValues[size_t(j)] = platform::GridModel::NoValue;
                    if (!numberCells(sheetRow, Segment{j, 1, true}, packedValues.data(),
                                     [&](int c) -> const QString & { return valueText = model->text(i, c); }))
                        return failed();
                    ++j;
                }
            }
            progress.step(i + 1);
            continue;
        }
        // Each row's cells, and each text's characters, are blocks of their
        // own, wherever the heap put them: asked for some rows ahead, they
        // are in the cache when their row comes instead of costing a wait
        // on memory each.
        if (i + 2 * excel_detail::kExportAhead < rows && !model->packedRow(i + 2 * excel_detail::kExportAhead)) {
            const QString *further = model->row(i + 2 * excel_detail::kExportAhead).cells.constData();
            for (int j : texts)
                __builtin_prefetch(further + j);
        }
        if (i + excel_detail::kExportAhead < rows && !model->packedRow(i + excel_detail::kExportAhead)) {
            const QString *ahead = model->row(i + excel_detail::kExportAhead).cells.constData();
            for (int j : texts)
                __builtin_prefetch(ahead[j].constData());
        }
        const QString *cells = model->row(i).cells.constData();
        const qint64 *values = model->rowValues(i);
        // A cell given only its value has no text of its own: its digits.
        const auto textOf = [&](int j) -> const QString & {
            return cells[j].isNull() && values && values[j] != platform::GridModel::NoValue
                       ? (valueText = platform::cellfmt::digitsText(values[j]))
                       : cells[j];
        };
        for (const Segment &g : segments) {
            if (!g.numbers) {
                const int j = g.first;
                if (!labels[size_t(j)].write(xls, sheetRow, j, textOf(j)))
                    return failed();
                continue;
            }
            const bool written = values && allExact(g, values)
                                     ? xls.wholeNumbers(sheetRow, g.first, values + g.first, g.count)
                                     : numberCells(sheetRow, g, values, textOf);
            if (!written)
                return failed();
        }
        progress.step(i + 1);
    }
    if (!xls.finish())
        return failed();
    result = fileName;
}

QString ExportGridToExcel(platform::Grid *grid, const QString &title, bool ask, const QString &defaultName) {
    QString result;
    ExportGridToExcel(grid, title, ask, defaultName, result);
    return result;
}

QString ExcelButtonExport(platform::Grid *grid, const QString &title, const QString &defaultName) {
    WaitCursor wait;
    QString result;
    ExportGridToExcel(grid, title, true, defaultName, result);
    if (result.startsWith(QLatin1Char('^'))) {
        platform::ErrorBox(result.mid(1));
        return result;
    }
    if (platform::ConfirmYesNo(excel_msg::openQuestion()))
        platform::Prompts::instance().openWithProgram(result);
    return result;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

struct LongTaskProgress::State {
    QPointer<QWidget> owner;
    QString label;
    int total = 0;
    QElapsedTimer started;
    qint64 lastPaint = 0;
    QProgressDialog *dialog = nullptr;
};

void LongTaskProgress::setShowAfter(int ms) { excel_detail::g_showAfterMs = ms; }
int LongTaskProgress::showAfter() { return excel_detail::g_showAfterMs; }

LongTaskProgress::LongTaskProgress(QWidget *owner, const QString &label, int total)
    : m_state(new State), m_total(total) {
    m_state->owner = owner;
    m_state->label = label;
    m_state->total = total;
    m_state->started.start();
}

LongTaskProgress::~LongTaskProgress() {
    delete m_state->dialog;
    delete m_state;
}

void LongTaskProgress::stepNow(int done) {
    const qint64 now = m_state->started.elapsed();
    if (!m_state->dialog) {
        if (now < excel_detail::g_showAfterMs || done >= m_state->total)
            return;
        QWidget *parent = m_state->owner ? m_state->owner->window() : nullptr;
        m_state->dialog = new QProgressDialog(m_state->label, QString(), 0, qMax(1, m_state->total), parent);
        m_state->dialog->setObjectName(QStringLiteral("dlgLongTaskProgress"));
        m_state->dialog->setWindowTitle(platform::applicationTitle());
        m_state->dialog->setCancelButton(nullptr);
        m_state->dialog->setMinimumDuration(0);
        m_state->dialog->setAutoClose(false);
        m_state->dialog->setAutoReset(false);
        m_state->dialog->show();
        m_shown = true;
    }
    if (now - m_state->lastPaint < 100 && done != m_state->total)
        return;
    m_state->lastPaint = now;
    m_state->dialog->setValue(qMin(done, m_state->dialog->maximum()));
    m_state->dialog->setLabelText(m_state->label + QStringLiteral("\n%1 / %2").arg(done).arg(m_state->total));
    // Keeps the windows painting; clicks and keys wait until the task ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace app
