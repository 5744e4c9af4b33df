#pragma once
// CheckVersion: compares the app's version with the one the app store's page shows, once when
// the component starts (and again on request), and makes the update popup when they differ.
// The page is outside input: fetched over https within the download's body cap; a missing
// version marker, a page cut short after it or a failed download leaves the version unknown
// (a log line, no popup). A plain scene component; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene_object.hpp"

class CheckVersion : public engine::Component {
 public:
  static inline CheckVersion* instance = nullptr;

  engine::Ref<engine::SceneObject> m_gPopupParent;    // scene setting
  engine::Ref<engine::SceneObject> m_gPopupTemplate;  // scene setting: the update popup
  std::string url;                                    // the game's page in the app store
  bool isSamePlayStoreVersion = false;
  bool isTestMode = false;

  // The instance, found in the scene when not yet known; none (with a warning) without one.
  static CheckVersion* GetInstance();

  void onStart() override;
  void onDestroy() override;
  void Call_PlayStoreVersionCheck();
  engine::Routine PlayStoreVersionCheck();

  // The version text after the first "softwareVersion" of the page: from the 30 characters
  // there, the text after their first '>', as long as szApp plus one, spaces trimmed. Empty
  // when the marker, the '>' or enough text is missing.
  static std::string ScrapeVersion(std::string_view szPage, std::string_view szApp);
};
