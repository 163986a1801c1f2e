#pragma once
// Writer of the workbook files the module exports: a minimal worksheet stream
// of consecutive records (BOF, LABEL, NUMBER, EOF), numbers little-endian,
// text cells in code page 949. It streams cell by cell through a buffer into a
// temporary file beside the target and moves it into place only when the last
// record is written, so a failed or abandoned write keeps the old file.
//
//   BiffXlsFile xls(path);
//   if (!xls.begin()) ...;
//   xls.label(0, 0, title);  xls.number(3, 1, 12500);  ...
//   if (!xls.finish()) show(xls.errorString());
#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace app {

class BiffXlsFile {
public:
    enum class Status {
        Ok,
        NotStarted,     // a cell or finish() before begin()
        CannotWrite,    // creating, writing or moving the file into place failed
        TooManyRows,    // a row past the last one a sheet can address
        TooManyColumns, // a column past the last one a sheet can address
        OutOfOrder,     // cells must come row by row, left to right, once each
        Finished,       // a cell or begin() after finish() or cancel()
    };

    // Rows and columns are zero-based. A sheet addresses 65,536 rows (16 bits)
    // and, in the spreadsheet programs that read this format, 256 columns.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // A record's data length is 16 bits; longer texts are cut on a character
    // boundary so the record stays whole.
    static constexpr int MaxLabelBytes = 0xFFFF - 8;

    // Record numbers.
    static constexpr quint16 RecBof = 0x0809;
    static constexpr quint16 RecLabel = 0x0204;
    static constexpr quint16 RecNumber = 0x0203;
    static constexpr quint16 RecEof = 0x000A;

    explicit BiffXlsFile(QString path);
    ~BiffXlsFile();   // an unfinished file is discarded; the old one stays
    BiffXlsFile(const BiffXlsFile &) = delete;
    BiffXlsFile &operator=(const BiffXlsFile &) = delete;

    // Opens the temporary file and writes BOF.
    bool begin();
    // A text cell (LABEL); an empty text gives a label of length 0.
    bool label(int row, int column, const QString &text);
    // A number cell (NUMBER).
    bool number(int row, int column, double value);
    // Writes EOF and moves the file into place.
    bool finish();
    // Drops what was written; the old file stays.
    void cancel();

    Status status() const { return m_status; }
    bool ok() const { return m_error.isEmpty(); }
    // The failure in the module's words; empty while all is well.
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    qint64 bytesWritten() const { return m_written; }

    // The bytes of single records, for tests and for tools that build streams.
    static QByteArray bofRecord();
    static QByteArray labelRecord(int row, int column, const QByteArray &cp949Text);
    static QByteArray numberRecord(int row, int column, double value);
    static QByteArray eofRecord();

private:
    bool cell(int row, int column);
    bool flush();
    bool fail(Status status, const QString &message);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_buffer;
    Status m_status = Status::NotStarted;
    QString m_error;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    qint64 m_written = 0;
};

} // namespace app
