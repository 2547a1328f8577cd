// tessarimbolux-cli reverse "甲子 丙寅 戊辰 庚午" [--year Y]: the birth date-times that carry
// four pillars, read and searched as the reverse lookup window does.
#include <charconv>
#include <iostream>

#include "calendar/engine.h"
#include "cli_command.h"
#include "help_texts.h"
#include "reverse/birth_search.h"
#include "reverse/pillar_lists.h"
#include "reverse/reverse_lookup.h"
#include "reverse/typed_pillars.h"

namespace {

constexpr const char* kName = "reverse";

// Joins the visible entries among the four candidate slots with ", " for the error message. If
// only slots 0 and 2 are visible, the text holds just those two years.
std::string yearList(const tess::CandidateYears& years) {
  std::string list;
  for (int i = 0; i < 4; ++i) {
    if (!years.visible(i)) continue;
    if (!list.empty()) list += ", ";
    list += std::to_string(years.years[static_cast<unsigned>(i)]);
  }
  return list;
}

int runReverse(const std::vector<std::string>& args) {
  std::string typed;
  std::optional<int> year;
  bool precise = false;
  // Without --zi-day, the convention where the day changes at 23 is used.
  vestrel::ZiHourConvention zi = vestrel::ZiHourConvention::DayChangesAt23;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << cli::help::kReverse;
      return 0;
    }
    if (args[i] == "--precise") {
      precise = true;
    } else if (args[i] == "--zi-day") {
      if (i + 1 >= args.size()) return cli::usageError(kName, "--zi-day needs 23 or 0");
      const auto key = vestrel::ziHourConventionOfKey(args[++i]);
      if (!key) return cli::usageError(kName, "--zi-day must be 23 or 0: " + args[i]);
      zi = *key;
    } else if (args[i] == "--year") {
      if (i + 1 >= args.size()) return cli::usageError(kName, "--year needs a year");
      const std::string& text = args[++i];
      int value = 0;
      // The whole text must be a base-10 int. std::from_chars rejects a leading '+', so "+1984" is
      // refused, as are "1984a" and "".
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size())
        return cli::usageError(kName, "--year \"" + text + "\" is not a year");
      year = value;
    } else if (typed.empty()) {
      typed = args[i];
    } else {
      return cli::usageError(kName, "unexpected argument \"" + args[i] + "\"");
    }
  }
  if (typed.empty()) return cli::usageError(kName, "give the four pillars, e.g. \"甲子 丙寅 戊辰 庚午\"");

  // The zi-hour convention is passed in because the parse depends on it.
  const tess::TypedPillars parsed = tess::parseTypedPillars(typed, zi);
  if (parsed.outcome == tess::TypedPillars::Outcome::TooShort)
    return cli::usageError(kName, "\"" + typed + "\" is shorter than four pillars such as \"甲子 丙寅 戊辰 庚午\"");
  if (parsed.outcome == tess::TypedPillars::Outcome::Refused)
    return cli::usageError(kName, parsed.caption);

  const tess::BirthQuery query = tess::queryOf(parsed.choice);
  const tess::CandidateYears candidates = tess::candidateYearsOfPair(query.yearPair);
  // Without --year, the year in candidate slot 0 is used. It still goes through the check below,
  // so it must be one of the visible candidates.
  const int candidateYear = year.value_or(candidates.years[0]);
  bool offered = false;
  // Only visible slots count, so a year that sits in a hidden slot is refused just like any other
  // non-candidate.
  for (int i = 0; i < 4; ++i) offered = offered || (candidates.visible(i) && candidates.years[static_cast<unsigned>(i)] == candidateYear);
  if (!offered)
    return cli::usageError(kName, "--year " + std::to_string(candidateYear) +
                                      " is not a candidate year of the year pillar (" + yearList(candidates) + ")");

  // --precise picks the same calendar kind here as it does for the term command.
  vestrel::EngineCalendar calendar(0.0, precise ? vestrel::CalendarKind::Precise
                                                 : vestrel::CalendarKind::Standard);
  const tess::LookupOutcome outcome = tess::lookUpBirth(calendar, parsed.choice, candidateYear);
  // The output is the caption, then the result text, then each matching instant on its own line at
  // minute precision.
  std::cout << parsed.caption << "\n" << outcome.resultText << "\n";
  for (double t : outcome.everyMatch) std::cout << tess::formatIsoMinute(t) << "\n";
  return 0;
}

const bool registered = cli::registerCommand(
    {kName, "birth date-times carrying four typed pillars (reverse lookup)", &runReverse});

}  // namespace
