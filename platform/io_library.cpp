#include "platform/io_library.h"

#include "platform/settings_folder.h"

#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace platform {
namespace io_library_detail {

constexpr const char *kFileName = "libpilo_io.so";

struct Loaded {
    const IoLibrary *functions = nullptr;
    QString error;
};

// Beside the executable: the module's own folder, where the build puts it
// and an installation keeps it (the tests and benchmarks have it beside
// them too). Never a folder named at build time: a copied executable would
// load whatever stands there.
QString libraryPath() { return executableFolder() + QLatin1String(kFileName); }

Loaded open() {
    Loaded l;
    const QString path = libraryPath();
    QString reason;
    if (!QFile::exists(path)) {
        reason = QStringLiteral("파일이 없습니다.");
    } else if (void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
        // RTLD_LOCAL: its Qt modules are for it alone; it stays loaded.
        using Entry = const IoLibrary *(*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(h, "pilo_io_library"))) {
            l.functions = entry();
            return l;
        }
        reason = QString::fromLocal8Bit(dlerror());
        dlclose(h);
    } else {
        reason = QString::fromLocal8Bit(dlerror());
    }
    l.error = QStringLiteral("%1을(를) 불러올 수 없습니다: %2").arg(path, reason);
    // Noted once: every later request gets the same answer without a word.
    const QByteArray line = QFile::encodeName(executableBaseName()) + ": " + l.error.toLocal8Bit() + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    return l;
}

const Loaded &loaded() {
    static const Loaded l = open();
    return l;
}

} // namespace io_library_detail

const IoLibrary *IoLibrary::load(QString *error) {
    const io_library_detail::Loaded &l = io_library_detail::loaded();
    if (!l.functions && error)
        *error = l.error;
    return l.functions;
}

} // namespace platform
