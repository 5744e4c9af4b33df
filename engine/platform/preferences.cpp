/*
 * Keeps typed settings in a sorted map, fills it from a JSON file at construction and rewrites the
 * whole file on save. Setters, remove and clear end in changed, which marks the map dirty and,
 * with write-through on, saves at once. Two flags drive save: one for unsaved changes, the other
 * for a file on disk that could not be fully read and must be renamed away before it is replaced.
 * Loading never writes, so a damaged file stays in place until the first save.
 */
#include "engine/platform/preferences.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/codec/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/platform/files.hpp"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

// Sorted-map JSON on purpose: member look-up stays logarithmic for a file of many entries.
using MapJson = nlohmann::json;

// A float written through its shortest text, so 0.1f is stored as 0.1 and reads back exactly.
double storedFloat(float value) {
  // Widening 0.1f directly would store 0.10000000149011612. Its shortest text is 0.1, which parses
  // to the double 0.1 and rounds back to 0.1f on load. Should the parse fail, d keeps the widened
  // value.
  std::string t = text::shortest(value);
  double d = value;
  std::from_chars(t.data(), t.data() + t.size(), d);
  return d;
}

// The replace handler matters because dump otherwise throws on a string that is not valid UTF-8,
// and callers may store arbitrary bytes.
std::string jsonText(const MapJson& value) { return value.dump(-1, ' ', false, MapJson::error_handler_t::replace); }

std::optional<int> asInt(const MapJson& value) {
  // Unsigned is tested first because is_number_integer is true for it as well. The value
  // 3000000000 fits 64 bits but not int, so it yields nullopt instead of wrapping.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
  } else if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

// file_ is built from the member folder_, since the parameter has been moved from by then. This
// depends on folder_ being declared before file_.
Preferences::Preferences(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) { load(); }

void Preferences::load() {
  std::error_code ec;
  auto status = fs::status(file_, ec);
  // No file is the normal first run: the map starts empty, without a warning and with nothing to
  // set aside.
  if (status.type() == fs::file_type::not_found) return;

  std::string problem;
  std::optional<std::string> text;
  if (status.type() != fs::file_type::regular) {
    problem = "it is not a regular file";
  } else if (auto n = files::size(file_); n && *n > kMaxFileBytes) {
    problem = "it is " + std::to_string(*n) + " bytes, over the limit of " + std::to_string(kMaxFileBytes);
  } else if (text = files::readText(file_, kMaxFileBytes); !text) {
    problem = "it cannot be read";
  }

  MapJson doc;
  if (problem.empty()) {
    if (std::string why = json::checkText(*text); !why.empty()) {
      problem = "it is not JSON (" + why + ")";
    } else if (doc = MapJson::parse(*text, nullptr, false); doc.is_discarded()) {
      // With exceptions turned off, parse reports failure as a discarded value, so it must be
      // tested before doc is used.
      problem = "it is not JSON";
    } else if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
      problem = std::string("its format is not \"") + kFormat + "\"";
    } else if (!doc.contains("entries") || !doc["entries"].is_object()) {
      problem = "it has no \"entries\" object";
    }
  }
  if (!problem.empty()) {
    keepAside_ = true;
    log::warn("Preferences: " + file_.string() + " starts empty because " + problem +
              "; it is kept as " + kFileName + ".corrupt when preferences are next saved");
    return;
  }

  int skipped = 0;
  for (const auto& [key, entry] : doc["entries"].items()) {
    // An entry holds exactly one member, whose name is the type tag, as in {"i": 4}. Anything else
    // is counted and passed over, and the other entries still load.
    if (!entry.is_object() || entry.size() != 1) {
      ++skipped;
      continue;
    }
    auto member = entry.begin();
    const std::string& tag = member.key();
    const MapJson& value = member.value();
    if (tag == "s" && value.is_string()) {
      entries_.emplace(key, value.get<std::string>());
    } else if (auto i = tag == "i" ? asInt(value) : std::nullopt) {
      entries_.emplace(key, *i);
    } else if (tag == "f" && value.is_number() && std::isfinite(value.get<double>()) &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
      entries_.emplace(key, static_cast<float>(value.get<double>()));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    // The file still holds them; keep it aside before the first rewrite drops them.
    keepAside_ = true;
    log::warn("Preferences: " + file_.string() + ": skipped " + std::to_string(skipped) +
              " malformed entries; the file is kept as " + kFileName + ".corrupt when next saved");
  }
}

int Preferences::getInt(std::string_view key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  // The stored type must match exactly: a key holding the float 4.0 gives the fallback, not 4.
  // getFloat and getString follow the same rule.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
  auto it = entries_.find(key);
  // Setting an equal value costs no disk write. Variants compare their type as well, so int 4 over
  // float 4.0 counts as a change and replaces the type.
  if (it != entries_.end() && it->second == Value(value)) return;
  entries_.insert_or_assign(std::string(key), value);
  changed();
}

void Preferences::setFloat(std::string_view key, float value) {
  // JSON has no form for infinity or NaN; the library would write null, which load would then skip
  // as malformed.
  if (!std::isfinite(value)) {
    log::warn("Preferences::setFloat: refused a non-finite value for '" + std::string(key) + "'");
    return;
  }
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second == Value(value)) return;
  entries_.insert_or_assign(std::string(key), value);
  changed();
}

void Preferences::setString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second == Value(std::string(value))) return;
  entries_.insert_or_assign(std::string(key), std::string(value));
  changed();
}

bool Preferences::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Preferences::remove(std::string_view key) {
  auto it = entries_.find(key);
  // Removing an absent key leaves the map as it was, so nothing is written.
  if (it == entries_.end()) return;
  entries_.erase(it);
  changed();
}

void Preferences::clear() {
  // An empty map is not enough to stop here: after a failed load the file still holds the old
  // bytes, and clearing must go on to move it aside.
  if (entries_.empty() && !keepAside_) return;
  entries_.clear();
  changed();
}

// The result of save is not passed on to the setter's caller. If it fails, dirty_ stays set and
// the next change or save tries again.
void Preferences::changed() {
  dirty_ = true;
  if (writeThrough_) save();
}

bool Preferences::save() {
  if (!dirty_ && !keepAside_) return true;
  if (!files::makeDir(folder_)) return false;
  if (keepAside_) {
    fs::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    fs::rename(file_, aside, ec);
    // A failed rename is accepted if the file has since disappeared, as nothing is left to
    // preserve. If it is still there, saving stops so its bytes are not overwritten.
    if (ec && files::exists(file_)) {
      log::error("Preferences: cannot move the unreadable " + file_.string() + " aside (" + ec.message() +
                 "); not overwriting it");
      return false;
    }
    keepAside_ = false;
  }

  // Written by hand, one entry a line, sorted by key; invalid UTF-8 in a string is replaced.
  std::string text = std::string("{\"format\": \"") + kFormat + "\", \"entries\": {";
  // Tells the first entry from the rest, so commas go only between entries. If it is still true
  // after the loop, the map was empty and the closing braces stay on the opening line.
  bool first = true;
  for (const auto& [key, value] : entries_) {
    text += first ? "\n  " : ",\n  ";
    first = false;
    // Keys go through the same escaping as string values, so quotes or control characters in a key
    // cannot break the file.
    text += jsonText(key);
    if (const int* i = std::get_if<int>(&value)) {
      text += ": {\"i\": " + std::to_string(*i) + "}";
    } else if (const float* f = std::get_if<float>(&value)) {
      text += ": {\"f\": " + jsonText(storedFloat(*f)) + "}";
    } else {
      text += ": {\"s\": " + jsonText(std::get<std::string>(value)) + "}";
    }
  }
  text += first ? "}}\n" : "\n}}\n";
  // Atomic, so a crash during the write leaves the previous file or the whole new one.
  if (!files::writeText(file_, text, {.atomic = true})) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine::platform
