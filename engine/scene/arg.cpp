/*
 * Converts the one value held in a variant to whatever type a callee wants. Each conversion
 * switches on kind(), which is the variant's index, so the std::get in a case always matches the
 * stored type. A value that does not fit yields zero, false or empty text, and the optional flag
 * reports it.
 */
#include "engine/scene/arg.hpp"

#include <cmath>
#include <limits>

#include "engine/core/text.hpp"

namespace engine {

int Arg::asInt(bool* ok) const {
  bool fits = true;
  int result = 0;
  switch (kind()) {
    case Kind::Int: result = std::get<int>(value_); break;
    case Kind::Float: {
      float f = std::get<float>(value_);
      // NaN has no integer value, so it does not fit. Out-of-range floats clamp and still count as
      // fitting: 3e9 gives 2147483647. The upper limit rounds to 2^31 as a float, hence >=, which
      // keeps the cast below in range; 2.9 becomes 2 and -2.9 becomes -2.
      if (std::isnan(f)) fits = false;
      else if (f >= 2147483647.0f) result = std::numeric_limits<int>::max();
      else if (f <= -2147483648.0f) result = std::numeric_limits<int>::min();
      else result = static_cast<int>(f);
      break;
    }
    case Kind::Bool: result = std::get<bool>(value_) ? 1 : 0; break;
    default: fits = false; break;
  }
  if (ok) *ok = fits;
  return result;
}

float Arg::asFloat(bool* ok) const {
  bool fits = true;
  float result = 0.0f;
  switch (kind()) {
    // Above 2^24 not every int has a float: 16777217 becomes 16777216, still reported as fitting.
    case Kind::Int: result = static_cast<float>(std::get<int>(value_)); break;
    case Kind::Float: result = std::get<float>(value_); break;
    case Kind::Bool: result = std::get<bool>(value_) ? 1.0f : 0.0f; break;
    default: fits = false; break;
  }
  if (ok) *ok = fits;
  return result;
}

bool Arg::asBool(bool* ok) const {
  bool fits = true;
  bool result = false;
  switch (kind()) {
    case Kind::Bool: result = std::get<bool>(value_); break;
    case Kind::Int: result = std::get<int>(value_) != 0; break;
    case Kind::Float: result = std::get<float>(value_) != 0.0f; break;
    default: fits = false; break;
  }
  if (ok) *ok = fits;
  return result;
}

std::string Arg::asString(bool* ok) const {
  if (ok) *ok = kind() == Kind::String;
  return kind() == Kind::String ? std::get<std::string>(value_) : std::string();
}

std::string Arg::describe() const {
  switch (kind()) {
    case Kind::None: return "(none)";
    case Kind::Int: return std::to_string(std::get<int>(value_));
    case Kind::Float: return text::shortest(std::get<float>(value_));
    case Kind::String: return "\"" + std::get<std::string>(value_) + "\"";
    case Kind::Bool: return std::get<bool>(value_) ? "true" : "false";
  }
  return "?";
}

}  // namespace engine
