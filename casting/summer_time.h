#pragma once
// Summer time in China (1919, some years of the 1940s, 1986-1991), from the system time-zone
// database (zone Asia/Shanghai, read through H. Hinnant's date/tz.h): a birth recorded on the
// clock during summer time is one hour ahead of Beijing standard time (UTC+8).
#include <string>

#include "calendar/datetime.h"

namespace tess {

struct ClockReading {
  enum class Kind {
    Standard,     // the clock showed standard time
    SummerTime,   // the clock was an hour (its saving) ahead; `standard` is the true time
    Skipped,      // the clock jumped over this time: it never showed it
    Repeated,     // the clock showed this time twice, once in summer time and once after
    Unavailable,  // the time-zone database or its zone cannot be read
  };
  Kind kind = Kind::Standard;
  vestrel::DateTime standard;  // Beijing standard time of the reading (Standard, SummerTime)
  // Skipped and Repeated: the clock time at which the clock was set, and what it was set to.
  vestrel::DateTime changedFrom, changedTo;
};

ClockReading readBeijingClock(vestrel::DateTime clock);

// The message for a reading that cannot be converted (Skipped, Repeated, Unavailable), naming
// the birth time and the change of clock; empty for the others.
std::string clockProblem(const ClockReading& reading, vestrel::DateTime clock);

}  // namespace tess
