/*
 * Reads an INI-style settings file into a list of sections kept in file order, plus an index from
 * lower-cased section name to position, so lookups ignore case while sections() and keys() return
 * names as written. Before anything is opened, notAFileKind stats the path and settingsFileProblem
 * turns any entry that is not a regular file into a refusal text, which the constructor keeps in
 * m_problem. The constructor and fromText both end in parse, which decodes the bytes and fills the
 * tables; the read methods only look them up.
 */
#include "platform/ini_file.h"

#include "platform/cp949.h"
#include "platform/settings_folder.h"

#include <QFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString notAFileKind(const QString &path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a file, and a failed stat (missing
    // path) also gives empty: only an entry that exists but is not regular yields a kind.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("폴더");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("이름 있는 파이프(FIFO)");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("장치 파일");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("소켓");
    return QStringLiteral("일반 파일이 아닌 것");
}

QString settingsFileProblem(const QString &path) {
    const QString kind = notAFileKind(path);
    return kind.isEmpty() ? QString()
                          : QStringLiteral("설정 파일 %1은(는) 파일이 아니라 %2입니다. 읽을 수 없어 시작하지 않습니다.").arg(path, kind);
}

QString settingsFolderProblem(const QString &folder) {
    QString base = folder;
    // An empty folder stays empty, so the names are tried relative to the current directory;
    // otherwise one slash is added.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The names are checked in this order and the first refusal is returned.
    for (const QString &name : {QStringLiteral("databases.ini"), executableBaseName() + QStringLiteral(".ini"),
                                QStringLiteral("pilo_f.ini"), QStringLiteral("Main.ini"), QStringLiteral("ZEDoreze.ini")}) {
        const QString problem = settingsFileProblem(base + name);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

IniFile::IniFile(const QString &path) {
    // Only a regular file is read, and it is opened without waiting: a FIFO
    // or a device in its place would hold the reader for ever.
    m_problem = settingsFileProblem(path);
    if (!m_problem.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A failed open (no permission, file gone) leaves m_exists false and m_problem empty, so every
    // read gives its default.
    if (fd < 0)
        return;
    struct stat st {};
    // The entry is checked again on the opened descriptor, because what stands at the path may
    // have changed since the stat above; the refusal text is then worked out afresh.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_problem = settingsFileProblem(path);
        return;
    }
    QFile f;
    // With AutoCloseHandle the QFile owns fd and closes it when f goes out of scope; only when
    // this open fails is fd closed by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    m_exists = true;
    parse(f.readAll());
}

IniFile IniFile::fromText(const QByteArray &bytes) {
    IniFile ini;
    ini.m_exists = true;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray &raw) {
    QByteArray bytes = raw;
    // A UTF-8 byte order mark is dropped so that it cannot stick to the first section name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text;
    // The whole buffer is decoded at once; if any sequence is not valid UTF-8, the entire text is
    // decoded again as code page 949, never a mix of the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp949::decode(bytes);

    Section *current = nullptr;
    // Split on LF only; the CR of a CRLF line is removed by trimmed() below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // The brackets must close the trimmed line and the name inside is trimmed again, so "[
        // Main ]" gives "Main". A repeated section, matched ignoring case, resumes the earlier one
        // and keeps its first spelling.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            const QString lower = name.toLower();
            auto it = m_index.find(lower);
            if (it == m_index.end()) {
                m_sections.append(Section{name, {}, {}});
                m_index.insert(lower, m_sections.size() - 1);
                // current is taken only after the append, so a reallocation of m_sections cannot
                // leave it pointing at the old storage.
                current = &m_sections.last();
            } else {
                current = &m_sections[it.value()];
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Skipped: lines without '=', lines with an empty key (eq is 0), and keys that come before
        // any section header.
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString lower = key.toLower();
        if (!current->values.contains(lower)) {
            // For example "Port=1" followed by "PORT=2" gives keys() = [Port], and readString(...,
            // "port") gives "1".
            current->keyOrder.append(key);
            // The first occurrence of a key wins, as the workstation's reader does.
            current->values.insert(lower, line.mid(eq + 1).trimmed());
        }
    }
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const {
    auto it = m_index.find(section.toLower());
    if (it == m_index.end())
        return defaultValue;
    const Section &s = m_sections.at(it.value());
    auto v = s.values.find(key.toLower());
    return v == s.values.end() ? defaultValue : v.value();
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const {
    const QString v = readString(section, key);
    bool ok = false;
    int n = v.toInt(&ok);
    // Decimal is tried first; if it fails and the text starts with 0x, the rest is read as hex, so
    // "0x1F" gives 31. A missing key yields an empty string, which fails both and returns
    // defaultValue.
    if (!ok && v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    return ok ? n : defaultValue;
}

bool IniFile::hasKey(const QString &section, const QString &key) const {
    auto it = m_index.find(section.toLower());
    return it != m_index.end() && m_sections.at(it.value()).values.contains(key.toLower());
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section &s : m_sections)
        out.append(s.name);
    return out;
}

QStringList IniFile::keys(const QString &section) const {
    auto it = m_index.find(section.toLower());
    // An unknown section gives an empty list; the keys come back in their first written spelling.
    return it == m_index.end() ? QStringList() : m_sections.at(it.value()).keyOrder;
}

} // namespace platform
