/*
 * Saves scene trees as binary script documents. The button passes each entry with a root to Make,
 * which empties m_jData, lets MakeDir fill it recursively, and wraps a copy in m_kJSon for the
 * binary form. Both members are reused from entry to entry, so m_jData ends up holding the last
 * tree walked.
 */
#include "opponents/authoring/Make_AI.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/gui.hpp"
#include "foundation/lib/ZRLib.hpp"

void Make_AI::onToolGui() {
  if (!engine::gui::button({0.0f, 0.0f, 100.0f, 100.0f}, "make")) return;
  for (const AIDATA& entry : m_kAidata) {
    if (engine::SceneObject* root = entry.m_tAiDir.get()) Make(root, entry.m_szFile);
  }
}

bool Make_AI::MakeDir(const engine::SceneObject* o, engine::Json& parent, const std::string& szPath) {
  const std::string& name = o->name();
  const std::string path = szPath.empty() ? name : szPath + "/" + name;
  // Assigning to a name already present would replace the earlier sibling's whole subtree, so
  // false travels up through every level to Make.
  if (parent.contains(name)) {
    engine::log::error("Make_AI: two objects named \"" + name + "\" under \"" + szPath + "\"");
    return false;
  }
  // member refers into parent, so children are written in place: a root A with one child B gives
  // {"A":{"B":{}}}.
  engine::Json& member = parent[name] = engine::Json::object();
  for (int i = 0; i < o->childCount(); ++i) {
    if (!MakeDir(o->child(i), member, path)) return false;
  }
  return true;
}

bool Make_AI::Make(engine::SceneObject* gRoot, const std::string& szFile) {
  m_jData = engine::Json::object();
  if (!MakeDir(gRoot, m_jData)) {
    engine::log::error("Make_AI: \"" + szFile + "\" is not made");
    return false;
  }
  m_kJSon = ZRJSon(std::make_shared<engine::Json>(m_jData));
  const std::optional<engine::Bytes> binary = m_kJSon.ToArray();
  const std::filesystem::path folder = m_szOutDir.empty() ? ZRVexalLib::ZRLib::GetPersistentDataPath() : m_szOutDir;
  const std::optional<std::filesystem::path> file = engine::platform::files::safeJoin(folder, szFile + ".bytes");
  bool written = false;
  // Both optionals are tested before the write dereferences them.
  if (!binary) {
    engine::log::error("Make_AI: \"" + szFile + "\" has no binary form");
  } else if (!file) {
    engine::log::error("Make_AI: \"" + szFile + "\" is not a plain file name");
  } else if (!engine::platform::files::writeAll(*file, *binary, {.atomic = true})) {
    engine::log::error("Make_AI: could not write " + file->string());
  } else {
    engine::log::info("Make_AI: wrote " + file->string());
    written = true;
  }
  engine::log::info(m_jData.dump());
  return written;
}
