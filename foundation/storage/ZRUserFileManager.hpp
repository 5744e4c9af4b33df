#pragma once
// ZRUserFileManager: values kept on the device across runs and days, in the local file
// "{0}_file" ({0} = the device id). A manager on the main game object, alive as long as the app.
// Main thread only.

#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRValueFile.hpp"

class ZRUserFileManager : public ZRManager<ZRUserFileManager>, public ZRValueFile {
 public:
  // Loads the file; a missing or damaged one leaves the store empty.
  void Create() override;
};
