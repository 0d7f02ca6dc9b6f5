#pragma once
// The transport of a run that asks no server (a level run): every request ends,
// at the next frame, as the network error "offline".

#include "engine/device/IHttpTransport.h"

namespace engine {

class OfflineHttpTransport final : public IHttpTransport {
 public:
  static constexpr const char* kError = "offline";

  int Send(HttpRequest request, Completion done) override;
  void Cancel(int) override {}
  void SetProxy(const std::string&) override {}

 private:
  int nextId_ = 1;
};

}  // namespace engine
