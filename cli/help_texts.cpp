#include "help_texts.h"

#include <algorithm>
#include <string_view>

#include "board/reading_labels.h"

namespace cli::help {
namespace {

// The columns a UTF-8 text takes on a terminal: a CJK character or a symbol of three bytes
// or more counts two, any other character one.
std::size_t columns(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) ++n;
    else if (b >= 0xE0) n += 2;
    else if (b >= 0xC0) ++n;
  }
  return n;
}

// "  key   meaning", the meaning wrapped at word boundaries within 92 columns.
std::string keyLine(std::string_view key, std::string_view meaning) {
  constexpr std::size_t kIndent = 22, kWidth = 92;
  std::string text = "  " + std::string(key);
  text.resize(std::max(text.size() + 1, kIndent), ' ');
  std::size_t used = std::max(columns(text), kIndent);
  bool first = true;
  while (!meaning.empty()) {
    const std::size_t end = meaning.find(' ');
    const std::string_view word = meaning.substr(0, end);
    if (!first && used + 1 + columns(word) > kWidth) {
      text += "\n" + std::string(kIndent, ' ');
      used = kIndent;
    } else if (!first) {
      text += ' ';
      ++used;
    }
    text += word;
    used += columns(word);
    first = false;
    meaning = end == std::string_view::npos ? std::string_view{} : meaning.substr(end + 1);
  }
  return text + "\n";
}

}  // namespace

std::string board() {
  std::string text =
      "Usage: tessarimbolux-cli board CELL --date YYYY-MM-DD --time HH:MM --sex 男|女 [--name NAME]\n"
      "         [--province P --county C] [--true-solar] [--precise] [--summer-time] [--details]\n"
      "         [--zi-day 23|0]\n"
      "       tessarimbolux-cli board CELL [OPTIONS without --date] < requests.jsonl\n\n"
      "Casts a chart as the cast command does and reads annual cell CELL (0..89: ten cells per\n"
      "luck step, column by column) as the analysis board does when the pointer is on it: how\n"
      "the cell's luck step (大运) and its year (流年) act on each other and on the chart.\n"
      "Prints one JSON object, each key the name of the board's label that shows it:\n"
      "  cell                the annual cell read (0..89)\n"
      "  pointedYear         its calendar year\n";
  for (const tess::ReadingLabel* field : tess::kReadingLabels) text += keyLine(field->key, field->meaning);
  text +=
      "Ten gods and arrows are {text, colour}; the lists run year, month, day, hour.\n"
      "Colours are 24-bit numbers: red + 256 * green + 65536 * blue.\n"
      "--precise, --summer-time and --zi-day cast as they do for the cast command.\n"
      "--details (\"details\": true on a request line) adds \"details\": the cell's luck pillar\n"
      "(luckPillar), its year's pillar (yearPillar) and the relations of the chart with them\n"
      "(relations: a list of {kind, members, text}, members among 年干 .. 时支, 运干 运支, 年运干 年运支).\n\n"
      "Without --date, each line of standard input is one JSON request with the fields cast reads\n"
      "(pickedDate, hourText, minuteText, sex, name, useTrueSolar, provinceText, countyText,\n"
      "countyIndex, ziDay, ...) and answers with one line: the reading, {\"refused\": MESSAGE} or\n"
      "{\"error\": MESSAGE}. Every option given sets the default of each line; a line's own\n"
      "member overrides it.\n"
      "Exit status: 0 read, 1 refused, 2 bad input.\n";
  return text;
}

const char kCalendar[] =
    "Usage: tessarimbolux-cli calendar [--value YYYY-MM-DD] [--precise] [\"YYYY-MM-DD HH:MM[:SS]\"]\n"
    "\n"
    "Prints the calendar answers for a date-time as one JSON object with the keys\n"
    "GetChineseDate, GetChineseNumber, GetChineseYear, GetChineseMonth, GetChineseDay,\n"
    "GetChineseAnimal, GetConstellation, getyearGZH, getmonthGZH, getdayGZH, gettimeGZH\n"
    "and getqiyun (an object with the keys \"男\" and \"女\").\n"
    "Without a date-time argument it reads one date-time per line from standard input\n"
    "and writes one JSON object per line; blank lines are skipped, and a line that is no\n"
    "date-time is answered with {\"error\": \"...\"}. The options hold for every line.\n"
    "\n"
    "  --value DATE  the calendar's current Value, answered in place of dates outside\n"
    "                1901-01-01 00:00 .. 2100-12-31 00:00 (default: today; the\n"
    "                astronomical calendar answers the whole of 2100-12-31)\n"
    "  --precise     answer from the astronomical calendar (true term instants, official\n"
    "                lunar months)\n";

const char kCalendarImage[] =
    "Usage: tessarimbolux-cli calendar-image --value YYYY-MM-DD [--width W] [--big]\n"
    "                                      [--precise]\n"
    "                                      --out FILE.png\n"
    "Draws the perpetual calendar for the month of --value, that day selected, with the\n"
    "default colours, and saves it as a PNG picture.\n"
    "  --width W  width in pixels (290 or wider; widths snap to 290 + 7k)\n"
    "  --big      formal numerals in the week header\n"
    "  --precise  lunar dates, terms and pillars of the astronomical calendar\n";

const char kCast[] =
    "Usage: tessarimbolux-cli cast --date YYYY-MM-DD --time HH:MM --sex 男|女 [--name NAME]\n"
    "         [--province P --county C] [--true-solar] [--bone] [--fortune] [--horizontal]\n"
    "         [--predictor TEXT] [--options FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "         [--format json|report|rtf] [--precise] [--summer-time] [--details]\n"
    "         [--city NAME | --zone ZONE --longitude DEG [--latitude DEG]] [--fold earlier|later]\n"
    "         [--zi-day 23|0]\n"
    "       tessarimbolux-cli cast [OPTIONS without --date] < requests.jsonl\n\n"
    "Casts a Four-Pillars chart and prints it as one JSON object (default), as the report\n"
    "text exactly as the report document holds it (UTF-8, \\r\\n line breaks), or as the\n"
    "report document in RTF (font, size and colours of the report options).\n"
    "  --true-solar   correct the birth time to true solar time at the place (needs a place)\n"
    "  --bone         add the bone-weight reading      --fortune     add the annual fortune\n"
    "  --horizontal   pillars in the horizontal layout --predictor   the report's predictor line\n"
    "  --options      an option.ini to take the report's look and predictor line from\n"
    "                 (default: the built-in defaults)\n"
    "  --clock        the date and time the report header names (default: now)\n"
    "  --precise      the astronomical calendar: true term instants and the official lunar\n"
    "                 months; year, month and start of luck from the true birth instant\n"
    "  --summer-time  the birth time was read from a clock in China's summer time: inside\n"
    "                 summer time an hour is taken off (time-zone database, Asia/Shanghai)\n"
    "  --details      the JSON chart ends with \"details\", its professional chart (专业细盘):\n"
    "                 pillars (year to hour: stem, branch, stemGod, hidden [{stem, god}], stage,\n"
    "                 selfStage, nayin, void, stars [{name, from}]), taiYuan, taiXi, mingGong,\n"
    "                 shenGong, relations [{kind, members, text}], elements and elementShares\n"
    "                 (keyed 木 火 土 金 水), luck [{pillar, startYear, startAge, stemGod,\n"
    "                 branchGod, stage}] and minorLuck [{age, year, pillar}]. A chart whose\n"
    "                 details cannot be computed answers {\"error\": MESSAGE}.\n"
    "  --city         a birth abroad (or in Hong Kong, Macao, Taiwan): the best match of the\n"
    "                 world's cities (see the places command); a note on standard error names\n"
    "                 the others. The time is the local clock's, read in the city's zone with\n"
    "                 its history; day and hour pillars from local true solar time, year,\n"
    "                 month and start of luck from the instant\n"
    "  --zone --longitude [--latitude]  the same for a place given by its IANA zone and\n"
    "                 coordinates (degrees east and north)\n"
    "  --fold         a local time the clock skipped or showed twice: the earlier or the\n"
    "                 later of its two instants (refused without it)\n"
    "  --zi-day       子时换日: 23 (default) the day pillar changes at 23:00; 0 (晚子时) it\n"
    "                 changes at 0:00, a birth from 23:00 taking the next day's 子 hour, and\n"
    "                 year, month and start of luck come from the birth instant\n\n"
    "The JSON chart's keys (date-times are \"YYYY-MM-DD HH:MM:SS\"):\n"
    "  birthInstant      the birth date and the clock time as entered\n"
    "  lunarArgument     the date-time whose lunar date the report's standard-time line gives\n"
    "  solarCorrection   the minutes true solar time adds (0 without true solar time)\n"
    "  trueSolarInstant  the birth in true solar time; trueSolarLunarDate the date-time whose lunar\n"
    "                    date its line gives (both null without true solar time)\n"
    "  pillarInstant     the date-time the day and hour pillars are read at\n"
    "  summerTimeMinutes, standardInstant  with --summer-time: the minutes taken off the clock\n"
    "                    and the standard time that results\n"
    "  birthPlace, clockOffsetSeconds, clockSummerTime, utcInstant, beijingInstant,\n"
    "  localTrueSolarInstant  a birth abroad: the place {name, country, zone, latitude,\n"
    "                    longitude}, its clock's offset from UTC and whether it was summer time,\n"
    "                    and the birth in UTC, in Beijing time and in local true solar time\n"
    "  precise, calendarInstant, luckTermNumber, luckTermInstant  with --precise: the instant\n"
    "                    year, month and start of luck are read at, and the term (1..24) the start\n"
    "                    of luck counts to, with its instant\n"
    "  ziDay             with --zi-day 0: \"0\", the day changing at 0:00; calendarInstant then\n"
    "                    the instant year, month and start of luck are read at\n"
    "  edgeWarnings      only in the astronomical calendar near an edge: a list of {kind, text},\n"
    "                    newMoonNearMidnight (the month opens at a new moon within the model's\n"
    "                    uncertainty of midnight: the lunar date may be a day off elsewhere) or\n"
    "                    birthNearTerm (the birth within 120 s of a sectional term)\n"
    "  pillars           the four pillars {year, month, day, hour}, stem then branch\n"
    "  yearStem, yearBranch, monthStem, monthBranch, dayStem, dayBranch, hourStem, hourBranch\n"
    "                    the eight characters\n"
    "  yearStemNumber, yearBranchNumber, monthStemNumber, monthBranchNumber, dayStemNumber,\n"
    "  dayBranchNumber, hourStemNumber, hourBranchNumber  their numbers (stems 1 甲 .. 10 癸,\n"
    "                    branches 1 子 .. 12 亥)\n"
    "  voidBranch1, voidBranch2  the day pillar's two void branches (空亡), by number\n"
    "  monthVoid, hourVoid  whether the month or the hour branch is void\n"
    "  qiyunText         the start of luck (起运) as the report writes it, \" 5岁 1个月 25天\"\n"
    "  luckStartYears    the whole years before luck starts; luckStartYear the year it starts\n"
    "  jiaoyunMonth, jiaoyunDay  the month and day on which each luck pillar begins (交运)\n"
    "  luckPillars       the nine luck pillars (大运): {pillar, tenGod (of its stem), startAge,\n"
    "                    startYear, endYear}\n"
    "  annualPillars     the ninety years (流年): {year, age, pillar, step (its luck pillar 1..9),\n"
    "                    row (1..10 within it)}\n"
    "  stemGods          the ten gods of the year, month and hour stems\n"
    "  nayin             the sound elements (纳音) of the year, month, day and hour pillars\n"
    "  strength          the day master's strength: text (the report's sentences), verdict (身旺,\n"
    "                    身弱, 从强 or 从弱), yearStemUseful, monthStemUseful, dayBranchUseful,\n"
    "                    hourStemUseful (useful gods) and monthStemReversal, hourStemReversal\n"
    "                    (read reversed, 反断)\n"
    "  liuqinText        the six relations (六亲) as the report writes them\n"
    "  liuqinMarks       their eight marks: the year stem useful or harmful (用/忌) and the year\n"
    "                    branch thriving or weak (旺/弱), the same for the month, the day branch's\n"
    "                    use and state, the hour's (a void branch's state is 现)\n"
    "  strengthSign      the day stem's mark of the verdict: △ 身旺, ▽ 身弱, ▲ 从强, ▼ 从弱\n"
    "  boneText          the bone-weight reading (称骨; with --bone, else empty)\n"
    "  lunarDateText     the lunar date line, \"农历 己酉年一月初二\"\n"
    "  lunarHourBranch   the branch of the birth's lunar hour\n"
    "  trueSolarLunarDateText  the lunar date line of true solar time (empty without it)\n"
    "  lunarCode         the birth day's nine-character lunar code (with --bone, else empty)\n"
    "  longitude, latitude, equationOfTimeSeconds  the chosen place and the equation of time of\n"
    "                    the birth day (null when no place is chosen)\n"
    "  details           with --details, as above\n"
    "\n"
    "Without --date, each line of standard input is one JSON request with the ChartRequest\n"
    "fields (pickedDate as \"YYYY-MM-DD\", hourText, minuteText, sex, name, useTrueSolar,\n"
    "provinceText, countyText, countyIndex, horizontalLayout, withBoneWeight, withAnnualFortune,\n"
    "precise, summerTime, city, zone, longitude, latitude, fold, ziDay as \"23\" or \"0\")\n"
    "and optional \"format\" (\"json\", \"report\" or \"rtf\"), \"predictorInfo\", \"clock\" and\n"
    "\"details\" (true as --details).\n"
    "Every option given sets the default of each line; a line's own member overrides it\n"
    "(with --time and --sex a line needs no hourText or sex).\n"
    "Each line answers with one JSON value: the chart, {\"report\": TEXT}, {\"rtf\": TEXT},\n"
    "{\"refused\": MESSAGE} or\n"
    "{\"error\": MESSAGE}.\n"
    "Exit status: 0 cast, 1 refused, 2 bad input.\n";

const char kComponent[] =
    "Usage: tessarimbolux-cli component ID DISPID [ARG...]\n"
    "Loads the component ID (class identifier such as\n"
    "{D8327C80-F563-484E-9F06-57D3EDB4C9C1}, or programmatic identifier such as\n"
    "Vestrel2.Vestrel) from the component folder, calls the method with dispatch\n"
    "number DISPID (hexadecimal 0x... or decimal) with the arguments, or reads the\n"
    "property of that number when no argument is given, and prints the result.\n"
    "Arguments: YYYY-MM-DD[ HH:MM[:SS]] is a date, a whole number a 16-bit integer\n"
    "(32-bit when larger), a decimal number a double, anything else text.\n"
    "Dates print as YYYY-MM-DD HH:MM, flags as True or False.\n"
    "Example: tessarimbolux-cli component Vestrel2.Vestrel 0x6003002C \"2004-02-04 18:23\"\n";

const char kReverse[] =
    "Usage: tessarimbolux-cli reverse \"<year> <month> <day> <hour>\" [--year Y] [--precise]\n"
    "                                [--zi-day 23|0]\n"
    "  The four pillars as typed into the lookup window, e.g. \"甲子 丙寅 戊辰 庚午\".\n"
    "  Prints the reading of the typed text (方式二 and its corrections), the date-time\n"
    "  found in candidate year Y (default: the first candidate year of the year pillar),\n"
    "  then every date-time of 1901-2100 carrying the four pillars, one\n"
    "  \"YYYY-MM-DD HH:MM\" a line.\n"
    "  --year Y  one of the candidate years of the year pillar (甲子: 1924, 1984, 2044)\n"
    "  --precise search with the astronomical calendar (true term instants)\n"
    "  --zi-day  23 (default) or 0 (晚子时): under 0 a 子 hour typed with the next day's 子\n"
    "            stem (壬寅 壬子) means 23:00-24:00 of the day typed\n";

const char kRtf2txt[] =
    "Usage: tessarimbolux-cli rtf2txt FILE\n"
    "  Prints the plain text of the RTF file FILE as UTF-8: paragraphs and line\n"
    "  breaks as \"\\r\\n\", pictures left out, nothing added at the end.\n";

const char kTerm[] =
    "Usage: tessarimbolux-cli term YEAR N [--precise]\n"
    "       tessarimbolux-cli term [--precise] < lines\n"
    "\n"
    "Prints the instant of solar term N (1 小寒, 3 立春, .. 23 大雪, 24 冬至) of YEAR\n"
    "as \"YYYY-MM-DD HH:MM\". YEAR is -32768..32767, N is 1..24.\n"
    "Without YEAR and N it reads one \"YEAR N\" per line of standard input and answers each\n"
    "with one line; blank lines are skipped. A line that cannot be answered gets\n"
    "\"error: line L: MESSAGE\" and the rest go on; the exit status is then 1.\n"
    "  --precise  the astronomical calendar: the instant the Sun's apparent longitude reaches\n"
    "             the term's angle, as \"YYYY-MM-DD HH:MM:SS\" (Beijing time)\n";

const char kPlaces[] =
    "Usage: tessarimbolux-cli places QUERY [--limit N]\n\n"
    "Lists the cities of the world whose name holds QUERY (Chinese in either script, or\n"
    "English, in any case), best match first: exact names, then names beginning with it, then\n"
    "the rest; within each, a zone's principal city first, then by population. One JSON object\n"
    "a line: name, englishName, state, country, countryCode, zone, latitude, longitude,\n"
    "population, principal, label. At most N lines (default 20). Exit status 1 when nothing\n"
    "matches.\n";

}  // namespace cli::help
