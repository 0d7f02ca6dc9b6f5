#pragma once
// Downloads against the local test peer: a file of random bytes put under
// /files, the file requests the peer saw, and the download log's collector
// pointed at the peer.

#include <random>
#include <string>
#include <vector>

#include "core/utils/Digest.h"
#include "peer/FilesModule.h"
#include "startup/LaunchConfig.h"
#include "startup/SingleManager.h"
#include "support/PeerFixture.h"

namespace Client::test {

class DownloadFixture : public PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    SingleManager::Singleton().Init("Mirvex");
    LaunchConfig* config = SingleManager::Singleton().GetGameConfig();
    config->set_DownLoadCDNURL("http://cdn.example/test");
    config->set_DownloadLogUrls("", peer().root());
  }

  static std::string RandomBytes(size_t n, unsigned seed = 7) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
  }
  static std::string Md5Of(const std::string& bytes, bool upper) { return Digest::ToHex(Digest::Md5(bytes), upper); }

  // Puts the bytes under /files/<name>; gives the URL.
  std::string Serve(const std::string& name, const std::string& bytes) {
    peer::PutFile(peer().db(), name, bytes);
    return peer().root() + "/files/" + name;
  }
  std::vector<peer::FileRequest> FileRequests() { return peer::FileRequests(peer().db()); }
  std::vector<std::string> CollectedLines() {
    std::vector<std::string> out;
    for (auto& row : peer().db().Query("SELECT line FROM collected WHERE path = '/logger-api/collect/fe' ORDER BY id"))
      out.push_back(peer::Database::Text(row["line"]));
    return out;
  }
};

}  // namespace Client::test
