/*
 * Names the store before loading it, because LoadFile opens m_szName.
 */
#include "foundation/storage/ZRUserFileManager.hpp"

void ZRUserFileManager::Create() {
  m_szName = DeviceID() + "_file";
  LoadFile();
  ZRBaseManager::Create();
}
