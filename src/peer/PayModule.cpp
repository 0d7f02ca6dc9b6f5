// The store-purchase routes that the payment page calls with the client's
// payment envelopes: "key" (RSA of {"iv","key"} under the certificate the
// client ships; keys/pay_dev.pem is its private key), "data" and "signature"
// (AES-256-CBC under that pair). Each envelope is opened and its signature
// recomputed (field names and values in the signed order, then the envelope
// key; lower-case MD5); its token must be a logged-in session.
//
//   create-bill  a bill for a learning-card pack (the packs of the life
//                answer's "buy"): answers {"data": the charge {"id": ...}
//                enciphered under the envelope's pair}
//   pay-verify   marks the charge paid, once, and adds the pack's cards
//
// The payment page itself is at the H5 address ("/h5token=..."
// as the client builds it, or "/h5/pay"): data/Peer/h5/pay.html, which plays
// these commands in a real web view.
//
// Refusals: 40020 the key does not open, 40021 the data does not open or is
// no object, 40022 the signature differs or lacks a field, 40023 an unknown
// pack, 40024 an unknown charge, 40025 a charge paid already.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>

#include "peer/AccountStore.h"
#include "peer/Md5Hex.h"
#include "peer/Module.h"

namespace peer {

namespace {

// Product id -> cards, as the life answer offers them; 0 for no pack.
int64_t CardsOfPack(Database& db, const std::string& productId) {
  for (const Json& pack : accounts::CardPacks(db)) {
    const Json& id = pack["productId"];
    if ((id.is_number_integer() && std::to_string(id.get<int64_t>()) == productId) ||
        (id.is_string() && id.get<std::string>() == productId))
      return pack.value("card", int64_t{0});
  }
  return 0;
}

// Whether the product is the course on sale (billed for money, paid by buying the course).
bool IsCourse(Database& db, const std::string& productId) {
  const Json offer = accounts::CourseOffer(db);
  const auto id = offer.find("MallProductid");
  return id != offer.end() && id->is_number_integer() && std::to_string(id->get<int64_t>()) == productId;
}

const std::vector<std::string> kPaySigned = {"token",         "identity",      "userSource",  "productID",
                                             "payChannel",    "bill",          "charge",      "clientChannel",
                                             "clientVersion", "deviceBrand",   "deviceModel", "OSName",
                                             "OSVersion"};
const std::vector<std::string> kVerifySigned = {"token", "identity", "chargeId", "chargeContent", "type"};

std::string Base64Encode(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Nothing for a text that is not padded Base64.
std::string Base64Decode(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return {};
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  size_t size = static_cast<size_t>(n);
  for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
  out.resize(size);
  return out;
}

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CipherFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

class EnvelopeOpener {
 public:
  explicit EnvelopeOpener(const std::string& pemPath) {
    if (FILE* f = std::fopen(pemPath.c_str(), "r")) {
      key_.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
      std::fclose(f);
    }
  }

  struct Opened {
    std::string iv, key;
    Json data;
  };

  Opened Open(const ApiRequest& req, const std::vector<std::string>& signedFields) const {
    Opened o;
    std::string pair = RsaDecrypt(req.RequireText("key"));
    Json p = Json::parse(pair, nullptr, false);
    if (!p.is_object() || !p.contains("iv") || !p.contains("key") || !p["iv"].is_string() || !p["key"].is_string())
      throw ApiError(40020, "密钥无法解密");
    o.iv = p["iv"].get<std::string>();
    o.key = p["key"].get<std::string>();
    if (o.iv.size() != 16 || o.key.size() != 32) throw ApiError(40020, "密钥无法解密");
    auto data = Aes(false, Unbase64(req.RequireText("data")), o.key, o.iv);
    if (data) o.data = Json::parse(*data, nullptr, false);
    if (!data || !o.data.is_object()) throw ApiError(40021, "数据无法解密");
    auto signature = Aes(false, Unbase64(req.RequireText("signature")), o.key, o.iv);
    std::string text;
    for (const std::string& name : signedFields) {
      if (!o.data.contains(name)) throw ApiError(40022, "签名缺少字段 " + name);
      const Json& v = o.data[name];
      text += name + (v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump());
    }
    text += o.key;
    const std::string expected = Md5Hex(text);
    if (!signature || *signature != expected) throw ApiError(40022, "签名不符");
    return o;
  }

  static std::optional<std::string> Aes(bool encrypt, const std::string& in, const std::string& key,
                                        const std::string& iv) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    std::string out(in.size() + 32, '\0');
    int len = 0, total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
      return std::nullopt;
    total = len;
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &len) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(total + len));
    return out;
  }

 private:
  static std::string Unbase64(const std::string& base64) {
    return Base64Decode(base64);
  }

  std::string RsaDecrypt(const std::string& base64) const {
    const std::string in = Unbase64(base64);
    if (!key_ || in.empty()) throw ApiError(40020, "密钥无法解密");
    std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
    size_t len = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &len, bytes, in.size()) <= 0)
      throw ApiError(40020, "密钥无法解密");
    std::string out(len, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, bytes, in.size()) <= 0)
      throw ApiError(40020, "密钥无法解密");
    out.resize(len);
    return out;
  }

  std::unique_ptr<EVP_PKEY, KeyFree> key_;
};

std::string Text(const Json& data, const char* name) {
  const Json& v = data[name];
  return v.is_string() ? v.get<std::string>() : std::string();
}

class PayModule final : public PeerModule {
 public:
  std::string name() const override { return "pay"; }

  void Migrate(Database& db) override {
    db.Migrate("pay", 1,
               "CREATE TABLE pay_charge(id TEXT PRIMARY KEY, account_id INTEGER NOT NULL, product_id TEXT NOT NULL,"
               " cards INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0)");
  }

  void AddHttpRoutes(httplib::Server& server, PeerContext& context) override {
    const std::string page = context.dataDir.empty() ? std::string() : context.dataDir + "/h5/pay.html";
    server.Get(R"(/h5(token=.*|/pay))", [page](const httplib::Request&, httplib::Response& res) {
      std::ifstream in(page, std::ios::binary);
      if (!in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      std::stringstream html;
      html << in.rdbuf();
      res.set_content(html.str(), "text/html; charset=utf-8");
    });
  }

  void AddRoutes(ApiRouter& router, PeerContext& context) override {
    opener_ = std::make_shared<EnvelopeOpener>(context.dataDir + "/keys/pay_dev.pem");
    Database& db = context.db;
    Sessions& sessions = context.sessions;
    auto opener = opener_;

    auto requireAccount = [&sessions](const Json& data) {
      std::optional<int64_t> id = sessions.AccountOf(Text(data, "token"));
      if (!id || *id == 0) throw ApiError(kNotLoggedIn, "登录已失效");
      return *id;
    };

    router.Add("/pay/game/pay/create-bill", [&db, opener, requireAccount](ApiRequest& req) {
      EnvelopeOpener::Opened o = opener->Open(req, kPaySigned);
      const int64_t id = requireAccount(o.data);
      const std::string product = Text(o.data, "productID");
      const int64_t cards = CardsOfPack(db, product);
      if (cards == 0 && !IsCourse(db, product)) throw ApiError(40023, "商品不存在");
      const std::string charge = "ch_" + Sessions::RandomHex(16);
      db.Query("INSERT INTO pay_charge(id, account_id, product_id, cards) VALUES(?, ?, ?, ?)",
               {charge, id, product, cards});
      Json answer = Json::object();
      answer["id"] = charge;
      auto sealed = EnvelopeOpener::Aes(true, answer.dump(), o.key, o.iv);
      return Answer({{"data", Base64Encode(sealed.value_or(std::string()))}});
    });

    router.Add("/pay/game/pay/pay-verify", [&db, opener, requireAccount](ApiRequest& req) {
      EnvelopeOpener::Opened o = opener->Open(req, kVerifySigned);
      const int64_t id = requireAccount(o.data);
      Database::Transaction t(db);
      auto rows = db.Query("SELECT product_id, cards, paid FROM pay_charge WHERE id = ? AND account_id = ?",
                           {Text(o.data, "chargeId"), id});
      if (rows.empty()) throw ApiError(40024, "订单不存在");
      if (Database::Int(rows[0]["paid"]) != 0) throw ApiError(40025, "订单已支付");
      const int64_t cards = Database::Int(rows[0]["cards"]);
      db.Query("UPDATE pay_charge SET paid = 1 WHERE id = ?", {Text(o.data, "chargeId")});
      accounts::SetNumber(db, id, "learning_cards", accounts::Number(db, id, "learning_cards") + cards);
      if (IsCourse(db, Database::Text(rows[0]["product_id"]))) accounts::SetNumber(db, id, "is_buy", 1);
      t.Commit();
      return Answer({{"cards", cards}});
    });
  }

 private:
  std::shared_ptr<EnvelopeOpener> opener_;
};

}  // namespace

std::unique_ptr<PeerModule> MakePayModule() { return std::make_unique<PayModule>(); }

}  // namespace peer
