#include "platform/resource_library.h"

#include <QFile>
#include <QtEndian>

namespace platform {
namespace detail_reslib {
constexpr char Magic[] = "PILORES1";
constexpr qsizetype MagicSize = 8;
constexpr qint64 MaxLibrarySize = 64 * 1024 * 1024;
} // namespace detail_reslib

std::optional<ResourceLibrary> ResourceLibrary::load(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > detail_reslib::MaxLibrarySize)
        return std::nullopt;
    return parse(f.readAll());
}

std::optional<ResourceLibrary> ResourceLibrary::parse(const QByteArray &bytes) {
    using namespace detail_reslib;
    if (bytes.size() < MagicSize + 4 || !bytes.startsWith(QByteArray(Magic, MagicSize)))
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = MagicSize;
    const quint32 count = qFromLittleEndian<quint32>(p + pos);
    pos += 4;
    ResourceLibrary lib;
    for (quint32 i = 0; i < count; ++i) {
        if (size - pos < 2)
            return std::nullopt;
        const quint16 nameLen = qFromLittleEndian<quint16>(p + pos);
        pos += 2;
        if (size - pos < nameLen + 4)
            return std::nullopt;
        Entry e;
        e.name = QString::fromLatin1(bytes.constData() + pos, nameLen);
        pos += nameLen;
        const quint32 dataLen = qFromLittleEndian<quint32>(p + pos);
        pos += 4;
        if (static_cast<quint64>(size - pos) < dataLen)
            return std::nullopt;
        e.data = bytes.mid(pos, static_cast<qsizetype>(dataLen));
        pos += static_cast<qsizetype>(dataLen);
        lib.m_entries.append(e);
    }
    return lib;
}

QByteArray ResourceLibrary::build(const QList<Entry> &entries) {
    QByteArray out(detail_reslib::Magic, detail_reslib::MagicSize);
    auto put32 = [&out](quint32 v) {
        uchar b[4];
        qToLittleEndian<quint32>(v, b);
        out.append(reinterpret_cast<const char *>(b), 4);
    };
    put32(static_cast<quint32>(entries.size()));
    for (const Entry &e : entries) {
        const QByteArray name = e.name.toLatin1().left(0xFFFF);
        uchar b[2];
        qToLittleEndian<quint16>(static_cast<quint16>(name.size()), b);
        out.append(reinterpret_cast<const char *>(b), 2);
        out.append(name);
        put32(static_cast<quint32>(e.data.size()));
        out.append(e.data);
    }
    return out;
}

bool ResourceLibrary::contains(const QString &name) const {
    for (const Entry &e : m_entries)
        if (e.name == name)
            return true;
    return false;
}

QByteArray ResourceLibrary::data(const QString &name) const {
    for (const Entry &e : m_entries)
        if (e.name == name)
            return e.data;
    return QByteArray();
}

QImage ResourceLibrary::bitmap(const QString &name) const {
    const QByteArray d = data(name);
    if (d.isEmpty())
        return QImage();
    // Naming the format spares asking every image plugin.
    const char *format = d.startsWith("\x89PNG") ? "PNG" : d.startsWith("BM") ? "BMP" : nullptr;
    return QImage::fromData(d, format);
}

} // namespace platform
