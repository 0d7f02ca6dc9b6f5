/*
 * Drives three dependent dropdowns from an area tree fetched one level per request, then checks
 * and submits the form. Init finds the controls and attaches the listeners; Show copies the prize
 * and requests the provinces. Choosing a province or city empties the levels below it and requests
 * its children, the first of which is preselected. Each level has a map that collects its areas
 * and an ordered list that dropdown indexes refer to. currenCityData is the area last chosen or
 * preselected, and its id is the one submitted.
 */
#include "account/rewards/UIAddAdddressPanel.h"

#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "engine/base/TypeRegistry.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CourseMessages.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
constexpr const char* kPanel = "BackGround/AddressPanel";

// The area id as a number; 0 for a text that is none.
int AreaNumber(const std::shared_ptr<CityInfoData>& area) {
  return area && area->id ? catalogue::DecimalOr(*area->id, 0) : 0;
}

std::string Typed(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }
}  // namespace

void UIAddAdddressPanel::AreaMap::Put(const std::string& id, std::shared_ptr<CityInfoData> area) {
  // Only a new id is appended, so m_order holds each id once and matches the keys of m_byId, which
  // lets Values use at(). Putting 5, 7 and 5 again gives the order 5, 7 with the second record
  // under 5.
  auto [it, added] = m_byId.insert_or_assign(id, std::move(area));
  (void)it;
  if (added) m_order.push_back(id);
}

UIAddAdddressPanel::AreaList UIAddAdddressPanel::AreaMap::Values() const {
  AreaList out;
  for (const auto& id : m_order) out.push_back(m_byId.at(id));
  return out;
}

void UIAddAdddressPanel::Init() {
  WWindow::Init();
  const std::string ship = std::string(kPanel) + "/ShipAddressPanel";
  engine::Transform* container = FindControl(ship);
  mDropRarentRT = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(container));
  // A missing container, child or component ends in a null Ref, which the code using the lists
  // tests for.
  auto drop = [container](const char* name) {
    engine::Transform* t = container ? container->Find(name) : nullptr;
    return engine::Ref<SorvelDropdown>(t ? t->sceneObject().GetComponent<SorvelDropdown>() : nullptr);
  };
  mDropList1 = drop("Dropdown1");
  mDropList2 = drop("Dropdown2");
  mDropList3 = drop("Dropdown3");
  if (engine::Transform* submit = FindControl(std::string(kPanel) + "/Submit")) {
    SubimBtn = engine::Ref<engine::SceneObject>(&submit->sceneObject());
    AddUIClickListener(std::string(kPanel) + "/Submit", Delegate<>(this, &UIAddAdddressPanel::OnNextClick));
  }
  engine::Ref<UIAddAdddressPanel> self(this);
  // Pairs each dropdown with its change handler, so one loop wires all three; a list that was not
  // found is skipped.
  const std::pair<SorvelDropdown*, void (UIAddAdddressPanel::*)(int)> lists[] = {
      {mDropList1.get(), &UIAddAdddressPanel::ListenValueChanged},
      {mDropList2.get(), &UIAddAdddressPanel::ListenValueChanged2},
      {mDropList3.get(), &UIAddAdddressPanel::ListenValueChanged3}};
  for (const auto& entry : lists) {
    SorvelDropdown* list = entry.first;
    void (UIAddAdddressPanel::*handler)(int) = entry.second;
    if (!list) continue;
    list->onValueChanged().AddListener([self, handler](int index) {
      if (UIAddAdddressPanel* panel = self.get()) (panel->*handler)(index);
    });
    // OnShow is called long after this loop has ended, so it holds the dropdown by Ref and checks
    // it along with the panel.
    engine::Ref<SorvelDropdown> ref(list);
    list->OnShow = [self, ref](bool open) {
      if (self && ref) self->OnListShown(ref.get(), open);
    };
  }
  // The collapsed size, read before a list can open, because ISExpand works out each height from
  // it.
  if (mDropRarentRT) mShipV2 = mDropRarentRT->sizeDelta();
  auto field = [this](const char* name) {
    engine::Transform* t = FindControl(std::string(kPanel) + "/" + name);
    return engine::Ref<engine::InputField>(t ? t->sceneObject().GetComponent<engine::InputField>() : nullptr);
  };
  mParentNameInputField = field("ParentNameInputField");
  mChildNameInputField = field("ChildNameInputField");
  mPhoneInputField = field("PhoneInputField");
  mDetailedAddressInputField = field("DetailedAddressInputField");
}

void UIAddAdddressPanel::OnListShown(SorvelDropdown* drop, bool open) {
  if (engine::Transform* arrow = drop->transform().Find("Arrow"))
    arrow->set_localEulerAngles(engine::Vec3{0, 0, open ? 180.0f : 0.0f});
  ISExpand(open);
}

void UIAddAdddressPanel::Show() {
  WWindow::Show();
  // GetProvinceData adds to its map without clearing it, so a second opening would otherwise keep
  // the provinces of the first.
  mProvinceDic.Clear();
  mCityDic.Clear();
  mCountyDic.Clear();
  // This form of any_cast gives null for an empty parameter and for one of another type, so either
  // case ends before the request is sent.
  const auto* data = std::any_cast<UIAddAdddressPanelData>(&param());
  if (!data) {
    LogManager::LogWarning("the address form was opened without its prize");
    return;
  }
  mUIAddAdddressPanelData = std::make_shared<UIAddAdddressPanelData>(*data);
  engine::Ref<UIAddAdddressPanel> self(this);
  // The provinces are the areas whose parent id is 1.
  ReqCityInfoData(
      [self](const AreaList& list, int id, const std::function<void()>& action) {
        if (self) self->GetProvinceData(list, id, action);
      },
      nullptr, 1);
}

// The asked id is handed on with the list, because the handler needs it to tell the area itself
// from its children. An answer without data is dropped and the lists stay as they are. The
// callback is only passed along; the three handlers of this class do not use it.
void UIAddAdddressPanel::ReqCityInfoData(AreaHandler action, std::function<void()> callback, int id) {
  catalogue::Send<GetCityInfoReq>(
      [action = std::move(action), callback = std::move(callback), id](GetCityInfoRsp& rsp) {
        if (!rsp.data || !action) return;
        action(*rsp.data, id, callback);
      },
      id);
}

// Ids are compared as text. Asked for 12, with areas 12 (parent 1), 31 and 32 (parent 12) and 40
// (parent 31) in the answer, it puts 31 and 32 into the map, returns 12 and skips 40. The result
// is null when the answer lacks the area itself. The map is not cleared here; that is up to the
// caller.
std::shared_ptr<CityInfoData> UIAddAdddressPanel::FillLevel(const AreaList& list, int id, AreaMap& map) {
  const std::string asked = std::to_string(id);
  std::shared_ptr<CityInfoData> self;
  for (const auto& area : list) {
    if (!area || !area->id) continue;
    if (*area->id == asked) self = area;
    else if (area->parentId && *area->parentId == asked) map.Put(*area->id, area);
  }
  return self;
}

void UIAddAdddressPanel::FillOptions(SorvelDropdown* drop, const AreaMap& map, AreaList& ordered) {
  // Renewed even without a dropdown, since the change handlers turn an index into an area through
  // this list. An unnamed area still adds an empty option below, so option n stays entry n.
  ordered = map.Values();
  if (!drop) return;
  drop->ClearOptions();
  std::vector<std::string> names;
  for (const auto& area : ordered) names.push_back(area->name.value_or(""));
  drop->AddOptions(names);
}

void UIAddAdddressPanel::SetCaption(SorvelDropdown* drop, const std::string& text) {
  if (drop && drop->captionText()) drop->captionText()->set_text(text);
}

void UIAddAdddressPanel::GetProvinceData(const AreaList& list, int id, const std::function<void()>&) {
  FillLevel(list, id, mProvinceDic);
  InitDropOne();
}

void UIAddAdddressPanel::InitDropOne() { FillOptions(mDropList1.get(), mProvinceDic, mProvinceList); }

// An index outside the list changes nothing. Cities and counties of the former province are
// emptied before the request, so they cannot be picked while the answer is on its way; until then
// the province itself is the current area.
void UIAddAdddressPanel::ListenValueChanged(int index) {
  if (index < 0 || index >= static_cast<int>(mProvinceList.size())) return;
  currenCityData = mProvinceList[index];
  mCityDic.Clear();
  mCountyDic.Clear();
  FillOptions(mDropList2.get(), mCityDic, mCityList);
  FillOptions(mDropList3.get(), mCountyDic, mCountyList);
  SetCaption(mDropList3.get(), kCountyCaption);
  engine::Ref<UIAddAdddressPanel> self(this);
  ReqCityInfoData(
      [self](const AreaList& l, int asked, const std::function<void()>& action) {
        if (self) self->GetCityDicData(l, asked, action);
      },
      [] {}, AreaNumber(currenCityData));
  ISExpand(false);
}

// Fills the cities of the asked province and makes the first one both the caption and the current
// area. Without cities the caption is blank and currenCityData is left as it was.
void UIAddAdddressPanel::GetCityDicData(const AreaList& list, int id, const std::function<void()>&) {
  mCityDic.Clear();
  if (list.size() <= 1) ISExpand(false);
  std::shared_ptr<CityInfoData> province = FillLevel(list, id, mCityDic);
  FillOptions(mDropList2.get(), mCityDic, mCityList);
  if (province) SetCaption(mDropList1.get(), province->name.value_or(""));
  if (!mCityList.empty()) {
    SetCaption(mDropList2.get(), mCityList.front()->name.value_or(""));
    currenCityData = mCityList.front();
  } else {
    SetCaption(mDropList2.get(), "");
  }
}

// The same step one level down: the county level is emptied and requested again, while the city
// list stays, as its indexes are still in use.
void UIAddAdddressPanel::ListenValueChanged2(int index) {
  if (index < 0 || index >= static_cast<int>(mCityList.size())) return;
  currenCityData = mCityList[index];
  mCountyDic.Clear();
  FillOptions(mDropList3.get(), mCountyDic, mCountyList);
  SetCaption(mDropList3.get(), kCountyCaption);
  engine::Ref<UIAddAdddressPanel> self(this);
  ReqCityInfoData(
      [self](const AreaList& l, int asked, const std::function<void()>& action) {
        if (self) self->GetCountyData(l, asked, action);
      },
      [] {}, AreaNumber(currenCityData));
  ISExpand(false);
}

// Without counties the placeholder caption returns and currenCityData is not touched, so a chosen
// city remains the area to submit. Otherwise the first county is preselected.
void UIAddAdddressPanel::GetCountyData(const AreaList& list, int id, const std::function<void()>&) {
  mCountyDic.Clear();
  std::shared_ptr<CityInfoData> city = FillLevel(list, id, mCountyDic);
  FillOptions(mDropList3.get(), mCountyDic, mCountyList);
  if (city) SetCaption(mDropList2.get(), city->name.value_or(""));
  if (mCountyList.empty()) {
    SetCaption(mDropList3.get(), kCountyCaption);
    ISExpand(false);
    return;
  }
  SetCaption(mDropList3.get(), mCountyList.front()->name.value_or(""));
  currenCityData = mCountyList.front();
}

// The last level has nothing below it to empty or request; only the area to submit changes.
void UIAddAdddressPanel::ListenValueChanged3(int index) {
  if (index < 0 || index >= static_cast<int>(mCountyList.size())) return;
  currenCityData = mCountyList[index];
  ISExpand(false);
}

// The height is set from the stored base and not added to the present one, so repeated calls do
// not pile up. With a base of 100, opening gives 260 however often it is called, and closing gives
// 100 again.
void UIAddAdddressPanel::ISExpand(bool expand) {
  if (!mDropRarentRT) return;
  engine::Vec2 size = mDropRarentRT->sizeDelta();
  size.y = mShipV2.y + (expand ? kExpandHeight : 0);
  mDropRarentRT->set_sizeDelta(size);
}

void UIAddAdddressPanel::OnNextClick() {
  const std::string parentName = Typed(mParentNameInputField);
  const std::string childName = Typed(mChildNameInputField);
  const std::string phone = Typed(mPhoneInputField);
  const std::string address = Typed(mDetailedAddressInputField);
  // The first failing check picks the toast and the later ones are not run. The phone is tested
  // for being empty before its format, so that an empty field gets its own message.
  const char* refusal = nullptr;
  if (parentName.empty()) refusal = "收件人名字不能为空";
  else if (childName.empty()) refusal = "孩子名字不能为空";
  else if (phone.empty()) refusal = "手机号码不能为空";
  else if (!ToolsFunctions::IsPhoneNumberValid(phone)) refusal = "请输入正确的手机号码";
  else if (address.empty()) refusal = "详细地址不能为空";
  else if (!currenCityData) refusal = "请选择区域";
  if (refusal) {
    Toast::Show(refusal);
    return;
  }
  if (!mUIAddAdddressPanelData) {
    LogManager::LogWarning("the address form has no prize to submit for");
    return;
  }
  const UIAddAdddressPanelData prize = *mUIAddAdddressPanelData;
  engine::Ref<UIAddAdddressPanel> self(this);
  catalogue::Send<SubmitCoursePrizeAddressReq>(
      [self](SubmitCoursePrizeAddressRsp&) {
        Toast::Show(kSubmitted);
        // Only going back needs the form; the toast and the gift window's next step happen even if
        // it is gone.
        if (self) self->ToBack();
        WWindow* gifts = UIManager::Singleton().GetWindow(kShowGiftPanel);
        // Called by its registered name, so this code does not depend on the gift window's class.
        // A false result is logged.
        if (gifts && !engine::TypeRegistry::Get().InvokeMethod(*gifts, "GetNextChapterGiftData"))
          LogManager::LogWarning(std::string(kShowGiftPanel) + " has no GetNextChapterGiftData");
      },
      prize.courseId, prize.index, prize.coursePrizeId, AreaNumber(currenCityData), address, phone, parentName,
      childName);
}

}  // namespace Client
