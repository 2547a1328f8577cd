#pragma once
// The bone-weight fortune (称骨算命): four traditional weights in whole 钱 (1 两 = 10 钱) for
// the year pillar, the lunar month, the lunar day and the hour branch; their total (21..71
// 钱) selects one of 51 verses. The verses are compiled in from data/bone_verses.txt.
#include <optional>
#include <string>

#include "calendar/stem_branch.h"

namespace tess {

// Total weight in 钱 of one birth. Empty when the lunar month (1..12) or day (1..30) is out of
// range or the year's stem and branch do not form one of the sixty pairs (different parity).
std::optional<int> boneWeightQian(vestrel::Pillar year, int lunarMonth, int lunarDay,
                                  vestrel::Branch hourBranch);

// The verse of a total in 钱 (21..71), lines joined by "\r\n"; empty text outside that range.
const std::string& boneVerse(int totalQian);

// The reading: the verse of the total weight of the birth; the empty text when the inputs
// are out of range (see boneWeightQian). A leap month is passed as its ordinary month number.
std::string readBoneWeight(vestrel::Pillar year, int lunarMonth, int lunarDay,
                           vestrel::Branch hourBranch);

}  // namespace tess
