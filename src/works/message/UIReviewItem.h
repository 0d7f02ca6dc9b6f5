#pragma once
// A teacher's review in the message box. Collapsed, the review is cut to
// about two lines by the glyph advances of its text's font and ends in "...";
// the button label under it expands the row to the whole review and
// collapses it again, and the row's height follows. Each SetConten shows its
// review collapsed.

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

class UIReviewItem : public WObject {
 public:
  void InitUI();
  void SetConten(const std::shared_ptr<CommentMsgListData>& data);
  std::string GetConten() const;
  void OnExpandChanged();
  void OnExpandBtnClicked();

  // The summed advances (rounded per character, as the font reports them) of
  // the text's characters at the size; characters without a glyph count 0.
  static int GetStringLengthInText(const std::string& text, const engine::FontFace* font, int size);
  // The leading part of input that fits maxWidth with the text control's font
  // and size: a character that crosses the limit is kept when it overshoots by
  // no more than the space that was left before it.
  static std::string StripLength(const std::string& input, const engine::Text* text, float maxWidth);
  static int CalculateLengthOfText(const std::string& message, const engine::Text* text);
  // The lines of the review at width w: a line wider than w counts ceil(width / w).
  int LineCount() const;

  bool expanded() const { return mIsExpand; }
  // The row's padding as its template has it (the last row has none).
  float rowPadding = 0;
  engine::Text* desText() const { return mDesText.get(); }
  engine::RectTransform* rowRect() const { return mParentRect.get(); }
  engine::RectTransform* desTextRect() const { return mDesTextRect.get(); }

 private:
  engine::Ref<engine::Image> mWordkImage;
  engine::Ref<engine::Image> mHeadImg;
  engine::Ref<engine::Text> mNameText;
  engine::Ref<engine::Text> mTimeTxet;
  engine::Ref<engine::Text> mDesText;
  engine::Ref<engine::SceneObject> mArrImage;
  engine::Ref<engine::Text> mBtnText;
  engine::Ref<engine::RectTransform> mDesTextRect;
  engine::Ref<engine::RectTransform> mParentRect;
  engine::Vec2 mParentRectV2{0, 0};
  engine::Vec2 mDesTextRectV2{0, 0};
  bool mIsExpand = false;
  std::shared_ptr<CommentMsgListData> mCommentMsgListData;
  float mMAX_WIDTH = 0;
};

}  // namespace Client::Works
