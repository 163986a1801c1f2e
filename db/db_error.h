#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database: a driver error, a refused statement, or a
// stored procedure that raised its message. message() is the server's text
// as a user is shown it after the screen's lead text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &nativeCode = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode) {}
    const QString &message() const { return m_message; }
    const QString &nativeCode() const { return m_nativeCode; }

private:
    QString m_message;
    QString m_nativeCode;
};

} // namespace db
