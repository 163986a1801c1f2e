#pragma once
// Exporting a grid to a workbook file (BiffXlsFile) and the standard use of
// an Excel button.
//
// Result convention of the export routines: a text beginning with "^" is a
// failure and the rest is the message to show; any other text is the path of
// the written file.
//
//   QString result;
//   ExportGridToExcel(RealGrid10, windowTitle(), true, QString(), result);
//   // or, as an Excel button does it (hourglass, error box, "open it?"):
//   ExcelButtonExport(RealGrid10, windowTitle(), programId());
#include "app/biff_xls_file.h"
#include "platform/grid/cell_format.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <functional>
#include <vector>

class QWidget;

namespace platform {
class Grid;
}

namespace app {

// The filter of the Excel save dialogs (the module writes "Excel 파일(*.xls)|*.xls").
QString excelDialogFilter();
// The name with the extension ".xls" in place of any other (added when it has
// none); ".XLS" is turned into ".xls".
QString withXlsExtension(const QString &fileName);

// Messages of the export routines.
namespace excel_msg {
QString noFileName();      // "저장할 파일 이름을 지정하지 않았습니다."
QString cannotWrite();     // "Excel 파일로 저장할 수 없습니다."
QString tooManyRows(int rows, int mostRows);
QString tooManyColumns(int columns, int mostColumns);
QString openQuestion();    // "저장한 Excel 파일을 불러올까요?"
} // namespace excel_msg

// The first sheet row of the data: the title in row 0, the captions of the
// grid's header bands in row 1 (empty without any), the column titles in
// row 2.
constexpr int kExcelFirstDataRow = 3;

class BiffXlsFile;

// The text cells of one column of an export: the code page 949 bytes of
// what a cell shows are kept for the texts that recur in the column (group
// names, dates, codes), so a cell whose stored text was met before is
// written from those bytes, without laying out what it shows (a date's mask)
// or converting it again. A column whose texts seldom recur is soon written
// cell by cell. One object a column for one export.
class ColumnLabels {
public:
    // shown: cells are written as the column shows them (its display
    // format); otherwise as stored.
    ColumnLabels(const platform::GridColumn &column, bool shown)
        : m_shown(shown ? column : platform::GridColumn{}), m_asStored(!shown) {}
    // The LABEL of the cell of stored text raw at (row, column).
    bool write(BiffXlsFile &xls, int row, int column, const QString &raw) {
        const qsizetype n = raw.size();
        if (m_direct || n == 0 || n > kLongest)
            return writeDirect(xls, row, column, raw);
        if (m_slots.empty())
            m_slots.resize(size_t(kSlots));
        ++m_looked;
        // A text has kWays places from the one of its hash on; the first
        // free one takes a new text, and when none is free they are taken in
        // turn.
        const size_t home = placeOf(raw.constData(), n);
        for (size_t k = 0; k < kWays; ++k) {
            Slot &slot = m_slots[(home + k) & (kSlots - 1)];
            const qsizetype size = slot.raw.size();
            if (size == n && (slot.raw.isSharedWith(raw) || sameUnits(slot.raw.constData(), raw.constData(), n))) {
                ++m_found;
                return xls.keptLabel(row, column, slot.label);
            }
            if (size == 0)
                return writeNew(xls, row, column, raw, slot);
        }
        return writeNew(xls, row, column, raw, m_slots[(home + (m_turn++ % kWays)) & (kSlots - 1)]);
    }
    // The same for a cell kept as its UTF-8 bytes, its recurring texts kept
    // by their bytes. A text met the first time (or in a column whose texts
    // seldom recur) is converted from its bytes straight into the record
    // when the column writes it as stored; one written as it shows lays out
    // the stored text (dates and times, ASCII: widened into one text kept
    // for the column, no new text a cell).
    bool writeUtf8(BiffXlsFile &xls, int row, int column, QByteArrayView utf8) {
        const qsizetype n = utf8.size();
        if (m_direct || n == 0 || n > kLongestBytes)
            return writeUtf8Direct(xls, row, column, utf8);
        if (m_byteSlots.empty())
            m_byteSlots.resize(size_t(kSlots));
        ++m_looked;
        const size_t home = placeOfBytes(utf8.data(), n);
        for (size_t k = 0; k < kWays; ++k) {
            ByteSlot &slot = m_byteSlots[(home + k) & (kSlots - 1)];
            if (slot.rawSize == n && sameBytes(slot.raw, utf8.data(), n)) {
                ++m_found;
                return xls.keptLabel(row, column, slot.label);
            }
            if (slot.rawSize == 0)
                return writeNewUtf8(xls, row, column, utf8, slot);
        }
        return writeNewUtf8(xls, row, column, utf8, m_byteSlots[(home + (m_turn++ % kWays)) & (kSlots - 1)]);
    }
    // What a cell of stored text raw shows (valid until the next call).
    QStringView shown(const QString &raw) { return m_shown(raw); }

private:
    static constexpr qsizetype kSlots = 256;
    static constexpr size_t kWays = 4;
    // Longer texts are written directly; a kept one's bytes fit a short label.
    static constexpr qsizetype kLongest = BiffXlsFile::ShortLabel / 2;
    static constexpr int kWindow = 1024;        // lookups between looks at how many were found
    struct Slot {
        QString raw;
        BiffXlsFile::KeptLabel label;
    };
    // A kept text of UTF-8 bytes: its bytes (at most kLongestBytes; code page
    // 949 takes no more, so its label fits a short one), 0 when free.
    static constexpr qsizetype kLongestBytes = BiffXlsFile::ShortLabel;
    struct ByteSlot {
        qsizetype rawSize = 0;
        char raw[kLongestBytes] = {};
        BiffXlsFile::KeptLabel label;
    };
    // Whether n bytes (1 to kLongestBytes) at a and b are the same, eight at
    // a time (the last eight overlapping the ones before).
    static bool sameBytes(const char *a, const char *b, qsizetype n) {
        const auto word = [](const char *p) {
            quint64 w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        if (n < 8)
            return std::memcmp(a, b, size_t(n)) == 0;
        quint64 differ = word(a + n - 8) ^ word(b + n - 8);
        for (qsizetype at = 0; at + 8 < n; at += 8)
            differ |= word(a + at) ^ word(b + at);
        return differ == 0;
    }
    static size_t placeOfBytes(const char *p, qsizetype n) {
        quint64 a = 0, b = 0;
        if (n >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 8, 8);
        } else {
            std::memcpy(&a, p, size_t(n));
        }
        const quint64 h = (a ^ quint64(n)) * 0x9E3779B97F4A7C15ULL ^ b * 0xC2B2AE3D27D4EB4FULL;
        return size_t(h >> 56);
    }
    // The first place of a text: a hash of its length and its first and
    // last four units (the texts in a place are compared in whole), from
    // the high bits of the products, which depend on every bit.
    static size_t placeOf(const QChar *p, qsizetype n) {
        quint64 a = 0, b = 0;
        if (n >= 4) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 4, 8);
        } else {
            std::memcpy(&a, p, size_t(n) * sizeof(QChar));
        }
        const quint64 h = (a ^ quint64(n)) * 0x9E3779B97F4A7C15ULL ^ b * 0xC2B2AE3D27D4EB4FULL;
        return size_t(h >> 56);
    }
    static_assert(kSlots == 256, "placeOf gives eight bits");
    // Whether n UTF-16 units at a and b are the same, four at a time (the
    // last four overlapping the ones before when n is not a multiple).
    static bool sameUnits(const QChar *a, const QChar *b, qsizetype n) {
        const auto word = [](const QChar *p) {
            quint64 w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        if (n < 4) {
            for (qsizetype at = 0; at < n; ++at)
                if (a[at] != b[at])
                    return false;
            return true;
        }
        quint64 differ = word(a + n - 4) ^ word(b + n - 4);
        for (qsizetype at = 0; at + 4 < n; at += 4)
            differ |= word(a + at) ^ word(b + at);
        return differ == 0;
    }
    // The stored text of UTF-8 bytes, in m_raw (valid until the next call).
    const QString &rawText(QByteArrayView utf8);
    bool writeDirect(BiffXlsFile &xls, int row, int column, const QString &raw);
    bool writeUtf8Direct(BiffXlsFile &xls, int row, int column, QByteArrayView utf8);
    bool writeNewUtf8(BiffXlsFile &xls, int row, int column, QByteArrayView utf8, ByteSlot &slot);
    // Whether the texts of this column seldom recur, after another window of
    // look-ups: the kept texts then go.
    bool seldomRecur();
    bool writeNew(BiffXlsFile &xls, int row, int column, const QString &raw, Slot &slot);

    platform::cellfmt::ShownText m_shown;
    bool m_asStored = true;   // written as stored, not as shown
    QString m_raw;
    std::vector<Slot> m_slots;
    std::vector<ByteSlot> m_byteSlots;
    int m_looked = 0;
    int m_found = 0;
    size_t m_turn = 0;
    bool m_direct = false;   // the texts seldom recur
};

// Writes the grid as a BiffXlsFile: the title in row 0 (only when not empty),
// row 1 empty (header bands are not written), the titles of all columns in
// row 2 (hidden ones too, one sheet column each; not the template's own row
// id column), grid row i in sheet
// row i + 3. A numeric column (other than 8-bit unsigned) whose display format
// has no "-" gives NUMBER cells (an empty cell is 0), every other cell a
// LABEL. With ask set, the save dialog owned by the grid asks for the name
// (pre-filled with defaultName); otherwise defaultName is the file name.
// A grid too large for a sheet is refused before anything is written; the
// file is written to a temporary file and moved into place, so a failure
// keeps the previous file.
void ExportGridToExcel(platform::Grid *grid, const QString &title, bool ask, const QString &defaultName,
                       QString &result);
QString ExportGridToExcel(platform::Grid *grid, const QString &title, bool ask, const QString &defaultName);

// The standard use by an Excel button: the hourglass, the export with the
// dialog, an error box for a "^" result, otherwise the question
// "저장한 Excel 파일을 불러올까요?" and on Yes the file opened with its
// program. The cursor is restored in every case. Returns the result text.
QString ExcelButtonExport(platform::Grid *grid, const QString &title, const QString &defaultName);

// The hourglass for the lifetime of the object (nests).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Progress of a long search or export: after a short while a progress window
// with the count appears; step() keeps the window painting (user input is
// held back until the task ends). Cheap to call for every row.
class LongTaskProgress {
public:
    LongTaskProgress(QWidget *owner, const QString &label, int total);
    ~LongTaskProgress();
    LongTaskProgress(const LongTaskProgress &) = delete;
    LongTaskProgress &operator=(const LongTaskProgress &) = delete;
    void step(int done) {
        // Looking at the clock every row would cost more than the row itself.
        if ((done & 255) != 0 && done != m_total)
            return;
        stepNow(done);
    }
    // Whether the progress window has been shown (tests, and the bench).
    bool shown() const { return m_shown; }
    // How long the task may run before the window appears (ms); tests lower it.
    static void setShowAfter(int ms);
    static int showAfter();

private:
    void stepNow(int done);
    struct State;
    State *m_state;
    int m_total = 0;
    bool m_shown = false;
};

} // namespace app
