#pragma once
// The tutorial guide's steps, by guide key: (section - 1) x 40 + level. The
// guide file is read once per process; this build knows no steps yet, so no
// level is led by the guide.

#include <deque>
#include <map>

#include "core/TSingleton.h"

namespace Client {

class GuideConfig : public TSingleton<GuideConfig> {
 public:
  // One step of a guide.
  struct GuideInfo {
    int id = 0;
    int level = 0;
    int nextid = -1;
  };

  static constexpr int ROUTE_FRIEND = 20;

  // The tutorial progress number the server keeps for the player (the open-app answer sets it).
  inline static int Progress = 0;

  // The kinds of a guide step that waits for an edit of the program.
  enum DragType { AddCmd = 1, DelCmd = 2, OrderCmd = 3 };
  // What the block editor tells the guide ("guide_dragcmd"): a block of that
  // command id was added, deleted or put somewhere other than the end of its list.
  struct GuideDragMessage {
    GuideDragMessage(int dragType_, int cmdId_) : dragType(dragType_), cmdId(cmdId_) {}
    int dragType = 0;
    int cmdId = 0;
  };

  // The guide key of a level (section and level counted from 1).
  static int GuideKey(int section, int level) { return (section - 1) * 40 + level; }

  // Loads the steps once (nothing when they are already loaded).
  void LoadConfig();
  bool isLoaded() const { return m_bIsLoaded; }
  // Whether the level being played (MapMgr's section and level) has a non-empty step queue.
  bool IsInGuide() const;
  // Whether the key has a non-empty step queue.
  bool HasGuide(int key) const;

 private:
  friend class TSingleton<GuideConfig>;
  GuideConfig() = default;

  std::map<int, std::deque<GuideInfo>> m_GuideDict;
  bool m_bIsLoaded = false;
};

}  // namespace Client
