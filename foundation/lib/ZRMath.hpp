#pragma once
// ZRMath: angle, vector, tolerance and colour helpers, the byte encodings of heading,
// height and coordinates in the multiplayer position datagram, and the pointer and canvas
// conversions of the touch controls. Never instantiated. Everything is a pure function of
// its arguments except the pointer and canvas conversions, which read the screen size, the
// pointer and the main UI canvas; main thread only.
//
// Angles are degrees; yaw 0 looks along +Z and 90 along +X; positive pitch turns +Z down.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class SceneObject;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace ZRVexalLib {

class ZRMath {
 public:
  ZRMath() = delete;

  // Position datagram bytes. Values outside the sent ranges (heading 0..360, height 0..100,
  // coordinate 0..255) wrap in the low 8 bits.
  static std::uint8_t ConvertByteYaw(float fYaw);
  static float ConvertFloatYaw(std::uint8_t b);
  static std::uint8_t ConvertByteHeight(float fHeight);
  static float ConvertFloatHeight(std::uint8_t b);
  // [0] the whole part, [1] the fraction in 1/255 steps.
  static std::array<std::uint8_t, 2> ConvertByte_Float(float fValue);
  static float ConvertFloat_Byte(std::uint8_t b1, std::uint8_t b2);

  // Angles.
  static float GetAngleDist(float a, float b);
  // +1 or -1: the sign of the turn that takes a to b the short way.
  static int GetAngleDir(float a, float b);
  // Whole-degree comparison without wrap (359 and 0 differ by 359).
  static bool IsEqualAnlge(float a, float b, float fEps);
  static bool IsEqualEuler(const engine::Vec3& a, const engine::Vec3& b);
  static engine::Vec3 CalYaw(float fYaw, const engine::Vec3& vForward);
  static engine::Vec3 CalPitch(float fPitch);
  static engine::Vec3 CalAngle(float fYaw, float fPitch, const engine::Vec3& vForward);
  // Compass yaw of a direction in 0..360; (0, 0, 0) gives 180.
  static float CalRadian_Yaw(const engine::Vec3& vDir);
  static float GetLookYaw(const engine::Vec3& vSource, const engine::Vec3& vTarget);

  // Tolerances and distances (bounds included).
  static bool IsEqual(float a, float b, float fEps);
  static bool IsEqual(const engine::Vec3& a, const engine::Vec3& b, float fEps);
  static bool IsEqualDist(const engine::Vec3& a, const engine::Vec3& b, float fdist);
  // r, g and b within 0.001; alpha not compared.
  static bool IsEqual(const engine::Color& a, const engine::Color& b);
  // Squared distance in the horizontal plane.
  static float VectorDistSQ(const engine::Vec3& v1, const engine::Vec3& v2);
  // Distance of the two hues: the (r, g, b) vectors normalised to length 1.
  static float GetDistColor(const engine::Color& a1, const engine::Color& a2);

  // Sequences and grids.
  static int GetLoof(int num, int LoofWidth);
  static int GetCircle(int num);
  static float GetCycle(float fRate);
  static int IntGrid(int val, int range);
  // Cell centres of a hexagon in 2 * HexaWidth - 1 columns, column by column, each upward.
  static std::vector<engine::Vec2> MakeHedron(int sx, int sy, int width, int height, int HexaWidth);

  // Pointer and canvas. Screen pixels have their origin at the bottom left.
  // A canvas-centred position to screen pixels: (x + width / 2, y + height / 2, 0).
  static engine::Vec3 ConvertMousePos(const engine::Vec3& vPos);
  // The same for the object's local position.
  static engine::Vec3 ConvertMousePos(const engine::SceneObject& gObject);
  // The pointer's current position as a local point of the main UI canvas's rectangle (seen
  // through the canvas's event camera), z = 0; vMousePos is not used. Without a main canvas
  // the pointer is taken relative to the screen's centre, the inverse of ConvertMousePos; a
  // pointer ray that misses the canvas plane gives the canvas's origin.
  static engine::Vec3 ConvertByMousePos(const engine::Vec3& vMousePos = {});
  // The canvas ConvertByMousePos converts into; the main UI sets it when it wakes. Held
  // weakly: a destroyed canvas reads as none.
  static void SetMainCanvas(engine::ui::Canvas* canvas);
  static engine::ui::Canvas* GetMainCanvas();
};

}  // namespace ZRVexalLib
