/*
 * Runs a Python FTP server script on a private temporary folder, whose root subfolder is what the
 * server serves and whose commands.log takes what the script logs. start() turns the options into
 * command-line flags, and startPythonServer fills in the port or the failure text. put, get and
 * files work on the root folder straight from disk, so a test can seed files before a transfer and
 * inspect them after. The process is stopped when the object goes.
 */
#include "tests/support/ftp_server.h"

#include "tests/support/python_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_support {

FtpTestServer::FtpTestServer() : FtpTestServer(Options{}) {}
FtpTestServer::FtpTestServer(Options options) : m_options(std::move(options)) {
    // Made at construction so put() and the script both find the root before start().
    QDir().mkpath(root());
}

FtpTestServer::~FtpTestServer() { stopPythonServer(m_process.get()); }

QString FtpTestServer::root() const { return m_dir.filePath(QStringLiteral("root")); }

bool FtpTestServer::start() {
    QStringList args{QStringLiteral(PILO_SOURCE_DIR "/tests/support/ftp_server.py"), root(),
                     m_dir.filePath(QStringLiteral("commands.log"))};
    if (m_options.silentGreeting)
        args << QStringLiteral("--silent-greeting");
    if (m_options.refuseAnonymous)
        args << QStringLiteral("--refuse-anonymous");
    if (m_options.utf8)
        args << QStringLiteral("--utf8");
    // Stall is passed only when non-empty and the send limit only when positive; otherwise the
    // flag is left off.
    if (!m_options.stall.isEmpty())
        args << QStringLiteral("--stall") << m_options.stall;
    if (m_options.sendLimit > 0)
        args << QStringLiteral("--send-limit") << QString::number(m_options.sendLimit);
    m_process = std::make_unique<QProcess>();
    return startPythonServer(*m_process, args, QStringLiteral("python3-pyftpdlib"), &m_port, &m_failure);
}

void FtpTestServer::put(const QString &relativePath, const QByteArray &bytes) const {
    const QString path = root() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A file that cannot be opened is left unwritten without a word.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray FtpTestServer::get(const QString &relativePath) const {
    QFile f(root() + QLatin1Char('/') + relativePath);
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FtpTestServer::files(const QString &relativeFolder) const {
    return QDir(root() + QLatin1Char('/') + relativeFolder)
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList FtpTestServer::commands() const {
    QFile f(m_dir.filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, so a trailing newline adds no empty entry.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace test_support
