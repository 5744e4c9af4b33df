/*
 * Copies the tail of the chat manager's list into the panel from a timed routine, reading the
 * grid's children afresh on each pass so that added or removed rows are taken into account.
 */
#include "net/multi/ChattingWindow.hpp"

#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "net/multi/ZRChattingManager.hpp"

namespace {

constexpr float kRefreshSeconds = 0.2f;

}  // namespace

void ChattingWindow::onEnable() { startRoutine(IRefresh(), "IRefresh"); }

engine::Routine ChattingWindow::IRefresh() {
  for (;;) {
    co_await engine::seconds(kRefreshSeconds);
    Display();
  }
}

void ChattingWindow::Display() {
  const ZRChattingManager* chat = ZRChattingManager::Instance();
  engine::SceneObject* grid = m_Grid.get();
  if (chat == nullptr || grid == nullptr) return;
  std::vector<engine::ui::Text*> rows;
  for (int i = 0; i < grid->childCount(); ++i) {
    engine::SceneObject* row = grid->child(i);
    rows.push_back(row != nullptr ? row->getComponentInChildren<engine::ui::Text>(true) : nullptr);
  }
  for (engine::ui::Text* text : rows) {
    if (text != nullptr) text->setText("");
  }
  const std::list<std::string>& lines = chat->GetData(static_cast<int>(rows.size()));
  auto line = lines.rbegin();
  for (auto row = rows.rbegin(); row != rows.rend() && line != lines.rend(); ++row, ++line) {
    if (*row != nullptr) (*row)->setText(*line);
  }
}
