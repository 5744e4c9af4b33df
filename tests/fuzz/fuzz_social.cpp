// The social login's results: a login outcome and a graph answer of any shape (decoded from
// the input's BSON), delivered on the main thread to the waiting callbacks.
#include <cstdint>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/codec/bson.hpp"
#include "engine/services/social_login.hpp"
#include "tests/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = fuzz::Rt();
  engine::Json answer;
  try {
    answer = engine::bson::decode(fuzz::View(data, size));
  } catch (const engine::bson::Error&) {
    return 0;
  }
  engine::services::FakeSocialLogin login;
  login.init({}, {});
  rt.stepFrames(1);
  const auto id = answer.find("id");
  const std::string user = id != answer.end() && id->is_string() ? id->get<std::string>() : std::string();
  login.succeedLogIn(user);
  int done = 0;
  login.logIn({"public_profile"}, [&](const engine::services::LoginResult&) { ++done; });
  rt.stepFrames(1);
  login.respond("/me?fields=name", answer);
  login.graphGet("/me?fields=name", [&](const engine::Json& result, const std::string&) {
    (void)result.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    ++done;
  });
  rt.stepFrames(2);
  if (done != 2) __builtin_trap();
  return 0;
}
