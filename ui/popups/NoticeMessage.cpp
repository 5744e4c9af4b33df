/*
 * Shows one line of text, schedules its own close and opens the window. The other Show forms end
 * in the two-argument one, which does nothing while bShow is set. Close drops the timer and undoes
 * the height shift made by the three-argument form.
 */
#include "ui/popups/NoticeMessage.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/operations.hpp"

namespace {

// Scheduling and cancelling must use the same name, or Close would leave the timer pending.
constexpr const char* kCloseCall = "Close";

void PlaceFirstGroup(const std::vector<engine::Ref<engine::SceneObject>>& groups, float h) {
  if (groups.empty()) return;
  if (engine::SceneObject* group = groups.front().get()) group->makeUi().setAnchoredPosition({0.0f, h});
}

}  // namespace

void NoticeMessage::Show(const std::string& szMessage, float ftime) {
  if (bShow) return;
  if (engine::ui::Text* text = m_Message.get()) {
    text->setText(szMessage);
    text->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    engine::tween::scaleY(text->transform(), 1.0f, 0.4f);
  }
  callLater([this] { Close(); }, ftime, kCloseCall);
  Open();
}

void NoticeMessage::Show(float h, const std::string& szMessage, float ftime) {
  PlaceFirstGroup(m_visible, h);
  Show(szMessage, ftime);
}

void NoticeMessage::Close() {
  cancelCalls(kCloseCall);
  PlaceFirstGroup(m_visible, 0.0f);
  MessageWindow<NoticeMessage>::Close();
}
