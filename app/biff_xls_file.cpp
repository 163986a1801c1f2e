#include "app/biff_xls_file.h"

#include "platform/cp949.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace app {
namespace biff_detail {

constexpr int kBufferSize = 256 * 1024;

inline void put16(QByteArray &out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void putHeader(QByteArray &out, quint16 record, quint16 length) {
    put16(out, record);
    put16(out, length);
}

inline void appendLabel(QByteArray &out, int row, int column, const QByteArray &text) {
    const auto len = static_cast<quint16>(text.size());
    putHeader(out, BiffXlsFile::RecLabel, static_cast<quint16>(8 + len));
    put16(out, static_cast<quint16>(row));
    put16(out, static_cast<quint16>(column));
    put16(out, 0);   // cell format index
    put16(out, len);
    out.append(text);
}

inline void appendNumber(QByteArray &out, int row, int column, double value) {
    putHeader(out, BiffXlsFile::RecNumber, 14);
    put16(out, static_cast<quint16>(row));
    put16(out, static_cast<quint16>(column));
    put16(out, 0);   // cell format index
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

inline void appendBof(QByteArray &out) {
    putHeader(out, BiffXlsFile::RecBof, 8);
    put16(out, 0x0000);   // version
    put16(out, 0x0010);   // stream type: worksheet
    put16(out, 0);
    put16(out, 0);
}

inline void appendEof(QByteArray &out) { putHeader(out, BiffXlsFile::RecEof, 0); }

} // namespace biff_detail

using namespace biff_detail;

BiffXlsFile::BiffXlsFile(QString path) : m_path(std::move(path)) {}

BiffXlsFile::~BiffXlsFile() { cancel(); }

bool BiffXlsFile::fail(Status status, const QString &message) {
    m_status = status;
    m_error = message;
    return false;
}

bool BiffXlsFile::begin() {
    if (m_file || m_status == Status::Finished)
        return fail(Status::Finished, QStringLiteral("Excel 파일을 이미 쓰기 시작했습니다."));
    if (m_path.isEmpty())
        return fail(Status::CannotWrite, QStringLiteral("저장할 파일 이름을 지정하지 않았습니다."));
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {   // we buffer ourselves
        m_file.reset();
        return fail(Status::CannotWrite, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    }
    m_status = Status::Ok;
    m_error.clear();
    m_buffer.clear();
    m_buffer.reserve(kBufferSize + 0x10000 + 16);
    m_lastRow = -1;
    m_lastColumn = -1;
    m_written = 0;
    appendBof(m_buffer);
    return true;
}

bool BiffXlsFile::cell(int row, int column) {
    if (m_status == Status::NotStarted)
        return fail(Status::NotStarted, QStringLiteral("Excel 파일을 쓰기 전에 begin()을 불러야 합니다."));
    if (m_status != Status::Ok)
        return false;   // the first failure stands
    if (row < 0 || row >= MaxRows) {
        cancel();
        return fail(Status::TooManyRows,
                    QStringLiteral("Excel 파일의 한 시트에는 65,536행까지만 저장할 수 있습니다."));
    }
    if (column < 0 || column >= MaxColumns) {
        cancel();
        return fail(Status::TooManyColumns,
                    QStringLiteral("Excel 파일의 한 시트에는 256열까지만 저장할 수 있습니다."));
    }
    if (row < m_lastRow || (row == m_lastRow && column <= m_lastColumn)) {
        cancel();
        return fail(Status::OutOfOrder,
                    QStringLiteral("Excel 파일의 셀은 행과 열 순서대로 한 번씩만 쓸 수 있습니다."));
    }
    m_lastRow = row;
    m_lastColumn = column;
    return true;
}

bool BiffXlsFile::label(int row, int column, const QString &text) {
    if (!cell(row, column))
        return false;
    // Most cells are plain ASCII (numbers as text, codes, dates): those bytes
    // are the characters themselves, no conversion needed.
    const qsizetype n = text.size();
    bool ascii = n <= MaxLabelBytes;
    for (qsizetype i = 0; ascii && i < n; ++i)
        ascii = text.at(i).unicode() < 0x80;
    if (ascii) {
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + 12 + n);
        char *p = m_buffer.data() + at;
        qToLittleEndian<quint16>(RecLabel, p);
        qToLittleEndian<quint16>(static_cast<quint16>(8 + n), p + 2);
        qToLittleEndian<quint16>(static_cast<quint16>(row), p + 4);
        qToLittleEndian<quint16>(static_cast<quint16>(column), p + 6);
        qToLittleEndian<quint16>(0, p + 8);
        qToLittleEndian<quint16>(static_cast<quint16>(n), p + 10);
        const QChar *src = text.constData();
        for (qsizetype i = 0; i < n; ++i)
            p[12 + i] = static_cast<char>(src[i].unicode());
    } else {
        QByteArray bytes = platform::cp949::encode(text);
        if (bytes.size() > MaxLabelBytes)
            bytes = platform::cp949::encode(platform::cp949::leftBytes(text, MaxLabelBytes));
        appendLabel(m_buffer, row, column, bytes);
    }
    return m_buffer.size() < kBufferSize || flush();
}

bool BiffXlsFile::number(int row, int column, double value) {
    if (!cell(row, column))
        return false;
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + 18);
    char *p = m_buffer.data() + at;
    qToLittleEndian<quint16>(RecNumber, p);
    qToLittleEndian<quint16>(14, p + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(row), p + 4);
    qToLittleEndian<quint16>(static_cast<quint16>(column), p + 6);
    qToLittleEndian<quint16>(0, p + 8);
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, p + 10);
    return m_buffer.size() < kBufferSize || flush();
}

bool BiffXlsFile::flush() {
    if (m_buffer.isEmpty())
        return true;
    const qint64 n = m_file->write(m_buffer);
    if (n != m_buffer.size()) {
        cancel();
        return fail(Status::CannotWrite, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    }
    m_written += n;
    m_buffer.resize(0);   // keeps the capacity
    return true;
}

bool BiffXlsFile::finish() {
    if (m_status == Status::NotStarted)
        return fail(Status::NotStarted, QStringLiteral("Excel 파일을 쓰기 전에 begin()을 불러야 합니다."));
    if (m_status != Status::Ok || !m_file)
        return false;
    appendEof(m_buffer);
    if (!flush())
        return false;
    if (!m_file->commit()) {
        m_file.reset();
        return fail(Status::CannotWrite, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    }
    m_file.reset();
    m_status = Status::Finished;
    return true;
}

void BiffXlsFile::cancel() {
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();   // the temporary file is removed, the old file stays
    }
    m_buffer.clear();
    if (m_status == Status::Ok || m_status == Status::NotStarted)
        m_status = Status::Finished;
}

QByteArray BiffXlsFile::bofRecord() {
    QByteArray out;
    appendBof(out);
    return out;
}

QByteArray BiffXlsFile::labelRecord(int row, int column, const QByteArray &cp949Text) {
    QByteArray out;
    appendLabel(out, row, column, cp949Text.left(MaxLabelBytes));
    return out;
}

QByteArray BiffXlsFile::numberRecord(int row, int column, double value) {
    QByteArray out;
    appendNumber(out, row, column, value);
    return out;
}

QByteArray BiffXlsFile::eofRecord() {
    QByteArray out;
    appendEof(out);
    return out;
}

} // namespace app
