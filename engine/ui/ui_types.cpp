/*
 * Describes the UI enums, the Padding structure and the UI components to a TypeRegistry, giving
 * each a string name and binding its fields, messages and actions to C++ members.
 * registerUiTypes() is the entry point: it runs registerEnums(), registers the main components
 * itself and ends with registerKit2(). In that order a component named as a base here is
 * registered ahead of the types built on it. The strings are written out separately from the C++
 * identifiers, so renaming a member leaves its registered name as it was.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/kit2/button.hpp"
#include "engine/ui/kit2/clip_panel.hpp"
#include "engine/ui/kit2/event_trigger.hpp"
#include "engine/ui/kit2/label.hpp"
#include "engine/ui/kit2/scroll_view.hpp"
#include "engine/ui/kit2/spring_mover.hpp"
#include "engine/ui/kit2/sprite.hpp"
#include "engine/ui/kit2/text_input.hpp"
#include "engine/ui/kit2/tween.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/world_pointer.hpp"

namespace engine::ui {

namespace {

// Pairs each enumerator with its name by hand. A new enumerator has no name in the registry until
// it is added here too.
void registerEnums(TypeRegistry& r) {
  // UiSystem::layoutPass() draws the line between Overlay and the other two: Camera and World
  // canvases are ordered by camera depth when they have an event camera.
  r.enumeration<RenderMode>("engine.ui.RenderMode", {{"Overlay", RenderMode::Overlay},
                                                     {"Camera", RenderMode::Camera},
                                                     {"World", RenderMode::World}});
  r.enumeration<ScaleMode>("engine.ui.ScaleMode",
                           {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                            {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  // Filled matters to Slider: a fill image of this type gets its fillAmount set, while the other
  // types are stretched by anchors.
  r.enumeration<ImageType>("engine.ui.ImageType", {{"Simple", ImageType::Simple},
                                                   {"Sliced", ImageType::Sliced},
                                                   {"Tiled", ImageType::Tiled},
                                                   {"Filled", ImageType::Filled}});
  r.enumeration<FillMethod>("engine.ui.FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial90", FillMethod::Radial90},
                                                     {"Radial180", FillMethod::Radial180},
                                                     {"Radial360", FillMethod::Radial360}});
  r.enumeration<TextAnchor>("engine.ui.TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                     {"UpperCenter", TextAnchor::UpperCenter},
                                                     {"UpperRight", TextAnchor::UpperRight},
                                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                                     {"MiddleRight", TextAnchor::MiddleRight},
                                                     {"LowerLeft", TextAnchor::LowerLeft},
                                                     {"LowerCenter", TextAnchor::LowerCenter},
                                                     {"LowerRight", TextAnchor::LowerRight}});
  // Wrap breaks lines at the rectangle's width; Overflow breaks them at line breaks only. The name
  // "Overflow" also occurs in the next enum, and the type name keeps the two apart.
  r.enumeration<HorizontalOverflow>("engine.ui.HorizontalOverflow",
                                    {{"Wrap", HorizontalOverflow::Wrap},
                                     {"Overflow", HorizontalOverflow::Overflow}});
  // Text's line layout does not read this value: lines() returns the same lines for Truncate and
  // Overflow.
  r.enumeration<VerticalOverflow>("engine.ui.VerticalOverflow",
                                  {{"Truncate", VerticalOverflow::Truncate},
                                   {"Overflow", VerticalOverflow::Overflow}});
  // The first two run along x and the last two along y. RightToLeft and TopToBottom are the
  // reversed ones, for which Slider uses 1 - t.
  r.enumeration<SliderDirection>("engine.ui.SliderDirection",
                                 {{"LeftToRight", SliderDirection::LeftToRight},
                                  {"RightToLeft", SliderDirection::RightToLeft},
                                  {"BottomToTop", SliderDirection::BottomToTop},
                                  {"TopToBottom", SliderDirection::TopToBottom}});
  r.enumeration<Corner>("engine.ui.Corner", {{"UpperLeft", Corner::UpperLeft},
                                             {"UpperRight", Corner::UpperRight},
                                             {"LowerLeft", Corner::LowerLeft},
                                             {"LowerRight", Corner::LowerRight}});
  r.enumeration<Axis>("engine.ui.Axis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
  r.enumeration<GridConstraint>("engine.ui.GridConstraint",
                                {{"Flexible", GridConstraint::Flexible},
                                 {"FixedColumns", GridConstraint::FixedColumns},
                                 {"FixedRows", GridConstraint::FixedRows}});
  // TextInput::filter() tests for Integer and displayText() for Password. Changing the type leaves
  // the stored text alone; the new rule applies from the next setText().
  r.enumeration<ContentType>("engine.ui.ContentType", {{"Standard", ContentType::Standard},
                                                       {"Password", ContentType::Password},
                                                       {"Integer", ContentType::Integer}});
  r.enumeration<kit2::TweenStyle>("engine.ui.kit2.TweenStyle",
                                  {{"Once", kit2::TweenStyle::Once},
                                   {"Loop", kit2::TweenStyle::Loop},
                                   {"PingPong", kit2::TweenStyle::PingPong}});
  r.enumeration<kit2::TweenEase>("engine.ui.kit2.TweenEase",
                                 {{"Linear", kit2::TweenEase::Linear},
                                  {"EaseIn", kit2::TweenEase::EaseIn},
                                  {"EaseOut", kit2::TweenEase::EaseOut},
                                  {"EaseInOut", kit2::TweenEase::EaseInOut}});
  // A plain structure, not a component; GridLayout has a field named padding.
  r.structure<Padding>("engine.ui.Padding")
      .field("left", &Padding::left)
      .field("right", &Padding::right)
      .field("top", &Padding::top)
      .field("bottom", &Padding::bottom);
}

// Both ui and kit2 declare a ScrollView, a TextInput and a Button, so after the using directive
// these names are ambiguous and must be qualified, in base<>() as well. registerUiTypes() calls
// this last, when the ui bases are already registered.
void registerKit2(TypeRegistry& r) {
  using namespace kit2;
  // Adds no fields of its own beyond the Text base.
  r.component<Label>("engine.ui.kit2.Label").base<Text>();
  r.component<kit2::Sprite>("engine.ui.kit2.Sprite")
      .base<Image>()
      .field("spriteName", &kit2::Sprite::spriteName);
  r.component<ClipPanel>("engine.ui.kit2.ClipPanel")
      .field("clipOffset", &ClipPanel::clipOffset)
      .field("clipRegion", &ClipPanel::clipRegion)
      .field("alpha", &ClipPanel::alpha);
  r.component<SpringMover>("engine.ui.kit2.SpringMover")
      .field("target", &SpringMover::target)
      .field("strength", &SpringMover::strength)
      .field("onFinished", &SpringMover::onFinished);
  // Builds on the ui ScrollView registered earlier; onDragFinished is a field besides the base's
  // onDragEnd.
  r.component<kit2::ScrollView>("engine.ui.kit2.ScrollView")
      .base<ui::ScrollView>()
      .field("onDragFinished", &kit2::ScrollView::onDragFinished)
      .message("ResetPosition", &kit2::ScrollView::resetPosition);
  // Grid's base GridLayout is registered in registerUiTypes(), with the cell and spacing fields.
  r.component<Grid>("engine.ui.kit2.Grid")
      .base<GridLayout>()
      .field("sorted", &Grid::sorted)
      .message("Reposition", &Grid::reposition);
  r.component<kit2::TextInput>("engine.ui.kit2.TextInput").base<ui::TextInput>();
  r.component<kit2::Button>("engine.ui.kit2.Button")
      .base<ui::Button>()
      .field("clickSound", &kit2::Button::clickSound)
      .field("volume", &kit2::Button::volume);
  // The name "onDrag" is bound to the member onDragging, so a search for the registered name does
  // not lead to the member.
  r.component<EventTrigger>("engine.ui.kit2.EventTrigger")
      .field("onPress", &EventTrigger::onPress)
      .field("onDrag", &EventTrigger::onDragging)
      .field("onClick", &EventTrigger::onClick);
  // Holds the timing and playback entries shared by the five tweens below, which add just their
  // from and to. Registered ahead of them because they name it as their base.
  r.component<Tween>("engine.ui.kit2.Tween")
      .field("duration", &Tween::duration)
      .field("delay", &Tween::delay)
      .field("style", &Tween::style)
      .field("ease", &Tween::ease)
      .field("group", &Tween::group)
      .field("ignoreTimeScale", &Tween::ignoreTimeScale)
      .field("onFinished", &Tween::onFinished)
      .message("PlayForward", &Tween::playForward)
      .message("PlayReverse", &Tween::playReverse)
      .message("ResetToBeginning", &Tween::resetToBeginning);
  r.component<PositionTween>("engine.ui.kit2.PositionTween")
      .base<Tween>()
      .field("from", &PositionTween::from)
      .field("to", &PositionTween::to);
  r.component<ScaleTween>("engine.ui.kit2.ScaleTween")
      .base<Tween>()
      .field("from", &ScaleTween::from)
      .field("to", &ScaleTween::to);
  r.component<RotationTween>("engine.ui.kit2.RotationTween")
      .base<Tween>()
      .field("from", &RotationTween::from)
      .field("to", &RotationTween::to);
  r.component<AlphaTween>("engine.ui.kit2.AlphaTween")
      .base<Tween>()
      .field("from", &AlphaTween::from)
      .field("to", &AlphaTween::to);
  r.component<ColorTween>("engine.ui.kit2.ColorTween")
      .base<Tween>()
      .field("from", &ColorTween::from)
      .field("to", &ColorTween::to);
}

}  // namespace

// Must stay the function that binds Text::text_ and TextInput::text_: both classes declare it a
// friend, and a helper in the unnamed namespace would have no access to those members.
void registerUiTypes(TypeRegistry& r) {
  registerEnums(r);
  // mode, camera and sortingOrder bear on the draw order that UiSystem::layoutPass() builds: order
  // decides between canvases of equal camera depth, and alone between overlays.
  r.component<Canvas>("engine.ui.Canvas")
      .field("mode", &Canvas::mode)
      .field("camera", &Canvas::camera)
      .field("planeDistance", &Canvas::planeDistance)
      .field("sortingOrder", &Canvas::sortingOrder);
  r.component<CanvasScale>("engine.ui.CanvasScale")
      .field("mode", &CanvasScale::mode)
      .field("scaleFactor", &CanvasScale::scaleFactor)
      .field("referenceResolution", &CanvasScale::referenceResolution)
      .field("match", &CanvasScale::match);
  // Registered before Image, TextureImage and Text, which name it as their base and so need not
  // repeat color, raycastTarget and material.
  r.component<Graphic>("engine.ui.Graphic")
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget)
      .field("material", &Graphic::material);
  // Has no fields to set.
  r.component<Mask>("engine.ui.Mask");
  // "imageType" is bound to the member Image::type. A fillAmount set here is overwritten when the
  // image is the Filled fill of an active Slider, at its next updateVisuals().
  r.component<Image>("engine.ui.Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("imageType", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect);
  r.component<TextureImage>("engine.ui.TextureImage")
      .base<Graphic>()
      .field("texture", &TextureImage::texture)
      .field("uvRect", &TextureImage::uvRect)
      .field("camera", &TextureImage::camera);
  // "text" is bound to the member text_ and not to the virtual setText(), so a subclass's
  // conversion in setText() does not run for a write through this field. minSize and maxSize take
  // effect only with bestFit, which then replaces fontSize.
  r.component<Text>("engine.ui.Text")
      .base<Graphic>()
      .field("text", &Text::text_)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("bestFit", &Text::bestFit)
      .field("minSize", &Text::minSize)
      .field("maxSize", &Text::maxSize)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .field("verticalOverflow", &Text::verticalOverflow)
      .field("lineSpacing", &Text::lineSpacing);
  // "Click" runs press(), and onClick is the call list that can be filled in as a field.
  r.component<Button>("engine.ui.Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .action("Click", &Button::press);
  // The value field bypasses setValue(), so writing it neither constrains nor notifies. With a
  // range of 0 to 1, a stored 5 is drawn as full, since normalizedValue() constrains on reading,
  // yet value still reads 5. The "SetValue" message takes the full path and notifies on a change.
  // The typed valueListeners are not registered.
  r.component<Slider>("engine.ui.Slider")
      .field("min", &Slider::min)
      .field("max", &Slider::max)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("direction", &Slider::direction)
      .field("fill", &Slider::fill)
      .field("handle", &Slider::handle)
      .field("onValueChanged", &Slider::onValueChanged)
      .message("SetValue", &Slider::setValue);
  // An empty viewport means the scroll view's own object. Turning horizontal or vertical off
  // blocks movement on that axis, but the bounds and normalizedPosition() are still computed for
  // it. The two bar references are only tested for presence.
  r.component<ScrollView>("engine.ui.ScrollView")
      .field("content", &ScrollView::content)
      .field("viewport", &ScrollView::viewport)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("horizontalBar", &ScrollView::horizontalBar)
      .field("verticalBar", &ScrollView::verticalBar)
      .field("onValueChanged", &ScrollView::onValueChanged)
      .field("onDragEnd", &ScrollView::onDragEnd);
  r.component<GridLayout>("engine.ui.GridLayout")
      .field("padding", &GridLayout::padding)
      .field("cellSize", &GridLayout::cellSize)
      .field("spacing", &GridLayout::spacing)
      .field("startCorner", &GridLayout::startCorner)
      .field("startAxis", &GridLayout::startAxis)
      .field("constraint", &GridLayout::constraint)
      .field("constraintCount", &GridLayout::constraintCount);
  // "text" writes text_ without filter(), the limit or notifications; onEnable() brings the
  // display up to date. characterLimit counts UTF-16 units, with 0 for no limit. "Submit" reports
  // the text and keeps the focus, "Focus" is ignored on an inactive or non-interactable input, and
  // "Blur" does nothing unless this input is focused.
  r.component<TextInput>("engine.ui.TextInput")
      .field("text", &TextInput::text_)
      .field("characterLimit", &TextInput::characterLimit)
      .field("contentType", &TextInput::contentType)
      .field("interactable", &TextInput::interactable)
      .field("textComponent", &TextInput::textComponent)
      .field("placeholder", &TextInput::placeholder)
      .field("onValueChanged", &TextInput::onValueChanged)
      .field("onSubmit", &TextInput::onSubmit)
      .field("onEndEdit", &TextInput::onEndEdit)
      .action("Submit", &TextInput::submit)
      .message("Focus", &TextInput::focus)
      .message("Blur", &TextInput::blur);
  r.component<WorldPointer>("engine.ui.WorldPointer")
      .field("maxDistance", &WorldPointer::maxDistance)
      .field("mask", &WorldPointer::mask)
      .field("hitTriggers", &WorldPointer::hitTriggers);
  // Comes last because the kit2 types name Text, Image, ScrollView, GridLayout, TextInput and
  // Button as bases.
  registerKit2(r);
}

}  // namespace engine::ui
