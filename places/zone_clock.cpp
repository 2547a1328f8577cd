/*
 * Turns a wall-clock birth time in an IANA zone into a universal instant through the date
 * library's tz database, and words the problem when a clock change skipped or repeated that time.
 * readZoneClock gives a ZoneReading holding the instant, or both candidate instants and the change
 * around them; zoneClockProblem turns a reading without an instant into a message for the user.
 */
#include "places/zone_clock.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <tuple>
#include <utility>

namespace places {

namespace {

using vestrel::DateTime;
using std::chrono::seconds;

constexpr std::int64_t kUnixEpoch = 25569LL * 86400;  // 1970-01-01 in the engine's count
constexpr int kBeijingOffset = 8 * 3600;

DateTime fromSys(date::sys_seconds t) {
  // The engine counts seconds from its own epoch, so sys seconds are shifted by kUnixEpoch.
  return DateTime::fromSeconds(t.time_since_epoch().count() + kUnixEpoch);
}

ClockOffset offsetOf(const date::sys_info& info) {
  return {static_cast<int>(info.offset.count()), info.save != std::chrono::minutes(0),
          info.abbrev};
}

std::string clockText(DateTime t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d年%d月%d日 %d:%02d", t.year(), t.month(), t.day(), t.hour(),
                t.minute());
  return buf;
}

std::string hourMinute(DateTime t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", t.hour(), t.minute());
  return buf;
}

std::string choiceText(std::string_view which, DateTime utc, const ClockOffset& offset) {
  return std::string(which) + "(按 " + offsetText(offset.seconds) +
         (offset.summerTime ? " 夏令时" : " 标准时") + "读,即北京时间 " +
         clockText(utc.addSeconds(kBeijingOffset)) + ")";
}

}  // namespace

std::optional<Fold> parseFold(std::string_view text) {
  if (text == "earlier") return Fold::Earlier;
  if (text == "later") return Fold::Later;
  return std::nullopt;
}

std::string_view foldName(Fold fold) { return fold == Fold::Earlier ? "earlier" : "later"; }

ZoneReading readZoneClock(std::string_view zone, DateTime clock, std::optional<Fold> fold) {
  ZoneReading r;
  date::local_info info;
  try {
    const date::time_zone* z = date::locate_zone(zone);
    // locate_zone throws for a zone the database lacks, and the catch then returns the reading
    // with no instant.
    info = z->get_info(date::local_seconds(seconds(clock.seconds() - kUnixEpoch)));
  } catch (const std::exception&) {
    return r;
  }
  // The local clock minus the offset gives the instant, e.g. 08:00 at UTC+8 is 00:00 UTC.
  const auto instant = [&](const date::sys_info& i) { return clock.addSeconds(-i.offset.count()); };
  if (info.result == date::local_info::unique) {
    r.kind = ZoneReading::Kind::Unique;
    r.utc = instant(info.first);
    r.offset = offsetOf(info.first);
    return r;
  }
  // A repeated time fits both offsets and a skipped one neither; both readings are taken. For a
  // skipped time the later offset gives the earlier instant, hence the swap: 02:30 in
  // America/New_York on a spring-forward day is 07:30 UTC read at −5 but 06:30 UTC at −4.
  r.kind = info.result == date::local_info::nonexistent ? ZoneReading::Kind::Skipped
                                                        : ZoneReading::Kind::Repeated;
  // The reading taken with each of the two offsets around the change, in order of instant.
  std::pair a{instant(info.first), offsetOf(info.first)};
  std::pair b{instant(info.second), offsetOf(info.second)};
  if (b.first < a.first) std::swap(a, b);
  const date::sys_seconds change =
      info.result == date::local_info::nonexistent ? info.second.begin : info.first.end;
  // E.g. a change at 07:00 UTC from −5 to −4 gives changedFrom 02:00 and changedTo 03:00.
  r.changedFrom = fromSys(change).addSeconds(info.first.offset.count());
  r.changedTo = fromSys(change).addSeconds(info.second.offset.count());
  std::tie(r.earlierUtc, r.earlierOffset) = a;
  std::tie(r.laterUtc, r.laterOffset) = b;
  // Without a fold the instant stays empty, which zoneClockProblem turns into a request to choose.
  if (fold) {
    r.utc = *fold == Fold::Earlier ? r.earlierUtc : r.laterUtc;
    r.offset = *fold == Fold::Earlier ? r.earlierOffset : r.laterOffset;
  }
  return r;
}

std::string zoneClockProblem(const ZoneReading& reading, std::string_view zone, DateTime clock) {
  if (reading.utc) return {};
  const std::string where = " 在 " + std::string(zone) + " ";
  const std::string choices = "请选择" + choiceText("较早的时刻", reading.earlierUtc,
                                                    reading.earlierOffset) +
                              "或" +
                              choiceText("较晚的时刻", reading.laterUtc, reading.laterOffset) +
                              "。";
  const std::string change = "当地时钟从 " + hourMinute(reading.changedFrom) +
                             (reading.kind == ZoneReading::Kind::Skipped ? " 拨到 " : " 拨回 ") +
                             hourMinute(reading.changedTo) + "。";
  switch (reading.kind) {
    case ZoneReading::Kind::Skipped:
      return "出生时间 " + clockText(clock) + where + "不存在:" + change + choices;
    case ZoneReading::Kind::Repeated:
      return "出生时间 " + clockText(clock) + where + "出现两次:" + change + choices;
    // Any other reading without an instant gets the unknown-zone message; readZoneClock returns
    // one early when the zone lookup throws.
    default:
      return "不认识时区 \"" + std::string(zone) +
             "\"(系统时区数据库中没有,或读不到数据库),无法换算出生时间。";
  }
}

std::string offsetText(int seconds) {
  const int a = std::abs(seconds);
  std::string text = seconds < 0 ? "UTC\u2212" : "UTC+";
  text += std::to_string(a / 3600);
  // Seconds are dropped; -9000 gives "UTC−2:30" with a true minus sign, 28800 gives "UTC+8".
  if (const int m = a / 60 % 60; m != 0) {
    char buf[8];
    std::snprintf(buf, sizeof buf, ":%02d", m);
    text += buf;
  }
  return text;
}

DateTime localMeanTime(DateTime utc, double longitude) {
  // The sun passes one degree of longitude in 240 seconds (86400/360); 116.4° east adds 27936 s, 7
  // h 45 min 36 s.
  return utc.addSeconds(std::llround(longitude * 240.0));
}

}  // namespace places
