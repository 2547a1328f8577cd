#pragma once
// The year-by-year fortune texts of the report (流年运程).
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace tess {

// AnnualFortuneTexts[annual][luck]: the text for a year whose stem bears ten god `annual` and
// whose luck pillar's stem bears ten god `luck`, both numbered 1..10 in the ten-god order
// 比 劫 食 伤 财 才 杀 官 枭 印 and both seen from the day stem. Each text reads "流年" + the full
// name of the annual ten god + "，" + a quoted couplet + a comment on the year.
extern const OneBased<OneBased<std::string_view, kTenGodCount>, kTenGodCount> AnnualFortuneTexts;

// The text for a year whose stem bears `annual` under a luck pillar whose stem bears `luck`.
std::string_view annualFortuneText(TenGod annual, TenGod luck);

}  // namespace tess
