/*
 * Takes two file-backed value stores through app restarts on one test device. Each run builds a
 * new runtime and calls Create, which reads the store's file; setters are not followed by a save
 * call, so their values must reach the disk by themselves. The day store stamps its file with the
 * date under "Now" and drops the other members once the date differs, while the user store keeps
 * its values across days.
 */
#include "foundation/storage/ZRValueFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/files.hpp"
#include "foundation/storage/ZRDayValueManager.hpp"
#include "foundation/storage/ZRUserFileManager.hpp"
#include "tests/foundation/TestDevice.hpp"

namespace {

const std::string kDayFile = std::string(TestDevice::kDeviceId) + "_daycount";
const std::string kUserFile = std::string(TestDevice::kDeviceId) + "_file";

// The member names of a store's file as the next run will read them.
std::vector<std::string> MembersOnDisk(const std::string& name) {
  ZRJSon doc;
  // A file that cannot be loaded gives an empty list, so the comparison in the test fails instead
  // of a null object being read.
  if (!doc.LoadLocal(name)) return {};
  std::vector<std::string> names;
  for (const auto& [key, value] : doc.GetObject()->items()) names.push_back(key);
  return names;
}

// One run of the app: a fresh runtime and a store whose create step has run.
template <class T>
T& StartRun(TestDevice& device) {
  // Start comes first because the store is added to the new runtime. Use only the newest returned
  // reference, since an earlier one belongs to a previous run.
  device.Start();
  T& store = device.Add<T>();
  store.Create();
  return store;
}

TEST(ZRDayValueManager, FileOfAnotherDateIsEmptiedToNowOnly) {
  TestDevice device;
  ZRDayValueManager& first = StartRun<ZRDayValueManager>(device);
  // Month and day are written without leading zeros.
  EXPECT_EQ(first.GetString("Now"), "2027_1_5");
  first.SetInt("LoadFriend", 1);
  first.SetArray("UseFriend", std::vector<int>{3});

  ZRDayValueManager& sameDay = StartRun<ZRDayValueManager>(device);
  EXPECT_EQ(sameDay.GetInt("LoadFriend"), 1);
  EXPECT_EQ(MembersOnDisk(kDayFile), (std::vector<std::string>{"Now", "LoadFriend", "UseFriend"}));

  // The clock belongs to the device, so the extra day is still there after the restart and the
  // stamp becomes 2027_1_6.
  device.Clock().advance(engine::TimeSpan::fromDays(1));
  ZRDayValueManager& nextDay = StartRun<ZRDayValueManager>(device);
  EXPECT_EQ(nextDay.GetInt("LoadFriend"), 0);
  EXPECT_EQ(nextDay.GetArray<int>("UseFriend"), std::nullopt);
  EXPECT_EQ(MembersOnDisk(kDayFile), std::vector<std::string>{"Now"});
  EXPECT_EQ(nextDay.GetString("Now"), "2027_1_6");
}

TEST(ZRDayValueManager, FirstDayValueSurvivesSameDayRestart) {
  TestDevice device;
  StartRun<ZRDayValueManager>(device).SetInt("LoadFriend", 1);
  // Read while the first run is still open: the setter alone must have written both the stamp and
  // the value.
  EXPECT_EQ(MembersOnDisk(kDayFile), (std::vector<std::string>{"Now", "LoadFriend"}));
  EXPECT_EQ(StartRun<ZRDayValueManager>(device).GetInt("LoadFriend"), 1);
}

TEST(ZRDayValueManager, ArraysKeepTheirElementsAcrossRestart) {
  TestDevice device;
  ZRDayValueManager& first = StartRun<ZRDayValueManager>(device);
  first.SetArray("UseFriend", std::vector<int>{3, 7});
  first.SetInt("LoadFriend", 2);

  ZRDayValueManager& second = StartRun<ZRDayValueManager>(device);
  EXPECT_EQ(second.GetArray<int>("UseFriend"), (std::vector<int>{3, 7}));
  const engine::Json* stored = second.m_kJson.GetJson("UseFriend");
  ASSERT_NE(stored, nullptr);
  // Elements are stored as numbers, not as their texts.
  EXPECT_TRUE(stored->at(0).is_number_integer());
  EXPECT_EQ(second.GetArray<int>("Missing"), std::nullopt);
  // A missing member gives no value, but a member that is not an array throws.
  EXPECT_THROW(second.GetArray<int>("LoadFriend"), ZRDataError);
}

TEST(ZRUserFileManager, ValuesSurviveRestartWithoutDailyReset) {
  TestDevice device;
  ZRUserFileManager& first = StartRun<ZRUserFileManager>(device);
  first.SetArray("MyfriendAsk", std::vector<int>{11, 12});
  first.SetFloat("Zoom", 1.5f);
  first.SetString("Note", "안녕");
  EXPECT_EQ(MembersOnDisk(kUserFile), (std::vector<std::string>{"MyfriendAsk", "Zoom", "Note"}));

  device.Clock().advance(engine::TimeSpan::fromDays(3));
  ZRUserFileManager& later = StartRun<ZRUserFileManager>(device);
  EXPECT_EQ(later.GetArray<int>("MyfriendAsk"), (std::vector<int>{11, 12}));
  EXPECT_EQ(later.GetFloat("Zoom"), 1.5f);
  EXPECT_EQ(later.GetString("Note"), "안녕");
}

TEST(ZRUserFileManager, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  TestDevice device;
  device.Start();
  const engine::Bytes junk = {0x05, 0x00, 0x00, 0x00, 0x78, 0x9c, 0xff, 0xff};
  // StartRun is split up here because the damaged file must be in place before Create looks for
  // it.
  ASSERT_TRUE(engine::platform::files::writeAll(device.File(kUserFile), junk));

  ZRUserFileManager& store = device.Add<ZRUserFileManager>();
  store.Create();
  EXPECT_EQ(store.GetInt("Anything"), 0);
  EXPECT_EQ(engine::platform::files::readAll(device.File(kUserFile + ".corrupt")), junk);
  store.SetInt("Fresh", 1);
  // The store has to stay usable after the damage: a new file is written and the next run reads
  // it.
  EXPECT_EQ(StartRun<ZRUserFileManager>(device).GetInt("Fresh"), 1);
}

}  // namespace
