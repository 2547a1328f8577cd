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

struct LuckStart {
  bool forward = true;  // counted forward to the next month-opening term, or back
  DateTime target;      // that term's instant
  long long hours = 0;  // hour boundaries crossed between birth and target
  long long years = 0;  // three days to a year, one day to four months, one hour to five days
  int months = 0;       // 0..11
  int days = 0;         // 0, 5, .. 25
};

// Nothing for a birth not later than 1900-01-01 00:00.
std::optional<LuckStart> startOfLuck(DateTime birth, Sex sex,
                                     const CalendarSource& calendar = standardCalendar());
// " 8岁 1个月 0天": each number preceded by one space.
std::string luckText(const LuckStart& luck);

// Zodiac sign 1..12 of a month-day: 1 牡羊座 (0321-0419) .. 12 双鱼座 (0219-0320).
int zodiacSignOf(int month, int day);
std::string_view zodiacSignName(int sign);  // three characters

}  // namespace vestrel
