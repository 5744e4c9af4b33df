#pragma once
// ZRDayValueManager: values that live for one calendar day, in the local file "{0}_daycount"
// ({0} = the device id). The file's "Now" member names the local date its values belong to; the
// create step empties a file of another date. A manager on the main game object, alive as long
// as the app. Main thread only.

#include <string>

#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/storage/ZRValueFile.hpp"

class ZRDayValueManager : public ZRManager<ZRDayValueManager>, public ZRValueFile {
 public:
  // The member that holds the date of the content, "{year}_{month}_{day}" without leading zeros.
  static constexpr const char* kNow = "Now";

  // Loads the file and decides the daily reset; a date that changes while the app runs empties
  // nothing until the next start.
  void Create() override;
};
