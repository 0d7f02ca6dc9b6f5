#pragma once
// The URL helpers and switches beneath the HTTP workers. Main thread.

#include <string>
#include <vector>

namespace Client::Framework {

class NUrl {
 public:
  virtual ~NUrl() = default;

  inline static bool useHttps = false;
  // When on, requests, answers and failures are logged (masked).
  inline static bool logMessage = true;

  // The text begins with "http" (which covers "https").
  static bool IsNetUri(const std::string& uri);
  // The root (unless the path is a whole URL) followed by the path, as they are.
  static std::string ToURL(const std::string& api, const std::string& root);
  static std::string ComboURL(const std::string& url, const std::string& data);
  static std::string ComboURL(const std::string& url, const std::vector<uint8_t>& data);
  // The shared builder's text.
  static const std::string& URL() { return url; }

 protected:
  inline static std::string url;
};

}  // namespace Client::Framework
