#pragma once
// Start of the ten-year luck cycle (起运) and the Western zodiac sign.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"

namespace vestrel {

enum class Sex { Male, Female };
// "男" or "女"; anything else is nothing.
std::optional<Sex> sexFromText(std::string_view text);
constexpr std::string_view sexText(Sex sex) { return sex == Sex::Male ? "男" : "女"; }

struct LuckStart {
  bool forward = true;  // counted forward to the next month-opening term, or back
  DateTime target;      // that term's instant
  long long hours = 0;  // hour boundaries crossed between birth and target
  long long years = 0;  // three days to a year, one day to four months, one hour to five days
  int months = 0;       // 0..11
  int days = 0;         // 0, 5, .. 25
};

// The age at which the luck cycle starts: what a chart takes from the start of luck.
struct LuckAge {
  long long years = 0;
  int months = 0;  // 0..11
  int days = 0;    // 0, 5, .. 25
  friend constexpr bool operator==(const LuckAge&, const LuckAge&) = default;
};
constexpr LuckAge ageOf(const LuckStart& luck) { return {luck.years, luck.months, luck.days}; }

// Nothing for a birth not later than 1900-01-01 00:00.
std::optional<LuckStart> startOfLuck(DateTime birth, Sex sex,
                                     const CalendarSource& calendar = standardCalendar());
// " 8岁 1个月 0天": each number preceded by one space.
std::string luckText(const LuckAge& age);
inline std::string luckText(const LuckStart& luck) { return luckText(ageOf(luck)); }
// The age a start-of-luck text names, each number read as leadingNumber reads it (a missing
// one is 0); nothing for the empty text.
std::optional<LuckAge> luckAgeOfText(std::string_view text);

// The decimal number at the start of `text`: blanks skipped, stopping at the first character
// that is not part of a number; 0 when there is none.
int leadingNumber(std::string_view text);

// Zodiac sign 1..12 of a month-day: 1 牡羊座 (0321-0419) .. 12 双鱼座 (0219-0320).
int zodiacSignOf(int month, int day);
std::string_view zodiacSignName(int sign);  // three characters

}  // namespace vestrel
