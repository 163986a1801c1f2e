/*
 * Puts a SQLite file layer over the default one that, while one process-wide flag is set, answers
 * every write with SQLITE_FULL, so the connection sees a full disk. The constructor copies the
 * default layer, swaps in its own open, and registers the copy without making it the default.
 * open() makes it the default only around the connection's open, so that handle keeps the shim for
 * its life while other connections get the plain layer. Each shimmed file holds a base-layer file
 * that all its methods pass through to, except writes while full.
 */
#include "tests/support/database_failure_rig.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test_support {
namespace {

// Read by every shimmed write; set through setFull and cleared whenever a shim is destroyed.
std::atomic<bool> g_full{false};
sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_shim;
sqlite3_io_methods g_io;
// Count of live shim objects: only the first builds and registers the layer, only the last
// unregisters it.
int g_shims = 0;

// A file of the shim: its own header, then the base layer's file.
struct ShimFile {
    // Must come first so SQLite's file pointer can be cast to ShimFile; szOsFile is
    // sizeof(ShimFile) so SQLite gives room for both fields.
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<ShimFile *>(f)->real; }

int shimClose(sqlite3_file *f) {
    sqlite3_file *r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    // shimOpen allocated the base file with sqlite3_malloc, so it is freed here after its own
    // close.
    sqlite3_free(r);
    return rc;
}
int shimRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }
int shimWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off) {
    if (g_full.load())
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file *f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int shimUnlock(sqlite3_file *f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int shimCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int shimOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags) {
    auto *s = reinterpret_cast<ShimFile *>(file);
    // Null methods until the base open succeeds, so a failed open leaves SQLite no shim methods to
    // call.
    s->base.pMethods = nullptr;
    s->real = static_cast<sqlite3_file *>(sqlite3_malloc(g_base->szOsFile));
    if (!s->real)
        return SQLITE_NOMEM;
    // Zeroed so pMethods starts null and the error path below can tell whether the base layer set
    // it.
    std::memset(s->real, 0, size_t(g_base->szOsFile));
    const int rc = g_base->xOpen(g_base, name, s->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (s->real->pMethods)
            s->real->pMethods->xClose(s->real);
        sqlite3_free(s->real);
        s->real = nullptr;
        return rc;
    }
    s->base.pMethods = &g_io;
    return SQLITE_OK;
}

} // namespace

SqliteDiskFullShim::SqliteDiskFullShim() {
    if (g_shims++ > 0)
        return;
    g_base = sqlite3_vfs_find(nullptr);
    // A copy of every field of the default layer, so everything but file opening goes straight to
    // it.
    g_shim = *g_base;
    g_shim.szOsFile = int(sizeof(ShimFile));
    g_shim.zName = "pilo_disk_full";
    g_shim.xOpen = &shimOpen;
    g_shim.pNext = nullptr;
    std::memset(&g_io, 0, sizeof g_io);
    g_io.iVersion = 1;   // no shared memory: a rollback journal
    g_io.xClose = &shimClose;
    g_io.xRead = &shimRead;
    g_io.xWrite = &shimWrite;
    g_io.xTruncate = &shimTruncate;
    g_io.xSync = &shimSync;
    g_io.xFileSize = &shimFileSize;
    g_io.xLock = &shimLock;
    g_io.xUnlock = &shimUnlock;
    g_io.xCheckReservedLock = &shimCheckReservedLock;
    g_io.xFileControl = &shimFileControl;
    g_io.xSectorSize = &shimSectorSize;
    g_io.xDeviceCharacteristics = &shimDeviceCharacteristics;
    // Registered as not the default; open() makes it the default only for the length of one open.
    sqlite3_vfs_register(&g_shim, 0);
}

SqliteDiskFullShim::~SqliteDiskFullShim() {
    // Cleared before the count drops, so destroying any shim leaves writes working.
    g_full.store(false);
    if (--g_shims > 0)
        return;
    sqlite3_vfs_unregister(&g_shim);
}

void SqliteDiskFullShim::open(db::Connection &c, const db::ConnectionParams &params) {
    // The default file layer while SQLite opens the file; the handle keeps it.
    sqlite3_vfs_register(&g_shim, 1);
    try {
        c.open(params);
    } catch (...) {
        // The default layer is put back on a failed open too, or later opens elsewhere would be
        // shimmed.
        sqlite3_vfs_register(g_base, 1);
        throw;
    }
    sqlite3_vfs_register(g_base, 1);
}

void SqliteDiskFullShim::setFull(bool full) { g_full.store(full); }

SqliteDiskFullShim &SqliteDiskFullShim::instance() {
    // Built on first use and kept to the end of the process, so the count never drops to zero
    // while tests run.
    static SqliteDiskFullShim s;
    return s;
}

} // namespace test_support
