#pragma once
// The introspective sort behind the offset tables. Entries of equal `len` keep the order this
// exact sequence of partitions, insertion sorts and swaps leaves them in, and blasts and
// searches take their edge cells in that order, so the steps must not be "improved".

#include <cstddef>
#include <utility>
#include <vector>

namespace ZRIntroSort {

namespace detail {

template <class T>
void SwapIfGreater(std::vector<T>& a, int i, int j) {
  if (i != j && a[i].len > a[j].len) std::swap(a[i], a[j]);
}

template <class T>
void InsertionSort(std::vector<T>& a, int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    T t = a[i + 1];
    int j = i;
    while (j >= lo && t.len < a[j].len) {
      a[j + 1] = a[j];
      --j;
    }
    a[j + 1] = t;
  }
}

template <class T>
void SiftDown(std::vector<T>& a, int i, int n, int lo) {
  T d = a[lo + i - 1];
  while (i <= n / 2) {
    int c = 2 * i;
    if (c < n && a[lo + c - 1].len < a[lo + c].len) ++c;
    if (!(d.len < a[lo + c - 1].len)) break;
    a[lo + i - 1] = a[lo + c - 1];
    i = c;
  }
  a[lo + i - 1] = d;
}

template <class T>
void HeapSort(std::vector<T>& a, int lo, int hi) {
  const int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) SiftDown(a, i, n, lo);
  for (int i = n; i > 1; --i) {
    std::swap(a[lo], a[lo + i - 1]);
    SiftDown(a, 1, i - 1, lo);
  }
}

template <class T>
int Partition(std::vector<T>& a, int lo, int hi) {
  const int mid = lo + (hi - lo) / 2;
  SwapIfGreater(a, lo, mid);
  SwapIfGreater(a, lo, hi);
  SwapIfGreater(a, mid, hi);
  const T pivot = a[mid];
  std::swap(a[mid], a[hi - 1]);
  int left = lo;
  int right = hi - 1;
  while (left < right) {
    while (a[++left].len < pivot.len) {
    }
    while (pivot.len < a[--right].len) {
    }
    if (left >= right) break;
    std::swap(a[left], a[right]);
  }
  std::swap(a[left], a[hi - 1]);
  return left;
}

template <class T>
void Sort(std::vector<T>& a, int lo, int hi, int depth) {
  while (hi > lo) {
    const int size = hi - lo + 1;
    if (size <= 16) {
      if (size == 2) {
        SwapIfGreater(a, lo, hi);
      } else if (size == 3) {
        SwapIfGreater(a, lo, hi - 1);
        SwapIfGreater(a, lo, hi);
        SwapIfGreater(a, hi - 1, hi);
      } else {
        InsertionSort(a, lo, hi);
      }
      return;
    }
    if (depth == 0) {
      HeapSort(a, lo, hi);
      return;
    }
    --depth;
    const int p = Partition(a, lo, hi);
    Sort(a, p + 1, hi, depth);
    hi = p - 1;
  }
}

}  // namespace detail

// Sorts by `len` ascending, in place. The depth limit is twice the number of halvings that
// take the length to 0 (38 for 262,144 entries).
template <class T>
void Sort(std::vector<T>& a) {
  if (a.size() < 2) return;
  int halvings = 0;
  for (std::size_t n = a.size(); n > 0; n /= 2) ++halvings;
  detail::Sort(a, 0, static_cast<int>(a.size()) - 1, 2 * halvings);
}

}  // namespace ZRIntroSort
