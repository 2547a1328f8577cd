#pragma once
// The one conversion between Qt's dates and the engine's date-times (whole seconds).
#include <QDate>
#include <QDateTime>

#include "calendar/datetime.h"

namespace tess {

inline vestrel::DateTime toDateTime(const QDate& date) {
  return vestrel::DateTime::fromCivil(date.year(), date.month(), date.day());
}

// Milliseconds are dropped.
inline vestrel::DateTime toDateTime(const QDateTime& local) {
  const QTime t = local.time();
  return toDateTime(local.date()).addSeconds(t.hour() * 3600 + t.minute() * 60 + t.second());
}

inline QDate toQDate(vestrel::DateTime t) { return QDate(t.year(), t.month(), t.day()); }

inline QDateTime toQDateTime(vestrel::DateTime t) {
  return QDateTime(toQDate(t), QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace tess
