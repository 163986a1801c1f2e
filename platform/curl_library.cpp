/*
 * Loads libcurl at run time with dlopen and fills a CurlLibrary table of function pointers, then
 * runs the global initialisation once every symbol is found. open() does the work, and loaded()
 * keeps its result in a function-local static, so the load is tried once per process and every
 * caller shares it. A failed load is remembered too, so later calls get the same error and nothing
 * is tried again. load() and libcurl() both hand out that one table.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

namespace platform {
namespace curl_library_detail {

struct Loaded {
    CurlLibrary functions;
    bool ok = false;
    QString error;
};

// Looks up one symbol, stores it cast to the slot's function-pointer type, and returns whether it
// was found.
template <typename F> bool resolve(void *handle, const char *name, F &slot) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    return slot != nullptr;
}

Loaded open() {
    Loaded l;
    void *h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        l.error = QStringLiteral("libcurl을 불러올 수 없습니다: %1").arg(QString::fromLocal8Bit(dlerror()));
        return l;
    }
    CurlLibrary &f = l.functions;
    // The && chain stops at the first missing symbol, so dlerror() below reports that symbol and
    // the later slots stay null.
    const bool all = resolve(h, "curl_global_init", f.global_init) && resolve(h, "curl_easy_init", f.easy_init) &&
                     resolve(h, "curl_easy_setopt", f.easy_setopt) &&
                     resolve(h, "curl_easy_perform", f.easy_perform) &&
                     resolve(h, "curl_easy_getinfo", f.easy_getinfo) && resolve(h, "curl_easy_reset", f.easy_reset) &&
                     resolve(h, "curl_easy_cleanup", f.easy_cleanup) &&
                     resolve(h, "curl_easy_strerror", f.easy_strerror) && resolve(h, "curl_multi_init", f.multi_init) &&
                     resolve(h, "curl_multi_add_handle", f.multi_add_handle) &&
                     resolve(h, "curl_multi_remove_handle", f.multi_remove_handle) &&
                     resolve(h, "curl_multi_perform", f.multi_perform) &&
                     resolve(h, "curl_multi_poll", f.multi_poll) &&
                     resolve(h, "curl_multi_info_read", f.multi_info_read) &&
                     resolve(h, "curl_multi_cleanup", f.multi_cleanup) &&
                     resolve(h, "curl_slist_append", f.slist_append) &&
                     resolve(h, "curl_slist_free_all", f.slist_free_all);
    if (!all) {
        l.error = QStringLiteral("libcurl이 너무 오래되었습니다: %1").arg(QString::fromLocal8Bit(dlerror()));
        // A partial table is unusable, so the handle is closed and ok stays false.
        dlclose(h);
        return l;
    }
    // The library stays loaded for the life of the process.
    f.global_init(CURL_GLOBAL_DEFAULT);
    l.ok = true;
    return l;
}

const Loaded &loaded() {
    // Initialised once, under C++11's thread-safe static initialisation, on the first call; every
    // later call sees that same result, success or failure.
    static const Loaded l = open();
    return l;
}

} // namespace curl_library_detail

const CurlLibrary *CurlLibrary::load(QString *error) {
    const curl_library_detail::Loaded &l = curl_library_detail::loaded();
    if (!l.ok && error)
        *error = l.error;
    return l.ok ? &l.functions : nullptr;
}

const CurlLibrary &libcurl() { return curl_library_detail::loaded().functions; }

} // namespace platform
