/*
 * Fills one review row and switches it between a cut text and the whole one. InitUI has to run
 * first: it finds the controls and measures the text box and the row, and cutting, line counting
 * and resizing all work from those stored sizes. SetConten stores the review and puts in the cut
 * text. A click flips the state, OnExpandChanged applies the text, heights, arrow and label for
 * it, and the owning list is then told to lay out again.
 */
#include "works/message/UIReviewItem.h"

#include <cmath>

#include "engine/ui/LoopListView.h"
#include "engine/ui/Utf8.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

// Keeps empty pieces, so even an empty text gives one entry and GetConten can read lines[0]
// without a check. A text that ends in a newline gives an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t at = text.find('\n', start);
    lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return lines;
    start = at + 1;
  }
}

// Rounds each advance before it is summed, so cutting and measuring agree on widths; without a
// font each character counts 0.
int AdvanceOf(const engine::FontFace* font, char32_t cp, int size) {
  return font ? static_cast<int>(std::lround(font->Advance(cp, static_cast<float>(size)))) : 0;
}

}  // namespace

int UIReviewItem::GetStringLengthInText(const std::string& text, const engine::FontFace* font, int size) {
  int width = 0;
  for (char32_t cp : engine::utf8::Decode(text)) width += AdvanceOf(font, cp, size);
  return width;
}

std::string UIReviewItem::StripLength(const std::string& input, const engine::Text* text, float maxWidth) {
  if (!text) return input;
  const std::u32string chars = engine::utf8::Decode(input);
  float taken = 0;
  size_t count = 0;
  for (; count < chars.size(); ++count) {
    const float b = static_cast<float>(AdvanceOf(text->font(), chars[count], text->fontSize()));
    if (taken + b <= maxWidth) {
      taken += b;
      continue;
    }
    // With maxWidth 100 and 90 taken, a character 15 wide overshoots by 5, within the 10 left, and
    // is kept; one 25 wide overshoots by 15 and is dropped.
    if (taken + b - maxWidth <= maxWidth - taken) ++count;
    break;
  }
  return engine::utf8::Encode(chars.substr(0, count));
}

int UIReviewItem::CalculateLengthOfText(const std::string& message, const engine::Text* text) {
  return text ? GetStringLengthInText(message, text->font(), text->fontSize()) : 0;
}

void UIReviewItem::InitUI() {
  engine::Transform* root = cachedTransform();
  mWordkImage = FindUnder<engine::Image>(root, "WordkImage");
  mHeadImg = FindUnder<engine::Image>(root, "headImg");
  mNameText = FindUnder<engine::Text>(root, "nameText");
  mTimeTxet = FindUnder<engine::Text>(root, "timeTxet");
  mDesText = FindUnder<engine::Text>(root, "DesText");
  mArrImage = FindObjectUnder(root, "DesText/btnImage");
  mBtnText = FindUnder<engine::Text>(root, "DesText/BtnText");
  mDesTextRect = FindUnder<engine::RectTransform>(root, "DesText");
  mParentRect = GetComponent<engine::RectTransform>();
  if (mBtnText) {
    engine::Ref<UIReviewItem> self(this);
    AddUIClickListener(mBtnText.get(), Delegate<>([self] {
                         if (self) self->OnExpandBtnClicked();
                       }));
  }
  // OnExpandChanged returns to these sizes when collapsing, so they must be read before the row is
  // first expanded; an expanded height would become the new base.
  if (mDesTextRect) mDesTextRectV2 = {mDesTextRect->rect().width, mDesTextRect->rect().height};
  if (mParentRect) mParentRectV2 = {mParentRect->rect().width, mParentRect->rect().height};
  mMAX_WIDTH = mDesTextRectV2.x;
}

void UIReviewItem::SetConten(const std::shared_ptr<CommentMsgListData>& data) {
  mCommentMsgListData = data;
  if (!data) return;
  UITools::SetCircleHeadImgByURL(data->teacherHeadPhoto, mHeadImg.get(), this, "ui_head_icon");
  UITools::SetHeadImgByURL(data->workImg, mWordkImage.get(), this, nullptr, "ui_head_icon");
  if (mNameText) mNameText->set_text(data->teacherName);
  if (mTimeTxet) mTimeTxet->set_text(data->correctTime);
  mIsExpand = false;
  if (mDesText) mDesText->set_text(GetConten());
}

std::string UIReviewItem::GetConten() const {
  if (!mCommentMsgListData || !mDesText) return "...";
  const float w = mDesTextRectV2.x;
  const std::vector<std::string> lines = Lines(mCommentMsgListData->comment);
  const engine::FontFace* font = mDesText->font();
  const int size = mDesText->fontSize();
  std::string shown;
  // A first line wider than the box can wrap, so it gets 1.8 widths and the rest is left for the
  // dots: at width 300, a line of 700 is cut near 540. A line that fits ends with a newline so
  // that the next one starts below it.
  if (static_cast<float>(GetStringLengthInText(lines[0], font, size)) > w)
    shown = StripLength(lines[0], mDesText.get(), 1.8f * mMAX_WIDTH);
  else
    shown = lines[0] + "\n";
  if (lines.size() > 1) {
    if (static_cast<float>(GetStringLengthInText(lines[1], font, size)) > w)
      shown += StripLength(lines[1], mDesText.get(), 0.8f * mMAX_WIDTH);
    else
      shown += lines[1];
  }
  return shown + "...";
}

int UIReviewItem::LineCount() const {
  if (!mCommentMsgListData || !mDesText) return 1;
  const float w = mDesTextRectV2.x;
  int n = 0;
  for (const std::string& line : Lines(mCommentMsgListData->comment)) {
    const float width = static_cast<float>(GetStringLengthInText(line, mDesText->font(), mDesText->fontSize()));
    // At width 300 a line of 650 counts 3 and an empty line counts 1. The test for w > 0 avoids
    // dividing by zero; each line then counts 1.
    n += (w > 0 && width > w) ? static_cast<int>(std::ceil(width / w)) : 1;
  }
  return n;
}

void UIReviewItem::OnExpandChanged() {
  const float H = mDesTextRectV2.y, R = mParentRectV2.y;
  const int n = LineCount();
  if (mIsExpand) {
    // The collapsed box is taken as two lines high, so one line is H / 2, while R - H is the part
    // of the row that keeps its height. With H 60, R 200 and 5 lines, the text gets 150 and the
    // row 290.
    const float textHeight = static_cast<float>(n) * H * 0.5f;
    if (mDesTextRect) mDesTextRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight);
    if (mParentRect) mParentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight + (R - H));
    if (mArrImage) mArrImage->transform().set_localRotation(engine::Quat::Euler({0, 0, 0}));
    if (mBtnText) mBtnText->set_text("收起");
    if (mDesText && mCommentMsgListData) mDesText->set_text(mCommentMsgListData->comment);
  } else {
    if (mDesTextRect) mDesTextRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, H);
    if (mParentRect) mParentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, R);
    if (mArrImage) mArrImage->transform().set_localRotation(engine::Quat::Euler({180, 0, 0}));
    if (mBtnText) mBtnText->set_text("展开");
    if (mDesText) mDesText->set_text(GetConten());
  }
}

void UIReviewItem::OnExpandBtnClicked() {
  if (!mCommentMsgListData) return;
  mIsExpand = !mIsExpand;
  OnExpandChanged();
  // The list measures its rows again at once.
  if (auto* item = GetComponent<engine::LoopListViewItem>())
    if (engine::LoopListView* list = item->ParentListView()) list->UpdateListView();
}

}  // namespace Client::Works
