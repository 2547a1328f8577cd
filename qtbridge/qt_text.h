#pragma once
// The one conversion of the standard C++ rooms' UTF-8 texts into Qt strings.
#include <QString>
#include <string_view>

namespace tess {

inline QString qText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace tess
