#pragma once
// ZROrderedMap: a map that keeps its entries in the order they were first added and finds them
// by hash. The table store keeps rows, columns and the pack index in it, so the typed-data
// builders walk sheets in stored order. A plain value; the holder owns it. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zr_detail {
// Hash that lets std::string keys be found by std::string_view without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class K>
struct KeyTraits {
  using Hash = std::hash<K>;
  using Eq = std::equal_to<K>;
  using Lookup = const K&;
};
template <>
struct KeyTraits<std::string> {
  using Hash = TextHash;
  using Eq = std::equal_to<>;
  using Lookup = std::string_view;
};
}  // namespace zr_detail

template <class K, class V>
class ZROrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using Lookup = typename zr_detail::KeyTraits<K>::Lookup;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Entries in the order they were added.
  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }
  std::size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  // The i-th entry in added order; i must be below size().
  const Entry& at(std::size_t i) const { return m_Entries[i]; }

  // The value under key; null when absent. Valid until the next add or clear.
  V* find(Lookup key) {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  const V* find(Lookup key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  bool contains(Lookup key) const { return m_Index.find(key) != m_Index.end(); }

  // Adds key at the end unless it is there already (the first entry of a key wins); true when
  // added.
  bool tryAdd(K key, V value) {
    if (contains(key)) return false;
    m_Index.emplace(key, m_Entries.size());
    m_Entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // Replaces the value of key in its place, or adds it at the end.
  void set(K key, V value) {
    if (V* old = find(key)) {
      *old = std::move(value);
      return;
    }
    tryAdd(std::move(key), std::move(value));
  }
  // Removes the entry, keeping the order of the others; false when there is none.
  bool remove(Lookup key) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return false;
    const std::size_t at = it->second;
    m_Index.erase(it);
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : m_Index) {
      if (i > at) --i;
    }
    return true;
  }
  void clear() {
    m_Entries.clear();
    m_Index.clear();
  }
  void reserve(std::size_t n) {
    m_Entries.reserve(n);
    m_Index.reserve(n);
  }

 private:
  std::vector<Entry> m_Entries;
  std::unordered_map<K, std::size_t, typename zr_detail::KeyTraits<K>::Hash, typename zr_detail::KeyTraits<K>::Eq>
      m_Index;
};
