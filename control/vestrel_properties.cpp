#include "control/vestrel_properties.h"

#include <array>

namespace vestrel {

namespace {

using component::AutomationValue;
using component::ValueType;
using P = VestrelProperties;
using V = AutomationValue;

// clang-format off
constexpr std::array<PropertyRow, 11> kProperties = {{
  {0x68030009, "BottomBackColor", ValueType::Int32, kRedrawBottomPanel,
   [](const P& p) { return V::colour(p.bottomBackColor); },
   [](P& p, const V& v) { p.bottomBackColor = v.toColour(); }},
  {0x68030008, "DateBackColor", ValueType::Int32, kRedrawDateGrid,
   [](const P& p) { return V::colour(p.dateBackColor); },
   [](P& p, const V& v) { p.dateBackColor = v.toColour(); }},
  {0x68030007, "GridLinesColor", ValueType::Int32, kRedrawDateGrid,
   [](const P& p) { return V::colour(p.gridLinesColor); },
   [](P& p, const V& v) { p.gridLinesColor = v.toColour(); }},
  {0x68030006, "SelectColor", ValueType::Int32, kRedrawDateGrid,
   [](const P& p) { return V::colour(p.selectColor); },
   [](P& p, const V& v) { p.selectColor = v.toColour(); }},
  {0x68030005, "ShowVerticalGrid", ValueType::Flag, kRedrawDateGrid,
   [](const P& p) { return V::flag(p.showVerticalGrid); },
   [](P& p, const V& v) { p.showVerticalGrid = v.toFlag(); }},
  {0x68030004, "ShowHorizontalGrid", ValueType::Flag, kRedrawDateGrid,
   [](const P& p) { return V::flag(p.showHorizontalGrid); },
   [](P& p, const V& v) { p.showHorizontalGrid = v.toFlag(); }},
  {0x68030003, "TitleBackColor", ValueType::Int32, kRedrawStrips | kRedrawTitle,
   [](const P& p) { return V::colour(p.titleBackColor); },
   [](P& p, const V& v) { p.titleBackColor = v.toColour(); }},
  {0x68030002, "WeekBackColor", ValueType::Int32, kRedrawWeekHeader,
   [](const P& p) { return V::colour(p.weekBackColor); },
   [](P& p, const V& v) { p.weekBackColor = v.toColour(); }},
  {0x68030001, "Value", ValueType::Date,
   kRedrawSelectors | kRedrawTitle | kRedrawBottomPanel | kRedrawDateGrid,
   [](const P& p) { return V::date(p.value); },
   [](P& p, const V& v) { p.value = v.toDate(); }},
  {0x68030000, "Big", ValueType::Int16,
   kRedrawTitle | kRedrawWeekHeader | kRedrawBottomPanel | kRedrawDateGrid,
   [](const P& p) { return V::int16(p.big); },
   [](P& p, const V& v) { p.big = v.toInt16(); }},
  // Added after the others with a number of its own, so that every earlier number and
  // stored property keeps its meaning; a store without it reads the default, off.
  {0x6803000A, "Precise", ValueType::Flag,
   kRedrawTitle | kRedrawBottomPanel | kRedrawDateGrid,
   [](const P& p) { return V::flag(p.precise); },
   [](P& p, const V& v) { p.precise = v.toFlag(); }, true},
}};
// clang-format on

}  // namespace

std::span<const PropertyRow> propertyTable() { return kProperties; }

const PropertyRow* findProperty(qint32 dispId) {
  for (const auto& row : kProperties)
    if (row.dispId == dispId) return &row;
  return nullptr;
}

VestrelProperties defaultProperties(double today) {
  VestrelProperties p;
  p.value = today;
  return p;
}

}  // namespace vestrel
