#pragma once
// The coding window, on which a child builds and runs a level's program. This
// build has its frame only: the level start shows and hides it, it fits the
// level camera to the map when the map announces its size, and it notes when
// the level's game has started.

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/WWindow.h"

namespace Client {

class UIEditFuncPanel;

class UICodingWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Game/UICodingWindow";
  static constexpr const char* kTypeName = "Client.UICodingWindow";
  static void RegisterType();

  void Init() override;
  // The back key is the window's own: it never lets it through.
  bool OnEscPress() override { return false; }

  // Fits the level camera to the map and the block editor's width on screen,
  // following the primary player, then drag mode.
  void InitMainCamera(engine::Vec2 mapSize);
  // The block editor's width in screen pixels.
  float BlockEditorScreenWidth() const;

  // A function panel from its template under parent, its block view initialised; null without a template.
  static UIEditFuncPanel* CreateEditFuncPanel(engine::Transform* parent);

  bool isGameStart() const { return m_IsGameStart; }

  // The scroll view that holds the function panels (right-hand side).
  engine::Ref<engine::RectTransform> blockScrollView;

 private:
  void OnIntMessage(const std::string& key, const int& value);
  void OnVec2Message(const std::string& key, const engine::Vec2& value);

  bool m_IsGameStart = false;
};

}  // namespace Client
