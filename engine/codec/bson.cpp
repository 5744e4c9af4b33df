#include "engine/codec/bson.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bson {
namespace {

static_assert(std::endian::native == std::endian::little, "BSON is little-endian; add byte swaps");

enum Type : std::uint8_t {
  kDouble = 0x01,
  kString = 0x02,
  kDocument = 0x03,
  kArray = 0x04,
  kBinary = 0x05,
  kUndefined = 0x06,
  kBool = 0x08,
  kDateTime = 0x09,
  kNull = 0x0A,
  kInt32 = 0x10,
  kInt64 = 0x12,
};

constexpr std::size_t kMaxSize = std::numeric_limits<std::int32_t>::max();

std::string hex(std::uint8_t v) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[v >> 4] + digits[v & 15];
}

// ---- encode ----

class Writer {
 public:
  explicit Writer(IntWidth width) : width_(width) {}

  Bytes take() { return std::move(out_); }

  void document(const Json& value, int depth) {
    if (depth > kMaxDepth) throw Error("bson::encode: nesting deeper than " + std::to_string(kMaxDepth));
    const std::size_t start = out_.size();
    put32(0);
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) element(it.key(), it.value(), depth);
    } else {
      std::size_t index = 0;
      for (const auto& member : value) element(std::to_string(index++), member, depth);
    }
    out_.push_back(0);
    const std::size_t size = out_.size() - start;
    if (size > kMaxSize) throw Error("bson::encode: document larger than 2 GiB");
    const auto n = static_cast<std::int32_t>(size);
    std::memcpy(out_.data() + start, &n, 4);
  }

 private:
  static bool isDate(const Json& v) {
    if (!v.is_object() || v.size() != 1) return false;
    const auto it = v.begin();
    if (it.key() != "$date") return false;
    const Json& inner = it.value();
    if (inner.is_number_integer() && !inner.is_number_unsigned()) return true;
    return inner.is_number_unsigned() &&
           inner.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  }

  void element(std::string_view key, const Json& v, int depth) {
    const std::size_t typeAt = out_.size();
    out_.push_back(0);
    if (key.find('\0') != std::string_view::npos) {
      throw Error("bson::encode: member name contains NUL");
    }
    if (const std::size_t bad = text::firstInvalidUtf8(key); bad != std::string_view::npos) {
      throw Error("bson::encode: a member name under \"" + path() + "\" is not valid UTF-8 (byte " +
                  hex(static_cast<std::uint8_t>(key[bad])) + " at offset " + std::to_string(bad) + " of the name)");
    }
    out_.insert(out_.end(), key.begin(), key.end());
    out_.push_back(0);
    path_.push_back(key);
    out_[typeAt] = value(v, depth);
    path_.pop_back();
  }

  // The member names leading to the value being written, as "/a/0/b", for error texts.
  std::string path() const {
    std::string out;
    for (std::string_view key : path_) {
      out += '/';
      out += key;
    }
    return out.empty() ? "/" : out;
  }

  // Writes the value's bytes and returns its type code.
  std::uint8_t value(const Json& v, int depth) {
    using T = Json::value_t;
    switch (v.type()) {
      case T::null:
        return kNull;
      case T::boolean:
        out_.push_back(v.get<bool>() ? 1 : 0);
        return kBool;
      case T::number_integer:
        return integer(v.get<std::int64_t>());
      case T::number_unsigned: {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          return integer(static_cast<std::int64_t>(u));
        }
        putDouble(static_cast<double>(u));
        return kDouble;
      }
      case T::number_float:
        putDouble(v.get<double>());
        return kDouble;
      case T::string: {
        const auto& s = v.get_ref<const Json::string_t&>();
        if (s.size() >= kMaxSize) throw Error("bson::encode: string larger than 2 GiB");
        // A strict peer refuses a document holding a malformed string, so it is never written.
        if (const std::size_t bad = text::firstInvalidUtf8(s); bad != std::string::npos) {
          throw Error("bson::encode: the string at \"" + path() + "\" is not valid UTF-8 (byte " +
                      hex(static_cast<std::uint8_t>(s[bad])) + " at offset " + std::to_string(bad) + ")");
        }
        put32(static_cast<std::int32_t>(s.size() + 1));
        out_.insert(out_.end(), s.begin(), s.end());
        out_.push_back(0);
        return kString;
      }
      case T::binary: {
        const auto& b = v.get_binary();
        if (b.size() > kMaxSize) throw Error("bson::encode: binary larger than 2 GiB");
        const std::uint64_t subtype = b.has_subtype() ? b.subtype() : 0;
        if (subtype > 255) throw Error("bson::encode: binary subtype " + std::to_string(subtype) + " above 255");
        put32(static_cast<std::int32_t>(b.size()));
        out_.push_back(static_cast<std::uint8_t>(subtype));
        out_.insert(out_.end(), b.begin(), b.end());
        return kBinary;
      }
      case T::object:
        if (isDate(v)) {
          put64(v.begin()->get<std::int64_t>());
          return kDateTime;
        }
        document(v, depth + 1);
        return kDocument;
      case T::array:
        document(v, depth + 1);
        return kArray;
      case T::discarded:
        break;
    }
    throw Error("bson::encode: value cannot be written (discarded)");
  }

  std::uint8_t integer(std::int64_t i) {
    if (width_ == IntWidth::Int32WhenFits && i >= std::numeric_limits<std::int32_t>::min() &&
        i <= std::numeric_limits<std::int32_t>::max()) {
      put32(static_cast<std::int32_t>(i));
      return kInt32;
    }
    put64(i);
    return kInt64;
  }

  void put32(std::int32_t v) { putRaw(&v, 4); }
  void put64(std::int64_t v) { putRaw(&v, 8); }
  void putDouble(double v) { putRaw(&v, 8); }
  void putRaw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }

  IntWidth width_;
  Bytes out_;
  std::vector<std::string_view> path_;  // names of the members being written, outermost first
};

// ---- decode ----

// Finds a repeated member name among the members read so far of one object: by a scan while
// the object is small, then through an open-addressing index of positions (the names are views
// into the input or into the reader's mended names), which keeps a 2000-member object linear.
class NameIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The position of `key` among names[0, count), else kNone; `at(i)` answers the i-th name.
  template <typename NameAt>
  std::size_t find(std::string_view key, std::size_t count, const NameAt& at) {
    if (count < kScanLimit) {
      for (std::size_t i = 0; i < count; ++i) {
        if (at(i) == key) return i;
      }
      return kNone;
    }
    if (2 * count >= slots_.size()) rebuild(count, at);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash(key) & mask;; s = (s + 1) & mask) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) return kNone;
      if (at(slot - 1) == key) return slot - 1;
    }
  }

  // Records that names[count - 1] was appended (after a find that answered kNone).
  template <typename NameAt>
  void added(std::size_t count, const NameAt& at) {
    if (slots_.empty()) return;  // still scanning; the index is built when first needed
    if (2 * count >= slots_.size()) {
      rebuild(count, at);
      return;
    }
    insert(at(count - 1), count - 1);
  }

 private:
  static constexpr std::size_t kScanLimit = 16;

  static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  template <typename NameAt>
  void rebuild(std::size_t count, const NameAt& at) {
    std::size_t size = 64;
    while (size < 4 * count) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < count; ++i) insert(at(i), i);
  }

  void insert(std::string_view key, std::size_t i) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = hash(key) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }

  std::vector<std::uint32_t> slots_;  // position + 1, 0 for an empty slot
};

// Reads within [pos_, end) of the caller's buffer; every read checks the bytes left first.
class Reader {
 public:
  explicit Reader(ByteView bytes) : bytes_(bytes) {}

  // Reads the document starting at pos_ that must end at or before `limit`. The members are
  // gathered on the reader's stack and moved into a container of exactly their number, so no
  // container grows (an ordered map growing copies its members, values and all).
  Json document(std::size_t limit, int depth, bool isArray) {
    if (depth > kMaxDepth) fail("nesting deeper than " + std::to_string(kMaxDepth));
    const std::size_t start = pos_;
    const std::int32_t declared = read32(limit);
    if (declared < 5) fail("document length " + std::to_string(declared) + " is below 5");
    if (static_cast<std::size_t>(declared) > limit - start) {
      fail("document length " + std::to_string(declared) + " exceeds the " +
           std::to_string(limit - start) + " bytes left");
    }
    const std::size_t end = start + static_cast<std::size_t>(declared);
    const std::size_t body = end - 1;  // the terminating NUL
    const std::size_t base = stack_.size();
    NameIndex names;
    const auto nameAt = [this, base](std::size_t i) { return stack_[base + i].key; };
    while (pos_ < body) {
      const std::uint8_t type = bytes_[pos_++];
      const std::size_t keyAt = pos_;
      std::string_view key = cstring(body);
      if (isArray) {
        Json v = value(type, body, depth);
        stack_.push_back(Entry{{}, std::move(v)});
        continue;
      }
      key = name(key, keyAt);
      Json v = value(type, body, depth);
      const std::size_t count = stack_.size() - base;
      if (const std::size_t at = names.find(key, count, nameAt); at != NameIndex::kNone) {
        stack_[base + at].value = std::move(v);
      } else {
        stack_.push_back(Entry{key, std::move(v)});
        names.added(count + 1, nameAt);
      }
    }
    if (pos_ != body || bytes_[body] != 0) fail("document is not terminated by NUL");
    pos_ = end;
    return gather(base, isArray);
  }

  std::size_t pos() const { return pos_; }

  // One line for the whole document when any of its texts had to be mended.
  void reportMended() const {
    if (mended_ == 0) return;
    log::warn("bson::decode: invalid UTF-8 in " + std::to_string(mended_) +
              " member name(s) or string(s), the first at offset " + std::to_string(firstMendedAt_) +
              "; read with U+FFFD for each invalid sequence");
  }

 private:
  // Text that is not well-formed UTF-8 is taken with U+FFFD for each invalid sequence, so every
  // decoded value prints and encodes again.
  bool wellFormed(std::string_view raw, std::size_t at) {
    if (text::firstInvalidUtf8(raw) == std::string_view::npos) return true;
    if (mended_++ == 0) firstMendedAt_ = at;
    return false;
  }

  // A member name as kept: the view into the input, or into the mended copies, which live as
  // long as the reader.
  std::string_view name(std::string_view raw, std::size_t at) {
    if (wellFormed(raw, at)) return raw;
    return mendedNames_.emplace_back(text::replaceInvalidUtf8(raw));
  }

  struct Entry {
    std::string_view key;  // empty for an array element
    Json value;
  };

  // The entries from `base` up as one array or object, taken off the stack.
  Json gather(std::size_t base, bool isArray) {
    const std::size_t n = stack_.size() - base;
    Json result(isArray ? Json::value_t::array : Json::value_t::object);
    if (isArray) {
      auto& list = result.get_ref<Json::array_t&>();
      list.reserve(n);
      for (std::size_t i = base; i < stack_.size(); ++i) list.push_back(std::move(stack_[i].value));
    } else {
      // Emplaced on the map's list directly: the names are already known to differ.
      auto& list = static_cast<Json::object_t::Container&>(result.get_ref<Json::object_t&>());
      list.reserve(n);
      for (std::size_t i = base; i < stack_.size(); ++i) {
        list.emplace_back(std::string(stack_[i].key), std::move(stack_[i].value));
      }
    }
    stack_.resize(base);
    return result;
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw Error("bson::decode: " + why + " at offset " + std::to_string(pos_));
  }

  void need(std::size_t n, std::size_t limit) const {
    if (pos_ > limit || n > limit - pos_) fail("value runs past the end of its document");
  }

  std::int32_t read32(std::size_t limit) {
    need(4, limit);
    std::int32_t v;
    std::memcpy(&v, bytes_.data() + pos_, 4);
    pos_ += 4;
    return v;
  }

  std::int64_t read64(std::size_t limit) {
    need(8, limit);
    std::int64_t v;
    std::memcpy(&v, bytes_.data() + pos_, 8);
    pos_ += 8;
    return v;
  }

  // A view into the input, which outlives the decode.
  std::string_view cstring(std::size_t limit) {
    if (pos_ >= limit) fail("member name runs past the end of its document");
    const void* nul = std::memchr(bytes_.data() + pos_, 0, limit - pos_);
    if (!nul) fail("member name is not terminated by NUL");
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + pos_);
    const std::size_t n = static_cast<const char*>(nul) - start;
    pos_ += n + 1;
    return std::string_view(start, n);
  }

  Json value(std::uint8_t type, std::size_t limit, int depth) {
    switch (type) {
      case kDouble: {
        const std::int64_t bits = read64(limit);
        return Json(std::bit_cast<double>(bits));
      }
      case kString: {
        const std::int32_t n = read32(limit);
        if (n < 1) fail("string length " + std::to_string(n) + " is below 1");
        need(static_cast<std::size_t>(n), limit);
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + pos_);
        if (start[n - 1] != '\0') fail("string is not terminated by NUL");
        const std::string_view raw(start, static_cast<std::size_t>(n - 1));
        const std::size_t at = pos_;
        pos_ += static_cast<std::size_t>(n);
        return Json(wellFormed(raw, at) ? std::string(raw) : text::replaceInvalidUtf8(raw));
      }
      case kDocument:
      case kArray:
        return document(limit, depth + 1, type == kArray);
      case kBinary: {
        const std::int32_t n = read32(limit);
        if (n < 0) fail("binary length " + std::to_string(n) + " is negative");
        need(1 + static_cast<std::size_t>(n), limit);
        const std::uint8_t subtype = bytes_[pos_++];
        const auto* start = bytes_.data() + pos_;
        pos_ += static_cast<std::size_t>(n);
        return Json::binary(std::vector<std::uint8_t>(start, start + n), subtype);
      }
      case kUndefined:
      case kNull:
        return Json(nullptr);
      case kBool: {
        need(1, limit);
        const std::uint8_t b = bytes_[pos_];
        if (b > 1) fail("bool byte " + hex(b) + " is neither 0 nor 1");
        ++pos_;
        return Json(b == 1);
      }
      case kDateTime: {
        Json date = Json::object();
        date["$date"] = read64(limit);
        return date;
      }
      case kInt32:
        return Json(read32(limit));
      case kInt64:
        return Json(read64(limit));
      default:
        fail("unsupported type " + hex(type));
    }
  }

  ByteView bytes_;
  std::size_t pos_ = 0;
  std::vector<Entry> stack_;             // members read and not yet gathered, innermost document last
  std::deque<std::string> mendedNames_;  // a deque keeps the views into it valid
  std::size_t mended_ = 0;
  std::size_t firstMendedAt_ = 0;
};

}  // namespace

Bytes encode(const Json& object, IntWidth width) {
  if (!object.is_object()) throw Error(std::string("bson::encode: top level is ") + object.type_name() + ", not an object");
  Writer writer(width);
  writer.document(object, 1);
  return writer.take();
}

Json decodeFirst(ByteView bytes) {
  Reader reader(bytes);
  Json result = reader.document(bytes.size(), 1, false);
  reader.reportMended();
  return result;
}

Json decode(ByteView bytes) {
  Reader reader(bytes);
  Json result = reader.document(bytes.size(), 1, false);
  if (reader.pos() != bytes.size()) {
    throw Error("bson::decode: " + std::to_string(bytes.size() - reader.pos()) +
                " bytes after the end of the document");
  }
  reader.reportMended();
  return result;
}

}  // namespace engine::bson
