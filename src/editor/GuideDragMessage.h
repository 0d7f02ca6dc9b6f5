#pragma once
// What the block editor tells the tutorial guide under Keys::guide_dragcmd
// (editor/EditorKeys.h): a block of that command id was added, deleted or put
// somewhere other than the end of its list. The guide listens; the editor
// knows nothing of it.

namespace Client::Editor {

// The block editor's actions a drag step of the guide expects.
enum GuideDragEnum { DragNone = -1, AddCmd = 1, DelCmd = 2, OrderCmd = 3, AddVar = 4 };

struct GuideDragMessage {
  GuideDragMessage(int dragType_, int cmdId_) : dragType(dragType_), cmdId(cmdId_) {}
  int dragType = 0;
  int cmdId = 0;
};

}  // namespace Client::Editor
