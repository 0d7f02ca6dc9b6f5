/*
 * Turns the guide table into one queue of steps per level and answers questions about it, next to
 * a few helpers for the player's place and a map's route. Loading is lazy: LoadConfig just marks
 * the file as wanted, and the first lookup reads it through ReadPending. Read works in two passes,
 * first parsing every row and then linking the rows into chains, so a parse error leaves the table
 * empty while a chaining error keeps the chains built so far. Lookups hand out copies, which lets
 * the window consume its queue without touching the table.
 */
#include "adventure/guide/GuideConfig.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "base/LogManager.h"
#include "config/ConfigAttributeReader.h"
#include "config/TextConfig.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "core/utils/XmlDocument.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/ClientDownloadManager.h"

namespace Client {

using Game::Map::DirectionType;

namespace {

constexpr const char* kGuideFile = "guide.xml";

// Each doubled backslash becomes one.
std::string HalveBackslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The first of a pair is copied and the second skipped, so four in a row become two; an
    // unpaired one is kept, so three also become two.
    out += text[i];
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') ++i;
  }
  return out;
}

// A text attribute every row must carry (empty is allowed).
std::string_view RequiredText(const XmlElement& node, const char* key, const ConfigAttributeReader& reader) {
  const std::string_view* value = node.Attribute(key);
  // The throw reaches the catch around the parsing in Read, so one incomplete row costs the whole
  // table.
  if (!value) throw ConfigLoadError(reader.Where() + ": the attribute \"" + key + "\" is missing");
  return *value;
}

GuideConfig::GuideInfo ReadRow(const XmlElement& node, const ConfigAttributeReader& reader) {
  GuideConfig::GuideInfo info;
  reader.Parse(node, "id", info.id);
  reader.Parse(node, "level", info.level);
  reader.Parse(node, "nextid", info.nextid);
  reader.Parse(node, "gtype", info.gtype);
  reader.Parse(node, "dragtype", info.dragtype);
  info.dragtarget = HalveBackslashes(RequiredText(node, "dragtarget", reader));
  reader.Parse(node, "direct", info.direct);
  info.targetname = HalveBackslashes(RequiredText(node, "targetname", reader));
  reader.Parse(node, "isUseChild", info.isUseChild);
  reader.Parse(node, "cmdid", info.cmdid);
  // The stored text is what TextConfig returns for the attribute, not the attribute itself.
  info.content = TextConfig::GetTargetStr(RequiredText(node, "content", reader));
  reader.Parse(node, "isBlinkText", info.isBlinkText);
  reader.Parse(node, "isFramed", info.isFramed);
  reader.Parse(node, "dialogX", info.dialogX);
  reader.Parse(node, "dialogY", info.dialogY);
  reader.Parse(node, "circleX", info.circleX);
  reader.Parse(node, "circleY", info.circleY);
  reader.Parse(node, "circleR", info.circleR);
  reader.Parse(node, "explainArrowX", info.explainArrowX);
  reader.Parse(node, "explainArrowY", info.explainArrowY);
  reader.Parse(node, "routeStartX", info.routeStartX);
  reader.Parse(node, "routeStartY", info.routeStartY);
  reader.Parse(node, "isStartBtn", info.isStartBtn);
  return info;
}

// Lets the route walk leave out the direction it has just come from.
DirectionType Reverse(DirectionType d) {
  switch (d) {
    case DirectionType::Up: return DirectionType::Down;
    case DirectionType::Down: return DirectionType::Up;
    case DirectionType::Right: return DirectionType::Left;
    case DirectionType::Left: return DirectionType::Right;
    default: return DirectionType::None;
  }
}

}  // namespace

std::string GuideConfig::GuideConfigFile() {
  // The manager may be missing; the shipped file is used then.
  DownloadManager* downloads = DownloadManager::Singleton();
  if (downloads && downloads->IsUseUpateGuide()) return PathUtils::CombinePath({PathUtils::PersistentDataPath(), kGuideFile});
  return PathUtils::CombinePath({PathUtils::GameConfigWWWPath(), kGuideFile});
}

void GuideConfig::LoadConfig() {
  // A failed read also sets the loaded mark, so a broken file is not read again on every request;
  // Reset clears it.
  if (m_bIsLoaded) return;
  m_bPending = true;
}

void GuideConfig::ReadPending() const {
  if (!m_bPending) return;
  // Cleared before the read, so the request is used up whatever the read brings.
  m_bPending = false;
  Read(GuideConfigFile());
}

void GuideConfig::Reset() {
  m_GuideDict.clear();
  m_bIsLoaded = false;
  m_bPending = false;
}

bool GuideConfig::Load(const std::string& pathConfig) {
  // Drops a request still waiting; otherwise the next lookup would replace this table with the
  // default file's.
  m_bPending = false;
  Read(pathConfig);
  return true;
}

void GuideConfig::Read(const std::string& pathConfig) const {
  m_GuideDict.clear();
  // Set before parsing, so that a failure counts as loaded too.
  m_bIsLoaded = true;
  std::vector<GuideInfo> rows;
  try {
    std::string error;
    std::unique_ptr<XmlDocument> doc = XmlDocument::ReadFile(pathConfig, error);
    if (!doc) throw ConfigLoadError(pathConfig + ": not a guide table: " + (error.empty() ? "empty" : error));
    ConfigAttributeReader reader(pathConfig);
    rows.reserve(doc->root().CountChildren());
    int row = 0;
    for (const XmlElement node : doc->root().children()) {
      reader.set_row(++row);
      rows.push_back(ReadRow(node, reader));
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    // Nothing has been chained yet, so the table stays empty and no level has a guide.
    return;
  }

  // Chains; `taken` marks the rows of the working list already in a chain.
  std::vector<bool> taken(rows.size(), false);
  // The remaining rows of each id, in file order, so a chain link is found without a scan.
  std::map<int, std::deque<size_t>> byId;
  // Ids may repeat. Their row indexes queue up in file order, and each chain that needs the id
  // takes the next one left.
  for (size_t i = 0; i < rows.size(); ++i) byId[rows[i].id].push_back(i);
  auto firstRemaining = [&](int id) -> std::optional<size_t> {
    auto it = byId.find(id);
    if (it == byId.end()) return std::nullopt;
    auto& list = it->second;
    while (!list.empty() && taken[list.front()]) list.pop_front();
    // Rows used by stored chains were popped just before, so an id whose rows are all used counts
    // as unknown.
    if (list.empty()) return std::nullopt;
    return list.front();
  };
  try {
    // File order decides where chains start, so a head must stand before the rows it leads to.
    // With row 1 (next 2) before row 2 (next -1), one chain of both results. The other way round,
    // row 2 becomes a chain of its own, and row 1 then finds no row 2 left and stops the chaining.
    for (size_t first = 0; first < rows.size(); ++first) {
      if (taken[first]) continue;
      GuideQueue queue;
      std::set<size_t> inChain;
      size_t current = first;
      while (true) {
        queue.push_back(rows[current]);
        inChain.insert(current);
        const int next = rows[current].nextid;
        if (next == -1) break;
        // The row itself is still in the working list while its chain is built;
        // a link back to a row of this chain would never end.
        const std::optional<size_t> found = firstRemaining(next);
        if (!found) throw std::runtime_error("GuideConfig: no row with id " + std::to_string(next) + " for row " +
                                             std::to_string(rows[current].id));
        // Also catches a row that names its own id, since the row was put into the set before the
        // lookup.
        if (inChain.count(*found))
          throw std::runtime_error("GuideConfig: row " + std::to_string(rows[current].id) + " leads back to row " +
                                   std::to_string(next) + " of its own chain");
        current = *found;
      }
      // The first row's level is the key for the whole chain; the level of later rows is not
      // looked at. Section 2, level 3 has the key (2 - 1) x 40 + 3 = 43.
      const int key = queue.front().level;
      if (m_GuideDict.count(key)) throw std::runtime_error("GuideConfig: a second chain for key " + std::to_string(key));
      m_GuideDict.emplace(key, std::move(queue));
      // Marked after the chain is stored, not while it is built: the loop check needs the chain's
      // own rows to be findable until then.
      for (size_t index : inChain) taken[index] = true;
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

std::optional<GuideConfig::GuideQueue> GuideConfig::GetGuideQueue(int key) const {
  ReadPending();
  auto it = m_GuideDict.find(key);
  if (it == m_GuideDict.end()) return std::nullopt;
  // The guide window pops steps off its queue and asks again on a restart, so it must get a copy.
  return Clone(it->second);
}

bool GuideConfig::HasGuide(int key) const {
  ReadPending();
  auto it = m_GuideDict.find(key);
  return it != m_GuideDict.end() && !it->second.empty();
}

bool GuideConfig::IsInGuide() const {
  const auto& map = Game::Map::MapMgr::Singleton();
  return HasGuide(GuideKey(map.section(), map.level()));
}

void GuideConfig::FinishGuide() { Game::Role::NpcMgr::Singleton().ReusemeMoveNpc(); }

engine::Vec3 GuideConfig::GetBookerPos() {
  const Game::Role::Player* booker = Game::Role::PlayerMgr::Singleton().primary();
  if (!booker) return {};
  engine::Vec3 pos = booker->mapRectData().GetPosition();
  pos.y += 0.4f;
  return pos;
}

int GuideConfig::GetBookerDirect() {
  const Game::Role::Player* booker = Game::Role::PlayerMgr::Singleton().primary();
  return booker ? static_cast<int>(booker->direction()) : 0;
}

int GuideConfig::GetDegreeForDircet(int direct) {
  switch (direct) {
    case Up: return 90;
    case Right: return 0;
    case Down: return -90;
    case Left: return 180;
    default: return 0;
  }
}

engine::Quat GuideConfig::RotateUI(int direct) {
  // Covers both -1 (no direction) and the 0 that GetBookerDirect gives without a player.
  if (direct < 1) return engine::Quat::identity();
  return engine::Quat::Euler(0, 0, static_cast<float>(GetDegreeForDircet(direct)));
}

void GuideConfig::GetGuideRoute(engine::Vec2 startPos, std::vector<engine::Vec4>& originList,
                                std::vector<engine::SpriteRenderer*>& spList) const {
  using Game::Map::MapHelper;
  using Game::Map::ObstaclesType;
  const Game::Role::Player* booker = Game::Role::PlayerMgr::Singleton().primary();
  // The player's rectangle is copied so that the walk can move it from cell to cell without moving
  // the player.
  Game::Map::MapRectData walker = booker ? booker->mapRectData() : Game::Map::MapRectData();
  walker.x = static_cast<int>(startPos.x);
  walker.y = static_cast<int>(startPos.y);
  // The start cell counts as walked but is not added to the origin list; the list begins with the
  // first cell after it.
  std::set<std::pair<int, int>> walked{{walker.x, walker.y}};
  DirectionType previous = DirectionType::None;
  // The order settles forks: if both the upper and the right cell belong to the route, the walk
  // goes up and does not come back for the other.
  const DirectionType order[] = {DirectionType::Up, DirectionType::Right, DirectionType::Down, DirectionType::Left};
  while (true) {
    std::shared_ptr<Game::Map::MapGridData> next;
    DirectionType taken = DirectionType::None;
    for (DirectionType d : order) {
      if (previous != DirectionType::None && d == Reverse(previous)) continue;
      auto records = MapHelper::GetForwardGridByFriend(&walker, d, ROUTE_FRIEND);
      if (!records) continue;
      for (const auto& record : *records) {
        if (!record || walked.count({record->x, record->y})) continue;
        const ObstaclesType kind = MapHelper::CheckObstacle(record->x, record->y);
        // The kind is a set of flags, so a cell that carries others besides GuideRoute still
        // belongs to the route.
        if ((kind & ObstaclesType::GuideRoute) == ObstaclesType::GuideRoute) {
          next = record;
          break;
        }
      }
      if (next) {
        taken = d;
        break;
      }
    }
    // The one way out of the loop. It is reached because every round adds a new cell to the walked
    // set and a map has a limited number of them.
    if (!next) return;
    const engine::Vec3 centre = next->GetPosition();
    originList.emplace_back(centre.x, centre.y, ROUTE_CELL_SIZE, ROUTE_CELL_SIZE);
    walker.x = next->x;
    walker.y = next->y;
    walked.insert({walker.x, walker.y});
    if (auto npc = Game::Role::NpcMgr::Singleton().NpcByGridData(next.get()); npc && npc->sceneObject()) {
      npc->set_isObstacle(false);
      engine::SceneObject& object = *npc->sceneObject();
      engine::SpriteRenderer* route = nullptr;
      if (engine::Transform* child = object.transform().Find("route"))
        route = child->sceneObject().GetComponent<engine::SpriteRenderer>();
      if (route) spList.push_back(route);
      if (auto* own = object.GetComponent<engine::SpriteRenderer>()) {
        spList.push_back(own);
        if (route) {
          // The route sprite takes the sorting order of the NPC's own sprite, so the two are
          // sorted alike.
          route->set_sortingOrder(own->sortingOrder());
          engine::Vec3 local = route->transform().localPosition();
          local.z = own->transform().position().z;
          route->transform().set_localPosition(local);
        }
      }
    }
    previous = taken;
  }
}

}  // namespace Client
