/*
 * Fills the actor table from the rows of an XML file and answers lookups by id. Load opens the
 * document, reads each child of the root through one ConfigAttributeReader and hands the finished
 * row to m_Table, which owns it from then on. Both constructors call Load, so an exception thrown
 * there means that no ActorConfig object comes into being.
 */
#include "config/ActorConfig.h"

#include "base/LogManager.h"
#include "config/ConfigAttributeReader.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "core/utils/XmlDocument.h"

namespace Client {

std::string ActorConfig::ConfigPath() { return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), "actor.xml"); }

void ActorConfig::Load(const std::string& path) {
  auto fail = [](const std::string& message) {
    LogManager::LogError(message);
    throw ConfigLoadError(message);
  };
  std::string error;
  std::unique_ptr<XmlDocument> doc = XmlDocument::ReadFile(path, error);
  // A null document stands for both kinds of failure; an empty error text is what marks the file
  // as missing or empty.
  if (!doc && error.empty()) fail(path + ": the table file is missing or empty");
  if (!doc) fail(path + ": not well-formed XML: " + error);

  ConfigAttributeReader reader(path);
  m_Table.reserve(m_Table.size() + doc->root().CountChildren());
  int row = 0;
  for (const XmlElement node : doc->root().children()) {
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
    // The element is optional. A child without the link attribute still adds an empty string, so
    // the list keeps one entry per child.
    if (const XmlElement links = node.SearchForChildByTag("secResLinks")) {
      for (const XmlElement link : links.children()) {
        const std::string_view* v = link.Attribute("link");
        info->secResLink.emplace_back(v ? *v : std::string_view());
      }
    }
    // Copied first because filling Add's unique_ptr parameter empties info, while the messages
    // below still need the id.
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
