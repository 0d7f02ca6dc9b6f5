/*
 * Carries out a player's program statements as changes of cell and facing, messages to the grid
 * and animations of the view. A move, turn, face or push changes the player's logical place at
 * once and returns a result code, while the view shows it afterwards and calls back. Those
 * callbacks tell the cells what happened and end the current statement through BehaviorFinish,
 * which uses the expression kept by OnPrepare. Without a view no code here calls BehaviorFinish.
 * The variants differ mainly in OnMoveCheckObstacle, which decides for each cell whether a walk
 * goes on.
 */
#include "puzzle/role/Player.h"

#include <utility>
#include <vector>

#include "base/LogManager.h"
#include "engine/base/TypeRegistry.h"
#include "puzzle/code/CodeState.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/GameMsg.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/PlayerBooker.h"
#include "puzzle/role/PlayerBrid.h"
#include "puzzle/role/PlayerMushroom.h"

namespace Client::Game::Role {

using Code::ErrorCode;
using Map::MapHelper;
using Map::MapMgr;

namespace {
// Never negative; wide, so that any count of quarter turns wraps without overflow.
constexpr int Wrap4(long long v) { return static_cast<int>(((v % 4) + 4) % 4); }
}  // namespace

// A player placed without a facing faces Up, the way its view shows it.
Player::Player() {
  m_ObstaclesType = ObstaclesType::Player;
  m_Direction = DirectionType::Up;
}

// ---- view

IPlayer* Player::iPlayer() const {
  // A view that is also an engine::Object is followed by a Ref, and its raw pointer is no longer
  // handed out once the object is gone. A view of another kind can't be followed, so its owner
  // must call set_iPlayer(nullptr) before destroying it.
  if (!m_IPlayer) return nullptr;
  if (m_ViewTracked && !m_IPlayerLife) return nullptr;
  return m_IPlayer;
}

void Player::set_iPlayer(IPlayer* view) {
  m_IPlayer = view;
  auto* object = dynamic_cast<engine::Object*>(view);
  m_ViewTracked = object != nullptr;
  m_IPlayerLife = engine::Ref<engine::Object>(object);
}

void Player::AttachView(engine::SceneObject* sceneObject) {
  m_SceneObject = engine::Ref<engine::SceneObject>(sceneObject);
  set_iPlayer(sceneObject ? sceneObject->GetComponent<IPlayer>() : nullptr);
}

// The lock ends with this line, so the returned pointer does not keep the expression alive.
Code::Expression* Player::curExpression() const { return m_CurExpression.lock().get(); }

std::function<void()> Player::Guarded(std::function<void()> fn) {
  // The view may hold a callback longer than the player lives. The callbacks capture `this`, so
  // the life token is tested before fn touches it.
  return [life = executorLife(), fn = std::move(fn)] {
    if (!life.expired()) fn();
  };
}

engine::Vec3 Player::CurrentWorldPosition() const { return m_MapRectData.GetPosition(); }

// -1 stands for "no map record", as it does for the status and object id handed to the view.
int Player::StartDirect() const { return m_MapGridData ? m_MapGridData->direct : -1; }

// ---- actor life

void Player::Init() {
  Actor::Init();
  if (IPlayer* view = iPlayer()) {
    view->Init(StartDirect(), m_MapGridData ? m_MapGridData->status : -1,
               m_MapGridData ? m_MapGridData->objectId : -1);
  }
}

void Player::OnReceiveMessage(const std::string& key, const std::any& message) {
  Actor::OnReceiveMessage(key, message);
  if (key == GameMsg::FLLOW_ME) {
    std::shared_ptr<Npc> npc;
    const Actor* actor = nullptr;
    // any_cast matches the exact stored type, so an Npc* is not found as an Actor* and each form
    // needs its own try. A raw pointer is then exchanged for the registry's shared pointer by id.
    // If no form fits, npc stays null and the player stops following.
    if (const auto* a = std::any_cast<Actor*>(&message)) actor = *a;
    else if (const auto* n = std::any_cast<Npc*>(&message)) actor = *n;
    else if (const auto* s = std::any_cast<std::shared_ptr<Npc>>(&message)) npc = *s;
    if (actor) npc = MapMgr::Singleton().GetNpcByInstanceId(actor->id());
    SetFllow(npc);
  } else if (key == GameMsg::FLLOW_UPDATE_POS) {
    if (const auto* r = std::any_cast<MapRectData>(&message)) SetMoveData(*r);
    else if (const auto* p = std::any_cast<MapPointData>(&message)) SetMoveData(*p);
    else if (const auto* rp = std::any_cast<MapRectData*>(&message); rp && *rp) SetMoveData(**rp);
    else if (const auto* pp = std::any_cast<MapPointData*>(&message); pp && *pp) SetMoveData(**pp);
  } else if (key == GameMsg::DECK_OUT_OF_RANGE) {
    BehaviorError(ErrorCode::OutOfRange);
  }
}

bool Player::IsArrive() {
  // An NPC that no longer exists counts as arrived, so a wait is not held up by it.
  if (auto npc = m_FllowNpc.lock()) return npc->IsArrive();
  return true;
}

void Player::Restore() {
  // A reset in the middle of a wait would otherwise leave the flag set, and the next wait would
  // send no CHECKED messages.
  m_SendMsgState = false;
  m_FllowNpc.reset();
  if (IPlayer* view = iPlayer()) {
    engine::Vec3 start = m_MapGridData ? m_MapGridData->GetPosition() : CurrentWorldPosition();
    view->Restore(start, StartDirect(), m_MapGridData ? m_MapGridData->status : -1);
  }
  Actor::Restore();
  // Without a facing of its own the view shows Up after a reset: so does the player.
  if (restoreEnable() && StartDirect() <= 0) m_Direction = DirectionType::Up;
}

void Player::Destroy() {
  if (IPlayer* view = iPlayer()) view->Destroy();
  Actor::Destroy();
}

int Player::GetDefineId() { return m_ActorInfo ? m_ActorInfo->id : 0; }

void Player::OnPrepare(Code::Expression* expression) {
  // Only a weak reference is kept, so the player does not prolong the program's life. A null
  // expression clears it.
  m_CurExpression = expression ? expression->weak_from_this() : std::weak_ptr<Code::Expression>();
}

// ---- ending statements

void Player::BehaviorFinish() {
  // The expression is looked up when the callback runs, not when the action began. The view
  // therefore has to report the end of an action before the next OnPrepare. A call for a statement
  // that is no longer executing is ignored.
  auto cur = m_CurExpression.lock();
  auto* state = dynamic_cast<Code::CodeState*>(cur.get());
  if (!state || !state->isExecuting()) return;
  // Only the code Finish ends the statement normally; every other code breaks it.
  if (state->errorCode() == ErrorCode::Finish) state->Finish();
  else state->Break();
}

void Player::BehaviorError(ErrorCode error) {
  auto cur = m_CurExpression.lock();
  auto* state = dynamic_cast<Code::CodeState*>(cur.get());
  if (!state || !state->isExecuting()) return;
  state->Error(error);
}

void Player::OnError() {
  if (IPlayer* view = iPlayer()) view->OnError(Guarded([this] { BehaviorFinish(); }));
}

// ---- place

void Player::SetFllow(const std::shared_ptr<Npc>& npc) {
  m_FllowNpc = npc;
  if (IPlayer* view = iPlayer()) view->SetFllow(npc ? npc->transform() : nullptr);
}

void Player::SetMoveData(const MapPointData& point) {
  // The player keeps the layer of its own map record: with z = 3 there, a step to a cell of z = 0
  // still leaves 3. The target's z counts only when there is no record.
  int layer = m_MapGridData ? m_MapGridData->z : point.z;
  m_MapRectData.x = point.x;
  m_MapRectData.y = point.y;
  m_MapRectData.z = layer;
}

void Player::MoveTo(const MapRectData& point, ErrorCode code) {
  // Copied before SetMoveData overwrites the place, because LEAVE_CURRENT_POINT must go to the old
  // cell.
  MapRectData left = m_MapRectData.Copy();
  SetMoveData(point);
  IPlayer* view = iPlayer();
  if (!view) return;
  view->OnMoveAction(
      CurrentWorldPosition(), code,
      Guarded([this, left] { SendMsgToGrid(&left, GameMsg::LEAVE_CURRENT_POINT, GetDefineId()); }),
      Guarded([this] {
        // The new cell hears of the arrival before the statement ends, so its reaction comes
        // before the program goes on.
        SendMsgToGrid(&m_MapRectData, GameMsg::MOVE_BE_TRIGGER, GetDefineId());
        BehaviorFinish();
      }));
}

bool Player::IsCantMoveObstacle(ObstaclesType t) {
  // Npc is not in the list, so that flag alone does not block. A box (Npc | Push) stops the player
  // through Push.
  for (ObstaclesType flag : {ObstaclesType::Player, ObstaclesType::Moster, ObstaclesType::Push, ObstaclesType::Drop,
                             ObstaclesType::BeTrigger, ObstaclesType::Normal})
    if (HasType(t, flag)) return true;
  return false;
}

ErrorCode Player::OnMoveCheckObstacle(ObstaclesType) { return ErrorCode::Executing; }

// ---- actions

ErrorCode Player::OnExecuteMove(int stepCount) {
  // The walk is worked out on a copy, and the view then gets one move for all steps. With a count
  // of 0 or less the loop is skipped, and MoveTo runs with the player's own cell and Finish.
  MapRectData copy = m_MapRectData.Copy();
  ErrorCode answer = ErrorCode::Executing;
  for (int i = 0; i < stepCount; ++i) {
    auto front = MapHelper::GetForwardRect(&copy, m_Direction);
    if (!front) {
      answer = ErrorCode::OutOfRange;
      break;
    }
    ObstaclesType t = MapHelper::CheckObstacle(front->x, front->y);
    // The check receives only the obstacle type, so the cell is lent to it through this member;
    // PlayerBooker needs it to tell targets apart.
    m_MoveCheckCell = MapPointData(front->x, front->y);
    answer = OnMoveCheckObstacle(t);
    m_MoveCheckCell.reset();
    LogManager::Log("Move " + ClassName() + "," + front->ToString() + "," + ObstaclesName(t));
    // A code above 4 ends the walk before the step, and the copy stays on the last cell reached.
    // Another code that is not Executing takes the step first and ends the loop below.
    if (Code::ToInt(answer) > 4) break;
    auto next = MapHelper::GetForwardPoint(&copy, m_Direction);
    // A facing that is no direction (a face to 0 or 5) leads nowhere: every
    // further step would ask the same cell for the same answer, up to the
    // program's step count.
    const bool advanced = next && !next->EqualPoint(copy);
    if (next) copy.CopyTo(next->x, next->y);
    if (answer != ErrorCode::Executing || !advanced) break;
  }
  // Executing here means that no step objected. If three steps are asked for and the map ends
  // after two, the player moves two cells and the result is OutOfRange.
  ErrorCode result = answer == ErrorCode::Executing ? ErrorCode::Finish : answer;
  MoveTo(copy, result);
  return result;
}

ErrorCode Player::OnExecuteTurn(int turnDirection) {
  int direction = static_cast<int>(m_Direction);
  // Directions run from 1 to 4, so the value is shifted to 0..3 for wrapping and back. Direction 4
  // turned by 1 gives 1, and direction 1 turned by -1 gives 4.
  m_Direction = static_cast<DirectionType>(1 + Wrap4(static_cast<long long>(direction) - 1 + turnDirection));
  if (IPlayer* view = iPlayer()) {
    view->OnTurnAction(turnDirection, Guarded([this] {
                         SendMsgToGrid(&m_MapRectData, GameMsg::TURN_BE_TRIGGER, GetDefineId());
                         BehaviorFinish();
                       }));
  }
  return ErrorCode::Finish;
}

ErrorCode Player::OnExecuteFace(int direction) {
  int old = static_cast<int>(m_Direction);
  m_Direction = static_cast<DirectionType>(direction);
  long long turn = static_cast<long long>(direction) - old;
  // Three quarter turns one way become one the other way, so the view takes the short path: from 4
  // to 1 is -3 and becomes 1, from 1 to 4 is 3 and becomes -1. A half turn stays 2 or -2.
  if (turn >= 3) turn -= 4;
  else if (turn <= -3) turn += 4;
  if (IPlayer* view = iPlayer()) {
    view->OnTurnAction(static_cast<int>(turn), Guarded([this] {
                         SendMsgToGrid(&m_MapRectData, GameMsg::TURN_BE_TRIGGER, GetDefineId());
                         BehaviorFinish();
                       }));
  }
  return ErrorCode::Finish;
}

ErrorCode Player::OnExecuteWait(int waitTime) {
  // The trigger hears of the wait when it starts, not when the animation ends, and gets the wait
  // time instead of the player's id.
  if (HasType(MapHelper::CheckObstacle(m_MapRectData.x, m_MapRectData.y), ObstaclesType::Trigger))
    SendMsgToGrid(&m_MapRectData, GameMsg::BE_TRIGGER, waitTime);
  if (IPlayer* view = iPlayer()) view->OnWaitAction(waitTime, Guarded([this] { BehaviorFinish(); }));
  return ErrorCode::Finish;
}

ErrorCode Player::OnExecutePush() {
  // A push needs two cells ahead, one for the object and one to receive it. If either is off the
  // map, the view shows the error and nothing moves.
  auto front = MapHelper::GetForwardRect(&m_MapRectData, m_Direction);
  std::optional<MapRectData> beyond;
  if (front) beyond = MapHelper::GetForwardRect(&*front, m_Direction);
  if (!front || !beyond) {
    OnError();
    return ErrorCode::Unknow;
  }
  ObstaclesType t1 = MapHelper::CheckObstacle(front->x, front->y);
  ObstaclesType t2 = MapHelper::CheckObstacle(beyond->x, beyond->y);
  LogManager::Log("Push " + ClassName() + ",type=" + ObstaclesName(t1) + ",typeNext=" + ObstaclesName(t2));
  const int direction = static_cast<int>(m_Direction);
  IPlayer* view = iPlayer();
  if (HasType(t1, ObstaclesType::Push) &&
      (HasType(t2, ObstaclesType::Drop) || HasType(t2, ObstaclesType::Target) || HasType(t2, ObstaclesType::None) ||
       HasType(t2, ObstaclesType::DropSnowball))) {
    // The order matters: the object is addressed on the front cell while it still stands there,
    // and only then does the player take that cell. With the player on 2, the object on 3 and a
    // free cell 4, this message goes to 3, and the later ones go to 4.
    SendMsgToGrid(&*front, GameMsg::PUSH_OBJECT_TO, *beyond);
    MapRectData left = m_MapRectData.Copy();
    SetMoveData(*front);
    // Decided from the type read before the object moved, and captured, so the callback need not
    // ask a cell that now holds the object too.
    const bool drop = HasType(t2, ObstaclesType::Drop);
    if (view) {
      view->OnPushAction(Guarded([this, drop] {
                           // The player already stands on the object's old cell, so one cell ahead
                           // is the object's new one.
                           auto ahead = MapHelper::GetForwardRect(&m_MapRectData, m_Direction);
                           if (!ahead) return;
                           SendMsgToGrid(&*ahead, GameMsg::PUSH_OBJECT, drop);
                           IPlayer* v = iPlayer();
                           SendMsgToGrid(&*ahead, GameMsg::PUSH_OBJECT_SPEED, v ? v->GetPushSpeed() : 0.0f);
                         }),
                         ErrorCode::Finish, direction, Guarded([this, left] {
                           // `left` is the cell the player pushed from; m_MapRectData has held the
                           // next one since the push began.
                           BehaviorFinish();
                           SendMsgToGrid(&left, GameMsg::LEAVE_CURRENT_POINT, GetDefineId());
                         }));
    }
    return ErrorCode::Finish;
  }
  // A refused push still plays, but with no contact callback, so no object hears of it.
  if (view) view->OnPushAction(nullptr, ErrorCode::PushError, direction, Guarded([this] { BehaviorFinish(); }));
  return ErrorCode::PushError;
}

ErrorCode Player::OnExecutePress() {
  // The start is announced at once; the press and its release wait for the moments the view
  // chooses, and the statement ends last.
  SendMsgToGrid(&m_MapRectData, GameMsg::PRESS_OBJECT_START);
  if (IPlayer* view = iPlayer()) {
    view->OnPressAction(Guarded([this] { SendMsgToGrid(&m_MapRectData, GameMsg::PRESS_OBJECT); }),
                        Guarded([this] { SendMsgToGrid(&m_MapRectData, GameMsg::PRESS_OBJECT_END); }),
                        Guarded([this] { BehaviorFinish(); }));
  }
  return ErrorCode::Finish;
}

ErrorCode Player::OnExecuteAttack() {
  auto front = MapHelper::GetForwardRect(&m_MapRectData, m_Direction);
  if (!front) {
    OnError();
    return ErrorCode::Unknow;
  }
  IPlayer* view = iPlayer();
  // The monster is looked for when the attack starts, but the blow is sent only from the view's
  // callback, in step with the animation. With no monster ahead the view gets no hit callback and
  // the result is AttackError.
  if (HasType(MapHelper::CheckObstacle(front->x, front->y), ObstaclesType::Moster)) {
    if (view) {
      view->OnAttackAction(Guarded([this] { SendMsgToForwadGrid(GameMsg::ATTACK_OBJECT); }), ErrorCode::Finish,
                           Guarded([this] { BehaviorFinish(); }));
    }
    return ErrorCode::Finish;
  }
  if (view) view->OnAttackAction(nullptr, ErrorCode::AttackError, Guarded([this] { BehaviorFinish(); }));
  return ErrorCode::AttackError;
}

ErrorCode Player::OnExecuteWaitUntil(bool conditionTrue, bool canFinished) {
  if (!conditionTrue) return ErrorCode::Executing;
  // The method can be asked many times during one wait, and the flag lets the two messages out
  // only once. If the condition holds while the followed NPC is still moving, the first call sends
  // them and returns Executing; a later call after arrival sends nothing, clears the flag and
  // returns Finish.
  if (!m_SendMsgState) {
    m_SendMsgState = true;
    SendMsgToForwadGrid(GameMsg::CHECKED_OBJECT);
    SendMsgToGrid(&m_MapRectData, GameMsg::CHECKED_FRONT_OBJECT);
  }
  if (canFinished && IsArrive()) {
    m_SendMsgState = false;
    return ErrorCode::Finish;
  }
  return ErrorCode::Executing;
}

bool Player::EqualDirect(int leftTarget, int direction, bool& canFinished) {
  // The direction is relative to the player's facing, so the same condition looks at another cell
  // after a turn.
  DirectionType absolute = MapHelper::GetRelativeDirect(m_Direction, static_cast<DirectionType>(direction));
  canFinished = false;
  auto cell = MapHelper::GetForwardPoint(&m_MapRectData, absolute);
  if (!cell) return false;
  for (const auto& actor : MapHelper::GetActor(cell->x, cell->y)) {
    // Dead actors are passed over, and the first living one with the wanted id decides. The
    // condition can be true while canFinished is false, namely when that actor has not arrived
    // yet.
    if (!actor || !actor->actorInfo() || actor->actorInfo()->id != leftTarget || actor->IsDead()) continue;
    canFinished = actor->IsArrive();
    return true;
  }
  return false;
}

// ---- variants

void PlayerBooker::Init() {
  m_ArriveTargetCount = 0;
  m_ArrivedTargets.clear();
  Player::Init();
}

void PlayerBooker::Restore() {
  // The count and the set must be cleared together: a target left in the set would not be counted
  // in the next run.
  m_ArriveTargetCount = 0;
  m_ArrivedTargets.clear();
  Player::Restore();
}

ErrorCode PlayerBooker::OnMoveCheckObstacle(ObstaclesType t) {
  // Blocking is tested first, so a target with an obstacle on it is not counted.
  if (IsCantMoveObstacle(t)) return ErrorCode::Obstacles;
  if (HasType(t, ObstaclesType::Target)) {
    // A target reached before in this run (walked over, or come back to) is
    // not counted again: otherwise one target visited twice would win a level
    // of two.
    const MapPointData* cell = moveCheckCell();
    // insert reports false in `second` for a cell already in the set, and the walk then goes on
    // uncounted.
    if (cell && !m_ArrivedTargets.insert({cell->x, cell->y}).second) return ErrorCode::Executing;
    ++m_ArriveTargetCount;
    if (MapMgr::Singleton().AllTargetIsArrive(m_ArriveTargetCount)) return ErrorCode::ArriveTarget;
  }
  return ErrorCode::Executing;
}

ErrorCode PlayerMushroom::OnMoveCheckObstacle(ObstaclesType t) {
  return IsCantMoveObstacle(t) ? ErrorCode::Obstacles : ErrorCode::Executing;
}

PlayerBrid::PlayerBrid() { m_ObstaclesType = ObstaclesType::Player | ObstaclesType::Flyer; }

// Nothing on a cell stops this player, but the map's edge still does, because OnExecuteMove tests
// it before asking here.
ErrorCode PlayerBrid::OnMoveCheckObstacle(ObstaclesType) { return ErrorCode::Executing; }

// ---- helpers

std::string ObstaclesName(ObstaclesType t) {
  static const std::vector<std::pair<ObstaclesType, const char*>> kNames = {
      {ObstaclesType::Target, "Target"},
      {ObstaclesType::Normal, "Normal"},
      {ObstaclesType::Npc, "Npc"},
      {ObstaclesType::Player, "Player"},
      {ObstaclesType::Flyer, "Flyer"},
      {ObstaclesType::Moster, "Moster"},
      {ObstaclesType::Trigger, "Trigger"},
      {ObstaclesType::Push, "Push"},
      {ObstaclesType::Drop, "Drop"},
      {ObstaclesType::DropSpider, "DropSpider"},
      {ObstaclesType::BeTrigger, "BeTrigger"},
      {ObstaclesType::TempTarget, "TempTarget"},
      {ObstaclesType::Driver, "Driver"},
      {ObstaclesType::DropSnowMonster, "DropSnowMonster"},
      {ObstaclesType::DropDeck, "DropDeck"},
      {ObstaclesType::DropSnowball, "DropSnowball"},
      {ObstaclesType::GuideRoute, "GuideRoute"},
      {ObstaclesType::All, "All"},
  };
  if (t == ObstaclesType::None) return "None";
  std::string out;
  int32_t rest = Map::ToInt(t);
  for (const auto& [flag, name] : kNames) {
    // One shared bit is enough for a name, and named bits are then removed. Npc | Push gives "Npc,
    // Push", in table order. "All" stands last so that it can't swallow the bits of the single
    // flags.
    if ((rest & Map::ToInt(flag)) == 0) continue;
    if (!out.empty()) out += ", ";
    out += name;
    rest &= ~Map::ToInt(flag);
  }
  // Bits without a name are printed as a number, so they still show in the log.
  if (rest != 0) out += (out.empty() ? "" : ", ") + std::to_string(rest);
  return out;
}

void RegisterPlayerTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<Player, Actor>("Client.Game.Role.Player");
  r.Add<PlayerBooker, Player>("Client.Game.Role.PlayerBooker");
  r.Add<PlayerMushroom, Player>("Client.Game.Role.PlayerMushroom");
  r.Add<PlayerBrid, Player>("Client.Game.Role.PlayerBrid");
}

}  // namespace Client::Game::Role
