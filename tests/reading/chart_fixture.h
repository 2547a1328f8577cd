#pragma once
// A chart of four pillars for the reading tests: its eight numbers and its void branches,
// the way the chart computation derives them.
#include <array>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.h"
#include "reading/six_relations.h"
#include "reading/strength.h"

namespace tess::testing {

// A judgement with the sentences written of it.
struct Judged : StrengthJudgement {
  std::string text;
};

struct Chart {
  int yearStem, yearBranch, monthStem, monthBranch, dayStem, dayBranch, hourStem, hourBranch;
  int void1, void2;
  bool monthVoid() const { return monthBranch == void1 || monthBranch == void2; }
  bool hourVoid() const { return hourBranch == void1 || hourBranch == void2; }

  ChartPillars pillars() const {
    const auto pillar = [](int stem, int branch) {
      return vestrel::Pillar{vestrel::Stem(stem), vestrel::Branch(branch)};
    };
    return {pillar(yearStem, yearBranch), pillar(monthStem, monthBranch),
            pillar(dayStem, dayBranch), pillar(hourStem, hourBranch)};
  }
  VoidBranches voids() const { return {vestrel::Branch(void1), vestrel::Branch(void2)}; }

  Judged judge() const {
    Judged j{judgeStrength(pillars(), voids()), {}};
    j.text = strengthText(j, pillars());
    return j;
  }
  std::string sixRelations(const StrengthJudgement& strength) const {
    return sixRelationsText(pillars(), {monthVoid(), hourVoid()}, strength);
  }
  std::string sixRelations() const { return sixRelations(judge()); }
  // The eight marks as one-character texts (sixRelationsMarkTexts).
  std::array<std::string, 8> marks(const StrengthJudgement& strength) const {
    return sixRelationsMarkTexts(sixRelationsMarks(pillars(), {monthVoid(), hourVoid()}, strength));
  }
  std::array<std::string, 8> marks() const { return marks(judge()); }
};

// The pair number 1..60 of a stem and a branch number, 0 when they make no pair.
inline int pairNumber(int stem, int branch) {
  if (stem < 1 || stem > kStemCount || branch < 1 || branch > kBranchCount) return 0;
  const auto pillar = pillarOf(vestrel::Stem(stem), vestrel::Branch(branch));
  return pillar ? pillar->cycleNumber() : 0;
}

// The two void branches of a day pillar: the two branches its decade (旬) leaves out.
inline void voidBranchesOf(int dayPair, int& void1, int& void2) {
  const int head = dayPair % 10 == 0 ? dayPair - 9 : 10 * (dayPair / 10) + 1;
  const int b = vestrel::Pillar::fromCycle(head).branch.number();
  void1 = b == 1 ? 11 : b - 2;
  void2 = b == 1 ? 12 : b - 1;
}

inline Chart chartFromNumbers(int ys, int yb, int ms, int mb, int ds, int db, int hs, int hb) {
  Chart c{ys, yb, ms, mb, ds, db, hs, hb, 0, 0};
  voidBranchesOf(pairNumber(ds, db), c.void1, c.void2);
  return c;
}

// Pillars as texts, e.g. chartOf("己酉", "丙寅", "甲子", "辛未").
inline Chart chartOf(std::string_view year, std::string_view month, std::string_view day,
                     std::string_view hour) {
  const auto s = [](std::string_view p) {
    const auto stem = stemNamed(p.substr(0, 3));
    return stem ? stem->number() : 0;
  };
  const auto b = [](std::string_view p) {
    const auto branch = branchNamed(p.substr(3, 3));
    return branch ? branch->number() : 0;
  };
  return chartFromNumbers(s(year), b(year), s(month), b(month), s(day), b(day), s(hour), b(hour));
}

}  // namespace tess::testing
