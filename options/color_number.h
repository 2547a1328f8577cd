#pragma once
// Colours as the program stores them: red + 256 × green + 65536 × blue.
#include <QColor>
#include <cstdint>

namespace tess {

inline QColor colorFromNumber(std::uint32_t n) {
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

inline std::uint32_t numberFromColor(const QColor& c) {
  return std::uint32_t(c.red()) + 256u * std::uint32_t(c.green()) + 65536u * std::uint32_t(c.blue());
}

}  // namespace tess
