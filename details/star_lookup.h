#pragma once
// Finding the stars of the table (details/stars.h) on the four pillars of a chart.
#include <array>

#include "calendar/luck.h"
#include "calendar/stem_branch.h"
#include "details/stars.h"

namespace tess {

struct PillarStars;

// The stars on each of the four pillars (year, month, day, hour) of a chart; `sex` decides
// 元辰's direction.
void findStars(const std::array<vestrel::Pillar, 4>& pillars, vestrel::Sex sex,
               std::array<PillarStars, 4>& stars);

}  // namespace tess
