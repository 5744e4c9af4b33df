#pragma once
// The network I/O thread.

#include <functional>
#include <memory>

namespace engine::net {

// One thread running an event loop; every TcpClient made on it runs its completions there.
// Owned by whoever constructs it (the process-wide one from ioService() lives until static
// destruction, which stops and joins it). Clients made on a service must be destroyed before the
// service itself; they may outlive stop(), after which their completions simply do not run.
class IoService {
 public:
  IoService();  // starts the thread
  ~IoService();  // stop()
  IoService(const IoService&) = delete;
  IoService& operator=(const IoService&) = delete;

  // Starts the thread again after stop(); does nothing while it runs.
  void start();
  // Stops the loop and joins the thread. Work queued meanwhile waits for start() or is dropped
  // with the service. Must not be called on the I/O thread itself (it logs and returns).
  void stop();
  bool running() const;
  bool onIoThread() const;
  // Runs `fn` on the I/O thread.
  void post(std::function<void()> fn);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// The process-wide I/O service, started on first use (and again if it was stopped).
IoService& ioService();

}  // namespace engine::net
