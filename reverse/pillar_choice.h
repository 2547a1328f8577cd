#pragma once
// The entries chosen in the six lists of the reverse lookup, and how typed list texts are read.
#include <optional>
#include <string>

#include "reverse/birth_search.h"

namespace tess {

// List indexes, each counted from 0 as the lists hold their entries.
struct PillarChoice {
  int yearStemIndex = 0;    // the ten stems
  int yearBranchIndex = 0;  // the six branches of the year stem's polarity
  int monthIndex = 0;       // the twelve month pillars of the year stem, 寅 first
  int dayStemIndex = 0;     // the ten stems
  int dayBranchIndex = 0;   // the six branches of the day stem's polarity
  int hourIndex = 0;        // the twelve hour pillars of the day stem, 子 first
  bool lateZiHour = false;  // 晚子时: the 子 hour with the next day's stem (23:00 of the day)

  friend bool operator==(const PillarChoice&, const PillarChoice&) = default;
};

BirthQuery queryOf(const PillarChoice& choice);

// The texts the six lists show; the lists are editable, so a text need not be one of the entries.
struct ListTexts {
  std::string yearStem;
  std::string yearBranch;
  std::string month;
  std::string dayStem;
  std::string dayBranch;
  std::string hour;
};

// The choice the texts stand for, or (choice empty) a message naming the first list whose text
// is not one of its entries, such as "请从列表中选择月柱。".
struct ListReading {
  std::optional<PillarChoice> choice;
  std::string message;
};
ListReading readListTexts(const ListTexts& texts);

}  // namespace tess
