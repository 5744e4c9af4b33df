#pragma once
// ZRExpression: a small arithmetic evaluator over doubles with named constants. Numbers,
// names, parentheses, unary + and -, and the binary operators + - * / % and ^ (power, right
// associative, above the unary minus). Owned by value; holds only its constants.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class ZRExpression {
 public:
  // Deepest nesting of parentheses and unary signs an expression may use.
  static constexpr int kMaxDepth = 64;

  // Defines or redefines a constant; its text is read as a number each time it is used.
  void SetConstant(const std::string& szName, const std::string& szValue);

  // The value of the expression, or nothing (with a warning) for malformed text, an unknown
  // name, a constant whose text is not a number, or nesting beyond kMaxDepth.
  std::optional<double> Evaluate(std::string_view szExpression) const;

 private:
  std::map<std::string, std::string, std::less<>> m_kConstants;
};
