#include "foundation/framework/ZRDebugManager.hpp"

#include <cstddef>

#include "engine/core/log.hpp"
#include "foundation/framework/ZRGlobal.hpp"

#ifdef ZR_DEVELOPER_TOOLS
#include "engine/codec/json.hpp"
#include "foundation/framework/ZREnum.hpp"
#include "foundation/storage/ZRJSon.hpp"
#endif

void ZRDebugManager::Create() {
  m_bCreated = true;
  for (auto& text : m_kText) {
    if (engine::ui::Text* t = text.get()) t->setText("");
  }
  ZRBaseManager::Create();
}

void ZRDebugManager::Log(const std::string& sz) {
  engine::log::info(sz);
  if (!m_bDebugText) return;
  m_List.push_back(sz);
  if (m_List.size() >= m_kText.size() && !m_List.empty()) m_List.pop_front();
  std::size_t i = 0;
  for (const std::string& line : m_List) {
    if (i >= m_kText.size()) break;
    if (engine::ui::Text* t = m_kText[i].get()) t->setText(line);
    ++i;
  }
}

void ZRDebugManager::DevLog(const std::string& sz) {
  if (ZRDebugManager* dbg = Instance()) {
    dbg->Log(sz);
  } else {
    engine::log::info(sz);
  }
}

void ZRDebugManager::LogText(int num, const std::string& sz) {
  if (num < 0 || static_cast<std::size_t>(num) >= m_kText.size()) return;
  if (engine::ui::Text* t = m_kText[static_cast<std::size_t>(num)].get()) t->setText(sz);
}

#ifdef ZR_DEVELOPER_TOOLS
namespace {

// The server link's own spend handler: the wallet follows a confirmed grant.
void GrantResult(const engine::Json& jData) {
  if (ZRJSon::GetString(&jData, "Result") != "ok") {
    engine::log::info("shop fail!!");
    return;
  }
  if (ZRGlobal::g_kServices.SetCoinData) {
    const auto it = jData.is_object() ? jData.find("Coins") : jData.end();
    ZRGlobal::g_kServices.SetCoinData(it != jData.end() ? &*it : nullptr);
  }
}

void Grant(ZREnum::COIN coin, std::int32_t& amount) {
  if (amount <= 0) return;
  if (ZRGlobal::g_kServices.UseCoin) {
    ZRGlobal::g_kServices.UseCoin(ZREnum::ToInt(coin), amount, GrantResult, "ZRSocketManager.UseCoin_ResultFuc");
  }
  amount = 0;
}

}  // namespace

engine::Routine ZRDebugManager::IRun() {
  auto first = engine::seconds(1.0f);
  co_await first;
  while (true) {
    Grant(ZREnum::COIN::GOLD, m_nGold);
    Grant(ZREnum::COIN::GEM, m_nCash);
    auto wait = engine::seconds(3.0f);
    co_await wait;
  }
}
#endif
