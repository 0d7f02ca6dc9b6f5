/*
 * This is the single place where the block editor's classes enter the type registry, each with a
 * string name, one base class and the members that are reachable by name. The windows come first
 * and register themselves; the block views, conditions, values, drag and drop handlers and palette
 * panels follow. Within the function a base is added before the types that name it, while WObject
 * and WPanel have to come from elsewhere. Only the first call does anything.
 */
#include "editor/RegisterTypes.h"

#include "editor/CodeLineNum.h"
#include "editor/DragCodeState.h"
#include "editor/DragCondition.h"
#include "editor/DragItemButton.h"
#include "editor/DragNumber.h"
#include "editor/DropCodeState.h"
#include "editor/DropCondition.h"
#include "editor/DropNumber.h"
#include "editor/LockExpression.h"
#include "editor/UIBehaviors.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "editor/UICodingFailWindow.h"
#include "editor/UICodingSuccWindow.h"
#include "editor/UICodingWindow.h"
#include "editor/UICondition.h"
#include "editor/UIConditions.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UIGameExitMenuWindow.h"
#include "editor/UIIntVal.h"
#include "editor/UIIntValOperation.h"
#include "editor/UIPopFrameControl.h"
#include "editor/UISelectCountIconWindow.h"
#include "editor/UISelectCountWindow.h"
#include "editor/UISelectDirectWindow.h"
#include "editor/UISelectNpcWindow.h"
#include "editor/UISelectOperatorWindow.h"
#include "editor/UISelectPlayerWindow.h"
#include "editor/UISentenceVars.h"
#include "editor/UISentences.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace Client::Editor {

void RegisterTypes() {
  // The function's own address identifies the group, so repeated calls from several start-up paths
  // add nothing twice.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  // The windows keep their names and fields in their own classes, so a change of a window's fields
  // is made there, and a new window needs only one more call here.
  UICodingWindow::RegisterType();
  UIGameExitMenuWindow::RegisterType();
  UICodingSuccWindow::RegisterType();
  UICodingFailWindow::RegisterType();
  UIPopFrameControl::RegisterType();
  UISelectCountWindow::RegisterType();
  UISelectCountIconWindow::RegisterType();
  UISelectDirectWindow::RegisterType();
  UISelectOperatorWindow::RegisterType();
  UISelectNpcWindow::RegisterType();
  UISelectPlayerWindow::RegisterType();

  // The root of the block views. Statements, conditions and values all lead back to it, so it has
  // to stay ahead of these groups.
  r.Add<UIExpression, WObject>("Client.UIExpression");
  r.Add<UICodeState, UIExpression>("Client.UICodeState").Field("ignoreCodeLine", &UICodeState::ignoreCodeLine);
  r.Add<UICodeBlock, UICodeState>("Client.UICodeBlock");
  r.Add<UICodeBehavior, UICodeState>("Client.UICodeBehavior");
  // Attack, push and press name UICodeBehavior as their base although in C++ the template
  // UIBehaviorPlain stands between them; the template has no entry of its own.
  r.Add<UIBehaviorAttack, UICodeBehavior>("Client.UIBehaviorAttack");
  r.Add<UIBehaviorPush, UICodeBehavior>("Client.UIBehaviorPush");
  r.Add<UIBehaviorPress, UICodeBehavior>("Client.UIBehaviorPress");
  // This class has a pure virtual MakeModel and cannot be created by itself. Its entry serves as
  // the base of move and wait, so Add has to accept abstract types; UIBehaviorDirection below is
  // the same case for turn and face.
  r.Add<UIBehaviorNumber, UICodeBehavior>("Client.UIBehaviorNumber");
  r.Add<UIBehaviorMove, UIBehaviorNumber>("Client.UIBehaviorMove");
  r.Add<UIBehaviorWait, UIBehaviorNumber>("Client.UIBehaviorWait");
  r.Add<UIBehaviorDirection, UICodeBehavior>("Client.UIBehaviorDirection");
  r.Add<UIBehaviorTurn, UIBehaviorDirection>("Client.UIBehaviorTurn");
  r.Add<UIBehaviorFace, UIBehaviorDirection>("Client.UIBehaviorFace");
  r.Add<UIBehaviorWaitUntil, UICodeBehavior>("Client.UIBehaviorWaitUntil");
  // The function panel is itself a UICodeBlock, and so a UICodeState with its own ignoreCodeLine.
  // The chained Field calls belong to the entry that the Add before them made.
  r.Add<UIEditFuncPanel, UICodeBlock>("Client.UIEditFuncPanel")
      .Field("root", &UIEditFuncPanel::root)
      .Field("cmdEmpty", &UIEditFuncPanel::cmdEmpty)
      .Field("startCmd", &UIEditFuncPanel::startCmd)
      .Field("codeLine", &UIEditFuncPanel::codeLine)
      .Field("codeLineMark", &UIEditFuncPanel::codeLineMark)
      .Field("codeLineArrow", &UIEditFuncPanel::codeLineArrow);
  // The string and the member pointer are independent: renaming the C++ member leaves the
  // registered name as it is, so the spelling of the string must change only together with
  // whatever looks it up.
  r.Add<CodeLineNum, WObject>("Client.CodeLineNum").Field("unSlectedColor", &CodeLineNum::unSlectedColor);
  r.Add<CodeLine, WObject>("Client.CodeLine");

  r.Add<UIBlockCondition, UICodeBlock>("Client.UIBlockCondition");
  r.Add<UISentenceIf, UIBlockCondition>("Client.UISentenceIf");
  r.Add<UISentenceWhileC, UIBlockCondition>("Client.UISentenceWhileC");
  r.Add<UISentenceIfelse, UIBlockCondition>("Client.UISentenceIfelse");
  r.Add<UISentenceWhile, UICodeBlock>("Client.UISentenceWhile");
  r.Add<UISentenceWhileI, UICodeBlock>("Client.UISentenceWhileI");
  r.Add<UISentenceVariable, UICodeState>("Client.UISentenceVariable");
  r.Add<UISentenceInitVar, UISentenceVariable>("Client.UISentenceInitVar");
  r.Add<UISentenceChgVar, UISentenceVariable>("Client.UISentenceChgVar");
  r.Add<UISentenceFunc, UICodeState>("Client.UISentenceFunc");

  r.Add<UICondition, UIExpression>("Client.UICondition");
  r.Add<UIConditionOperands, UICondition>("Client.UIConditionOperands");
  r.Add<UIConditionAnd, UIConditionOperands>("Client.UIConditionAnd");
  r.Add<UIConditionOr, UIConditionOperands>("Client.UIConditionOr");
  r.Add<UIConditionNot, UIConditionOperands>("Client.UIConditionNot");
  r.Add<UIConditionEqualDirect, UICondition>("Client.UIConditionEqualDirect");
  r.Add<UIVariable, UIExpression>("Client.UIVariable");
  r.Add<UIIntVal, UIVariable>("Client.UIIntVal");
  // Turn and face search their children for exactly this class but keep the result as a UIIntVal,
  // so it must remain derived from that.
  r.Add<UIIntValIcon, UIIntVal>("Client.UIIntValIcon");
  r.Add<UIIntValVariable, UIIntVal>("Client.UIIntValVariable");
  r.Add<UIIntValOperation, UIIntVal>("Client.UIIntValOperation");

  // The base is a usable component too, not just a parent: LockExpression adds a plain DragObject
  // to a locked statement in place of its DragCodeState.
  r.Add<DragObject, WObject>("Client.DragObject")
      .Field("onLongWaitTime", &DragObject::onLongWaitTime)
      .Field("isCreate", &DragObject::isCreate);
  r.Add<DragCodeState, DragObject>("Client.DragCodeState");
  r.Add<DragNumber, DragObject>("Client.DragNumber");
  r.Add<DragCondition, DragObject>("Client.DragCondition");
  r.Add<DragItemButton, WObject>("Client.DragItemButton").Field("scaleRate", &DragItemButton::scaleRate);
  // Only one base is named per type, so the interfaces DropObject also implements, IAutoSizeParent
  // and IDropHandler, do not appear here.
  r.Add<DropObject, WObject>("Client.DropObject");
  r.Add<DropCodeState, DropObject>("Client.DropCodeState")
      .Field("offsetY", &DropCodeState::offsetY)
      .Field("initGrap", &DropCodeState::initGrap)
      .Field("expandHeight", &DropCodeState::expandHeight);
  r.Add<DropNumber, DropObject>("Client.DropNumber");
  r.Add<DropCondition, DropObject>("Client.DropCondition");
  // No fields are listed because the overlay is set up in code: Lock fills in the target and the
  // picture, OnAdded the layout group and the saved padding.
  r.Add<LockExpression, WPanel>("Client.LockExpression");

  r.Add<UICmdTypePanel, WPanel>("Client.UICmdTypePanel")
      .Field("scrollRect", &UICmdTypePanel::scrollRect)
      .Field("cmdTypeContent", &UICmdTypePanel::cmdTypeContent)
      .Field("selectPanel", &UICmdTypePanel::selectPanel)
      .Field("expandToggle", &UICmdTypePanel::expandToggle)
      .Field("selected", &UICmdTypePanel::selected)
      .Field("cmdDestroy", &UICmdTypePanel::cmdDestroy)
      .Field("imageDestroy", &UICmdTypePanel::imageDestroy)
      .Field("imageDestroy_open", &UICmdTypePanel::imageDestroy_open);
  r.Add<UICmdTypeContent, WPanel>("Client.UICmdTypeContent")
      .Field("point", &UICmdTypeContent::point)
      .Field("text", &UICmdTypeContent::text)
      .Field("toggle", &UICmdTypeContent::toggle)
      .Field("selectOffset", &UICmdTypeContent::selectOffset)
      .Field("animationGo", &UICmdTypeContent::animationGo);
  // scrollRect is registered for this class separately from the field of the same name in
  // UICmdTypePanel; neither entry stands in for the other.
  r.Add<UICmdSelectPanel, WPanel>("Client.UICmdSelectPanel").Field("scrollRect", &UICmdSelectPanel::scrollRect);
}

}  // namespace Client::Editor
