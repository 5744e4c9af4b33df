#pragma once
// Arg: the one optional argument of a named method, message, routine or call-list entry.
// A plain value; copies are independent.

#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Arg {
 public:
  enum class Kind { None, Int, Float, String, Bool };

  Arg() = default;
  Arg(int v) : value_(v) {}
  Arg(float v) : value_(v) {}
  Arg(double v) : value_(static_cast<float>(v)) {}
  Arg(bool v) : value_(v) {}
  Arg(const char* v) : value_(std::string(v ? v : "")) {}
  Arg(std::string v) : value_(std::move(v)) {}
  Arg(std::string_view v) : value_(std::string(v)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool empty() const { return kind() == Kind::None; }

  // Conversions used when a method's parameter type differs from the value held:
  // numbers convert between int and float (float truncates toward zero), bool reads as 0/1,
  // everything else gives the type's zero value. `ok` (when given) tells whether it fit.
  int asInt(bool* ok = nullptr) const;
  float asFloat(bool* ok = nullptr) const;
  bool asBool(bool* ok = nullptr) const;
  std::string asString(bool* ok = nullptr) const;

  // Text for log lines: "(none)", "3", "0.5", "\"text\"", "true".
  std::string describe() const;

  bool operator==(const Arg& other) const { return value_ == other.value_; }

 private:
  std::variant<std::monostate, int, float, std::string, bool> value_;
};

}  // namespace engine
