#include "json_output.h"

#include <cmath>
#include <cstdint>

namespace cli {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one (overlong
// forms, surrogates and code points past U+10FFFF are not).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  std::size_t n;
  std::uint32_t cp;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8Length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

namespace {

// The document with every text made valid UTF-8, so the library writes it unchanged.
Json withValidTexts(const Json& document) {
  if (document.is_string()) return validUtf8(document.get_ref<const std::string&>());
  if (document.is_array()) {
    Json out = Json::array();
    for (const Json& item : document) out.push_back(withValidTexts(item));
    return out;
  }
  if (document.is_object()) {
    Json out = Json::object();
    for (const auto& [key, value] : document.items()) out[validUtf8(key)] = withValidTexts(value);
    return out;
  }
  return document;
}

}  // namespace

std::string jsonLine(const Json& document) {
  std::string dumped;
  try {
    dumped = document.dump();
  } catch (const nlohmann::json::type_error&) {  // a text that is not UTF-8
    dumped = withValidTexts(document).dump();
  }
  // The library writes backspace and form feed as \b and \f and leaves DEL as it is; the tool
  // has always written all three as \u00XX.
  std::string out;
  out.reserve(dumped.size());
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const char c = dumped[i];
    if (c == '\x7f') {
      out += "\\u007f";
    } else if (c == '\\' && i + 1 < dumped.size()) {
      const char e = dumped[++i];
      out += e == 'b' ? "\\u0008" : e == 'f' ? "\\u000c" : std::string{'\\', e};
    } else {
      out += c;
    }
  }
  return out;
}

Json jsonNumber(double number) {
  if (!std::isfinite(number)) return nullptr;
  if (number == std::trunc(number) && std::fabs(number) < 1e15)
    return static_cast<std::int64_t>(number);
  return number;
}

std::string oneFieldJson(std::string_view key, std::string_view text) {
  Json document = Json::object();
  document[std::string(key)] = std::string(text);
  return jsonLine(document);
}

}  // namespace cli
