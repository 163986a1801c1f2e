#pragma once
// The statements a screen's action sent, as the engine received them, for a
// bench's bare replay: SQLite's statement trace with the bound values
// expanded; on PostgreSQL the session's statements from the server's log
// (log_statement = 'all' for the session while the action runs), a
// prepared statement's run with its parameters' values written in.
#include "db/connection.h"
#include "db/query.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDriver>
#include <QThread>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

using Statements = std::vector<std::string>;

inline sqlite3 *sqliteHandle(db::Connection &c) {
    const QVariant v = c.sql().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

inline PGconn *pgHandle(db::Connection &c) {
    const QVariant v = c.sql().driver()->handle();
    // Qt names the type by libpq's struct ("pg_conn*").
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.constData());
}

inline QString scalar(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.value(0).toString();
}

namespace capture_detail {
inline int traceStatement(unsigned type, void *context, void *statement, void *text) {
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char *sql = static_cast<const char *>(text);
    if (sql && std::strncmp(sql, "--", 2) == 0)
        return 0;   // a trigger's own statements run inside the one that fired it
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    static_cast<Statements *>(context)->push_back(expanded ? expanded : (sql ? sql : ""));
    sqlite3_free(expanded);
    return 0;
}
// The text of a prepared statement with its values written in from the
// server's "$1 = '...', $2 = NULL" (quotes doubled inside a value), the
// highest number first so $1 does not take the start of $12.
inline std::string withValues(const std::string &text, const QByteArray &list) {
    std::vector<std::string> given;
    for (qsizetype i = 0; i < list.size();) {
        const qsizetype eq = list.indexOf(" = ", i);
        if (eq < 0)
            break;
        i = eq + 3;
        if (list.mid(i, 4) == "NULL") {
            given.push_back("NULL");
            i += 4;
        } else if (i < list.size() && list[i] == '\'') {
            std::string v = "'";
            for (++i; i < list.size(); ++i) {
                if (list[i] == '\'' && i + 1 < list.size() && list[i + 1] == '\'') {
                    v += "''";
                    ++i;
                } else if (list[i] == '\'') {
                    ++i;
                    break;
                } else {
                    v += list[i];
                }
            }
            given.push_back(v + "'");
        }
        const qsizetype comma = list.indexOf(", $", i);
        if (comma < 0)
            break;
        i = comma + 2;
    }
    std::string out = text;
    for (size_t n = given.size(); n >= 1; --n) {
        std::string mark = std::to_string(n);
        mark.insert(mark.begin(), '$');   // not "$" + ...: g++ 12's -Wrestrict false positive at -O3
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at)) {
            const size_t after = at + mark.size();
            if (after < out.size() && out[after] >= '0' && out[after] <= '9') {
                at = after;
                continue;
            }
            out.replace(at, mark.size(), given[n - 1]);
            at += given[n - 1].size();
        }
    }
    return out;
}
} // namespace capture_detail

inline Statements captureSqlite(sqlite3 *h, const std::function<void()> &action) {
    Statements out;
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, capture_detail::traceStatement, &out);
    action();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return out;
}

// False, and the action not run, when the server's log cannot be read.
inline bool capturePostgres(db::Connection &c, const QString &logPath, const std::function<void()> &action,
                            Statements &out) {
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = scalar(c, QStringLiteral("SELECT pg_backend_pid()")).toLatin1();
    const qint64 start = log.size();
    c.execute(QStringLiteral("SET log_statement = 'all'"));
    action();
    c.execute(QStringLiteral("SET log_statement = 'none'"));
    // The logger writes as the statements run; give it a moment to finish.
    QThread::msleep(300);
    log.seek(start);
    const QByteArray tag = " [" + pid + "] LOG:  statement: ";
    const QByteArray run = " [" + pid + "] LOG:  execute ";
    const QByteArray values = " [" + pid + "] DETAIL:  parameters: ";
    bool inOwn = false;
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines[n];
        qsizetype at = line.indexOf(tag);
        if (at >= 0) {
            out.push_back(line.mid(at + tag.size()).toStdString());
            inOwn = true;
        } else if ((at = line.indexOf(run)) >= 0) {
            // "execute <name>: <text>"; its values follow on a DETAIL line.
            const qsizetype colon = line.indexOf(": ", at + run.size());
            out.push_back(colon < 0 ? std::string() : line.mid(colon + 2).toStdString());
            inOwn = true;
        } else if (inOwn && (at = line.indexOf(values)) >= 0 && !out.empty()) {
            // A value holding a line break goes on over the lines after it,
            // each begun with a tab.
            QByteArray list = line.mid(at + values.size());
            while (n + 1 < lines.size() && lines[n + 1].startsWith('\t'))
                list += '\n' + lines[++n].mid(1);
            out.back() = capture_detail::withValues(out.back(), list);
            inOwn = false;
        } else if (inOwn && line.startsWith('\t')) {
            // A statement of several lines. Appended in place: "\n" + std::string
            // trips g++ 12's -Wrestrict false positive at -O3.
            std::string &s = out.back();
            s.push_back('\n');
            s.append(line.constData() + 1, size_t(line.size() - 1));
        } else {
            inOwn = false;
        }
    }
    // The savepoint under which a text is first tried for preparing inside
    // a transaction is the library's, not the action's.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const std::string &s) { return s.find("SAVEPOINT pilo_prepare") != std::string::npos; }),
              out.end());
    // Neither the switch on nor the switch off belongs to the action.
    if (!out.empty() && out.back().rfind("SET log_statement", 0) == 0)
        out.pop_back();
    return true;
}

// The server's log as scripts/pg-test-server keeps it (PILO_PG_LOG, else
// server.log beside the data directory).
inline QString postgresLogPath(db::Connection &c) {
    const QString set = qEnvironmentVariable("PILO_PG_LOG");
    if (!set.isEmpty())
        return set;
    return scalar(c, QStringLiteral("SELECT current_setting('data_directory')")) + QStringLiteral("/../server.log");
}

} // namespace bench_support
