#include "app/biff_xls_file.h"

#include "platform/cp949.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace biff_detail {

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

inline void appendCodePage(QByteArray &out) {
    putHeader(out, BiffXlsFile::RecCodePage, 2);
    put16(out, BiffXlsFile::CodePage949);
}

inline void appendEof(QByteArray &out) { putHeader(out, BiffXlsFile::RecEof, 0); }

QString cannotWrite() { return QStringLiteral("Excel 파일로 저장할 수 없습니다."); }

// The permissions a new file gets (those of the umask), or those of the
// file it replaces.
mode_t fileMode(const QString &target) {
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the file `from` in the place of `to` in one step, as rename() does.
// When `to` exists, the two are exchanged and the old one's new name removed:
// a rename over an existing file makes ext4 write the new file's data out
// at once (its guard for programs that replace a file without a sync), and
// the next replacement of that file then waits for those writes to end
// before it can drop the old pages. An export is written again from the
// database whenever it is wanted, so it leaves the writing to the system's
// own schedule as any new file's.
bool replaceFile(const QByteArray &from, const QByteArray &to) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        if (::unlink(from.constData()) == 0)
            return true;
        // The old file could not go: put it back; the new one is the
        // temporary file again and goes with it.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
            return false;
        return true;   // the new file stays in place; the old one under the temporary name
    }
    // No file to exchange with (or a file system without exchange): a rename.
#endif
    return std::rename(from.constData(), to.constData()) == 0;
}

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
    // A link is followed: the file it names is replaced, the link stays.
    QFileInfo target(m_path);
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    m_target = target.absoluteFilePath();
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return fail(Status::CannotWrite, cannotWrite());
    m_file = std::make_unique<QTemporaryFile>(m_target + QStringLiteral(".XXXXXX"));
    m_file->setAutoRemove(true);
    if (!m_file->open()) {
        m_file.reset();
        return fail(Status::CannotWrite, cannotWrite());
    }
    m_status = Status::Ok;
    m_error.clear();
    m_buffer.reset(new char[kBuffer]);   // not cleared: every byte is written before it is read
    m_used = 0;
    m_lastCell = -1;
    m_written = 0;
    const QByteArray start = streamStart();
    std::memcpy(m_buffer.get(), start.constData(), size_t(start.size()));
    m_used = start.size();
    return true;
}

bool BiffXlsFile::refuse(int row, int column) {
    if (m_status == Status::NotStarted)
        return fail(Status::NotStarted, QStringLiteral("Excel 파일을 쓰기 전에 begin()을 불러야 합니다."));
    if (m_status != Status::Ok)
        return false;   // the first failure stands
    cancel();
    if (row < 0 || row >= MaxRows)
        return fail(Status::TooManyRows, QStringLiteral("Excel 파일의 한 시트에는 65,536행까지만 저장할 수 있습니다."));
    if (column < 0 || column >= MaxColumns)
        return fail(Status::TooManyColumns, QStringLiteral("Excel 파일의 한 시트에는 256열까지만 저장할 수 있습니다."));
    return fail(Status::OutOfOrder, QStringLiteral("Excel 파일의 셀은 행과 열 순서대로 한 번씩만 쓸 수 있습니다."));
}

QByteArray BiffXlsFile::labelText(QStringView text) {
    if (text.size() <= MaxLabelBytes) {
        QByteArray ascii(text.size(), Qt::Uninitialized);
        if (copyAscii(text.utf16(), text.size(), ascii.data()))
            return ascii;
    }
    if (2 * text.size() <= MaxLabelBytes) {
        QByteArray bytes(2 * text.size(), Qt::Uninitialized);
        bytes.truncate(platform::cp949::fromUtf16Into(text, bytes.data()));
        return bytes;
    }
    const QString whole = text.toString();
    QByteArray bytes = platform::cp949::encode(whole);
    if (bytes.size() > MaxLabelBytes)
        bytes = platform::cp949::encode(platform::cp949::leftBytes(whole, MaxLabelBytes));
    return bytes;
}

bool BiffXlsFile::encodedLabel(int row, int column, QStringView text) {
    if (2 * text.size() <= MaxLabelBytes) {
        // Straight into the record: the buffer has room for the longest.
        char *p = m_buffer.get() + m_used;
        const qsizetype n = platform::cp949::fromUtf16Into(text, p + 12);
        putLabelHeader(p, row, column, n);
        m_used += 12 + n;
        return m_used < kChunk || flush();
    }
    const QByteArray bytes = labelText(text);
    return putLabel(row, column, bytes.constData(), bytes.size());
}

bool BiffXlsFile::longUtf8Label(int row, int column, QByteArrayView utf8) {
    const QByteArray bytes = labelText(QString::fromUtf8(utf8));
    return putLabel(row, column, bytes.constData(), bytes.size());
}

bool BiffXlsFile::flush() {
    if (m_used == 0)
        return true;
    const qint64 n = m_file->write(m_buffer.get(), m_used);
    if (n != m_used) {
        cancel();
        return fail(Status::CannotWrite, cannotWrite());
    }
    m_written += n;
    m_used = 0;
    return true;
}

bool BiffXlsFile::finish() {
    if (m_status == Status::NotStarted)
        return fail(Status::NotStarted, QStringLiteral("Excel 파일을 쓰기 전에 begin()을 불러야 합니다."));
    if (m_status != Status::Ok || !m_file)
        return false;
    const QByteArray eof = eofRecord();
    std::memcpy(m_buffer.get() + m_used, eof.constData(), size_t(eof.size()));
    m_used += eof.size();
    if (!flush())
        return false;
    // Closed, given the permissions of the file it replaces, and put in its
    // place in one step.
    const QString temporary = m_file->fileName();
    const mode_t mode = fileMode(m_target);
    const bool ok = m_file->flush() && ::fchmod(m_file->handle(), mode) == 0 &&
                    (m_file->close(), m_file->error() == QFileDevice::NoError) &&
                    replaceFile(QFile::encodeName(temporary), QFile::encodeName(m_target));
    if (!ok) {
        cancel();
        return fail(Status::CannotWrite, cannotWrite());
    }
    m_file->setAutoRemove(false);   // it is the target now
    m_file.reset();
    m_buffer.reset();
    m_status = Status::Finished;
    return true;
}

void BiffXlsFile::cancel() {
    m_file.reset();   // the temporary file is removed, the old file stays
    m_buffer.reset();
    m_used = 0;
    if (m_status == Status::Ok || m_status == Status::NotStarted)
        m_status = Status::Finished;
}

QByteArray BiffXlsFile::bofRecord() {
    QByteArray out;
    appendBof(out);
    return out;
}

QByteArray BiffXlsFile::codePageRecord() {
    QByteArray out;
    appendCodePage(out);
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
