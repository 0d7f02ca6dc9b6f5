/*
 * Turns a request object into one call of the engine's transport and brings the outcome back to
 * the caller's completion. Send builds the transport request from the form or raw body, the
 * headers and the limits, then moves the state from Initial to Processing. From there OnFragments
 * may report batches of a streamed answer, and Complete sets the final state and makes the last
 * call. The state gates all of this: a request is sent once, and Abort and the batch calls work
 * only while it is Processing.
 */
#include "net/http/HttpKit.h"

#include <cctype>

#include "engine/device/MultipartForm.h"

namespace Client::Framework {

// The bounds follow the enum, Get 0 to Options 7, so 8 is refused. A new method needs this range
// and the switch below changed together.
bool IsHttpKitMethod(int method) { return method >= 0 && method <= 7; }

const char* HttpKitMethodName(HttpKitMethod method) {
  switch (method) {
    case HttpKitMethod::Get: return "GET";
    case HttpKitMethod::Head: return "HEAD";
    case HttpKitMethod::Post: return "POST";
    case HttpKitMethod::Put: return "PUT";
    case HttpKitMethod::Delete: return "DELETE";
    case HttpKitMethod::Patch: return "PATCH";
    case HttpKitMethod::Merge: return "MERGE";
    case HttpKitMethod::Options: return "OPTIONS";
  }
  // Reached only by a number outside the enum that was cast to it.
  return "GET";
}

namespace {

// The text comes from this table, not from the server; a status not listed, such as 418, gives an
// empty text.
const char* ReasonText(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "";
  }
}

// Header names compare without regard to case. Equal lengths are checked first so that the index
// fits both strings, and the cast matters because tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Replacing changes the value only; the entry keeps its place and the spelling of its name.
void SetOrReplace(engine::HttpHeaders& headers, const std::string& name, const std::string& value) {
  for (auto& [k, v] : headers)
    if (SameName(k, name)) {
      v = value;
      return;
    }
  headers.emplace_back(name, value);
}

}  // namespace

std::string HttpKitUrlEncodedForm::Encode() const {
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(fields_.size());
  for (const Field& f : fields_) pairs.emplace_back(f.name, f.value);
  return engine::EncodeForm(pairs);
}

void HttpKitUrlEncodedForm::WriteTo(engine::HttpRequest& request) const {
  std::string body = Encode();
  request.body.assign(body.begin(), body.end());
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
}

void HttpKitMultipartForm::WriteTo(engine::HttpRequest& request) const {
  engine::MultipartForm form;
  for (const Field& f : fields_) form.AddField(f.name, f.value);
  for (const FilePart& p : files_) form.AddFile(p.name, p.content, p.fileName);
  request.body = form.Encode();
  // The type must come from the same form object as the body, since it names the boundary that
  // separates the parts.
  request.headers.emplace_back("Content-Type", form.contentType());
}

std::shared_ptr<HttpKitRequest> HttpKitRequest::Create(const std::string& url, HttpKitMethod method,
                                                       Completion done) {
  // The constructor is private, which rules out make_shared. Shared ownership is required because
  // Send calls shared_from_this.
  return std::shared_ptr<HttpKitRequest>(new HttpKitRequest(url, method, std::move(done)));
}

void HttpKitRequest::SetHeader(const std::string& name, const std::string& value) {
  // This match is case-sensitive, so "Accept" and "accept" are both stored; Send then merges them
  // and the later value wins.
  for (auto& [k, v] : headers_)
    if (k == name) {
      v = value;
      return;
    }
  headers_.emplace_back(name, value);
}

void HttpKitRequest::Send() {
  if (state_ != HttpKitRequestState::Initial) return;
  engine::HttpRequest r;
  r.method = HttpKitMethodName(method_);
  r.url = url_;
  // A missing or empty form falls back to the raw body; a filled form makes the raw body unused.
  if (form_ && !form_->empty()) form_->WriteTo(r);
  else r.body = body_;
  for (auto& [k, v] : headers_) SetOrReplace(r.headers, k, v);  // the caller's headers win over the form's
  if (!keepAlive_) r.headers.emplace_back("Connection", "close");
  if (disableCache_) r.headers.emplace_back("Cache-Control", "no-cache");
  r.connectTimeoutSeconds = HttpKitSettings::connectTimeoutSeconds;
  // A setting of 5 gives 5 seconds, 0 gives the process-wide 20, and -1 is passed on as 0, meaning
  // no limit.
  r.timeoutSeconds = timeout_ > 0 ? timeout_ : timeout_ < 0 ? 0 : HttpKitSettings::requestTimeoutSeconds;
  r.maxBodyBytes = maxAnswerBytes_ ? maxAnswerBytes_ : HttpKitSettings::maxAnswerBytes;
  state_ = HttpKitRequestState::Processing;
  // The callbacks hold this pointer, so the request lives on when the caller drops its own.
  auto self = shared_from_this();
  if (useStreaming_) {
    r.streamFragmentBytes = fragmentSize_;
    r.onFragments = [self](long status, const engine::HttpHeaders& headers,
                           std::vector<std::vector<uint8_t>> fragments) {
      self->OnFragments(status, headers, std::move(fragments));
    };
  }
  // The hook is installed only if a handler exists now; one first set after Send is not called.
  if (onProgress_)
    r.onProgress = [self](int64_t received, int64_t expected) {
      if (self->onProgress_ && self->state_ == HttpKitRequestState::Processing)
        self->onProgress_(*self, received, expected);
    };
  transportId_ = engine::Http::Get().Send(std::move(r), [self](engine::HttpResponse resp) { self->Complete(std::move(resp)); });
}

void HttpKitRequest::Abort() {
  // Only asks the transport to cancel. The state changes later, in Complete, which recognises the
  // abort by its error text.
  if (state_ == HttpKitRequestState::Processing) engine::Http::Get().Cancel(transportId_);
}

void HttpKitRequest::OnFragments(long status, const engine::HttpHeaders& headers,
                                 std::vector<std::vector<uint8_t>> fragments) {
  if (state_ != HttpKitRequestState::Processing || !done_) return;
  // Each batch replaces the response, so a pointer kept from an earlier call no longer holds.
  response_ = std::make_unique<HttpKitResponse>();
  response_->statusCode = static_cast<int>(status);
  response_->message = ReasonText(response_->statusCode);
  response_->headers = headers;
  response_->fragments = std::move(fragments);
  Completion done = done_;  // the final call comes later
  done(*this, response_.get());
}

void HttpKitRequest::Complete(engine::HttpResponse r) {
  // Only transport failures land here; a 404 still ends as Finished. The connect time-out is
  // tested first, so it wins if both flags are set.
  if (r.networkError) {
    if (r.connectTimedOut) state_ = HttpKitRequestState::ConnectionTimedOut;
    else if (r.timedOut) state_ = HttpKitRequestState::TimedOut;
    else if (r.error == "Request aborted") state_ = HttpKitRequestState::Aborted;
    else state_ = HttpKitRequestState::Error;
    exception_ = r.error;
    response_.reset();  // a streamed request's head does not outlive a failure
  } else {
    state_ = HttpKitRequestState::Finished;
    response_ = std::make_unique<HttpKitResponse>();
    response_->statusCode = static_cast<int>(r.status);
    response_->message = ReasonText(response_->statusCode);
    response_->data = std::move(r.body);
    response_->headers = std::move(r.headers);
    response_->IsStreamingFinished = true;
  }
  // The completion is taken out before it runs, so it cannot run twice and whatever it captured is
  // released afterwards.
  Completion done = std::move(done_);
  done_ = nullptr;
  if (done) done(*this, response());
}

}  // namespace Client::Framework
