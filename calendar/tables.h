#pragma once
// The constant tables of the calendar engine, compiled in. Every table is numbered from 1;
// the accessors take those numbers. Names are UTF-8 texts of Chinese characters.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vestrel {

constexpr int kFirstLunarYear = 1900;
constexpr int kLastLunarYear = 2100;

// The packed word of lunar year y (1900..2100), or nothing outside the table.
// Bits 0-3 leap month (0 none), bit 16-m set when ordinary month m has 30 days,
// bit 16 set when the leap month has 30 days. Read it through lunarYearInfo() (lunar_year.h).
std::optional<std::uint32_t> packedLunarYear(int y);

// The stems and branches in order, one three-byte UTF-8 character each: the one list of their
// names, which the program's vocabulary shares.
inline constexpr std::string_view kStemCharacters = "甲乙丙丁戊己庚辛壬癸";
inline constexpr std::string_view kBranchCharacters = "子丑寅卯辰巳午未申酉戌亥";

std::string_view stemName(int n);     // 1..10: 甲乙丙丁戊己庚辛壬癸
std::string_view branchName(int n);   // 1..12: 子丑寅卯辰巳午未申酉戌亥
std::string_view animalName(int n);   // 1..12: 鼠牛虎兔龙蛇马羊猴鸡狗猪
std::string_view termName(int n);     // 1..24: 小寒 .. 冬至
std::int32_t termMinuteOffset(int n); // 1..24: minutes after 小寒 in the term year
std::string_view numeralName(int n);  // 1..10: 一 .. 十

// Year-number index rules (non-negative remainders from 1900 on; any year wraps cyclically).
int stemNumberOfYear(long long y);    // 1984 -> 1 (甲)
int branchNumberOfYear(long long y);  // 1984 -> 1 (子)
int animalNumberOfYear(long long y);  // 1900 -> 1 (鼠)

// Festival lists: each entry is a four-digit key (month and day, two digits each) followed by
// the name. Order matters: a lookup takes the first entry whose key matches.
struct Festival {
  std::string_view key;   // "0214"
  std::string_view name;  // "情人节"
};
constexpr int kSolarFestivalCount = 17;
constexpr int kLunarFestivalCount = 9;
Festival solarFestival(int n);  // 1..17, Gregorian month and day
Festival lunarFestival(int n);  // 1..9, lunar month and day
// Name of the first festival on that month and day, or the empty text.
std::string_view solarFestivalOn(int month, int day);
std::string_view lunarFestivalOn(int lunarMonth, int lunarDay);

}  // namespace vestrel
