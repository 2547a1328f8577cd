#include "casting/chart_details_of.h"

namespace tess {

ChartDetailsInput detailsInput(const ChartRequest& request, const ChartState& chart) {
  ChartDetailsInput in;
  in.year = chart.pillars.year;
  in.month = chart.pillars.month;
  in.day = chart.pillars.day;
  in.hour = chart.pillars.hour;
  in.sex = request.sex;
  // Nominal ages count from the picked day's year, as the luck and annual pillars do.
  in.birthYear = request.pickedDate.year();
  if (chart.luckAge) in.luckStartYear = chart.luckStartYear;
  return in;
}

}  // namespace tess
