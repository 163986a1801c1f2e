#pragma once
// The data module: owns the module's one database connection, built from the
// four launch parameters (database alias, database user, employee number,
// display name), and sets the values of the running instance.
//
// Settings it reads, all in the settings folder (PILO_HOME or the
// executable's folder):
//   databases.ini  [<alias>] Driver=, Path= / Host=, Port=, Database=,
//                  ProtectKey= (see db::paramsForAlias)
//   ZEDoreze.ini   [PROGRAM] PASS=  the enciphered database password (hex);
//                  empty or missing: the database user name is the password
//   pilo_f.ini     [Cipher]  StartKey=, Multiplier=, Addend= (16-bit numbers,
//                  decimal or 0x hex) and Table= (32 numbers 0-255 separated
//                  by commas or blanks): the constants of DecipherIniValue,
//                  the same the updater enciphers PASS with.
//                  [Database] LockWait= seconds a save waits for a record
//                  another workstation holds before it is refused (1-600,
//                  default 10; any other value refuses the start): SQLite's
//                  busy timeout, PostgreSQL's lock_timeout. On PostgreSQL
//                  it also sets how long the module waits on the server at
//                  most: LockWait + 20 seconds (AnswerWaitSeconds).
#include "db/connection.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>

namespace app {

// The launch parameters, counted from argv before QApplication exists (Qt
// removes its own options from its argument list).
struct LaunchParameters {
    QStringList values;     // argv[1..]
    static LaunchParameters fromArgv(int argc, char **argv);
    int count() const { return static_cast<int>(values.size()); }
    QString value(int position) const { return values.value(position - 1); }  // 1-based
};

// The constants of the password cipher (a setting of the installation).
struct CipherConstants {
    quint16 startKey = 0;
    quint16 multiplier = 0;
    quint16 addend = 0;
    std::array<quint8, 32> table{};
};

// A stored value that cannot be deciphered (not hexadecimal pairs, or no
// cipher constants in the installation's settings).
class CipherError : public std::runtime_error {
public:
    explicit CipherError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Reads [Cipher] of <settingsFolder>pilo_f.ini; throws CipherError when a key
// is missing or malformed.
CipherConstants ReadCipherConstants(const QString &settingsFolder);

// The module's own deciphering of a stored setting (see the .cpp for the
// steps); throws CipherError when the text is not hexadecimal pairs.
QString DecipherIniValue(const QString &stored, quint16 startKey, const CipherConstants &constants);

// Message texts of the data module.
extern const char *const kMsgStandAlone;      // not exactly four parameters
extern const char *const kMsgTooManyUsers;    // the server's connection limit
extern const char *const kMsgConnectFailed;   // lead text; the error follows
extern const char *const kMsgSettingRefused;  // lead text naming the setting (%1); the error follows
extern const char *const kMsgReconnected;     // the lost connection was opened again
extern const char *const kMsgReadOnlyDatabase; // opened for viewing only

class TfrmZZD000 {
public:
    // The creation handler: sets ExeFolder, LocalIp, LoginEmpNo,
    // LoginUserName, DbUser; with exactly four parameters builds the
    // password and connects; otherwise shows the stand-alone box and asks
    // the application to end (quitRequested()).
    explicit TfrmZZD000(const LaunchParameters &params);
    ~TfrmZZD000();
    TfrmZZD000(const TfrmZZD000 &) = delete;
    TfrmZZD000 &operator=(const TfrmZZD000 &) = delete;

    QString BuildDbPassword() const;
    // Opens the connection when it is not open; true when open afterwards,
    // false after the failure was shown in an error box.
    bool ConnectDatabase();
    void DisconnectDatabase();

    db::Connection &dbsDB() { return *m_db; }
    bool quitRequested() const { return m_quitRequested; }
    // True when ConnectDatabase ever tried to open the connection.
    bool connectAttempted() const { return m_connectAttempted; }

private:
    LaunchParameters m_params;
    std::unique_ptr<db::Connection> m_db;
    QString m_password;          // never shown or written anywhere
    bool m_passwordBuilt = false;
    bool m_quitRequested = false;
    bool m_connectAttempted = false;
};

// Tells the clerk kMsgReconnected each time the connection is opened again
// after it was lost (the data module does it for the module's connection).
void InstallReconnectNotice(db::Connection &connection);

// [Database] LockWait= of <settingsFolder>pilo_f.ini; the default when it is
// absent. A value that is not a number of seconds in 1-600 throws DbError
// naming the file, the key and the value: the start refuses it (one box)
// and opens no connection.
inline constexpr int kDefaultLockWaitSeconds = 10;
int LockWaitSeconds(const QString &settingsFolder);

// PostgreSQL: the longest the module waits on the server's answers, for one
// statement and for the statements of one save or user action together
// (db::ConnectionParams::answerWaitMs): the lock wait and the time a save's
// own work may take beside it. Past it the action gives up and says so.
inline constexpr int kAnswerWaitBeyondLockSeconds = 20;
int AnswerWaitSeconds(int lockWaitSeconds);

// The one data module of the running instance (nullptr before creation).
TfrmZZD000 *frmZZD000();

} // namespace app
