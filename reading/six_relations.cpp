#include "reading/six_relations.h"

#include <initializer_list>
#include <string_view>

#include "vocabulary/vocabulary.h"
#include "reading/relations.h"

namespace tess {
namespace {

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}

std::string_view usefulWord(bool useful) { return useful ? "是个用神," : "是个忌神,"; }

// One of the four relative positions as its paragraph and the career paragraph name it.
struct Place {
  std::string_view stemLabel;    // 年干 月干 时干
  std::string_view branchLabel;  // 年支 月支 时支
  std::string_view voidSentence;  // the relation paragraph's sentence for a void branch
  // Career paragraph, void branch: officer form {useful, harmful}, substitute form likewise.
  std::string_view officerVoid[2];
  std::string_view substituteVoid[2];
  std::string_view officerUsefulWord;  // the month form alone has a leading blank
};

constexpr Place kYear = {"年干", "年支", "", {"", ""}, {"", ""}, "是个用神,"};
constexpr Place kMonth = {
    "月干",
    "月支",
    "但月令空亡,大运出现时仍然没有，流年出现时，吉凶反断。大运地支可直接填实到局中空亡处，"
    "此时大运支可直接作用其坐上天干。",
    {"是个用神,但月令旬空,运支填实后越生扶越吉。", "是个忌神,但月令旬空,运支填实后越克制越吉。"},
    {"是个用神,但月令旬空,运支填实后越克制越吉。", "是个忌神,但月令旬空,运支填实后越生扶越吉。"},
    " 是个用神,"};
constexpr Place kHour = {
    "时干",
    "时支",
    "但时支空亡,大运出现时仍然没有，流年出现时，吉凶反断。大运地支可直接填实到局中空亡处，"
    "此时大运支可直接作用其坐上天干。",
    {"是个用神,但时支空亡,运支填实后越生扶越吉。", "是个忌神,但时支空亡,运支填实后越克制越吉。"},
    {"是个用神,但时支旬空,运支填实后越克制越吉。", "是个忌神,但时支旬空,运支填实后越生扶越吉。"},
    "是个用神,"};

// The stem and branch of one pillar as a reading sees them.
struct Pillar {
  const Place& place;
  vestrel::Stem stem;
  vestrel::Branch branch;
  bool isVoid;
  bool useful;
  bool supported() const {
    return branchOnStem(branch, stem) == Relation::Supports;
  }
};

// "<branch label><B>生扶|克制<stem label>,<B>": the own branch acting on its stem.
std::string ownBranchClause(const Pillar& p) {
  const std::string_view b = p.branch.name();
  return cat({p.place.branchLabel, b, p.supported() ? "生扶" : "克制", p.place.stemLabel, ",", b});
}

std::string relationParagraph(std::string_view number, const Pillar& p, vestrel::Stem dayStem) {
  std::string text = cat({number, p.place.stemLabel, p.stem.name(), "正六亲为：",
                          tenGodCharacter(tenGodOf(p.stem, dayStem)), ", ", usefulWord(p.useful)});
  if (p.isVoid) return text + std::string(p.place.voidSentence);
  const bool thriving = p.supported() == p.useful;
  return text + ownBranchClause(p) + (thriving ? "旺了,此六亲吉。" : "弱了,此六亲吉。");
}

std::string dayBranchParagraph(vestrel::Stem dayStem, vestrel::Branch dayBranch, bool useful) {
  const std::string_view d = dayBranch.name();
  const bool supports = branchOnStem(dayBranch, dayStem) == Relation::Supports;
  return cat({"3、日支", d, "代表命主本人的身体。", usefulWord(useful),
              supports ? "生扶日干," : "克制日干,", d, useful ? "旺身体好。" : "弱身体好。"});
}

// Closing of a career paragraph. The substitute form reads the standing the other way round.
std::string_view careerClosing(const Pillar& p, bool substitute) {
  const bool thriving = (p.supported() == p.useful) != substitute;
  if (!thriving) return "弱,工作顺利。";
  return p.supported() ? "旺,工作顺利。" : "旺了,工作顺利。";
}

std::string officerForm(std::string_view lead, const Pillar& p) {
  std::string text = cat({lead, p.stem.name(), "为正官为第一事业,"});
  if (p.isVoid) return text + std::string(p.place.officerVoid[p.useful ? 0 : 1]);
  return text + cat({p.useful ? p.place.officerUsefulWord : usefulWord(false), ownBranchClause(p),
                     careerClosing(p, false)});
}

std::string substituteForm(const Pillar& p) {
  std::string text = cat({p.place.stemLabel, p.stem.name(), "为正官的百神六亲为第一事业,"});
  if (p.isVoid) return text + std::string(p.place.substituteVoid[p.useful ? 0 : 1]);
  return text + cat({usefulWord(p.useful), ownBranchClause(p), careerClosing(p, true)});
}

std::string careerParagraph(const Pillar& year, const Pillar& month, const Pillar& hour,
                            vestrel::Stem dayStem) {
  const auto officer = [&](const Pillar& p) { return tenGodOf(p.stem, dayStem) == TenGod::ZhengGuan; };
  const bool y = officer(year);
  const bool m = officer(month);
  const bool h = officer(hour);
  if (y && m && h) return officerForm("天干三官,以月干", month);
  if (m && (y || h)) return officerForm("天干两官,以月干", month);
  if (y && h) return officerForm("天干年时两官,以时干", hour);
  if (m) return officerForm("月干", month);
  if (h) return officerForm("时干", hour);
  if (y) return officerForm("年干", year);
  // No officer: the stem standing in for it.
  const bool dayYang = dayStem.isYang();
  const bool hourTaken = month.stem.isYang() == dayYang && hour.stem.isYang() != dayYang;
  return substituteForm(hourTaken ? hour : month);
}

RelationMark stemMark(const Pillar& p) {
  if (p.isVoid) return {p.useful, BranchState::Void};
  return {p.useful, p.supported() == p.useful ? BranchState::Thriving : BranchState::Weak};
}

struct Pillars {
  Pillar year, month, hour;
};

Pillars pillarsOf(const ChartPillars& p, VoidPlaces voids, const StrengthJudgement& strength) {
  return {{kYear, p.year.stem, p.year.branch, false, strength.yearStemUseful},
          {kMonth, p.month.stem, p.month.branch, voids.month, strength.monthStemUseful},
          {kHour, p.hour.stem, p.hour.branch, voids.hour, strength.hourStemUseful}};
}

std::string_view stateText(BranchState state) {
  switch (state) {
    case BranchState::Thriving: return "旺";
    case BranchState::Weak: return "弱";
    case BranchState::Void: return "现";
  }
  return {};
}

}  // namespace

SixRelationsMarks sixRelationsMarks(const ChartPillars& p, VoidPlaces voids,
                        const StrengthJudgement& strength) {
  const Pillars at = pillarsOf(p, voids, strength);
  // The day branch paragraph calls the body thriving exactly when the branch is useful.
  const bool day = strength.dayBranchUseful;
  return {stemMark(at.year), stemMark(at.month),
          {day, day ? BranchState::Thriving : BranchState::Weak}, stemMark(at.hour)};
}

std::string sixRelationsText(const ChartPillars& p, VoidPlaces voids,
                       const StrengthJudgement& strength) {
  const Pillars at = pillarsOf(p, voids, strength);
  const vestrel::Stem dayStem = p.day.stem;
  return cat({relationParagraph("1、", at.year, dayStem), "\r\n",
              relationParagraph("2、", at.month, dayStem), "\r\n",
              dayBranchParagraph(dayStem, p.day.branch, strength.dayBranchUseful),
              "\r\n", relationParagraph("4、", at.hour, dayStem), "\r\n", "\r\n",
              careerParagraph(at.year, at.month, at.hour, dayStem)});
}

std::array<std::string, 8> sixRelationsMarkTexts(const SixRelationsMarks& marks) {
  std::array<std::string, 8> texts;
  std::size_t i = 0;
  for (const RelationMark& m : {marks.yearStem, marks.monthStem, marks.dayBranch, marks.hourStem}) {
    texts[i++] = m.useful ? "用" : "忌";
    texts[i++] = stateText(m.state);
  }
  return texts;
}

}  // namespace tess
