#include "reverse/pillar_lists.h"

#include "calendar/month_and_hour_stems.h"
#include "vocabulary/vocabulary.h"

namespace tess {

namespace {

std::array<int, 12> twelveFrom(int firstPair) {
  std::array<int, 12> pairs{};
  for (int i = 0; i < 12; ++i) pairs[static_cast<unsigned>(i)] = (firstPair - 1 + i) % kPairCount + 1;
  return pairs;
}

}  // namespace

std::array<int, 6> branchesOfPolarity(int stem) {
  std::array<int, 6> branches{};
  const int first = vestrel::Stem(stem).isYang() ? 1 : 2;
  for (int i = 0; i < 6; ++i) branches[static_cast<unsigned>(i)] = first + 2 * i;
  return branches;
}

std::array<int, 12> monthPairsOfYearStem(int yearStem) {
  return twelveFrom(vestrel::monthPillarOfYear(vestrel::Stem(yearStem), vestrel::Branch(3)).cycleNumber());
}

std::array<int, 12> hourPairsOfDayStem(int dayStem) {
  return twelveFrom(vestrel::hourPillarOfDay(vestrel::Stem(dayStem), vestrel::Branch(1)).cycleNumber());
}

CandidateYears candidateYearsOfPair(int yearPair) {
  const int first = yearPair + 1923;
  return {{first, first + 60, first + 120, first + 180}};
}

}  // namespace tess
