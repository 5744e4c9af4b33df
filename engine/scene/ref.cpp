/*
 * Maps {slot, generation} keys to raw pointers through one process-wide table. A lookup succeeds
 * only when the key's generation equals the one stored in its slot, so clearing or reusing a slot
 * invalidates old keys without touching their holders.
 */
#include "engine/scene/ref.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine::detail {
namespace {

struct Slot {
  void* target = nullptr;
  std::uint64_t generation = 0;
  bool isObject = false;
};

// Slot 0 is never handed out, so a zero key is always empty.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> freeList;
};

SlotTable& table() {
  static SlotTable t;
  return t;
}

std::uint64_t generationCounter = 0;

}  // namespace

// Increments before returning, so the first value is 1 and 0 stays free to mean none.
std::uint64_t nextGeneration() { return ++generationCounter; }

RefKey allocateSlot(void* target, bool isObject) {
  SlotTable& t = table();
  std::uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.target = target;
  s.generation = nextGeneration();
  s.isObject = isObject;
  return {index, s.generation};
}

void clearSlot(std::uint32_t slot) {
  SlotTable& t = table();
  if (slot == 0 || slot >= t.slots.size()) return;
  t.slots[slot].generation = 0;
}

// Call once per allocation: a second call would put the index on the free list twice, and two
// targets could then share the slot.
void releaseSlot(std::uint32_t slot) {
  SlotTable& t = table();
  if (slot == 0 || slot >= t.slots.size()) return;
  t.slots[slot] = Slot{};
  t.freeList.push_back(slot);
}

static const Slot* find(RefKey key) {
  SlotTable& t = table();
  if (key.generation == 0 || key.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[key.slot];
  // If slot 5 held generation 9 and was reused with 12, the key {5, 9} fails here.
  return s.generation == key.generation ? &s : nullptr;
}

SceneObject* objectAt(RefKey key) {
  const Slot* s = find(key);
  return s && s->isObject ? static_cast<SceneObject*>(s->target) : nullptr;
}

Component* componentAt(RefKey key) {
  const Slot* s = find(key);
  // The cast from void* adjusts nothing, so allocateSlot must have been given a Component pointer,
  // not one to a derived type.
  return s && !s->isObject ? static_cast<Component*>(s->target) : nullptr;
}

const char* demangle(const char* mangledName, std::string& storage) {
  // storage doubles as the cache, and the returned pointer is valid only while that string is
  // unchanged.
  if (storage.empty()) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    storage = status == 0 && out ? out.get() : mangledName;
  }
  return storage.c_str();
}

}  // namespace engine::detail
