/*
 * Evaluates arithmetic text directly while reading it, without building a tree. Each Evaluate call
 * makes a Walker that descends from Sum through Product, Unary and Power to Primary, so the
 * operators handled deeper bind tighter. These methods share the read position pos_ and the first
 * error in error_; after an error they return placeholder numbers, which Run discards by returning
 * nothing.
 */
#include "foundation/lib/ZRExpression.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Reads a constant's whole text as one number. The first-character test turns away words such as
// "nan", which from_chars would accept.
std::optional<double> ReadNumber(std::string_view text) {
  const std::string t = engine::text::trim(text);
  if (t.empty() || !(IsDigitChar(t[0]) || t[0] == '.' || t[0] == '-' || t[0] == '+')) return std::nullopt;
  // from_chars does not take a leading plus sign, so it is stepped over; a minus is left for it to
  // read.
  const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
  const char* end = t.data() + t.size();
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // Text left after the number, as in "12px", makes the whole constant invalid.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Recursive descent over one expression text; the first error ends the walk.
class Walker {
 public:
  Walker(std::string_view text, const std::map<std::string, std::string, std::less<>>& constants)
      : text_(text), constants_(constants) {}

  std::optional<double> Run() {
    const double value = Sum(0);
    SkipSpace();
    // Sum stops quietly at the first thing that is no operator, so "2 3" ends here with the 3
    // unread.
    if (error_.empty() && pos_ != text_.size()) Fail("unexpected text");
    if (!error_.empty()) {
      engine::log::warn("ZRExpression: cannot evaluate '" + std::string(text_) + "': " + error_ + " at character " +
                        std::to_string(pos_));
      return std::nullopt;
    }
    return value;
  }

 private:
  void Fail(const std::string& why) {
    // Later failures met while unwinding must not hide the cause.
    if (error_.empty()) error_ = why;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  bool Take(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  double Sum(int depth) {
    double value = Product(depth);
    // Looping, not recursing, makes these operators group from the left: 10-4-3 is 6-3, which is
    // 3.
    while (error_.empty()) {
      if (Take('+')) {
        value += Product(depth);
      } else if (Take('-')) {
        value -= Product(depth);
      } else {
        break;
      }
    }
    return value;
  }

  double Product(int depth) {
    double value = Unary(depth);
    while (error_.empty()) {
      if (Take('*')) {
        value *= Unary(depth);
      } else if (Take('/')) {
        // Dividing by zero is no error here; the infinity or NaN of floating-point division
        // becomes the result.
        value /= Unary(depth);
      } else if (Take('%')) {
        // The remainder takes the sign of the left operand and works on fractions: -7 % 3 gives -1
        // and 5.5 % 2 gives 1.5.
        value = std::fmod(value, Unary(depth));
      } else {
        break;
      }
    }
    return value;
  }

  double Unary(int depth) {
    // Bounds the recursion, so a long run of signs cannot exhaust the stack.
    if (depth >= ZRExpression::kMaxDepth) {
      Fail("nested too deeply");
      return 0.0;
    }
    // The sign applies after any power to its right: -2^2 is -(2^2), which is -4.
    if (Take('-')) return -Unary(depth + 1);
    if (Take('+')) return Unary(depth + 1);
    return Power(depth);
  }

  double Power(int depth) {
    const double base = Primary(depth);
    // The exponent goes back through Unary, which allows 2^-1 and groups from the right: 2^3^2 is
    // 2^9, or 512. Each chained ^ also uses up one level of kMaxDepth.
    if (error_.empty() && Take('^')) return std::pow(base, Unary(depth + 1));
    return base;
  }

  double Primary(int depth) {
    SkipSpace();
    if (pos_ >= text_.size()) {
      Fail("value expected");
      return 0.0;
    }
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      if (depth + 1 >= ZRExpression::kMaxDepth) {
        Fail("nested too deeply");
        return 0.0;
      }
      const double value = Sum(depth + 1);
      if (error_.empty() && !Take(')')) Fail("')' expected");
      return value;
    }
    if (IsDigitChar(c) || c == '.') {
      double value = 0.0;
      // Takes the longest number it can, exponent included: "1e3" is 1000, while "2e" reads 2 and
      // leaves the "e" to be reported as unexpected text.
      auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value,
                                       std::chars_format::general);
      if (ec != std::errc()) {
        Fail("bad number");
        return 0.0;
      }
      pos_ = static_cast<std::size_t>(ptr - text_.data());
      return value;
    }
    if (IsNameStart(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
      const std::string_view name = text_.substr(start, pos_ - start);
      auto it = constants_.find(name);
      if (it == constants_.end()) {
        Fail("unknown name '" + std::string(name) + "'");
        return 0.0;
      }
      // The constant's text must be a single number, not an expression. Its sign belongs to the
      // value, so with a = -2, a^2 is 4, unlike -2^2.
      const std::optional<double> value = ReadNumber(it->second);
      if (!value) {
        Fail("the value of '" + std::string(name) + "' is not a number");
        return 0.0;
      }
      return *value;
    }
    Fail("value expected");
    return 0.0;
  }

  std::string_view text_;
  // Held by reference, as text_ is a view: a Walker must not outlive the Evaluate call that made
  // it.
  const std::map<std::string, std::string, std::less<>>& constants_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

void ZRExpression::SetConstant(const std::string& szName, const std::string& szValue) {
  // The name is not checked here, but one holding characters outside letters, digits and
  // underscore, or starting with a digit, can never be matched by an expression.
  m_kConstants[szName] = szValue;
}

std::optional<double> ZRExpression::Evaluate(std::string_view szExpression) const {
  return Walker(szExpression, m_kConstants).Run();
}
