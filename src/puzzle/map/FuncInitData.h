#pragma once
// A predefined function that a palette group offers, with its parameters.

#include <memory>
#include <string>
#include <vector>

#include "base/MJson.h"

namespace Client::Game::Map {

class FuncParamInitData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  FuncParamInitData() = default;
  explicit FuncParamInitData(int type_) : type(type_) {}

  int type = 0;
  std::string paramName;

  // Reads "type" and "paramName".
  void Parse(const Client::Framework::JsonNode* jd) override;
  Client::Framework::JsonNode ToJson() const;
};

class FuncInitData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  FuncInitData() = default;
  explicit FuncInitData(std::string funcName_) : funcName(std::move(funcName_)) {}

  std::string funcName;
  std::vector<std::shared_ptr<FuncParamInitData>> param;

  // Reads "funcName" and "param".
  void Parse(const Client::Framework::JsonNode* jd) override;
  Client::Framework::JsonNode ToJson() const;
};

}  // namespace Client::Game::Map
