#include "calendar/tables.h"

#include <array>

#include "calendar/stem_branch.h"

namespace vestrel {

namespace {

// ---- Lunar-year data: lunar years 1900..2100, one packed word each (entry y - 1900 here).
// Transcribed from the calendar's lunar-year table; do not edit by hand.
constexpr std::array<std::uint32_t, kLastLunarYear - kFirstLunarYear + 1> kLunarYears = {
    0x04BD8, 0x04AE0, 0x0A570, 0x054D5, 0x0D260, 0x0D950, 0x16554, 0x056A0, 0x09AD0, 0x055D2,  // 1900-1909
    0x04AE0, 0x0A5B6, 0x0A4D0, 0x0D250, 0x1D255, 0x0B540, 0x0D6A0, 0x0ADA2, 0x095B0, 0x14977,  // 1910-1919
    0x04970, 0x0A4B0, 0x0B4B5, 0x06A50, 0x06D40, 0x1AB54, 0x02B60, 0x09570, 0x052F2, 0x04970,  // 1920-1929
    0x06566, 0x0D4A0, 0x0EA50, 0x06E95, 0x05AD0, 0x02B60, 0x186E3, 0x092E0, 0x1C8D7, 0x0C950,  // 1930-1939
    0x0D4A0, 0x1D8A6, 0x0B550, 0x056A0, 0x1A5B4, 0x025D0, 0x092D0, 0x0D2B2, 0x0A950, 0x0B557,  // 1940-1949
    0x06CA0, 0x0B550, 0x15355, 0x04DA0, 0x0A5D0, 0x14573, 0x052D0, 0x0A9A8, 0x0E950, 0x06AA0,  // 1950-1959
    0x0AEA6, 0x0AB50, 0x04B60, 0x0AAE4, 0x0A570, 0x05260, 0x0F263, 0x0D950, 0x05B57, 0x056A0,  // 1960-1969
    0x096D0, 0x04DD5, 0x04AD0, 0x0A4D0, 0x0D4D4, 0x0D250, 0x0D558, 0x0B540, 0x0B5A0, 0x195A6,  // 1970-1979
    0x095B0, 0x049B0, 0x0A974, 0x0A4B0, 0x0B27A, 0x06A50, 0x06D40, 0x0AF46, 0x0AB60, 0x09570,  // 1980-1989
    0x04AF5, 0x04970, 0x064B0, 0x074A3, 0x0EA50, 0x06B58, 0x055C0, 0x0AB60, 0x096D5, 0x092E0,  // 1990-1999
    0x0C960, 0x0D954, 0x0D4A0, 0x0DA50, 0x07552, 0x056A0, 0x0ABB7, 0x025D0, 0x092D0, 0x0CAB5,  // 2000-2009
    0x0A950, 0x0B4A0, 0x0BAA4, 0x0AD50, 0x055D9, 0x04BA0, 0x0A5B0, 0x15176, 0x052B0, 0x0A930,  // 2010-2019
    0x07954, 0x06AA0, 0x0AD50, 0x05B52, 0x04B60, 0x0A6E6, 0x0A4E0, 0x0D260, 0x0EA65, 0x0D530,  // 2020-2029
    0x05AA0, 0x076A3, 0x096D0, 0x04BD7, 0x04AD0, 0x0A4D0, 0x1D0B6, 0x0D250, 0x0D520, 0x0DD45,  // 2030-2039
    0x0B5A0, 0x056D0, 0x055B2, 0x049B0, 0x0A577, 0x0A4B0, 0x0AA50, 0x1B255, 0x06D20, 0x0ADA0,  // 2040-2049
    0x14B63, 0x09370, 0x049F8, 0x04970, 0x064B0, 0x168A6, 0x0EA50, 0x06B20, 0x1A6C4, 0x0AAE0,  // 2050-2059
    0x092E0, 0x0D2E3, 0x0C960, 0x0D557, 0x0D4A0, 0x0DA50, 0x05D55, 0x056A0, 0x0A6D0, 0x055D4,  // 2060-2069
    0x052D0, 0x0A9B8, 0x0A950, 0x0B4A0, 0x0B6A6, 0x0AD50, 0x055A0, 0x0ABA4, 0x0A5B0, 0x052B0,  // 2070-2079
    0x0B273, 0x06930, 0x07337, 0x06A60, 0x0AD50, 0x06B55, 0x04B60, 0x0A570, 0x054E4, 0x0D160,  // 2080-2089
    0x0E968, 0x0D520, 0x0DAA0, 0x16AA6, 0x056D0, 0x04AE0, 0x0A9D4, 0x0A2D0, 0x0D150, 0x0F252,  // 2090-2099
    0x0D520,  // 2100
};
// ---- End of the lunar-year data.

// Character n (1..count) of a list of three-byte characters, or the empty text.
std::string_view character(std::string_view list, int n) {
  constexpr std::size_t kBytes = 3;
  const auto count = static_cast<int>(list.size() / kBytes);
  return n >= 1 && n <= count ? list.substr(static_cast<std::size_t>(n - 1) * kBytes, kBytes)
                              : std::string_view();
}
constexpr std::array<std::string_view, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                       "马", "羊", "猴", "鸡", "狗", "猪"};

// Term names in the order they fall from January, with their offsets in minutes after 小寒.
constexpr std::array<std::string_view, 24> kTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
constexpr std::array<std::int32_t, 24> kTermMinutes = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758};

constexpr std::array<std::string_view, 10> kNumerals = {"一", "二", "三", "四", "五",
                                                        "六", "七", "八", "九", "十"};

constexpr std::array<std::string_view, kSolarFestivalCount> kSolarFestivals = {
    "0101元旦",   "0214情人节", "0308妇女节", "0312植树节", "0315权益日", "0401愚人节",
    "0501劳动节", "0504青年节", "0512护士节", "0601儿童节", "0701建党节", "0801建军节",
    "0808父亲节", "0910教师节", "1001国庆节", "1006老人节", "1225圣诞节"};
constexpr std::array<std::string_view, kLunarFestivalCount> kLunarFestivals = {
    "0101春节",   "0115元宵节", "0505端午节", "0707七夕节", "0715中元节",
    "0815中秋节", "0909重阳节", "1208腊八节", "1224小年"};

template <std::size_t N>
std::string_view at(const std::array<std::string_view, N>& table, int n) {
  return n >= 1 && n <= static_cast<int>(N) ? table[n - 1] : std::string_view();
}

Festival split(std::string_view entry) {
  if (entry.size() < 4) return {};
  return Festival{entry.substr(0, 4), entry.substr(4)};
}

template <std::size_t N>
std::string_view festivalOn(const std::array<std::string_view, N>& table, int month, int day) {
  if (month < 1 || month > 99 || day < 0 || day > 99) return {};
  const char key[4] = {char('0' + month / 10), char('0' + month % 10), char('0' + day / 10),
                       char('0' + day % 10)};
  for (std::string_view entry : table)
    if (entry.substr(0, 4) == std::string_view(key, 4)) return entry.substr(4);
  return {};
}

}  // namespace

std::optional<std::uint32_t> packedLunarYear(int y) {
  if (y < kFirstLunarYear || y > kLastLunarYear) return std::nullopt;
  return kLunarYears[y - kFirstLunarYear];
}

std::string_view stemName(int n) { return character(kStemCharacters, n); }
std::string_view branchName(int n) { return character(kBranchCharacters, n); }
std::string_view animalName(int n) { return at(kAnimals, n); }
std::string_view termName(int n) { return at(kTermNames, n); }
std::int32_t termMinuteOffset(int n) { return n >= 1 && n <= 24 ? kTermMinutes[n - 1] : 0; }
std::string_view numeralName(int n) { return at(kNumerals, n); }

int stemNumberOfYear(long long y) { return cyclic(y - 1894 + 1, 10); }
int branchNumberOfYear(long long y) { return cyclic(y - 1888 + 1, 12); }
int animalNumberOfYear(long long y) { return cyclic(y - 1900 + 1, 12); }

Festival solarFestival(int n) { return split(at(kSolarFestivals, n)); }
Festival lunarFestival(int n) { return split(at(kLunarFestivals, n)); }
std::string_view solarFestivalOn(int month, int day) { return festivalOn(kSolarFestivals, month, day); }
std::string_view lunarFestivalOn(int lunarMonth, int lunarDay) {
  return festivalOn(kLunarFestivals, lunarMonth, lunarDay);
}

std::string_view Stem::name() const { return stemName(n_); }
std::string_view Branch::name() const { return branchName(n_); }
std::string Pillar::text() const {
  std::string s(stem.name());
  s += branch.name();
  return s;
}

}  // namespace vestrel
