#include "engine/device/CurlHttpTransport.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What a streamed request (or one that reports progress) hands to the main
// thread: the fragments cut so far, the answer's head and the byte counts.
// Written by the worker, drained on the main thread once per posted hand-over.
struct StreamState {
  std::mutex mutex;
  HttpRequest::FragmentBatch ready;
  long status = 0;
  HttpHeaders headers;
  int64_t received = 0;
  int64_t expected = -1;
  bool drainPosted = false;
  // Main thread only.
  int64_t reported = -1;
  std::function<void(long, const HttpHeaders&, HttpRequest::FragmentBatch)> onFragments;
  std::function<void(int64_t, int64_t)> onProgress;

  // Main thread: hands over what arrived since the last call.
  void Drain() {
    HttpRequest::FragmentBatch batch;
    HttpHeaders head;
    long code;
    int64_t got, total;
    {
      std::lock_guard lock(mutex);
      batch.swap(ready);
      head = headers;
      code = status;
      got = received;
      total = expected;
      drainPosted = false;
    }
    if (onProgress && got != reported) {
      reported = got;
      onProgress(got, total);
    }
    if (!batch.empty() && onFragments) onFragments(code, head, std::move(batch));
  }
};

struct BodySink {
  std::vector<uint8_t>* body;
  size_t limit;  // 0: none
  bool overflowed = false;
  // Streaming and progress.
  CURL* easy = nullptr;
  const HttpHeaders* headers = nullptr;
  size_t fragmentBytes = 0;  // 0: never streamed
  bool reportsProgress = false;
  std::shared_ptr<StreamState> stream;
  std::function<void()> postDrain;
  int mode = -1;  // -1 not decided yet, 0 kept in the body, 1 streamed
  size_t total = 0;
  std::vector<uint8_t> partial;

  // Worker: moves the partial fragment to the ready ones (at the end of the body).
  void Flush() {
    if (mode != 1 || partial.empty()) return;
    std::lock_guard lock(stream->mutex);
    stream->ready.push_back(std::move(partial));
    partial.clear();
  }
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  size_t bytes = size * n;
  if (sink->limit && sink->total + bytes > sink->limit) {
    sink->overflowed = true;
    return 0;  // ends the transfer with a write error
  }
  sink->total += bytes;
  if (sink->mode < 0) {
    long status = 0;
    curl_easy_getinfo(sink->easy, CURLINFO_RESPONSE_CODE, &status);
    sink->mode = (sink->fragmentBytes > 0 && status >= 200 && status <= 299) ? 1 : 0;
    if (sink->stream) {
      curl_off_t length = -1;
      curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      std::lock_guard lock(sink->stream->mutex);
      sink->stream->status = status;
      sink->stream->headers = *sink->headers;
      sink->stream->expected = length;
    }
  }
  if (sink->mode == 1) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(data);
    const uint8_t* end = at + bytes;
    HttpRequest::FragmentBatch cut;
    while (at < end) {
      size_t take = std::min(static_cast<size_t>(end - at), sink->fragmentBytes - sink->partial.size());
      sink->partial.insert(sink->partial.end(), at, at + take);
      at += take;
      if (sink->partial.size() == sink->fragmentBytes) {
        cut.push_back(std::move(sink->partial));
        sink->partial.clear();
        sink->partial.reserve(sink->fragmentBytes);
      }
    }
    if (!cut.empty()) {
      std::lock_guard lock(sink->stream->mutex);
      for (auto& f : cut) sink->stream->ready.push_back(std::move(f));
    }
  } else {
    sink->body->insert(sink->body->end(), data, data + bytes);
  }
  if (sink->stream) {
    bool post = false;
    {
      std::lock_guard lock(sink->stream->mutex);
      sink->stream->received = static_cast<int64_t>(sink->total);
      if (!sink->stream->drainPosted) post = sink->stream->drainPosted = true;
    }
    if (post) sink->postDrain();
  }
  return bytes;
}

bool IsHttps(const std::string& url) {
  if (url.size() < 6) return false;
  std::string scheme = url.substr(0, 6);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https:";
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* headers = static_cast<HttpHeaders*>(user);
  std::string line(data, size * n);
  if (line.rfind("HTTP/", 0) == 0) headers->clear();  // a new response (redirect, 100-continue)
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    auto trim = [](std::string s) {
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
      size_t i = 0;
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      return s.substr(i);
    };
    headers->emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return size * n;
}

struct Progress {
  std::atomic<bool>* stopping;
  std::function<bool()> cancelled;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* p = static_cast<Progress*>(user);
  return (p->stopping->load() || p->cancelled()) ? 1 : 0;
}

}  // namespace

// The share handle: cookies, DNS, TLS sessions and connections shared by all workers.
struct CurlHttpTransport::Shared {
  CURLSH* share = nullptr;
  std::mutex locks[CURL_LOCK_DATA_LAST];
  Shared() {
    share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, +[](CURL*, curl_lock_data d, curl_lock_access, void* u) {
      static_cast<Shared*>(u)->locks[d].lock();
    });
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, +[](CURL*, curl_lock_data d, void* u) {
      static_cast<Shared*>(u)->locks[d].unlock();
    });
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  }
  ~Shared() { curl_share_cleanup(share); }
};

CurlHttpTransport::CurlHttpTransport(int workers) : workers_(std::max(1, workers)) {}

void CurlHttpTransport::Start() {
  std::call_once(started_, [this] {
    GlobalInit();
    shared_ = std::make_unique<Shared>();
    for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { Worker(); });
  });
}

CurlHttpTransport::~CurlHttpTransport() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();  // not started: dropped without completion (the engine is going away)
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
  // Completions the workers gave up while stopping end here, on the thread that owns the transport.
  dropped_.clear();
}

int CurlHttpTransport::Send(HttpRequest request, Completion done) {
  Start();
  int id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    queue_.push_back({id, std::move(request), std::move(done), OutsideWork::Open()});
  }
  cv_.notify_one();
  return id;
}

void CurlHttpTransport::Cancel(int id) {
  std::lock_guard lock(mutex_);
  cancelled_.insert(id);
}

void CurlHttpTransport::SetProxy(const std::string& proxy) {
  std::lock_guard lock(mutex_);
  proxy_ = proxy;
}

// A completion is moved, never copied, into the main thread's queue: what it
// holds is let go there, not on a worker.
void CurlHttpTransport::Complete(Completion done, HttpResponse r) {
  if (!done) return;
  if (stopping_) return Drop(std::move(done));
  Engine::PostToCurrent([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
}

void CurlHttpTransport::Complete(Job& job, std::shared_ptr<void> streamState, HttpResponse r) {
  if (!streamState) return Complete(std::move(job.done), std::move(r));
  if (!job.done) return;
  if (stopping_) return Drop(std::move(job.done));
  // The last hand-over of fragments and progress comes first, on the main thread.
  auto stream = std::static_pointer_cast<StreamState>(streamState);
  Engine::PostToCurrent([stream, done = std::move(job.done), r = std::move(r)]() mutable {
    stream->Drain();
    done(std::move(r));
  });
}

void CurlHttpTransport::Drop(Completion done) {
  std::lock_guard lock(mutex_);
  dropped_.push_back(std::move(done));
}

void CurlHttpTransport::Worker() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A fresh handle per request; connections, cookies and TLS sessions live in the share.
    CURL* easy = curl_easy_init();
    std::shared_ptr<void> stream;
    HttpResponse r = Perform(easy, job, stream);
    curl_easy_cleanup(easy);
    {
      std::lock_guard lock(mutex_);
      cancelled_.erase(job.id);
    }
    Complete(job, std::move(stream), std::move(r));
  }
}

HttpResponse CurlHttpTransport::Perform(void* handle, const Job& job, std::shared_ptr<void>& streamOut) {
  CURL* easy = static_cast<CURL*>(handle);
  const HttpRequest& req = job.request;
  HttpResponse r;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_.count(job.id)) {
      r.networkError = true;
      r.error = "Request aborted";
      return r;
    }
  }
  std::string proxy;
  {
    std::lock_guard lock(mutex_);
    proxy = proxy_;
  }
  curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(easy, CURLOPT_SHARE, shared_->share);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request never follows a redirect to a plain address.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(req.url) ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string extraCa = Http::extraCaFile();
  if (!extraCa.empty()) {
    // The extra authority file, with the system's folder of authorities beside it.
    curl_easy_setopt(easy, CURLOPT_CAINFO, extraCa.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, "/etc/ssl/certs");
  }
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // cookies on, kept in memory
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());  // "" also ignores proxy variables
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.connectTimeoutSeconds * 1000));
  if (req.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000));

  std::string method = req.method;
  std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(req.body.data()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  curl_slist* headers = nullptr;
  for (auto& [k, v] : req.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  BodySink sink{&r.body, req.maxBodyBytes};
  sink.easy = easy;
  sink.headers = &r.headers;
  if (req.onFragments) sink.fragmentBytes = req.streamFragmentBytes;
  if (sink.fragmentBytes > 0 || req.onProgress) {
    auto stream = std::make_shared<StreamState>();
    sink.stream = stream;
    streamOut = stream;
    stream->onFragments = req.onFragments;
    stream->onProgress = req.onProgress;
    sink.postDrain = [this, stream] {
      if (stopping_) return;
      Engine::PostToCurrent([stream] { stream->Drain(); });
    };
  }
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r.headers);
  Progress progress{&stopping_, [this, id = job.id] {
                      std::lock_guard lock(mutex_);
                      return cancelled_.count(id) > 0;
                    }};
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress);

  CURLcode rc = curl_easy_perform(easy);
  curl_slist_free_all(headers);
  sink.Flush();  // bytes cut short by an error are good bytes too
  if (rc != CURLE_OK) {
    r.networkError = true;
    r.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    if (r.timedOut) {
      // A reused connection reports no connect time, so the request having
      // gone out is what tells a slow answer from a server never reached.
      curl_off_t connected = 0;
      long requestBytes = 0;
      curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
      curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
      r.connectTimedOut = connected == 0 && requestBytes == 0;
    }
    r.error = sink.overflowed                  ? kAnswerTooLarge
              : rc == CURLE_ABORTED_BY_CALLBACK ? "Request aborted"
              : r.connectTimedOut               ? "Connection timeout"
              : r.timedOut                      ? "Request timeout"
                                                : curl_easy_strerror(rc);
    r.status = 0;
    r.body.clear();
    return r;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
  return r;
}

}  // namespace engine
