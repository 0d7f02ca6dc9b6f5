#pragma once
// The HTTP client as the request layer and the launch layer use it: a request
// built from a URL, a method and a completion; headers; a raw body or a form;
// its final state and response, delivered on the main thread. It runs over the
// engine's transport, with the process-wide settings below.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/IHttpTransport.h"

namespace Client::Framework {

enum class HttpKitMethod : int { Get = 0, Head = 1, Post = 2, Put = 3, Delete = 4, Patch = 5, Merge = 6, Options = 7 };

enum class HttpKitRequestState : int {
  Initial = 0,
  Queued = 1,
  Processing = 2,
  Finished = 3,
  Error = 4,
  Aborted = 5,
  ConnectionTimedOut = 6,
  TimedOut = 7,
};

bool IsHttpKitMethod(int method);
// "GET", "POST", ...; Merge is sent as "MERGE".
const char* HttpKitMethodName(HttpKitMethod method);

// Process-wide settings of the client. The time-outs are settings so that a
// test of a slow answer takes a second instead of twenty.
struct HttpKitSettings {
  inline static double connectTimeoutSeconds = 10;
  inline static double requestTimeoutSeconds = 20;
  // The longest answer body an API call takes.
  inline static size_t maxAnswerBytes = 8u << 20;
};

// A form attached to a request: fields (and file parts) in the order added.
class HttpKitForm {
 public:
  struct Field {
    std::string name;
    std::string value;
  };
  struct FilePart {
    std::string name;
    std::vector<uint8_t> content;
    std::string fileName;
  };
  virtual ~HttpKitForm() = default;
  void AddField(const std::string& name, const std::string& value) { fields_.push_back({name, value}); }
  const std::vector<Field>& fields() const { return fields_; }
  virtual bool empty() const { return fields_.empty(); }
  // Writes the body and its content type into the request.
  virtual void WriteTo(engine::HttpRequest& request) const = 0;

 protected:
  std::vector<Field> fields_;
};

// application/x-www-form-urlencoded.
class HttpKitUrlEncodedForm final : public HttpKitForm {
 public:
  void WriteTo(engine::HttpRequest& request) const override;
  // The encoded body text.
  std::string Encode() const;
};

// multipart/form-data: the fields, then the file parts.
class HttpKitMultipartForm final : public HttpKitForm {
 public:
  void AddBinaryData(const std::string& name, std::vector<uint8_t> content, const std::string& fileName) {
    files_.push_back({name, std::move(content), fileName});
  }
  const std::vector<FilePart>& files() const { return files_; }
  bool empty() const override { return fields_.empty() && files_.empty(); }
  void WriteTo(engine::HttpRequest& request) const override;

 private:
  std::vector<FilePart> files_;
};

class HttpKitResponse {
 public:
  int statusCode = 0;
  std::string message;  // the status's reason text
  std::vector<uint8_t> data;
  engine::HttpHeaders headers;
  // 200 to 299, and 304.
  bool isSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }
  std::string dataAsText() const { return std::string(data.begin(), data.end()); }

  // Streamed requests: the fragments handed over with this call of the
  // completion (taken out by the call), and whether the stream has ended (the
  // final call, which carries no fragments and no data).
  std::vector<std::vector<uint8_t>> GetStreamedFragments() { return std::exchange(fragments, {}); }
  bool IsStreamingFinished = false;
  std::vector<std::vector<uint8_t>> fragments;
};

class HttpKitRequest : public std::enable_shared_from_this<HttpKitRequest> {
 public:
  // The completion: the request, and its response when it Finished (else null).
  // A streamed request also calls it in state Processing for every batch of
  // fragments of a success answer, before the final call.
  using Completion = std::function<void(HttpKitRequest& request, HttpKitResponse* response)>;
  // Bytes of the body received so far and bytes expected (-1 unknown); main thread.
  using ProgressHandler = std::function<void(HttpKitRequest& request, int64_t downloaded, int64_t length)>;

  static std::shared_ptr<HttpKitRequest> Create(const std::string& url, HttpKitMethod method, Completion done);

  const std::string& url() const { return url_; }
  HttpKitMethod method() const { return method_; }
  HttpKitRequestState state() const { return state_; }
  HttpKitResponse* response() { return response_ ? response_.get() : nullptr; }
  // The transport's error text after state Error (empty otherwise).
  const std::string& exceptionMessage() const { return exception_; }

  void SetHeader(const std::string& name, const std::string& value);
  void set_RawData(std::vector<uint8_t> body) { body_ = std::move(body); }
  void set_Form(std::shared_ptr<const HttpKitForm> form) { form_ = std::move(form); }
  void set_KeepAlive(bool on) { keepAlive_ = on; }
  void set_DisableCache(bool on) { disableCache_ = on; }
  // 0 keeps the process-wide limit of HttpKitSettings.
  void set_MaxAnswerBytes(size_t bytes) { maxAnswerBytes_ = bytes; }
  // Streaming: a success answer's body arrives in fragments of the given size
  // (4096 bytes unless set), batch by batch, through the completion.
  bool UseStreaming() const { return useStreaming_; }
  void set_UseStreaming(bool on) { useStreaming_ = on; }
  void set_StreamFragmentSize(size_t bytes) { fragmentSize_ = bytes > 0 ? bytes : 4096; }
  void set_OnDownloadProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }
  // The time-out of the whole request in seconds; 0 keeps the process-wide setting, negative: none.
  void set_Timeout(double seconds) { timeout_ = seconds; }

  // Sends once; the completion runs later on the main thread, exactly once.
  void Send();
  void Abort();

 private:
  HttpKitRequest(std::string url, HttpKitMethod method, Completion done)
      : url_(std::move(url)), method_(method), done_(std::move(done)) {}
  void Complete(engine::HttpResponse r);
  void OnFragments(long status, const engine::HttpHeaders& headers, std::vector<std::vector<uint8_t>> fragments);

  std::string url_;
  HttpKitMethod method_;
  Completion done_;
  engine::HttpHeaders headers_;
  std::vector<uint8_t> body_;
  std::shared_ptr<const HttpKitForm> form_;
  bool keepAlive_ = true;
  bool disableCache_ = false;
  size_t maxAnswerBytes_ = 0;
  bool useStreaming_ = false;
  size_t fragmentSize_ = 4096;
  ProgressHandler onProgress_;
  double timeout_ = 0;
  HttpKitRequestState state_ = HttpKitRequestState::Initial;
  std::unique_ptr<HttpKitResponse> response_;
  std::string exception_;
  int transportId_ = 0;
};

}  // namespace Client::Framework
