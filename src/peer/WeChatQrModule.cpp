// The WeChat QR-code image service ("/cgi-bin/showqrcode?ticket=<ticket>",
// a PNG for a ticket the login-ticket route gave, 404 for any other) and the
// cloud-storage upload token of the head-photo and cover uploads
// ("/api/user/getQiniuUpToken", signed-in children only: a token of the
// bucket for an hour naming the child's account as its end user, signed with
// the cloud stand-in's test keys, the bucket and the address prefix of
// uploaded files).

#include <httplib.h>

#include "peer/CloudStore.h"
#include "peer/Module.h"

namespace peer {

namespace {

// A 1 x 1 PNG: the peer draws no QR code, the client only shows the picture.
const unsigned char kPicture[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D,
    0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

class WeChatQrModule final : public PeerModule {
 public:
  std::string name() const override { return "wechat-qr"; }
  void Migrate(Database&) override {}

  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    router.Add("/api/user/getQiniuUpToken", [&ctx](ApiRequest& req) {
      // A child's own token: what it uploads no other child can replace. A
      // visitor uploads nothing.
      const int64_t id = ctx.sessions.RequireLogin(req);
      if (id == 0) throw ApiError(kNotLoggedIn, "登录已失效");
      const std::string token = cloud::MakeUploadToken(cloud::kBucket, cloud::NowSeconds() + 3600, cloud::kAccessKey,
                                                       cloud::kSecretKey, "account:" + std::to_string(id));
      return Answer(Json{{"upToken", token},
                         {"bucket", cloud::kBucket},
                         {"domain", ctx.db.Setting("upload.domain", ctx.root + "/files/head")}});
    });
  }

  void AddHttpRoutes(httplib::Server& server, PeerContext& ctx) override {
    server.Get("/cgi-bin/showqrcode", [&ctx](const httplib::Request& req, httplib::Response& res) {
      const std::string ticket = req.has_param("ticket") ? req.get_param_value("ticket") : "";
      if (ticket.empty() || !ctx.db.Setting("ticket." + ticket)) {
        res.status = 404;
        res.set_content("unknown ticket", "text/plain");
        return;
      }
      res.set_content(std::string(reinterpret_cast<const char*>(kPicture), sizeof kPicture), "image/png");
    });
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakeWeChatQrModule() { return std::make_unique<WeChatQrModule>(); }

}  // namespace peer
