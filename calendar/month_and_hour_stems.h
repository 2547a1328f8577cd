#pragma once
// The stems the months of a year and the hours of a day take, by the year's and the day's stem.
#include "calendar/stem_branch.h"

namespace vestrel {

// 五虎遁: the month on `branch` in a year of stem `yearStem`. The 寅 month of a 甲 or 己 year is
// 丙寅 (乙庚 戊寅, 丙辛 庚寅, 丁壬 壬寅, 戊癸 甲寅), and each month after it takes the next
// stem, so 子 and 丑 are that year's eleventh and twelfth months.
constexpr Pillar monthPillarOfYear(Stem yearStem, Branch branch) {
  const int tigerStem = 2 * ((yearStem.number() - 1) % 5) + 3;
  const int monthsAfterTiger = ((branch.number() - 3) % 12 + 12) % 12;
  return Pillar{Stem::cyclic(tigerStem + monthsAfterTiger), branch};
}

// 五鼠遁: the hour on `branch` of a day of stem `dayStem`. The 子 hour of a 甲 or 己 day is 甲子
// (乙庚 丙子, 丙辛 戊子, 丁壬 庚子, 戊癸 壬子), and each hour after it takes the next stem.
constexpr Pillar hourPillarOfDay(Stem dayStem, Branch branch) {
  const int ratStem = 2 * ((dayStem.number() - 1) % 5) + 1;
  return Pillar{Stem::cyclic(ratStem + branch.number() - 1), branch};
}

}  // namespace vestrel
