#pragma once
// Reader of the workstation's settings files (Main.ini, pilo_f.ini,
// ZEDoreze.ini, databases.ini) as they are written there: sections and keys
// are case-insensitive, the value is the raw text after '=' trimmed, the file
// is UTF-8 or, when it is not valid UTF-8, code page 949. A missing file,
// section or key gives the default.
#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    static IniFile fromText(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;           // in file order, as written
    QStringList keys(const QString &section) const;

private:
    void parse(const QByteArray &bytes);
    struct Section {
        QString name;
        QStringList keyOrder;               // as written
        QHash<QString, QString> values;     // key lower-cased -> value
    };
    QList<Section> m_sections;
    QHash<QString, int> m_index;            // section lower-cased -> position
    bool m_exists = false;
};

} // namespace platform
