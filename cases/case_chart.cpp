#include "cases/case_chart.h"

#include <algorithm>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_details_of.h"
#include "vocabulary/vocabulary.h"

namespace tess::cases {

namespace {

void addDetails(const ChartDetailsInput& input, CaseChart& out) {
  const ChartDetailsResult result = chartDetails(input);
  if (!result.details) return;
  std::array<bool, kStarCount> stars{};
  for (const PillarDetails& p : result.details->pillars)
    for (const StarOnPillar& s : p.stars) stars[std::size_t(s.star)] = true;
  for (int i = 0; i < kStarCount; ++i)
    if (stars[std::size_t(i)]) out.stars.push_back(static_cast<Star>(i));
  std::array<bool, kRelationKindCount> kinds{};
  for (const ChartRelation& r : result.details->relations) kinds[std::size_t(r.kind)] = true;
  for (int i = 0; i < kRelationKindCount; ++i)
    if (kinds[std::size_t(i)]) out.relations.push_back(static_cast<RelationKind>(i));
}

}  // namespace

std::optional<ChartState> recastCase(const CaseRecord& record) {
  ChartRequest request = record.request;
  request.summerTime = record.summerTime;
  request.precise = record.precise;
  // What only the report's text needs takes no part in the pillars.
  request.withBoneWeight = false;
  vestrel::EngineCalendar calendar(request.pickedDate.toAutomation(),
                                   request.precise ? vestrel::CalendarKind::Precise
                                                   : vestrel::CalendarKind::Standard);
  ChartState state;
  if (!castChart(request, calendar, state)) return std::nullopt;
  return state;
}

CaseChart caseChartOf(const CaseRecord& record, bool recast) {
  CaseChart out;
  if (recast) {
    if (const auto state = recastCase(record)) {
      out.pillars = pillarTexts(state->pillars);
      const FourPillars& written = record.pillars;
      out.pillarsMismatch = written != FourPillars{} && written != out.pillars;
      out.verdict = std::string(verdictName(state->strength.verdict));
      addDetails(detailsInput(record.request, *state), out);
      return out;
    }
  }
  out.pillars = record.pillars;
  out.verdict = record.verdict;
  const auto year = pillarNamed(record.pillars.year), month = pillarNamed(record.pillars.month),
             day = pillarNamed(record.pillars.day), hour = pillarNamed(record.pillars.hour);
  if (!year || !month || !day || !hour) return out;
  ChartDetailsInput input;
  input.year = *year;
  input.month = *month;
  input.day = *day;
  input.hour = *hour;
  input.sex = record.request.sex;
  input.birthYear = record.request.pickedDate.year();
  // Without a cast there is no start of luck; the luck grid is not indexed, so any start does.
  input.luckStartYear = input.birthYear;
  addDetails(input, out);
  return out;
}

}  // namespace tess::cases
