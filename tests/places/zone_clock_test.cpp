/*
 * Tests how readZoneClock turns a wall-clock reading in a named tz zone into UTC, and the Chinese
 * problem text that zoneClockProblem builds from the result. A reading is Unique, Skipped,
 * Repeated or UnknownZone. utc is set when one instant is fixed, either because the clock is
 * unambiguous or because a Fold argument picks the earlier or later of two instants. For
 * unresolved gaps and overlaps, earlierUtc, laterUtc, changedFrom and changedTo describe both
 * choices. The file also pins parseFold and foldName, the offsetText format and localMeanTime.
 * Every expected value is traced by hand from the tz rule cited beside it.
 */
#include "places/zone_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace places {
namespace {

using vestrel::DateTime;

// Parses a "YYYY-MM-DD HH:MM" text and dereferences the result, so every literal passed in must
// parse.
DateTime at(const char* text) { return *DateTime::parse(text); }

// Clock readings whose offset is documented in the tz database; each row names the zone file
// (of the tz database source) that records the rule.
struct Documented {
  const char* source;
  const char* zone;
  const char* clock;
  // Offset east of UTC in seconds; the expected UTC is clock minus offset, e.g. Kuala Lumpur 12:00
  // − 7:30 gives 04:30.
  int offsetSeconds;
  // Expected summer-time flag; the London row is +1:00 yet false, because that year-round offset
  // was the zone's standard time.
  bool summerTime;
  const char* utc;
};

// The two Singapore rows straddle the 1981 change: 23:29 at +7:30 is 15:59 UTC, and 00:00 at +8:00
// is 16:00 UTC, one minute later.
const Documented kDocumented[] = {
    {"northamerica: Rule US 1975, EDT from Feb 23", "America/New_York", "1975-07-01 12:00",
     -4 * 3600, true, "1975-07-01 16:00"},
    {"europe: Zone Europe/London, 1:00 BST all year 1968 Oct 27 to 1971 Oct 31",
     "Europe/London", "1968-11-01 12:00", 3600, false, "1968-11-01 11:00"},
    {"asia: Zone Asia/Kuala_Lumpur, 7:30 until 1981 Dec 31 16:00u", "Asia/Kuala_Lumpur",
     "1980-06-01 12:00", 7 * 3600 + 1800, false, "1980-06-01 04:30"},
    {"asia: Zone Asia/Singapore, 7:30 until 1981 Dec 31 16:00u", "Asia/Singapore",
     "1981-12-31 23:29", 7 * 3600 + 1800, false, "1981-12-31 15:59"},
    {"asia: Zone Asia/Singapore, 8:00 from 1981 Dec 31 16:00u", "Asia/Singapore",
     "1982-01-01 00:00", 8 * 3600, false, "1981-12-31 16:00"},
    {"asia: Rule HK 1975 Apr 20 to Oct 19, HKST", "Asia/Hong_Kong", "1975-07-01 12:00",
     9 * 3600, true, "1975-07-01 03:00"},
    {"asia: Rule Taiwan 1974-1975 Apr 1 to Sep 30", "Asia/Taipei", "1974-07-01 12:00", 9 * 3600,
     true, "1974-07-01 03:00"},
    {"northamerica: Zone Pacific/Honolulu, HST -10:00 since 1947", "Pacific/Honolulu",
     "2000-01-01 20:00", -10 * 3600, false, "2000-01-02 06:00"},
    {"australasia: Rule NZ 1999-2006 Oct Sun>=1 to Mar Sun>=15, NZDT", "Pacific/Auckland",
     "2000-01-01 03:00", 13 * 3600, true, "1999-12-31 14:00"},
    {"asia: Zone Asia/Urumqi, +06 since 1980 May", "Asia/Urumqi", "2019-09-08 08:00", 6 * 3600,
     false, "2019-09-08 02:00"},
};

TEST(ZoneClock, DocumentedOffsets) {
  for (const Documented& d : kDocumented) {
    // Tags each failure with the zone, the clock and the cited rule, since one loop covers every
    // row.
    SCOPED_TRACE(std::string(d.zone) + " " + d.clock + " (" + d.source + ")");
    const ZoneReading r = readZoneClock(d.zone, at(d.clock));
    ASSERT_EQ(r.kind, ZoneReading::Kind::Unique);
    ASSERT_TRUE(r.utc);
    EXPECT_EQ(r.offset.seconds, d.offsetSeconds);
    EXPECT_EQ(r.offset.summerTime, d.summerTime);
    EXPECT_EQ(r.utc->toString(), d.utc);
    // A unique reading produces an empty problem text.
    EXPECT_TRUE(zoneClockProblem(r, d.zone, at(d.clock)).empty());
  }
}

// The local date differs from Beijing's on both sides of the date line.
TEST(ZoneClock, LocalDateAgainstBeijingAcrossTheDateLine) {
  // Adds eight hours to the UTC instant. Honolulu 20:00 at −10 is 06:00 UTC on the 2nd, so 14:00
  // in Beijing; Auckland 03:00 at +13 is 14:00 UTC on the 31st, so 22:00.
  const auto beijing = [](const char* zone, const char* clock) {
    return readZoneClock(zone, at(clock)).utc->addSeconds(8 * 3600).toString();
  };
  EXPECT_EQ(beijing("Pacific/Honolulu", "2000-01-01 20:00"), "2000-01-02 14:00");
  EXPECT_EQ(beijing("Pacific/Auckland", "2000-01-01 03:00"), "1999-12-31 22:00");
}

// northamerica: Rule US 2007 max, summer time from the second Sunday in March at 2:00.
TEST(ZoneClock, SkippedHourInNewYorkIsRefusedNamingBothChoices) {
  // 02:30 falls in the hour the clock jumps over, so no single instant matches it.
  const DateTime clock = at("2007-03-11 02:30");
  const ZoneReading r = readZoneClock("America/New_York", clock);
  ASSERT_EQ(r.kind, ZoneReading::Kind::Skipped);
  EXPECT_FALSE(r.utc);
  // earlierUtc and laterUtc order the two UTC instants: 02:30 + 4 h is 06:30 and 02:30 + 5 h is
  // 07:30.
  EXPECT_EQ(r.earlierUtc.toString(), "2007-03-11 06:30");  // read as EDT
  EXPECT_EQ(r.laterUtc.toString(), "2007-03-11 07:30");    // read as EST
  EXPECT_EQ(r.changedFrom.toString(), "2007-03-11 02:00");
  EXPECT_EQ(r.changedTo.toString(), "2007-03-11 03:00");
  // The message names both offsets and both instants in Beijing time: 06:30 + 8 h is 14:30 and
  // 07:30 + 8 h is 15:30.
  EXPECT_EQ(zoneClockProblem(r, "America/New_York", clock),
            "出生时间 2007年3月11日 2:30 在 America/New_York 不存在:当地时钟从 2:00 拨到 3:00。"
            "请选择较早的时刻(按 UTC\u22124 夏令时读,即北京时间 2007年3月11日 14:30)"
            "或较晚的时刻(按 UTC\u22125 标准时读,即北京时间 2007年3月11日 15:30)。");
  // Passing a Fold resolves the gap to one instant and reports the offset used for it.
  const ZoneReading earlier = readZoneClock("America/New_York", clock, Fold::Earlier);
  ASSERT_TRUE(earlier.utc);
  EXPECT_EQ(earlier.utc->toString(), "2007-03-11 06:30");
  EXPECT_EQ(earlier.offset.seconds, -4 * 3600);
  const ZoneReading later = readZoneClock("America/New_York", clock, Fold::Later);
  EXPECT_EQ(later.utc->toString(), "2007-03-11 07:30");
  EXPECT_EQ(later.offset.seconds, -5 * 3600);
  // Once a fold has picked an instant, there is no problem to report.
  EXPECT_TRUE(zoneClockProblem(later, "America/New_York", clock).empty());
}

// northamerica: Rule US 2007 max, summer time ends the first Sunday in November at 2:00.
TEST(ZoneClock, RepeatedHourInNewYorkIsRefusedNamingBothChoices) {
  // 01:30 occurs twice on this day, first at −4 and then at −5.
  const DateTime clock = at("2007-11-04 01:30");
  const ZoneReading r = readZoneClock("America/New_York", clock);
  ASSERT_EQ(r.kind, ZoneReading::Kind::Repeated);
  // changedFrom is later than changedTo here, because the clock is set back.
  EXPECT_EQ(r.changedFrom.toString(), "2007-11-04 02:00");
  EXPECT_EQ(r.changedTo.toString(), "2007-11-04 01:00");
  EXPECT_EQ(zoneClockProblem(r, "America/New_York", clock),
            "出生时间 2007年11月4日 1:30 在 America/New_York 出现两次:当地时钟从 2:00 拨回 1:00。"
            "请选择较早的时刻(按 UTC\u22124 夏令时读,即北京时间 2007年11月4日 13:30)"
            "或较晚的时刻(按 UTC\u22125 标准时读,即北京时间 2007年11月4日 14:30)。");
  // Earlier reads 01:30 at −4, giving 05:30; later reads it at −5, giving 06:30.
  EXPECT_EQ(readZoneClock("America/New_York", clock, Fold::Earlier).utc->toString(),
            "2007-11-04 05:30");
  EXPECT_EQ(readZoneClock("America/New_York", clock, Fold::Later).utc->toString(),
            "2007-11-04 06:30");
}

// asia: Zone Asia/Singapore, the clock moved from 23:30 to 0:00 on 1981-12-31.
TEST(ZoneClock, SingaporeSkippedHalfHour) {
  // Singapore's half-hour gap from 23:30 to 00:00 contains 23:45, so this reading is Skipped just
  // like a full-hour gap.
  const ZoneReading r = readZoneClock("Asia/Singapore", at("1981-12-31 23:45"));
  ASSERT_EQ(r.kind, ZoneReading::Kind::Skipped);
  EXPECT_EQ(r.changedFrom.toString(), "1981-12-31 23:30");
  EXPECT_EQ(r.changedTo.toString(), "1982-01-01 00:00");
}

TEST(ZoneClock, UnknownZoneIsRefused) {
  // An unknown zone yields no UTC, and its message tells the user the conversion cannot be done.
  const ZoneReading r = readZoneClock("Mars/Olympus_Mons", at("2000-01-01 12:00"));
  EXPECT_EQ(r.kind, ZoneReading::Kind::UnknownZone);
  EXPECT_FALSE(r.utc);
  EXPECT_EQ(zoneClockProblem(r, "Mars/Olympus_Mons", at("2000-01-01 12:00")),
            "不认识时区 \"Mars/Olympus_Mons\"(系统时区数据库中没有,或读不到数据库),"
            "无法换算出生时间。");
  // An empty zone name is also reported as UnknownZone.
  EXPECT_EQ(readZoneClock("", at("2000-01-01 12:00")).kind, ZoneReading::Kind::UnknownZone);
}

TEST(ZoneClock, FoldNames) {
  // parseFold matches only the exact lower-case names and returns an empty optional for anything
  // else, including the empty string.
  EXPECT_EQ(parseFold("earlier"), Fold::Earlier);
  EXPECT_EQ(parseFold("later"), Fold::Later);
  EXPECT_FALSE(parseFold("Earlier"));
  EXPECT_FALSE(parseFold(""));
  EXPECT_EQ(foldName(Fold::Later), "later");
}

TEST(ZoneClock, OffsetTexts) {
  // Whole hours omit minutes, other offsets add ":mm", negatives use U+2212 rather than a hyphen,
  // and zero is written "UTC+0".
  EXPECT_EQ(offsetText(8 * 3600), "UTC+8");
  EXPECT_EQ(offsetText(-4 * 3600), "UTC\u22124");
  EXPECT_EQ(offsetText(7 * 3600 + 1800), "UTC+7:30");
  EXPECT_EQ(offsetText(5 * 3600 + 45 * 60), "UTC+5:45");
  EXPECT_EQ(offsetText(-(3 * 3600 + 1800)), "UTC\u22123:30");
  EXPECT_EQ(offsetText(0), "UTC+0");
}

// Four minutes of time per degree, to the second.
TEST(ZoneClock, LocalMeanTime) {
  // Adds 240 seconds per degree of longitude: −74.006° is −17761.44 s, about −4:56:01, so 12:00
  // becomes 07:03:59; 174.7635° is 41943.24 s, so 12:00 becomes 23:39:03.
  const DateTime utc = at("2000-01-01 12:00");
  EXPECT_EQ(localMeanTime(utc, 120.0).toString(), "2000-01-01 20:00");
  EXPECT_EQ(localMeanTime(utc, -74.006).toStringWithSeconds(), "2000-01-01 07:03:59");
  EXPECT_EQ(localMeanTime(utc, 174.7635).toStringWithSeconds(), "2000-01-01 23:39:03");
  EXPECT_EQ(localMeanTime(utc, 0).toString(), "2000-01-01 12:00");
}

}  // namespace
}  // namespace places
