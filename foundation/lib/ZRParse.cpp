/*
 * Passes constants and expressions to m_kParse and reads the result as true or false, failure
 * counting as false.
 */
#include "foundation/lib/ZRParse.hpp"

void ZRParse::AddData(const std::string& szVal, const std::string& szResult) { m_kParse.SetConstant(szVal, szResult); }

bool ZRParse::IsValue(std::string_view szParam) const {
  const std::optional<double> value = m_kParse.Evaluate(szParam);
  return value && *value != 0.0;
}
