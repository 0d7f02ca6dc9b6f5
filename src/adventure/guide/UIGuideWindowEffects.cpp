// The drawing of the guide's steps: copies and frames, fingers, the drag
// arrow, the explain arrow, the lit circle, the route reveal and the turn and
// face pointers. Positions are in the guide window's UI space unless called
// world positions.

#include <cmath>

#include "adventure/guide/UIGuideWindow.h"
#include "base/LogManager.h"
#include "editor/DragItemButton.h"
#include "editor/DragObject.h"
#include "editor/DropObject.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/AssetKinds.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Selectable.h"
#include "resource/RBlueprint.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {
// Elements are hidden by zero scale rather than by deactivation, so a hidden one stays an active
// object. Showing always writes scale 1, so a scale of its own given to such an element would be
// lost.
const engine::Vec3 kShown{1, 1, 1};
const engine::Vec3 kHidden{0, 0, 0};

engine::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

void Shrink(engine::Transform* t) {
  if (t) t->set_localScale(kHidden);
}
void Unshrink(engine::Transform* t) {
  if (t) t->set_localScale(kShown);
}

// The rectangle of the canvas that holds the object.
engine::Vec2 CanvasSizeOf(const engine::SceneObject& o) {
  engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
  // The nearest canvas may be nested inside another, so the size is read from the root one. With
  // no canvas the result is zero by zero.
  if (canvas) canvas = canvas->rootCanvas();
  auto* rect = canvas ? RectOf(&canvas->transform()) : nullptr;
  return rect ? rect->rect().size() : engine::Vec2{};
}
}  // namespace

// Takes two cameras in turn: the main camera turns the world point into a screen point, then the
// UI camera turns that into the rectangle's local space. The result is valid for that rectangle,
// so callers pass the one whose space they will position in.
engine::Vec2 UIGuideWindow::WorldToLocal(engine::Vec3 world, const engine::RectTransform& rect) const {
  const engine::Vec2 screen = engine::RectUtil::WorldToScreenPoint(engine::Camera::main(), world);
  engine::Vec2 local;
  engine::RectUtil::ScreenPointToLocalPointInRectangle(rect, screen, WindowRoot::GetCurrentCamera(), local);
  return local;
}

// Hands the lit area to the material on the circle's image. Circle steps and both turn pointers go
// through here. Without the circle, its image or a material of the expected type it does nothing.
void UIGuideWindow::SetCircleMaterial(engine::Vec2 center, float radius) {
  if (!circle) return;
  auto* image = circle->GetComponent<engine::Image>();
  auto* material = image ? dynamic_cast<engine::Material*>(image->material()) : nullptr;
  if (!material) return;
  material->SetVector("_Center", {center.x, center.y, 0, 0});
  material->SetFloat("_Radius", radius);
}

void UIGuideWindow::CenterFrameOn(const engine::RectTransform& rect) {
  if (!selectFrame) return;
  Unshrink(selectFrame.get());
  const engine::Vec2 size = rect.sizeDelta();
  // The padding is a total for both sides: a 200 by 100 element gets a 280 by 180 frame, 40 units
  // beyond each edge.
  selectFrame->set_sizeDelta(size + engine::Vec2{FRAME_PADDING, FRAME_PADDING});
  const engine::Vec2 pivot = rect.pivot();
  // Moves from the element's pivot to its centre. With size 200 by 100 and pivot (0, 1) the shift
  // is (100, -50). The sum is in the element's parent space, so the frame has to share that space.
  selectFrame->set_localPosition(rect.localPosition() +
                                 engine::Vec3{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0});
}

engine::RectTransform* UIGuideWindow::CopyTarget() {
  // Cleared before the attempt so that a failed copy leaves null here, which is what the callers
  // test, and not the copy of an earlier step.
  m_TmpTarget = engine::Ref<engine::Transform>();
  engine::SceneObject* copy =
      m_Target && targetParent ? RBlueprint::Instantiate(&m_Target->sceneObject(), targetParent.get()) : nullptr;
  if (!copy) {
    LogManager::Log("Error: Can't instantiate m_TmpTarget !!!");
    return nullptr;
  }
  m_TmpTarget = engine::Ref<engine::Transform>(&copy->transform());
  // The explain step compares the copy's name with kFuncPanelName, so the copy must carry the
  // target's name.
  copy->set_name(m_Target->sceneObject().name());
  engine::RectTransform* rect = RectOf(&copy->transform());
  if (rect)
    if (auto* source = RectOf(m_Target.get())) rect->set_sizeDelta(source->sizeDelta());
  copy->transform().set_position(m_Target->position());
  // First among the siblings means drawn first, so the other children of targetParent appear over
  // the copy.
  copy->transform().SetAsFirstSibling();
  return rect;
}

void UIGuideWindow::CreateTmpTarget_Click() {
  engine::RectTransform* copy = CopyTarget();
  // Tests the member and not the returned rectangle: a copy whose transform is no RectTransform
  // still counts as made, it just gets no frame.
  if (!m_TmpTarget) return;
  Shrink(finger.get());
  Shrink(finger_rotate.get());
  if (m_Info->isFramed && copy)
    CenterFrameOn(*copy);
  else
    Shrink(selectFrame.get());
}

// Picks one of two finger elements, hides the other and starts the endless nudge on the chosen
// one. The copy must already exist for a framed step to have its frame centred again.
void UIGuideWindow::CreateFinger() {
  if (auto* copy = RectOf(m_TmpTarget.get()); copy && m_Info->isFramed) CenterFrameOn(*copy);
  engine::Transform* moving = nullptr;
  engine::Vec3 offset{FINGER_JUMP, FINGER_JUMP, 0};
  if (IsNeedRotateFinger()) {
    Shrink(finger.get());
    Unshrink(finger_rotate.get());
    moving = finger_rotate.get();
    if (moving) offset = engine::Vec3::Cross(offset, moving->localEulerAngles()).normalized();
  } else {
    Unshrink(finger.get());
    Shrink(finger_rotate.get());
    moving = finger.get();
  }
  if (!moving) return;
  const engine::Vec3 p = moving->localPosition();
  // One lap takes a second: half a second out by the offset, half a second back to the starting
  // place. The id is shared with the drag arrow, so killing GUIDE_TWEEN stops either of them.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::LocalMove(*moving, p - offset, 0.5f))
      .Append(engine::Tweens::LocalMove(*moving, p, 0.5f))
      .SetLoops(-1)
      .SetId(GUIDE_TWEEN);
}

// Makes no copy: the window's own overlay is laid over the target and takes the part of
// m_TmpTarget. It is reused by later drag steps and so must not be destroyed with the step.
// m_Target must be set on entry.
void UIGuideWindow::CreateTmpTarget_Drag() {
  if (!tmpDrag) return;
  if (auto* source = RectOf(m_Target.get())) {
    tmpDrag->set_sizeDelta(source->sizeDelta());
    tmpDrag->set_pivot(source->pivot());
    tmpDrag->set_anchoredPosition(source->anchoredPosition());
  }
  // Comes after size, pivot and anchored position, since each of those can shift the rectangle;
  // the world position set last is the one that holds.
  tmpDrag->set_position(m_Target->position());
  m_TmpTarget = engine::Ref<engine::Transform>(tmpDrag.get());
  if (!m_Info->isFramed) {
    Shrink(selectFrame.get());
    return;
  }
  CenterFrameOn(*tmpDrag);
  Shrink(finger.get());
  Shrink(finger_rotate.get());
}

void UIGuideWindow::CreateArrow() {
  if (!arrow) return;
  Unshrink(arrow.get());
  const float overlayWidth = tmpDrag ? tmpDrag->sizeDelta().x : 0;
  arrow->set_localPosition({overlayWidth * 0.5f, 0, 0});
  // The world position is taken after the local placement above and captured by value, so each lap
  // can put the arrow back at the same start.
  const engine::Vec3 s = arrow->position();
  engine::RectTransform& a = *arrow;
  switch (m_Info->dragtype) {
    case GuideConfig::AddCmd:
    case GuideConfig::OrderCmd: {
      engine::Vec3 offset{};
      engine::Transform* end = nullptr;
      // An empty drag target means the free slot at the end of the main function, and the arrow
      // then aims 1.5 world units higher.
      if (m_Info->dragtarget.empty()) {
        end = FindUI(kCmdEmptyPath);
        offset = {0, 1.5f, 0};
      } else {
        end = FindUI(m_Info->dragtarget);
      }
      auto* e = RectOf(end);
      if (!e) return;
      WindowRoot* root = WindowRoot::Current();
      // Converts UI sizes to world units for the end point. A missing canvas or a ratio of zero or
      // less falls back to 100, which also keeps the division below valid.
      float u = root && root->canvas ? root->canvas->referencePixelsPerUnit() : 100.0f;
      if (u <= 0) u = 100.0f;
      const engine::Vec2 size = e->sizeDelta();
      // The lower right corner of the end element. With pivot (0.5, 0.5), size 200 by 100 and 100
      // pixels per unit, it lies 1 unit right of and 0.5 below the element's position.
      const engine::Vec3 point = e->position() + offset +
                                 engine::Vec3{(1 - e->pivot().x) * size.x / u, -(e->pivot().y * size.y) / u, 0};
      engine::Tweens::NewSequence()
          .AppendCallback([&a, s] { a.set_position(s); })
          .Append(engine::Tweens::Move(a, point, 2))
          .AppendInterval(1)
          .SetLoops(-1)
          .SetId(GUIDE_TWEEN);
      break;
    }
    case GuideConfig::DelCmd: {
      engine::Transform* end = m_Info->dragtarget.empty() ? nullptr : FindUI(m_Info->dragtarget);
      // The trash serves both when no target is given and when the given path finds nothing.
      if (!end) end = trash.get();
      if (!end) return;
      const engine::Vec3 point = end->position();
      // Here the arrow jumps back as soon as it arrives and rests 0.2 seconds at the start,
      // whereas the adding steps let it rest a second at the end point.
      engine::Tweens::NewSequence()
          .Append(engine::Tweens::Move(a, point, 2))
          .AppendCallback([&a, s] { a.set_position(s); })
          .AppendInterval(0.2f)
          .SetLoops(-1)
          .SetId(GUIDE_TWEEN);
      break;
    }
    case GuideConfig::AddVar: {
      engine::Transform* end = FindUI(m_Info->dragtarget.empty() ? std::string(kCmdEmptyPath) : m_Info->dragtarget);
      if (!end) return;
      const engine::Vec3 point = end->position();
      engine::Tweens::NewSequence()
          .AppendCallback([&a, s] { a.set_position(s); })
          .Append(engine::Tweens::Move(a, point, 2))
          .AppendInterval(1)
          .SetLoops(-1)
          .SetId(GUIDE_TWEEN);
      break;
    }
    default:
      break;
  }
}

void UIGuideWindow::HideArrow() {
  // The looping tween would go on moving the arrow while it is hidden, so it is killed before the
  // elements are shrunk.
  engine::TweenManager::Instance().Kill(GUIDE_TWEEN);
  Shrink(arrow.get());
  Shrink(selectFrame.get());
}

void UIGuideWindow::CreateTmpTarget_Explain() {
  engine::RectTransform* copy = CopyTarget();
  if (!m_TmpTarget) return;
  // The copy only shows: nothing on it can be operated.
  engine::SceneObject& object = m_TmpTarget->sceneObject();
  // Inactive children are included, so a part switched on later cannot be operated either.
  // Immediate destruction removes the components before this method returns.
  for (auto* c : object.GetComponentsInChildren<DragObject>(true)) engine::DestroyImmediate(c);
  for (auto* c : object.GetComponentsInChildren<DropObject>(true)) engine::DestroyImmediate(c);
  for (auto* c : object.GetComponentsInChildren<DragItemButton>(true)) engine::DestroyImmediate(c);
  for (auto* c : object.GetComponentsInChildren<engine::Selectable>(true)) engine::DestroyImmediate(c);
  Shrink(finger.get());
  Shrink(finger_rotate.get());
  if (m_Info->isFramed && copy && selectFrame) {
    const engine::Vec2 canvas = CanvasSizeOf(*cachedSceneObject());
    const engine::Vec2 size = copy->sizeDelta();
    // A stretched element has a sizeDelta of zero or less, which is no real size, so its size is
    // worked out from the canvas and its offsets. On a canvas 1920 wide with offsets 100 and -100
    // the width is 1920 - 100 - 100 = 1720.
    const float width = size.x > 0 ? size.x : canvas.x + copy->offsetMax().x - copy->offsetMin().x;
    const float height = size.y > 0 ? size.y : canvas.y + copy->offsetMax().y - copy->offsetMin().y;
    const bool funcPanel = object.name() == kFuncPanelName;
    const float padding = funcPanel ? FUNC_PANEL_PADDING : FRAME_PADDING;
    Unshrink(selectFrame.get());
    selectFrame->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width + padding);
    selectFrame->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height + padding);
    const engine::Vec2 pivot = copy->pivot();
    selectFrame->set_localPosition(copy->localPosition() +
                                   engine::Vec3{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0});
    // Bubble and explain arrow are levelled with the frame by overwriting the step's own heights.
    // The function panel keeps its configured ones. This must precede the placing of the explain
    // arrow below, which reads the value.
    if (!funcPanel) {
      m_Info->dialogY = selectFrame->localPosition().y;
      m_Info->explainArrowY = selectFrame->localPosition().y;
    }
  } else {
    Shrink(selectFrame.get());
  }
  if (explainArrow) explainArrow->set_localPosition({m_Info->explainArrowX, m_Info->explainArrowY, 0});
}

// Lights the circle, lays out ring and line empty, derives the bubble's place from them and arms
// the phase that fills them. The centre is configured as a world point and converted to the
// circle's local space first.
void UIGuideWindow::CreateCircle() {
  auto* rect = circle ? RectOf(&circle->transform()) : nullptr;
  const engine::Vec2 c = rect ? WorldToLocal({m_Info->circleX, m_Info->circleY, 0}, *rect) : engine::Vec2{};
  SetCircleMaterial(c, m_Info->circleR);
  const float r = m_Info->circleR;
  if (circle_ring) {
    circle_ring->sceneObject().SetActive(true);
    if (auto* ring = RectOf(&circle_ring->transform())) {
      // The configured radius is the ring's inner one, so the image must be larger: radius 100
      // gives 100 / 0.7647 * 2, about 261.5 across.
      const float d = r / CIRCLE_INNER_RATIO * 2;
      ring->set_sizeDelta({d, d});
    }
    circle_ring->transform().set_localPosition({c.x, c.y, 0});
    circle_ring->set_fillAmount(0);
  }
  if (circle_line) {
    circle_line->sceneObject().SetActive(true);
    const engine::Vec3 ringPos = circle_ring ? circle_ring->transform().localPosition() : engine::Vec3{c.x, c.y, 0};
    // The line starts inside the ring's outer edge, at about 1.18 radii from the centre: 118 for
    // radius 100. It reads the ring's position, so the ring is placed first.
    circle_line->transform().set_localPosition(ringPos + engine::Vec3{r * CIRCLE_OUTER_RATIO / CIRCLE_INNER_RATIO, 0, 0});
    circle_line->set_fillAmount(0);
    const auto* line = RectOf(&circle_line->transform());
    const float lineWidth = line ? line->sizeDelta().x : 0;
    const float bubbleWidth = dialog ? dialog->sizeDelta().x : 0;
    // Half the bubble's width is added because dialogX is counted to its middle. A line at 118
    // that is 100 wide and a bubble 400 wide give 200 + 218 - 13 = 405.
    m_Info->dialogX = bubbleWidth * 0.5f + (circle_line->transform().localPosition().x + lineWidth) - 13;
    m_Info->dialogY = circle_line->transform().localPosition().y - 47;
  }
  m_CAStaus = GuideConfig::Anim_Ring;
  m_CircleRingTime = 0;
  m_CircleLineTime = 0;
}

void UIGuideWindow::CircleAnimStep(float& elapsed, float duration, engine::Image* image,
                                   GuideConfig::GuideCircleAnimEnum next) {
  elapsed += engine::Time::deltaTime();
  if (elapsed < duration) {
    // The elapsed seconds serve directly as the fill fraction, which fits because both circle
    // durations are 1.
    if (image) image->set_fillAmount(elapsed);
    return;
  }
  if (image) image->set_fillAmount(1);
  elapsed = 0;
  m_CAStaus = next;
}

void UIGuideWindow::CircleAnim_Ring() {
  CircleAnimStep(m_CircleRingTime, CIRCLE_CIRCLE_TIME, circle_ring.get(), GuideConfig::Anim_Line);
}

void UIGuideWindow::CircleAnim_Line() {
  CircleAnimStep(m_CircleLineTime, CIRCLE_LINE_TIME, circle_line.get(), GuideConfig::Anim_Complete);
}

// Ends the sequence ring, line, complete: the bubble is requested and taps are accepted. Going
// back to Anim_None keeps this phase from being run again on the next frame.
void UIGuideWindow::CircleAnim_Complete() {
  SyncDialog();
  m_bCanClick = true;
  m_CAStaus = GuideConfig::Anim_None;
}

// Jumps to the same end state from whatever phase is running. The elapsed times may be left part
// way; CreateCircle resets them for the next circle.
void UIGuideWindow::ForceComplete_CircleAnim() {
  if (circle_ring) circle_ring->set_fillAmount(1);
  if (circle_line) circle_line->set_fillAmount(1);
  SyncDialog();
  m_bCanClick = true;
  m_CAStaus = GuideConfig::Anim_None;
}

void UIGuideWindow::CreateRoute() {
  m_RouteSpList.clear();
  m_RouteSpRefs.clear();
  std::vector<engine::Vec4> origins;
  GuideConfig::Singleton().GetGuideRoute({m_Info->routeStartX, m_Info->routeStartY}, origins, m_RouteSpList);
  for (auto* sprite : m_RouteSpList) m_RouteSpRefs.emplace_back(sprite);
  // The sprites must be transparent before the fades are built, or there would be nothing to
  // reveal.
  HideRouteSp();
  auto reveal = engine::Tweens::NewSequence();
  for (auto* sprite : m_RouteSpList)
    if (sprite) reveal.Append(engine::Tweens::Fade(*sprite, 1, 0.25f));
  engine::Ref<UIGuideWindow> self(this);
  // The bubble comes halfway through the last sprite's fade: four sprites take 1 second and the
  // bubble opens at 0.875. An empty route gives -0.125, which is raised to 0.
  const float bubbleAt = static_cast<float>(m_RouteSpList.size()) * 0.25f - 0.125f;
  auto whole = engine::Tweens::NewSequence();
  // The callback holds a Ref and tests it, because the window may be gone by the time it runs.
  whole.Append(reveal).InsertCallback(bubbleAt > 0 ? bubbleAt : 0, [self] {
    if (!self) return;
    self->m_bCanClick = true;
    self->SyncDialog();
  });
  whole.SetId(ROUTE_TWEEN);
}

void UIGuideWindow::HideRouteSp() {
  for (auto& sprite : m_RouteSpRefs) {
    if (!sprite) continue;
    engine::Color c = sprite->color();
    c.a = 0;
    sprite->set_color(c);
  }
}

void UIGuideWindow::ForceComplete_Route() {
  // Killed first so that a running fade cannot overwrite the full alpha set below. The pending
  // callback goes with it, which is why taps and bubble are enabled here by hand.
  engine::TweenManager::Instance().Kill(ROUTE_TWEEN);
  for (auto& sprite : m_RouteSpRefs) {
    if (!sprite) continue;
    engine::Color c = sprite->color();
    c.a = 1;
    sprite->set_color(c);
  }
  m_bCanClick = true;
  SyncDialog();
}

void UIGuideWindow::CreateTurn() {
  const int b = GuideConfig::GetBookerDirect();
  // The pointer's base angle follows Booker's direction in quarter turns: 0 gives 90 degrees, 1
  // gives 0, 2 gives -90 and 3 gives -180.
  Turn90(90.0f - static_cast<float>(b) * 90.0f, m_Info->direct == GuideConfig::Left);
}

void UIGuideWindow::CreateFace() {
  const int b = GuideConfig::GetBookerDirect();
  int d = m_Info->direct - b;
  // Wraps three quarter turns into one the other way: from 0 to 3 the difference 3 becomes -1, a
  // left turn, and from 3 to 0 it becomes 1, a right turn. A difference of 0 needs no turn and is
  // logged as an error.
  if (d >= 3) d -= 4;
  if (d <= -3) d += 4;
  if (std::abs(d) == 1) {
    Turn90(90.0f - static_cast<float>(b) * 90.0f, d < 0);
  } else if (std::abs(d) == 2) {
    Turn180();
  } else {
    LogManager::Log("面向引导出错！！！");
  }
}

engine::Vec2 UIGuideWindow::PlaceOnBooker(engine::SceneObject& effect) {
  engine::Vec2 p{};
  if (auto* rect = RectOf(&effect.transform()); rect && targetParent) {
    p = WorldToLocal(GuideConfig::GetBookerPos(), *targetParent);
    rect->set_anchoredPosition(p);
  }
  return p;
}

void UIGuideWindow::LoopPointer(engine::SceneObject& effect,
                                const std::function<engine::TweenHandle(engine::Transform&)>& turn) {
  engine::Transform* pointer = effect.transform().Find("Mask/Pointer");
  if (!pointer) return;
  engine::Transform& t = *pointer;
  // Both pointers loop under TURN_TWEEN, so that id stops either. The first lap starts from the
  // pointer's present rotation, later ones from 20 degrees. The tween holds a plain reference, so
  // it must be killed before the pointer is destroyed.
  engine::Tweens::NewSequence()
      .Append(turn(t))
      .AppendInterval(0.2f)
      .AppendCallback([&t] { t.set_localRotation(engine::Quat::Euler(0, 0, 20)); })
      .AppendInterval(0.2f)
      .SetLoops(-1)
      .SetId(TURN_TWEEN);
}

void UIGuideWindow::Turn90(float angleZ, bool isLeft) {
  if (!turnEff) return;
  turnEff->SetActive(true);
  if (faceEff) faceEff->SetActive(false);
  const engine::Vec2 p = PlaceOnBooker(*turnEff);
  LoopPointer(*turnEff, [](engine::Transform& t) {
    return engine::Tweens::LocalRotate(t, {0, 0, -110}, 1).SetEase(engine::Ease::Linear);
  });
  engine::Transform& et = turnEff->transform();
  engine::Vec3 scale = et.localScale();
  // A left turn is the right turn's picture mirrored; the pointer's tween is the same for both.
  scale.x = isLeft ? -1.0f : 1.0f;
  et.set_localScale(scale);
  const engine::Vec3 euler = et.localEulerAngles();
  et.set_localEulerAngles({euler.x, euler.y, angleZ});
  SetCircleMaterial(p, m_Info->circleR);
}

void UIGuideWindow::Turn180() {
  if (!faceEff) return;
  if (turnEff) turnEff->SetActive(false);
  faceEff->SetActive(true);
  const engine::Vec2 p = PlaceOnBooker(*faceEff);
  LoopPointer(*faceEff, [](engine::Transform& t) {
    // From 20 to -200 is a sweep of 220 degrees. FastBeyond360 keeps it whole; by the shortest way
    // the pointer would go 140 degrees in the other direction.
    return engine::Tweens::LocalRotate(t, {0, 0, -200}, 2, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear);
  });
  engine::Transform& et = faceEff->transform();
  const engine::Vec3 euler = et.localEulerAngles();
  engine::Vec3 scale = et.localScale();
  switch (GuideConfig::GetBookerDirect()) {
    case GuideConfig::Left:
      et.set_localEulerAngles({euler.x, euler.y, -90});
      et.set_localScale({1, -1, 1});
      break;
    case GuideConfig::Down:
      scale.y = -1;
      et.set_localScale(scale);
      break;
    case GuideConfig::Right:
      et.set_localEulerAngles({euler.x, euler.y, -90});
      break;
    default:
      break;
  }
  SetCircleMaterial(p, m_Info->circleR);
}

}  // namespace Client
