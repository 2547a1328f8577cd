#include "reverse/reverse_lookup.h"

#include "calendar/datetime.h"
#include "reverse/birth_search.h"
#include "reverse/pillar_lists.h"

namespace tess {

LookupOutcome lookUpBirth(vestrel::ChartCalendar& calendar, const PillarChoice& choice,
                          int candidateYear) {
  const BirthQuery query = queryOf(choice);
  LookupOutcome outcome;
  outcome.everyMatch = searchAllBirthDates(calendar, query);
  if (candidateYear > kLastSearchYear) {
    outcome.resultText = kHiddenYearText;
    return outcome;
  }
  outcome.found = searchBirthDate(calendar, candidateYear, query);
  outcome.resultText = outcome.found                ? formatFoundBirth(*outcome.found)
                       : outcome.everyMatch.empty() ? std::string(kNotFoundText)
                                                    : std::string(kOnlyElsewhereText);
  // The 丑 month of stem year 2100 lies in 2101, past the calendar's last day: shown, not handed on.
  outcome.forForm = outcome.found && vestrel::DateTime::fromAutomation(*outcome.found).year() <= kLastSearchYear;
  return outcome;
}

void handOverToForm(BirthFormTarget& form, double found) { form.takeFoundBirth(found); }

}  // namespace tess
