#pragma once
// Private to engine_net (it includes asio): the asio context behind an IoService.

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/io_service.hpp"

namespace engine::net {

struct IoService::Impl {
  asio::io_context context;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  mutable std::mutex mutex;  // guards thread, work and threadId
  std::thread thread;
  std::thread::id threadId;
};

inline asio::io_context& ioContextOf(IoService& service) { return service.impl().context; }

}  // namespace engine::net
