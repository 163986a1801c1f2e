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
#include <QList>
#include <QString>

#include <functional>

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
// Writes the captions of the header bands over the given grid columns (in
// that order, sheet column i for columns[i]) into sheet row 1: each caption
// once, over the first of the neighbouring columns it spans. False when the
// file cannot be written.
bool writeBandRow(BiffXlsFile &xls, const platform::Grid &grid, const QList<int> &columns);

// Writes the grid as a BiffXlsFile: the title in row 0 (only when not empty),
// the band captions in row 1 (writeBandRow), the titles of all columns in
// row 2 (hidden ones too, one sheet column each), grid row i in sheet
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
    void step(int done);
    // Whether the progress window has been shown (tests, and the bench).
    bool shown() const { return m_shown; }
    // How long the task may run before the window appears (ms); tests lower it.
    static void setShowAfter(int ms);
    static int showAfter();

private:
    struct State;
    State *m_state;
    bool m_shown = false;
};

} // namespace app
