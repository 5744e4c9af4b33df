#pragma once
// ZRParse: named constants and a test of an expression against them. A one-of-a-kind scene
// component, found through Instance() and owned by its object; nothing in the game calls it
// yet.

#include <string>
#include <string_view>

#include "foundation/framework/ZRBaseManager.hpp"
#include "foundation/lib/ZRExpression.hpp"

class ZRParse : public ZRSingleton<ZRParse> {
 public:
  // Defines the constant szVal; its value is the text szResult read as a number each time
  // an expression uses it.
  void AddData(const std::string& szVal, const std::string& szResult);
  // True when the expression evaluates to a value other than 0; a malformed expression is
  // logged and gives false.
  bool IsValue(std::string_view szParam) const;

  ZRExpression m_kParse;
};
