#pragma once
// A question to the case library: words in names, tags and notes, pillars, stems and branches
// by position, the day master, the verdict, the sex, a range of birth years, a star on any
// pillar and a kind of relation among the eight characters. Empty parts ask nothing.
#include <array>
#include <optional>
#include <string>

#include "details/stars.h"
#include "details/terms.h"

namespace tess::cases {

enum class PillarPosition { Year = 0, Month = 1, Day = 2, Hour = 3 };

struct PillarFilter {
  std::string stem;    // one character, or empty for any
  std::string branch;  // one character, or empty for any
};

struct CaseQuery {
  std::string text;  // found in names, tags and notes
  std::array<PillarFilter, 4> pillars;  // by PillarPosition
  std::string dayMaster;
  std::string verdict;
  std::string sex;
  std::optional<int> bornFrom;  // birth years, both ends included
  std::optional<int> bornTo;
  std::optional<Star> star;              // on any of the four pillars
  std::optional<RelationKind> relation;  // among the eight characters
  int limit = -1;  // at most this many rows; -1 for all

  PillarFilter& at(PillarPosition p) { return pillars[static_cast<std::size_t>(p)]; }
};

// Sets the position's stem and branch from a text of one or two characters: "甲子" a whole
// pillar, "甲" a stem, "子" a branch. False when the text is none of these.
bool setPillarFilter(PillarFilter& filter, const std::string& text);

}  // namespace tess::cases
