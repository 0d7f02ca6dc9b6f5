#pragma once
// The tutorial guide table ("guide.xml"): step chains by guide key, where the
// key of a level is (section - 1) x 40 + level. The file is read once per
// process; the runner gets an independent copy of a level's queue. Also the
// player character's place and facing for the turn and face steps, the walk
// over a map's tutorial route, the end of the NPCs' tutorial manner, and the
// server's tutorial progress number. Main thread only.
//
// A row's chain: the first row not yet in a chain starts one, its "nextid"
// names the next row (the first remaining row of that id), -1 ends it. A
// "nextid" naming no remaining row or a row already in the chain, and a second
// chain of a key, end the chaining with a logged error; chains stored before
// stay. A row that cannot be read (a missing text attribute, a bad float or
// boolean) fails the whole load: no chain at all.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/TSingleton.h"
#include "editor/GuideDragMessage.h"
#include "engine/base/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace Client {

class GuideConfig : public TSingleton<GuideConfig> {
 public:
  enum GuideType { GuideNone = -1, Click = 1, Drag = 2, Explain = 3, Game_Static = 4, Game_Repeat = 5,
                   Game_Route = 6, Game_Turn = 7, Game_Face = 8 };
  // The block editor's actions a drag step expects.
  using GuideDragEnum = Editor::GuideDragEnum;
  using enum Editor::GuideDragEnum;
  enum GuideDirectEnum { DirectNone = -1, Up = 1, Right = 2, Down = 3, Left = 4 };
  enum GuideCircleAnimEnum { Anim_None = 0, Anim_Ring = 1, Anim_Line = 2, Anim_Complete = 3 };

  // One step (one row of the file).
  struct GuideInfo {
    int id = 0;
    int level = 0;
    int nextid = -1;
    int gtype = GuideNone;
    int dragtype = DragNone;
    std::string dragtarget;
    int direct = DirectNone;
    std::string targetname;
    bool isUseChild = false;
    int cmdid = 0;
    std::string content;
    bool isBlinkText = false;
    bool isFramed = false;
    float dialogX = 0;
    float dialogY = 0;
    float circleX = 0;
    float circleY = 0;
    float circleR = 0;
    float explainArrowX = 0;
    float explainArrowY = 0;
    float routeStartX = 0;
    float routeStartY = 0;
    bool isStartBtn = false;
  };
  using GuideQueue = std::deque<GuideInfo>;

  // What the block editor tells the guide ("guide_dragcmd").
  using GuideDragMessage = Editor::GuideDragMessage;

  // Friend group of the map records that form a tutorial route.
  static constexpr int ROUTE_FRIEND = 20;
  // Size the route walk gives each cell of the route's origin list.
  static constexpr float ROUTE_CELL_SIZE = 110;
  // The primary player's actor-table id.
  static constexpr int BOOKER_ID = 10001;

  // The tutorial progress number the server keeps for the player (the open-app
  // answer sets it); the runner does not consult it.
  inline static int Progress = 0;

  // The guide key of a level (section and level counted from 1).
  static int GuideKey(int section, int level) { return (section - 1) * 40 + level; }
  // The downloaded copy in the writable data folder when the download manager
  // says it is current, else the shipped one.
  static std::string GuideConfigFile();

  // Asks for the steps once (nothing when they have been loaded, also after a
  // failed load): the file is read on the first question about them, so a run
  // that never asks never reads it.
  void LoadConfig();
  // Reads the file into a fresh table and builds the chains (see the top); the
  // table counts as loaded afterwards. Always true.
  bool Load(const std::string& pathConfig);
  bool isLoaded() const { return m_bIsLoaded || m_bPending; }
  // Forgets every chain and the loaded mark (tests, a restart of the engine).
  void Reset();

  // A copy of the key's queue, none for an unknown key.
  std::optional<GuideQueue> GetGuideQueue(int key) const;
  // Whether the level being played (MapMgr's section and level) has a non-empty queue.
  bool IsInGuide() const;
  // Whether the key has a non-empty queue.
  bool HasGuide(int key) const;
  const std::map<int, GuideQueue>& guides() const {
    ReadPending();
    return m_GuideDict;
  }

  // Every moving NPC leaves its tutorial manner.
  void FinishGuide();

  // The centre of the primary player's rectangle, raised by 0.4 (world); zero without a player.
  static engine::Vec3 GetBookerPos();
  // The primary player's facing (1 Up, 2 Right, 3 Down, 4 Left); 0 without a player.
  static int GetBookerDirect();
  // 90 Up, 0 Right, -90 Down, 180 Left, 0 otherwise.
  static int GetDegreeForDircet(int direct);
  // The turn about z by that angle; the identity below 1.
  static engine::Quat RotateUI(int direct);

  // Walks the tutorial route from the start cell, appending the centre of each
  // route cell (with the cell size) and the route sprites of the cells' NPCs,
  // whose NPCs stop counting as obstacles. A cell already walked is never
  // entered again, so a ring of cells ends.
  void GetGuideRoute(engine::Vec2 startPos, std::vector<engine::Vec4>& originList,
                     std::vector<engine::SpriteRenderer*>& spList) const;

  template <class T>
  static std::deque<T> Clone(const std::deque<T>& queue) {
    return std::deque<T>(queue.begin(), queue.end());
  }

 private:
  friend class TSingleton<GuideConfig>;
  GuideConfig() = default;

  // Reads the file LoadConfig asked for, once.
  void ReadPending() const;
  void Read(const std::string& pathConfig) const;

  // Filled on the first question after LoadConfig (a cache of the file).
  mutable std::map<int, GuideQueue> m_GuideDict;
  mutable bool m_bIsLoaded = false;
  mutable bool m_bPending = false;
};

}  // namespace Client
