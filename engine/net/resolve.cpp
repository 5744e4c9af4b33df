/*
 * Turns a host name into dotted IPv4 text by asking the system resolver first and parsing the name
 * as a numeric address only if that gives nothing usable.
 */
#include "engine/net/resolve.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <string>

#include "engine/core/log.hpp"

namespace engine::net {

namespace {
constexpr std::size_t kMaxHostLength = 253;  // longest DNS name
}

bool resolveIPv4(std::string_view host, std::string& address) {
  // The C calls below stop at the first NUL, so "a\0b" would otherwise be looked up as "a".
  if (host.empty() || host.size() > kMaxHostLength || host.find('\0') != std::string_view::npos) {
    log::warn("resolveIPv4: host name is empty, longer than 253 characters or holds a NUL");
    return false;
  }
  const std::string name(host);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type avoids a repeated entry per type for the same address; the text
  // returned serves UDP as well.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answers = nullptr;
  const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &answers);
  if (rc == 0) {
    for (const addrinfo* a = answers; a != nullptr; a = a->ai_next) {
      if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
      char text[INET_ADDRSTRLEN] = {};
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
      // The address points into the answer list, so it is turned into text before the list is
      // freed.
      if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) {
        ::freeaddrinfo(answers);
        address = text;
        return true;
      }
    }
    ::freeaddrinfo(answers);
  }
  in_addr numeric{};
  if (::inet_pton(AF_INET, name.c_str(), &numeric) == 1) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &numeric, text, sizeof text);
    address = text;
    return true;
  }
  log::warn("resolveIPv4: cannot resolve '" + name + "': " +
            (rc != 0 ? std::string(::gai_strerror(rc)) : std::string("no IPv4 address")));
  return false;
}

}  // namespace engine::net
