#include "calendar/pillars.h"

#include "calendar/month_and_hour_stems.h"
#include "calendar/solar_terms.h"
#include "calendar/tables.h"

namespace vestrel {

namespace {

constexpr DateTime kPillarsBegin = DateTime::fromCivil(1900, 1, 1);
constexpr std::int64_t kDayPillarBase = daysFromCivil(1900, 1, 1);  // 甲戌

// Stem of the 子 month that opens Gregorian year Y (before 小寒), by Y mod 10.
constexpr int kMonthStemStart[10] = {3, 5, 7, 9, 1, 3, 5, 7, 9, 1};

// Stem year and month pillar of t, which lies in Gregorian year y after 1900-01-01 00:00.
int stemYearIn(DateTime t, int y, const CalendarSource& calendar) {
  return *calendar.termInstant(y, 3) <= t ? y : y - 1;
}

Pillar monthPillarIn(DateTime t, const CivilDate& c, const CalendarSource& calendar) {
  auto term = [&](int y, int n) { return *calendar.termInstant(y, n); };
  // i counts the month-opening terms of the year passed by t. Term 2m - 1 normally falls in
  // month m, so start from there and step while the instants say otherwise.
  const int y = c.year;
  int i = c.month - 1;
  while (i > 0 && term(y, 2 * i - 1) > t) --i;
  while (i < 12 && term(y, 2 * i + 1) <= t) ++i;
  return Pillar{Stem::cyclic(kMonthStemStart[y % 10] + i), Branch::cyclic(i + 1)};
}

Pillar yearPillarOf(int stemYear) {
  return Pillar{Stem(stemNumberOfYear(stemYear)), Branch(branchNumberOfYear(stemYear))};
}

// The hour pillar of t, whose calendar day has the stem dayStem (no advance at 23:00).
Pillar hourPillarOn(DateTime t, Stem dayStem) {
  const int h = t.hour();
  return hourPillarOfDay(dayStem, Branch(h == 23 ? 1 : (h + 1) / 2 + 1));
}

}  // namespace

bool hasYearPillar(DateTime t) { return t > kPillarsBegin; }

std::optional<int> stemYear(DateTime t, const CalendarSource& calendar) {
  if (!hasYearPillar(t)) return std::nullopt;
  return stemYearIn(t, t.year(), calendar);
}

std::optional<Pillar> yearPillar(DateTime t, const CalendarSource& calendar) {
  if (!hasYearPillar(t)) return std::nullopt;
  return yearPillarOf(stemYearIn(t, t.year(), calendar));
}

std::optional<Pillar> monthPillar(DateTime t, const CalendarSource& calendar) {
  if (!hasYearPillar(t)) return std::nullopt;
  return monthPillarIn(t, t.civil(), calendar);
}

Pillar dayPillar(DateTime t) {
  const std::int64_t n = t.dayNumber() - kDayPillarBase;
  return Pillar{Stem::cyclic(n + 1), Branch::cyclic(n + 11)};
}

Pillar hourPillar(DateTime t) { return hourPillarOn(t, dayPillar(t).stem); }

FourPillars fourPillars(DateTime t, const CalendarSource& calendar) {
  const Pillar day = dayPillar(t);
  FourPillars p{std::nullopt, std::nullopt, day, hourPillarOn(t, day.stem)};
  if (hasYearPillar(t)) {
    const CivilDate c = t.civil();
    p.year = yearPillarOf(stemYearIn(t, c.year, calendar));
    p.month = monthPillarIn(t, c, calendar);
  }
  return p;
}

std::string pillarText(const std::optional<Pillar>& p) { return p ? p->text() : std::string(); }

std::optional<Pillar> pillarOfText(std::string_view text) {
  for (int stem = 1; stem <= 10; ++stem) {
    const std::string_view stemText = Stem(stem).name();
    if (text.substr(0, stemText.size()) != stemText) continue;
    const std::string_view rest = text.substr(stemText.size());
    for (int branch = 1; branch <= 12; ++branch) {
      const Pillar pillar{Stem(stem), Branch(branch)};
      if (rest == Branch(branch).name() && pillar.cycleNumber() != 0) return pillar;
    }
  }
  return std::nullopt;
}

}  // namespace vestrel
