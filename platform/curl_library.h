#pragma once
// libcurl, loaded when a transfer first needs it.
//
// The module only sends mail and talks to the file server now and then;
// linking libcurl would load it and the two dozen libraries it brings
// (TLS, LDAP, SSH, Kerberos, ...) at every start, before the first window.
// It is opened here instead, once, with curl_global_init run right after.

#include <QString>

#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL *(*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL *curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL *curl) = nullptr;
    CURLcode (*easy_getinfo)(CURL *curl, CURLINFO info, ...) = nullptr;
    void (*easy_reset)(CURL *curl) = nullptr;
    void (*easy_cleanup)(CURL *curl) = nullptr;
    const char *(*easy_strerror)(CURLcode code) = nullptr;
    CURLM *(*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM *multi, CURL *curl) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM *multi, CURL *curl) = nullptr;
    CURLMcode (*multi_perform)(CURLM *multi, int *running) = nullptr;
    CURLMcode (*multi_poll)(CURLM *multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs,
                            int *numfds) = nullptr;
    CURLMsg *(*multi_info_read)(CURLM *multi, int *queued) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM *multi) = nullptr;
    curl_slist *(*slist_append)(curl_slist *list, const char *text) = nullptr;
    void (*slist_free_all)(curl_slist *list) = nullptr;

    // The library, loaded and initialised on the first call; nullptr when
    // it cannot be loaded (then `error`, when given, says why).
    static const CurlLibrary *load(QString *error = nullptr);
};

// The loaded library; only after load() returned it.
const CurlLibrary &libcurl();

} // namespace platform
