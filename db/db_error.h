#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// What a failure of the database means for the one who met it, whatever the
// engine's own text says.
enum class DbErrorKind {
    Other,            // a refusal, a wrong statement, a constraint: the message says it
    Busy,             // another workstation holds the lock (busy, locked, lock timeout, deadlock)
    DiskFull,         // no room left where the database is kept
    ReadOnly,         // the database cannot be written here (file, folder or server)
    IoError,          // the database file could not be read or written
    ConnectionLost,   // the server went away or the connection was cut
    TimedOut,         // the server did not answer within the connection's bound
};

// The kind of a failure from the engine's code: SQLite's result code as a
// number (extended or primary), PostgreSQL's five-character SQLSTATE; the
// message decides only where the code says nothing (libpq's lost-connection
// texts, which carry no state).
DbErrorKind classifyDbError(const QString &nativeCode, const QString &message);

// The system's sentence for a kind (empty for Other): what the clerk is told
// in place of the engine's text.
QString dbErrorKindSentence(DbErrorKind kind);

// A failure of the database: a driver error, a refused statement, or a
// stored procedure that raised its message. message() is the engine's or the
// procedure's text; for a kind other than Other it goes to the log, and the
// clerk is told dbErrorKindSentence(kind()) (see userText()).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &nativeCode = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode),
          m_kind(classifyDbError(nativeCode, message)) {}
    DbError(const QString &message, const QString &nativeCode, DbErrorKind kind)
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode), m_kind(kind) {}
    const QString &message() const { return m_message; }
    const QString &nativeCode() const { return m_nativeCode; }
    DbErrorKind kind() const { return m_kind; }
    // What a message box shows: the kind's sentence, or the message itself
    // for a failure of kind Other.
    QString userText() const {
        const QString s = dbErrorKindSentence(m_kind);
        return s.isEmpty() ? m_message : s;
    }

private:
    QString m_message;
    QString m_nativeCode;
    DbErrorKind m_kind = DbErrorKind::Other;
};

// What a failed action tells the clerk: its lead ("자료를 저장하지 못했습니다")
// and, on a line of its own, what became of the database when the failure's
// kind says it (the disk full, the connection lost, no answer in time). A
// failure of kind Other has no sentence of its own; the lead stands alone
// (the engine's text is no sentence for the clerk).
inline QString withReason(const QString &lead, const DbError &error) {
    const QString reason = dbErrorKindSentence(error.kind());
    return reason.isEmpty() ? lead : lead + QLatin1Char('\n') + reason;
}

// A setting of the installation that is not valid (a databases.ini alias,
// pilo_f.ini [Database] LockWait=): message() says what is wrong with it,
// setting() names it as "<file> [<section>] <key>=" (no key: the section).
// Nothing is connected with it.
class SettingError : public DbError {
public:
    SettingError(const QString &message, const QString &setting) : DbError(message, QString(), DbErrorKind::Other), m_setting(setting) {}
    const QString &setting() const { return m_setting; }

private:
    QString m_setting;
};

// A save whose COMMIT failed in a way that may have written it, and whose
// check of what is stored could not tell. message() is the sentence the
// clerk is shown ("저장 여부를 확인하지 못했습니다" and what to look at);
// cause() is the engine's own text of the failed COMMIT.
class CommitOutcomeUnknown : public DbError {
public:
    CommitOutcomeUnknown(const QString &sentence, const QString &cause, const QString &nativeCode)
        : DbError(sentence, nativeCode, DbErrorKind::Other), m_cause(cause) {}
    const QString &cause() const { return m_cause; }

private:
    QString m_cause;
};

} // namespace db
