/*
 * Exercises the secret stores, one file-backed and one in memory, behind the SecretStore
 * interface. The file store keeps one file per name in a folder of its own, so the tests inspect
 * modes and listings directly on disk. They check that folder and files end up owner-only whatever
 * the umask or earlier modes, that a value stays out of the preferences file and the log, and that
 * both stores apply the same name rules.
 */
#include "engine/platform/secret_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "tests/engine/platform/platform_test_util.hpp"

namespace {

using engine::platform::FileSecretStore;
using engine::platform::MemorySecretStore;
using engine::platform::Preferences;
using engine::platform::SecretStore;
namespace files = engine::platform::files;
using platformtest::ScopedLogCapture;
using platformtest::TempFolder;

// The 07777 mask drops the file type but keeps the setuid, setgid and sticky bits, so a comparison
// with 0700 also fails if one of those is set. A failed stat is reported as a test failure and
// yields 0 from the zeroed struct.
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// Sets the process umask for one test and restores it.
class ScopedUmask {
 public:
  // umask returns the previous mask as it sets the new one, which is all the destructor needs. The
  // mask belongs to the whole process, so it affects every thread while this object lives.
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(FileSecretStoreTest, SecretFileIsOwnerOnlyInAnOwnerOnlyFolder) {
  TempFolder dir;
  // A umask of 0 strips nothing, so a file created with the common 0666 would keep it and fail the
  // 0600 check.
  ScopedUmask permissive(0);  // modes must not depend on the caller's umask
  const auto folder = dir / "persistent" / "secrets";
  FileSecretStore store(folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  ASSERT_TRUE(store.put("Pass", "hunter2-secret"));
  EXPECT_EQ(modeOf(folder / "Pass"), 0600u);
  EXPECT_EQ(files::listFiles(folder), std::vector<std::string>{"Pass"});  // no temporary left

  ASSERT_TRUE(store.put("Pass", "replaced-secret"));
  EXPECT_EQ(modeOf(folder / "Pass"), 0600u);
  EXPECT_EQ(FileSecretStore(folder).get("Pass"), "replaced-secret");

  EXPECT_TRUE(store.remove("Pass"));
  EXPECT_EQ(store.get("Pass"), std::nullopt);
  EXPECT_TRUE(store.remove("Pass"));  // nothing there is still success
}

// The chmod calls fix the starting modes whatever the umask was. Building the store narrows the
// folder from 0755 to 0700, and after a put the existing file has gone from 0644 to 0600.
TEST(FileSecretStoreTest, WideExistingFolderAndFileAreNarrowed) {
  TempFolder dir;
  const auto folder = dir / "secrets";
  ASSERT_TRUE(files::makeDir(folder));
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  ASSERT_TRUE(files::writeText(folder / "Pass", "old"));
  ASSERT_EQ(::chmod((folder / "Pass").c_str(), 0644), 0);

  FileSecretStore store(folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  ASSERT_TRUE(store.put("Pass", "new"));
  EXPECT_EQ(modeOf(folder / "Pass"), 0600u);
}

TEST(FileSecretStoreTest, ValueNeverReachesPreferencesOrTheLog) {
  TempFolder dir;
  const std::string secret = "S3cr3t-Value-42";
  ScopedLogCapture log;
  Preferences prefs(dir.path());
  FileSecretStore store(dir / "secrets");
  prefs.setString("L_Type", "Guest");
  ASSERT_TRUE(store.put("Pass", secret));
  EXPECT_EQ(store.get("Pass"), secret);
  // Refusals and failures log, and still never the value.
  EXPECT_FALSE(store.put("../Pass", secret));
  // The secret sits at the end of an oversized value, so a message quoting the refused value in
  // full would be caught.
  EXPECT_FALSE(store.put("Pass", std::string(SecretStore::kMaxValueBytes + 1, 'x') + secret));
  // A folder in the place of the secret's file makes the put fail at the file system, after the
  // name and size have been accepted.
  ASSERT_TRUE(files::makeDir(dir / "secrets" / "Dir"));
  EXPECT_FALSE(store.put("Dir", secret));
  prefs.save();

  auto prefsText = files::readText(dir / "prefs.json");
  ASSERT_TRUE(prefsText);
  EXPECT_EQ(prefsText->find(secret), std::string::npos);
  EXPECT_EQ(prefsText->find("Pass"), std::string::npos);
  EXPECT_GE(log->count(engine::log::Level::Warning), 3);
  // Looks at every captured line, not only the warnings, for the value.
  for (const auto& e : log->entries()) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

TEST(SecretStoreTest, NamesAreRestricted) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"Pass", true},
      {"a-b_c.d", true},
      {"0", true},
      {std::string(SecretStore::kMaxNameLength, 'a'), true},
      {std::string(SecretStore::kMaxNameLength + 1, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {".hidden", false},
      {"a/b", false},
      {"a\\b", false},
      {"sp ace", false},
      {std::string("nul\0x", 5), false},
      {"\xED\x95\x9C", false},
  };
  TempFolder dir;
  std::unique_ptr<SecretStore> stores[] = {std::make_unique<FileSecretStore>(dir / "s"),
                                           std::make_unique<MemorySecretStore>()};
  for (auto& store : stores) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ScopedLogCapture log;
      EXPECT_EQ(store->put(c.name, "value"), c.ok);
      EXPECT_EQ(store->get(c.name).has_value(), c.ok);
      if (!c.ok) {
        // One warning comes from the put and one from the get, as both check the name.
        EXPECT_EQ(log->count(engine::log::Level::Warning), 2);
        // The line names the problem, never the refused name.
        for (const auto& e : log->entries()) {
          // The empty name and the dots are left out, since an empty string is found in any text
          // and dots are ordinary punctuation in a message.
          if (c.name.size() > 2) {
            EXPECT_EQ(e.text.find(c.name), std::string::npos) << e.text;
          }
        }
      } else {
        EXPECT_EQ(log.problems(), 0);
      }
    }
  }
  // Four names in the table are accepted, and each became one file, so the refused names left
  // nothing on disk.
  EXPECT_EQ(files::listFiles(dir / "s").size(), 4u);
}

}  // namespace
