/*
 * Rebuilds editor views from stored function and condition records. Deserialize parses each
 * function record, picks a panel by the function's name and hands that panel both the raw text and
 * the parsed object. LoadCondition and CreateCmdBase work on single blocks, going from a record's
 * id through the command table to an instantiated template. A failure ends in a skipped record or
 * a null result, so callers of these two must check what they get.
 */
#include "editor/CodeDeserialize.h"

#include "base/LogManager.h"
#include "base/UJson.h"
#include "config/CmdConfig.h"
#include "core/utils/PathUtils.h"
#include "editor/UICodingWindow.h"
#include "editor/UICondition.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UIExpression.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/Expression.h"
#include "resource/RBlueprint.h"

namespace Client {

namespace {
// Two passes let a name match anywhere win over a cleared panel earlier in the list: with a
// cleared panel first and "main" second, a record for "main" gets the second. A newly made panel
// joins funcs, so later records can find it too.
UIEditFuncPanel* PanelFor(const std::string& name, CodeDeserialize::Panels& funcs, engine::Transform* parent) {
  for (auto& p : funcs)
    if (UIEditFuncPanel* panel = p.get(); panel && panel->funcName() == name) return panel;
  for (auto& p : funcs)
    if (UIEditFuncPanel* panel = p.get(); panel && panel->isEmpty()) return panel;
  UIEditFuncPanel* made = UICodingWindow::CreateEditFuncPanel(parent);
  if (made) funcs.emplace_back(made);
  return made;
}
}  // namespace

Framework::JsonNode CodeDeserialize::ParseParam(const std::string& text) {
  Framework::JsonNode param;
  try {
    param = Framework::UJson::ToObject(text, Game::Code::CodeSerialize::MAX_JSON_DEPTH);  // a program's own limit
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("unreadable statement parameters: ") + e.what());
  }
  // A failed parse also ends here as {}, so callers can look up keys without checking the kind
  // first.
  if (!param.is_object()) param = Framework::JsonNode::object();
  return param;
}

void CodeDeserialize::Deserialize(const Records& cmds, Panels& funcs, engine::Transform* parent) {
  for (const auto& entry : cmds) {
    if (!entry) continue;
    const Framework::JsonNode param = ParseParam(entry->param);
    const std::string name = Game::Code::Expression::DeserializeFuncName(param);
    if (name.empty()) {
      LogManager::LogError("a function record without \"func_name\" is skipped");
      continue;
    }
    UIEditFuncPanel* panel = PanelFor(name, funcs, parent);
    if (!panel) {
      LogManager::LogError("create edit func panel error!");
      continue;
    }
    panel->InitCmd(entry->param, param);
  }
}

UICondition* CodeDeserialize::LoadCondition(const Framework::JsonNode& json, const std::string& key, UIEditFuncPanel* func) {
  std::unique_ptr<Game::Code::CmdRecord> record = Game::Code::Expression::DeserializeSub(json, key);
  if (!record) return nullptr;
  const CmdData* row = CmdConfig::Singleton().GetData(record->id);
  UIExpression* view = row ? CreateCmdBase(row, func, nullptr) : nullptr;
  auto* condition = dynamic_cast<UICondition*>(view);
  if (!condition) {
    LogManager::LogError("condition id " + std::to_string(record->id) + " under \"" + key + "\" has no condition view; skipped");
    // The view was made without a parent and is not returned, so it has to be destroyed here.
    if (view) engine::DestroyImmediate(&view->sceneObject());
    return nullptr;
  }
  // A throw while the parameters are read keeps the condition, with whatever was set before the
  // throw.
  try {
    condition->DeserializeParam(record->param());
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  return condition;
}

UIExpression* CodeDeserialize::CreateCmdBase(const CmdData* cmdData, UIEditFuncPanel* func, engine::Transform* parent) {
  if (!cmdData || !func) return nullptr;
  engine::SceneObject* obj = RBlueprint::Instantiate(cmdData->cmdPath, parent);
  if (!obj) {
    LogManager::LogError("InitCmd cmd instantiate is null. cmdName=" + cmdData->cmdPath);
    return nullptr;
  }
  obj->set_name(PathUtils::GetFileNameFormURL(cmdData->cmdPath, true));
  auto* view = obj->GetComponent<UIExpression>();
  if (!view) {
    LogManager::LogError("InitCmd cmd has no block view. id=" + std::to_string(cmdData->id) + " cmdName=" + cmdData->cmdPath);
    engine::DestroyImmediate(obj);
    return nullptr;
  }
  view->Initialize();
  view->set_id(cmdData->id);
  // The row's type number is taken directly as the enum value, so 5 becomes Condition.
  view->set_cmdType(static_cast<CmdType>(cmdData->type));
  view->set_curEditFunc(func);
  return view;
}

}  // namespace Client
