/*
 * Decodes one binary asset into a JSON document and hands out its members by name, as copied
 * bytes, as a read stream or as a sub-document that shares ownership. Create fetches the asset and
 * passes it to LoadPack, which replaces the held document only when decoding succeeds. Reads,
 * additions and Save then work on that one document, m_kJSonData.
 */
#include "foundation/data/ZRFileManager.hpp"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

void ZRFileManager::Create() {
  m_kJSonData.Close();
  engine::Resources* resources = engine::Resources::current();
  std::shared_ptr<const engine::Bytes> asset = resources ? resources->bytes(kPackPath) : nullptr;
  if (asset == nullptr) {
    engine::log::warn(std::string("data pack \"") + kPackPath + "\" is missing; the game has only the server's sheets");
  } else {
    LoadPack(*asset);
  }
  // Runs with or without a pack, so a missing asset does not stop the create step.
  ZRBaseManager::Create();
}

bool ZRFileManager::LoadPack(engine::ByteView bytes) {
  // Decoding goes into a local document, so a throw halfway cannot leave m_kJSonData partly
  // filled.
  ZRJSon pack;
  try {
    pack.SetData(bytes);
  } catch (const std::exception& e) {
    engine::log::error(std::string("data pack does not decode (") + e.what() + "); it is left empty");
    m_kJSonData.Close();
    return false;
  }
  if (!pack.m_jData || !pack.m_jData->is_object()) {
    engine::log::error("data pack is not a compressed document; it is left empty");
    m_kJSonData.Close();
    return false;
  }
  m_kJSonData = std::move(pack);
  return true;
}

std::optional<engine::Bytes> ZRFileManager::OpenReadByte(std::string_view name) const {
  const engine::Json* member = m_kJSonData.GetJson(name);
  if (member == nullptr) return std::nullopt;
  if (!member->is_binary()) {
    engine::log::warn("data pack entry \"" + std::string(name) + "\" holds " + member->type_name() +
                      ", not bytes; it is treated as missing");
    return std::nullopt;
  }
  // The cast drops the JSON library's binary subtype wrapper; the result is a copy, independent of
  // later pack changes.
  return static_cast<const engine::Bytes&>(member->get_binary());
}

std::optional<ZRFile> ZRFileManager::OpenRead(std::string_view name) const {
  const engine::Json* member = m_kJSonData.GetJson(name);
  if (member == nullptr) return std::nullopt;
  if (!member->is_binary()) {
    // Called only for its warning; the result is dropped.
    OpenReadByte(name);  // logs why
    return std::nullopt;
  }
  const engine::Bytes& bytes = member->get_binary();
  return ZRFile(engine::ByteView(bytes.data(), bytes.size()));
}

ZRJSon ZRFileManager::GetObject(const std::string& name) {
  engine::Json* member = m_kJSonData.GetJson(name);
  if (member == nullptr || !member->is_object()) {
    m_kJSonData.Add(name, engine::Json::object());
    // Looked up again because Add may have created the member or moved it, so the earlier pointer
    // cannot be used.
    member = m_kJSonData.GetJson(name);
  }
  // Shares the pack's ownership, so the member lives as long as either holder.
  return ZRJSon(std::shared_ptr<engine::Json>(m_kJSonData.m_jData, member));
}

void ZRFileManager::AddFile(const std::string& name, const engine::Bytes& bytes) { m_kJSonData.Add(name, bytes); }

void ZRFileManager::Reset() { m_kJSonData.Close(); }

void ZRFileManager::Save() { m_kJSonData.SaveFile("zrgame"); }
