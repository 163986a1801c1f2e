#pragma once
// The test server's log (scripts/pg-test-server writes it beside the data
// directory; PILO_PG_LOG names another), read for what one server session
// was told: the ERROR lines of a backend, each with the statement it names.
//
//   const qint64 from = test_support::serverLogSize(path);
//   ... the session (backend pid) works ...
//   EXPECT_EQ(test_support::serverLogErrors(path, from, pid), QStringList());
#include "db/connection.h"
#include "db/query.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

namespace test_support {

// The log's path as the server has it; empty when it cannot be read.
inline QString serverLogPath(db::Connection &c) {
    QString path = qEnvironmentVariable("PILO_PG_LOG");
    if (path.isEmpty()) {
        db::Query q(c, QStringLiteral("SELECT current_setting('data_directory') AS D"));
        q.open();
        path = q.str(QStringLiteral("D")) + QStringLiteral("/../server.log");
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? path : QString();
}

inline qint64 serverLogSize(const QString &path) { return QFile(path).size(); }

// The ERROR lines of backend `pid` written since `from`, each followed by
// the first line of its STATEMENT (the log is read after a moment, so that
// the logger has written what the session did).
inline QStringList serverLogErrors(const QString &path, qint64 from, qint64 pid) {
    QThread::msleep(300);
    QFile f(path);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
        return {QStringLiteral("! the server's log cannot be read: %1").arg(path)};
    const QByteArray own = " [" + QByteArray::number(pid) + "] ";
    QByteArray text = f.readAll();
    text.replace('\0', "");
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype at = line.indexOf(own);
        if (at < 0)
            continue;
        const QByteArray rest = line.mid(at + own.size());
        if (rest.startsWith("ERROR:"))
            out << QString::fromUtf8(rest);
        else if (rest.startsWith("STATEMENT:") && !out.isEmpty())
            out.last() += QStringLiteral(" / ") + QString::fromUtf8(rest).left(200);
    }
    return out;
}

} // namespace test_support
