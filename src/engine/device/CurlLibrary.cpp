// libcurl, opened on its first call. The client calls libcurl by its own names
// (curl/curl.h); the executables are not linked against it, and these
// definitions open "libcurl.so.4" the first time any of them is called and pass
// each call on. A run that sends no request never loads libcurl nor the TLS,
// compression and name libraries behind it, which made up most of a headless
// run's start-up. When libcurl cannot be opened, every call fails cleanly
// (CURLE_FAILED_INIT, no handle) after one error line.
//
// The variadic option calls pass their one value on as a pointer-sized word:
// the values libcurl takes there (long, curl_off_t, pointers, function
// pointers) are all passed alike on the 64-bit ABIs the client runs on.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <string>

#include "engine/scene/Log.h"

static_assert(sizeof(long) == sizeof(void*) && sizeof(curl_off_t) == sizeof(void*),
              "the option values are passed on as one pointer-sized word");

namespace {

struct Library {
  void* handle = nullptr;
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, void*) = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, void*) = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_free) freeMemory = nullptr;
  decltype(&curl_share_init) share_init = nullptr;
  CURLSHcode (*share_setopt)(CURLSH*, CURLSHoption, void*) = nullptr;
  decltype(&curl_share_cleanup) share_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_mime_init) mime_init = nullptr;
  decltype(&curl_mime_free) mime_free = nullptr;
  decltype(&curl_mime_addpart) mime_addpart = nullptr;
  decltype(&curl_mime_name) mime_name = nullptr;
  decltype(&curl_mime_filename) mime_filename = nullptr;
  decltype(&curl_mime_type) mime_type = nullptr;
  decltype(&curl_mime_data) mime_data = nullptr;
  decltype(&curl_mime_filedata) mime_filedata = nullptr;
  decltype(&curl_mime_headers) mime_headers = nullptr;
  decltype(&curl_version) version = nullptr;

  Library() {
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
      if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!handle) {
      const char* why = dlerror();
      engine::Log::Error(std::string("libcurl could not be loaded; no HTTP request can be sent: ") +
                         (why ? why : "not found"));
      return;
    }
    Find(global_init, "curl_global_init");
    Find(global_cleanup, "curl_global_cleanup");
    Find(easy_init, "curl_easy_init");
    Find(easy_setopt, "curl_easy_setopt");
    Find(easy_perform, "curl_easy_perform");
    Find(easy_getinfo, "curl_easy_getinfo");
    Find(easy_cleanup, "curl_easy_cleanup");
    Find(easy_strerror, "curl_easy_strerror");
    Find(easy_escape, "curl_easy_escape");
    Find(freeMemory, "curl_free");
    Find(share_init, "curl_share_init");
    Find(share_setopt, "curl_share_setopt");
    Find(share_cleanup, "curl_share_cleanup");
    Find(slist_append, "curl_slist_append");
    Find(slist_free_all, "curl_slist_free_all");
    Find(mime_init, "curl_mime_init");
    Find(mime_free, "curl_mime_free");
    Find(mime_addpart, "curl_mime_addpart");
    Find(mime_name, "curl_mime_name");
    Find(mime_filename, "curl_mime_filename");
    Find(mime_type, "curl_mime_type");
    Find(mime_data, "curl_mime_data");
    Find(mime_filedata, "curl_mime_filedata");
    Find(mime_headers, "curl_mime_headers");
    Find(version, "curl_version");
  }

  template <class F>
  void Find(F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) engine::Log::Error(std::string("libcurl has no ") + name);
  }
};

// Opened once, by the first call from any thread; never closed.
const Library& Curl() {
  static const Library library;
  return library;
}

// A pointer-sized option value.
void* Value(va_list& args) { return va_arg(args, void*); }

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

CURLcode curl_global_init(long flags) {
  auto f = Curl().global_init;
  return f ? f(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup() {
  if (auto f = Curl().global_cleanup) f();
}

CURL* curl_easy_init() {
  auto f = Curl().easy_init;
  return f ? f() : nullptr;
}

// libcurl's own declarations end their fixed arguments with an enum; clang warns
// that an enum before "..." may be promoted, which none of curl's are (they are
// int-sized), and the signatures must stay curl's.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
  va_list args;
  va_start(args, option);
  void* value = Value(args);
  va_end(args);
  auto f = Curl().easy_setopt;
  return f && easy ? f(easy, option, value) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_perform(CURL* easy) {
  auto f = Curl().easy_perform;
  return f && easy ? f(easy) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
  va_list args;
  va_start(args, info);
  void* out = Value(args);
  va_end(args);
  auto f = Curl().easy_getinfo;
  return f && easy ? f(easy, info, out) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* easy) {
  if (auto f = Curl().easy_cleanup; f && easy) f(easy);
}

const char* curl_easy_strerror(CURLcode code) {
  auto f = Curl().easy_strerror;
  return f ? f(code) : "libcurl could not be loaded";
}

char* curl_easy_escape(CURL* easy, const char* text, int length) {
  auto f = Curl().easy_escape;
  return f ? f(easy, text, length) : nullptr;
}

void curl_free(void* p) {
  if (auto f = Curl().freeMemory; f && p) f(p);
}

CURLSH* curl_share_init() {
  auto f = Curl().share_init;
  return f ? f() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
  va_list args;
  va_start(args, option);
  void* value = Value(args);
  va_end(args);
  auto f = Curl().share_setopt;
  return f && share ? f(share, option, value) : CURLSHE_INVALID;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

CURLSHcode curl_share_cleanup(CURLSH* share) {
  auto f = Curl().share_cleanup;
  return f && share ? f(share) : CURLSHE_INVALID;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  auto f = Curl().slist_append;
  return f ? f(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (auto f = Curl().slist_free_all; f && list) f(list);
}

curl_mime* curl_mime_init(CURL* easy) {
  auto f = Curl().mime_init;
  return f && easy ? f(easy) : nullptr;
}

void curl_mime_free(curl_mime* mime) {
  if (auto f = Curl().mime_free; f && mime) f(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  auto f = Curl().mime_addpart;
  return f && mime ? f(mime) : nullptr;
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
  auto f = Curl().mime_name;
  return f && part ? f(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
  auto f = Curl().mime_filename;
  return f && part ? f(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  auto f = Curl().mime_type;
  return f && part ? f(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
  auto f = Curl().mime_data;
  return f && part ? f(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* part, const char* file) {
  auto f = Curl().mime_filedata;
  return f && part ? f(part, file) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_headers(curl_mimepart* part, curl_slist* headers, int takeOwnership) {
  auto f = Curl().mime_headers;
  return f && part ? f(part, headers, takeOwnership) : CURLE_FAILED_INIT;
}

char* curl_version() {
  auto f = Curl().version;
  static char unknown[] = "libcurl (not loaded)";
  return f ? f() : unknown;
}

}  // extern "C"
#pragma GCC visibility pop
