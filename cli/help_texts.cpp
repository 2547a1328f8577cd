#include "help_texts.h"

namespace cli::help {

const char kBoard[] =
    "Usage: tessarimbolux-cli board CELL --date YYYY-MM-DD --time HH:MM --sex 男|女 [--name NAME]\n"
    "         [--province P --county C] [--true-solar] [--precise] [--summer-time] [--details]\n"
    "       tessarimbolux-cli board CELL < requests.jsonl\n\n"
    "Casts a chart as the cast command does and reads annual cell CELL (0..89: ten cells per\n"
    "luck step, column by column) as the analysis board does when the pointer is on it. Prints\n"
    "one JSON object with every label the reading writes, under the label's own name:\n"
    "Label8, Label7, Label_yz and Label_sz (null when the chart's own branch stays), the ten-god\n"
    "lines Label_ygsx, Label_yzsx, Label_ngsx, Label_nzsx as {text, colour}, result_dyg,\n"
    "result_dyz, result_lng, result_lnz with result_lngVisible and result_lnzVisible, the four\n"
    "*_buding notes, Label_ynzuoyong, result_g and result_z (year, month, day, hour) and the\n"
    "arrows Label_gbj and Label_zbj as {text, colour}; also cell and pointedYear.\n"
    "Colours are 24-bit numbers: red + 256 * green + 65536 * blue.\n"
    "--precise and --summer-time cast as they do for the cast command.\n"
    "--details (\"details\": true on a request line) adds \"details\": the cell's luck pillar\n"
    "(luckPillar), its year's pillar (yearPillar) and the relations of the chart with them\n"
    "(relations: a list of {kind, members, text}, members among 年干 .. 时支, 运干 运支, 年运干 年运支).\n\n"
    "Without --date, each line of standard input is one JSON request with the fields cast reads\n"
    "(pickedDate, hourText, minuteText, sex, name, useTrueSolar, provinceText, countyText,\n"
    "countyIndex, ...) and answers with one line: the reading, {\"refused\": MESSAGE} or\n"
    "{\"error\": MESSAGE}.\n"
    "Exit status: 0 read, 1 refused, 2 bad input.\n";

const char kCalendar[] =
    "Usage: tessarimbolux-cli calendar [--value YYYY-MM-DD] [--precise] [\"YYYY-MM-DD HH:MM[:SS]\"]\n"
    "\n"
    "Prints the calendar answers for a date-time as one JSON object with the keys\n"
    "GetChineseDate, GetChineseNumber, GetChineseYear, GetChineseMonth, GetChineseDay,\n"
    "GetChineseAnimal, GetConstellation, getyearGZH, getmonthGZH, getdayGZH, gettimeGZH\n"
    "and getqiyun (an object with the keys \"男\" and \"女\").\n"
    "Without a date-time argument it reads one date-time per line from standard input\n"
    "and writes one JSON object per line; blank lines are skipped, and a line that is no\n"
    "date-time is answered with {\"error\": \"...\"}.\n"
    "\n"
    "  --value DATE  the calendar's current Value, answered in place of dates outside\n"
    "                1901-01-01 00:00 .. 2100-12-31 00:00 (default: today)\n"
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
    "       tessarimbolux-cli cast < requests.jsonl\n\n"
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
    "                 later of its two instants (refused without it)\n\n"
    "Without --date, each line of standard input is one JSON request with the ChartRequest\n"
    "fields (pickedDate as \"YYYY-MM-DD\", hourText, minuteText, sex, name, useTrueSolar,\n"
    "provinceText, countyText, countyIndex, horizontalLayout, withBoneWeight, withAnnualFortune,\n"
    "precise, summerTime, city, zone, longitude, latitude, fold)\n"
    "and optional \"format\" (\"json\", \"report\" or \"rtf\"), \"predictorInfo\", \"clock\" and\n"
    "\"details\" (true as --details).\n"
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
    "  The four pillars as typed into the lookup window, e.g. \"甲子 丙寅 戊辰 庚午\".\n"
    "  Prints the reading of the typed text (方式二 and its corrections), the date-time\n"
    "  found in candidate year Y (default: the first candidate year of the year pillar),\n"
    "  then every date-time of 1901-2100 carrying the four pillars, one\n"
    "  \"YYYY-MM-DD HH:MM\" a line.\n"
    "  --year Y  one of the candidate years of the year pillar (甲子: 1924, 1984, 2044)\n"
    "  --precise search with the astronomical calendar (true term instants)\n";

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
