#pragma once
// ZRSellQueue: the face's chunk rebuild queue, chunks by key (chunk x + 1000 · chunk z), visited
// in the order of their storage slots. A new entry takes a new slot at the end, except that a
// slot freed by a removal is reused first, the most recently freed one before older ones; the
// choice of the next chunk depends on this order. The face map owns it; it holds the chunks
// without owning them and is emptied whenever the face's chunks go. Main thread only.

#include <cstddef>
#include <utility>
#include <vector>

class ZRMapSell;

class ZRSellQueue {
 public:
  using Entry = std::pair<int, ZRMapSell*>;

  // Adds kSell under key unless the key is queued; false when it was.
  bool Add(int key, ZRMapSell* kSell) {
    if (kSell == nullptr || Find(key) != nullptr) return false;
    if (!m_kFree.empty()) {
      m_kSlots[m_kFree.back()] = {key, kSell};
      m_kFree.pop_back();
    } else {
      m_kSlots.emplace_back(key, kSell);
    }
    ++m_nCount;
    return true;
  }
  // The vector-style spelling of Add, for callers written against a plain list of entries.
  void emplace_back(int key, ZRMapSell* kSell) { Add(key, kSell); }
  // Removes key; false when it was not queued.
  bool Remove(int key) {
    for (std::size_t i = 0; i < m_kSlots.size(); ++i) {
      if (m_kSlots[i].second != nullptr && m_kSlots[i].first == key) {
        m_kSlots[i] = {0, nullptr};
        m_kFree.push_back(i);
        --m_nCount;
        return true;
      }
    }
    return false;
  }
  ZRMapSell* Find(int key) const {
    for (const Entry& e : m_kSlots) {
      if (e.second != nullptr && e.first == key) return e.second;
    }
    return nullptr;
  }
  void clear() {
    m_kSlots.clear();
    m_kFree.clear();
    m_nCount = 0;
  }
  bool empty() const { return m_nCount == 0; }
  // The n-th queued entry in visiting order; n must be below size().
  const Entry& operator[](std::size_t n) const {
    for (const Entry& e : m_kSlots) {
      if (e.second != nullptr && n-- == 0) return e;
    }
    static const Entry none{-1, nullptr};
    return none;
  }
  std::size_t size() const { return m_nCount; }

  // Visits the queued entries in slot order; free slots are skipped.
  class const_iterator {
   public:
    const_iterator(const std::vector<Entry>* v, std::size_t i) : m_v(v), m_i(i) { Skip(); }
    const Entry& operator*() const { return (*m_v)[m_i]; }
    const Entry* operator->() const { return &(*m_v)[m_i]; }
    const_iterator& operator++() {
      ++m_i;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

   private:
    void Skip() {
      while (m_i < m_v->size() && (*m_v)[m_i].second == nullptr) ++m_i;
    }
    const std::vector<Entry>* m_v;
    std::size_t m_i;
  };
  const_iterator begin() const { return {&m_kSlots, 0}; }
  const_iterator end() const { return {&m_kSlots, m_kSlots.size()}; }

 private:
  std::vector<Entry> m_kSlots;       // a free slot holds no chunk
  std::vector<std::size_t> m_kFree;  // freed slots, the most recent last
  std::size_t m_nCount = 0;
};
