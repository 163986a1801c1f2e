#include "app/zzd000_data_module.h"

#include "app/common_routines.h"
#include "app/running_values.h"
#include "platform/cp949.h"
#include "platform/ini_file.h"
#include "platform/private_files.h"
#include "platform/prompts.h"
#include "platform/settings_folder.h"

#include <QRegularExpression>

namespace app {

const char *const kMsgStandAlone =
    "이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Pilo.exe)으로 실행하십시오.";
const char *const kMsgTooManyUsers =
    "현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.";
const char *const kMsgConnectFailed = "데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r";
const char *const kMsgSettingRefused = "데이터베이스 연결 설정 %1이(가) 올바르지 않습니다.\r\r에러내용:\r";
const char *const kMsgReconnected = "데이터베이스 연결이 끊어져 다시 연결했습니다.";
const char *const kMsgReadOnlyDatabase =
    "데이터베이스가 읽기 전용으로 열렸습니다. 조회만 할 수 있으며 저장할 수 없습니다.\r관리자에게 알리십시오.";

namespace data_module_detail {

TfrmZZD000 *g_instance = nullptr;

int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// Hexadecimal digit pairs to bytes; an odd last digit is ignored.
QByteArray hexPairs(const QString &text) {
    QByteArray out;
    const int pairs = static_cast<int>(text.size()) / 2;
    out.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
        const int hi = hexDigit(text.at(2 * i));
        const int lo = hexDigit(text.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw CipherError(QStringLiteral("'%1'은(는) 올바른 16진수 값이 아닙니다.")
                                  .arg(text.mid(2 * i, 2)));
        out.append(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

bool parse16(const QString &text, quint16 *out) {
    bool ok = false;
    const QString t = text.trimmed();
    const uint v = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    if (!ok || v > 0xFFFF)
        return false;
    *out = static_cast<quint16>(v);
    return true;
}

bool isServerLimit(const QString &message) {
    return message.contains(QLatin1String("ORA-00018")) || message.contains(QLatin1String("ORA-00019")) ||
           message.contains(QLatin1String("too many clients"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("remaining connection slots are reserved"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("too many connections"), Qt::CaseInsensitive);
}

} // namespace data_module_detail

using namespace data_module_detail;

LaunchParameters LaunchParameters::fromArgv(int argc, char **argv) {
    LaunchParameters p;
    for (int i = 1; i < argc; ++i)
        p.values << QString::fromLocal8Bit(argv[i]);
    return p;
}

CipherConstants ReadCipherConstants(const QString &settingsFolder) {
    const QString file = settingsFolder + QStringLiteral("pilo_f.ini");
    const platform::IniFile ini(file);
    CipherConstants c;
    const QString section = QStringLiteral("Cipher");
    const struct {
        const char *key;
        quint16 *target;
    } keys[] = {{"StartKey", &c.startKey}, {"Multiplier", &c.multiplier}, {"Addend", &c.addend}};
    for (const auto &k : keys) {
        if (!parse16(ini.readString(section, QString::fromLatin1(k.key)), k.target))
            throw CipherError(QStringLiteral("%1 [Cipher] %2 설정이 없거나 올바르지 않습니다.")
                                  .arg(file, QString::fromLatin1(k.key)));
    }
    const QStringList table = ini.readString(section, QStringLiteral("Table"))
                                  .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    if (table.size() != 32)
        throw CipherError(QStringLiteral("%1 [Cipher] Table에는 32개의 값이 있어야 합니다.").arg(file));
    for (int i = 0; i < 32; ++i) {
        quint16 v = 0;
        if (!parse16(table[i], &v) || v > 255)
            throw CipherError(QStringLiteral("%1 [Cipher] Table의 %2번째 값이 올바르지 않습니다.").arg(file).arg(i + 1));
        c.table[static_cast<size_t>(i)] = static_cast<quint8>(v);
    }
    return c;
}

QString DecipherIniValue(const QString &stored, quint16 startKey, const CipherConstants &constants) {
    // 1-2. Hex pairs to bytes; the first 32 bytes get the table added.
    QByteArray first = hexPairs(stored);
    for (int i = 0; i < first.size() && i < 32; ++i)
        first[i] = static_cast<char>((static_cast<quint8>(first[i]) + constants.table[static_cast<size_t>(i)]) & 0xFF);
    // 3. Trim spaces and control characters at both ends.
    int b = 0;
    int e = static_cast<int>(first.size());
    while (b < e && static_cast<quint8>(first[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<quint8>(first[e - 1]) <= 0x20)
        --e;
    const QString inner = QString::fromLatin1(first.mid(b, e - b));
    // 4-5. Hex pairs again, run through the 16-bit key.
    const QByteArray second = hexPairs(inner);
    QByteArray out;
    out.reserve(second.size());
    quint16 key = startKey;
    for (const char ch : second) {
        const quint8 byte = static_cast<quint8>(ch);
        out.append(static_cast<char>(byte ^ (key >> 8)));
        key = static_cast<quint16>((static_cast<quint32>(byte) + key) * constants.multiplier + constants.addend);
    }
    // 6. The characters as the workstation wrote them (code page 949).
    return platform::cp949::decode(out);
}

TfrmZZD000::TfrmZZD000(const LaunchParameters &params) : m_params(params), m_db(std::make_unique<db::Connection>()) {
    g_instance = this;
    RunningValues &r = Running();
    r.ExeFolder = platform::settingsFolder();
    r.LocalIp = GetLocalIp();
    r.LoginEmpNo = params.value(3);
    r.LoginUserName = params.value(4);
    // A settings file that is a folder, a FIFO or a device is refused
    // before anything reads it.
    if (const QString problem = platform::settingsFolderProblem(r.ExeFolder); !problem.isEmpty()) {
        platform::ErrorBox(problem);
        m_quitRequested = true;
        return;
    }
    if (params.count() == 4) {
        r.DbUser = params.value(2).toUpper();
        InstallDb(m_db.get());
        // A connection lost under the clerk is opened again at the next
        // action; the clerk is told once for each time.
        InstallReconnectNotice(*m_db);
        try {
            m_password = BuildDbPassword();
            m_passwordBuilt = true;
        } catch (const CipherError &e) {
            // The stored password cannot be read: reported, no connection,
            // the application ends.
            platform::ErrorBox(e.message());
            m_quitRequested = true;
            return;
        }
        ConnectDatabase();
    } else {
        platform::ErrorBox(QString::fromUtf8(kMsgStandAlone));
        // The caller ends the start (main returns 1 before its event loop).
        // QCoreApplication::exit here would run before any loop and leave the
        // thread's quit flag set, so every later event loop (each dialog's
        // exec) would end at once.
        m_quitRequested = true;
    }
}

TfrmZZD000::~TfrmZZD000() {
    DisconnectDatabase();
    if (HasDb() && &Db() == m_db.get())
        InstallDb(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

QString TfrmZZD000::BuildDbPassword() const {
    const platform::IniFile ini(Running().ExeFolder + QStringLiteral("ZEDoreze.ini"));
    const QString stored = ini.readString(QStringLiteral("PROGRAM"), QStringLiteral("PASS")).trimmed();
    if (stored.isEmpty())
        return m_params.value(2);
    const CipherConstants c = ReadCipherConstants(Running().ExeFolder);
    return DecipherIniValue(stored, c.startKey, c);
}

bool TfrmZZD000::ConnectDatabase() {
    if (m_db->isOpen())
        return true;
    m_connectAttempted = true;
    try {
        db::ConnectionParams p = db::paramsForAlias(m_params.value(1), Running().ExeFolder);
        p.createMissing = false;   // databases are made by suite-db, never here
        p.user = m_params.value(2);
        if (!m_passwordBuilt) {
            m_password = BuildDbPassword();
            m_passwordBuilt = true;
        }
        p.password = m_password;
        const int lockWait = LockWaitSeconds(Running().ExeFolder);
        p.busyTimeoutMs = lockWait * 1000;
        p.answerWaitMs = AnswerWaitSeconds(lockWait) * 1000;
        m_db->open(p);
        // A database kept outside the settings folder is never changed
        // here; when others may read it, that is said once.
        if (p.driver == db::Driver::Sqlite)
            platform::noteDatabaseOpenToOthers(qPrintable(platform::executableBaseName()), p.path);
        // Opened for viewing only (a write-protected file): said once here;
        // every save is then refused as read-only.
        if (m_db->readOnly())
            platform::InfoBox(QString::fromUtf8(kMsgReadOnlyDatabase));
        return true;
    } catch (const db::SettingError &e) {
        // Nothing was tried: the setting is named first, then what is wrong.
        platform::ErrorBox(QString::fromUtf8(kMsgSettingRefused).arg(e.setting()) + e.message());
    } catch (const db::DbError &e) {
        if (isServerLimit(e.message()))
            platform::ErrorBox(QString::fromUtf8(kMsgTooManyUsers));
        else
            platform::ErrorBox(QString::fromUtf8(kMsgConnectFailed) + e.message());
    } catch (const CipherError &e) {
        platform::ErrorBox(e.message());
    }
    return false;
}

void TfrmZZD000::DisconnectDatabase() {
    if (m_db && m_db->isOpen())
        m_db->close();
}

void InstallReconnectNotice(db::Connection &connection) {
    connection.setReconnectListener([] { platform::InfoBox(QString::fromUtf8(kMsgReconnected)); });
}

int LockWaitSeconds(const QString &settingsFolder) {
    const QString file = settingsFolder + QStringLiteral("pilo_f.ini");
    const platform::IniFile ini(file);
    const QString section = QStringLiteral("Database"), key = QStringLiteral("LockWait");
    if (!ini.hasKey(section, key))
        return kDefaultLockWaitSeconds;
    const QString text = ini.readString(section, key).trimmed();
    bool ok = false;
    const int seconds = text.toInt(&ok);
    // A value that is none is refused, never taken for the default.
    if (!ok || seconds < 1 || seconds > 600)
        throw db::SettingError(QStringLiteral("%1 [%2] %3=%4: 1에서 600 사이의 숫자(초)여야 합니다.").arg(file, section, key, text),
                               QStringLiteral("%1 [%2] %3=").arg(file, section, key));
    return seconds;
}

int AnswerWaitSeconds(int lockWaitSeconds) { return lockWaitSeconds + kAnswerWaitBeyondLockSeconds; }

TfrmZZD000 *frmZZD000() { return g_instance; }

} // namespace app
