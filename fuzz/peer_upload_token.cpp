// fuzz-max-len: 65536
// The test peer's check of the upload token a client sends with an upload
// (the form's "token", also its Authorization header): any text is refused
// or gives a policy without a crash, and only a token signed with the peer's
// keys reads. A token the peer signs for a scope (the input) reads back to
// that scope's bucket and key, whatever the scope holds.

#include <cstdlib>
#include <string>

#include "support/FuzzHost.h"
#include "peer/CloudStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  namespace cloud = peer::cloud;
  if (text.rfind(std::string(cloud::kAccessKey) + ":", 0) != 0 && cloud::CheckUploadToken(text)) std::abort();

  std::string signedToken;
  try {
    signedToken = cloud::MakeUploadToken(text, 1700000000);
  } catch (const std::exception&) {
    return 0;  // a scope that is no UTF-8 text has no JSON policy
  }
  const auto policy = cloud::CheckUploadToken(signedToken);
  if (!policy) std::abort();
  const size_t colon = text.find(':');
  if (policy->bucket != text.substr(0, colon)) std::abort();
  if (policy->key != (colon == std::string::npos ? std::string() : text.substr(colon + 1))) std::abort();
  if (policy->deadline != 1700000000) std::abort();
  if (cloud::CheckUploadToken(cloud::MakeUploadToken(text, 1700000000, cloud::kAccessKey, "another-secret")))
    std::abort();
  return 0;
}
