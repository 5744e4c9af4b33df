#include "engine/ui/rich_text.hpp"

#include <cctype>

namespace engine::ui::richText {
namespace {

struct Tag {
  enum Kind { Color, Bold, Italic, Size } kind;
  bool closing = false;
  engine::Color color;
  int size = 0;
  std::size_t length = 0;  // bytes of the tag in the markup
};

std::optional<engine::Color> namedColor(std::string_view name) {
  struct Named {
    const char* name;
    engine::Color color;
  };
  static const Named kNames[] = {
      {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  for (const Named& n : kNames) {
    if (name == n.name) return n.color;
  }
  return std::nullopt;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<engine::Color> hexColor(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const int hi = hexDigit(v[1 + i * 2]);
    const int lo = hexDigit(v[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

// A recognised tag starting at markup[pos] == '<'.
std::optional<Tag> readTag(std::string_view s, std::size_t pos) {
  const std::size_t end = s.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = s.substr(pos + 1, end - pos - 1);
  Tag tag{};
  tag.length = end - pos + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "color") tag.kind = Tag::Color;
    else if (body == "b") tag.kind = Tag::Bold;
    else if (body == "i") tag.kind = Tag::Italic;
    else if (body == "size") tag.kind = Tag::Size;
    else return std::nullopt;
    return tag;
  }
  if (body == "b") {
    tag.kind = Tag::Bold;
    return tag;
  }
  if (body == "i") {
    tag.kind = Tag::Italic;
    return tag;
  }
  if (body.starts_with("color=")) {
    std::string_view v = body.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    auto c = v.starts_with("#") ? hexColor(v) : namedColor(v);
    if (!c) return std::nullopt;
    tag.kind = Tag::Color;
    tag.color = *c;
    return tag;
  }
  if (body.starts_with("size=")) {
    std::string_view v = body.substr(5);
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    tag.kind = Tag::Size;
    tag.size = n;
    return tag;
  }
  return std::nullopt;
}

// An entity at s[pos] == '&': its character and length.
bool readEntity(std::string_view s, std::size_t pos, char& out, std::size_t& length) {
  struct E {
    const char* text;
    char ch;
  };
  for (E e : {E{"&lt;", '<'}, E{"&gt;", '>'}, E{"&amp;", '&'}}) {
    const std::string_view t(e.text);
    if (s.substr(pos, t.size()) == t) {
      out = e.ch;
      length = t.size();
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Run> parse(std::string_view s) {
  std::vector<Run> runs;
  std::vector<engine::Color> colors;
  std::vector<int> sizes;
  int bold = 0;
  int italic = 0;
  Run current;
  auto style = [&] {
    Run r;
    if (!colors.empty()) r.color = colors.back();
    r.bold = bold > 0;
    r.italic = italic > 0;
    r.size = sizes.empty() ? 0 : sizes.back();
    return r;
  };
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current = style();
  };
  current = style();
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      if (auto tag = readTag(s, i)) {
        flush();
        switch (tag->kind) {
          case Tag::Color:
            if (!tag->closing) colors.push_back(tag->color);
            else if (!colors.empty()) colors.pop_back();
            break;
          case Tag::Bold: bold = tag->closing ? (bold > 0 ? bold - 1 : 0) : bold + 1; break;
          case Tag::Italic: italic = tag->closing ? (italic > 0 ? italic - 1 : 0) : italic + 1; break;
          case Tag::Size:
            if (!tag->closing) sizes.push_back(tag->size);
            else if (!sizes.empty()) sizes.pop_back();
            break;
        }
        current = style();
        i += tag->length;
        continue;
      }
    } else if (s[i] == '&') {
      char ch = 0;
      std::size_t length = 0;
      if (readEntity(s, i, ch, length)) {
        current.text.push_back(ch);
        i += length;
        continue;
      }
    }
    current.text.push_back(s[i]);
    ++i;
  }
  if (!current.text.empty()) runs.push_back(current);
  return runs;
}

std::string strip(std::string_view markup) {
  std::string out;
  for (const Run& r : parse(markup)) out += r.text;
  return out;
}

std::string escape(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  for (char c : plain) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace engine::ui::richText
