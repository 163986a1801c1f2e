#include "platform/resource_library.h"

#include <QFile>
#include <QtEndian>

#include <png.h>

namespace platform {
namespace detail_reslib {
constexpr char Magic[] = "PILORES1";
constexpr qsizetype MagicSize = 8;
constexpr qint64 MaxLibrarySize = 64 * 1024 * 1024;
constexpr png_uint_32 MaxImageSide = 8192;

// A PNG decoded by libpng straight into an image: grey pictures (a mask) as
// 8-bit grey, others (palettes included) as 32-bit RGB, with alpha only when
// they have one. Qt's
// image reader would first load its image-format plugins to ask which of
// them reads PNG. A null image when the bytes are not a readable PNG.
QImage decodePng(const QByteArray &bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size())))
        return QImage();
    if (image.width == 0 || image.height == 0 || image.width > MaxImageSide || image.height > MaxImageSide) {
        png_image_free(&image);
        return QImage();
    }
    if (image.format & PNG_FORMAT_FLAG_LINEAR) {
        // 16 bits a channel: libpng would convert through linear light;
        // Qt's reader keeps the values as stored (the resource packer stores
        // 8-bit pictures, so this is only for libraries made elsewhere).
        png_image_free(&image);
        return QImage::fromData(bytes, "PNG");
    }
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    const bool grey = !(image.format & PNG_FORMAT_FLAG_COLOR) && !alpha;
    QImage::Format target = QImage::Format_Grayscale8;
    if (grey) {
        image.format = PNG_FORMAT_GRAY;
    } else {
        // QImage's 32-bit formats hold a pixel as one 0xAARRGGBB word; an
        // opaque picture gets 0xFF alpha from libpng.
        image.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
        target = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
    QImage out(static_cast<int>(image.width), static_cast<int>(image.height), target);
    if (out.isNull() ||
        !png_image_finish_read(&image, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()), nullptr)) {
        png_image_free(&image);
        return QImage();
    }
    return out;
}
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
    if (d.startsWith("\x89PNG\r\n\x1a\n"))
        return detail_reslib::decodePng(d);
    // Naming the format spares probing the image plugins for it.
    return QImage::fromData(d, d.startsWith("BM") ? "BMP" : nullptr);
}

} // namespace platform
