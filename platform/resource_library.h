#pragma once
// A resource library of our own ("MainImg.dll" beside the executable): named
// images in one file. Format, all integers little-endian:
//   "PILORES1"                      8 bytes
//   count                           uint32
//   count times: name length        uint16, then the name (ASCII)
//                data length        uint32, then the data (an image file: PNG, BMP, ...)
// The build makes it from the images in resources/ (resources/mainimg_pack).
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

class ResourceLibrary {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    // Loads the file; nothing when it is missing or not such a library.
    static std::optional<ResourceLibrary> load(const QString &path);
    static std::optional<ResourceLibrary> parse(const QByteArray &bytes);
    static QByteArray build(const QList<Entry> &entries);

    bool contains(const QString &name) const;
    QByteArray data(const QString &name) const;   // empty when absent
    // The named image; a null image when it is absent or not readable.
    QImage bitmap(const QString &name) const;
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace platform
