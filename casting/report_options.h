#pragma once
// The settings of option.ini, read the same way by every reader: lines by position, each
// trimmed of blanks, the value being the text after the first "=". A missing file, a missing
// line or an unusable value gives that line's default. Six lines shape a new report; a
// seventh, written only when it is on, chooses the astronomical calendar; an eighth, written
// only when it is on (the seventh then always written), adds the professional chart to the
// report; the ninth, written only when it is not the default (the seventh and eighth then always
// written), chooses the 子 hour convention. The values are the program's options as one
// snapshot: read once at start, replaced when they are saved, and handed by value to each cast.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/zi_hour.h"

namespace tess {

struct ReportOptions {
  std::string fontName = "宋体";           // line 1
  std::string fontSizeText = "12";         // line 2 as written: a size name or points
  double fontPoints = 12;                  // line 2 through fontSizeToPoints, 4 to 200 points
  std::uint32_t textColour = 0;            // line 3, red + 256 * green + 65536 * blue
  std::uint32_t backgroundColour = 13625548;  // line 4 (red 204, green 232, blue 207)
  int sixRelationsPrinciple = 0;           // line 5, 0 or 1
  std::string predictorInfo;               // line 6
  bool precise = false;                    // line 7, "1" on; absent or anything else off
  bool withDetails = false;                // line 8 (报告附专业细盘), "1" on; likewise
  // line 9 (子时换日), "0" for 0:00 换日（晚子时）; absent or anything else 23:00 换日
  vestrel::ZiHourConvention ziHour = vestrel::ZiHourConvention::DayChangesAt23;
};

// The number of lines an options file is read to.
inline constexpr std::size_t kOptionLines = 9;

// The file name the program keeps its options under, in the program folder.
inline constexpr std::string_view kOptionsFileName = "option.ini";

// Reads the options file at `path`; a file that does not exist or cannot be read gives the
// defaults.
ReportOptions readReportOptions(const std::string& path);

// Reads options from the raw bytes of the file.
ReportOptions parseReportOptions(std::string_view bytes);

// The file's text as UTF-8: kept as it is when it is valid UTF-8 (a leading byte-order mark
// dropped), otherwise decoded as GB18030, the superset of the GBK files Chinese systems write.
std::string decodeOptionsText(std::string_view bytes);

// A plain-text document's text as UTF-8: UTF-16 when it starts with a UTF-16 byte-order mark,
// otherwise as decodeOptionsText reads it (UTF-8, or else GB18030).
std::string decodePlainText(std::string_view bytes);

}  // namespace tess
