/*
 * Enters the UI enums and component types in the type registry under text names, with the
 * accessors and events that belong to each. Two codecs come first, for raw object pointers and for
 * RectOffset, then small adaptor functions that give some properties a more exact type.
 * RegisterTypes passes a once-only check, enters the enums, then the types with each base ahead of
 * the types derived from it, and last hands Image a function that finds a sprite's size.
 */
#include "engine/ui/RegisterTypes.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StaggeredGridView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCamera.h"

namespace engine {

// Pointer-valued properties (set_targetGraphic(Graphic*), ...) read and copy as handles.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  // Reads through Ref<T>, so a raw pointer property accepts the same JSON as a handle. The pointer
  // is assigned only after the handle was read, so a failed read leaves it as it was.
  static bool Read(const Json& j, T*& out, FieldContext& ctx) {
    Ref<T> r(out);
    if (!FieldCodec<Ref<T>>::Read(j, r, ctx)) return false;
    out = r.get();
    return true;
  }
  // A copied tree must point at its own objects, so the context is asked what stands for s in the
  // copy. Null stays null without asking, and an answer that is not a T becomes null through the
  // dynamic_cast instead of a wrongly typed pointer.
  static void Copy(T* const& s, T*& d, FieldContext& ctx) { d = s ? dynamic_cast<T*>(ctx.Remap(s)) : nullptr; }
};

// A full specialization has to be declared before any use that would instantiate it, so this must
// stay above the registration code.
template <>
struct FieldCodec<RectOffset> {
  // [left, right, top, bottom] or {"left","right","top","bottom"}.
  static bool Read(const Json& j, RectOffset& r, FieldContext& ctx) {
    static const char* const k[] = {"left", "right", "top", "bottom"};
    // The floats start from the present offsets, so an entry that the reader does not write keeps
    // its value: with left at 8 and only top written as 4, left is still 8 afterwards. The order
    // matches the names in k, which also gives the order of the array form.
    float f[4] = {float(r.left), float(r.right), float(r.top), float(r.bottom)};
    // Values are read into f and not into r, so a failed read changes none of the four offsets.
    if (!detail::ReadFloats(j, f, k, 4, 4, ctx)) return false;
    // The casts cut the fraction off towards zero: 2.7 becomes 2 and -2.7 becomes -2. The values
    // are placed by position, so this order, the order of k and the order RectOffset is built in
    // must change together.
    r = {int(f[0]), int(f[1]), int(f[2]), int(f[3])};
    return true;
  }
  static void Copy(const RectOffset& s, RectOffset& d, FieldContext&) { d = s; }
};

}  // namespace engine

namespace engine::ui {

namespace {

// Sprite and texture properties are typed on the way in (the loader needs the kind).
Sprite* SpriteOf(const Image& i) { return dynamic_cast<Sprite*>(i.sprite()); }
// The parameter type is what gives the property its kind. Binding Image::set_sprite directly would
// offer the type that method declares, so the adaptor has to stay even though it only passes the
// pointer on.
void SetSprite(Image& i, Sprite* s) { i.set_sprite(s); }
// A material of some other class reads as null through this property, since the dynamic_cast
// fails. Anything that needs the object whatever its class has to call material() itself.
Material* MaterialOf(const Graphic& g) { return dynamic_cast<Material*>(g.material()); }
void SetMaterial(Graphic& g, Material* m) { g.set_material(m); }
// Same rule as for sprites and materials: only a Texture2D is visible through the property, and
// another kind of texture reads as null.
Texture2D* TextureOf(const RawImage& i) { return dynamic_cast<Texture2D*>(i.texture()); }
void SetTexture(RawImage& i, Texture2D* t) { i.set_texture(t); }

// Pairs each enumerator with its text name. Nothing ties these lists to the enum declarations, so
// a new enumerator has no name until it is added here by hand. The strings stand apart from the
// C++ names: renaming an enumerator leaves the text form alone, while editing a string changes the
// word that data has to use.
void RegisterEnums(TypeRegistry& r) {
  r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
  r.Enum<HorizontalWrapMode>("HorizontalWrapMode",
                             {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  // Overflow is also a name in HorizontalWrapMode. The pairs are given for each enum type, so the
  // same word can stand for a different enumerator in each.
  r.Enum<VerticalWrapMode>("VerticalWrapMode",
                           {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  r.Enum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                  {"Bold", FontStyle::Bold},
                                  {"Italic", FontStyle::Italic},
                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
  // An enum nested in a class is entered with its owner's name and a dot, which keeps short names
  // such as Type, Axis or Direction apart when several classes have one.
  r.Enum<Image::Type>("Image.Type", {{"Simple", Image::Type::Simple},
                                     {"Sliced", Image::Type::Sliced},
                                     {"Tiled", Image::Type::Tiled},
                                     {"Filled", Image::Type::Filled}});
  r.Enum<Image::FillMethod>("Image.FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                 {"Vertical", Image::FillMethod::Vertical},
                                                 {"Radial90", Image::FillMethod::Radial90},
                                                 {"Radial180", Image::FillMethod::Radial180},
                                                 {"Radial360", Image::FillMethod::Radial360}});
  r.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                    {"WorldSpace", RenderMode::WorldSpace}});
  r.Enum<CanvasScaler::ScaleMode>("CanvasScaler.ScaleMode",
                                  {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
                                   {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}});
  r.Enum<CanvasScaler::ScreenMatchMode>("CanvasScaler.ScreenMatchMode",
                                        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
  r.Enum<Selectable::Transition>("Selectable.Transition", {{"None", Selectable::Transition::None},
                                                           {"ColorTint", Selectable::Transition::ColorTint},
                                                           {"SpriteSwap", Selectable::Transition::SpriteSwap},
                                                           {"Animation", Selectable::Transition::Animation}});
  r.Enum<Toggle::ToggleTransition>("Toggle.ToggleTransition",
                                   {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}});
  r.Enum<ScrollRect::MovementType>("ScrollRect.MovementType",
                                   {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                    {"Elastic", ScrollRect::MovementType::Elastic},
                                    {"Clamped", ScrollRect::MovementType::Clamped}});
  r.Enum<InputField::ContentType>("InputField.ContentType", {{"Standard", InputField::ContentType::Standard},
                                                             {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                                             {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                                             {"Alphanumeric", InputField::ContentType::Alphanumeric},
                                                             {"Password", InputField::ContentType::Password}});
  r.Enum<InputField::LineType>("InputField.LineType", {{"SingleLine", InputField::LineType::SingleLine},
                                                       {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                                                       {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
  r.Enum<GridLayoutGroup::Corner>("GridLayoutGroup.Corner", {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                             {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                             {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                             {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  // RectTransform has an Axis of its own with the same two names. That one is not entered, as none
  // of the RectTransform properties registered below uses it.
  r.Enum<GridLayoutGroup::Axis>("GridLayoutGroup.Axis",
                                {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                 {"Vertical", GridLayoutGroup::Axis::Vertical}});
  r.Enum<GridLayoutGroup::Constraint>("GridLayoutGroup.Constraint",
                                      {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  r.Enum<ContentSizeFitter::FitMode>("ContentSizeFitter.FitMode",
                                     {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                      {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                      {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  r.Enum<Scrollbar::Direction>("Scrollbar.Direction", {{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                                       {"RightToLeft", Scrollbar::Direction::RightToLeft},
                                                       {"BottomToTop", Scrollbar::Direction::BottomToTop},
                                                       {"TopToBottom", Scrollbar::Direction::TopToBottom}});
  r.Enum<ListItemArrangeType>("ListItemArrangeType", {{"TopToBottom", ListItemArrangeType::TopToBottom},
                                                       {"LeftToRight", ListItemArrangeType::LeftToRight}});
  // Has the same four names as Scrollbar.Direction but is a separate C++ type, so both lists are
  // needed and a change to one does not reach the other.
  r.Enum<Slider::Direction>("Slider.Direction", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                 {"RightToLeft", Slider::Direction::RightToLeft},
                                                 {"BottomToTop", Slider::Direction::BottomToTop},
                                                 {"TopToBottom", Slider::Direction::TopToBottom}});
}

}  // namespace

// Each Add names the C++ type, its registered base and its text name, and the calls chained to it
// describe that one type. The text names are what data refers to, so changing one affects the data
// that uses it and not just this function.
void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  // The address of this function serves as the key of the whole group. A repeated call leaves
  // here, before any enum or type is entered a second time and before the sprite size function is
  // set again.
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
  // Enums go in ahead of the types, so that the names of Image::Type, for example, are already
  // known when Image's imageType property is added.
  RegisterEnums(r);

  // Two names differ from the accessors: pos is the anchored position, and size is sizeDelta, not
  // the size() of the rectangle. With anchors at 0 and 1 under a parent 200 wide, a size x of -20
  // gives a rectangle 180 wide. Each setter stores its value and places the rectangle again from
  // the stored ones, so the final rectangle is the same whatever order the five are set in.
  r.Add<RectTransform, Transform>("RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
      .Property("pos", &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition)
      .Property("size", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta);

  // Entered before Image, RawImage and Text, which name it as their base. The colour, raycast and
  // material properties are therefore listed once here and not repeated in those entries.
  r.Add<Graphic, SceneBehaviour>("Graphic")
      .Property("color", &Graphic::color, &Graphic::set_color)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget)
      .Property("material", &MaterialOf, &SetMaterial);
  // The key imageType stands for the accessor type(), so search for the accessor and not the key
  // when following it into Image.
  r.Add<Image, Graphic>("Image")
      .Property("sprite", &SpriteOf, &SetSprite)
      .Property("imageType", &Image::type, &Image::set_type)
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .Property("fillMethod", &Image::fillMethod, &Image::set_fillMethod)
      .Property("fillOrigin", &Image::fillOrigin, &Image::set_fillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::set_fillClockwise)
      .Property("fillCenter", &Image::fillCenter, &Image::set_fillCenter)
      .Property("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect);
  r.Add<RawImage, Graphic>("RawImage")
      .Property("texture", &TextureOf, &SetTexture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::set_uvRect);
  // The text lambda has a deduced return type, which drops a reference, so the getter hands out a
  // copy and not a view into the component. The key richText stands for supportRichText.
  r.Add<Text, Graphic>("Text")
      .Property("text", [](const Text& t) { return t.text(); }, [](Text& t, const std::string& s) { t.set_text(s); })
      .Property("fontSize", &Text::fontSize, &Text::set_fontSize)
      .Property("fontStyle", &Text::fontStyle, &Text::set_fontStyle)
      .Property("lineSpacing", &Text::lineSpacing, &Text::set_lineSpacing)
      .Property("richText", &Text::supportRichText, &Text::set_supportRichText)
      .Property("alignment", &Text::alignment, &Text::set_alignment)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::set_horizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::set_verticalOverflow);
  // Outline is not a Graphic in the registry, so it does not share Graphic's color property and
  // lists a colour of its own under effectColor.
  r.Add<Outline, SceneBehaviour>("Outline")
      .Property("effectColor", &Outline::effectColor, &Outline::set_effectColor)
      .Property("effectDistance", &Outline::effectDistance, &Outline::set_effectDistance);

  // The pointer codec above takes only types derived from Object, so the camera is read and set as
  // a Component. The getter gives null when there is no camera, and also when the camera object is
  // not a Component.
  r.Add<Canvas, SceneBehaviour>("Canvas")
      .Property("renderMode", &Canvas::renderMode, &Canvas::set_renderMode)
      .Property("worldCamera", [](const Canvas& c) -> Component* { return dynamic_cast<Component*>(c.worldCamera()); },
                [](Canvas& c, Component* cam) { c.set_worldCameraComponent(cam); })
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::set_planeDistance)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting);
  r.Add<CanvasScaler, SceneBehaviour>("CanvasScaler")
      .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::set_uiScaleMode)
      .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::set_referenceResolution)
      .Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::set_screenMatchMode)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::set_matchWidthOrHeight)
      .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                &CanvasScaler::set_referencePixelsPerUnit);
  r.Add<CanvasGroup, SceneBehaviour>("CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups);
  r.Add<Mask, SceneBehaviour>("Mask").Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::set_showMaskGraphic);
  // No property is listed, so the padding keeps its zero default unless code sets it.
  r.Add<RectMask, SceneBehaviour>("RectMask");
  r.Add<GraphicRaycaster, SceneBehaviour>("GraphicRaycaster");
  // The key dragThreshold stands for the accessor pixelDragThreshold.
  r.Add<EventSystem, SceneBehaviour>("EventSystem")
      .Property("dragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::set_pixelDragThreshold);

  // Base entry for the controls below, from Button to Dropdown, that name it as their base.
  // targetGraphic is a Graphic pointer, so it goes through the pointer codec and can hold an
  // Image, a RawImage or a Text.
  r.Add<Selectable, SceneBehaviour>("Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
      .Property("transition", &Selectable::transition, &Selectable::set_transition)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::set_targetGraphic);
  // Event is given the member itself and not a getter and setter, so m_OnClick has to stay
  // accessible from this function.
  r.Add<Button, Selectable>("Button").Event("onClick", &Button::m_OnClick);
  // isOn is written through SetIsOnWithoutNotify: filling a toggle from data is not a user's click
  // and is not meant to run the onValueChanged handlers. Binding the plain setter here would mix
  // the two.
  r.Add<Toggle, Selectable>("Toggle")
      .Property("isOn", &Toggle::isOn, [](Toggle& t, bool v) { t.SetIsOnWithoutNotify(v); })
      .Property("toggleTransition", &Toggle::toggleTransition, &Toggle::set_toggleTransition)
      .Property("graphic", &Toggle::graphic, &Toggle::set_graphic)
      .Property("group", &Toggle::group, &Toggle::set_group)
      .Event("onValueChanged", &Toggle::m_OnValueChanged);
  // Comes after Toggle although Toggle's group property points at it. The order that matters here
  // is a base before its derived types; a type that is only pointed at may follow, as Scrollbar
  // does after ScrollRect.
  r.Add<ToggleGroup, SceneBehaviour>("ToggleGroup")
      .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::set_allowSwitchOff);
  r.Add<ScrollRect, SceneBehaviour>("ScrollRect")
      .Property("content", &ScrollRect::content, &ScrollRect::set_content)
      .Property("viewport", &ScrollRect::viewport, &ScrollRect::set_viewport)
      .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::set_horizontal)
      .Property("vertical", &ScrollRect::vertical, &ScrollRect::set_vertical)
      .Property("movementType", &ScrollRect::movementType, &ScrollRect::set_movementType)
      .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::set_elasticity)
      .Property("inertia", &ScrollRect::inertia, &ScrollRect::set_inertia)
      .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::set_decelerationRate)
      .Property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::set_scrollSensitivity)
      .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::set_horizontalScrollbar)
      .Property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::set_verticalScrollbar)
      .Event("onValueChanged", &ScrollRect::m_OnValueChanged);
  // value uses the setter without notice for the same reason as Toggle's isOn, while size and
  // direction use their plain setters.
  r.Add<Scrollbar, Selectable>("Scrollbar")
      .Property("handleRect", &Scrollbar::handleRect, &Scrollbar::set_handleRect)
      .Property("direction", &Scrollbar::direction, &Scrollbar::set_direction)
      .Property("value", &Scrollbar::value, [](Scrollbar& b, float v) { b.SetValueWithoutNotify(v); })
      .Property("size", &Scrollbar::size, &Scrollbar::set_size)
      .Event("onValueChanged", &Scrollbar::m_OnValueChanged);
  // Has no properties of its own, but two item types below name it as their base, so it must be
  // entered ahead of them.
  r.Add<ListItem, SceneBehaviour>("ListItem");
  r.Add<LoopListViewItem, ListItem>("LoopListViewItem")
      .Property("padding", &LoopListViewItem::Padding, &LoopListViewItem::set_Padding);
  // The two snap pivots are bound as fields: a write goes straight into the member and no setter
  // runs. Should a change of pivot ever need a reaction from the view, they have to become
  // properties.
  r.Add<LoopListView, SceneBehaviour>("LoopListView")
      .Property("arrangeType", &LoopListView::ArrangeType, &LoopListView::set_ArrangeType)
      .Property("itemSnapEnable", &LoopListView::ItemSnapEnable, &LoopListView::set_ItemSnapEnable)
      .Field("viewPortSnapPivot", &LoopListView::m_ViewPortSnapPivot)
      .Field("itemSnapPivot", &LoopListView::m_ItemSnapPivot);
  // Derives from ListItem directly and not from LoopListViewItem, so the padding property above
  // does not belong to it.
  r.Add<StaggeredGridViewItem, ListItem>("StaggeredGridViewItem");
  r.Add<StaggeredGridView, SceneBehaviour>("StaggeredGridView");
  // Unlike the values of Toggle, Slider and Dropdown, text goes through the plain set_text, so
  // whatever that method does besides storing the string also happens when data is applied.
  r.Add<InputField, Selectable>("InputField")
      .Property("text", [](const InputField& f) { return f.text(); },
                [](InputField& f, const std::string& s) { f.set_text(s); })
      .Property("contentType", &InputField::contentType, &InputField::set_contentType)
      .Property("lineType", &InputField::lineType, &InputField::set_lineType)
      .Property("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
      .Property("textComponent", &InputField::textComponent, &InputField::set_textComponent)
      .Property("placeholder", &InputField::placeholder, &InputField::set_placeholder)
      .Event("onValueChanged", &InputField::m_OnValueChanged)
      .Event("onEndEdit", &InputField::m_OnEndEdit);
  // value is listed after minValue, maxValue and wholeNumbers. Keep it last: where properties are
  // applied in listed order, a value of 50 for a range of 0 to 100 is then set with that range
  // already in place, not with the one before it.
  r.Add<Slider, Selectable>("Slider")
      .Property("fillRect", &Slider::fillRect, &Slider::set_fillRect)
      .Property("handleRect", &Slider::handleRect, &Slider::set_handleRect)
      .Property("direction", &Slider::direction, &Slider::set_direction)
      .Property("minValue", &Slider::minValue, &Slider::set_minValue)
      .Property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
      .Property("value", &Slider::value, [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
      .Event("onValueChanged", &Slider::m_OnValueChanged);
  // The key template is a C++ keyword and cannot be a method name, hence the accessor
  // templateRect. options stands before value, so that where the listed order is followed, index 2
  // is set when its third option already exists.
  r.Add<Dropdown, Selectable>("Dropdown")
      .Property("template", &Dropdown::templateRect, &Dropdown::set_templateRect)
      .Property("captionText", &Dropdown::captionText, &Dropdown::set_captionText)
      .Property("itemText", &Dropdown::itemText, &Dropdown::set_itemText)
      .Property("options",
                [](const Dropdown& d) {
                  // The property is a plain list of strings, built anew on each read. Only the
                  // text of an option is taken; anything else an option holds does not travel
                  // through this property.
                  std::vector<std::string> texts;
                  for (auto& o : d.options()) texts.push_back(o.text);
                  return texts;
                },
                [](Dropdown& d, const std::vector<std::string>& texts) {
                  // Clearing first makes the write a replacement: setting A and B over an existing
                  // X is meant to give A, B and not X, A, B. An empty list then leaves the
                  // dropdown without options.
                  d.ClearOptions();
                  d.AddOptions(texts);
                })
      .Property("value", &Dropdown::value, [](Dropdown& d, int v) { d.SetValueWithoutNotify(v); })
      .Event("onValueChanged", &Dropdown::m_OnValueChanged);

  // Widths and heights are separate numbers and not pairs, so data can set minWidth alone and
  // leave minHeight as it is.
  r.Add<LayoutElement, SceneBehaviour>("LayoutElement")
      .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::set_ignoreLayout)
      .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::set_minWidth)
      .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::set_minHeight)
      .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::set_preferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::set_preferredHeight)
      .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::set_flexibleWidth)
      .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::set_flexibleHeight);
  // padding and childAlignment are listed once here for the row, column and grid groups, which
  // reach this base directly or through HorizontalOrVerticalLayoutGroup.
  r.Add<LayoutGroup, SceneBehaviour>("LayoutGroup")
      .Property("padding", &LayoutGroup::padding, &LayoutGroup::set_padding)
      .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::set_childAlignment);
  // Middle step that holds what rows and columns share. A property added here applies to both,
  // while the two entries after it only give the concrete types their names.
  r.Add<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Property("spacing", &HorizontalOrVerticalLayoutGroup::spacing, &HorizontalOrVerticalLayoutGroup::set_spacing)
      .Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
                &HorizontalOrVerticalLayoutGroup::set_childForceExpandWidth)
      .Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
                &HorizontalOrVerticalLayoutGroup::set_childForceExpandHeight)
      .Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
                &HorizontalOrVerticalLayoutGroup::set_childControlWidth)
      .Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
                &HorizontalOrVerticalLayoutGroup::set_childControlHeight);
  r.Add<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
  r.Add<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
  // Takes LayoutGroup as its base and skips the row and column one, so it needs a spacing entry of
  // its own and has none of the childControl or childForceExpand properties.
  r.Add<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
      .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
      .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
      .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner)
      .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis)
      .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint)
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
  r.Add<ContentSizeFitter, SceneBehaviour>("ContentSizeFitter")
      .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit)
      .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit);

  // Image keeps its sprite under a more general type, so the size lookup is supplied from here,
  // where Sprite is known. A sprite with a rect of 64 by 32 gives (64, 32). The lambda captures
  // nothing, so it depends on no object's lifetime.
  Image::SetSpriteSizeResolver([](const Object& o) {
    // The cast is done on a pointer because a failed cast then gives null, where a reference cast
    // would throw. An object that is not a Sprite gets a zero size.
    auto* s = dynamic_cast<const Sprite*>(&o);
    return s ? Vec2{s->rect.width, s->rect.height} : Vec2{};
  });
}

}  // namespace engine::ui
