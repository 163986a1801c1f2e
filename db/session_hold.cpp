/*
 * Counts the holders of each (database, kind, number) in this program under one mutex, and takes
 * the engine's hold only for the first holder and lets it go only after the last. On PostgreSQL
 * the hold is a two-key session advisory lock (kindKey(kind), number) taken through a query; on
 * SQLite it is a one-byte write lock at the number's offset in a lock file beside the database,
 * through a descriptor kept open per file. numbersHeld joins this program's own counts with what
 * the engine shows held by anyone, and database errors are logged and read as unheld.
 */
#include "db/session_hold.h"

#include "db/db_log.h"
#include "db/query.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {
namespace session_hold_detail {

// The holds of this program: how many holders each has, and whether the
// engine's hold was taken for it.
struct Held {
    // count is the number of holders in this program; taken records whether the engine's hold
    // succeeded, so a release only undoes a hold that was actually taken.
    int count = 0;
    bool taken = false;
};

// Guards g_held and g_lockFiles; each public function holds it for its whole run, engine calls
// included.
std::mutex g_lock;
QHash<QString, Held> g_held;          // database | kind | number
// These descriptors are not closed here, so their byte locks last until let go of or until the
// process ends.
QHash<QString, int> g_lockFiles;      // lock file -> the descriptor holding its bytes

// A stable positive 31-bit key for the kind (FNV-1a over the UTF-8 bytes),
// the first key of PostgreSQL's two-key advisory lock.
qint64 kindKey(const QString &kind) {
    quint32 h = 2166136261U;
    for (const char ch : kind.toUtf8()) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619U;
    }
    // Masked to 31 bits so the key stays positive under CAST(:k AS INTEGER).
    return static_cast<qint64>(h & 0x7fffffffU);
}

// Two connections to the same server database or the same file resolve to one key, so they share
// one count.
QString databaseOf(const Connection &c) {
    const ConnectionParams &p = c.params();
    if (c.driver() == Driver::Postgres)
        return QStringLiteral("pg:%1:%2/%3").arg(p.host).arg(p.port).arg(p.database);
    return QStringLiteral("sqlite:") + QFileInfo(p.path).absoluteFilePath();
}

QString keyOf(const Connection &c, const QString &kind, qint64 number) {
    return databaseOf(c) + QLatin1Char('|') + kind + QLatin1Char('|') + QString::number(number);
}

// The lock file of the kind beside a SQLite database; empty for a database
// that no other program can open (in memory).
QString lockFileOf(const Connection &c, const QString &kind) {
    const QString path = c.params().path;
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file::memory:")))
        return QString();
    return QFileInfo(path).absoluteFilePath() + QLatin1Char('-') + kind + QStringLiteral(".hold");
}

int openLockFile(const QString &file) {
    const QByteArray name = QFile::encodeName(file);
    // O_NONBLOCK and O_NOFOLLOW make the open fail rather than wait or follow a symbolic link;
    // mode 0600 applies only when the file is created.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        qCWarning(dbLog()) << "the hold file cannot be opened:" << file << std::strerror(errno);
    return fd;
}

bool lockByte(int fd, qint64 number, short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = static_cast<off_t>(number);
    l.l_len = 1;
    // F_OFD_SETLK does not wait: it fails at once when another open file description holds the
    // byte, even one in this process.
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

bool byteLocked(int fd, qint64 number) {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = static_cast<off_t>(number);
    l.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0)
        return false;
    // GETLK leaves l_type as F_UNLCK when nothing would conflict; a failed call counts as unheld.
    return l.l_type != F_UNLCK;
}

// Takes (or lets go of) the engine's hold. False when it could not be taken.
bool engineHold(Connection &c, const QString &kind, qint64 number, bool take) {
    if (c.driver() == Driver::Postgres) {
        // A failed statement would spoil a transaction of the caller's.
        if (c.inTransaction())
            return false;
        Query q(c, take ? QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(CAST(:k AS INTEGER), "
                                         "CAST(:n AS INTEGER)) THEN 1 ELSE 0 END AS DONE")
                        : QStringLiteral("SELECT CASE WHEN pg_advisory_unlock(CAST(:k AS INTEGER), "
                                         "CAST(:n AS INTEGER)) THEN 1 ELSE 0 END AS DONE"));
        q.setParam(QStringLiteral("k"), kindKey(kind));
        q.setParam(QStringLiteral("n"), number);
        q.open();
        const bool done = q.int64(QStringLiteral("DONE")) == 1;
        q.close();
        return done;
    }
    const QString file = lockFileOf(c, kind);
    if (file.isEmpty())
        return false;
    int fd = g_lockFiles.value(file, -1);
    if (fd < 0) {
        fd = openLockFile(file);
        if (fd < 0)
            return false;
        ::fchmod(fd, 0600);
        g_lockFiles.insert(file, fd);
    }
    return lockByte(fd, number, take ? F_WRLCK : F_UNLCK);
}

} // namespace session_hold_detail

using namespace session_hold_detail;

void holdNumber(Connection &c, const QString &kind, qint64 number) {
    if (number <= 0)
        return;
    std::lock_guard<std::mutex> g(g_lock);
    Held &h = g_held[keyOf(c, kind, number)];
    // Post-increment: only the holder that takes the count from 0 to 1 goes to the engine; a
    // second hold makes it 2 and returns. On an exception the count stays and taken stays false.
    if (h.count++ > 0)
        return;
    try {
        h.taken = engineHold(c, kind, number, true);
    } catch (const DbError &e) {
        qCWarning(dbLog()) << "a hold was not taken:" << kind << number << e.message();
    }
}

void releaseNumber(Connection &c, const QString &kind, qint64 number) {
    if (number <= 0)
        return;
    std::lock_guard<std::mutex> g(g_lock);
    const QString key = keyOf(c, kind, number);
    auto it = g_held.find(key);
    if (it == g_held.end())
        return;
    // A release never matched by a hold is ignored; with a count of 2 it drops to 1 and returns,
    // and at 0 the entry is erased before the engine is asked.
    if (--it->count > 0)
        return;
    const bool taken = it->taken;
    g_held.erase(it);
    if (!taken)
        return;
    try {
        engineHold(c, kind, number, false);
    } catch (const DbError &e) {
        qCWarning(dbLog()) << "a hold was not let go of:" << kind << number << e.message();
    }
}

QSet<qint64> numbersHeld(Connection &c, const QString &kind, const QList<qint64> &numbers) {
    QSet<qint64> out;
    if (numbers.isEmpty())
        return out;
    std::lock_guard<std::mutex> g(g_lock);
    // This program's own holds come first, so they are reported even when the engine cannot be
    // asked (in a transaction, or on an error).
    for (const qint64 n : numbers)
        if (g_held.contains(keyOf(c, kind, n)))
            out.insert(n);
    try {
        if (c.driver() == Driver::Postgres) {
            if (c.inTransaction())
                return out;
            // objsubid = 2 selects two-key advisory locks, whose first key is in classid and
            // second in objid; this session's own locks are listed too.
            Query q(c, QStringLiteral("SELECT CAST(objid AS BIGINT) AS N FROM pg_locks WHERE locktype = 'advisory' "
                                      "AND granted AND objsubid = 2 AND CAST(classid AS BIGINT) = :k "
                                      "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"));
            q.setParam(QStringLiteral("k"), kindKey(kind));
            QSet<qint64> held;
            for (q.open(); !q.eof(); q.next())
                held.insert(q.int64(QStringLiteral("N")));
            for (const qint64 n : numbers)
                if (held.contains(n))
                    out.insert(n);
            return out;
        }
        const QString file = lockFileOf(c, kind);
        if (file.isEmpty())
            return out;
        // A description of its own: the locks of this program's holder
        // descriptor are seen as well.
        const int fd = openLockFile(file);
        if (fd < 0)
            return out;
        for (const qint64 n : numbers)
            if (n > 0 && byteLocked(fd, n))
                out.insert(n);
        ::close(fd);
    } catch (const DbError &e) {
        qCWarning(dbLog()) << "holds could not be read:" << kind << e.message();
    }
    return out;
}

} // namespace db
