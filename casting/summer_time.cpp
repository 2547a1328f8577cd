/*
 * Reads a Beijing clock time against the Asia/Shanghai history of the tz database.
 * readBeijingClock asks the zone for the local_info of the reading and fills a ClockReading.
 * clockProblem then words the Skipped, Repeated and Unavailable kinds for the user, quoting the
 * entered clock and the clock readings on either side of the change.
 */
#include "casting/summer_time.h"

#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <exception>

namespace tess {

namespace {

using vestrel::DateTime;
using std::chrono::seconds;

constexpr std::int64_t kUnixEpoch = 25569LL * 86400;  // 1970-01-01 in the engine's count
constexpr std::int64_t kStandardOffset = 8 * 3600;    // Beijing standard time, UTC+8

// An instant as shown on a clock of the given offset, in the engine's count: seconds since 1970,
// plus the offset, plus kUnixEpoch.
DateTime clockAt(date::sys_seconds instant, seconds offset) {
  return DateTime::fromSeconds(instant.time_since_epoch().count() + offset.count() + kUnixEpoch);
}

std::string clockText(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d年%d月%d日 %d:%02d", t.year(), t.month(), t.day(), t.hour(),
                t.minute());
  return buf;
}

std::string hourMinute(DateTime t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", t.hour(), t.minute());
  return buf;
}

}  // namespace

ClockReading readBeijingClock(DateTime clock) {
  ClockReading r;
  r.standard = clock;
  date::local_info info;
  try {
    const date::time_zone* zone = date::locate_zone("Asia/Shanghai");
    // Less kUnixEpoch, the clock becomes seconds since 1970, taken as a wall-clock reading rather
    // than an instant; a zone missing from the database throws and gives Unavailable.
    info = zone->get_info(date::local_seconds(seconds(clock.seconds() - kUnixEpoch)));
  } catch (const std::exception&) {
    r.kind = ClockReading::Kind::Unavailable;
    return r;
  }
  switch (info.result) {
    case date::local_info::unique:
      if (info.first.save != std::chrono::minutes(0)) {
        r.kind = ClockReading::Kind::SummerTime;
        // The saving is undone through the full offset. With offset 9 h, 8 h − 9 h takes a 10:00
        // clock back to 9:00 standard time.
        r.standard = clock.addSeconds(kStandardOffset - info.first.offset.count());
      }
      return r;
    case date::local_info::nonexistent:
      r.kind = ClockReading::Kind::Skipped;
      // With offsets +8 and then +9, the clock reads 2:00 as the new period begins and is then set
      // to 3:00.
      r.changedFrom = clockAt(info.second.begin, info.first.offset);
      r.changedTo = clockAt(info.second.begin, info.second.offset);
      return r;
    case date::local_info::ambiguous:
      r.kind = ClockReading::Kind::Repeated;
      // Summer time ends at first.end: under the first offset, say +9, the clock reads 3:00 and is
      // set back to the second offset's 2:00.
      r.changedFrom = clockAt(info.first.end, info.first.offset);
      r.changedTo = clockAt(info.first.end, info.second.offset);
      return r;
  }
  return r;
}

std::string clockProblem(const ClockReading& reading, DateTime clock) {
  switch (reading.kind) {
    case ClockReading::Kind::Skipped:
      return "出生时间 " + clockText(clock) + " 不存在:当日夏令时开始,时钟从 " +
             hourMinute(reading.changedFrom) + " 拨到 " + hourMinute(reading.changedTo) +
             "。请核对出生时间。";
    case ClockReading::Kind::Repeated:
      return "出生时间 " + clockText(clock) + " 出现两次:当日夏令时结束,时钟从 " +
             hourMinute(reading.changedFrom) + " 拨回 " + hourMinute(reading.changedTo) +
             "。无法确定是夏令时还是标准时,请核对出生时间。";
    case ClockReading::Kind::Unavailable:
      return "读不到系统时区数据库的 Asia/Shanghai 时区,无法做夏令时校正。请安装 tzdata。";
    default:
      return {};
  }
}

}  // namespace tess
