#pragma once
// What an HTTP GET asks for and what comes back, and the transport that carries it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/bytes.hpp"

namespace engine::net {

// What a GET asks for. Plain value, copied into the transfer.
struct HttpOptions {
  std::chrono::seconds timeout{30};  // whole transfer, redirects included
  std::size_t maxBytes = 8u << 20;   // a longer body aborts the transfer
  std::vector<std::pair<std::string, std::string>> headers;  // extra request headers
};

// What a GET brought back. Plain value; HttpRequest keeps one once done.
struct HttpResult {
  bool ok = false;   // transfer completed with a 2xx status and a body within the cap
  long status = 0;   // last HTTP status seen; 0 when none arrived
  Bytes body;        // kept for non-2xx answers too; empty when the transfer failed
  std::string error; // why ok is false; empty when ok
};

// Carries GET transfers. Owned through shared_ptr by httpGet's routing (setHttpTransport) and
// kept alive by the requests it serves while they run. start() and cancel() may be called from
// any thread. `finish` is called at most once per transfer, from any thread; a transfer that
// ended just as it was cancelled may still call it, so the caller ignores late results.
class HttpTransport {
 public:
  using Finish = std::function<void(HttpResult)>;
  virtual ~HttpTransport() = default;
  // Starts a GET of `url` (already checked to be http or https). Returns an id for cancel().
  virtual std::uint64_t start(const std::string& url, const HttpOptions& options, Finish finish) = 0;
  // Aborts the transfer; unknown or finished ids are ignored.
  virtual void cancel(std::uint64_t id) = 0;
};

// The libcurl transport: one worker thread running a curl multi handle, started on first use and
// joined when the transport dies. http and https only, TLS verification on, at most 5 redirects.
std::shared_ptr<HttpTransport> makeCurlHttpTransport();

// Routes httpGet to `transport` (a FakeHttp in tests); null restores the process-wide libcurl
// transport. Returns the transport that was routed to before.
std::shared_ptr<HttpTransport> setHttpTransport(std::shared_ptr<HttpTransport> transport);
std::shared_ptr<HttpTransport> httpTransport();

}  // namespace engine::net
