#include "config/ActorConfig.h"

#include "base/LogManager.h"
#include "config/ConfigAttributeReader.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"

namespace Client {

std::string ActorConfig::ConfigPath() { return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), "actor.xml"); }

void ActorConfig::Load(const std::string& path) {
  std::string text = FileUtils::ReadAllText(path);
  auto fail = [](const std::string& message) {
    LogManager::LogError(message);
    throw ConfigLoadError(message);
  };
  if (text.empty()) fail(path + ": the table file is missing or empty");
  std::string error;
  std::optional<SecurityElement> root = FileUtils::ParseElementTree(text, error);
  if (!root) fail(path + ": not well-formed XML: " + error);

  ConfigAttributeReader reader(path);
  int row = 0;
  for (const SecurityElement& node : root->Children) {
    reader.set_row(++row);
    auto info = std::make_unique<ActorInfo>();
    reader.Parse(node, "id", info->id);
    reader.Parse(node, "name", info->name);
    reader.Parse(node, "isObstacle", info->isObstacle);
    reader.Parse(node, "type", info->type);
    reader.Parse(node, "className", info->className);
    reader.Parse(node, "blood", info->blood);
    reader.Parse(node, "isTile", info->isTile);
    reader.Parse(node, "resLink", info->resLink);
    reader.Parse(node, "headImage", info->headImage);
    if (const SecurityElement* links = node.SearchForChildByTag("secResLinks")) {
      for (const SecurityElement& link : links->Children) {
        const std::string* v = link.Attribute("link");
        info->secResLink.push_back(v ? *v : std::string());
      }
    }
    int id = info->id;
    if (!m_Table.Add(id, std::move(info))) {
      LogManager::LogException("avtarInfo contains key id=" + std::to_string(id));
      LogManager::LogError(reader.Where() + ": duplicate id " + std::to_string(id) + "; the later rows are not loaded");
      return;
    }
  }
}

const ActorConfig::ActorInfo* ActorConfig::GetAvtarInfo(int id) const {
  const ActorInfo* info = m_Table.Find(id);
  if (!info) LogManager::LogError("GetAvtarInfo Failed " + std::to_string(id));
  return info;
}

}  // namespace Client
