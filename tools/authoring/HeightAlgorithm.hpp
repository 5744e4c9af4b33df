#pragma once
// HeightAlgorithm: a height field from a colour-coded square picture. Key colours are peaks,
// each raising a cone whose radius and height its colour picks (the green keys scaled by 2D
// Perlin noise at m_fAmp times the pixel); cones combine by maximum. Cell (x, y) at x + y·W.
// Made by its caller for one use.

#include <span>
#include <vector>

#include "engine/core/math.hpp"

class HeightAlgorithm {
 public:
  // Fields, in declared order.
  float m_fAmp = 0.0f;  // noise frequency, set before SetArray
  int m_nWidth = 100;
  int m_nHeight = 100;  // stored by SetArray only
  std::vector<float> m_fHeights;

  // The field of a dx x dx picture (dy is stored only): one float per pixel of bdata, all 0,
  // then a cone per key pixel. A picture of fewer than dx·dx pixels raises no cone (logged).
  void SetArray(std::span<const engine::Color> bdata, int dx, int dy);
  // The field at (x, y); 0 outside it.
  float GetHeight(int x, int y) const;
  // Ignored outside the field.
  void SetHeight(int x, int y, float fval);
  // colours[x + y·W]; clear outside the picture.
  engine::Color GetColor(int x, int y, std::span<const engine::Color> colours) const;
  // The cone radius of a key colour; 0 for any other.
  int GetRaidus(const engine::Color& colour) const;
  // The cone height of a key colour at (x, y); 0 for any other.
  float GetHeight(int x, int y, const engine::Color& colour) const;
  // A cone of radius nRadius and height fvalues on (sx, sy): each cell whose truncated
  // distance d is at most the radius takes (1 - d / r)·h when that is higher; cells outside
  // the field are skipped.
  void Fill(int sx, int sy, int nRadius, float fvalues);

 private:
  // The index of the first key colour within 0.01 of colour's RGB; -1 for none.
  static int KeyOf(const engine::Color& colour);
  bool IsInside(int x, int y) const;
};
