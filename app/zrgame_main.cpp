#include "engine/core/log.hpp"

int main() {
  engine::log::info("zrgame: no scene yet");
  return 0;
}
