#pragma once
// The shipping address form of a course star prize sent by post: recipient,
// child, mobile number, an area chosen in three linked lists (province, city,
// county, filled from the server's area tree one level at a time) and the
// detailed address; checked in order, then submitted for the prize. After a
// successful submit the open star prize window moves on to its next prize.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "net/messages/RewardMessages.h"
#include "ui/SorvelDropdown.h"
#include "ui/WWindow.h"

namespace Client {

struct UIAddAdddressPanelData {
  int courseId = 0;
  int coursePrizeId = 0;
  int index = 0;
};

class UIAddAdddressPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIAddAddressPanel";
  static constexpr const char* kShowGiftPanel = "Kelmarks/UI/Main/UIShowGiftPanel";
  static constexpr const char* kCountyCaption = "区县";
  static constexpr const char* kSubmitted = "提交成功";
  static constexpr float kExpandHeight = 160;

  using AreaList = RecordList<CityInfoData>;
  using AreaHandler = std::function<void(const AreaList& list, int id, const std::function<void()>& callback)>;

  // Areas by id text, in the order they were first put in (a repeated id
  // replaces the record and keeps its place).
  class AreaMap {
   public:
    void Put(const std::string& id, std::shared_ptr<CityInfoData> area);
    void Clear() { m_order.clear(); m_byId.clear(); }
    size_t size() const { return m_order.size(); }
    AreaList Values() const;

   private:
    std::vector<std::string> m_order;
    std::map<std::string, std::shared_ptr<CityInfoData>> m_byId;
  };

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ReqCityInfoData(AreaHandler action, std::function<void()> callback, int id);
  void GetProvinceData(const AreaList& list, int id, const std::function<void()>& action);
  void GetCityDicData(const AreaList& list, int id, const std::function<void()>& action);
  void GetCountyData(const AreaList& list, int id, const std::function<void()>& action);
  void InitDropOne();
  void ListenValueChanged(int index);
  void ListenValueChanged2(int index);
  void ListenValueChanged3(int index);
  void ISExpand(bool expand);
  void OnNextClick();

  const AreaList& provinces() const { return mProvinceList; }
  const AreaList& cities() const { return mCityList; }
  const AreaList& counties() const { return mCountyList; }
  const std::shared_ptr<CityInfoData>& currentArea() const { return currenCityData; }
  const std::shared_ptr<UIAddAdddressPanelData>& prize() const { return mUIAddAdddressPanelData; }

  engine::Ref<engine::InputField> mParentNameInputField;
  engine::Ref<engine::InputField> mChildNameInputField;
  engine::Ref<engine::InputField> mPhoneInputField;
  engine::Ref<engine::InputField> mDetailedAddressInputField;
  engine::Ref<engine::SceneObject> SubimBtn;
  engine::Ref<SorvelDropdown> mDropList1;
  engine::Ref<SorvelDropdown> mDropList2;
  engine::Ref<SorvelDropdown> mDropList3;
  engine::Ref<engine::RectTransform> mDropRarentRT;

 private:
  // The children of the asked area into the map; the area itself, when the
  // answer holds it, is returned.
  std::shared_ptr<CityInfoData> FillLevel(const AreaList& list, int id, AreaMap& map);
  static void FillOptions(SorvelDropdown* drop, const AreaMap& map, AreaList& ordered);
  static void SetCaption(SorvelDropdown* drop, const std::string& text);
  void OnListShown(SorvelDropdown* drop, bool open);

  std::shared_ptr<UIAddAdddressPanelData> mUIAddAdddressPanelData;
  AreaMap mProvinceDic, mCityDic, mCountyDic;
  AreaList mProvinceList, mCityList, mCountyList;
  engine::Vec2 mShipV2{0, 0};
  std::shared_ptr<CityInfoData> currenCityData;
};

}  // namespace Client
