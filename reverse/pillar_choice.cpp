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

// The pair number of a stem and of a branch from the six of its polarity, by their list indexes.
int pairOfListed(int stemIndex, int branchIndex) {
  const vestrel::Stem stem(stemIndex + 1);
  const int branch = branchesOfPolarity(stem.number())[static_cast<unsigned>(branchIndex)];
  const auto pillar = pillarOf(stem, vestrel::Branch(branch));
  return pillar ? pillar->cycleNumber() : 0;
}

// The number a list holds for a name that was read, 0 (no entry) for one that was not.
int listedNumber(const std::optional<vestrel::Branch>& branch) { return branch ? branch->number() : 0; }
int listedNumber(const std::optional<vestrel::Pillar>& pillar) { return pillar ? pillar->cycleNumber() : 0; }

ListReading refuse(const char* listName) {
  return {std::nullopt, std::string("请从列表中选择") + listName + "。"};
}

}  // namespace

BirthQuery queryOf(const PillarChoice& c) {
  return {pairOfListed(c.yearStemIndex, c.yearBranchIndex), c.monthIndex,
          pairOfListed(c.dayStemIndex, c.dayBranchIndex), c.hourIndex,
          c.lateZiHour && c.hourIndex == 0};
}

ListReading readListTexts(const ListTexts& t) {
  PillarChoice c;
  const auto yearStem = stemNamed(t.yearStem);
  if (!yearStem) return refuse("年干");
  c.yearStemIndex = yearStem->number() - 1;
  c.yearBranchIndex = indexOf(branchesOfPolarity(yearStem->number()), listedNumber(branchNamed(t.yearBranch)));
  if (c.yearBranchIndex < 0) return refuse("年支");
  c.monthIndex = indexOf(monthPairsOfYearStem(yearStem->number()), listedNumber(pillarNamed(t.month)));
  if (c.monthIndex < 0) return refuse("月柱");
  const auto dayStem = stemNamed(t.dayStem);
  if (!dayStem) return refuse("日干");
  c.dayStemIndex = dayStem->number() - 1;
  c.dayBranchIndex = indexOf(branchesOfPolarity(dayStem->number()), listedNumber(branchNamed(t.dayBranch)));
  if (c.dayBranchIndex < 0) return refuse("日支");
  c.hourIndex = indexOf(hourPairsOfDayStem(dayStem->number()), listedNumber(pillarNamed(t.hour)));
  if (c.hourIndex < 0) return refuse("时柱");
  return {c, {}};
}

}  // namespace tess
