#pragma once
// The record form of one statement while reading: its command-table id, its
// full class name and the JSON text of its "param" object. Lists of these are
// what the map loader, the level-plot runner and the editor pass around.

#include <string>

#include "base/MJson.h"

namespace Client::Game::Code {

class CmdSerializeData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  CmdSerializeData() = default;
  CmdSerializeData(int id_, std::string fullName_, std::string param_)
      : id(id_), fullName(std::move(fullName_)), param(std::move(param_)) {}

  int id = 0;
  std::string fullName;
  std::string param;

  // Reads "id", "full_name" and "param" (an object is kept as its JSON text, a
  // string unchanged). A failure is logged; the fields read so far remain.
  void Parse(const Client::Framework::JsonNode* jd) override;
};

}  // namespace Client::Game::Code
