#pragma once
// The base of the loader's HTTP workers: its state (FREE or BUSY), sending a
// request, and the generic failure report (log line and toast by the
// request's final state). A worker is reused once it is FREE again.

#include <memory>
#include <string>

#include "net/NUrl.h"
#include "net/http/HttpKit.h"

namespace Client::Framework {

class NHttp : public NUrl, public std::enable_shared_from_this<NHttp> {
 public:
  enum class REQUEST_STATE : int { FREE = 0, BUSY = 1 };

  REQUEST_STATE state() const { return mState; }
  bool responded() const { return mResponse; }

  // BUSY; a JSON body with "Content-Type: application/json". A method outside
  // HttpKitMethod is logged ("httpMethods is err! uri=") and nothing is sent:
  // the worker is FREE again and null is returned.
  std::shared_ptr<HttpKitRequest> Req(const std::string& uri, int method, const std::string& json);
  // BUSY; the form attached when it has fields.
  std::shared_ptr<HttpKitRequest> Req(const std::string& uri, int method, std::shared_ptr<HttpKitForm> form);
  // BUSY; a GET to the URL, not yet sent.
  std::shared_ptr<HttpKitRequest> Get(const std::string& url);

  // The completion of every request the worker sends; the base logs the
  // failure state, shows its toast and frees the worker.
  virtual void Response(HttpKitRequest& request, HttpKitResponse* response);
  virtual void OnErrorMessage(int textId);

  static bool HasNetwork();
  static bool IsWiFi();
  static bool IsCellular();
  static void SetProxy(const std::string& url);
  static std::string ReplaceHttps(const std::string& url);

 protected:
  std::shared_ptr<HttpKitRequest> Make(const std::string& uri, HttpKitMethod method);

  REQUEST_STATE mState = REQUEST_STATE::FREE;
  bool mErrorShowMessageBox = true;
  bool mResponse = true;
};

}  // namespace Client::Framework
