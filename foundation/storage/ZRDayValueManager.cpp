#include "foundation/storage/ZRDayValueManager.hpp"

#include "foundation/lib/ZRLib.hpp"

void ZRDayValueManager::Create() {
  m_szName = DeviceID() + "_daycount";
  const std::string today = ZRVexalLib::ZRLib::GetTodayStringbyDay();
  if (LoadFile()) {
    if (GetString(kNow) != today) {
      Clear();
      SetString(kNow, today);
    }
  } else {
    // Without a file the date is still set, so the first write of the day carries it and a
    // restart on the same date keeps that day's values.
    Clear();
    m_kJson.Add(kNow, engine::Json(today));
  }
  ZRBaseManager::Create();
}
