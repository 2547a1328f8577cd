#pragma once
// File names made from a person's name must fit the file system: most allow 255 bytes of UTF-8
// per name. Names are cut to a budget that leaves room for an extension and a counter.
#include <cstddef>
#include <string_view>

namespace tess {

inline constexpr std::size_t kMaxFileNameBytes = 200;

// The longest start of `utf8` of at most `maxBytes` bytes that ends on a character boundary, so
// that no character is split.
constexpr std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes) return utf8;
  std::size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that was cut.
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

}  // namespace tess
