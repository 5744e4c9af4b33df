#pragma once
// ZRDataError: thrown when stored or received data is malformed (a byte stream cut short, a
// count beyond the bytes left, BSON or JSON that does not decode). It ends the operation that
// was reading; the engine's guard around game callbacks logs it with the frame and the step.

#include <stdexcept>
#include <string>

class ZRDataError : public std::runtime_error {
 public:
  explicit ZRDataError(const std::string& what) : std::runtime_error(what) {}
};
