// The peer's own web pages under "/h5/<path>": the files of <data>/h5 (the
// payment, programming, preview and other pages the client opens, and the
// script and style they share). GET only; a path with an empty or ".." segment
// is not found. The payment page at the H5 address itself is the pay module's.

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "peer/FilesModule.h"
#include "peer/Module.h"

namespace peer {
namespace {

std::string ContentType(const std::string& path) {
  auto ends = [&](const char* tail) {
    const std::string t(tail);
    return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".png")) return "image/png";
  return "application/octet-stream";
}

class PagesModule final : public PeerModule {
 public:
  std::string name() const override { return "pages"; }
  void Migrate(Database&) override {}
  void AddRoutes(ApiRouter&, PeerContext&) override {}

  void AddHttpRoutes(httplib::Server& server, PeerContext& ctx) override {
    const std::string folder = ctx.dataDir.empty() ? std::string() : ctx.dataDir + "/h5/";
    server.Get(R"(/h5/(.+))", [folder](const httplib::Request& req, httplib::Response& res) {
      const std::string path = req.matches[1];
      std::ifstream in;
      if (!folder.empty() && IsSafeFilePath(path)) in.open(folder + path, std::ios::binary);
      if (!in.is_open() || !in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      std::stringstream bytes;
      bytes << in.rdbuf();
      res.set_content(bytes.str(), ContentType(path));
    });
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakePagesModule() { return std::make_unique<PagesModule>(); }

}  // namespace peer
