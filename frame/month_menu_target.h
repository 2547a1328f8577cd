#pragma once
// The month that entry n of the monthly-pillar popup stands for. Entry n begins at the n-th
// sectional solar term counted from 立春, so entries 1..11 are February..December of the menu's
// year and entry 12 is January of the next year; entry 0 (title line, separators) is none.
#include <optional>

namespace tess {

struct YearMonth {
  int year;
  int month;
  bool operator==(const YearMonth&) const = default;
};

inline std::optional<YearMonth> monthMenuTarget(int menuYear, int n) {
  if (n <= 0 || n > 12) return std::nullopt;
  if (n <= 11) return YearMonth{menuYear, n + 1};
  return YearMonth{menuYear + 1, n - 11};
}

}  // namespace tess
