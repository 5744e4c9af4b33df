/*
 * Runs one asio event loop on one thread that can be stopped and started again. start() and stop()
 * change the thread, its id and the work guard under one mutex, which running() and onIoThread()
 * also take. Posted functions go straight to the context.
 */
#include "engine/net/io_service.hpp"

#include <asio/post.hpp>

#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/net/io_context.hpp"

namespace engine::net {

namespace {

void runLoop(asio::io_context& context) {
  // An exception from a handler leaves run() without stopping the context, so calling it again
  // carries on with the remaining handlers.
  for (;;) {
    try {
      context.run();
      return;  // stopped
    } catch (const std::exception& e) {
      log::error(std::string("IoService: a completion threw: ") + e.what());
    } catch (...) {
      log::error("IoService: a completion threw a non-standard exception");
    }
  }
}

}  // namespace

IoService::IoService() : impl_(std::make_unique<Impl>()) { start(); }

IoService::~IoService() { stop(); }

void IoService::start() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->thread.joinable()) return;
  // After a stop, run() would return at once without restart(); the work guard then keeps it from
  // returning while idle.
  impl_->context.restart();
  impl_->work.emplace(impl_->context.get_executor());
  impl_->thread = std::thread([this] { runLoop(impl_->context); });
  impl_->threadId = impl_->thread.get_id();
}

void IoService::stop() {
  std::thread thread;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->thread.joinable()) return;
    if (std::this_thread::get_id() == impl_->threadId) {
      log::error("IoService: stop() called on the I/O thread; ignored");
      return;
    }
    impl_->work.reset();
    impl_->context.stop();
    // Moved out and joined after the lock is released, because a handler still running may call
    // onIoThread(), which needs this mutex.
    thread = std::move(impl_->thread);
    impl_->threadId = {};
  }
  thread.join();
}

bool IoService::running() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->thread.joinable();
}

bool IoService::onIoThread() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->threadId == std::this_thread::get_id();
}

void IoService::post(std::function<void()> fn) {
  if (!fn) return;
  asio::post(impl_->context, std::move(fn));
}

IoService& ioService() {
  static IoService service;
  service.start();
  return service;
}

}  // namespace engine::net
