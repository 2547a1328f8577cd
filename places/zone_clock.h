#pragma once
// A local clock reading at a place and the instant it names, from the system time-zone
// database (H. Hinnant's date/tz.h over the tz database): the zone's whole history of standard
// offsets and summer time. A reading the clock skipped, or showed twice, names its two
// possible instants; a fold picks one of them.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/datetime.h"

namespace places {

// Which of two possible instants a skipped or repeated clock reading means: the earlier or the
// later instant.
enum class Fold { Earlier, Later };

std::optional<Fold> parseFold(std::string_view text);  // "earlier" / "later"
std::string_view foldName(Fold fold);

// One way of reading the clock: the offset from UTC that applied and whether it was summer time.
struct ClockOffset {
  int seconds = 0;          // local clock minus UTC
  bool summerTime = false;  // the zone's saving was in force
  std::string abbreviation; // as the tz database writes it ("EDT", "+0730")
  friend bool operator==(const ClockOffset&, const ClockOffset&) = default;
};

struct ZoneReading {
  enum class Kind {
    Unique,       // one instant
    Skipped,      // the clock jumped over the reading: two candidate offsets, before and after
    Repeated,     // the clock showed the reading twice
    UnknownZone,  // the database has no such zone, or cannot be read
  };
  Kind kind = Kind::UnknownZone;
  // The instant as a UTC date-time and the offset that applied; for Skipped and Repeated set
  // only when a fold chose one.
  std::optional<vestrel::DateTime> utc;
  ClockOffset offset;
  // Skipped and Repeated: the earlier and the later instant with their offsets.
  vestrel::DateTime earlierUtc, laterUtc;
  ClockOffset earlierOffset, laterOffset;
  // Skipped and Repeated: the clock time at which the clock was set, and what it was set to.
  vestrel::DateTime changedFrom, changedTo;
};

// Reads the local `clock` in `zone` (an IANA name such as "America/New_York"). Never throws.
ZoneReading readZoneClock(std::string_view zone, vestrel::DateTime clock,
                          std::optional<Fold> fold = std::nullopt);

// The Chinese message for a reading without an instant (skipped or repeated without a fold,
// unknown zone), naming the birth time and, for a skipped or repeated reading, both choices;
// empty when the reading has an instant.
std::string zoneClockProblem(const ZoneReading& reading, std::string_view zone,
                             vestrel::DateTime clock);

// "UTC+8", "UTC−4", "UTC+7:30", "UTC+5:45" (the minus sign U+2212), for the report.
std::string offsetText(int seconds);

// The local mean time at `longitude` (degrees east) of the UTC instant `utc`: four minutes of
// time per degree, rounded to the second (halves away from zero).
vestrel::DateTime localMeanTime(vestrel::DateTime utc, double longitude);

}  // namespace places
