#include "reverse/pillar_choice.h"

#include <algorithm>
#include <array>

#include "vocabulary/vocabulary.h"
#include "reverse/pillar_lists.h"

namespace tess {

namespace {

template <std::size_t N>
int indexOf(const std::array<int, N>& entries, int value) {
  const auto at = std::find(entries.begin(), entries.end(), value);
  return at == entries.end() ? -1 : static_cast<int>(at - entries.begin());
}

ListReading refuse(const char* listName) {
  return {std::nullopt, std::string("请从列表中选择") + listName + "。"};
}

}  // namespace

BirthQuery queryOf(const PillarChoice& c) {
  const int yearStem = c.yearStemIndex + 1;
  const int dayStem = c.dayStemIndex + 1;
  const auto at = [](const std::array<int, 6>& a, int i) { return a[static_cast<unsigned>(i)]; };
  return {pairOf(yearStem, at(branchesOfPolarity(yearStem), c.yearBranchIndex)), c.monthIndex,
          pairOf(dayStem, at(branchesOfPolarity(dayStem), c.dayBranchIndex)), c.hourIndex,
          c.lateZiHour && c.hourIndex == 0};
}

ListReading readListTexts(const ListTexts& t) {
  PillarChoice c;
  const int yearStem = stemNumber(t.yearStem);
  if (yearStem == 0) return refuse("年干");
  c.yearStemIndex = yearStem - 1;
  c.yearBranchIndex = indexOf(branchesOfPolarity(yearStem), branchNumber(t.yearBranch));
  if (c.yearBranchIndex < 0) return refuse("年支");
  c.monthIndex = indexOf(monthPairsOfYearStem(yearStem), pairPosition(t.month));
  if (c.monthIndex < 0) return refuse("月柱");
  const int dayStem = stemNumber(t.dayStem);
  if (dayStem == 0) return refuse("日干");
  c.dayStemIndex = dayStem - 1;
  c.dayBranchIndex = indexOf(branchesOfPolarity(dayStem), branchNumber(t.dayBranch));
  if (c.dayBranchIndex < 0) return refuse("日支");
  c.hourIndex = indexOf(hourPairsOfDayStem(dayStem), pairPosition(t.hour));
  if (c.hourIndex < 0) return refuse("时柱");
  return {c, {}};
}

}  // namespace tess
