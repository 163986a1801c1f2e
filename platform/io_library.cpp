#include "platform/io_library.h"

#include "platform/settings_folder.h"

#include <QFile>

#include <dlfcn.h>

namespace platform {
namespace io_library_detail {

constexpr const char *kFileName = "libpilo_io.so";

struct Loaded {
    const IoLibrary *functions = nullptr;
    QString error;
};

// Beside the executable (an installation, the build's app folder); else in
// the build's own folder, where the tests and benchmarks of the build find it.
QStringList candidates() {
    QStringList paths{executableFolder() + QLatin1String(kFileName)};
#ifdef PILO_IO_LIBRARY_DIR
    const QString built = QStringLiteral(PILO_IO_LIBRARY_DIR "/") + QLatin1String(kFileName);
    if (!paths.contains(built))
        paths.append(built);
#endif
    return paths;
}

Loaded open() {
    Loaded l;
    QString reasons;
    for (const QString &path : candidates()) {
        if (!QFile::exists(path))
            continue;
        // RTLD_LOCAL: its Qt modules are for it alone; it stays loaded.
        void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            reasons = QString::fromLocal8Bit(dlerror());
            continue;
        }
        using Entry = const IoLibrary *(*)();
        auto entry = reinterpret_cast<Entry>(dlsym(h, "pilo_io_library"));
        if (!entry) {
            reasons = QString::fromLocal8Bit(dlerror());
            dlclose(h);
            continue;
        }
        l.functions = entry();
        return l;
    }
    l.error = QStringLiteral("%1을(를) 불러올 수 없습니다: %2")
                  .arg(QLatin1String(kFileName), reasons.isEmpty() ? QStringLiteral("파일이 없습니다.") : reasons);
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
