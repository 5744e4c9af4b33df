#pragma once
// PropertyTween<T>: the tween behind most operations: reads a value through a getter when it
// begins and writes start + (end - start) * (cycle + u) through a setter, exactly the start at
// u = 0 and exactly the end at u = 1. T is float, Vec2, Vec3 or Color. Owned like any tween.

#include <functional>
#include <utility>

#include "engine/tween/tween.hpp"

namespace engine::tween {

template <class T>
class PropertyTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Adjusts the ends once they are known (rotations wrap their turn here).
  using Adjust = std::function<void(T& start, T& end)>;

  PropertyTween(const char* kind, float duration, T given, Getter get, Setter set)
      : Tween(kind, duration), given_(given), get_(std::move(get)), set_(std::move(set)) {}

  void setAdjust(Adjust adjust) { adjust_ = std::move(adjust); }
  // The setter is outside code: each call goes through the error guard.
  void guardSetter() { guardSetter_ = true; }
  using Tween::bindComponent;
  using Tween::bindMaterial;
  using Tween::bindObject;

 protected:
  void capture() override {
    T current = get_();
    if (!from_) {
      start_ = current;
      end_ = relative_ ? current + given_ : given_;
    } else {
      end_ = current;
      start_ = relative_ ? current + given_ : given_;
    }
    if (adjust_) adjust_(start_, end_);
  }

  void apply(int cycle, float u) override {
    if (cycle == 0 && u == 0.0f) {
      write(start_);
    } else if (cycle == 0 && u == 1.0f) {
      write(end_);
    } else {
      write(start_ + (end_ - start_) * (static_cast<float>(cycle) + u));
    }
  }

 private:
  void write(const T& v) {
    if (guardSetter_) {
      fire([&] { set_(v); }, "setter");
    } else {
      set_(v);
    }
  }

  T given_;
  Getter get_;
  Setter set_;
  Adjust adjust_;
  bool guardSetter_ = false;
  T start_{};
  T end_{};
};

}  // namespace engine::tween
