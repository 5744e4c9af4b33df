#pragma once
// Make_AI: a tool-scene component that turns trees of named scene objects into behaviour-script
// documents: each object becomes a member named after it, its children the member's object. Its
// "make" button builds every listed tree and writes each document's binary form to the output
// folder. Main thread only.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/storage/ZRJSon.hpp"

namespace engine {
class SceneObject;
}

class Make_AI : public engine::Component {
 public:
  struct AIDATA {
    engine::Ref<engine::SceneObject> m_tAiDir;  // root object of one script tree
    std::string m_szFile;                       // the document's file name
  };

  std::vector<AIDATA> m_kAidata;
  engine::Json m_jData;  // the object being built
  ZRJSon m_kJSon;
  // Where documents are written ("{file}.bytes"); empty: the persistent data folder.
  std::filesystem::path m_szOutDir;

  // The "make" button: Make for every entry with a root.
  void onToolGui() override;
  // Builds the document of the tree under gRoot and writes it under the file name. False, with a
  // log line, when two siblings share a name (nothing is written) or the file cannot be written.
  bool Make(engine::SceneObject* gRoot, const std::string& szFile);
  // Adds a member named after o to parent and walks o's children into it, in child order. False
  // for a name already standing among o's siblings; szPath names o's parents for the report.
  bool MakeDir(const engine::SceneObject* o, engine::Json& parent, const std::string& szPath = {});
};
