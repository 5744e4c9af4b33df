#pragma once
// Support for the fuzz harnesses: one runtime per process on the manual clock with every game
// folder's types registered, its data and persistent folders in a temporary folder, and the log
// kept quiet (a refusal logs a line per input, which would drown the fuzzer's own output).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/bytes.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/secret_store.hpp"
#include "engine/runtime/runtime.hpp"

namespace fuzz {

class QuietSink : public engine::log::Sink {
 public:
  void write(const engine::log::Entry&) override {}
};

// Installs the quiet sink unless ZR_FUZZ_LOG is set (for reading what a kept input logs).
inline void QuietLog() {
  static const bool once = [] {
    if (std::getenv("ZR_FUZZ_LOG") == nullptr) engine::log::setSink(std::make_shared<QuietSink>());
    return true;
  }();
  (void)once;
}

// The process's runtime, made on first use.
engine::Runtime& Rt();

inline engine::ByteView View(const std::uint8_t* data, std::size_t size) { return engine::ByteView(data, size); }

}  // namespace fuzz
