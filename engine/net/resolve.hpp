#pragma once
// IPv4 name look-up.

#include <string>
#include <string_view>

namespace engine::net {

// Writes the first IPv4 answer for `host` as dotted text ("127.0.0.1") into `address`; when the
// look-up fails, accepts `host` itself if it is a numeric dotted address. Returns false (and logs a
// warning, leaving `address` alone) when neither works. Blocks while the system resolver runs, so
// call it off the main thread for names that may go out to DNS. Never throws.
bool resolveIPv4(std::string_view host, std::string& address);

}  // namespace engine::net
