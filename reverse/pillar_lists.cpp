#include "reverse/pillar_lists.h"

#include "vocabulary/vocabulary.h"

namespace tess {

namespace {

// Pair position of the 寅 month and of the 子 hour, by stem (甲己, 乙庚, 丙辛, 丁壬, 戊癸).
constexpr std::array<int, 5> kFirstMonthPair = {3, 15, 27, 39, 51};
constexpr std::array<int, 5> kFirstHourPair = {1, 13, 25, 37, 49};

std::array<int, 12> twelveFrom(int firstPair) {
  std::array<int, 12> pairs{};
  for (int i = 0; i < 12; ++i) pairs[static_cast<unsigned>(i)] = (firstPair - 1 + i) % kPairCount + 1;
  return pairs;
}

unsigned stemGroup(int stem) { return static_cast<unsigned>((stem - 1) % 5); }

}  // namespace

std::array<int, 6> branchesOfPolarity(int stem) {
  std::array<int, 6> branches{};
  const int first = vestrel::Stem(stem).isYang() ? 1 : 2;
  for (int i = 0; i < 6; ++i) branches[static_cast<unsigned>(i)] = first + 2 * i;
  return branches;
}

std::array<int, 12> monthPairsOfYearStem(int yearStem) {
  return twelveFrom(kFirstMonthPair[stemGroup(yearStem)]);
}

std::array<int, 12> hourPairsOfDayStem(int dayStem) {
  return twelveFrom(kFirstHourPair[stemGroup(dayStem)]);
}

CandidateYears candidateYearsOfPair(int yearPair) {
  const int first = yearPair + 1923;
  return {{first, first + 60, first + 120, first + 180}};
}

}  // namespace tess
