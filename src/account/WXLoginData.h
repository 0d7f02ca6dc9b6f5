#pragma once
// The WeChat records: the authorisation record that the kit's authorisation
// info holds (its token, open id and union id go with the login requests)
// and the WeChat user record. Parse reads the JSON object of a text; a
// missing key leaves its field as it was, a text that is not a JSON object
// leaves the record as it was (logged).

#include <cstdint>
#include <string>

#include "base/MJson.h"

namespace Client {

class WXLoginData {
 public:
  struct AuthorizeData : Framework::MJson {
    using MJson::Parse;
    void Parse(const std::string& text) override;
    void Parse(const Framework::JsonNode* jd) override;

    std::string refresh_token;
    std::string openID;
    int32_t expiresIn = 0;
    std::string tokenSecret;
    std::string userID;
    std::string unionID;
    int64_t expiresTime = 0;
    std::string userName;
    std::string token;
    std::string userIcon;
    std::string scope;  // never read
  };

  struct UserInfoData : Framework::MJson {
    using MJson::Parse;
    void Parse(const std::string& text) override;
    void Parse(const Framework::JsonNode* jd) override;

    std::string unionid;
    std::string country;
    std::string nickname;
    std::string city;
    std::string language;
    std::string province;
    std::string headimgurl;
    int32_t sex = 0;
    std::string openid;
  };
};

}  // namespace Client
