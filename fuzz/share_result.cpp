// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// What a share takes from outside: the sharing kit's result table (logged as a
// JSON object and as the failure line) and the texts filled into the share
// patterns (a level's rating from the server, the player's name and code). Lines
// of the input are the table's keys and values and the pattern's arguments.

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/data/PlayerData.h"
#include "platform/share/ShareResults.h"
#include "platform/share/ShareText.h"
#include "support/FuzzHost.h"
#include "ui/SharePicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }

  // The table always logs as one JSON object, whatever bytes it holds.
  engine::ShareResultTable table;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) table[lines[i]] = lines[i + 1];
  const nlohmann::json logged = nlohmann::json::parse(Client::ShareResults::ResultText(table), nullptr, false);
  if (logged.is_discarded() || !logged.is_object() || logged.size() > table.size()) std::abort();
  if (Client::ShareResults::FailureText(table).rfind("fail! throwable stack = ", 0) != 0) std::abort();

  // A pattern filled with nothing never grows; filled with the lines it keeps every other character.
  if (Client::FillShareText(text, {}).size() > text.size()) std::abort();
  (void)Client::FillShareText(text, lines);

  // Share picture names are decimal numbers whatever the player's texts.
  Client::PlayerData player;
  player.UserName = text;
  player.HeadPhoto = lines.front();
  player.InviteCode = lines.back();
  const std::string name = Client::SharePicture::Name(player, Client::SHARETYPE::INVITE);
  if (name.empty() || name.find_first_not_of("-0123456789") != std::string::npos) std::abort();
  return 0;
}
