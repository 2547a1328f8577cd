#pragma once
// The eleven properties of the Vestrel control: their values, and one table that gives each its
// dispatch number, name, automation type, default and what writing it redraws. The table is
// in slot order of the default interface, which is also the order of persistence.
#include <QtGlobal>
#include <span>

#include "calendar/calendar_source.h"
#include "control/automation_value.h"

namespace vestrel {

struct VestrelProperties {
  quint32 bottomBackColor = 0xC0C0C0;  // grey
  quint32 dateBackColor = 0xE0E0E0;    // light grey
  quint32 gridLinesColor = 0x800000;   // dark blue
  quint32 selectColor = 0xFFC0C0;      // light blue
  bool showVerticalGrid = true;
  bool showHorizontalGrid = true;
  quint32 titleBackColor = 0xC0C0C0;
  quint32 weekBackColor = 0xFFFFC0;    // light cyan
  double value = 0.0;                  // automation date; defaults to today at 00:00
  qint16 big = 0;                      // 0 everyday weekday numerals, else formal ones
  bool precise = false;                // the astronomical calendar answers (see calendar_source.h)
};

inline CalendarKind calendarKindOf(const VestrelProperties& p) {
  return p.precise ? CalendarKind::Precise : CalendarKind::Standard;
}

// What a property write redraws, performed in this order.
enum Redraw : unsigned {
  kRedrawSelectors = 1,    // year and month lists and captions follow Value
  kRedrawStrips = 2,       // both spinner strips and their buttons
  kRedrawTitle = 4,
  kRedrawWeekHeader = 8,
  kRedrawBottomPanel = 16,
  kRedrawDateGrid = 32,
};

struct PropertyRow {
  qint32 dispId;
  const char* name;
  component::ValueType type;
  unsigned redraw;  // Redraw bits
  component::AutomationValue (*read)(const VestrelProperties&);
  void (*store)(VestrelProperties&, const component::AutomationValue&);  // value of `type`
  // Added after the original ten: a new instance starts with its default without announcing
  // it, so that a host sees the same start as before it existed.
  bool quietOnNew = false;
};

std::span<const PropertyRow> propertyTable();
const PropertyRow* findProperty(qint32 dispId);

// The defaults, with Value at the given day (today at 00:00 for a new instance).
VestrelProperties defaultProperties(double today);

}  // namespace vestrel
