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
    // Why the file was not read although something stands at its path (a
    // folder, a FIFO, a device): settingsFileProblem's text; empty otherwise.
    const QString &problem() const { return m_problem; }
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
    QString m_problem;
};

// What stands at `path` when it is there but not a regular file ("폴더",
// "이름 있는 파이프(FIFO)", "장치 파일", "소켓"); empty when it is a file or
// missing. Never opens it.
QString notAFileKind(const QString &path);
// The refusal of a settings file that is not a file, naming it and what it
// is; empty when it is a file or missing.
QString settingsFileProblem(const QString &path);
// The first settings file of `folder` (databases.ini, the executable's own
// .ini, pilo_f.ini, Main.ini, ZEDoreze.ini) that stands there but is not a
// file: its refusal; empty when there is none.
QString settingsFolderProblem(const QString &folder);

} // namespace platform
