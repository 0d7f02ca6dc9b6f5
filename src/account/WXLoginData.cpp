/*
 * Fills the two WeChat records from JSON. The text overloads go through ParseText, which turns the
 * text into an object and hands it to the record's node overload, where the keys are read one by
 * one. Standard exceptions end in ParseText's log line; the node overloads have no guard of their
 * own.
 */
#include "account/WXLoginData.h"

#include <exception>

#include "base/LogManager.h"
#include "base/UJson.h"

namespace Client {

using Framework::JsonNode;
using Framework::MJson;
using Framework::UJson;

namespace {

// The record's keys from the text's object, under one guard.
template <class Record>
void ParseText(Record& record, const std::string& text, const char* name) {
  try {
    JsonNode node = UJson::ToObject(text);
    // Valid JSON can still be an array or a number; throwing here sends a text such as [1] to the
    // same log line before a field is touched.
    if (!node.is_object()) throw Framework::JsonError("not a JSON object");
    record.Parse(&node);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string(name) + " parse error: " + e.what());
  }
}

}  // namespace

void WXLoginData::AuthorizeData::Parse(const std::string& text) { ParseText(*this, text, "AuthorizeData"); }

void WXLoginData::AuthorizeData::Parse(const JsonNode* jd) {
  MJson::Parse(jd, "refresh_token", refresh_token);
  MJson::Parse(jd, "openID", openID);
  MJson::Parse(jd, "expiresIn", expiresIn);
  MJson::Parse(jd, "tokenSecret", tokenSecret);
  MJson::Parse(jd, "userID", userID);
  MJson::Parse(jd, "unionID", unionID);
  MJson::Parse(jd, "expiresTime", expiresTime);
  MJson::Parse(jd, "userName", userName);
  MJson::Parse(jd, "token", token);
  MJson::Parse(jd, "userIcon", userIcon);
}

void WXLoginData::UserInfoData::Parse(const std::string& text) { ParseText(*this, text, "UserInfoData"); }

void WXLoginData::UserInfoData::Parse(const JsonNode* jd) {
  // Key case matters: this table spells unionid and openid in lower case, while the authorisation
  // record reads unionID and openID.
  MJson::Parse(jd, "unionid", unionid);
  MJson::Parse(jd, "country", country);
  MJson::Parse(jd, "nickname", nickname);
  MJson::Parse(jd, "city", city);
  MJson::Parse(jd, "language", language);
  MJson::Parse(jd, "province", province);
  MJson::Parse(jd, "headimgurl", headimgurl);
  MJson::Parse(jd, "sex", sex);
  MJson::Parse(jd, "openid", openid);
}

}  // namespace Client
