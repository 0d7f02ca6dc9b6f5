// The start-up messages: the service addresses, the newest client version with
// a visitor token, the version of the web programming environment package and
// the works community configuration. Every value comes from the peer's
// settings; the addresses default to the peer's own.

#include "peer/Module.h"

namespace peer {

namespace {

// Reads a setting that holds JSON text. A missing setting and one that does not parse both give
// the fallback, so a bad value cannot fail the route. The text "null" does parse, and is answered
// as null rather than replaced.
Json SettingJson(Database& db, const std::string& key, const Json& fallback) {
  auto text = db.Setting(key);
  if (!text) return fallback;
  // The false argument turns exceptions off: a parse error comes back as a discarded value, which
  // the next line tests for.
  Json v = Json::parse(*text, nullptr, false);
  return v.is_discarded() ? fallback : v;
}

class VersionModule final : public PeerModule {
 public:
  std::string name() const override { return "version"; }

  void Migrate(Database&) override {}  // settings only

  void AddRoutes(ApiRouter& router, PeerContext& ctx) override {
    router.Add("/api/version/getVersionUrl", [&ctx](ApiRequest& req) {
      // Neither value is used further; the answer is the same for whichever version and device
      // type the client names.
      req.RequireInt("version");
      req.RequireText("deviceType");
      Database& db = ctx.db;
      const std::string& root = ctx.root;
      Json keys = Json::object();
      keys["status"] = db.SettingInt("version.status", 0);
      // The defaults are built from ctx.root during the request, so they follow the root the peer
      // has at that moment. The handler holds ctx by reference, so ctx has to outlive the router.
      keys["apiUrl"] = db.Setting("version.apiUrl", root + "/api");
      keys["h5url"] = db.Setting("version.h5url", root + "/h5");
      keys["appleinnerurl"] = db.Setting("version.appleinnerurl", root + "/pay");
      keys["certificate"] = db.Setting("version.certificate", "public_key.der");
      keys["bianChengAPIH5PayUrl"] = db.Setting("version.payUrl", root + "/h5/pay.html");
      keys["bianChengAPIH5CodeMatchUrl"] = db.Setting("version.codeMatchUrl", root + "/h5/codematch.html");
      keys["bianChengAPIH5WorkPreviewUrl"] = db.Setting("version.workPreviewUrl", root + "/h5/preview.html");
      keys["bianChengAPIH5IDEUrl"] = db.Setting("version.ideUrl", root + "/h5/ide/index.html");
      keys["bianChengAPIH5LoadingUrl"] = db.Setting("version.loadingUrl", root + "/h5/loading.html");
      keys["switchInfo"] = SettingJson(db, "version.switchInfo", Json::object());
      return Answer(keys);
    });

    router.Add("/api/base/getVersion", [&ctx](ApiRequest& req) {
      const std::string device = req.RequireText("deviceType");
      Database& db = ctx.db;
      Json data = Json::object();
      data["Versionid"] = db.SettingInt("Versionid", 1);
      // Without the setting the newest version is the client's own number, ctx.clientVersion.
      data["Versionnum"] = db.SettingInt("Versionnum", ctx.clientVersion);
      data["Devicetype"] = device;
      data["Downloadurl"] = db.Setting("Downloadurl", ctx.root + "/files/mirvex.apk");
      data["Newfeature"] = db.Setting("Newfeature", "");
      data["Addtime"] = db.Setting("Addtime", "2026-01-01 00:00:00");
      data["Isforceupdate"] = db.SettingInt("Isforceupdate", 0);
      Json keys = Json::object();
      keys["data"] = data;
      // Each request calls IssueVisitor, and its result goes beside data, not inside it.
      keys["tourist"] = ctx.sessions.IssueVisitor();
      return Answer(keys);
    });

    router.Add("/api/version/getIDEVersionUrl", [&ctx](ApiRequest& req) {
      const int64_t held = req.RequireInt("version");
      Database& db = ctx.db;
      const int64_t newest = db.SettingInt("ide.version", 1);
      Json keys = Json::object();
      // Strictly greater: with the default newest version 1, a client holding 0 is told of a new
      // package and one holding 1 is not. The url and version are answered in both cases.
      keys["haveNew"] = newest > held;
      keys["url"] = db.Setting("ide.url", ctx.root + "/files/build.zip");
      keys["version"] = newest;
      keys["versionDesc"] = db.Setting("ide.versionDesc", "");
      return Answer(keys);
    });

    router.Add("/api/coding/getConfig", [&ctx](ApiRequest&) {
      Database& db = ctx.db;
      Json data = Json::object();
      // The fallback is an empty array, so the client gets a list here even when no banner is
      // configured.
      data["banner"] = SettingJson(db, "config.banner", Json::array());
      data["purchaseUrl"] = db.Setting("config.purchaseUrl", ctx.root + "/h5/purchase.html");
      data["freeCreationUrl"] = db.Setting("config.freeCreationUrl", ctx.root + "/h5/free.html");
      data["shareContent"] = db.Setting("config.shareContent", "");
      data["payResultUrl"] = db.Setting("config.payResultUrl", ctx.root + "/h5/payresult.html");
      data["codewebUrl"] = db.Setting("config.codewebUrl", ctx.root + "/h5/code.html");
      Json keys = Json::object();
      keys["data"] = data;
      return Answer(keys);
    });
  }
};

}  // namespace

// The class is local to this source file, so other code obtains the module through this function.
std::unique_ptr<PeerModule> MakeVersionModule() { return std::make_unique<VersionModule>(); }

}  // namespace peer
