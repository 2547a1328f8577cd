/*
 * Implements EngineCalendar, which turns the control's automation dates into lunar, pillar, zodiac
 * and luck texts from the selected CalendarSource, giving the empty text when a value cannot be
 * found. The lunar and zodiac answers pass through effective(), which uses the stored Value
 * instead when the date lies outside the public range for the current calendar kind. The pillar
 * and luck answers take the date as given. setValue and setCalendar change state that every later
 * call reads.
 */
#include "calendar/engine.h"

namespace vestrel {

namespace {

// Whole-day numbers compared directly with automation dates. Any time after midnight of 2100-12-31
// already exceeds kPublicLast in the standard calendar.
constexpr double kPublicFirst = static_cast<double>(daysFromCivil(1901, 1, 1));
constexpr double kPublicLast = static_cast<double>(daysFromCivil(2100, 12, 31));
constexpr double kPreciseEnd = static_cast<double>(daysFromCivil(2101, 1, 1));

}  // namespace

bool inPublicRange(double automationDate) {
  // Every comparison with NaN is false, so NaN falls back to Value.
  return automationDate >= kPublicFirst && automationDate <= kPublicLast;  // false for NaN
}

bool inPublicRange(double automationDate, CalendarKind kind) {
  // The cut goes through DateTime, so its rounding decides which instants reach 2101-01-01 00:00
  // and are excluded.
  if (kind == CalendarKind::Standard) return inPublicRange(automationDate);
  // Whatever rounds to the next day's 00:00 belongs to 2101.
  return automationDate >= kPublicFirst &&
         DateTime::fromAutomation(automationDate) < DateTime::fromDayNumber(
                                                        static_cast<std::int64_t>(kPreciseEnd));
}

DateTime EngineCalendar::effective(double thedate) const {
  // The fallback Value is not checked against the range itself.
  return DateTime::fromAutomation(inPublicRange(thedate, calendar_->kind()) ? thedate : value_);
}

std::string EngineCalendar::GetChineseNumber(double thedate) {
  return toLunarCode(effective(thedate), *calendar_).value_or(std::string());
}

std::string EngineCalendar::GetChineseYear(double thedate) {
  const auto d = lunarDateOf(effective(thedate), *calendar_);
  if (!d) return {};
  // The leap mark follows the year text; the month text itself carries none.
  return d->leap ? lunarYearText(d->year) + "(闰)" : lunarYearText(d->year);
}

std::string EngineCalendar::GetChineseMonth(double thedate) {
  const auto d = lunarDateOf(effective(thedate), *calendar_);
  return d ? lunarMonthText(d->month, calendar_->kind()) : std::string();
}

std::string EngineCalendar::GetChineseDay(double thedate) {
  const auto d = lunarDateOf(effective(thedate), *calendar_);
  return d ? lunarDayText(d->day, calendar_->kind()) : std::string();
}

std::string EngineCalendar::GetChineseAnimal(double thedate) {
  const auto d = lunarDateOf(effective(thedate), *calendar_);
  return d ? animalOfYear(d->year) : std::string();
}

std::string EngineCalendar::GetChineseDate(double thedate) {
  // Only a Value outside the lunar table leaves the date unknown; then the answer is empty.
  const auto d = lunarDate(DateTime::fromAutomation(thedate));
  return d ? chineseDateText(*d, calendar_->kind()) : std::string();
}

std::string EngineCalendar::GetConstellation(double thedate) {
  const CivilDate c = effective(thedate).civil();
  // An unmatched month-day gives sign 0, whose name is empty.
  return std::string(zodiacSignName(zodiacSignOf(c.month, c.day)));
}

std::string EngineCalendar::getyearGZH(double thedate) {
  // No fallback to Value: an instant outside the range goes straight to the pillar computation.
  return pillarText(yearPillar(DateTime::fromAutomation(thedate)));
}

std::string EngineCalendar::getmonthGZH(double thedate) {
  return pillarText(monthPillar(DateTime::fromAutomation(thedate)));
}

std::string EngineCalendar::getdayGZH(double thedate) {
  return pillarText(dayPillar(DateTime::fromAutomation(thedate)));
}

std::string EngineCalendar::gettimeGZH(double thedate) {
  return pillarText(hourPillar(DateTime::fromAutomation(thedate)));
}

std::string EngineCalendar::getqiyun(double thedate, const std::string& sexName) {
  // Only exactly "男" or "女" is accepted; any other text gives the empty answer.
  const auto sex = sexFromText(sexName);
  if (!sex) return {};
  const auto age = startOfLuck(DateTime::fromAutomation(thedate), *sex);
  return age ? luckText(*age) : std::string();
}

double EngineCalendar::getChineseSolarDay(std::int16_t Y, std::int16_t n) {
  const auto t = termInstant(Y, n);
  // A missing instant becomes 0.0.
  return t ? t->toAutomation() : 0.0;
}

std::optional<LunarDate> EngineCalendar::lunarDate(DateTime t) {
  // Round-tripping through the automation date lets typed callers get the same public-range
  // fallback as the text methods.
  return lunarDateOf(effective(t.toAutomation()), *calendar_);
}

std::optional<Pillar> EngineCalendar::yearPillar(DateTime t) { return vestrel::yearPillar(t, *calendar_); }

std::optional<Pillar> EngineCalendar::monthPillar(DateTime t) {
  return vestrel::monthPillar(t, *calendar_);
}

// Day and hour pillars take no calendar, so both calendars give the same pillar.
std::optional<Pillar> EngineCalendar::dayPillar(DateTime t) { return vestrel::dayPillar(t); }

std::optional<Pillar> EngineCalendar::hourPillar(DateTime t) { return vestrel::hourPillar(t); }

std::optional<LuckAge> EngineCalendar::startOfLuck(DateTime t, Sex sex) {
  const auto luck = vestrel::startOfLuck(t, sex, *calendar_);
  if (!luck) return std::nullopt;
  // Only the age is kept; direction and target term are dropped.
  return ageOf(*luck);
}

std::optional<DateTime> EngineCalendar::termInstant(int year, int n) {
  return calendar_->termInstant(year, n);
}

}  // namespace vestrel
