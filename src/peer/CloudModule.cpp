// The cloud storage stand-in: the zone query "/cloud/v2/query?ak=&bucket="
// (the test access key only) answers a zone whose upload host is the peer's
// "/cloud/upload"; the upload takes the multi-part form of "key", "token" and
// "file" with the token also as the "Authorization" header, checks the
// token's signature, deadline and scope, and keeps the bytes under
// "/files/head/<key>" (the domain of the upload token's answer is
// root + "/files/head"). A key once stored is its uploader's (the token's end
// user): another's token cannot replace it. Zone queries and uploads are counted in the
// settings "cloud.queries" and "cloud.uploads".

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>

#include "peer/CloudStore.h"
#include "peer/FilesModule.h"
#include "peer/Module.h"

namespace peer {

namespace cloud {

// Every 3 bytes become 4 characters, and a rest of 1 or 2 bytes is padded with '=' to a full
// group. "M" (77) gives 77 >> 2 = 19, 'T', then its low two bits shifted to 16, 'Q', so "TQ==".
std::string UrlSafeBase64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  size_t i = 0;
  // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended into the
  // neighbouring bits.
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  if (bytes.size() - i == 1) {
    const uint32_t v = at(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (bytes.size() - i == 2) {
    const uint32_t v = at(i) << 16 | at(i + 1) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

namespace {

// Strict about shape: the length must be a multiple of 4 and padding may only end the text. It
// takes both the URL-safe and the standard characters for 62 and 63. Empty text decodes to an
// empty string, not to nullopt.
std::optional<std::string> UrlSafeUnbase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4], fill = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=') {
        // '=' is valid only in the last group and only as its third or fourth character, since one
        // character holds just 6 bits and cannot make a byte.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        v[k] = 0;
        ++fill;
      } else {
        // Once padding has begun, nothing but padding may follow, so "TQ=A" is refused.
        if (fill) return std::nullopt;
        if ((v[k] = value(c)) < 0) return std::nullopt;
      }
    }
    const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    // Each '=' drops one output byte. For "TQ==" n is 19 << 18 | 16 << 12 = 5046272, and n >> 16
    // is 77, "M".
    out += static_cast<char>(n >> 16);
    if (fill < 2) out += static_cast<char>(n >> 8);
    if (fill < 1) out += static_cast<char>(n);
  }
  return out;
}

// Returns the 20 raw digest bytes, not hex, so the signature in a token is 28 base64 characters.
// The bytes may include zeros, hence the string is built with an explicit length.
std::string HmacSha1(const std::string& key, const std::string& data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), md, &len);
  return std::string(reinterpret_cast<const char*>(md), len);
}

}  // namespace

// Wall-clock seconds since the Unix epoch, the unit the upload handler compares a token's deadline
// with.
int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Builds "accessKey:signature:policy". The signature covers the encoded policy text, not the JSON,
// so the checker can verify it before decoding anything. Base64 has no ':', so the token splits
// cleanly as long as the access key has none either.
std::string MakeUploadToken(const std::string& scope, int64_t deadline, const std::string& accessKey,
                            const std::string& secretKey, const std::string& endUser) {
  Json fields = Json{{"scope", scope}, {"deadline", deadline}};
  if (!endUser.empty()) fields["endUser"] = endUser;
  const std::string policy = fields.dump();
  const std::string encoded = UrlSafeBase64(policy);
  return accessKey + ":" + UrlSafeBase64(HmacSha1(secretKey, encoded)) + ":" + encoded;
}

// Checks form, signature and field types, but not the deadline: it only hands that back, and the
// caller must compare it with the clock.
std::optional<TokenPolicy> CheckUploadToken(const std::string& token) {
  const size_t a = token.find(':');
  if (a == std::string::npos) return std::nullopt;
  const size_t b = token.find(':', a + 1);
  // Exactly two colons are allowed; a third makes the token malformed.
  if (b == std::string::npos || token.find(':', b + 1) != std::string::npos) return std::nullopt;
  const std::string ak = token.substr(0, a), sign = token.substr(a + 1, b - a - 1), encoded = token.substr(b + 1);
  if (ak != kAccessKey || sign != UrlSafeBase64(HmacSha1(kSecretKey, encoded))) return std::nullopt;
  const auto policyText = UrlSafeUnbase64(encoded);
  if (!policyText) return std::nullopt;
  const Json policy = Json::parse(*policyText, nullptr, false);
  // The contains tests must come first: operator[] on a const Json requires the key to exist.
  if (!policy.is_object() || !policy.contains("scope") || !policy["scope"].is_string() ||
      !policy.contains("deadline") || !policy["deadline"].is_number_integer())
    return std::nullopt;
  TokenPolicy out;
  const std::string scope = policy["scope"].get<std::string>();
  // Only the first colon splits, so "head:a:b.png" gives bucket "head" and key "a:b.png". A scope
  // without a colon is all bucket and leaves key unset by this function.
  const size_t colon = scope.find(':');
  out.bucket = scope.substr(0, colon);
  if (colon != std::string::npos) out.key = scope.substr(colon + 1);
  out.deadline = policy["deadline"].get<int64_t>();
  if (policy.contains("endUser")) {
    if (!policy["endUser"].is_string()) return std::nullopt;
    out.endUser = policy["endUser"].get<std::string>();
  }
  return out;
}

}  // namespace cloud

namespace {

// Under the connection's lock: two requests at once must not both read the old count.
void Count(Database& db, const std::string& what) {
  Database::Transaction t(db);
  db.SetSetting(what, std::to_string(db.SettingInt(what, 0) + 1));
  t.Commit();
}

// Registers its routes directly on the HTTP server and leaves AddRoutes empty, because the API
// routes take only forms and JSON objects by POST, while this needs a GET query and a multipart
// upload. All lasting state sits in the database: the counters, the stored files and the owner of
// each key.
class CloudModule final : public PeerModule {
 public:
  std::string name() const override { return "cloud"; }
  void Migrate(Database& db) override {
    // Who uploaded each key: the token's end user ("" for a token naming none).
    db.Migrate("cloud", 1, "CREATE TABLE upload_owner(key TEXT PRIMARY KEY, owner TEXT NOT NULL)");
  }
  void AddRoutes(ApiRouter&, PeerContext&) override {}

  void AddHttpRoutes(httplib::Server& server, PeerContext& ctx) override {
    server.Get("/cloud/v2/query", [&ctx](const httplib::Request& req, httplib::Response& res) {
      // Counted before the access key is checked, so refused queries count as well.
      Count(ctx.db, "cloud.queries");
      const std::string ak = req.has_param("ak") ? req.get_param_value("ak") : "";
      const std::string bucket = req.has_param("bucket") ? req.get_param_value("bucket") : "";
      if (ak != cloud::kAccessKey || bucket.empty()) {
        res.status = 401;
        res.set_content(R"({"error":"unknown access key or no bucket"})", "application/json");
        return;
      }
      const std::string host = ctx.root + "/cloud/upload";
      // Json::array is spelled out because nlohmann may read a bare brace list as something other
      // than an array, such as null for an empty one.
      const Json zone = {{"ttl", 86400},
                         {"io", {{"src", {{"main", Json::array({"iovip-z0.peer.invalid"})}}}}},
                         {"up",
                          {{"acc", {{"main", Json::array({host})}, {"backup", Json::array()}, {"info", "peer"}}},
                           {"src", {{"main", Json::array({host})}, {"backup", Json::array()}, {"info", "peer"}}}}}};
      res.set_content(zone.dump(), "application/json");
    });
    server.Post("/cloud/upload", [&ctx](const httplib::Request& req, httplib::Response& res) {
      // Fills in the answer and returns nothing, so "return refuse(...)" both answers and leaves
      // the handler.
      auto refuse = [&res](int status, const std::string& why) {
        res.status = status;
        res.set_content(Json{{"error", why}}.dump(), "application/json");
      };
      if (!req.is_multipart_form_data() || !req.has_file("key") || !req.has_file("token") || !req.has_file("file"))
        return refuse(400, "the form needs key, token and file");
      const std::string key = req.get_file_value("key").content;
      const std::string token = req.get_file_value("token").content;
      const auto& file = req.get_file_value("file");
      // A missing header reads as "". If the token field is empty too, the two match here, but
      // CheckUploadToken then refuses it for having no colon.
      if (req.get_header_value("Authorization") != token) return refuse(401, "the Authorization header is not the token");
      const auto policy = cloud::CheckUploadToken(token);
      if (!policy) return refuse(401, "bad token");
      // A token whose deadline equals the current second has already expired.
      if (policy->deadline <= cloud::NowSeconds()) return refuse(401, "expired token");
      // The key becomes part of the stored path "head/<key>", so it is checked before any use in
      // the database.
      if (key.empty() || key.size() > 200 || !IsSafeFilePath(key)) return refuse(400, "bad key");
      // A token scoped to a bucket alone has an empty key here and may upload under any valid key.
      if (!policy->key.empty() && policy->key != key) return refuse(403, "the key is not the token's");
      {
        // A stored file is replaced only by a token of the same end user.
        Database::Transaction t(ctx.db);
        auto owner = ctx.db.Query("SELECT owner FROM upload_owner WHERE key = ?", {key});
        // upload_owner holds the bare key, file_blob the path with "head/" in front. An owner row
        // binds only while the file is stored; a stored file without an owner row counts as owned
        // by "", so only a token naming no end user can replace it.
        const bool stored = !ctx.db.Query("SELECT 1 FROM file_blob WHERE path = ?", {"head/" + key}).empty();
        const std::string storedOwner = owner.empty() ? "" : Database::Text(owner[0]["owner"]);
        if (stored && storedOwner != policy->endUser) return refuse(403, "the key holds another's file");
        // The upsert is needed because key is the primary key: a plain INSERT would fail when the
        // same user uploads again.
        ctx.db.Query("INSERT INTO upload_owner(key, owner) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET owner = excluded.owner",
                     {key, policy->endUser});
        PutFile(ctx.db, "head/" + key, file.content);
        t.Commit();
      }
      // Runs after the block has closed, since Count opens a transaction of its own. Only stored
      // uploads are counted, unlike zone queries.
      Count(ctx.db, "cloud.uploads");
      res.set_content(Json{{"key", key}, {"bucket", policy->bucket}, {"size", file.content.size()}}.dump(),
                      "application/json");
    });
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakeCloudModule() { return std::make_unique<CloudModule>(); }

}  // namespace peer
